/*
 * Connects the main window's export and copy commands to the export functions and shows how they
 * ended. HTML and CSV exports go through runExport, and the signature picture through
 * ExportBannerOf; both then meet in reportExport, which shows an error or updates the status bar
 * and its folder link. Page assets take a separate path: the click starts assetsWriter_, and
 * onAssetsWritten reports later, when the worker has ended. Row copies read the selected row and
 * the headings from the list widget and the cells from the session's view. Widgets are found by
 * object name, and a command whose widget is absent is left unconnected.
 */
#include "export/ui/export_actions.h"

#include <QAction>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include "art/banner_picture.h"
#include "art/page_asset_pictures.h"
#include "art/painting.h"
#include "common/messages.h"
#include "common/ui/status_panel.h"
#include "export/csv_export.h"
#include "export/export_scheduler.h"
#include "export/html_export.h"
#include "export/page_assets.h"
#include "export/row_copy.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

// The lists whose pop-up menu offers "&Copy".
const char* const kCopyLists[] = {kListTopTen, kListMaps,  kListArmy,  kListTheatres, kListTimes,
                                  kListMisc,   kListWeapons, kListUsage, kListKits,     kListVehicles};

constexpr char kFileManagerService[] = "org.freedesktop.FileManager1";

// The widest the status bar's export link grows; a longer folder is cut in the middle.
constexpr int kExportLinkMaxWidth = 480;

}  // namespace

void ShowDirectory(const QString& path) {
    // ShowItems takes file URIs, so a relative path is made absolute before it is turned into one.
    const QUrl file = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QString::fromLatin1(kFileManagerService);
    // A file manager offers the call when it runs or when the bus can start it.
    const bool offered = bus.isConnected() && bus.interface() &&
                         (bus.interface()->isServiceRegistered(service).value() ||
                          bus.interface()->activatableServiceNames().value().contains(service));
    if (offered) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(kFileManagerService), QStringLiteral("/org/freedesktop/FileManager1"),
            QString::fromLatin1(kFileManagerService), QStringLiteral("ShowItems"));
        // The arguments are the list of items to select and a startup id, which is left empty
        // here.
        call << QStringList{file.toString()} << QString();
        // send only queues the message and waits for no reply. True therefore means that the call
        // was handed to the bus; false goes on to opening the folder below.
        if (bus.send(call)) return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

BannerContent ShownBannerContent(Session& session) {
    const MainState& state = session.state;
    // The time is chosen in order: when the shown lookup was stored, when the scheduler last noted
    // a lookup, and the clock's present time if neither is valid.
    QDateTime at = state.shownStoredAt.isValid() ? state.shownStoredAt : session.exportScheduler.LookedUpAt;
    if (!at.isValid()) at = session.clock.now();
    return BannerContentOf(state.record, session.language, BannerServiceName(session.lookup.serviceUrl()), at);
}

ExportOutcome ExportBannerOf(Session& session, const QString& folder, const QDateTime& at) {
    const Settings& settings = session.settings;
    // The two settings fall back separately, style first because the default size depends on it.
    // Style "banner" with size "10x10" keeps the banner style and gets 468 × 60.
    const BannerStyle style = ParseBannerStyle(settings.bannerStyle).value_or(BannerStyle::Signature);
    const QSize size = ParseBannerSize(settings.bannerSize).value_or(BannerDefaultSize(style));
    // The time passed in dates only the file name; the date painted in the footer comes from
    // ShownBannerContent.
    const QString name =
        BannerExportName(settings.dateasfilename, settings.filename, session.state.record.identity.nick, at);
    return WriteBannerFiles(folder, name, PaintBannerFiles(ShownBannerContent(session), style, size));
}

ExportActions::ExportActions(Session& session, QWidget& mainWindow, QObject* parent)
    : QObject(parent), session_(session), main_(mainWindow) {
    if (auto* html = main_.findChild<QAction*>(QStringLiteral("MI_HTMLExport")))
        connect(html, &QAction::triggered, this, &ExportActions::MI_HTMLExportClick);
    auto* csv = main_.findChild<QAction*>(QStringLiteral("MI_CSVExport"));
    if (csv) connect(csv, &QAction::triggered, this, &ExportActions::MI_CSVExportClick);
    if (auto* exportMenu = main_.findChild<QMenu*>(QStringLiteral("MI_Export"))) {
        // "&Signature Image" after the CSV export, usable when the other exports are.
        const QList<QAction*> items = exportMenu->actions();
        // With the CSV action at index 1 of three items this is 2, and the new action goes before
        // items[2]. With CSV last there is no item to go before, and the null pointer below makes
        // insertAction append.
        const qsizetype afterCsv = items.indexOf(csv) + 1;
        QAction* banner = new QAction(QStringLiteral("&Signature Image"), exportMenu);
        banner->setObjectName(QStringLiteral("MI_SignatureImage"));
        exportMenu->insertAction(csv && afterCsv < items.size() ? items[afterCsv] : nullptr, banner);
        if (csv) {
            banner->setEnabled(csv->isEnabled());
            // Later changes of the CSV action's state are followed too; the line above only copies
            // the state it has now.
            connect(csv, &QAction::enabledChanged, banner, &QAction::setEnabled);
        }
        connect(banner, &QAction::triggered, this, &ExportActions::MI_SignatureImageClick);
        assetsAction_ = exportMenu->addAction(QStringLiteral("Export page &assets"));
        assetsAction_->setObjectName(QStringLiteral("MI_ExportAssets"));
        connect(assetsAction_, &QAction::triggered, this, &ExportActions::MI_ExportAssetsClick);
    }
    // Only a Yes counts as consent; closing the box in another way returns false.
    confirm = [this](const QString& question) {
        return QMessageBox::question(&main_, QStringLiteral("Kelmora"), question) == QMessageBox::Yes;
    };
    if (auto* copyData = main_.findChild<QAction*>(QStringLiteral("MI_CopyData")))
        connect(copyData, &QAction::triggered, this, &ExportActions::MI_CopyDataClick);

    if (auto* status = main_.findChild<StatusPanel*>(QStringLiteral("SB_Status"))) {
        exportLink_ = new QPushButton(status);
        exportLink_->setObjectName(QStringLiteral("Bu_exportfolder"));
        exportLink_->setFlat(true);
        exportLink_->setCursor(Qt::PointingHandCursor);
        // Drawn as a link: underlined, in the palette's link colour.
        QFont font = exportLink_->font();
        font.setUnderline(true);
        exportLink_->setFont(font);
        QPalette palette = exportLink_->palette();
        palette.setColor(QPalette::ButtonText, palette.color(QPalette::Link));
        exportLink_->setPalette(palette);
        exportLink_->hide();
        status->addPermanentWidget(exportLink_);
        // exportFolder_ is read at the click and not captured here, so the link opens the folder
        // of the latest export shown.
        connect(exportLink_, &QPushButton::clicked, this,
                [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(exportFolder_)); });
    }
    // A timed export goes straight to the link, without the status text, the file manager or the
    // exported signal of a menu export.
    connect(&session_.exportScheduler, &ExportScheduler::timedExportWritten, this, &ExportActions::ShowExportedFile);
    connect(&assetsWriter_, &PageAssetsWriter::finished, this, &ExportActions::onAssetsWritten);

    listMenu_ = new QMenu(&main_);
    listMenu_->setObjectName(QStringLiteral("PM_LV"));
    QAction* copy = listMenu_->addAction(QStringLiteral("&Copy"));
    copy->setObjectName(QStringLiteral("MI_Copy"));
    connect(copy, &QAction::triggered, this, &ExportActions::MI_CopyClick);
    for (const char* name : kCopyLists) {
        auto* list = main_.findChild<QTreeWidget*>(QString::fromLatin1(name));
        if (!list) continue;
        // Without this policy the widget does not emit customContextMenuRequested, and the pop-up
        // menu would not open.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { ListContextPopup(list, pos); });
    }
}

// HTML and CSV differ only in the exporter function and the file name passed in, so a change here
// affects both commands.
void ExportActions::runExport(Exporter exporter, const QString& fileName) {
    // Has to come before localpath is handed to the exporter, which is meant to get the folder
    // with exactly one trailing delimiter.
    session_.config.changeUnsaved([](Settings& s) { s.localpath = WithOneTrailingDelimiter(s.localpath); });
    const Settings& settings = session_.settings;
    // Taken once, so the exporter and the status text below use the same moment.
    const ExportMoment at = ExportMoment::Now(session_.clock);
    const ExportOutcome outcome = exporter(ExportSources::Of(session_), settings.localpath, fileName, at);
    reportExport(outcome, session_.language.msg(Msg::ExportedOn) + ExportDateTimeText(at.local) +
                              QStringLiteral(" (") + at.zoneName + u')');
}

// Both ways out emit exported exactly once, as the last step. After a failure the status text and
// the link keep what they showed before.
void ExportActions::reportExport(const ExportOutcome& outcome, const QString& statusText) {
    if (!outcome.ok()) {
        session_.messages.showMessage(MessageType::Error, outcome.error);
        Q_EMIT exported(outcome);
        return;
    }
    // The function object can be replaced and may be empty; calling an empty std::function throws,
    // hence the second test.
    if (session_.settings.showDirectory && showDirectory) showDirectory(outcome.path);
    if (auto* status = main_.findChild<StatusPanel*>(QStringLiteral("SB_Status"))) status->setText(statusText);
    ShowExportedFile(outcome.path);
    Q_EMIT exported(outcome);
}

void ExportActions::MI_SignatureImageClick() {
    session_.config.changeUnsaved([](Settings& s) { s.localpath = WithOneTrailingDelimiter(s.localpath); });
    const ExportOutcome outcome = ExportBannerOf(session_, session_.settings.localpath, session_.clock.now());
    // The text is built before the outcome is checked; reportExport does not use it for a failure.
    reportExport(outcome, session_.language.text(Txt::BannerWritten).arg(outcome.fileName));
}

void ExportActions::ShowExportedFile(const QString& path) {
    // The link exists only if the constructor found the status panel.
    if (!exportLink_ || path.isEmpty()) return;
    const QFileInfo file(path);
    exportFolder_ = file.absolutePath();
    const QString folder = QDir::toNativeSeparators(exportFolder_);
    const QString text = session_.language.text(Txt::ExportedFile).arg(file.fileName(), folder);
    // A folder cut in the middle stays readable in the tooltip (also shown as the bar's hint).
    QString shown = exportLink_->fontMetrics().elidedText(text, Qt::ElideMiddle, kExportLinkMaxWidth);
    // Doubled after the cut, so the added characters do not count towards the width and no pair is
    // split by the ellipsis.
    exportLink_->setText(shown.replace(u'&', QStringLiteral("&&")));  // an "&" in a name is no shortcut
    exportLink_->setToolTip(session_.language.text(Txt::OpenExportFolder).arg(folder));
    exportLink_->show();
}

void ExportActions::MI_HTMLExportClick() { runExport(&ExportHTML, session_.settings.filename); }

// The CSV name is derived from the same "Filename" setting that the HTML export uses directly.
void ExportActions::MI_CSVExportClick() { runExport(&ExportCSV, CsvExportName(session_.settings.filename)); }

void ExportActions::MI_ExportAssetsClick() {
    // Checked before the question, so that a click during a run does not ask about files that run
    // is writing.
    if (assetsWriter_.running()) return;
    session_.config.changeUnsaved([](Settings& s) { s.localpath = WithOneTrailingDelimiter(s.localpath); });
    const Settings& settings = session_.settings;
    const QStringList existing = ExistingPageAssets(settings.localpath);
    // Stays false without a question when no file is there yet. Answering No does not cancel the
    // export: the run still starts, with overwrite false.
    const bool overwrite =
        !existing.isEmpty() && confirm &&
        confirm(QStringLiteral("%1 of the page's files are already in %2. Replace them?")
                    .arg(existing.size())
                    .arg(QDir::toNativeSeparators(settings.localpath)));
    // The question may have let another click through; the run that started first stands.
    if (assetsWriter_.running()) return;
    // The pictures are painted on the writer's thread at the screen's density read here.
    const qreal ratio = painting::ScreenPixelRatio();
    // The lambda runs on the worker thread, so it captures just the number and neither this nor
    // the session.
    assetsWriter_.start(settings.localpath, overwrite, [ratio](const PageAsset& a) { return PaintPageAsset(a, ratio); });
    // The end of the run reaches this thread through its event loop, so onAssetsWritten cannot
    // enable the action before this line has disabled it, however short the run.
    if (assetsAction_) assetsAction_->setEnabled(false);
}

void ExportActions::onAssetsWritten(const AssetsOutcome& outcome) {
    // Comes before the check of the outcome, so the command is usable again after a failed run as
    // well.
    if (assetsAction_) assetsAction_->setEnabled(true);
    if (!outcome.ok()) {
        session_.messages.showMessage(MessageType::Error, outcome.error);
    } else if (auto* status = main_.findChild<StatusPanel*>(QStringLiteral("SB_Status"))) {
        status->setText(QStringLiteral("Page files written: %1, kept: %2")
                            .arg(outcome.written.size())
                            .arg(outcome.kept.size()));
    }
    Q_EMIT assetsWritten(outcome);
}

void ExportActions::ListContextPopup(QTreeWidget* list, const QPoint& pos, bool popUp) {
    // The action's triggered signal does not say which list was clicked, so MI_CopyClick depends
    // on the list kept here.
    menuList_ = list;
    // A scroll area reports the position relative to its viewport. Mapping from the list itself
    // would misplace the menu by the height of the header.
    if (popUp) listMenu_->popup(list->viewport()->mapToGlobal(pos));
}

// Before a menu has been opened menuList_ is null, and copyRow returns without doing anything.
void ExportActions::MI_CopyClick() { copyRow(menuList_); }

void ExportActions::MI_CopyDataClick() {
    copyRow(main_.findChild<QTreeWidget*>(QString::fromLatin1(kListLeaderboard)));
}

void ExportActions::copyRow(QTreeWidget* list) {
    if (!list) return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // No selection gives -1, as does an item that is not at the top level; RowCopyText answers
    // both with nothing.
    const int row = selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
    // The headings as the list shows them now (a language file may have translated them).
    QStringList headings;
    for (int c = 0; c < list->columnCount(); ++c) headings.append(list->headerItem()->text(c));
    const std::optional<QString> text = RowCopyText(session_.view, list->objectName(), row, headings);
    // Without a text the clipboard keeps its earlier contents.
    if (text) QGuiApplication::clipboard()->setText(*text);
}

}  // namespace kelmora
