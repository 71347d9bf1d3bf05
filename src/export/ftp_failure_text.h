#pragma once
// The sentence a user reads when an upload failed: what failed, naming the server and the
// folder or file, in the language in use. The library's own words stay in the outcome's
// details.
#include <QString>

#include "export/ftp_upload.h"

namespace kelmora {

struct LanguageTables;

QString FtpFailureText(const FtpJob& job, const FtpOutcome& outcome, const LanguageTables& language);

}  // namespace kelmora
