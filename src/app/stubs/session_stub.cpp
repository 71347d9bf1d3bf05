// TEMPORARY: the session and a bare lookup counter until the lookup chain is merged.
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "stats/detail_tables.h"
#include "stats/overview.h"
#include "stats/session.h"

namespace kelmora {

ServiceAddresses ServiceAddresses::Defaults() {
    return {QStringLiteral("http://127.0.0.1:1"), QStringLiteral("http://127.0.0.1:1"),
            QStringLiteral("http://127.0.0.1:1"), QStringLiteral("http://127.0.0.1:1")};
}

// Each address is replaced on its own, so an empty setting keeps the default for that service
// alone.
ServiceAddresses ServiceAddresses::FromSettings(const Settings& s) {
    ServiceAddresses a = Defaults();
    if (!s.statsBaseUrl.isEmpty()) a.stats = s.statsBaseUrl;
    if (!s.gameMonitorBaseUrl.isEmpty()) a.gameMonitor = s.gameMonitorBaseUrl;
    if (!s.bf2MonitorBaseUrl.isEmpty()) a.bf2Monitor = s.bf2MonitorBaseUrl;
    if (!s.updateBaseUrl.isEmpty()) a.update = s.updateBaseUrl;
    return a;
}

// lookup receives the session while it is still being constructed. This works because the
// LookupController constructor only stores the reference and does not use it.
Session::Session(MessageSink& m, QObject* parent)
    : QObject(parent), messages(m), dispatcher(settings, language, view, messages), lookup(*this) {}

Session::~Session() = default;

LookupController::LookupController(Session& session, QObject* parent) : QObject(parent), s_(session) {}

void LookupController::StartLookup(const QString& text) {
    if (text.isEmpty()) return;
    QStringList& h = s_.state.history;
    // Removing before prepending moves a repeated name to the front and avoids a duplicate: A, B,
    // C becomes C, A, B after looking up C. The list is then cut to five entries.
    h.removeAll(text);
    h.prepend(text);
    while (h.size() > 5) h.removeLast();
    Q_EMIT historyChanged(h);
    Q_EMIT selectNicknameText();
    IniFile ini(ProgramPath(QStringLiteral("Settings.ini")));
    WriteHistory(ini, h);
    // LookupStepDone adds to this gauge, so it must be back at 0 before a new lookup counts its
    // steps.
    s_.view.setValue(QStringLiteral("Load/PB_fortschrittgesamt"), 0);
    s_.view.setVisible(QStringLiteral("Load"), true);
}

void LookupController::LookupStepDone() {
    const QString gauge = QStringLiteral("Load/PB_fortschrittgesamt");
    // Five steps of 20 bring the gauge from 0 to 100. Only the call that lands exactly on 100 goes
    // on to finish the lookup; the earlier ones return on the next line.
    s_.view.setValue(gauge, s_.view.value(gauge) + 20);
    if (s_.view.value(gauge) != 100) return;
    for (const char* item : {"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"})
        s_.view.setEnabled(QString::fromLatin1(item), true);
    // Set before the export callback and the signals below, so that whatever they run already sees
    // the lookup as completed.
    s_.state.LookupCompleted = true;
    s_.view.setVisible(QStringLiteral("Load"), false);
    // The callback is optional and is skipped when none has been set.
    if (AutoExportSteps) AutoExportSteps();
    Q_EMIT lookupCompleted();
    Q_EMIT focusNickname();
}

void ResetRankDisplay(ViewModel& view) {
    // 22 is the highest index that RankPicture accepts.
    view.setPicture(QStringLiteral("Im_rank"), 22);
    view.setHint(QStringLiteral("Im_rank"), QString());
    for (const char* c : {"Im_descrank", "Im_descranknext"}) {
        view.setPicture(QString::fromLatin1(c), 22);
        view.setHint(QString::fromLatin1(c), QString());
    }
    for (const char* c : {"La_Rankname", "La_reqrank", "La_Ranknamenext", "La_reqranknext"})
        view.setText(QString::fromLatin1(c), QString());
    for (const char* c : {"PB_rank", "PB_ranknext"}) {
        view.setVisible(QString::fromLatin1(c), true);
        view.setValue(QString::fromLatin1(c), 0);
        view.setHint(QString::fromLatin1(c), QString());
    }
}

void InitDetailTables(ViewModel& view, QChar) {
    const struct {
        const char* list;
        int rows, columns;
    } lists[] = {{"LV_Maps", 29, 6}, {"LV_Army", 10, 6}, {"LV_Theatres", 10, 5},
                 {"LV_Times", 1, 5}, {"LV_misc", 9, 2},  {"Lv_weapons", 14, 6},
                 {"LV_usage", 1, 4}, {"Lv_kits", 7, 5},  {"LV_Vehicle", 6, 6}};
    // Each entry gives list name, rows and columns: LV_Maps is set to 29 rows of 6 columns.
    for (const auto& l : lists) view.setRows(QString::fromLatin1(l.list), l.rows, l.columns);
}

QChar UserDecimalSeparator() { return u'.'; }

}  // namespace kelmora
