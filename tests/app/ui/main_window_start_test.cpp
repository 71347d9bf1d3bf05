// The main window's start-up: the folder checks and their messages, the first activation
// and what it starts (history, changelog, statistics on start, export timers), run against a
// fresh program folder per test.
#include "main_window_fixture.h"

namespace kelmora {
namespace {

// Each test prepares a program folder and usually a Settings.ini, creates the main window through
// the fixture and reads back messages, settings, controls and timers. Two phases are kept apart.
// Create() alone already runs the folder checks and fills the history box, while the changelog,
// update check, donation window, statistics on start and export timers are observed after the
// first activation. What has to be in place before that activation, such as a counting callback or
// a gauge value, is therefore set between Create() and FormActivate(). Table-driven tests reset
// program_ at the end of a round, and clear the sink first where messages are compared, so no
// round sees the state of the one before.
TEST_F(MainWindowTest, FirstStartInAnEmptyFolder) {
    CreateAndActivate();

    // Settings.ini holds exactly the three first-start keys.
    QFile ini(Path("Settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList keys;
    // Section headers and blank lines hold no "=" and drop out. Trimming and removing the spaces
    // make "a = b" and "a=b" equal, so the check covers keys and values but not the layout of the
    // file.
    for (const QByteArray& line : ini.readAll().split('\n')) {
        QString t = QString::fromUtf8(line).trimmed();
        if (t.contains(u'=')) keys << t.remove(u' ');
    }
    // Sorting makes the comparison independent of the order in the file. The sort is
    // case-sensitive, so the capital H puts HttpTimeOut ahead of the two lower-case keys.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"HttpTimeOut=15000", "getstatsonstart=0", "updatecheck=0"}));

    // This has to be an ASSERT, because the lines below index the container and would read past
    // its end if a message were absent. The order is part of the check: the language folder is
    // reported before the data folder.
    ASSERT_EQ(sink_.messages.size(), 2);
    EXPECT_EQ(sink_.messages[0].type, MessageType::Information);
    EXPECT_EQ(sink_.messages[0].text, kNoLanguageDirectory);
    EXPECT_TRUE(QFileInfo(Path("lng")).isDir());
    EXPECT_EQ(sink_.messages[1].type, MessageType::Information);
    EXPECT_EQ(sink_.messages[1].text, kNoDataDirectory);
    EXPECT_TRUE(QFileInfo(Path("data")).isDir());

    // Settings.ini has just received updatecheck=0, yet the check is on. A missing language folder
    // switches it on for this run, whatever the stored value says.
    EXPECT_TRUE(main().updateCheck());
    EXPECT_TRUE(program_->updater().isVisible());
    EXPECT_EQ(program_->updater().versionChecksRequested(), 1);
    EXPECT_TRUE(program_->updater().startupMode());
    // No showpaypalform key was written, so an absent key lets the donation window open. Tests
    // that want it closed have to write showpaypalform=0.
    EXPECT_TRUE(program_->paypal().isVisible());
    EXPECT_FALSE(main().firstActivationPending());
}

// The search for language files goes down into sub-folders, and folders by themselves do not
// count: three nested empty folders still give the message, while one file in lng/archive is
// enough. With updatecheck=0 stored in each round, a true updateCheck() can only come from the
// missing files.
TEST_F(MainWindowTest, LanguageFolderChecks) {
    const struct {
        const char* name;
        QStringList files;  // relative paths; a trailing "/" makes a folder
        QStringList informationMessages;
        bool updateCheck;
    } cases[] = {
        {"folder tree without files", {"lng/", "lng/old/", "lng/old/empty/"}, {kNoLanguageFiles}, true},
        {"a language file", {"lng/english.xml"}, {}, false},
        {"a file in a sub-folder only", {"lng/archive/deutsch.xml"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        {
            // The inner block closes the file, and so flushes it, before Create() reads the
            // settings.
            QFile ini(QDir(home.path()).filePath("Settings.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nupdatecheck=0\n");
        }
        // The data folder is made beforehand, because its absence has a message of its own that
        // would spoil the exact comparison of the information texts below.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data")));
        for (const QString& f : c.files) {
            const QString path = QDir(home.path()).filePath(f);
            if (f.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
                // Opening for writing leaves an empty file. That is enough here, since the rows
                // with a file expect neither an information message nor an error: presence counts
                // at this point, not content.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        sink_.messages.clear();
        Create();
        EXPECT_EQ(sink_.texts(MessageType::Information), c.informationMessages);
        EXPECT_TRUE(sink_.texts(MessageType::Error).isEmpty());
        EXPECT_EQ(main().updateCheck(), c.updateCheck);
        // The window has to go before the end of the round, where home deletes the folder the
        // program works in.
        program_.reset();
    }
}

TEST_F(MainWindowTest, MissingLanguageFolderIsCreatedWithItsParents) {
    // The test makes neither of the two levels. Creating only the last folder of the path would
    // fail, so this passes only if the parents are made as well.
    const QString nested = Path("portable/kelmora");
    SetProgramFolder(nested);
    Create();
    EXPECT_TRUE(QFileInfo(QDir(nested).filePath("lng")).isDir());
    // contains() and not an exact comparison, since the data folder is missing too and brings its
    // own message.
    EXPECT_TRUE(sink_.texts(MessageType::Information).contains(kNoLanguageDirectory));
    EXPECT_TRUE(main().updateCheck());
}

TEST_F(MainWindowTest, ShippedLanguageFilesAreRestoredAfterTheMessageAndLaterStartsAreQuiet) {
    // A folder of shipped files apart from the program folder, as an installation has.
    QTemporaryDir shipped;
    ASSERT_TRUE(shipped.isValid());
    ASSERT_TRUE(QDir(shipped.path()).mkpath("lng"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"),
                            QDir(shipped.path()).filePath("lng/english.xml")));
    ASSERT_TRUE(QDir(shipped.path()).mkpath("data"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/data/bareqs.csv"),
                            QDir(shipped.path()).filePath("data/bareqs.csv")));
    SetShippedFolder(shipped.path());
    // The shipped folder is set for the whole process, so it must be handed back on every way out,
    // including an ASSERT, which returns from the test at once. Being declared after shipped, this
    // object is destroyed first, and the setting is gone before the temporary folder is deleted.
    struct Reset {
        ~Reset() { SetShippedFolder(QString()); }
    } reset;

    const struct {
        const char* name;
        bool folderExists;
        QString message;
    } cases[] = {{"no language folder", false, kNoLanguageDirectory}, {"empty language folder", true, kNoLanguageFiles}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        if (c.folderExists) {
            ASSERT_TRUE(QDir(home.path()).mkpath("lng"));
        }
        sink_.messages.clear();
        CreateAndActivate();
        // The count must be exactly one. Other information messages are allowed beside it, because
        // the data folder is missing in both rows.
        EXPECT_EQ(sink_.texts(MessageType::Information).count(c.message), 1);
        EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath("lng/english.xml")).isFile());
        // The award requirement files come back the same way.
        EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath("data/bareqs.csv")).isFile());
        // The update check stays on for this run even though the files have been restored by now:
        // the decision follows from what the folder check found, not from the state afterwards.
        EXPECT_TRUE(main().updateCheck());
        // Messages read as text, not as empty brackets.
        EXPECT_EQ(main().session().language.msg(Msg::EnterNickname), QStringLiteral("Please enter a nickname or PID."));
        program_.reset();

        // The message of the first start is still in the sink and would make the checks below
        // fail.
        sink_.messages.clear();
        // This is the second start in the same home, which now holds the restored files. Create()
        // without activation is enough, since the folder checks belong to it.
        Create();
        EXPECT_FALSE(sink_.texts(MessageType::Information).contains(kNoLanguageDirectory));
        EXPECT_FALSE(sink_.texts(MessageType::Information).contains(kNoLanguageFiles));
        program_.reset();
    }
}

TEST_F(MainWindowTest, HistoryAtStart) {
    const struct {
        const char* name;
        const char* favourites;
        QStringList items;
    } cases[] = {
        {"five entries",
         "Fav1=Alpha\nFav2=12345\nFav3=Charlie\nFav4=Delta\nFav5=Echo\n",
         {"Alpha", "12345", "Charlie", "Delta", "Echo"}},
        {"empty places are skipped", "Fav1=\nFav2=Bravo\nFav3=\nFav4=Delta\n", {"Bravo", "Delta"}},
        {"no history", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The favourites are lines of the [Favoriten] section, so the header has to come first. In
        // the last row the section is there but empty.
        WriteSettings(QStringLiteral("[Favoriten]\n") + QString::fromUtf8(c.favourites));
        Create();
        auto* box = Control<QComboBox>("Ed_Username");
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        // Gaps are closed, not kept as blank items: with only Fav2=Bravo and Fav4=Delta filled,
        // the box holds Bravo at index 0 and Delta at index 1.
        EXPECT_EQ(items, c.items);
        // value(0) gives an empty string for an empty list, so the row without history expects an
        // empty box and needs no case of its own.
        EXPECT_EQ(box->currentText(), c.items.value(0));
        EXPECT_EQ(main().session().state.history, c.items);
        program_.reset();
    }
}

// The parameter counts only in this exact spelling and only in first place. "-CHLOG" fails on the
// case and {"x", "-chlog"} on the position, so both give 0 shows.
TEST_F(MainWindowTest, ChangelogIsShownOncePerRunForChlogAsFirstParameter) {
    const struct {
        QStringList parameters;
        int shows;
    } cases[] = {{{"-chlog"}, 1}, {{}, 0}, {{"-CHLOG"}, 0}, {{"x", "-chlog"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.join(u' ').toStdString());
        WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n"));
        Create(c.parameters);
        // Three activations are sent, and the count expected below is still 1 for the matching
        // row.
        for (int i = 0; i < 3; ++i) main().FormActivate();
        EXPECT_EQ(program_->changelog().modalShows(), c.shows);
        EXPECT_FALSE(program_->changelog().isVisible()) << "closed at once in non-interactive mode";
        program_.reset();
    }
}

TEST_F(MainWindowTest, FirstActivationRunsOnceAndVisitsTheFirstThreePages) {
    WriteSettings(QStringLiteral("[General]\nupdatecheck=1\n"));
    Create();
    QList<int> visited;
    // The connection has to be made after Create(), when the tabs exist, and before the activation
    // whose page changes it records.
    QObject::connect(Control<QTabWidget>("Tabmain"), &QTabWidget::currentChanged,
                     [&](int page) { visited << page; });
    main().FormActivate();
    main().FormActivate();
    // The signal comes only when the page really changes. One activation goes to pages 1 and 2 and
    // back to 0; the second activation would append to the list if it repeated the tour.
    EXPECT_EQ(visited, QList<int>({1, 2, 0}));
    EXPECT_EQ(program_->updater().versionChecksRequested(), 1);
    EXPECT_EQ(Control<QLabel>("Im_rank")->property("pictureIndex").toInt(), 22) << "rank display reset";
}

TEST_F(MainWindowTest, WithoutUpdateCheckOrDonationNeitherWindowOpens) {
    WriteSettings(QStringLiteral("[General]\nupdatecheck=0\nshowpaypalform=0\n"));
    CreateAndActivate();
    EXPECT_FALSE(program_->updater().isVisible());
    EXPECT_EQ(program_->updater().versionChecksRequested(), 0);
    EXPECT_FALSE(program_->updater().startupMode());
    EXPECT_FALSE(program_->paypal().isVisible());
    // The sink is empty for all message types, so the folder checks had nothing to report in this
    // folder either.
    EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MainWindowTest, StatisticsOnStartLooksUpTheNicknameElseTheLeaderboardRefreshes) {
    // The third row has statistics on start switched on but no nickname stored. It falls back to
    // the leaderboard refresh, just as if the option were off.
    const struct {
        const char* settings;
        const char* boxText;
        int refreshes;
    } cases[] = {
        {"getstatsonstart=1\ngetstatsnick=43891204\n", "43891204", 0},
        {"getstatsonstart=0\ngetstatsnick=43891204\n", "Alpha", 1},
        {"getstatsonstart=1\n", "Alpha", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // The order of the pieces matters, because a key belongs to the section header above it.
        // The row's settings must stand before [Favoriten] to be read as [General] keys.
        WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n") + QString::fromUtf8(c.settings) +
                      QStringLiteral("[Favoriten]\nFav1=Alpha\n"));
        Create();
        int refreshes = 0;
        // Counting replaces the real refresh, so the choice made by the activation can be seen
        // directly. It has to be set before FormActivate(), which makes that choice.
        main().session().lookup.RefreshPersonalLeaderboard = [&] { ++refreshes; };
        main().FormActivate();
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), QString::fromLatin1(c.boxText));
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_FALSE(main().statsOnStartPending());
        if (c.refreshes == 0) {
            // The stored history holds only Alpha, so finding the number in first place shows that
            // a lookup was started and not just that the box text was set.
            EXPECT_EQ(main().session().state.history.value(0), "43891204");
        }
        // The callback holds a reference to the counter of this round, so it is taken out before
        // the round ends.
        main().session().lookup.RefreshPersonalLeaderboard = nullptr;
        program_.reset();
    }
}

// Stored proxy settings that cannot be used: the program goes without the proxy and says once,
// naming the setting, what is wrong; the rest of the first activation runs as usual.
TEST_F(MainWindowTest, UnusableStoredProxySettingsAreNamedOnceAndNoProxyIsUsed) {
    // Each row breaks one thing only, so the message can name one setting. The port is quoted as
    // it was stored, which gives \"\" for an empty one. The last row has a usable host and port
    // and switches authentication on, so that the password is what fails.
    const struct {
        const char* name;
        const char* proxy;
        const char* message;
    } cases[] = {
        {"port not a whole number", "Host=proxy.invalid\nPort=abc\n",
         "The proxy is not used: [Proxy Settings] Port in Settings.ini is \"abc\", not a port number from 1 to "
         "65535. Set it under Options, Connection."},
        {"port empty", "Host=proxy.invalid\nPort=\n",
         "The proxy is not used: [Proxy Settings] Port in Settings.ini is \"\", not a port number from 1 to "
         "65535. Set it under Options, Connection."},
        {"host empty", "Host=\nPort=8080\n",
         "The proxy is not used: [Proxy Settings] Host in Settings.ini is empty. Set it under Options, "
         "Connection."},
        {"damaged stored password", "Host=proxy.invalid\nPort=8080\nAuthentication=1\nPassword=XYZ\n",
         "The proxy is not used: [Proxy Settings] Password in Settings.ini cannot be read. Enter it again under "
         "Options, Connection."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's lines must directly follow [Proxy Settings]. The [General] keys after them
        // switch on everything that has to survive the bad proxy: the update check, the donation
        // window and statistics on start.
        WriteSettings(QStringLiteral("[Proxy Settings]\nProxysupport=1\n") + QString::fromUtf8(c.proxy) +
                      QStringLiteral("[General]\nupdatecheck=1\nshowpaypalform=1\ngetstatsonstart=1\n"
                                     "getstatsnick=43891204\n"));
        sink_.messages.clear();
        CreateAndActivate();
        // The lookup that follows may add errors of its own. Hence the proxy message is expected
        // first, and only the errors that mention a proxy are counted.
        const QStringList errors = sink_.texts(MessageType::Error);
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.first(), QString::fromUtf8(c.message));
        // The lookup of statistics on start goes out without the proxy and says nothing more of it.
        EXPECT_EQ(errors.filter(QStringLiteral("proxy"), Qt::CaseInsensitive).size(), 1) << errors.join(u'|').toStdString();
        EXPECT_EQ(program_->updater().versionChecksRequested(), 1) << "the update check still runs";
        EXPECT_TRUE(program_->paypal().isVisible()) << "the donation reminder still opens";
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), "43891204")
            << "statistics on start still run";
        EXPECT_EQ(program_->updater().proxy().host, "") << "the updater goes without the proxy";
        EXPECT_EQ(program_->updater().proxy().port, 0);
        program_.reset();
    }
}

TEST_F(MainWindowTest, ExportTimersStartAtFirstActivation) {
    // The two timers depend on their own Auto key alone. Intervals below the minimum are raised,
    // so 0 and -5 both become 1, and a missing interval reads as 20 even when its timer is off.
    const struct {
        const char* settings;
        bool genActive, uplActive;
        int geninterv, uplinterv;
    } cases[] = {
        {"Autogen=1\nGeninterv=0\nAutoupl=1\nUplinterv=-5\n", true, true, 1, 1},
        {"Autogen=1\nGeninterv=3\n", true, false, 3, 20},
        {"Autoupl=1\nUplinterv=7\n", false, true, 20, 7},
        {"", false, false, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(
            QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=12345\n[Export Settings]\n") +
            QString::fromUtf8(c.settings));
        Create();
        // 60 is a marker. A lookup sets the gauge to 0, so a value still at 60 afterwards proves
        // that none was started.
        main().session().view.setValue(QStringLiteral("Load/PB_fortschrittgesamt"), 60);
        main().FormActivate();
        EXPECT_EQ(main().timerAutoGen().isActive(), c.genActive);
        EXPECT_EQ(main().timerAutoUpl().isActive(), c.uplActive);
        // The timers tick once a minute whatever the interval setting is. The setting counts
        // ticks, so Geninterv=3 means a lookup on every third tick and not a timer of three
        // minutes.
        EXPECT_EQ(main().timerAutoGen().interval(), 60000);
        EXPECT_EQ(main().timerAutoUpl().interval(), 60000);
        EXPECT_EQ(main().session().settings.geninterv, c.geninterv);
        EXPECT_EQ(main().session().settings.uplinterv, c.uplinterv);
        // A lookup restarts the overall gauge; only a timer at start starts one here.
        const bool lookupStarted = c.genActive || c.uplActive;
        EXPECT_EQ(main().session().view.value(QStringLiteral("Load/PB_fortschrittgesamt")),
                  lookupStarted ? 0 : 60);
        EXPECT_FALSE(main().genRequested()) << "start-up lookups request no export";
        program_.reset();
    }
}

TEST_F(MainWindowTest, TimerTickStartsALookupWhenItsIntervalIsReached) {
    WriteSettings(
        QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=12345\n[Export Settings]\nAutogen=1\n"
                       "Geninterv=3\nAutoupl=1\nUplinterv=2\n"));
    CreateAndActivate();
    // A tick while the start-up lookup still runs would leave the work to it: let it end first.
    QElapsedTimer waited;
    waited.start();
    // Answers arrive through the event loop, so it has to be turned here. The limit of ten seconds
    // keeps a hanging lookup from blocking the whole test run.
    while (main().session().dispatcher.inFlight() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(main().session().dispatcher.inFlight(), 0);
    ViewModel& view = main().session().view;
    const QString gauge = QStringLiteral("Load/PB_fortschrittgesamt");
    // With Geninterv=3 the first two ticks only raise the counter to 1 and 2. The gauge is set to
    // 40 before each tick, so a lookup started too early would show as 0.
    for (int tick = 1; tick <= 2; ++tick) {
        view.setValue(gauge, 40);
        main().TimerAutoGenTimer();
        EXPECT_EQ(view.value(gauge), 40) << "tick " << tick;
        EXPECT_EQ(main().genTicks(), tick);
    }
    main().TimerAutoGenTimer();
    EXPECT_EQ(view.value(gauge), 0) << "the third tick starts the lookup";
    // The counter starts again from zero, so the next lookup is again three ticks away.
    EXPECT_EQ(main().genTicks(), 0);
    // Unlike the lookup at start, one that is started by a timer tick also asks for the export.
    EXPECT_TRUE(main().genRequested());

    // The upload timer counts for itself: three export ticks have gone by without touching it.
    // With Uplinterv=2 its first tick only counts and the second makes the request.
    EXPECT_FALSE(main().uplRequested());
    main().TimerAutoUplTimer();
    EXPECT_FALSE(main().uplRequested());
    main().TimerAutoUplTimer();
    EXPECT_TRUE(main().uplRequested());
    EXPECT_EQ(main().uplTicks(), 0);
}

}  // namespace
}  // namespace kelmora
