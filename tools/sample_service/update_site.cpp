#include "update_site.h"

#include <httplib.h>
#include <sodium.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace kelmora::sample {

namespace fs = std::filesystem;

namespace {

const char* const kBuiltInInstallerContent =
    "Kelmora sample installer package: not a real program, only something to sign and fetch.\n";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file `name` of the site root's dl/ folder, found in the folder's listing.
bool siteInstaller(const std::string& siteRoot, const std::string& name, std::string& content) {
    if (siteRoot.empty()) return false;
    std::error_code ec;
    const fs::path folder = fs::path(siteRoot) / "dl";
    if (!fs::is_directory(folder, ec)) return false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().filename().string() == name) {
            content = readAll(entry.path());
            return true;
        }
    }
    return false;
}

bool installer(const std::string& siteRoot, const std::string& name, std::string& content) {
    if (siteInstaller(siteRoot, name, content)) return true;
    if (name != kBuiltInInstaller) return false;
    content = kBuiltInInstallerContent;
    return true;
}

}  // namespace

std::string SignDetached(const std::string& message, const std::string& seedHex) {
    if (sodium_init() < 0 || seedHex.size() != 2 * crypto_sign_SEEDBYTES) return {};
    unsigned char seed[crypto_sign_SEEDBYTES];
    if (sodium_hex2bin(seed, sizeof seed, seedHex.data(), seedHex.size(), nullptr, nullptr, nullptr) != 0) return {};
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         secretKey);
    sodium_memzero(secretKey, sizeof secretKey);
    sodium_memzero(seed, sizeof seed);
    return std::string(reinterpret_cast<const char*>(signature), sizeof signature);
}

std::string ReadSigningSeed(const std::string& path) {
    std::string text = readAll(path);
    std::string hex;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            hex += c;
        } else if (!hex.empty()) {
            break;
        }
    }
    return hex.size() == 2 * crypto_sign_SEEDBYTES ? hex : std::string();
}

SampleAnswer InstallerAnswer(const std::string& name, const AnswerContext& context) {
    const SampleAnswer notFound{404, "text/html", "<html><body><p>No such file.</p></body></html>\n"};
    std::string content;
    if (installer(context.siteRoot, name, content)) return SampleAnswer{200, "application/octet-stream", content};
    const std::string sig = ".sig";
    if (name.size() > sig.size() && name.compare(name.size() - sig.size(), sig.size(), sig) == 0) {
        const std::string package = name.substr(0, name.size() - sig.size());
        if (!installer(context.siteRoot, package, content)) return notFound;
        const std::string signature = SignDetached(content, context.signingSeedHex);
        if (!signature.empty()) return SampleAnswer{200, "application/octet-stream", signature};
    }
    return notFound;
}

void CutAnswer(const SampleAnswer& answer, httplib::Response& res) {
    auto body = std::make_shared<std::string>(answer.body);
    res.status = answer.status;
    res.set_content_provider(body->size(), answer.contentType,
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 const std::size_t half = body->size() / 2;
                                 if (offset >= half) return false;  // closes the connection
                                 return sink.write(body->data() + offset, half - offset);
                             });
}

}  // namespace kelmora::sample
