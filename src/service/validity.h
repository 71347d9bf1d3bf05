#pragma once
// Quick tests that reject an unusable answer of the statistics service before it is parsed.
#include <QString>

#include "service/request.h"

namespace kelmora {

// True when an answer to a request of `kind` (0..9) must not be parsed: an HTML page, an
// empty or "$"-only answer, or a service error report are caught by characters at fixed
// positions, and an answer whose first line is the marker "E" is the service reporting an
// error of its own. Kinds 10 and 11 are web pages that their scrapers check themselves,
// so they are never rejected here; neither are unknown kinds.
bool IsAnswerRejected(RequestKind kind, const QString& body);

// True when the first line of the answer is the service's error marker "E" (alone or
// followed by tab-separated fields).
bool IsServiceError(const QString& body);

// The service's own error text of an "E" answer ("Player Not Found!"), for showing after
// the kind's status text: the value of the "err" column when the answer carries one,
// otherwise the further fields of the "E" line. Control characters are dropped and the text
// is cut to 200 characters. Empty for any other answer.
QString ServiceErrorText(const QString& body);

}  // namespace kelmora
