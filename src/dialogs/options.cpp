/*
 * Carries the options through one round trip: FormFromSettings fills a form, CheckOptionsForm
 * judges the edited form, SettingsFromForm merges it into the current settings, and OptionsWrites
 * lists the keys to store. The last two must get the same form, because both decide from it which
 * values stay untouched. No function here touches a widget or a file; the results are plain values
 * for the caller to use. The password flags set while filling come back at Apply to tell an
 * emptied password from one that was never stored.
 */
#include "dialogs/options.h"

#include <algorithm>

#include "common/conversion.h"
#include "common/helpers.h"
#include "service/known_services.h"
#include "service/stats_services.h"
#include "service/tokeniser.h"

namespace kelmora {

namespace {

// Blanks around the number are ignored. Empty text, "2.5", "0x10" and numbers too large for an int
// give nothing; negative numbers pass, so callers check the range.
std::optional<int> WholeNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

// The same rule as where the port is used, so a port the dialog takes is never refused later.
bool IsPortOrEmpty(const QString& text) {
    // Trimmed here because SettingsFromForm stores the port trimmed as well.
    const QString t = text.trimmed();
    return t.isEmpty() || ParsePort(t) > 0;
}

// There is a lower limit only: "0" is refused, "1" is taken.
bool IsInterval(const QString& text) {
    const std::optional<int> minutes = WholeNumber(text);
    return minutes && *minutes >= kIntervalMinMinutes;
}

// A password of the user's own is shown unscrambled; the default the reader gives for a
// missing key is no password the user typed, so its field stays empty. A stored password that
// cannot be unscrambled shows as an empty field too, to be typed again.
QString ShownPassword(const QString& scrambled, const OptionsContext& context, bool& stored) {
    // Set before unscrambling, so it is true even for a stored password that cannot be read.
    stored = scrambled != context.defaultPassword;
    if (!stored) return QString();
    try {
        return Unscramble(scrambled);
    } catch (const ConversionError&) {
        return QString();
    }
}

// Whether Apply takes a password field over: always once the user stored one, otherwise only
// when something was typed (an empty field then leaves the key as it is).
bool TakesPassword(const QString& typed, bool stored) { return stored || !typed.isEmpty(); }

}  // namespace

// Number fields become text as they are, even when the stored value is out of range;
// CheckOptionsForm catches that at Apply. The watch minutes and the history days are brought into
// range here instead.
OptionsForm FormFromSettings(const Settings& s, const OptionsContext& context) {
    OptionsForm f;
    f.getStatsOnStart = s.getstatsonstart;
    f.startStatsName = s.getstatsnick;
    f.updateCheckOnStart = s.updatecheck;
    for (const QString& nick : s.leaderboardNicks)
        if (!nick.isEmpty()) f.nicks.append(nick);
    f.onlineStatus = s.onlinestatus;
    f.source = s.source;
    f.watch = s.watch;
    f.watchMinutes = std::clamp(s.watchMinutes, kWatchMinMinutes, kWatchMaxMinutes);
    f.notify = s.notify;
    f.startParameters = s.startparameter;
    f.gameFolder = s.gameFolder;
    f.launchCommand = s.launchCommand;

    f.proxy = s.proxySupport;
    f.proxyHost = s.proxyHost;
    f.proxyPort = s.proxyPort;
    f.proxyAuthentication = s.proxyAuthentication;
    f.proxyUsername = s.proxyUsername;
    f.proxyPassword = ShownPassword(s.proxyPassword, context, f.proxyPasswordStored);
    // Whole seconds only: a stored 2500 ms shows as "2", and Apply then stores 2000 ms.
    f.timeOutSeconds = QString::number(s.httpTimeOut / 1000);
    f.services = StatsServiceList(s);
    f.servicesStored = s.statsServicesListed ? static_cast<int>(s.statsServices.size()) : 0;
    // No stored address is the default service.
    const QString inUse =
        s.statsBaseUrl.trimmed().isEmpty() ? QString::fromLatin1(kKnownServices[0].url) : s.statsBaseUrl;
    // A negative result means that the address is not in the list; it is then shown as the user's
    // own.
    f.service = StatsServiceIndexOf(f.services, inUse);
    if (f.service < 0) {
        f.service = kServiceCustom;
        f.customServiceUrl = inUse;
    }
    // Comes after the stored address was recognised, so it overrides the choice but leaves a
    // custom address filled in for when the user switches back.
    if (!context.givenStatsUrl.isEmpty()) {
        f.service = kServiceGiven;
        f.givenServiceUrl = context.givenStatsUrl;
    }

    f.language = s.lng;
    f.exportType = s.type.toInt();
    f.localPath = s.localpath;
    f.filename = s.filename;
    f.dateAsFilename = s.dateasfilename;
    f.showDirectory = s.showDirectory;
    f.htmlImages = s.htmlImages;
    f.htmlRatios = s.htmlRatios;
    f.banner = s.banner;
    f.autoGeneration = s.autogen;
    f.generationInterval = QString::number(s.geninterv);
    f.autoUpload = s.autoupl;
    f.uploadInterval = QString::number(s.uplinterv);

    f.ftpHost = s.ftpHost;
    f.ftpPort = s.ftpPort;
    f.ftpUsername = s.ftpUsername;
    f.ftpPassword = ShownPassword(s.ftpPassword, context, f.ftpPasswordStored);
    f.ftpPath = s.ftpPath;
    f.ftpPassive = s.ftpPassive;
    f.ftpTls = s.ftpTls;

    f.historyEnabled = s.historyEnabled;
    // Zero or less means that the history is kept without limit; the days field then shows 365 as
    // a suggestion. A stored 50000 is cut to 36500.
    f.historyKeepLimited = s.historyKeep > 0;
    f.historyKeepDays = s.historyKeep > 0 ? std::min(s.historyKeep, kHistoryKeepMaxDays) : kHistoryKeepShownDays;
    return f;
}

bool CanAddNick(const QStringList& nicks, const QString& text) {
    return !text.isEmpty() && nicks.size() < kOptionsNickLimit && !nicks.contains(text, Qt::CaseInsensitive);
}

QString NormalisedSavePath(const QString& path) {
    QString p = path;
    if (p.endsWith(u'/')) p.chop(1);
    // Only one separator was removed, so "out//" is already "out/" here and gets no second one,
    // while "out" gains one.
    if (!p.endsWith(u'/')) p.append(u'/');
    return p;
}

// The order of the checks decides which problem the user sees first when several fields are wrong.
std::optional<OptionsRefusal> CheckOptionsForm(const OptionsForm& f) {
    const std::optional<int> timeOut = WholeNumber(f.timeOutSeconds);
    if (!timeOut || *timeOut < kTimeOutMinSeconds || *timeOut > kTimeOutMaxSeconds)
        return OptionsRefusal{QStringLiteral("Ed_TimeOut"), QStringLiteral("La_TimeOut"), QString(),
                              Txt::OptionsNeedSeconds,
                              {QString::number(kTimeOutMinSeconds), QString::number(kTimeOutMaxSeconds)}};
    // Requests cannot go through a proxy without its address.
    if (f.proxy && f.proxyHost.trimmed().isEmpty())
        return OptionsRefusal{QStringLiteral("Ed_ProxyServer"), QStringLiteral("La_Proxyhost"), QString(),
                              Txt::OptionsNeedProxyHost, {}};
    if (f.proxy && f.proxyPort.trimmed().isEmpty())
        return OptionsRefusal{QStringLiteral("Ed_ProxyPort"), QStringLiteral("La_Proxyport"), QStringLiteral("GB_proxy"),
                              Txt::OptionsNeedProxyPort, {}};
    // Checked even while the proxy is off, because Apply stores the port either way.
    if (!IsPortOrEmpty(f.proxyPort))
        return OptionsRefusal{QStringLiteral("Ed_ProxyPort"), QStringLiteral("La_Proxyport"), QStringLiteral("GB_proxy"),
                              Txt::OptionsNeedPort, {}};
    // Only an address the user typed is checked; a listed or given one passes without a test.
    if (f.service == kServiceCustom && !IsServiceAddress(f.customServiceUrl))
        return OptionsRefusal{QStringLiteral("Ed_statsserviceurl"), QStringLiteral("La_statsservice"), QString(),
                              Txt::OptionsNeedServiceAddress, {}};
    // Both intervals are checked even while their timers are switched off, since Apply converts
    // them regardless.
    const QStringList minimum{QString::number(kIntervalMinMinutes)};
    if (!IsInterval(f.generationInterval))
        return OptionsRefusal{QStringLiteral("Ed_generationinterval"), QStringLiteral("La_geninterval"), QString(),
                              Txt::OptionsNeedMinutes, minimum};
    if (!IsInterval(f.uploadInterval))
        return OptionsRefusal{QStringLiteral("Ed_uploadinterval"), QStringLiteral("La_uplinterval"), QString(),
                              Txt::OptionsNeedMinutes, minimum};
    if (!IsPortOrEmpty(f.ftpPort))
        return OptionsRefusal{QStringLiteral("Ed_ftpport"), QStringLiteral("La_ftpport"), QStringLiteral("GB_ftpsettings"),
                              Txt::OptionsNeedPort, {}};
    return std::nullopt;
}

// Starts from a copy of the current settings, so whatever the form does not hold survives an
// Apply.
Settings SettingsFromForm(const OptionsForm& f, const Settings& current) {
    Settings s = current;
    // Cleared first so that a shortened list leaves no old name in the later slots. Gaps close up
    // too: slots "A", "", "B" come back as "A", "B", "".
    s.leaderboardNicks.fill(QString());
    for (int i = 0; i < f.nicks.size() && i < kLeaderboardSize; ++i)
        s.leaderboardNicks[static_cast<std::size_t>(i)] = f.nicks[i];
    s.source = f.source;
    s.watch = f.watch;
    s.watchMinutes = std::clamp(f.watchMinutes, kWatchMinMinutes, kWatchMaxMinutes);
    s.notify = f.notify;
    s.startparameter = f.startParameters;
    // The checked range tops out at 3600 seconds, so the product is at most 3,600,000 and fits an
    // int. The fallback only matters for a form that was not checked.
    s.httpTimeOut = WholeNumber(f.timeOutSeconds).value_or(keys::HttpTimeOut.number / 1000) * 1000;
    s.geninterv = WholeNumber(f.generationInterval).value_or(s.geninterv);
    s.uplinterv = WholeNumber(f.uploadInterval).value_or(s.uplinterv);
    s.dateasfilename = f.dateAsFilename;
    s.showDirectory = f.showDirectory;
    s.filename = f.filename;
    s.type = QString::number(f.exportType);
    s.localpath = NormalisedSavePath(f.localPath);
    s.autogen = f.autoGeneration;
    s.autoupl = f.autoUpload;
    s.ftpHost = f.ftpHost;
    s.ftpPort = f.ftpPort.trimmed();
    s.ftpUsername = f.ftpUsername;
    // Emptying the field of a stored password stores an empty one, so a password can be removed.
    if (TakesPassword(f.ftpPassword, f.ftpPasswordStored)) s.ftpPassword = Scramble(f.ftpPassword);
    s.ftpPath = f.ftpPath;
    s.ftpPassive = f.ftpPassive;
    s.ftpTls = f.ftpTls;
    s.proxySupport = f.proxy;
    s.proxyHost = f.proxyHost;
    s.proxyPort = f.proxyPort.trimmed();
    s.proxyUsername = f.proxyUsername;
    if (TakesPassword(f.proxyPassword, f.proxyPasswordStored)) s.proxyPassword = Scramble(f.proxyPassword);
    s.proxyAuthentication = f.proxyAuthentication;

    s.getstatsonstart = f.getStatsOnStart;
    const QString firstWord = Tokenise(f.startStatsName).value(0);
    // Tests the whole field, not its first word; OptionsWrites uses the same condition, which
    // keeps the file and these settings in step.
    if (!f.startStatsName.isEmpty()) s.getstatsnick = firstWord;
    s.updatecheck = f.updateCheckOnStart;
    s.onlinestatus = f.onlineStatus;
    if (!f.language.isEmpty()) s.lng = f.language;
    s.htmlImages = f.htmlImages;
    s.htmlRatios = f.htmlRatios;
    s.banner = f.banner;

    s.gameFolder = f.gameFolder;
    s.launchCommand = f.launchCommand;
    // The given address is neither custom nor a valid index, so it falls through both branches and
    // the stored address stays.
    if (f.service == kServiceCustom)
        s.statsBaseUrl = f.customServiceUrl.trimmed();
    else if (f.service >= 0 && f.service < f.services.size()) {
        // The index refers to the form's own list, with any entries added or removed in this
        // dialog.
        const QString url = f.services[f.service].url;
        // The default service is stored as no address, so a later default applies to it.
        s.statsBaseUrl = SameServiceAddress(url, QString::fromLatin1(kKnownServices[0].url)) ? QString() : url;
    }
    // An unedited list is not taken over, so settings that list no services of their own stay that
    // way.
    if (f.servicesEdited) {
        s.statsServicesListed = true;
        s.statsServices = f.services;
    }

    s.historyEnabled = f.historyEnabled;
    // Zero stands for no limit, so a limited history must not drop below one day: a typed 0
    // becomes 1 here instead of switching the limit off.
    s.historyKeep = f.historyKeepLimited ? std::clamp(f.historyKeepDays, kHistoryKeepMinDays, kHistoryKeepMaxDays) : 0;
    return s;
}

// Values come from the applied settings, so the file gets what the program now uses, already
// trimmed, clamped and scrambled. The form supplies the conditions and the edited service list.
SettingsWriter OptionsWrites(const OptionsForm& f, const Settings& s) {
    SettingsWriter w;
    w.putBool(keys::getstatsonstart, s.getstatsonstart);
    if (!f.startStatsName.isEmpty()) w.putText(keys::getstatsnick, s.getstatsnick);
    w.putText(keys::startparameter, s.startparameter);
    w.putBool(keys::updatecheck, s.updatecheck);
    w.putInt(keys::HttpTimeOut, s.httpTimeOut);
    // The keys are numbered from 1, the slots from 0. Empty slots are written too, which clears a
    // removed friend's name from the file.
    for (int i = 1; i <= kLeaderboardSize; ++i)
        w.putText(keys::Nick, s.leaderboardNicks[static_cast<std::size_t>(i - 1)], i);
    w.putBool(keys::onlinestatus, s.onlinestatus);
    w.putInt(keys::Source, s.source);
    w.putBool(keys::Watch, s.watch);
    w.putInt(keys::WatchMinutes, s.watchMinutes);
    w.putBool(keys::Notify, s.notify);

    if (!f.language.isEmpty()) w.putText(keys::lng, s.lng);

    w.putBool(keys::Dateasfilename, s.dateasfilename);
    w.putBool(keys::ShowDirectory, s.showDirectory);
    w.putInt(keys::Type, s.type.toInt());
    w.putText(keys::Localpath, s.localpath);
    w.putText(keys::Filename, s.filename);
    w.putBool(keys::HTMLimages, s.htmlImages);
    w.putBool(keys::HTMLratios, s.htmlRatios);
    w.putBool(keys::Banner, s.banner);
    w.putBool(keys::Autogen, s.autogen);
    w.putBool(keys::Autoupl, s.autoupl);
    w.putInt(keys::Geninterv, s.geninterv);
    w.putInt(keys::Uplinterv, s.uplinterv);
    w.putText(keys::FtpHost, s.ftpHost);
    w.putText(keys::FtpPort, s.ftpPort);
    w.putText(keys::FtpUsername, s.ftpUsername);
    // Must be the same test as in SettingsFromForm; otherwise a password could change in memory
    // but not in the file.
    if (TakesPassword(f.ftpPassword, f.ftpPasswordStored)) w.putText(keys::FtpPassword, s.ftpPassword);
    w.putText(keys::Ftppath, s.ftpPath);
    w.putBool(keys::Ftppassive, s.ftpPassive);
    w.putBool(keys::Ftptls, s.ftpTls);
    w.putBool(keys::Proxysupport, s.proxySupport);
    w.putText(keys::ProxyHost, s.proxyHost);
    w.putText(keys::ProxyPort, s.proxyPort);
    w.putText(keys::ProxyUsername, s.proxyUsername);
    if (TakesPassword(f.proxyPassword, f.proxyPasswordStored)) w.putText(keys::ProxyPassword, s.proxyPassword);
    w.putBool(keys::Authentication, s.proxyAuthentication);

    w.putText(keys::GameFolder, s.gameFolder);
    w.putText(keys::LaunchCommand, s.launchCommand);
    // For the default service this writes an empty text, which FormFromSettings reads as the
    // default service again.
    if (f.service != kServiceGiven) w.putText(keys::StatsBaseUrl, s.statsBaseUrl);
    // The former count goes along so that leftovers can be emptied: with five entries stored and
    // three left, the fourth and fifth are surplus.
    if (f.servicesEdited) PutStatsServices(w, f.services, f.servicesStored);
    w.putBool(keys::HistoryEnabled, s.historyEnabled);
    w.putInt(keys::HistoryKeep, s.historyKeep);
    return w;
}

}  // namespace kelmora
