#include "cli/cli_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "stats/session.h"

namespace kelmora::cli {

namespace {

struct Figure {
    const char* key;      // JSON key
    const char* caption;  // text caption
    const char* control;  // view model control
};

struct Section {
    const char* key;
    const char* caption;
    std::vector<Figure> figures;
};

const std::vector<Section>& OverviewSections() {
    static const std::vector<Section> sections = {
        {"scores",
         "Scores & Times",
         {{"globalScore", "Global score", "La_Globalpoints"},
          {"teamworkScore", "Teamwork score", "La_Teampoints"},
          {"combatScore", "Combat score", "La_Combatpoints"},
          {"commanderScore", "Commander score", "La_Commanderpoints"},
          {"eaPosition", "Leaderboard position", "La_EAScore"},
          {"timeCommander", "Time as commander", "La_timecommander"},
          {"timeSquadLeader", "Time as squad leader", "La_timesleader"},
          {"timeSquadMember", "Time as squad member", "La_timesmember"},
          {"timeLoneWolf", "Time as lone wolf", "La_timelone"},
          {"timeTotal", "Total time", "La_timetotal"}}},
        {"teamwork",
         "Teamwork",
         {{"winsLosses", "Wins / losses", "La_Winslosses"},
          {"flagCaptures", "Flag captures", "La_captcp"},
          {"captureAssists", "Capture assists", "La_captass"},
          {"flagDefends", "Flag defends", "La_captdef"},
          {"killAssists", "Kill assists", "La_killass"},
          {"heals", "Heals", "La_heal"},
          {"revives", "Revives", "La_revive"},
          {"resupplies", "Resupplies", "La_support"},
          {"repairs", "Repairs", "La_repair"},
          {"driverAssists", "Driver specials", "La_driver"}}},
        {"combat",
         "Combat",
         {{"accuracy", "Accuracy", "La_accuracy"},
          {"scorePerMinute", "Score per minute", "La_SPM"},
          {"suicides", "Suicides", "La_suicides"},
          {"killDeathRatio", "Kill / death ratio", "La_kdratio"},
          {"killsBestStreak", "Kills / best streak", "La_killstotal"},
          {"killsPerMinute", "Kills per minute", "La_killsmin"},
          {"killsPerRound", "Kills per round", "La_killsround"},
          {"deathsWorstStreak", "Deaths / worst streak", "La_deathstotal"},
          {"deathsPerMinute", "Deaths per minute", "La_deathsmin"},
          {"deathsPerRound", "Deaths per round", "La_deathsround"}}},
    };
    return sections;
}

}  // namespace

QString RenderText(const Session& session) {
    const ViewModel& v = session.view;
    QString out;
    out += v.text(QStringLiteral("La_Nickrank")) + u'\n';
    for (const Section& s : OverviewSections()) {
        out += u'\n' + QString::fromUtf8(s.caption) + u'\n';
        for (const Figure& f : s.figures) {
            out += QStringLiteral("  %1 %2\n")
                       .arg(QString::fromUtf8(f.caption) + u':', -24)
                       .arg(v.text(QString::fromLatin1(f.control)));
        }
    }
    return out;
}

QString RenderJson(const Session& session) {
    const ViewModel& v = session.view;
    QJsonObject root;
    for (const Section& s : OverviewSections()) {
        QJsonObject section;
        for (const Figure& f : s.figures) section[QString::fromLatin1(f.key)] = v.text(QString::fromLatin1(f.control));
        root[QString::fromLatin1(s.key)] = section;
    }
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

void LoadLanguageInto(Session&) {}

}  // namespace kelmora::cli
