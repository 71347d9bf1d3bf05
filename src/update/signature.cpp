/*
 * Checks detached Ed25519 signatures over bytes in memory or a file. FromHex validates the key
 * text, Release uses the same path for the built-in key, and verifyFile hands the file's content
 * to verify. Bad input ends in false or an empty result.
 */
#include "update/signature.h"

#include <sodium.h>

#include <QFile>
#include <cctype>

#ifndef KELMORA_RELEASE_PUBLIC_KEY
#define KELMORA_RELEASE_PUBLIC_KEY ""
#endif

namespace kelmora {

namespace {

// sodium_init gives 0 on first use, 1 when already initialised and -1 on failure. The static keeps
// the outcome, so a failure is not retried.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::optional<SignatureVerifier> SignatureVerifier::FromHex(const QString& publicKeyHex) {
    const QByteArray hex = publicKeyHex.trimmed().toLatin1();
    if (hex.size() != 2 * kPublicKeyBytes) return std::nullopt;
    // QByteArray::fromHex skips characters that are not digits, so a stray one would otherwise
    // yield a key shorter than 32 bytes.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return SignatureVerifier(QByteArray::fromHex(hex));
}

std::optional<SignatureVerifier> SignatureVerifier::Release() {
    return FromHex(QString::fromLatin1(KELMORA_RELEASE_PUBLIC_KEY));
}

QByteArray SignatureVerifier::DecodeSignature(const QByteArray& content) {
    // Raw bytes cannot be mistaken for base64 text, which needs at least 86 characters for 64
    // bytes.
    if (content.size() == kSignatureBytes) return content;
    const auto decoded =
        QByteArray::fromBase64Encoding(content.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == kSignatureBytes) return decoded.decoded;
    return {};
}

bool SignatureVerifier::verify(const QByteArray& message, const QByteArray& signatureFileContent) const {
    if (!sodiumReady()) return false;
    const QByteArray signature = DecodeSignature(signatureFileContent);
    if (signature.size() != kSignatureBytes || key_.size() != kPublicKeyBytes) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(key_.constData())) == 0;
}

bool SignatureVerifier::verifyFile(const QString& path, const QByteArray& signatureFileContent) const {
    QFile file(path);
    // The size is tested before readAll because the whole file is held in memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return false;
    return verify(file.readAll(), signatureFileContent);
}

}  // namespace kelmora
