/*
 * Turns a session into an award report, as plain text or as indented JSON. Both renderers build a
 * fresh report and walk its awards in the order given, then follow `closest`, a list of indexes
 * into those same awards. The text shortens and formats values for reading, while the JSON passes
 * them on as they are and writes null for what is unknown. LoadRequirementsInto fills the
 * session's requirements from the program folder.
 */
#include "cli/cli_awards.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/messages.h"
#include "stats/award_progress.h"
#include "stats/requirements.h"
#include "session/session.h"

namespace kelmora::cli {

namespace {

QString KindName(awards::AwardKind kind) {
    // No default case, so a compiler can warn when a kind is added without a name here.
    switch (kind) {
        case awards::AwardKind::Badge: return QStringLiteral("badge");
        case awards::AwardKind::Ribbon: return QStringLiteral("ribbon");
        case awards::AwardKind::Medal: return QStringLiteral("medal");
    }
    return QString();
}

// `held` is read by kind: a level for a badge, yes or no for a ribbon, a count for a medal, where
// 3 gives "x3". Zero gives "-" for all three.
QString Held(const AwardProgressEntry& e) {
    switch (e.kind) {
        case awards::AwardKind::Badge: return e.held == 0 ? QStringLiteral("-") : awards::LevelWord(e.held);
        case awards::AwardKind::Ribbon: return e.held ? QStringLiteral("held") : QStringLiteral("-");
        case awards::AwardKind::Medal: return e.held ? QStringLiteral("x%1").arg(e.held) : QStringLiteral("-");
    }
    return QString();
}

// A Unix time as the local date and time, "2009-05-02 14:25"; the text itself if it is no number.
QString DateText(const QString& unix) {
    bool ok = false;
    const qint64 seconds = unix.toLongLong(&ok);
    // Checked before the cast to 32 bits, where 4294967296 would wrap round to 0 and show a date
    // in 1970.
    if (!ok || seconds < 0 || seconds > 0xFFFFFFFFLL) return unix;
    return UnixToLocal(static_cast<std::uint32_t>(seconds)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString Percent(double p) { return QString::number(p, 'f', 1) + u'%'; }

QJsonObject ToJson(const AwardProgressEntry& e) {
    QJsonArray reqs;
    for (const RequirementProgressEntry& r : e.requirements) {
        // A missing percentage becomes null and not 0, so that a reader can tell it from no
        // progress.
        reqs.append(QJsonObject{{"code", r.code},
                                {"needed", r.needed},
                                {"key", r.key},
                                {"text", r.text},
                                {"percent", r.percent ? QJsonValue(*r.percent) : QJsonValue()},
                                {"figures", r.figures}});
    }
    // The date stays the stored text here; only the text output runs it through DateText.
    return QJsonObject{{"kind", KindName(e.kind)},
                       {"index", e.index},
                       {"code", e.code},
                       {"name", e.name},
                       {"held", e.held},
                       {"date", e.date.isEmpty() ? QJsonValue() : QJsonValue(e.date)},
                       {"target", e.targetName.isEmpty() ? QJsonValue() : QJsonValue(e.targetName)},
                       {"requirements", reqs},
                       {"progress", e.progress ? QJsonValue(*e.progress) : QJsonValue()}};
}

}  // namespace

void LoadRequirementsInto(Session& session) {
    if (!QFileInfo(ProgramPath(QStringLiteral("data"))).isDir()) return;
    // Whatever the loader reports lands in this local sink and is dropped with it.
    CollectingSink sink;
    LoadRequirements(ProgramFolder(), session.requirements, session.language, sink);
}

QString RenderAwardsText(const Session& session) {
    const AwardsReport report = BuildAwardsReport(AwardsReportSources::Of(session));
    // Both values go into one arg() call, so a nick that contains "%2" is not taken for a place
    // marker.
    QString out = QStringLiteral("Awards of %1 (%2)\n").arg(session.state.record.identity.nick, session.state.record.identity.pid);
    awards::AwardKind section = awards::AwardKind::Medal;
    // Forces a heading for the first award even if it is a medal, the value `section` starts with.
    bool first = true;
    for (const AwardProgressEntry& e : report.awards) {
        // A heading is written at each change of kind, so awards not grouped by kind would repeat
        // headings.
        if (first || e.kind != section) {
            section = e.kind;
            first = false;
            out += QStringLiteral("\n%1s\n").arg(KindName(e.kind));
        }
        out += QStringLiteral("  %1  %2  %3").arg(e.code, Held(e).leftJustified(8), e.name);
        if (!e.date.isEmpty()) out += QStringLiteral("  (%1)").arg(DateText(e.date));
        out += u'\n';
        if (e.kind == awards::AwardKind::Badge && !e.targetName.isEmpty() && !e.requirements.empty())
            out += QStringLiteral("      next: %1\n").arg(e.targetName);
        for (const RequirementProgressEntry& r : e.requirements) {
            // Both forms are four characters wide, " 45%" and "  - ", which keeps the texts
            // aligned.
            out += QStringLiteral("      [%1] %2").arg(r.percent ? QStringLiteral("%1%").arg(*r.percent, 3) : QStringLiteral("  - "),
                                                        r.text);
            // Figures of several lines would break the layout of one line per requirement; the
            // JSON still has them.
            if (!r.figures.isEmpty() && !r.figures.contains(u'\n')) out += QStringLiteral("  (%1)").arg(r.figures);
            out += u'\n';
        }
    }
    out += QStringLiteral("\nNearest awards not yet held\n");
    int n = 0;
    for (int i : report.closest) {
        const AwardProgressEntry& e = report.awards[i];
        // `progress` is read without a check, so an award listed in `closest` must have one.
        out += QStringLiteral("  %1. %2  %3 %4\n")
                   .arg(++n, 2)
                   .arg(Percent(*e.progress).rightJustified(6), KindName(e.kind), e.targetName);
    }
    return out;
}

QString RenderAwardsJson(const Session& session) {
    const AwardsReport report = BuildAwardsReport(AwardsReportSources::Of(session));
    QJsonArray all, closest;
    for (const AwardProgressEntry& e : report.awards) all.append(ToJson(e));
    // Repeats the whole award and not its index, so a reader of the JSON needs no lookup.
    for (int i : report.closest) closest.append(ToJson(report.awards[i]));
    const QJsonObject doc{{"player", QJsonObject{{"nick", session.state.record.identity.nick}, {"pid", session.state.record.identity.pid}}},
                          {"awards", all},
                          {"closest", closest}};
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Indented));
}

}  // namespace kelmora::cli
