// TStats built from an answer and from a token list, and every way of reading it back.
#include "fuzz_support.h"
#include "service/stats_table.h"
#include "service/text_decoding.h"
#include "service/tokeniser.h"

using namespace kelmora;

namespace {

void readBack(const TStats& t) {
    FUZZ_CHECK(t.NameAt(-1).isEmpty() && t.ValueAt(-1).isEmpty());
    FUZZ_CHECK(t.NameAt(t.LastIndex() + 1).isEmpty());
    FUZZ_CHECK(t.ValueAt(static_cast<int>(t.Values.size())).isEmpty());
    // A few names, and the values they find: the last column of a name wins.
    const qsizetype probe = std::min<qsizetype>(t.Names.size(), 64);
    for (qsizetype i = 0; i < probe; ++i) {
        const QString& name = t.Names[i];
        FUZZ_CHECK(t.has(name));
        const QString value = t.value(name);
        const qsizetype last = t.Names.lastIndexOf(name);
        const qsizetype paired = [&] {
            for (qsizetype j = last; j >= 0; --j)
                if (t.Names[j] == name && j < t.Values.size()) return j;
            return qsizetype(-1);
        }();
        FUZZ_CHECK(paired < 0 ? value.isEmpty() : value == t.Values[paired]);
    }
    QString untouched = QStringLiteral("untouched");
    t.ValueOf(QStringLiteral("\x01no such column"), untouched);
    FUZZ_CHECK(untouched == QLatin1String("untouched"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString answer = DecodeAnswer(fuzz::bytes(data, size));

    const TStats fromAnswer(answer);
    // Every field lands in Names or Values, except the "O" that opens a header line.
    qsizetype fields = 0;
    qsizetype droppedMarkers = 0;
    bool header = true;
    for (const QStringList& record : SplitRecords(answer)) {
        fields += record.size();
        if (record.front() == QLatin1String("H")) header = true;
        if (record.front() == QLatin1String("D")) header = false;
        if (header && record.front() == QLatin1String("O")) ++droppedMarkers;
    }
    FUZZ_CHECK(fromAnswer.Names.size() + fromAnswer.Values.size() == fields - droppedMarkers);
    readBack(fromAnswer);

    readBack(TStats::fromTokens(SplitFields(answer)));
    readBack(TStats::fromTokens(Tokenise(answer)));
    return 0;
}
