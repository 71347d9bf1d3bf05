// The options dialog's field rules without its widgets: what is refused, how values are
// taken over, and which statistics service address each choice stores.
#include "dialogs/options.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/helpers.h"
#include "service/known_services.h"

namespace kelmora {
namespace {

OptionsForm ValidForm() {
    Settings s;
    s.localpath = QStringLiteral("/tmp/upload/");
    return FormFromSettings(s);
}

TEST(OptionsCheck, RefusesTheFieldThatCannotBeTakenOver) {
    struct Case {
        const char* what;
        void (*change)(OptionsForm&);
        const char* control;  // nullptr: accepted
        std::optional<Txt> problem = std::nullopt;  // what the refusal says, where it matters
    };
    const Case cases[] = {
        {"defaults", [](OptionsForm&) {}, nullptr},
        {"time-out empty", [](OptionsForm& f) { f.timeOutSeconds = ""; }, "Ed_TimeOut"},
        {"time-out 0", [](OptionsForm& f) { f.timeOutSeconds = "0"; }, "Ed_TimeOut", Txt::OptionsNeedSeconds},
        {"time-out 3601", [](OptionsForm& f) { f.timeOutSeconds = "3601"; }, "Ed_TimeOut"},
        {"time-out 3600", [](OptionsForm& f) { f.timeOutSeconds = "3600"; }, nullptr},
        {"generation interval text", [](OptionsForm& f) { f.generationInterval = "ten"; }, "Ed_generationinterval"},
        {"generation interval empty", [](OptionsForm& f) { f.generationInterval = ""; }, "Ed_generationinterval"},
        // An interval below a minute is refused, not quietly stored as one.
        {"generation interval -5", [](OptionsForm& f) { f.generationInterval = "-5"; }, "Ed_generationinterval"},
        {"upload interval 0", [](OptionsForm& f) { f.uploadInterval = "0"; }, "Ed_uploadinterval"},
        {"upload interval 1", [](OptionsForm& f) { f.uploadInterval = "1"; }, nullptr},
        {"upload interval 1.5", [](OptionsForm& f) { f.uploadInterval = "1.5"; }, "Ed_uploadinterval"},
        {"proxy port empty", [](OptionsForm& f) { f.proxyPort = ""; }, nullptr},
        {"proxy port 65535", [](OptionsForm& f) { f.proxyPort = "65535"; }, nullptr},
        {"proxy port 65536", [](OptionsForm& f) { f.proxyPort = "65536"; }, "Ed_ProxyPort"},
        {"proxy port 0", [](OptionsForm& f) { f.proxyPort = "0"; }, "Ed_ProxyPort"},
        {"proxy port name", [](OptionsForm& f) { f.proxyPort = "http"; }, "Ed_ProxyPort", Txt::OptionsNeedPort},
        // With proxy support on, requests need both a host and a port.
        {"proxy on with host and port", [](OptionsForm& f) { f.proxy = true, f.proxyHost = "proxy.local", f.proxyPort = "3128"; },
         nullptr},
        {"proxy on without a port", [](OptionsForm& f) { f.proxy = true, f.proxyHost = "proxy.local", f.proxyPort = ""; },
         "Ed_ProxyPort", Txt::OptionsNeedProxyPort},
        {"proxy on, port blanks", [](OptionsForm& f) { f.proxy = true, f.proxyHost = "proxy.local", f.proxyPort = "  "; },
         "Ed_ProxyPort", Txt::OptionsNeedProxyPort},
        {"proxy on without a host", [](OptionsForm& f) { f.proxy = true, f.proxyHost = "", f.proxyPort = "3128"; },
         "Ed_ProxyServer", Txt::OptionsNeedProxyHost},
        {"proxy on, host blanks", [](OptionsForm& f) { f.proxy = true, f.proxyHost = " ", f.proxyPort = "3128"; },
         "Ed_ProxyServer", Txt::OptionsNeedProxyHost},
        {"proxy on without either", [](OptionsForm& f) { f.proxy = true, f.proxyHost = "", f.proxyPort = ""; },
         "Ed_ProxyServer"},
        {"proxy off without either", [](OptionsForm& f) { f.proxy = false, f.proxyHost = "", f.proxyPort = ""; }, nullptr},
        {"FTP port 21", [](OptionsForm& f) { f.ftpPort = "21"; }, nullptr},
        {"FTP port -21", [](OptionsForm& f) { f.ftpPort = "-21"; }, "Ed_ftpport"},
        // The upload refuses a signed port, so the dialog must not take one.
        {"FTP port +21", [](OptionsForm& f) { f.ftpPort = "+21"; }, "Ed_ftpport"},
        {"FTP port with blanks", [](OptionsForm& f) { f.ftpPort = " 2121 "; }, nullptr},
        {"custom https address", [](OptionsForm& f) { f.service = -1, f.customServiceUrl = "https://stats.example.org"; },
         nullptr},
        {"custom ftp address", [](OptionsForm& f) { f.service = -1, f.customServiceUrl = "ftp://stats.example.org"; },
         "Ed_statsserviceurl"},
        {"custom address without host", [](OptionsForm& f) { f.service = -1, f.customServiceUrl = "http://"; },
         "Ed_statsserviceurl"},
        {"custom address empty", [](OptionsForm& f) { f.service = -1, f.customServiceUrl = ""; }, "Ed_statsserviceurl"},
        {"custom address with a query", [](OptionsForm& f) { f.service = -1, f.customServiceUrl = "http://a.org/?x=1"; },
         "Ed_statsserviceurl"},
        // The given address is in use already; a custom one left behind is not checked.
        {"given address", [](OptionsForm& f) { f.service = kServiceGiven, f.customServiceUrl = "ftp://x"; }, nullptr},
    };
    for (const Case& c : cases) {
        OptionsForm f = ValidForm();
        c.change(f);
        const auto refusal = CheckOptionsForm(f);
        if (!c.control) {
            EXPECT_FALSE(refusal) << c.what << ": " << refusal->control.toStdString();
        } else {
            ASSERT_TRUE(refusal) << c.what;
            EXPECT_EQ(refusal->control, c.control) << c.what;
            if (c.problem) EXPECT_EQ(refusal->problem, *c.problem) << c.what;
        }
    }
}

// A damaged stored password opens the dialog with an empty field to type it again.
TEST(OptionsForm, DamagedStoredPasswordsShowAsEmptyFields) {
    Settings s;
    s.proxyPassword = QStringLiteral("zz!!");
    s.ftpPassword = QStringLiteral("XYZ");
    OptionsForm f;
    ASSERT_NO_THROW(f = FormFromSettings(s));
    EXPECT_EQ(f.proxyPassword, "");
    EXPECT_EQ(f.ftpPassword, "");
    s.proxyPassword = Scramble(QStringLiteral("kept"));
    EXPECT_EQ(FormFromSettings(s).proxyPassword, "kept");
}

// The two "Port:" fields are told apart by their groups; the interval refusal names the range.
TEST(OptionsCheck, RefusalsSayWhichFieldAndWhatItTakes) {
    OptionsForm f = ValidForm();
    f.proxyPort = QStringLiteral("x");
    EXPECT_EQ(CheckOptionsForm(f)->group, "GB_proxy");
    f = ValidForm();
    f.ftpPort = QStringLiteral("x");
    EXPECT_EQ(CheckOptionsForm(f)->group, "GB_ftpsettings");
    f = ValidForm();
    f.generationInterval = QStringLiteral("0");
    const auto refusal = CheckOptionsForm(f);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->group.isEmpty());
    EXPECT_EQ(refusal->problem, Txt::OptionsNeedMinutes);
    EXPECT_EQ(refusal->arguments, QStringList{QString::number(kIntervalMinMinutes)});
}

TEST(OptionsTakeOver, AppliesTheDialogsRules) {
    Settings current;
    current.getstatsnick = QStringLiteral("kept");
    current.lng = QStringLiteral("english.xml");
    current.leaderboardNicks[9] = QStringLiteral("old tenth");
    OptionsForm f = FormFromSettings(current);
    f.startStatsName = QString();
    f.timeOutSeconds = QStringLiteral("42");
    f.generationInterval = QStringLiteral("7");
    f.uploadInterval = QStringLiteral(" 30 ");
    f.nicks = {QStringLiteral("a"), QStringLiteral("b")};
    f.proxyPassword = QStringLiteral("secret");
    f.language = QString();

    Settings s = SettingsFromForm(f, current);
    EXPECT_EQ(s.getstatsnick, "kept");  // an emptied field keeps the stored name
    EXPECT_EQ(s.httpTimeOut, 42000);
    EXPECT_EQ(s.geninterv, 7);
    EXPECT_EQ(s.uplinterv, 30);
    EXPECT_EQ(s.leaderboardNicks[0], "a");
    EXPECT_EQ(s.leaderboardNicks[1], "b");
    EXPECT_EQ(s.leaderboardNicks[9], "");  // the slots are rebuilt from the list
    EXPECT_NE(s.proxyPassword, "secret");  // held scrambled
    EXPECT_EQ(Unscramble(s.proxyPassword), "secret");
    EXPECT_EQ(s.lng, "english.xml");  // no language selected: unchanged

    f.startStatsName = QStringLiteral("Two Words");
    s = SettingsFromForm(f, current);
    EXPECT_EQ(s.getstatsnick, "Two");

    // Neither the emptied start name nor an unselected language is written at all.
    f.startStatsName = QString();
    const SettingsWriter writes = OptionsWrites(f, SettingsFromForm(f, current));
    for (const IniValue& v : writes.values()) {
        EXPECT_NE(v.key, "getstatsnick");
        EXPECT_NE(v.key, "lng");
        if (v.section == "Proxy Settings" && v.key == "Password") {
            EXPECT_NE(v.value, "secret");
        }
    }
}

// A password field shows only a password the user stored: the default the reader gives for a
// missing key shows as an empty field, and an empty field then writes nothing, so the file
// keeps no password nobody typed. A stored password the user empties is stored empty.
TEST(OptionsTakeOver, PasswordFieldsShowAndWriteOnlyTheUsersPassword) {
    const QString fallback = QStringLiteral("0A1B2C3D");  // a "General"/"DefaultPassword"
    struct Case {
        const char* what;
        QString stored;    // scrambled, as read
        QString defaultPassword;
        const char* shown;
        const char* typed;
        std::optional<QString> written;  // nothing: the key is not written
    };
    const Case cases[] = {
        {"built-in default, left empty", QString::fromLatin1(kBuiltInDefaultPassword),
         QString::fromLatin1(kBuiltInDefaultPassword), "", "", std::nullopt},
        {"file's default, left empty", fallback, fallback, "", "", std::nullopt},
        {"default, typed", fallback, fallback, "", "new", Scramble(QStringLiteral("new"))},
        {"own password kept", Scramble(QStringLiteral("mine")), fallback, "mine", "mine", Scramble(QStringLiteral("mine"))},
        {"own password emptied", Scramble(QStringLiteral("mine")), fallback, "mine", "", QString()},
        {"stored empty", QString(), fallback, "", "", QString()},
    };
    for (const Case& c : cases) {
        Settings current;
        current.ftpPassword = current.proxyPassword = c.stored;
        OptionsContext context;
        context.defaultPassword = c.defaultPassword;
        OptionsForm f = FormFromSettings(current, context);
        EXPECT_EQ(f.ftpPassword, c.shown) << c.what;
        EXPECT_EQ(f.proxyPassword, c.shown) << c.what;
        f.ftpPassword = f.proxyPassword = QString::fromUtf8(c.typed);
        const Settings applied = SettingsFromForm(f, current);
        EXPECT_EQ(applied.ftpPassword, c.written.value_or(c.stored)) << c.what;
        std::optional<QString> ftp, proxy;
        const SettingsWriter writes = OptionsWrites(f, applied);
        for (const IniValue& v : writes.values()) {
            if (v.key != "Password") continue;
            if (v.section == "FTP Settings") ftp = v.value;
            if (v.section == "Proxy Settings") proxy = v.value;
        }
        EXPECT_EQ(ftp, c.written) << c.what;
        EXPECT_EQ(proxy, c.written) << c.what;
    }
}

// The career history's settings through the dialog: the file's values shown, taken over and
// written back; "for ever" is an unticked limit, and a limit is always a day or more.
TEST(OptionsTakeOver, HistorySettingsRoundTripThroughTheForm) {
    struct Case {
        bool enabled;
        int keep;  // in the file
        bool shownLimited;
        int shownDays;
        bool typedLimited;  // then the user sets the limit ...
        int typedDays;
        int written;  // ... and Apply writes this
    };
    const Case cases[] = {
        {true, 0, false, kHistoryKeepShownDays, false, 30, 0},  // for ever stays for ever
        {true, 0, false, kHistoryKeepShownDays, true, 30, 30},
        {false, 90, true, 90, true, 90, 90},
        {true, 90, true, 90, false, 90, 0},
        {true, -4, false, kHistoryKeepShownDays, false, 1, 0},
        {true, 99999, true, kHistoryKeepMaxDays, true, 99999, kHistoryKeepMaxDays},
        {true, 10, true, 10, true, 0, kHistoryKeepMinDays},
    };
    for (const Case& c : cases) {
        Settings current;
        current.historyEnabled = c.enabled;
        current.historyKeep = c.keep;
        OptionsForm f = FormFromSettings(current);
        EXPECT_EQ(f.historyEnabled, c.enabled) << c.keep;
        EXPECT_EQ(f.historyKeepLimited, c.shownLimited) << c.keep;
        EXPECT_EQ(f.historyKeepDays, c.shownDays) << c.keep;

        f.historyEnabled = !c.enabled;
        f.historyKeepLimited = c.typedLimited;
        f.historyKeepDays = c.typedDays;
        const Settings applied = SettingsFromForm(f, current);
        EXPECT_EQ(applied.historyEnabled, !c.enabled) << c.keep;
        EXPECT_EQ(applied.historyKeep, c.written) << c.keep;
        QStringList written;
        const SettingsWriter writes = OptionsWrites(f, applied);
        for (const IniValue& v : writes.values())
            if (v.section == "History") written << v.key + u'=' + v.value;
        EXPECT_EQ(written, QStringList({QStringLiteral("Enabled=%1").arg(c.enabled ? 0 : 1),
                                        QStringLiteral("Keep=%1").arg(c.written)}))
            << c.keep;
    }
}

// The friends' watch: shown as stored (the minutes kept within the field's range), written as
// set, and a stored interval below a minute never written back.
TEST(OptionsTakeOver, WatchSettingsRoundTripThroughTheForm) {
    struct Case {
        int stored;   // WatchMinutes in the file
        int shown;    // Ed_watchminutes
        int typed;    // then the user sets ...
        int written;  // ... and Apply writes this
    };
    const Case cases[] = {{3, 3, 10, 10}, {0, kWatchMinMinutes, 0, kWatchMinMinutes},
                          {-7, kWatchMinMinutes, 3, 3}, {99999, kWatchMaxMinutes, 99999, kWatchMaxMinutes}};
    for (const Case& c : cases) {
        Settings current;
        current.watchMinutes = c.stored;
        OptionsForm f = FormFromSettings(current);
        EXPECT_FALSE(f.watch);  // off until asked for
        EXPECT_TRUE(f.notify);
        EXPECT_EQ(f.watchMinutes, c.shown) << c.stored;

        f.watch = true;
        f.notify = false;
        f.watchMinutes = c.typed;
        const Settings applied = SettingsFromForm(f, current);
        QStringList written;
        const SettingsWriter writes = OptionsWrites(f, applied);
        for (const IniValue& v : writes.values())
            if (v.key == "Watch" || v.key == "WatchMinutes" || v.key == "Notify")
                written << v.section + u'/' + v.key + u'=' + v.value;
        EXPECT_EQ(written, QStringList({"Leaderboard/Watch=1", QStringLiteral("Leaderboard/WatchMinutes=%1").arg(c.written),
                                        "Leaderboard/Notify=0"}))
            << c.stored;
    }
}

TEST(OptionsTakeOver, SavePathGetsExactlyOneTrailingSeparator) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{"/srv/out//", "/srv/out/"}, Case{"/srv/out", "/srv/out/"}, Case{"/srv/out/", "/srv/out/"},
                          Case{"", "/"}}) {
        EXPECT_EQ(NormalisedSavePath(QString::fromUtf8(c.typed)), c.stored) << c.typed;
    }
}

// The list fills all ten leaderboard places: the tenth name is taken, the eleventh is not.
TEST(OptionsFriendList, AddIgnoresLetterCaseAndStopsAtTen) {
    QStringList nicks{QStringLiteral("Foo Bar")};
    EXPECT_FALSE(CanAddNick(nicks, QStringLiteral("foo bar")));
    EXPECT_FALSE(CanAddNick(nicks, QString()));
    EXPECT_TRUE(CanAddNick(nicks, QStringLiteral("Foo Baz")));
    while (nicks.size() < 9) nicks.append(QStringLiteral("n%1").arg(nicks.size()));
    EXPECT_TRUE(CanAddNick(nicks, QStringLiteral("tenth")));
    nicks.append(QStringLiteral("tenth"));
    EXPECT_FALSE(CanAddNick(nicks, QStringLiteral("eleventh")));
}

// Each choice of the drop-down stores its address; the default stores nothing, and a stored
// address is recognised again when the dialog opens.
TEST(StatisticsServiceChoice, StoresTheAddressOfTheChoice) {
    struct Case {
        int service;
        const char* custom;
        const char* stored;
    };
    for (const Case& c : {Case{0, "", ""}, Case{1, "", "http://bf2web.playbf2.ru"},
                          Case{-1, " https://stats.example.org/ ", "https://stats.example.org/"}}) {
        OptionsForm f = ValidForm();
        f.service = c.service;
        f.customServiceUrl = QString::fromUtf8(c.custom);
        const Settings s = SettingsFromForm(f, Settings{});
        EXPECT_EQ(s.statsBaseUrl, c.stored) << c.service;
        EXPECT_EQ(FormFromSettings(s).service, c.service);
    }
    EXPECT_EQ(KnownServiceIndex(QStringLiteral("HTTP://bf2web.playbf2.ru/")), 1);

    // An address given on the command line is shown while in use; Apply with it chosen stores
    // nothing and leaves the stored choice, and the user's custom address stays in the form.
    Settings custom;
    custom.statsBaseUrl = QStringLiteral("https://stats.example.org");
    OptionsContext context;
    context.givenStatsUrl = QStringLiteral("http://127.0.0.1:8080");
    OptionsForm f = FormFromSettings(custom, context);
    EXPECT_EQ(f.service, kServiceGiven);
    EXPECT_EQ(f.givenServiceUrl, context.givenStatsUrl);
    EXPECT_EQ(f.customServiceUrl, custom.statsBaseUrl);
    EXPECT_EQ(SettingsFromForm(f, custom).statsBaseUrl, custom.statsBaseUrl);
    const SettingsWriter writes = OptionsWrites(f, SettingsFromForm(f, custom));
    for (const IniValue& v : writes.values()) EXPECT_NE(v.key, "StatsBaseUrl");
    f.service = kServiceCustom;
    EXPECT_EQ(SettingsFromForm(f, custom).statsBaseUrl, custom.statsBaseUrl);
    f.service = 1;
    EXPECT_EQ(SettingsFromForm(f, custom).statsBaseUrl, "http://bf2web.playbf2.ru");
    EXPECT_EQ(FindKnownService(QStringLiteral("PlayBF2"))->url, std::string("http://bf2web.playbf2.ru"));
    EXPECT_EQ(FindKnownService(QStringLiteral("nosuch")), nullptr);
}

}  // namespace
}  // namespace kelmora
