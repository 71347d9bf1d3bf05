#pragma once
// Authenticity of a downloaded installer: a detached Ed25519 signature (libsodium) checked
// against the public key compiled into the program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kelmora {

class SignatureVerifier {
public:
    static constexpr int kPublicKeyBytes = 32;
    static constexpr int kSignatureBytes = 64;
    // The largest installer that is read for the check.
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    // A verifier for the key given as 64 hexadecimal digits; nothing when the text is not one.
    static std::optional<SignatureVerifier> FromHex(const QString& publicKeyHex);
    // The verifier of the release key built into the program (nothing when the build has none).
    static std::optional<SignatureVerifier> Release();

    // The signature file's content: 64 raw bytes, or their base64 text (surrounding blanks
    // and line ends allowed). Empty when it is neither.
    static QByteArray DecodeSignature(const QByteArray& content);

    bool verify(const QByteArray& message, const QByteArray& signatureFileContent) const;
    // False when the file cannot be read, is larger than kMaxFileBytes or the signature fails.
    bool verifyFile(const QString& path, const QByteArray& signatureFileContent) const;

private:
    explicit SignatureVerifier(QByteArray key) : key_(std::move(key)) {}
    QByteArray key_;
};

}  // namespace kelmora
