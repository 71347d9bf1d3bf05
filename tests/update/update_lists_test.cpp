// The update site's list files, the local list and the comparison that picks the files to
// download; the names from the site that may be stored; the speed text.
#include "update/update_lists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/files.h"
#include "support/qstring_printer.h"

using namespace kelmora;
using kelmora::test::writeAll;

namespace {

// Short form for lists of name and date, so that the expected values below read like the site's
// own files.
std::vector<ListedFile> L(std::initializer_list<std::pair<const char*, const char*>> items) {
    std::vector<ListedFile> list;
    for (const auto& [name, date] : items) list.push_back({QString::fromUtf8(name), QString::fromUtf8(date)});
    return list;
}

}  // namespace

TEST(UpdateLists, FileListIsPairsOfTokensAndDropsAnOddLastToken) {
    // Spaces, line ends and commas all separate tokens, and quotes keep "2024 03" together as one
    // date. That makes seven tokens: three pairs, and orphan without a partner.
    EXPECT_EQ(ParseFileList("a.xml 20240101\r\nb.xml, 20240102\nr.csv \"2024 03\" orphan"),
              L({{"a.xml", "20240101"}, {"b.xml", "20240102"}, {"r.csv", "2024 03"}}));
    // A comma always closes a token, even an empty one. The tokens are a.xml, empty, b.xml, empty,
    // which gives two pairs without dates.
    EXPECT_EQ(ParseFileList("a.xml,,b.xml,"), L({{"a.xml", ""}, {"b.xml", ""}})) << "empty tokens count";
    EXPECT_TRUE(ParseFileList("").empty());
}

TEST(UpdateLists, MirrorListIsTriplesCountedFromTheEnd) {
    // Seven tokens are two triples and one left over. Counting from the end drops the first token,
    // "surplus"; counting from the front would put each address in the wrong field. The mirrors
    // still come out in the order of the list.
    const std::vector<Mirror> seven = ParseMirrorList(
        "surplus http://a.example/dl/ k.tar.gz \"Mirror A\" http://b.example/dl/ k.tar.gz \"Mirror B\"");
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_EQ(seven[0], (Mirror{"http://a.example/dl/", "k.tar.gz", "Mirror A"}));
    EXPECT_EQ(seven[1], (Mirror{"http://b.example/dl/", "k.tar.gz", "Mirror B"}));
    EXPECT_TRUE(ParseMirrorList("only two").empty());
}

// Names the local list lacks come first in the result. Dates are compared only if the remaining
// lists have equal length, and then by position. With c.xml new, the site's rest is a, b, r
// against the local a, b, r, so b.xml follows for its date. With c.xml and d.xml new, only a and r
// remain against three local entries, and the changed date of a.xml is not looked at.
TEST(UpdateLists, ComparisonCases) {
    const auto local = L({{"a.xml", "20240101"}, {"b.xml", "20240102"}, {"r.csv", "20240301"}});
    const struct {
        const char* name;
        std::vector<ListedFile> local;
        std::vector<ListedFile> remote;
        QStringList expected;
    } cases[] = {
        {"identical lists", local, local, {}},
        {"one changed date", local, L({{"a.xml", "20240101"}, {"b.xml", "20240999"}, {"r.csv", "20240301"}}),
         {"b.xml"}},
        {"an older date counts as well", local,
         L({{"a.xml", "20230101"}, {"b.xml", "20240102"}, {"r.csv", "20240301"}}), {"a.xml"}},
        {"a new name first, then the changed dates once the lists line up", local,
         L({{"a.xml", "20240101"}, {"b.xml", "20249999"}, {"c.xml", "20240105"}, {"r.csv", "20240301"}}),
         {"c.xml", "b.xml"}},
        {"new names but the rest does not line up: dates not compared", local,
         L({{"a.xml", "X"}, {"c.xml", "1"}, {"d.xml", "2"}, {"r.csv", "20240301"}}), {"c.xml", "d.xml"}},
        {"a local file the shorter site list does not name is left out", local,
         L({{"a.xml", "20240101"}, {"r.csv", "20249999"}}), {"r.csv"}},
        {"a shorter site list with a new name: the new name, then the dates of the rest", local,
         L({{"a.xml", "20230101"}, {"zzz.xml", "1"}}), {"zzz.xml", "a.xml"}},
        {"a name listed twice never lines up", local, L({{"a.xml", "1"}, {"a.xml", "2"}}), {}},
        {"positional, not by name", local,
         L({{"b.xml", "20240101"}, {"a.xml", "20240102"}, {"r.csv", "20240301"}}), {}},
        {"empty local list takes everything", {}, L({{"a.xml", "1"}, {"r.csv", "2"}}), {"a.xml", "r.csv"}},
    };
    // The order of the names is compared too, so a new name placed behind a changed one would
    // fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareFileLists(c.local, c.remote), c.expected);
    }
}

TEST(UpdateLists, LocalListHoldsLanguageFilesThenRequirementFilesInNameOrderWithTheirDates) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("lng");
    QDir(dir.path()).mkpath("data");
    // The date is the eight characters after the opening quote of Caption, cut from the text
    // without regard to the closing quote. "20240202x" loses its x, and the short "2024" in the
    // next file runs on into the markup as 2024"/><.
    writeAll(dir.filePath("lng/german.xml"), "<K><Options><La_langdate Caption=\"20240202x\"/></Options></K>");
    writeAll(dir.filePath("lng/English.xml"), "<K><Options><La_langdate Caption=\"2024\"/></Options></K>");
    writeAll(dir.filePath("lng/notes.txt"), "not a language file");
    // A requirement file carries its date in the last line that is not empty. This one ends in a
    // blank line, the next has no line end at all, and both dates must be found.
    writeAll(dir.filePath("data/rireqs.csv"), "k;1;kill;\r\n20240301\r\n\r\n");
    writeAll(dir.filePath("data/bareqs.csv"), "k;1;kill;\n20240302");
    EXPECT_EQ(BuildLocalList(dir.path()), L({{"English.xml", "2024\"/><"},
                                             {"german.xml", "20240202"},
                                             {"bareqs.csv", "20240302"},
                                             {"rireqs.csv", "20240301"}}));
    EXPECT_TRUE(BuildLocalList(dir.filePath("missing")).empty());
}

TEST(UpdateLists, OnlyTheLastPathComponentOfASiteNameIsStoredAndOnlyInItsFolder) {
    const struct {
        const char* name;
        const char* stored;
        SiteFolder folder;
    } cases[] = {
        {"english.xml", "english.xml", SiteFolder::Language},
        {"bareqs.csv", "bareqs.csv", SiteFolder::Requirements},
        {"lng/../x.xml", "x.xml", SiteFolder::Language},
        {"../../Settings.ini", "Settings.ini", SiteFolder::None},
        {"/etc/kelmora/evil.csv", "evil.csv", SiteFolder::Requirements},
        {"..\\..\\x.xml", "", SiteFolder::None},
        {"lng/..", "", SiteFolder::None},
        {"a/.", "", SiteFolder::None},
        {"folder/", "", SiteFolder::None},
        {"", "", SiteFolder::None},
        {"english.XML", "english.XML", SiteFolder::None},
        {"kelmora", "kelmora", SiteFolder::None},
    };
    // The stored name is what follows the last slash, and it is empty for a backslash, a dot name
    // or nothing at all. The folder then depends on the ending, .xml or .csv in lower case, so
    // Settings.ini keeps its name but gets no folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SiteFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.stored));
        EXPECT_EQ(SiteFolderOf(SiteFileName(QString::fromUtf8(c.name))), c.folder);
    }
    // Joined from parts because fromUtf8 on a plain C string, as used in the table, would stop at
    // the NUL and test only "a".
    EXPECT_EQ(SiteFileName(QStringLiteral("a") + QChar(0) + QStringLiteral(".xml")), "") << "NUL";
}

TEST(UpdateLists, SpeedText) {
    // Megabytes count 1024 * 1024 bytes, so 2097152 gives 2.00. The speed is bytes per
    // millisecond, 51200 / 1000 = 51.20, which makes its kilobyte 1000 bytes; with 1024 it would
    // read 50.00.
    EXPECT_EQ(SpeedText(2097152, 3145728, 51200, 1000), "2.00 MB / 3.00 MB (51.20 KB/s)");
    // No time has passed yet: the speed must read 0.00 and not come from a division by zero.
    EXPECT_EQ(SpeedText(0, 0, 0, 0), "0.00 MB / 0.00 MB (0.00 KB/s)");
}
