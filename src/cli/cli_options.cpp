/*
 * Turns the words after the program name into a CliOptions, or into one error text for the caller
 * to print. A single pass takes the options wherever they stand and gathers the remaining words;
 * the first of those is the command, which decides how many words may follow and which options are
 * refused. A service name is turned into an address last, from Settings.ini, because --home may
 * stand anywhere on the line and changes which file is read.
 */
#include "cli/cli_options.h"

#include "community/leaderboard_browser.h"
#include "export/signature_banner.h"
#include <QDir>

#include "common/config.h"
#include "common/settings.h"
#include "service/stats_services.h"

namespace kelmora::cli {

// RunCli prints this for --help and again after a usage error. The defaults, ranges and category
// names are typed out by hand, so a change to a check below, such as the size limits or the Top
// Ten categories, has to be repeated here.
QString CliUsage() {
    return QStringLiteral(
        "Usage: kelmora-cli lookup NICKNAME-OR-PID [options]\n"
        "       kelmora-cli awards NICKNAME-OR-PID [options]\n"
        "       kelmora-cli topten [overall|commander|team|combat] [options]\n"
        "       kelmora-cli search TEXT [--all-services] [options]\n"
        "       kelmora-cli history NICKNAME-OR-PID [--since YYYY-MM-DD] [options]\n"
        "       kelmora-cli compare PLAYER-A PLAYER-B [--stored] [options]\n"
        "       kelmora-cli leaderboard CATEGORY [ID] [--page N] [--around NICK-OR-PID] [options]\n"
        "       kelmora-cli banner NICKNAME-OR-PID --out FILE.png [--style signature|banner] [--size WxH]\n"
        "\n"
        "lookup  looks a Battlefield 2 player up as Kelmora's \"Go\" does and prints the\n"
        "        overview, the rank progress and the detail tables.\n"
        "awards  prints every award with what the player holds, the progress of each\n"
        "        requirement (from data/*.csv) and the ten awards not yet held that are\n"
        "        nearest to completion.\n"
        "topten  prints the statistics service's Top Ten of a category (default overall).\n"
        "search  prints the players whose nickname contains TEXT, as the search window lists them;\n"
        "        with --all-services asks every statistics service of the list at once and names\n"
        "        the service of each row and every service that failed.\n"
        "history prints the player's lookups kept in history.sqlite, newest first.\n"
        "compare looks two players up and prints their overview figures and weapon, kit,\n"
        "        vehicle and army rows side by side with the difference (A minus B) and\n"
        "        the better side; a player whose lookup fails is compared in the last\n"
        "        state kept in the history, if any.\n"
        "leaderboard prints a page of twenty players of a leaderboard: CATEGORY is overall,\n"
        "        commander, team, combat, risingstar, or kit, vehicle or weapon with the ID\n"
        "        of the kit (0-6), vehicle (0-6) or weapon (0-8); --around prints the page\n"
        "        holding the player and marks his row.\n"
        "banner  looks the player up and writes the signature picture as PNG, and the same\n"
        "        picture at twice the pixels beside it (FILE@2x.png); needs no display.\n"
        "\n"
        "Options:\n"
        "  --json                   print one JSON document instead of text\n"
        "  --home DIR               folder with Settings.ini and lng/ (default: Kelmora's)\n"
        "  --stats-url URL          statistics service base address\n"
        "  --service NAME           a statistics service of the list in Settings.ini (section\n"
        "                           \"Statistics Services\"; without it: bf2hub or playbf2)\n"
        "  --all-services           search: every statistics service of the list at once\n"
        "  --gamemonitor-url URL    Game-Monitor base address\n"
        "  --bf2monitor-url URL     BF2Monitor base address\n"
        "  --serverlist-url URL     live server list (JSON) address\n"
        "  --update-url URL         update site base address\n"
        "  --timeout MS             read time-out of every request (default: HttpTimeOut)\n"
        "  --deadline SECONDS       give up on the whole lookup after this long (default 120)\n"
        "  --html FILE              lookup: also write the statistics page as the window's\n"
        "                           \"HTML Export\" does (\"-\": the page alone to standard output)\n"
        "  --csv FILE               lookup: also write the CSV file as \"CSV Export\" does\n"
        "  --no-store               lookup, awards, compare: do not keep the lookup in the history\n"
        "  --stored                 compare: both players as last kept in the history, nothing sent\n"
        "  --since YYYY-MM-DD       history: only lookups from that day on\n"
        "  --page N                 leaderboard: page N (default 1)\n"
        "  --around NICK-OR-PID     leaderboard: the page holding this player\n"
        "  --out FILE               banner: the PNG file to write\n"
        "  --style NAME             banner: signature (500x130, the default) or banner (468x60)\n"
        "  --size WxH               banner: another size, from 300x50 to 1000x300\n"
        "  -h, --help               this text\n"
        "\n"
        "Exit codes: 0 success, 1 lookup, Top Ten, search or leaderboard failed (no player found,\n"
        "or not in the leaderboard), 2 usage error, 3 search --all-services: every service failed.\n");
}

namespace {

// CATEGORY [ID] of the leaderboard command.
bool ParseLeaderboardArguments(const QStringList& positional, CliOptions& o, QString& error) {
    // A page above 0 means that --page was given, since the option loop refuses 0 and less; in the
    // same way a non-empty around means --around was given.
    if (o.page > 0 && !o.around.isEmpty()) {
        error = QStringLiteral("--page and --around cannot go together");
        return false;
    }
    if (positional.isEmpty() || positional.size() > 2) {
        error = QStringLiteral("leaderboard needs a category and, for kit, vehicle and weapon, an ID");
        return false;
    }
    o.subject = positional[0];
    const bool numbered = o.subject == QLatin1String("kit") || o.subject == QLatin1String("vehicle") ||
                          o.subject == QLatin1String("weapon");
    // The two sides must agree: "kit" alone gives true and false and ends as "kit needs an ID",
    // "overall 3" gives false and true and ends as "overall takes no ID". An unknown name standing
    // alone passes here and is caught by FromName below.
    if (numbered != (positional.size() == 2)) {
        error = numbered ? QStringLiteral("%1 needs an ID").arg(o.subject)
                         : QStringLiteral("%1 takes no ID").arg(o.subject);
        return false;
    }
    // Starts as true because a category without an ID never reaches toInt. For "kit abc" toInt
    // clears it and returns 0, and testing ok first keeps that 0 from being taken for the kit with
    // ID 0.
    bool ok = true;
    o.listId = numbered ? positional[1].toInt(&ok) : 0;
    if (!ok || !LeaderboardCategory::FromName(o.subject, o.listId)) {
        error = numbered ? QStringLiteral("no %1 with ID %2 (kit 0-6, vehicle 0-6, weapon 0-8)").arg(o.subject, positional[1])
                         : QStringLiteral("unknown leaderboard %1 (overall, commander, team, combat, risingstar, kit, "
                                          "vehicle or weapon)")
                               .arg(o.subject);
        return false;
    }
    return true;
}

}  // namespace

// Stops at the first error, so error holds the one message that belongs to the returned nullopt.
// An option given twice keeps its last value. The checks that depend on the command wait until the
// loop has ended, because options may come before the command word.
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString& error) {
    CliOptions o;
    QStringList positional;
    // Moves i on to the value, so the loop does not read it again as an option or a command. The
    // value is taken whatever it looks like: "--html -" works, and "--page -1" gets as far as the
    // page check and is refused there with its own message.
    auto needValue = [&](qsizetype& i, QString& out) {
        if (i + 1 >= args.size()) {
            error = QStringLiteral("option %1 needs a value").arg(args[i]);
            return false;
        }
        out = args[++i];
        return true;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        QString v;
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // Returns at once, without looking at the rest of the line or asking for a command. An
            // error further left still wins: "--timeout 0 --help" is a usage error, "--help
            // --timeout 0" prints the help.
            o.command = QStringLiteral("help");
            return o;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--home")) {
            if (!needValue(i, o.home)) return std::nullopt;
        } else if (a == QLatin1String("--service")) {
            if (!needValue(i, o.serviceName)) return std::nullopt;
            if (o.serviceName.trimmed().isEmpty()) {
                error = QStringLiteral("option --service needs a name");
                return std::nullopt;
            }
            // Of --service and --stats-url the later one counts. This drops an address given
            // earlier, and the --stats-url branch clears the service name in turn, so at most one
            // of the two is set when the loop ends.
            o.addresses.stats.clear();
        } else if (a == QLatin1String("--all-services")) {
            o.allServices = true;
        } else if (a == QLatin1String("--html")) {
            if (!needValue(i, o.htmlFile)) return std::nullopt;
        } else if (a == QLatin1String("--csv")) {
            if (!needValue(i, o.csvFile)) return std::nullopt;
        } else if (QString* address = o.addresses.field(a)) {
            // field() gives a pointer into o.addresses, or null for a word that is no address
            // option, so the value lands directly in its member. Comparing the pointer with the
            // address of stats picks out the one option that competes with --service.
            if (!needValue(i, *address)) return std::nullopt;
            if (address == &o.addresses.stats) o.serviceName.clear();
        } else if (a == QLatin1String("--timeout") || a == QLatin1String("--deadline")) {
            if (!needValue(i, v)) return std::nullopt;
            bool ok = false;
            const int n = v.toInt(&ok);
            // toInt fails for "1.5", "10s" and numbers too large for an int, and the second test
            // refuses 0 and negatives. Both options share the check but not the unit: --timeout is
            // in milliseconds, --deadline in seconds.
            if (!ok || n <= 0) {
                error = QStringLiteral("option %1 needs a positive whole number").arg(a);
                return std::nullopt;
            }
            if (a == QLatin1String("--timeout")) o.timeoutMs = n;
            else o.deadlineSeconds = n;
        } else if (a == QLatin1String("--out")) {
            if (!needValue(i, o.bannerFile)) return std::nullopt;
        } else if (a == QLatin1String("--style")) {
            if (!needValue(i, o.bannerStyle)) return std::nullopt;
            // Only checks the name; the text itself is what stays in the options. Refusing it here
            // reports a misspelt style before any lookup begins.
            if (!ParseBannerStyle(o.bannerStyle)) {
                error = QStringLiteral("unknown style %1 (signature or banner)").arg(o.bannerStyle);
                return std::nullopt;
            }
        } else if (a == QLatin1String("--size")) {
            if (!needValue(i, v)) return std::nullopt;
            const std::optional<QSize> size = ParseBannerSize(v);
            if (!size) {
                error = QStringLiteral("option --size needs WxH from 300x50 to 1000x300");
                return std::nullopt;
            }
            o.bannerSize = *size;
        } else if (a == QLatin1String("--no-store")) {
            o.noStore = true;
        } else if (a == QLatin1String("--stored")) {
            o.stored = true;
        } else if (a == QLatin1String("--page")) {
            if (!needValue(i, v)) return std::nullopt;
            bool ok = false;
            o.page = v.toInt(&ok);
            // Refusing 0 keeps that value free to mean that no page was asked for, which the
            // checks after the loop rely on.
            if (!ok || o.page <= 0) {
                error = QStringLiteral("option --page needs a positive whole number");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--around")) {
            if (!needValue(i, o.around)) return std::nullopt;
            // An empty around means that the option was not given, so an empty or blank value is
            // refused here instead of being silently ignored later.
            if (o.around.trimmed().isEmpty()) {
                error = QStringLiteral("option --around needs a nickname or PID");
                return std::nullopt;
            }
        } else if (a == QLatin1String("--since")) {
            if (!needValue(i, v)) return std::nullopt;
            o.since = QDate::fromString(v, Qt::ISODate);
            // An invalid date stands for no limit at all. Without this check a mistyped day such
            // as 30 February would list the whole history instead of reporting the mistake.
            if (!o.since.isValid()) {
                error = QStringLiteral("option --since needs a date YYYY-MM-DD");
                return std::nullopt;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            // Has to stay behind the branches for the known options, since each of them begins
            // with "--" as well.
            error = QStringLiteral("unknown option %1").arg(a);
            return std::nullopt;
        } else {
            // Words with a single dash come here too, apart from -h, so a nickname that begins
            // with "-" can be given as it is.
            positional.append(a);
        }
    }
    if (positional.isEmpty()) {
        error = QStringLiteral("no command given");
        return std::nullopt;
    }
    // Takes the command off the list; from here on positional holds only its arguments, and the
    // counts below do not include the command word.
    o.command = positional.takeFirst();
    if (o.command != QLatin1String("leaderboard") && (o.page > 0 || !o.around.isEmpty())) {
        error = QStringLiteral("--page and --around go with leaderboard only");
        return std::nullopt;
    }
    if (o.command == QLatin1String("leaderboard")) {
        if (!ParseLeaderboardArguments(positional, o, error)) return std::nullopt;
        return o;
    }
    if (o.command == QLatin1String("topten")) {
        if (positional.size() > 1) {
            error = QStringLiteral("topten takes at most one category");
            return std::nullopt;
        }
        // Without a category the subject becomes "overall", so the code that runs the command
        // finds a category either way. The comparison below is case-sensitive: "Team" is refused,
        // "team" accepted.
        o.subject = positional.isEmpty() ? QStringLiteral("overall") : positional.front();
        const QStringList categories{QStringLiteral("overall"), QStringLiteral("commander"), QStringLiteral("team"),
                                     QStringLiteral("combat")};
        if (!categories.contains(o.subject)) {
            error = QStringLiteral("unknown Top Ten category %1 (overall, commander, team or combat)").arg(o.subject);
            return std::nullopt;
        }
        return o;
    }
    if (o.command == QLatin1String("compare")) {
        // compare is the one command here with two subjects, so it checks its own count and the
        // one-argument test further down leaves it out. The order of the two is kept, as the
        // differences are printed as A minus B.
        if (positional.size() != 2 || positional[0].isEmpty() || positional[1].isEmpty()) {
            error = QStringLiteral("compare needs two nicknames or PIDs");
            return std::nullopt;
        }
        o.subject = positional[0];
        o.other = positional[1];
    } else if (o.stored) {
        error = QStringLiteral("--stored goes with compare only");
        return std::nullopt;
    }
    // A new command must be added here and to the choice in RunCli. That choice ends in RunLookup
    // for a name it does not list, so a command added only here would run as a lookup. "help" is
    // absent because only -h and --help set it; typed as a plain word it is an unknown command.
    if (o.command != QLatin1String("lookup") && o.command != QLatin1String("search") &&
        o.command != QLatin1String("awards") && o.command != QLatin1String("history") &&
        o.command != QLatin1String("compare") && o.command != QLatin1String("banner")) {
        error = QStringLiteral("unknown command %1").arg(o.command);
        return std::nullopt;
    }
    // A nickname with a blank in it must be quoted: lookup Red Baron arrives as two words and is
    // refused, lookup "Red Baron" as one.
    if (o.command != QLatin1String("compare") && (positional.size() != 1 || positional.front().isEmpty())) {
        error = o.command == QLatin1String("search") ? QStringLiteral("search needs exactly one text")
                                                     : QStringLiteral("%1 needs exactly one nickname or PID").arg(o.command);
        return std::nullopt;
    }
    if (o.command != QLatin1String("compare")) o.subject = positional.front();
    if (o.allServices && o.command != QLatin1String("search")) {
        error = QStringLiteral("--all-services goes with search only");
        return std::nullopt;
    }
    if ((!o.htmlFile.isEmpty() || !o.csvFile.isEmpty()) && o.command != QLatin1String("lookup")) {
        error = QStringLiteral("--html and --csv go with lookup only");
        return std::nullopt;
    }
    const bool banner = o.command == QLatin1String("banner");
    if (banner && o.bannerFile.isEmpty()) {
        error = QStringLiteral("banner needs --out FILE.png");
        return std::nullopt;
    }
    // Searches args because o cannot answer the question: bannerStyle holds "signature" whether or
    // not --style was given.
    if (!banner && (args.contains(QLatin1String("--out")) || args.contains(QLatin1String("--style")) ||
                    args.contains(QLatin1String("--size")))) {
        error = QStringLiteral("--out, --style and --size go with banner only");
        return std::nullopt;
    }
    // For --html a "-" means standard output. The CSV file has no such form, so the dash is
    // refused before it can pass for a file name.
    if (o.csvFile == QLatin1String("-")) {
        error = QStringLiteral("--csv needs a file name");
        return std::nullopt;
    }
    // Comes after the other checks, so a line that is wrong anyway is reported without reading the
    // settings file, and a line without --service does not read it here at all.
    if (!o.serviceName.isEmpty()) {
        // The names are those of the list in the settings of the program folder used.
        Config config(o.home.isEmpty() ? SettingsPath() : QDir(o.home).filePath(QStringLiteral("Settings.ini")));
        config.reload();
        if (!ResolveServiceOption(o, config.values(), error)) return std::nullopt;
    }
    return o;
}

// Changes only addresses.stats, and only on success; without a service name an address from
// --stats-url stays as it was.
bool ResolveServiceOption(CliOptions& options, const Settings& settings, QString& error) {
    if (options.serviceName.isEmpty()) return true;
    // Kept in a variable because the list is needed twice after the search is set up: for the
    // entry found, and for the names offered in the error text.
    const QList<StatsService> services = StatsServiceList(settings);
    const StatsService* service = FindStatsService(services, options.serviceName);
    if (!service) {
        // Both texts go into one arg() call, which fills the markers in a single pass, so a "%2"
        // typed as part of the service name is not replaced by the list of names.
        error = QStringLiteral("unknown service %1 (%2)")
                    .arg(options.serviceName, StatsServiceOptionNames(services).join(QStringLiteral(", ")));
        return false;
    }
    options.addresses.stats = service->url;
    return true;
}

}  // namespace kelmora::cli
