#include "app/main_form.h"
#include "app/compare_hookup.h"
#include "app/history_hookup.h"
#include "app/main_window_startup.h"

#include "common/list_sort.h"
#include "common/ui/language_apply.h"
#include "common/ui/report_list.h"
#include "stats/table_layout.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/icons.h"
#include "art/page_asset_pictures.h"
#include "app/tray_presence.h"
#include "common/home_folder.h"
#include "common/program_version.h"
#include "common/settings.h"
#include "common/ui/eliding_label.h"
#include "common/ui/message_box.h"
#include "common/ui/status_panel.h"
#include "common/ui/view_binder.h"
#include "common/ui/qt_translations.h"
#include "common/ui/web_address.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/options_window.h"
#include "export/ui/export_actions.h"
#include "history/stored_view.h"
#include "stats/detail_tables.h"
#include "stats/overview.h"
#include "stats/session.h"
#include "stats/ui/award_pages.h"
#include "stats/ui/data_pages.h"
#include "stats/ui/overview_page.h"
#include "stats/ui/unlocks_page.h"
#include "community/ui/top_ten_box.h"
#include "art/pictures.h"
#include "update/ui/updater_window.h"

namespace kelmora {

namespace {

QAction* NamedAction(QMenu* menu, const QString& name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TMainForm::TMainForm(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget,
                     QWidget* parent)
    : QWidget(parent), parameters_(parameters), messageBox_(new TMessageBox(this, messageTarget)) {
    session_ = std::make_unique<Session>(*messageBox_, clock);
    startupSteps_ = std::make_unique<MainWindowStartup>(*this);
    startup_ = std::make_unique<StartupSequence>(session_->settings, parameters_, *startupSteps_);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kelmora %1").arg(ProgramVersion()));
    setWindowIcon(ProgramIcon());
    // Fixed size, no maximise button: the pages are laid out for exactly this client area.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    layout->setMenuBar(menuBar_);
    auto* bar = new QWidget(this);
    buildNicknameBar(bar);
    layout->addWidget(bar);
    buildTabs();
    auto* tabs = new QWidget(this);
    auto* tabsLayout = new QVBoxLayout(tabs);
    tabsLayout->setContentsMargins(4, 0, 4, 4);
    tabsLayout->addWidget(Tabmain);
    layout->addWidget(tabs, 1);
    SB_Status = new StatusPanel(this);
    SB_Status->setText(StatusPanel::idleText());
    layout->addWidget(SB_Status);
    buildPopupMenus();

    // The export timers look up what the nickname box holds when they fire.
    session_->exportScheduler.StartLookup = [this] {
        if (const std::optional<QString> failure = RunCatchingFailure([this] { StartLookup(); }))
            ReportFailure(*failure);
    };

    binder_ = new ViewBinder(session_->view, *this, this);
    binder_->setPictureSource(&PictureFromList);
    connectLookup();
    connectSorting();
    // The export commands and the row copies of the lists' pop-up menus.
    new ExportActions(*session_, *this, this);
    session_->exportScheduler.AssetPicture = &PaintPageAsset;
    new HistoryHookup(*this);
    new CompareHookup(*this);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    FormCreate();
    binder_->applyAll();
}

TMainForm::~TMainForm() {
    if (hintRouter_) qApp->removeEventFilter(hintRouter_);
}

void TMainForm::buildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenuBar"));

    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MI_File"));
    connect(NamedAction(file, QStringLiteral("Ende2"), QStringLiteral("&Exit")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MI_Edit"));
    connect(NamedAction(edit, QStringLiteral("Einstellungen2"), QStringLiteral("&Options")),
            &QAction::triggered, this, [this] {
                if (windows_.options) windows_.options->show();
            });

    QMenu* exportMenu = menuBar_->addMenu(QStringLiteral("E&xport"));
    exportMenu->setObjectName(QStringLiteral("MI_Export"));
    NamedAction(exportMenu, QStringLiteral("MI_HTMLExport"), QStringLiteral("&HTML Export"));
    NamedAction(exportMenu, QStringLiteral("MI_CSVExport"), QStringLiteral("&CSV Export"));
    exportMenu->addSeparator();
    connect(NamedAction(exportMenu, QStringLiteral("MI_ExportUpload"), QStringLiteral("&Export and Upload")),
            &QAction::triggered, this, [this] { session_->exportScheduler.MI_ExportUploadClick(); });
    // Nothing to export before a lookup has completed.
    for (QAction* a : exportMenu->actions()) a->setEnabled(a->isSeparator());

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("MI_Help"));
    connect(NamedAction(help, QStringLiteral("Hilfe3"), QStringLiteral("&Donate")), &QAction::triggered, this,
            [this] {
                OpenWebAddress(DonationPageUrl(session_->addresses), session_->messages,
                               session_->language.text(Txt::NoDonationPage));
            });
    connect(NamedAction(help, QStringLiteral("Update2"), QStringLiteral("&Update")), &QAction::triggered,
            this, [this] {
                if (windows_.updater) windows_.updater->show();
            });
    help->addSeparator();
    connect(NamedAction(help, QStringLiteral("About1"), QStringLiteral("&About")), &QAction::triggered, this,
            [this] {
                if (windows_.about) windows_.about->show();
            });
}

void TMainForm::buildNicknameBar(QWidget* bar) {
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(6);

    h->addWidget(NamedLabel(QStringLiteral("La_Nicknamecapt"), QStringLiteral("Nickname/PID"), bar));

    Ed_Username = new QComboBox(bar);
    Ed_Username->setObjectName(QStringLiteral("Ed_Username"));
    Ed_Username->setEditable(true);
    Ed_Username->setInsertPolicy(QComboBox::NoInsert);
    // The history is offered in a drop-down under the box, never written into it: Enter looks
    // up exactly what was typed ("Sol" stays "Sol" even when "Soldier" is in the history).
    Ed_Username->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Ed_Username->setFixedWidth(170);
    h->addWidget(Ed_Username);

    // Holds the history list behind Ed_Username; never shown.
    Ed_Usernamefkt = new QComboBox(bar);
    Ed_Usernamefkt->setObjectName(QStringLiteral("Ed_Usernamefkt"));
    Ed_Usernamefkt->hide();

    Ed_Eingabe = new QPushButton(QStringLiteral("Go"), bar);
    Ed_Eingabe->setObjectName(QStringLiteral("Ed_Eingabe"));
    Ed_Eingabe->setFixedWidth(48);
    h->addWidget(Ed_Eingabe);

    Bu_Playersearch = new QPushButton(bar);
    Bu_Playersearch->setObjectName(QStringLiteral("Bu_Playersearch"));
    Bu_Playersearch->setIcon(SearchIcon());
    Bu_Playersearch->setToolTip(QStringLiteral("Search"));
    Bu_Playersearch->setFixedWidth(32);
    h->addWidget(Bu_Playersearch);

    SBu_leadadd = new QToolButton(bar);
    SBu_leadadd->setObjectName(QStringLiteral("SBu_leadadd"));
    SBu_leadadd->setIcon(AddIcon());
    SBu_leadadd->setAutoRaise(true);
    SBu_leadadd->setToolTip(QStringLiteral("Add Nick to the Leaderboard"));
    h->addWidget(SBu_leadadd);

    SBu_leaddel = new QToolButton(bar);
    SBu_leaddel->setObjectName(QStringLiteral("SBu_leaddel"));
    SBu_leaddel->setIcon(RemoveIcon());
    SBu_leaddel->setAutoRaise(true);
    SBu_leaddel->setToolTip(QStringLiteral("Delete Nick from the Leaderboard"));
    h->addWidget(SBu_leaddel);

    h->addSpacing(10);
    La_Nickrank = new ElidingLabel(QStringLiteral("-"), bar);
    La_Nickrank->setObjectName(QStringLiteral("La_Nickrank"));
    QFont bold = La_Nickrank->font();
    bold.setBold(true);
    La_Nickrank->setFont(bold);
    // A long nickname and title must not push the rank progress out of the fixed window.
    La_Nickrank->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(La_Nickrank, 1);

    QLabel* rank = NamedLabel(QStringLiteral("Im_rank"), QString(), bar);
    rank->setProperty(ViewBinder::kPictureListProperty, QStringLiteral("IL_Ranksimagessmall"));
    rank->setProperty(ViewBinder::kPictureIndexProperty, -1);
    rank->setFixedSize(30, 30);
    rank->setAlignment(Qt::AlignCenter);
    h->addWidget(rank);

    h->addWidget(NamedLabel(QStringLiteral("La_rankprogress"), QStringLiteral("Rank progress:"), bar));
    PB_rankprogress = new QProgressBar(bar);
    PB_rankprogress->setObjectName(QStringLiteral("PB_rankprogress"));
    PB_rankprogress->setRange(0, 100);
    PB_rankprogress->setValue(0);
    PB_rankprogress->setFixedWidth(120);
    h->addWidget(PB_rankprogress);
}

void TMainForm::buildTabs() {
    Tabmain = new QTabWidget(this);
    Tabmain->setObjectName(QStringLiteral("Tabmain"));
    Tabmain->setDocumentMode(false);
    Tabmain->addTab(new OverviewPage(Tabmain), QStringLiteral("Overview"));
    Tabmain->addTab(new DataPage(Tabmain), QStringLiteral("Data"));
    Tabmain->addTab(new DataPage2(Tabmain), QStringLiteral("Data 2"));
    AwardPanels& awardPanels = session_->awardPanels;
    Tabmain->addTab(new BadgesPage(awardPanels, Tabmain), QStringLiteral("Badges"));
    Tabmain->addTab(new RibbonsPage(awardPanels, Tabmain), QStringLiteral("Ribbons"));
    Tabmain->addTab(new MedalsPage(awardPanels, Tabmain), QStringLiteral("Medals"));
    // A language file may have renamed the award pictures; the panels show their names.
    awardPanels.pictureHint = [this](const QString& control) {
        auto* picture = Tabmain->findChild<QWidget*>(control);
        return picture ? picture->toolTip() : QString();
    };
    Tabmain->addTab(new UnlocksPage(*session_, Tabmain), QStringLiteral("Unlocks"));
}

void TMainForm::buildPopupMenus() {
    // Right-click menu of the personal leaderboard.
    PM_PL = new QMenu(this);
    PM_PL->setObjectName(QStringLiteral("PM_PL"));
    NamedAction(PM_PL, QStringLiteral("MI_JoinServer"), QStringLiteral("&Join Server"));
    NamedAction(PM_PL, QStringLiteral("MI_Serverinfo"), QStringLiteral("&Server Info"));
    PM_PL->addSeparator()->setObjectName(QStringLiteral("N2"));
    NamedAction(PM_PL, QStringLiteral("MI_CopyData"), QStringLiteral("&Copy Data"));
    NamedAction(PM_PL, QStringLiteral("MI_DeleteNick"), QStringLiteral("&Delete Nick"));

    // The tray icon and its menu "PM_Taskbar".
    tray_ = new TrayPresence(*this, ProgramIcon());
}

void TMainForm::connectSorting() {
    // A click on a column header sorts the list by that column; a second click reverses it.
    for (const ListLayout& layout : ListLayouts()) {
        if (*layout.window || layout.sorting != ListSorting::MainWindow) continue;
        auto* list = findChild<QTreeWidget*>(QString::fromLatin1(layout.control));
        if (!list) continue;
        list->header()->setSectionsClickable(true);
        const QString name = QString::fromLatin1(layout.list);
        const std::vector<int> kinds = layout.sortKinds();
        connect(list->header(), &QHeaderView::sectionClicked, this, [this, list, name, kinds](int column) {
            ColumnClick(session_->sort, session_->view, name, column, kinds);
            ShowSortArrow(list, session_->sort.sortColumn, session_->sort.direction);
        });
    }
}

void TMainForm::connectLookup() {
    if (auto* misc = findChild<QTreeWidget*>(QString::fromLatin1(kListMisc))) {
        connect(misc, &QTreeWidget::itemDoubleClicked, this, [this, misc](QTreeWidgetItem* item, int) {
            LV_miscDblClick(misc->indexOfTopLevelItem(item));
        });
    }
    connect(Ed_Eingabe, &QPushButton::clicked, this, &TMainForm::Ed_EingabeClick);
    connect(Bu_Playersearch, &QPushButton::clicked, this,
            [this] { session_->playerSearch.Bu_PlayersearchClick(Ed_Username->currentText()); });
    ConnectTopTenBox(*this, *session_, [this](const QString& nick) {
        Ed_Username->setEditText(nick);
        Ed_EingabeClick();
    });
    connect(Ed_Username->lineEdit(), &QLineEdit::returnPressed, this, &TMainForm::Ed_EingabeClick);
    LookupController& lookup = session_->lookup;
    connect(&lookup, &LookupController::historyChanged, this, &TMainForm::SetHistory);
    connect(&lookup, &LookupController::selectNicknameText, this,
            [this] { Ed_Username->lineEdit()->selectAll(); });
    connect(&lookup, &LookupController::focusNickname, this, &TMainForm::FocusNickname);
}

// ---- Create handler -------------------------------------------------------------------

void TMainForm::FormCreate() {
    // Join arguments and the game's start parameters are filled later by the login window.
    session_->config.changeUnsaved([](Settings& s) { s.startparameter.clear(); });

    // Every hint also goes to the status bar.
    hintRouter_ = new HintRouter(*SB_Status, this);
    qApp->installEventFilter(hintRouter_);

    session_->exportScheduler.StopTimers();
    session_->config.changeUnsaved([](Settings& s) { s.httpTimeOut = keys::HttpTimeOut.number; });

    ReadStartSettings();
    session_->addresses = ServiceAddresses::FromSettings(session_->settings);
    OnlineStatus = session_->settings.onlinestatus;
    startup_->CheckLanguageFolder(ProgramFolder(), session_->messages);
    LoadRequirements();
}

void TMainForm::ReadStartSettings() {
    const QStringList history = startup_->ReadStartSettings(session_->config);
    if (history.isEmpty()) return;
    SetHistory(history);
    if (!history.first().isEmpty()) Ed_Username->setEditText(history.first());
}

void TMainForm::LoadLanguage() {
    // Applies lng/<Languages/lng> to every window and fills the message texts and rank tables.
    const LanguageTables before = session_->language;
    LoadLanguageIntoWindows(ProgramFolder(), session_->settings.lng, session_->language, [this, &before] {
        // Qt's own dialog texts ("Show Details...", "Cancel") follow the language too.
        UseQtTranslations(session_->language.text(Txt::DateLocale));
        if (!(session_->language == before)) ShowInNewLanguage(before);
        ApplyLanguageToTopTen(*this, *session_);
        for (QTreeWidget* list : findChildren<QTreeWidget*>()) FitHeaderCaptions(list);
    });
}

void TMainForm::ShowInNewLanguage(const LanguageTables& before) {
    // The shown player is drawn again from the answers already read: no request is sent.
    session_->lookup.ShowAgain();
    RenewStoredMark(*session_);
    session_->topTen.RenameScoreColumn();
    session_->leaderboard.RenameStatusWords(before);
    RefreshDescriptionPanels();
}

void TMainForm::LoadRequirements() {
    kelmora::LoadRequirements(ProgramFolder(), session_->requirements, session_->language, session_->messages);
}

// ---- Activation -------------------------------------------------------------------------

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::FormActivate() { startup_->Activate(); }

void TMainForm::setStartupLookup(const QString& text) { startup_->setCommandLineLookup(text); }
bool TMainForm::firstActivationPending() const { return startup_->firstActivationPending(); }
bool TMainForm::changelogPending() const { return startup_->changelogPending(); }
bool TMainForm::statsOnStartPending() const { return startup_->statsOnStartPending(); }
bool TMainForm::updateCheck() const { return startup_->updateCheck(); }
bool TMainForm::showDonation() const { return startup_->showDonation(); }

void TMainForm::RefreshDescriptionPanels() {
    // The weapon description, badge, ribbon and medal panels show their defaults again.
    session_->awardPanels.Refresh();
    if (auto* unlocks = findChild<UnlocksPage*>()) unlocks->ShowDefaultDescription();
}

// ---- Lookup and timers ------------------------------------------------------------------

void TMainForm::Ed_EingabeClick() { StartLookup(); }

void TMainForm::FocusNickname() { Ed_Username->setFocus(); }

void TMainForm::LookupFromSearch(const QString& pid, const QString& nick) {
    Ed_Username->setEditText(pid);
    Ed_EingabeClick();
    Ed_Username->setEditText(nick);
}

void TMainForm::LV_miscDblClick(int row) {
    const QString nick = MiscRowLookupName(session_->view, row);
    if (nick.isEmpty()) return;
    Ed_Username->setEditText(nick);
    Ed_EingabeClick();
}

void TMainForm::StartLookup() { session_->lookup.StartLookup(Ed_Username->currentText()); }

void TMainForm::SetHistory(const QStringList& history) {
    const QString text = Ed_Username->currentText();
    Ed_Usernamefkt->clear();
    Ed_Usernamefkt->addItems(history);
    Ed_Username->clear();
    Ed_Username->addItems(history);
    Ed_Username->setEditText(text);
    session_->state.history = history;
}

void TMainForm::TimerAutoGenTimer() { session_->exportScheduler.TimerAutoGenTimer(); }
void TMainForm::TimerAutoUplTimer() { session_->exportScheduler.TimerAutoUplTimer(); }
int TMainForm::genTicks() const { return session_->exportScheduler.GenTicks; }
int TMainForm::uplTicks() const { return session_->exportScheduler.UplTicks; }
bool TMainForm::genRequested() const { return session_->exportScheduler.GenRequested; }
bool TMainForm::uplRequested() const { return session_->exportScheduler.UplRequested; }
QTimer& TMainForm::timerAutoGen() { return session_->exportScheduler.TimerAutoGen(); }
QTimer& TMainForm::timerAutoUpl() { return session_->exportScheduler.TimerAutoUpl(); }

void TMainForm::RestartExportTimers() {
    session_->exportScheduler.ApplyGeneration(session_->settings.autogen);
    session_->exportScheduler.ApplyUpload(session_->settings.autoupl);
}

void TMainForm::ClearHistoryLists() {
    SetHistory({});
    Ed_Username->clearEditText();
}

// ---- Tray and close ---------------------------------------------------------------------

void TMainForm::MinimizeToTray() { tray_->MinimizeToTray(); }
void TMainForm::RestoreFromTray() { tray_->RestoreFromTray(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // The tray icon has hidden itself already (TrayPresence watches the close).
    session_->state.ReleaseTables();
    event->accept();
    Q_EMIT closed();
}

void TMainForm::ReportFailure(const QString& text) {
    session_->messages.showMessage(MessageType::Error, text);
}

}  // namespace kelmora
