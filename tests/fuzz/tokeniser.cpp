// The token-list reader (update lists and other texts that are token lists by design).
#include "fuzz_support.h"
#include "service/tokeniser.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::utf16(data, size);
    const QStringList tokens = Tokenise(text);
    // A token takes at least one character or one comma; nothing is read past code 0.
    qsizetype end = text.indexOf(QChar(0));
    if (end < 0) end = text.size();
    FUZZ_CHECK(tokens.size() <= end + 1);
    qsizetype characters = 0;
    for (const QString& token : tokens) {
        FUZZ_CHECK(!token.contains(QChar(0)));
        characters += token.size();
    }
    FUZZ_CHECK(characters <= end);

    // The same bytes read as Latin-1, the form a downloaded list mostly takes.
    Tokenise(QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
