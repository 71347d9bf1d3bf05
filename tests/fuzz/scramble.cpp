// Stored passwords: scrambling any storable text and reading any stored text back.
#include "common/conversion.h"
#include "common/helpers.h"
#include "fuzz_support.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    if (IsStorablePassword(text)) FUZZ_CHECK(Unscramble(Scramble(text)) == text);
    try {
        Unscramble(text);
    } catch (const ConversionError&) {
    }
    try {
        HexToInt(text.left(16));
    } catch (const ConversionError&) {
    }
    // Field cutting with a separator taken from the input's first character.
    if (!text.isEmpty()) {
        const QString separator = text.left(1);
        const QStringList parts = SplitText(text.mid(1), separator);
        for (int n = 0; n <= std::min<int>(static_cast<int>(parts.size()) + 1, 32); ++n) {
            const QString field = GetField(text.mid(1), separator, n);
            FUZZ_CHECK(n < 1 || n > parts.size() ? field.isEmpty() : field == parts[n - 1]);
        }
    }
    return 0;
}
