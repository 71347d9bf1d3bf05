/*
 * Flattens a constant table of releases into the lines of the changelog. ChangeHistory walks the
 * table from top to bottom and marks the headings, so the order of the table is the order on
 * screen. Nothing is cached: a call builds a new list.
 */
#include "dialogs/change_history.h"

#include <initializer_list>

#include "common/program_version.h"

namespace kelmora {

namespace {

// One table entry. Only the top entry may leave the version out: when a newer release is put above
// it, the old one needs its own number, or both headings would show the program's current version.
struct Release {
    const char* date;
    const char* version;  // nullptr: the program's own version (the newest release)
    const char* addition;  // shown in parentheses after the heading, or nullptr
    // This only refers to an array stored elsewhere, which lives as long as the static table it
    // initialises.
    std::initializer_list<const char*> changes;
};

// Newest first. The later releases tag each change with what kind of change it is.
const Release kReleases[] = {
    {"02.03.2009", nullptr, nullptr,
     {"- [Added] Options: a third online-status source, the live server list",
      "- [Added] Options: choice of the statistics service (BF2Hub, PlayBF2 or an own address)",
      "- [Improved] Options are checked before they are saved; a wrong number is named",
      "- [Fixed] A proxy port that is not a number no longer stops the start-up"}},
    {"14.12.2008", "0.95", nullptr,
     {"- [Added] FTP upload of the exported page, with passive mode",
      "- [Added] Timed export and upload every few minutes",
      "- [Fixed] The CSV export kept the old file name after a new lookup"}},
    {"09.10.2008", "0.90", "Public beta",
     {"- [Added] Player search by part of a nickname",
      "- [Added] Join a friend's server from the personal leaderboard",
      "- [Improved] The leaderboard refreshes all friends at the same time"}},
    {"21.08.2008", "0.80", nullptr,
     {"- [Added] Online status of friends from Game-Monitor or BF2Monitor",
      "- [Added] Server information window with copy buttons",
      "- [Fixed] Ribbons earned twice were counted once"}},
    {"30.06.2008", "0.70", nullptr,
     {"- [Added] HTML export with coloured ratios and award pictures",
      "- [Improved] Award requirements are read from files that the updater renews"}},
    {"12.05.2008", "0.60", nullptr,
     {"- [Added] Updater for language files and award requirements",
      "- [Added] German language file"}},
    {"03.04.2008", "0.50", nullptr,
     {"- Personal leaderboard of up to ten friends", "- Top Ten lists of the four categories"}},
    {"16.02.2008", "0.40", nullptr,
     {"- Progress of every badge, ribbon and medal", "- Unlocks page with weapon descriptions"}},
    {"20.01.2008", "0.30", nullptr, {"- Badges, ribbons and medals pages", "- Rank progress bar"}},
    {"28.12.2007", "0.20", nullptr, {"- Weapons, vehicles, kits and maps tables", "- Lookup history"}},
    {"02.12.2007", "0.10", nullptr, {"- First release: overview page of a player's statistics"}},
};

}  // namespace

QList<ChangeLine> ChangeHistory() {
    QList<ChangeLine> lines;
    bool first = true;
    for (const Release& r : kReleases) {
        // The empty line goes before a release rather than after it, so the list neither starts
        // nor ends with one.
        if (!first) lines.append({QString(), false});
        first = false;
        // Both placeholders are filled in one call, so a percent sign in the date could not be
        // taken for a placeholder. With an addition the heading ends like "Version 0.90 (Public
        // beta)".
        QString heading = QStringLiteral("%1 Version %2")
                              .arg(QString::fromLatin1(r.date),
                                   r.version ? QString::fromLatin1(r.version) : ProgramVersion());
        if (r.addition) heading += QStringLiteral(" (%1)").arg(QString::fromLatin1(r.addition));
        lines.append({heading, true});
        // Change texts are read as UTF-8, so they may hold characters outside ASCII; the heading
        // parts are read as Latin-1.
        for (const char* change : r.changes) lines.append({QString::fromUtf8(change), false});
    }
    return lines;
}

}  // namespace kelmora
