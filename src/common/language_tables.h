#pragma once
// The program variables a language file fills: message texts, rank tables and the
// description lines of weapons, badges, ribbons and medals. Empty until a file is applied,
// except arlanguage51, which defaults to "Loading...".
#include <QString>
#include <array>

namespace kelmora {

struct LanguageTables {
    static constexpr int kMessages = 53;
    static constexpr int kRanks = 22;

    std::array<QString, kMessages> arlanguage{};
    std::array<QString, kRanks> arrankpoints{};
    std::array<QString, kRanks> arranktitel{};
    std::array<QString, kRanks> arrankreqs{};
    std::array<std::array<QString, 17>, 14> arweadesc{};
    std::array<std::array<QString, 3>, 120> arbadesc{};
    std::array<std::array<QString, 4>, 28> arribdesc{};
    std::array<std::array<QString, 4>, 25> armeddesc{};

    LanguageTables() { arlanguage[51] = QStringLiteral("Loading..."); }

    // Message text n, or the empty text for an index outside 0..52.
    QString msg(int n) const { return n >= 0 && n < kMessages ? arlanguage[n] : QString(); }
};

}  // namespace kelmora
