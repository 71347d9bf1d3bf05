#pragma once
// Quick tests by which each request kind turns away an answer that is not a usable service
// answer (an error page, an empty result), before anything is parsed.
#include <QString>

namespace kelmora {

// True when the answer of request `kind` is to be rejected. Looks only at a few fixed
// character positions; a position beyond the end of the answer never matches. Kinds without
// a test (the monitor web pages, unknown kinds) are never rejected here.
bool IsAnswerRejected(int kind, const QString& body);

}  // namespace kelmora
