// Answer bytes turned into text: UTF-8 detection, Windows-1252 and the byte order mark.
#include <QStringDecoder>

#include "fuzz_support.h"
#include "service/text_decoding.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString text = DecodeAnswer(bytes);
    const bool utf8 = IsValidUtf8(bytes);

    // Our UTF-8 test agrees with Qt's strict decoder.
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = strict.decode(bytes);
    FUZZ_CHECK(utf8 == !strict.hasError());

    if (utf8) {
        // Exactly one leading byte order mark is dropped; everything else comes back.
        QByteArray expected = bytes;
        if (expected.startsWith("\xEF\xBB\xBF")) expected.remove(0, 3);
        FUZZ_CHECK(text.toUtf8() == expected);
    } else {
        // One character per byte, and the same as the Windows-1252 decoder.
        FUZZ_CHECK(text.size() == bytes.size());
        FUZZ_CHECK(text == DecodeWindows1252(bytes));
    }
    return 0;
}
