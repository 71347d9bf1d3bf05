#pragma once
// The installers of the sample update site (below /kelmora/dl/) and their detached Ed25519
// signatures, and the "cut" fault that drops a connection halfway through an answer.
#include <string>

#include "answers.h"

namespace httplib {
struct Response;
}

namespace kelmora::sample {

// The installer the built-in mirror list names.
inline constexpr const char* kBuiltInInstaller = "kelmora-0.97-linux-x86_64.tar.gz";

// "dl/<name>": an installer of the site root's dl/ folder (any file; else the built-in one),
// or "<name>.sig": the signature file beside it when dl/ holds one, else the 64-byte
// signature made with the context's signing seed, else 404. Names are looked up in the
// folder's listing, so no request reaches a file outside dl/.
SampleAnswer InstallerAnswer(const std::string& name, const AnswerContext& context);

// The 64-byte detached Ed25519 signature of `message` with the key of `seedHex` (64 hex
// digits); empty when the seed is not one.
std::string SignDetached(const std::string& message, const std::string& seedHex);

// The 64 hex digits at the start of the file (a seed), or empty.
std::string ReadSigningSeed(const std::string& path);

// Sends `answer` with its full length announced but only its first half, then closes.
void CutAnswer(const SampleAnswer& answer, httplib::Response& res);

}  // namespace kelmora::sample
