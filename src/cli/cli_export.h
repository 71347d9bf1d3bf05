#pragma once
// --html and --csv of the lookup sub-command: the window's exports after a completed lookup.
#include "cli/cli_lookup.h"

namespace kelmora {
class Session;
}

namespace kelmora::cli {

// Writes the files the options name (the page's settings come from Settings.ini; the file
// name given is used as it stands). "--html -" puts the page into outcome.rawOutput. A file
// that cannot be written fails the run with the error naming its path.
void WriteExports(const CliOptions& options, Session& session, LookupOutcome& outcome);

// The banner sub-command after a completed lookup: paints the signature picture of the player
// looked up and writes it to options.bannerFile, the 2x picture beside it; the output names
// both files. Needs a QGuiApplication.
void WriteBanner(const CliOptions& options, Session& session, LookupOutcome& outcome);

}  // namespace kelmora::cli
