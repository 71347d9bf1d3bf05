// Switching the language while a player is shown: everything built from the language tables
// follows at once (heading, rank panel, Top Ten column, dates, friends' status, the stored
// mark), drawn again from the answers already read, without asking the service again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTreeWidget>
#include <functional>

#include "app/history_hookup.h"
#include "common/language_tables.h"
#include "community/ui/login_window.h"
#include "community/ui/serverinfo_window.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/options_window.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/program_fixture.h"

namespace kelmora {
namespace {

// What the main window shows from the language tables, read from its widgets.
struct Shown {
    QString heading;       // La_Nickrank
    QString nextRank;      // La_Rankname
    QString requirement;   // La_reqrank
    QString gaugeHint;     // PB_rank's tooltip
    QString scoreColumn;   // LV_Topten's column 3
    QString enrolled;      // misc list: enrollment date
    QString friendStatus;  // personal leaderboard: the first friend's status
};

class LanguageSwitch : public test::ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(addLanguage("deutsch.xml"));
        IniFile ini = settings();
        // A friend other than the player looked up: every Apply of the options refreshes the
        // friends, and their requests must not be taken for the player's.
        ini.WriteString("Leaderboard", "Nick1", "GeneralHavoc");
        ini.WriteBool("Leaderboard", "onlinestatus", true);
        startProgram();
        main().FormActivate();
    }

    void settle() {
        ProgramFixture::settle();
        QApplication::processEvents();
    }
    void lookup(const QString& text) {
        main().findChild<QComboBox*>("Ed_Username")->setEditText(text);
        main().Ed_EingabeClick();
        settle();
        ASSERT_EQ(session().view.value("Load/PB_fortschrittgesamt"), 100);
    }
    // The language chosen in the options dialog, as a user does it.
    void choose(const QString& file) {
        TOptions& options = program_->options();
        options.show();
        QApplication::processEvents();
        auto* list = options.findChild<QComboBox*>("CB_languages");
        list->setCurrentIndex(list->findData(file));
        ASSERT_TRUE(options.Bu_applyClick());
        QApplication::processEvents();
    }

    template <typename W>
    W* widget(const char* name) {
        W* w = main().findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Shown shown() {
        Shown s;
        s.heading = session().view.text("La_Nickrank");
        s.nextRank = widget<QLabel>("La_Rankname")->text();
        s.requirement = widget<QLabel>("La_reqrank")->text();
        s.gaugeHint = widget<QProgressBar>("PB_rank")->toolTip();
        s.scoreColumn = widget<QTreeWidget>(kListTopTen)->headerItem()->text(3);
        s.enrolled = widget<QTreeWidget>(kListMisc)->topLevelItem(3)->text(1);
        s.friendStatus = session().view.cell(QString::fromLatin1(kListLeaderboard), 0, 1);
        return s;
    }
    // The enrollment date of the sample player as the language `locale` writes it.
    QString enrolledIn(const char* locale) {
        const QString unix = session().state.mainStats->value("jond");
        return QLocale(QString::fromLatin1(locale))
            .toString(QDateTime::fromSecsSinceEpoch(unix.toLongLong()).toLocalTime(), QLocale::ShortFormat);
    }
};

TEST_F(LanguageSwitch, EverythingShownFollowsAtOnceWithoutNewRequests) {
    ASSERT_NO_FATAL_FAILURE(lookup("Havoc_Ranger"));
    const Shown english = shown();
    EXPECT_EQ(english.heading, "Havoc_Ranger, Brigadier General (45012873)");
    EXPECT_EQ(english.scoreColumn, "Score");
    EXPECT_EQ(english.enrolled, enrolledIn("en"));
    const std::size_t asked = service_.requestLog().size();

    ASSERT_NO_FATAL_FAILURE(choose("deutsch.xml"));
    settle();
    const LanguageTables& german = session().language;
    const Shown deutsch = shown();
    EXPECT_EQ(deutsch.heading, "Havoc_Ranger, Brigadegeneral (45012873)");
    // The panel shows the rank after the player's in German.
    const int next = session().state.rankStats->value("playerrank").toInt() + 1;
    EXPECT_EQ(deutsch.nextRank, german.arranktitel[next]);
    EXPECT_EQ(deutsch.requirement, german.arrankreqs[next]);
    EXPECT_TRUE(deutsch.gaugeHint.startsWith(german.arranktitel[next] + "\n\n" + german.msg(Msg::Required)))
        << deutsch.gaugeHint.toStdString();
    EXPECT_EQ(deutsch.scoreColumn, "Punkte");
    EXPECT_EQ(deutsch.enrolled, enrolledIn("de"));
    EXPECT_NE(deutsch.enrolled, english.enrolled);
    if (english.friendStatus == "Loading...") {
        EXPECT_EQ(deutsch.friendStatus, german.msg(Msg::Loading));
    }
    for (const QString& s : {deutsch.heading, deutsch.nextRank, deutsch.requirement, deutsch.gaugeHint})
        EXPECT_FALSE(s.isEmpty());

    // And back: every text as it was in English.
    ASSERT_NO_FATAL_FAILURE(choose("english.xml"));
    settle();
    const Shown again = shown();
    EXPECT_EQ(again.heading, english.heading);
    EXPECT_EQ(again.nextRank, english.nextRank);
    EXPECT_EQ(again.requirement, english.requirement);
    EXPECT_EQ(again.gaugeHint, english.gaugeHint);
    EXPECT_EQ(again.scoreColumn, english.scoreColumn);
    EXPECT_EQ(again.enrolled, english.enrolled);
    EXPECT_EQ(again.friendStatus, english.friendStatus);

    // Drawn again from what was read: the player's data was not asked for again.
    const auto log = service_.requestLog();  // a copy: the service keeps logging meanwhile
    for (std::size_t i = asked; i < log.size(); ++i) {
        const std::string& target = log[i].target;
        const bool aboutThePlayer = target.find("pid=45012873") != std::string::npos;
        EXPECT_FALSE(aboutThePlayer && target.find("getplayerinfo") != std::string::npos) << target;
        EXPECT_FALSE(aboutThePlayer && target.find("getleaderboard") != std::string::npos) << target;
    }
}

// The Top Ten column names what the list shows (kills for Combat), not the category chosen
// for the next request.
TEST_F(LanguageSwitch, TopTenColumnNamesTheListShown) {
    TopTenController& topTen = session().topTen;
    topTen.setCategory(kTopTenCombat);
    topTen.RequestTopTen();
    settle();
    auto* list = widget<QTreeWidget>(kListTopTen);
    EXPECT_EQ(list->headerItem()->text(3), "Kills");
    topTen.setCategory(0);
    ASSERT_NO_FATAL_FAILURE(choose("deutsch.xml"));
    EXPECT_EQ(list->headerItem()->text(3), session().language.msg(Msg::Kills));
    EXPECT_NE(list->headerItem()->text(3), "Punkte");
}

// A stored lookup shown again carries its mark in the words of the new language.
TEST_F(LanguageSwitch, StoredMarkFollows) {
    ASSERT_NO_FATAL_FAILURE(lookup("Havoc_Ranger"));
    HistoryHookup* history = main().findChild<HistoryHookup*>();
    ASSERT_NE(history, nullptr);
    const std::optional<StoredLookup> stored = history->store().latest("45012873");
    ASSERT_TRUE(stored);
    ShowStoredLookup(StoredViewParts::Of(session()), *stored);
    QApplication::processEvents();
    const QString date = StoredDate(stored->lookedUp);
    EXPECT_EQ(session().view.text("La_Nickrank"),
              "stored " + date + " \u2014 Havoc_Ranger, Brigadier General (45012873)");

    ASSERT_NO_FATAL_FAILURE(choose("deutsch.xml"));
    EXPECT_EQ(session().view.text("La_Nickrank").toStdString(),
              ("Stand vom " + date + " \u2014 Havoc_Ranger, Brigadegeneral (45012873)").toStdString());
    EXPECT_EQ(session().state.shownStoredMark, "Stand vom " + date);
}

// The secondary windows are made at their first use: each then speaks the language in force,
// whether the user opens it or the view model shows it (the player search with its matches).
TEST_F(LanguageSwitch, WindowsMadeAtFirstUseSpeakTheLanguageInForce) {
    const struct {
        int index;  // in Program::windows()
        const char* caption;
        std::function<QWidget&()> open;
    } late[] = {
        {3, "\u00dcber", [this]() -> QWidget& { return program_->about(); }},
        {4, "\u00c4nderungen", [this]() -> QWidget& { return program_->changelog(); }},
        {7, "Anmeldung", [this]() -> QWidget& { return program_->login(); }},
        {8, "Serverinformationen", [this]() -> QWidget& { return program_->serverinfo(); }},
    };
    for (const auto& w : late) EXPECT_EQ(program_->madeWindows().at(w.index), nullptr) << w.caption;
    EXPECT_EQ(program_->madeWindows().at(9), nullptr) << "the player search";

    ASSERT_NO_FATAL_FAILURE(choose("deutsch.xml"));
    EXPECT_EQ(program_->options().windowTitle(), "Optionen");
    for (const auto& w : late) {
        SCOPED_TRACE(w.caption);
        QWidget& window = w.open();
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(program_->madeWindows().at(w.index), &window);
        EXPECT_FALSE(window.isVisible());
    }

    session().playerSearch.Bu_PlayersearchClick(QStringLiteral("ranger"));
    settle();
    QWidget* search = program_->madeWindows().at(9);
    ASSERT_NE(search, nullptr) << "made when its matches are shown";
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), "Spielersuche");
    EXPECT_EQ(search->findChild<QTreeWidget*>(QStringLiteral("LV_Players"))->topLevelItemCount(), 4);
    search->close();
}

TEST_F(LanguageSwitch, QtsOwnDialogTextsFollow) {
    // The button Qt adds to a message box with details, as the box makes it.
    const auto showDetails = [] { return QCoreApplication::translate("QMessageBox", "Show Details..."); };
    EXPECT_EQ(showDetails(), "Show Details...");
    ASSERT_NO_FATAL_FAILURE(choose("deutsch.xml"));
    EXPECT_NE(showDetails(), "Show Details...") << "German, not English";
    ASSERT_NO_FATAL_FAILURE(choose("english.xml"));
    EXPECT_EQ(showDetails(), "Show Details...");
}

}  // namespace
}  // namespace kelmora
