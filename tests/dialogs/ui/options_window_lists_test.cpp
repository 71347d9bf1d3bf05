// The options dialog in the running program against the sample service: passwords, languages,
// the friend list, the saved data and what Apply changes in the other windows.
#include "options_window_fixture.h"

#include <QTreeWidget>

#include "service/stats_services.h"

namespace kelmora::options_test {
namespace {

TEST_F(OptionsWindow, PasswordFieldsAreEmptyWhileNoneIsStored) {
    open();
    EXPECT_EQ(control<QLineEdit>("Ed_ftppass")->text(), "");
    EXPECT_EQ(control<QLineEdit>("Ed_ProxyPass")->text(), "");
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("FTP Settings", "Password"), "<missing>");
    EXPECT_EQ(stored("Proxy Settings", "Password"), "<missing>");

    open();
    control<QLineEdit>("Ed_ftppass")->setText("ftp secret");
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(Unscramble(stored("FTP Settings", "Password")), "ftp secret");
    EXPECT_EQ(stored("Proxy Settings", "Password"), "<missing>");
    open();
    EXPECT_EQ(control<QLineEdit>("Ed_ftppass")->text(), "ftp secret");
    EXPECT_EQ(control<QLineEdit>("Ed_ProxyPass")->text(), "");
}

// The language list names each language in its own words, and the file where it has none;
// the setting still names the file.
TEST_F(OptionsWindow, LanguagesAreListedByTheirOwnNames) {
    QByteArray english = readAll(home_.filePath("lng/english.xml"));
    ASSERT_TRUE(english.contains("txLanguageName"));
    writeAll(home_.filePath("lng/nameless.xml"), QByteArray(english).replace("txLanguageName", "txSomethingElse"));
    writeAll(home_.filePath("lng/second.xml"), english);
    open();
    auto* list = control<QComboBox>("CB_languages");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    EXPECT_EQ(shown, QStringList({"Deutsch", "English (english.xml)", "nameless.xml", "English (second.xml)"}));
    EXPECT_EQ(list->currentText(), "English (english.xml)");  // the language in use
    SetValue(list, "Deutsch");
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("Languages", "lng"), "deutsch.xml");
}

// The saved-data tab names the input box as the main window captions it, in either language.
TEST_F(OptionsWindow, HistoryTextNamesTheInputBoxAsTheMainWindowDoes) {
    for (const char* language : {"English", "Deutsch"}) {
        open();
        SetValue(control("CB_languages"), language);
        ASSERT_TRUE(options().Bu_applyClick());
        const QString box = main().findChild<QLabel*>("La_Nicknamecapt")->text();
        EXPECT_TRUE(control<QLabel>("La_historydesc")->text().contains(u'"' + box + u'"'))
            << language << ": " << control<QLabel>("La_historydesc")->text().toStdString();
    }
    settle();
}

TEST_F(OptionsWindow, FriendListEditing) {
    writeAll(ini(), "[Leaderboard]\nonlinestatus=0\nNick1=Alpha\nNick2=Bravo\nNick3=Charlie\n");
    open();
    auto* list = control<QListWidget>("LB_plnicks");
    auto* nick = control<QLineEdit>("Ed_plnickname");
    nick->setText("alpha");  // letter case is ignored here
    options().Bu_addnickClick();
    EXPECT_EQ(list->count(), 3);
    nick->setText("Delta");
    PressEnter(nick);  // Enter adds too
    EXPECT_EQ(ValueOf(list), "Alpha,Bravo,Charlie,Delta");
    EXPECT_EQ(list->currentRow(), 3);
    // Ten names fill the ten leaderboard places; the eleventh is refused.
    for (int i = 0; i < 8; ++i) {
        nick->setText(QStringLiteral("extra%1").arg(i));
        options().Bu_addnickClick();
    }
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(9)->text(), "extra5");
    EXPECT_EQ(list->currentRow(), 9);
    ASSERT_TRUE(options().Bu_applyClick());
    settle();
    EXPECT_EQ(stored("Leaderboard", "Nick10"), "extra5");
    open();
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(9)->text(), "extra5");

    list->setCurrentRow(2);
    options().Bu_deletenickClick();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(nick->text(), "Bravo");
    list->setCurrentRow(0);
    options().Bu_deletenickClick();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(nick->text(), "Bravo");

    options().Bu_clearallClick();
    EXPECT_EQ(list->count(), 0);
    ASSERT_TRUE(options().Bu_applyClick());
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(stored("Leaderboard", qPrintable(QStringLiteral("Nick%1").arg(i))), "");
}

TEST_F(OptionsWindow, FtpSettingsLinksSwitchToTheFtpTab) {
    open();
    auto* tabs = control<QTabWidget>("PC_options");
    for (const char* link : {"La_uplftpsettings", "spSkinStdLabel16"}) {
        tabs->setCurrentIndex(0);
        control<QCheckBox>("CB_autoupload")->setChecked(true);
        Click(control(link));
        EXPECT_EQ(tabs->currentWidget()->objectName(), "TS_ftp") << link;
    }
}

TEST_F(OptionsWindow, ClearingHistoryAndAccountWritesAtOnce) {
    writeAll(ini(),
             "[General]\nsavedata=1\nNickname=me\nPassword=" + Scramble("pw").toLatin1() +
                 "\n[Favoriten]\nFav1=one\nFav2=two\nFav3=three\n");
    startProgram();  // reads the history at start
    auto* box = program_->mainForm().findChild<QComboBox*>("Ed_Username");
    ASSERT_EQ(box->count(), 3);
    open();

    Click(control("Bu_historydelete"));
    for (const char* key : {"Fav1", "Fav2", "Fav3", "Fav4", "Fav5"}) EXPECT_EQ(stored("Favoriten", key), "") << key;
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentText(), "");

    Click(control("Bu_accdatadelete"));
    EXPECT_EQ(stored("General", "Nickname"), "");
    EXPECT_EQ(stored("General", "Password"), "");
    EXPECT_EQ(stored("General", "savedata"), "0");
}

// Both "Clear" buttons ask before the stored lookups of the career history go, and only Yes
// deletes them; the box's history is cleared by its own button whatever the answer.
TEST_F(OptionsWindow, StoredLookupsAreDeletedOnlyAfterYes) {
    HistoryHookup* history = program_->mainForm().findChild<HistoryHookup*>();
    ASSERT_NE(history, nullptr);
    bool done = false;
    QObject::connect(&session().lookup, &LookupController::finished, [&](const LookupResult& r) { done = done || r.completed(); });
    session().lookup.StartLookup(QStringLiteral("Foo Bar"));
    ASSERT_TRUE(test::WaitFor([&] { return done; }, 10000));
    settle();
    const QString pid = session().state.CurrentPid;
    const std::optional<StoredLookup> kept = history->store().latest(pid);
    ASSERT_TRUE(kept.has_value());
    open();

    struct Case {
        const char* language;  // nullptr: the language loaded at the start (English)
        const char* button;
        bool yes;
        const char* question;
    };
    const Case cases[] = {
        {nullptr, "Bu_historydelete", false, "Also delete every stored lookup of the career history?"},
        {nullptr, "Bu_historydelete", true, "Also delete every stored lookup of the career history?"},
        {nullptr, "Bu_storeddelete", false, "Delete every stored lookup of the career history?"},
        {nullptr, "Bu_storeddelete", true, "Delete every stored lookup of the career history?"},
        {"deutsch.xml", "Bu_historydelete", true, "Auch alle gespeicherten Abfragen des Karriereverlaufs l\u00f6schen?"},
        {"deutsch.xml", "Bu_storeddelete", false, "Alle gespeicherten Abfragen des Karriereverlaufs l\u00f6schen?"},
    };
    for (const Case& c : cases) {
        if (c.language) {
            const QString file = QString::fromLatin1(c.language);
            QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file, ProgramPath(QStringLiteral("lng/") + file));
            ASSERT_EQ(LoadLanguageVariables(ProgramFolder(), file, session().language), LanguageLoadResult::Applied);
        }
        if (history->store().lookups(pid).empty()) {
            ASSERT_EQ(history->store().store(*kept).outcome, HistoryStore::StoreResult::Outcome::Stored);
        }
        QStringList asked;
        options().confirm = [&](const QString& question) {
            asked << question;
            return c.yes;
        };
        Click(control(c.button));
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(c.question)}) << c.button;
        EXPECT_EQ(history->store().lookups(pid).size(), c.yes ? 0u : 1u) << c.button << " " << c.yes;
    }
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.value(0).text.toStdString();
}

// Apply's effects, seen where the user sees them: the export timers, the friend that appears
// after the leaderboard refresh, and the captions of the new language.
TEST_F(OptionsWindow, ApplyStartsTimersRefreshesFriendsAndSwitchesLanguage) {
    TMainForm& main = program_->mainForm();
    open();
    control<QCheckBox>("CB_autogeneration")->setChecked(true);
    control<QLineEdit>("Ed_plnickname")->setText("Foo Bar");
    options().Bu_addnickClick();
    SetValue(control("CB_languages"), "deutsch.xml");
    ASSERT_TRUE(options().Bu_applyClick());

    EXPECT_TRUE(main.timerAutoGen().isActive());
    EXPECT_TRUE(main.genRequested());
    EXPECT_FALSE(main.timerAutoUpl().isActive());
    EXPECT_EQ(main.findChild<QAction*>("Einstellungen2")->text(), "&Optionen");
    EXPECT_EQ(control<QPushButton>("Bu_apply")->text(), " &Übernehmen");
    EXPECT_EQ(session().settings.lng, "deutsch.xml");
    settle();
    const QString list = QStringLiteral("LV_personalleaderboard");
    ASSERT_EQ(session().view.rowCount(list), 1);
    EXPECT_EQ(session().view.cell(list, 0, 2), "Foo Bar");

    open();
    control<QCheckBox>("CB_autogeneration")->setChecked(false);
    control<QCheckBox>("CB_autoupload")->setChecked(true);
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_FALSE(main.timerAutoGen().isActive());
    EXPECT_TRUE(main.timerAutoUpl().isActive());
    EXPECT_TRUE(main.uplRequested());
    settle();
}

// The list of statistics services: entries are added, changed and removed in the dialog and
// written by Apply only; a refused entry is told and changes nothing; closing without Apply
// (the dialog's cancel) writes nothing.
TEST_F(OptionsWindow, ServiceListIsEditedInTheDialogAndWrittenByApplyOnly) {
    auto* list = control<QTreeWidget>("LV_statsservices");
    auto* service = control<QComboBox>("CB_statsservice");
    auto* name = control<QLineEdit>("Ed_servicename");
    auto* address = control<QLineEdit>("Ed_serviceaddress");
    const auto names = [&] {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) out.append(list->topLevelItem(r)->text(0));
        return out;
    };
    const auto put = [&](const char* button, const QString& n, const QString& a) {
        name->setText(n);
        address->setText(a);
        Click(control(QString::fromLatin1(button)));
    };
    const QString sample = serviceUrl();
    const QByteArray before = readAll(ini());

    open();
    EXPECT_EQ(names(), (QStringList{"BF2Hub", "PlayBF2"}));
    EXPECT_EQ(service->count(), 3);  // the two, and Custom

    const struct {
        const char* name;
        const char* address;
        const char* message;
    } refused[] = {
        {" ", "http://x.example", "A service in the list needs a name."},
        {"playbf2", "http://x.example", "The list already holds a service named playbf2."},
        {"Mine", "ftp://x.example", "The address of Mine must start with http:// or https:// and name a host."},
        {"Mine", "", "The address of Mine must start with http:// or https:// and name a host."},
    };
    for (const auto& r : refused) {
        sink_.messages.clear();
        put("Bu_serviceadd", QString::fromUtf8(r.name), QString::fromUtf8(r.address));
        ASSERT_EQ(sink_.messages.size(), 1) << r.name;
        EXPECT_EQ(sink_.messages[0].type, MessageType::Error);
        EXPECT_EQ(sink_.messages[0].text, r.message);
        EXPECT_EQ(names(), (QStringList{"BF2Hub", "PlayBF2"}));
    }
    sink_.messages.clear();

    put("Bu_serviceadd", "Sample", sample);
    EXPECT_EQ(names(), (QStringList{"BF2Hub", "PlayBF2", "Sample"}));
    EXPECT_EQ(service->currentText(), "BF2Hub");  // adding changes no choice
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(name->text(), "PlayBF2");
    put("Bu_servicerename", "PlayBF2 RU", "http://bf2web.playbf2.ru");
    // Changing an entry to the name of another is refused like adding it.
    list->setCurrentItem(list->topLevelItem(2));
    put("Bu_servicerename", "BF2Hub", sample);
    EXPECT_EQ(sink_.messages.size(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    Click(control("Bu_serviceremove"));
    EXPECT_EQ(names(), (QStringList{"PlayBF2 RU", "Sample"}));
    // The removed entry was the one chosen: the choice moved to the first that is left.
    EXPECT_EQ(service->currentText(), "PlayBF2 RU");
    EXPECT_EQ(readAll(ini()), before);  // nothing written yet

    SetValue(service, "Sample");
    EXPECT_EQ(control<QLineEdit>("Ed_statsserviceurl")->text(), sample);
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("Statistics Services", "Count"), "2");
    EXPECT_EQ(stored("Statistics Services", "Name1"), "PlayBF2 RU");
    EXPECT_EQ(stored("Statistics Services", "Url2"), sample);
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), sample);
    EXPECT_EQ(session().addresses.stats, sample);
    EXPECT_EQ(StatsServiceNames(StatsServiceList(session().settings)), (QStringList{"PlayBF2 RU", "Sample"}));

    // Closing without Apply writes nothing; the dialog shows the stored list again.
    open();
    EXPECT_EQ(service->currentText(), "Sample");
    const QByteArray applied = readAll(ini());
    put("Bu_serviceadd", "Extra", "https://extra.example");
    list->setCurrentItem(list->topLevelItem(0));
    Click(control("Bu_serviceremove"));
    options().close();
    EXPECT_EQ(readAll(ini()), applied);
    open();
    EXPECT_EQ(names(), (QStringList{"PlayBF2 RU", "Sample"}));

    // A full list takes no more entries.
    for (int i = static_cast<int>(names().size()); i < kMaxStatsServices; ++i)
        put("Bu_serviceadd", QStringLiteral("S%1").arg(i), QStringLiteral("http://s%1.example").arg(i));
    ASSERT_EQ(names().size(), kMaxStatsServices);
    sink_.messages.clear();
    put("Bu_serviceadd", "One more", "http://more.example");
    ASSERT_EQ(sink_.messages.size(), 1);
    EXPECT_EQ(sink_.messages[0].text, QStringLiteral("The list holds at most %1 services.").arg(kMaxStatsServices));
    EXPECT_EQ(names().size(), kMaxStatsServices);
}

}  // namespace
}  // namespace kelmora::options_test
