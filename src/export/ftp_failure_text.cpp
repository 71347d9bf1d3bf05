/*
 * Chooses one sentence in the user's language for a failed upload and fills in the host, port,
 * folder or file it concerns. The job supplies what was attempted, the outcome what went wrong.
 * The job's password is not read, so the scheduler can pass its copy with the password cleared.
 */
#include "export/ftp_failure_text.h"

#include "common/language_tables.h"

namespace kelmora {

QString FtpFailureText(const FtpJob& job, const FtpOutcome& outcome, const LanguageTables& language) {
    // Trimmed first, so a host of blanks alone counts as empty and gets the FtpNoHost text.
    const QString host = job.host.trimmed();
    // A remote folder as the user entered it ("/" for the login folder), a file as stored.
    const QString folder = outcome.folder.isEmpty() ? job.remoteFolder : outcome.folder;
    switch (outcome.failure) {
        case FtpFailure::None: return QString();
        case FtpFailure::HostUnusable:
            return host.isEmpty() ? language.text(Txt::FtpNoHost) : language.text(Txt::FtpHostUnusable).arg(host);
        case FtpFailure::HostNotFound: return language.text(Txt::FtpHostNotFound).arg(host);
        case FtpFailure::HostUnreachable: return language.text(Txt::FtpUnreachable).arg(host, QString::number(job.port));
        case FtpFailure::TimedOut: return language.text(Txt::FtpTimedOut).arg(host, QString::number(job.timeoutSeconds));
        case FtpFailure::LoginRefused: return language.text(Txt::FtpLoginRefused).arg(host, job.user);
        case FtpFailure::FolderNotMade: return language.text(Txt::FtpFolderNotMade).arg(host, folder);
        case FtpFailure::FileRefused: return language.text(Txt::FtpFileRefused).arg(host, outcome.file, folder);
        case FtpFailure::TlsMissing: return language.text(Txt::FtpNoTls).arg(host);
        case FtpFailure::TlsFailed: return language.text(Txt::FtpTlsFailed).arg(host);
        case FtpFailure::LocalUnreadable: return language.text(Txt::FtpLocalUnreadable).arg(outcome.file);
        case FtpFailure::BadName: return language.text(Txt::FtpBadName).arg(outcome.folder, outcome.file);
        // With no default label, a compiler that checks switches can point out an FtpFailure value
        // added later; until it has a case, it gets the general text below.
        case FtpFailure::Other: break;
    }
    return language.text(Txt::FtpFailed).arg(host);
}

}  // namespace kelmora
