// The installer's signature check: Ed25519 with a test key (never the release key).
#include "update/signature.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/files.h"
#include "update_site.h"

using namespace kelmora;

namespace {

// The seed here and the public key read in testVerifier are two halves of one pair. Replacing only
// one of the two fixture files makes each case that expects true fail.
std::string testSeed() {
    return sample::ReadSigningSeed(KELMORA_FIXTURE_DIR "/update/test-signing-key.secret");
}

SignatureVerifier testVerifier() {
    const QByteArray hex = kelmora::test::readAll(KELMORA_FIXTURE_DIR "/update/test-signing-key.public");
    auto v = SignatureVerifier::FromHex(QString::fromLatin1(hex));
    EXPECT_TRUE(v.has_value());
    return *v;
}

// Gives the raw signature, not base64. The length is passed along because signature bytes can be
// zero, and a copy without a length would end at the first one.
QByteArray sign(const QByteArray& message) {
    const std::string s = sample::SignDetached(message.toStdString(), testSeed());
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TEST(Signature, GoodSignaturesPassRawOrBase64AndEverythingElseFails) {
    const SignatureVerifier v = testVerifier();
    // The literal keeps its NUL, so the message is 13 + 1 + 10 = 24 bytes long.
    const QByteArray package = QByteArrayLiteral("package bytes\0with a NUL");
    const QByteArray signature = sign(package);
    ASSERT_EQ(signature.size(), 64);
    QByteArray flipped = signature;
    // Flips the lowest bit of one byte. Writing through the index detaches the copy, so signature
    // itself stays valid for the other cases.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    QByteArray changed = package;
    changed[0] = 'P';
    // 64 raw bytes take 88 characters in base64. The "not base64" row therefore has the right
    // length and can only fail on its characters, while the 63-byte row fails on its length.
    const struct {
        const char* name;
        QByteArray message;
        QByteArray signature;
        bool ok;
    } cases[] = {
        {"raw", package, signature, true},
        {"base64 with a line end", package, signature.toBase64() + "\n", true},
        {"changed package", changed, signature, false},
        {"changed signature", package, flipped, false},
        {"missing signature", package, QByteArray(), false},
        {"short signature", package, signature.left(63), false},
        {"not base64", package, QByteArray(88, '!'), false},
        {"signed by another key", package, QByteArray::fromStdString(sample::SignDetached(
                                               package.toStdString(), std::string(64, 'a'))), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(v.verify(c.message, c.signature), c.ok);
    }

    QTemporaryDir dir;
    kelmora::test::writeAll(dir.filePath("k.tar.gz"), package);
    EXPECT_TRUE(v.verifyFile(dir.filePath("k.tar.gz"), signature));
    EXPECT_FALSE(v.verifyFile(dir.filePath("missing.tar.gz"), signature));
}

TEST(Signature, KeysMustBe64HexDigitsAndTheBuildCarriesAReleaseKey) {
    // Empty, one digit short, and the right length with a letter past f. The upper-case row then
    // shows that case does not matter.
    EXPECT_FALSE(SignatureVerifier::FromHex("").has_value());
    EXPECT_FALSE(SignatureVerifier::FromHex(QString(63, u'a')).has_value());
    EXPECT_FALSE(SignatureVerifier::FromHex(QString(64, u'g')).has_value());
    EXPECT_TRUE(SignatureVerifier::FromHex(QString(64, u'A')).has_value());
    const auto release = SignatureVerifier::Release();
    ASSERT_TRUE(release.has_value());
    const QByteArray package = "package";
    // This signature is correct for the test key, so the refusal can only come from the build
    // holding a different key.
    EXPECT_FALSE(release->verify(package, sign(package))) << "the test key is not the release key";
}
