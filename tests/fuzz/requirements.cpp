// The requirement file reader: ";"-separated fields filling rows three at a time.
#include <vector>

#include "fuzz_support.h"
#include "service/text_decoding.h"
#include "stats/requirements.h"

using namespace kelmora;

// Decodes the input once, then reads it into two tables of different size, each prefilled with a
// marker row. A refused read must leave every row as it was; an accepted one must leave no
// separator or line break in any field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = DecodeAnswer(fuzz::bytes(data, size));
    // Four rows have room for just 12 fields, which even a short input can supply.
    for (std::size_t rows : {std::size_t(4), std::size_t(RequirementTables::kAwardSlots * awards::kMedalCount)}) {
        const RequirementRow marker{QStringLiteral("m"), QStringLiteral("7"), QStringLiteral("old")};
        std::vector<RequirementRow> table(rows, marker);
        const bool read = ReadRequirementText(text, table);
        for (const RequirementRow& row : table) {
            if (!read) {
                // Too few fields: the table is left alone.
                FUZZ_CHECK(row.Code == marker.Code && row.Needed == marker.Needed && row.Key == marker.Key);
                continue;
            }
            // Rows still holding the marker would pass too, as its values contain none of these
            // characters.
            for (const QString* field : {&row.Code, &row.Needed, &row.Key}) {
                FUZZ_CHECK(!field->contains(u';') && !field->contains(u'\n') && !field->contains(u'\r'));
            }
        }
    }
    return 0;
}
