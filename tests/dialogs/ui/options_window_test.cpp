// The options dialog in the running program against the sample service: what it shows, what
// Apply writes and refuses, and the statistics service's choice.
#include "options_window_fixture.h"

namespace kelmora::options_test {
namespace {

TEST_F(OptionsWindow, ShowsTheValuesOfTheFile) {
    writeAll(ini(),
             "[General]\ngetstatsonstart=1\ngetstatsnick=Foo\nupdatecheck=1\nHttpTimeOut=42000\n"
             "[Leaderboard]\nNick1=first\nNick3=third\nonlinestatus=0\nSource=1\nWatch=1\nWatchMinutes=7\nNotify=0\n"
             "[Login]\nstartparameter=+menu 1\nGameFolder=/games/bf2\nLaunchCommand=wine64\n"
             "[Languages]\nlng=deutsch.xml\n"
             "[Export Settings]\nDateasfilename=1\nShowDirectory=1\nType=1\nLocalpath=/srv/out/\nFilename=me.csv\n"
             "HTMLimages=0\nHTMLratios=0\nAutogen=1\nAutoupl=0\nGeninterv=7\nUplinterv=9\nBanner=1\n"
             "[FTP Settings]\nHost=ftp.example.org\nPort=2121\nUsername=fu\nPassword=" +
                 Scramble("ftp secret").toLatin1() +
                 "\nFtppath=/www\nFtppassive=0\nFtptls=1\n"
                 "[Proxy Settings]\nProxysupport=1\nHost=proxy.local\nPort=3128\nUsername=pu\nPassword=" +
                 Scramble("proxy secret").toLatin1() +
                 "\nAuthentication=1\n"
                 "[Services]\nStatsBaseUrl=http://bf2web.playbf2.ru/\n"
                 "[History]\nEnabled=0\nKeep=45\n");
    open();
    const struct {
        const char* control;
        const char* shown;
    } cases[] = {
        {"RB_getstatsonstart", "1"},     {"Ed_startstatsname", "Foo"},
        {"RB_updatecheckonstart", "1"},  {"Ed_TimeOut", "42"},
        {"LB_plnicks", "first,third"},   {"Ed_plnickname", "first"},
        {"RB_paonlinestatus", "0"},      {"RG_plossource", "1"},
        {"CB_watch", "1"},               {"Ed_watchminutes", "7"},
        {"CB_notify", "0"},
        {"Ed_startparameters", "+menu 1"}, {"Ed_gamefolder", "/games/bf2"},
        {"Ed_launchcommand", "wine64"},  {"CB_languages", "Deutsch"},
        {"CB_dateasfilename", "1"},      {"CB_directory", "1"},
        {"CB_exporttype", "CSV"},        {"DE_localpath", "/srv/out/"},
        {"Ed_filename", "me.csv"},       {"CB_HTMLimages", "0"},
        {"CB_HTMLcoloredratios", "0"},   {"CB_autogeneration", "1"},
        {"CB_autoupload", "0"},          {"Ed_generationinterval", "7"},
        {"Ed_uploadinterval", "9"},      {"CB_banner", "1"},
        {"Ed_ftphost", "ftp.example.org"},
        {"Ed_ftpport", "2121"},          {"Ed_ftpusername", "fu"},
        {"Ed_ftppass", "ftp secret"},    {"Ed_ftppath", "/www"},
        {"CB_ftppassive", "0"},          {"CB_ftptls", "1"},
        {"CB_Proxy", "1"},               {"Ed_ProxyServer", "proxy.local"},
        {"Ed_ProxyPort", "3128"},        {"CB_ProxyAuthent", "1"},
        {"Ed_ProxyUser", "pu"},          {"Ed_ProxyPass", "proxy secret"},
        {"CB_statsservice", "PlayBF2"},
        {"CB_historyenabled", "0"},      {"CB_historykeep", "1"},
        {"Ed_historykeep", "45"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueOf(control(c.control)), c.shown) << c.control;

    // The enable states follow the loaded check boxes; passwords are never shown in the clear.
    EXPECT_FALSE(control("RG_plossource")->isEnabled());
    // The watch reads the online status: off with it.
    EXPECT_FALSE(control("CB_watch")->isEnabled());
    EXPECT_FALSE(control("Ed_watchminutes")->isEnabled());
    control<QCheckBox>("RB_paonlinestatus")->setChecked(true);
    EXPECT_TRUE(control("Ed_watchminutes")->isEnabled());
    EXPECT_TRUE(control("CB_notify")->isEnabled());
    control<QCheckBox>("CB_watch")->setChecked(false);
    EXPECT_FALSE(control("CB_notify")->isEnabled());
    EXPECT_FALSE(control("Ed_filename")->isEnabled());
    EXPECT_TRUE(control("Ed_generationinterval")->isEnabled());
    EXPECT_FALSE(control("Ed_uploadinterval")->isEnabled());
    EXPECT_FALSE(control("La_uplftpsettings")->isEnabled());
    EXPECT_TRUE(control("Ed_ProxyPass")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("Ed_ProxyPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>("Ed_ftppass")->echoMode(), QLineEdit::Password);
    // How long lookups are kept matters only while they are kept at all.
    EXPECT_FALSE(control("CB_historykeep")->isEnabled());
    EXPECT_FALSE(control("Ed_historykeep")->isEnabled());
    control<QCheckBox>("CB_historyenabled")->setChecked(true);
    EXPECT_TRUE(control("Ed_historykeep")->isEnabled());
    EXPECT_EQ(session().settings.httpTimeOut, 42000);  // the settings were reloaded too
}

TEST_F(OptionsWindow, ApplyWritesEveryKeyOfItsControls) {
    open();
    const struct {
        const char* control;
        const char* value;
        const char* section;
        const char* key;
        const char* stored;
    } cases[] = {
        {"RB_getstatsonstart", "1", "General", "getstatsonstart", "1"},
        {"Ed_startstatsname", "Foo Bar", "General", "getstatsnick", "Foo"},
        {"RB_updatecheckonstart", "1", "General", "updatecheck", "1"},
        {"Ed_TimeOut", "25", "General", "HttpTimeOut", "25000"},
        {"RB_paonlinestatus", "1", "Leaderboard", "onlinestatus", "1"},
        {"RG_plossource", "1", "Leaderboard", "Source", "1"},
        {"CB_watch", "1", "Leaderboard", "Watch", "1"},
        {"Ed_watchminutes", "10", "Leaderboard", "WatchMinutes", "10"},
        {"CB_notify", "0", "Leaderboard", "Notify", "0"},
        {"Ed_startparameters", "+fullscreen 0", "Login", "startparameter", "+fullscreen 0"},
        {"Ed_gamefolder", "/games/bf2", "Login", "GameFolder", "/games/bf2"},
        {"Ed_launchcommand", "wine64", "Login", "LaunchCommand", "wine64"},
        {"CB_languages", "English", "Languages", "lng", "english.xml"},
        {"CB_exporttype", "CSV", "Export Settings", "Type", "1"},
        {"DE_localpath", "/srv/out//", "Export Settings", "Localpath", "/srv/out/"},
        {"Ed_filename", "me.csv", "Export Settings", "Filename", "me.csv"},
        {"CB_dateasfilename", "1", "Export Settings", "Dateasfilename", "1"},
        {"CB_directory", "1", "Export Settings", "ShowDirectory", "1"},
        {"CB_HTMLimages", "0", "Export Settings", "HTMLimages", "0"},
        {"CB_HTMLcoloredratios", "0", "Export Settings", "HTMLratios", "0"},
        {"CB_autogeneration", "0", "Export Settings", "Autogen", "0"},
        {"CB_autoupload", "0", "Export Settings", "Autoupl", "0"},
        {"Ed_generationinterval", "5", "Export Settings", "Geninterv", "5"},
        {"Ed_uploadinterval", "30", "Export Settings", "Uplinterv", "30"},
        {"CB_banner", "1", "Export Settings", "Banner", "1"},
        {"Ed_ftphost", "ftp.example.org", "FTP Settings", "Host", "ftp.example.org"},
        {"Ed_ftpport", "2121", "FTP Settings", "Port", "2121"},
        {"Ed_ftpusername", "fu", "FTP Settings", "Username", "fu"},
        {"Ed_ftppath", "/www", "FTP Settings", "Ftppath", "/www"},
        {"CB_ftppassive", "0", "FTP Settings", "Ftppassive", "0"},
        {"CB_ftptls", "1", "FTP Settings", "Ftptls", "1"},
        {"CB_Proxy", "1", "Proxy Settings", "Proxysupport", "1"},
        {"Ed_ProxyServer", "proxy.local", "Proxy Settings", "Host", "proxy.local"},
        {"Ed_ProxyPort", "3128", "Proxy Settings", "Port", "3128"},
        {"CB_ProxyAuthent", "1", "Proxy Settings", "Authentication", "1"},
        {"Ed_ProxyUser", "pu", "Proxy Settings", "Username", "pu"},
        {"CB_statsservice", "PlayBF2", "Services", "StatsBaseUrl", "http://bf2web.playbf2.ru"},
        {"CB_historyenabled", "0", "History", "Enabled", "0"},
        {"CB_historykeep", "1", "History", "Keep", "30"},
        {"Ed_historykeep", "30", "History", "Keep", "30"},
    };
    for (const auto& c : cases) SetValue(control(c.control), c.value);
    control<QLineEdit>("Ed_ftppass")->setText("ftp secret");
    control<QLineEdit>("Ed_ProxyPass")->setText("proxy secret");
    // No friend and no timed export: nothing is sent to the chosen (real) service.
    ASSERT_TRUE(options().Bu_applyClick());
    for (const auto& c : cases) EXPECT_EQ(stored(c.section, c.key), c.stored) << c.control;
    EXPECT_EQ(stored("Leaderboard", "Nick10"), "");
    // Passwords reach the file scrambled only.
    EXPECT_EQ(Unscramble(stored("FTP Settings", "Password")), "ftp secret");
    EXPECT_EQ(Unscramble(stored("Proxy Settings", "Password")), "proxy secret");
    EXPECT_FALSE(readAll(ini()).contains("secret"));
    EXPECT_FALSE(options().isVisible());
    EXPECT_EQ(session().settings.httpTimeOut, 25000);
    EXPECT_EQ(session().addresses.stats, "http://bf2web.playbf2.ru");
    EXPECT_TRUE(sink_.messages.isEmpty()) << sink_.messages.value(0).text.toStdString();
    EXPECT_EQ(session().dispatcher.inFlight(), 0);
}

TEST_F(OptionsWindow, InvalidFieldsAreRefusedWithNothingWritten) {
    const struct {
        const char* control;
        const char* value;
        const char* named;  // the field's caption in the message
    } cases[] = {
        // Both ports read "Port:"; the message says which one.
        {"Ed_ProxyPort", "70000", "Port (Proxy Settings)"},
        {"Ed_ftpport", "twenty-one", "Port (FTP Settings)"},
        {"Ed_generationinterval", "ten", "Generation interval"},
        // Less than a minute is refused with the range, not stored as one minute.
        {"Ed_generationinterval", "0", "Generation interval"},
        {"Ed_uploadinterval", "-5", "Upload interval"},
        {"Ed_uploadinterval", "", "Upload interval"},
        {"Ed_TimeOut", "", "Http connection timeout"},
    };
    for (const auto& c : cases) {
        open();
        const QByteArray before = readAll(ini());
        const Settings settingsBefore = session().settings;
        control<QLineEdit>("Ed_filename")->setText("changed.html");
        // A spin box is typed into through its own line edit.
        QWidget* field = control(c.control);
        if (auto* spin = qobject_cast<QSpinBox*>(field)) field = spin->findChild<QLineEdit*>();
        qobject_cast<QLineEdit*>(field)->setText(c.value);
        sink_.messages.clear();

        EXPECT_FALSE(options().Bu_applyClick()) << c.control;
        EXPECT_EQ(readAll(ini()), before) << c.control;
        EXPECT_EQ(session().settings.filename, settingsBefore.filename) << c.control;
        EXPECT_TRUE(options().isVisible());
        ASSERT_EQ(sink_.messages.size(), 1) << c.control;
        EXPECT_EQ(sink_.messages[0].type, MessageType::Error);
        EXPECT_TRUE(sink_.messages[0].text.startsWith(QString::fromUtf8(c.named) + ":"))
            << sink_.messages[0].text.toStdString();
        options().hide();
    }
}

// Proxy support on without a host or a port is refused before anything is written or applied
// (Apply used to end the program here), with the field named in the language shown.
TEST_F(OptionsWindow, ProxySupportNeedsAHostAndAPort) {
    const struct {
        const char* language;
        const char* host;
        const char* port;
        const char* message;
    } cases[] = {
        {"english.xml", "proxy.local", "", "Port (Proxy Settings): a proxy port is needed while proxy support is on."},
        {"english.xml", "", "3128", "Http-Proxy: a proxy host is needed while proxy support is on."},
        {"deutsch.xml", "proxy.local", "", "Port (Proxy-Einstellungen): bei eingeschalteter Proxy-Unterst\u00fctzung wird ein Proxy-Port "
                                           "ben\u00f6tigt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " host=" + c.host + " port=" + c.port);
        settings().WriteString("Languages", "lng", QString::fromLatin1(c.language));
        open();
        main().LoadLanguage();
        const QByteArray before = readAll(ini());
        control<QCheckBox>("CB_Proxy")->setChecked(true);
        control<QLineEdit>("Ed_ProxyServer")->setText(c.host);
        control<QLineEdit>("Ed_ProxyPort")->setText(c.port);
        sink_.messages.clear();
        EXPECT_FALSE(options().Bu_applyClick());
        EXPECT_EQ(readAll(ini()), before);
        EXPECT_FALSE(session().settings.proxySupport);
        EXPECT_TRUE(options().isVisible());
        ASSERT_EQ(sink_.messages.size(), 1);
        EXPECT_EQ(sink_.messages[0].type, MessageType::Error);
        EXPECT_EQ(sink_.messages[0].text, QString::fromUtf8(c.message));
        options().hide();
    }

    // Both given: taken over, and the updater uses the proxy at once.
    open();
    control<QCheckBox>("CB_Proxy")->setChecked(true);
    control<QLineEdit>("Ed_ProxyServer")->setText("proxy.local");
    control<QLineEdit>("Ed_ProxyPort")->setText("3128");
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("Proxy Settings", "Port"), "3128");
    EXPECT_EQ(program_->updater().proxy().host, "proxy.local");
    EXPECT_EQ(program_->updater().proxy().port, 3128);
}

TEST_F(OptionsWindow, StatisticsServiceChoiceTakesEffectWithTheNextRequest) {
    const QString sample = session().addresses.stats;
    // Apply without touching the choice keeps the address the program was started with.
    open();
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(session().addresses.stats, sample);
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), "");

    // A custom address must be http or https.
    open();
    SetValue(control("CB_statsservice"), "Custom");
    EXPECT_FALSE(control<QLineEdit>("Ed_statsserviceurl")->isReadOnly());
    control<QLineEdit>("Ed_statsserviceurl")->setText("file:///etc/passwd");
    EXPECT_FALSE(options().Bu_applyClick());
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), "");
    ASSERT_FALSE(sink_.messages.isEmpty());
    EXPECT_TRUE(sink_.messages.last().text.contains("http")) << sink_.messages.last().text.toStdString();

    // The sample service as a custom address: the next lookup goes there.
    const QString custom = QString::fromStdString(service_.baseUrl()) + "/";
    control<QLineEdit>("Ed_statsserviceurl")->setText(custom);
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), custom);
    EXPECT_EQ(session().addresses.stats, QString::fromStdString(service_.baseUrl()));

    // Back to the default: nothing stored, the built-in address in force.
    open();
    EXPECT_EQ(ValueOf(control("CB_statsservice")), "Custom");
    SetValue(control("CB_statsservice"), "BF2Hub");
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), "");
    EXPECT_EQ(session().addresses.stats, "http://bf2web.bf2hub.com");
}

// The address in use is what the group shows: one given on the command line is marked as
// such and stays in use through Apply until the user chooses another service. The user's own
// custom address comes back whenever Custom is chosen again.
TEST_F(OptionsWindow, StatisticsServiceShowsTheAddressInUseAndKeepsTheCustomOne) {
    const QString given = session().addresses.stats;  // the sample service, as --stats-url gives it
    session().givenAddresses.stats = given;
    const QString own = QStringLiteral("https://stats.example.org");
    IniFile(ini()).WriteString("Services", "StatsBaseUrl", own);
    auto* service = control<QComboBox>("CB_statsservice");
    auto* address = control<QLineEdit>("Ed_statsserviceurl");

    open();
    EXPECT_EQ(service->currentText(), "Given on the command line");
    EXPECT_EQ(address->text(), given);
    EXPECT_TRUE(address->isReadOnly());
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(session().addresses.stats, given);
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), own);

    open();
    EXPECT_EQ(service->currentText(), "Given on the command line");
    SetValue(service, "PlayBF2");
    EXPECT_EQ(address->text(), "http://bf2web.playbf2.ru");
    SetValue(service, "Custom");
    EXPECT_EQ(address->text(), own);
    EXPECT_FALSE(address->isReadOnly());
    address->setText("http://typed.example.org");
    SetValue(service, "BF2Hub");
    SetValue(service, "Custom");
    EXPECT_EQ(address->text(), "http://typed.example.org");
    SetValue(service, "Given on the command line");
    EXPECT_EQ(address->text(), given);
    SetValue(service, "Custom");
    EXPECT_EQ(address->text(), "http://typed.example.org");

    // Choosing the stored service again is a change of choice: it replaces the given address.
    SetValue(service, "Custom");
    address->setText(own);
    ASSERT_TRUE(options().Bu_applyClick());
    EXPECT_EQ(session().addresses.stats, own);
    EXPECT_EQ(stored("Services", "StatsBaseUrl"), own);
    open();
    EXPECT_EQ(service->currentText(), "Custom");  // the given address is no longer in use
    EXPECT_EQ(service->count(), 3);
    EXPECT_EQ(address->text(), own);
}

// Without a password of the user's own the fields are empty, and Apply writes none.

}  // namespace
}  // namespace kelmora::options_test
