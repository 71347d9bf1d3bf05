#pragma once
// The main window's export commands and row copies, forwarded to the core: "&HTML Export"
// and "&CSV Export" in the Export menu, "&Copy" in the pop-up menu PM_LV of the statistics
// lists and the Top Ten, "&Copy Data" in the personal leaderboard's pop-up menu.
#include <QObject>
#include <QString>
#include <functional>

#include "export/export_file.h"
#include "export/page_assets_writer.h"
#include "export/signature_banner.h"

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace kelmora {

class Session;
struct ExportSources;

// Shows `path` in the desktop's file manager with the file selected
// (org.freedesktop.FileManager1.ShowItems over D-Bus); where no file manager offers that, the
// folder is opened with the desktop's default handler.
void ShowDirectory(const QString& path);

// The signature picture of the player shown: the figures of the last completed lookup, dated
// with the time of that lookup (a stored lookup shown offline: the time it was stored).
BannerContent ShownBannerContent(Session& session);
// Paints that picture in the style and size of the settings ("BannerStyle", "BannerSize"; the
// signature style at its own size where they are not usable) and writes it into `folder`
// under BannerExportName, dated `at`.
ExportOutcome ExportBannerOf(Session& session, const QString& folder, const QDateTime& at);

class ExportActions : public QObject {
    Q_OBJECT
public:
    // `mainWindow` holds the named menus, lists and the status bar SB_Status; PM_LV is
    // created here and attached to the lists that offer "&Copy".
    ExportActions(Session& session, QWidget& mainWindow, QObject* parent = nullptr);

    void MI_HTMLExportClick();
    void MI_CSVExportClick();
    // "&Signature Image": the signature picture and its 2x file into the export folder.
    void MI_SignatureImageClick();
    // "Export page &assets": writes the style sheet and the pictures the page refers to into
    // the export folder; files already there are replaced only after a confirmation. The
    // pictures are painted and written on a worker thread; the command is disabled until the
    // run ends (assetsWritten), and a click meanwhile does nothing.
    void MI_ExportAssetsClick();
    bool writingAssets() const { return assetsWriter_.running(); }
    // "&Copy" on the list the menu was opened on; "&Copy Data" on the personal leaderboard.
    void MI_CopyClick();
    void MI_CopyDataClick();
    // Right click at `pos` (list coordinates) of `list`: remembers the list and pops PM_LV up.
    // `popUp` false only remembers it (for tests).
    void ListContextPopup(QTreeWidget* list, const QPoint& pos, bool popUp = true);

    // How a written file is shown when ShowDirectory is on; tests replace it.
    std::function<void(const QString& path)> showDirectory = &ShowDirectory;
    // Asks whether files already in the folder may be replaced; tests answer.
    std::function<bool(const QString& question)> confirm;

    // Names `path` (a file just exported) on the status bar's link Bu_exportfolder, which
    // opens the folder it is in when clicked. The menu exports and the timed export call it.
    void ShowExportedFile(const QString& path);

Q_SIGNALS:
    // An export by menu command ended: written (outcome.ok()) or failed with outcome.error.
    void exported(const kelmora::ExportOutcome& outcome);
    // "Export page assets" ended; its failure was shown, its counts are on the status bar.
    void assetsWritten(const kelmora::AssetsOutcome& outcome);

private:
    using Exporter = ExportOutcome (*)(const ExportSources&, const QString&, const QString&, const ExportMoment&);
    // Writes the export under `fileName` (the "Filename" setting, or the name the CSV export
    // takes from it).
    void runExport(Exporter exporter, const QString& fileName);
    // Shows an export by menu command that was written (or its failure).
    void reportExport(const ExportOutcome& outcome, const QString& statusText);
    void copyRow(QTreeWidget* list);
    void onAssetsWritten(const AssetsOutcome& outcome);

    Session& session_;
    QWidget& main_;
    QMenu* listMenu_ = nullptr;
    QTreeWidget* menuList_ = nullptr;  // the list PM_LV was last opened on
    QPushButton* exportLink_ = nullptr;
    QString exportFolder_;  // the folder the link opens
    QAction* assetsAction_ = nullptr;
    PageAssetsWriter assetsWriter_;
};

}  // namespace kelmora
