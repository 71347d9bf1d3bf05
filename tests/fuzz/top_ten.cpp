// The Top Ten answer reader: header line, data rows, into the ten fixed rows of the list.
#include "common/language_tables.h"
#include "common/view_model.h"
#include "community/top_ten.h"
#include "fuzz_support.h"
#include "service/text_decoding.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int category = data[0] % 4;
    const QString answer = DecodeAnswer(fuzz::bytes(data + 1, size - 1));
    LanguageTables language;
    ViewModel view;
    InitTopTen(view);
    const TopTenResult result = ReadTopTen(answer, category, view, language);
    // The list keeps exactly its ten rows whatever the answer holds.
    FUZZ_CHECK(result.rowsWritten >= 0 && result.rowsWritten <= kTopTenRows);
    const auto& rows = view.rows(QStringLiteral("LV_Topten"));
    FUZZ_CHECK(rows.size() == std::size_t(kTopTenRows));
    for (int row = 0; row < kTopTenRows; ++row) TopTenLookupName(view, row);
    return 0;
}
