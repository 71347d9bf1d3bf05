// The list of statistics services: read from and written to the settings through Config, the
// known services when none is stored, unusable entries left out, and the checks of an entry.
#include "service/stats_services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/config.h"
#include "common/settings.h"
#include "service/known_services.h"
#include "support/files.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// GoogleTest builds a new fixture for each test, so each one works on a Settings.ini in its own
// temporary directory.
class StatsServicesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(QStringLiteral("Settings.ini")); }
    // Takes the real way through a file: writes the content, lets a Config load it and returns its
    // values. The Settings are returned by value because the Config ends with this call.
    Settings read(const QByteArray& content) {
        test::writeAll(path(), content);
        Config config(path());
        config.reload();
        return config.values();
    }
    QTemporaryDir dir_;
};

TEST_F(StatsServicesTest, MissingSectionGivesTheKnownServices) {
    const Settings s = read("[General]\nHttpTimeOut=3000\n");
    // This flag separates a missing section from a stored list with Count=0. The first falls back
    // to the known services, the second means that there are none.
    EXPECT_FALSE(s.statsServicesListed);
    const QList<StatsService> list = StatsServiceList(s);
    ASSERT_EQ(list.size(), kKnownServiceCount);
    EXPECT_EQ(list[0], (StatsService{"BF2Hub", "http://bf2web.bf2hub.com"}));
    EXPECT_EQ(list[1].name, "PlayBF2");
    // The known short names find their entries; other names find nothing.
    EXPECT_EQ(FindStatsService(list, "bf2hub"), &list[0]);
    // Compares addresses: the search ignores case and returns a pointer into the list passed in,
    // so the pointer is valid only as long as that list stays alive and unchanged.
    EXPECT_EQ(FindStatsService(list, "PLAYBF2"), &list[1]);
    EXPECT_EQ(FindStatsService(list, "other"), nullptr);

    // An empty list is a list: no service at all.
    EXPECT_TRUE(StatsServiceList(read("[Statistics Services]\nCount=0\n")).isEmpty());
}

TEST_F(StatsServicesTest, StoredListLeavesOutWhatCannotBeUsed) {
    // Count is 6, so entry 7 is not read at all, while entries 2 to 5 are read and each fails for
    // a different reason.
    const Settings s = read(
        "[Statistics Services]\nCount=6\n"
        "Name1=Home\nUrl1=http://127.0.0.1:8080/\n"
        "Name2=\nUrl2=http://nameless.example\n"      // no name
        "Name3=Files\nUrl3=ftp://files.example\n"      // not http
        "Name4=home\nUrl4=http://twice.example\n"      // a name taken already
        "Name5=Query\nUrl5=http://q.example/?a=1\n"    // a query
        "Name6=Secure\nUrl6= https://stats.example \n"
        "Name7=Beyond\nUrl7=http://beyond.example\n");  // beyond Count
    ASSERT_TRUE(s.statsServicesListed);
    // Reading keeps unusable entries; only StatsServiceList leaves them out. The stored six
    // therefore become two below.
    EXPECT_EQ(s.statsServices.size(), 6);
    const QList<StatsService> list = StatsServiceList(s);
    // The survivors are tidied: Home loses its trailing slash and Secure the blanks around its
    // address. Of the two names that differ only in case, the first one listed wins.
    EXPECT_EQ(list, (QList<StatsService>{{"Home", "http://127.0.0.1:8080"}, {"Secure", "https://stats.example"}}));
    // The address looked for is normalised as well, so an upper-case scheme and extra slashes
    // still find entry 0.
    EXPECT_EQ(StatsServiceIndexOf(list, "HTTP://127.0.0.1:8080//"), 0);
    EXPECT_EQ(StatsServiceIndexOf(list, "http://bf2web.bf2hub.com"), -1);
}

TEST_F(StatsServicesTest, WritingAShorterListEmptiesTheEntriesBeyondIt) {
    Config config(path());
    const QList<StatsServiceEntry> three{{"A", "http://a.example"}, {"B", "http://b.example"}, {"C", "http://c.example"}};
    // The second argument is the number of entries stored so far, here none.
    config.write(StatsServicesWrites(three, 0));
    EXPECT_EQ(config.values().statsServices, three);

    // Connected only after the first write, so the count covers the shortening alone.
    int changed = 0;
    QObject::connect(&config, &Config::changed, [&](const SettingKeyList& keys) {
        ++changed;
        // The list holds addresses of key objects, so this tests identity and not text. Before
        // "::" the name keys means the namespace, although the lambda's parameter has the same
        // name.
        EXPECT_TRUE(keys.contains(&keys::StatsServiceCount));
    });
    // One entry replaces three, so the writes also have to empty entries 2 and 3. Otherwise their
    // old text would stay in the file and come back once Count grew again.
    config.write(StatsServicesWrites({three[2]}, 3));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(config.values().statsServices, (QList<StatsServiceEntry>{three[2]}));
    // Read directly by entry number, because values() stops at Count and would not show leftovers.
    EXPECT_EQ(config.readText(keys::StatsServiceName, 2), "");
    EXPECT_EQ(config.readText(keys::StatsServiceUrl, 3), "");
    // A second Config on the same path shows that the change reached the file and not just the
    // first object's memory.
    Config again(path());
    again.reload();
    EXPECT_EQ(again.values().statsServices, (QList<StatsServiceEntry>{three[2]}));
    EXPECT_TRUE(again.values().statsServicesListed);
}

TEST(StatsServiceEntries, CheckOfAnEntryToAddOrChange) {
    const QList<StatsService> list{{"BF2Hub", "http://bf2web.bf2hub.com"}, {"Home", "http://127.0.0.1:8080"}};
    // An index of -1 stands for an entry to add; otherwise it is the position of the entry being
    // changed.
    struct Case {
        int index;
        StatsService entry;
        ServiceEntryProblem problem;
    };
    // An entry is not compared with its own name: index 1 may turn "Home" into "HOME", but index 0
    // may not become "Home", since entry 1 holds that name. Addresses need http or https and may
    // not carry a user name and password.
    const Case cases[] = {
        {-1, {"New", "https://new.example"}, ServiceEntryProblem::None},
        {-1, {"  ", "https://new.example"}, ServiceEntryProblem::NameEmpty},
        {-1, {"home", "https://new.example"}, ServiceEntryProblem::NameTaken},
        {1, {"HOME", "http://127.0.0.1:9090"}, ServiceEntryProblem::None},  // renaming itself
        {0, {"Home", "http://bf2web.bf2hub.com"}, ServiceEntryProblem::NameTaken},
        {-1, {"New", "new.example"}, ServiceEntryProblem::AddressUnusable},
        {-1, {"New", "file:///etc/passwd"}, ServiceEntryProblem::AddressUnusable},
        {-1, {"New", "http://user:pw@new.example"}, ServiceEntryProblem::AddressUnusable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckServiceEntry(list, c.index, c.entry), c.problem) << c.entry.name.toStdString() << " " << c.entry.url.toStdString();

    // Fills the list to its limit. Adding is then refused, while changing entry 3 still passes
    // because the number of entries stays the same.
    QList<StatsService> full;
    for (int i = 0; i < kMaxStatsServices; ++i) full.append({QStringLiteral("S%1").arg(i), QStringLiteral("http://s%1.example").arg(i)});
    EXPECT_EQ(CheckServiceEntry(full, -1, {"One more", "http://more.example"}), ServiceEntryProblem::ListFull);
    EXPECT_EQ(CheckServiceEntry(full, 3, {"Renamed", "http://more.example"}), ServiceEntryProblem::None);
}

}  // namespace
}  // namespace kelmora
