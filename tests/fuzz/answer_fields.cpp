// The statistics service's answer split into lines and tab-separated fields.
#include "fuzz_support.h"
#include "service/text_decoding.h"
#include "service/tokeniser.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString answer = DecodeAnswer(fuzz::bytes(data, size));
    const QList<QStringList> records = SplitRecords(answer);

    // Joining every record's fields with tabs gives the answer back without its line breaks:
    // nothing is lost, nothing is invented, and no field holds a line break.
    QString joined;
    qsizetype fieldCount = 0;
    for (const QStringList& record : records) {
        FUZZ_CHECK(!record.isEmpty());
        const QString line = record.join(u'\t');
        FUZZ_CHECK(!line.isEmpty());
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
        joined += line;
        fieldCount += record.size();
    }
    QString expected = answer;
    expected.remove(u'\r');
    expected.remove(u'\n');
    FUZZ_CHECK(joined == expected);

    const QStringList fields = SplitFields(answer);
    FUZZ_CHECK(fields.size() == fieldCount);
    return 0;
}
