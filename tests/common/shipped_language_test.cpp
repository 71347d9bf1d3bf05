// The language files Kelmora ships must fill everything the program shows from them:
// without a text a status line, a message or the rank progress would be empty.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/conversion.h"
#include "common/language_file.h"
#include "common/language_tables.h"

namespace kelmora {
namespace {

class ShippedLanguage : public ::testing::TestWithParam<const char*> {
protected:
    LanguageTables Load() {
        QTemporaryDir home;
        EXPECT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("lng"));
        const QString file = QString::fromLatin1(GetParam());
        EXPECT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file,
                                home.filePath(QStringLiteral("lng/") + file)));
        QFile ini(home.filePath(QStringLiteral("Settings.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Languages]\nlng=%1\n").arg(file).toUtf8());
        ini.close();
        LanguageTables tables;
        EXPECT_EQ(LoadLanguageVariables(home.path(), tables), LanguageLoadResult::Applied);
        return tables;
    }
};

TEST_P(ShippedLanguage, EveryMessageAndRankEntryIsFilled) {
    const LanguageTables t = Load();
    for (int n = 0; n < LanguageTables::kMessages; ++n)
        EXPECT_FALSE(t.arlanguage[n].trimmed().isEmpty()) << "arlanguage" << n;
    int previous = -1;
    for (int r = 0; r < LanguageTables::kRanks; ++r) {
        EXPECT_FALSE(t.arranktitel[r].isEmpty()) << "arranktitel" << r;
        EXPECT_FALSE(t.arrankreqs[r].isEmpty()) << "arrankreqs" << r;
        // Rank progress divides by these: whole numbers that never go down.
        int points = -1;
        EXPECT_NO_THROW(points = StrictToInt(t.arrankpoints[r])) << "arrankpoints" << r;
        EXPECT_GE(points, previous) << "arrankpoints" << r;
        previous = points;
    }
    EXPECT_GT(StrictToInt(t.arrankpoints[1]), 0);
}

TEST_P(ShippedLanguage, EveryAwardAndWeaponHasItsDescription) {
    const LanguageTables t = Load();
    for (int b = 0; b < 120; ++b) EXPECT_FALSE(t.arbadesc[b][0].isEmpty()) << "arbadesc" << b << "0";
    for (int r = 0; r < 28; ++r) EXPECT_FALSE(t.arribdesc[r][0].isEmpty()) << "arribdesc" << r << "0";
    for (int m = 0; m < 25; ++m) EXPECT_FALSE(t.armeddesc[m][0].isEmpty()) << "armeddesc" << m << "0";
    for (int w = 0; w < 14; ++w) EXPECT_FALSE(t.arweadesc[w][0].isEmpty()) << "arweadesc" << w << "0";
    // "arweadesc110" names weapon 11 line 0 as well as weapon 1 line 10: the later binding wins.
    for (int j = 10; j <= 16; ++j) EXPECT_TRUE(t.arweadesc[1][j].isEmpty()) << "weapon 1 line " << j;
}

// Each file sets every named text itself, with every placeholder; the English file's texts are
// the program's built-in ones, so a file and the program cannot drift apart.
TEST_P(ShippedLanguage, SetsEveryNamedTextWithItsPlaceholders) {
    const QString file = QString::fromLatin1(GetParam());
    const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file);
    ASSERT_TRUE(root);
    LanguageTables raw;
    raw.named.fill(QString());
    ApplyLanguageVariables(*root, BindLanguageVariables(raw));
    for (const NamedText& t : NamedTexts()) {
        const QString& value = raw.named[size_t(t.id)];
        EXPECT_TRUE(AcceptableText(t.id, value)) << t.variable << " = \"" << value.toStdString() << '"';
        if (file == QLatin1String("english.xml")) {
            EXPECT_EQ(value, EnglishText(t.id)) << t.variable;
        }
    }
    // The chart axes name months in this locale: it must be one Qt knows.
    EXPECT_NE(QLocale(raw.named[size_t(Txt::DateLocale)]).language(), QLocale::C);
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::Values("english.xml", "deutsch.xml"));

}  // namespace
}  // namespace kelmora
