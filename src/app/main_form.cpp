/*
 * Builds the main window and passes requests from the user, the timers and the start-up sequence
 * on to the session, which holds the data. A lookup takes its text from the nickname box, so
 * handlers write the name there before starting one. The constructor relies on its order: first
 * the session, then the controls, then the connections that find those controls by object name,
 * then the stored settings, and last a full pass of the binder. Work tied to activation waits for
 * the window's activation event and runs through the start-up sequence.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/compare_hookup.h"
#include "app/leaderboards_hookup.h"
#include "app/history_hookup.h"
#include "app/icons.h"
#include "app/main_menu.h"
#include "app/main_window_startup.h"
#include "app/nickname_bar.h"
#include "app/tray_presence.h"
#include "art/page_asset_pictures.h"
#include "art/pictures.h"
#include "common/home_folder.h"
#include "common/list_sort.h"
#include "common/program_version.h"
#include "common/settings.h"
#include "common/ui/language_apply.h"
#include "common/ui/message_box.h"
#include "common/ui/qt_translations.h"
#include "common/ui/report_list.h"
#include "common/ui/status_panel.h"
#include "common/ui/view_binder.h"
#include "community/ui/top_ten_box.h"
#include "export/ui/export_actions.h"
#include "history/stored_view.h"
#include "stats/detail_tables.h"
#include "stats/overview.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "stats/ui/award_pages.h"
#include "stats/ui/data_pages.h"
#include "stats/ui/overview_page.h"
#include "stats/ui/unlocks_page.h"

namespace kelmora {

TMainForm::TMainForm(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget,
                     QWidget* parent)
    : QWidget(parent), parameters_(parameters), messageBox_(new TMessageBox(this, messageTarget)) {
    // The start-up sequence, the menu and the award pages all take references into the session, so
    // it must exist before any of them is built.
    session_ = std::make_unique<Session>(*messageBox_, clock);
    // The window shows on which other services a nickname also exists; the command-line tool does not ask.
    session_->alsoOn.setEnabled(true);
    startupSteps_ = std::make_unique<MainWindowStartup>(*this);
    // Members are destroyed in reverse order of declaration, so the sequence goes before the steps
    // and the settings it was given here. Keep that order in the header.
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
    layout->setMenuBar(BuildMainMenu(*this));
    nicknameBar_ = new NicknameBar(this);
    layout->addWidget(nicknameBar_);
    buildTabs();
    auto* tabs = new QWidget(this);
    auto* tabsLayout = new QVBoxLayout(tabs);
    tabsLayout->setContentsMargins(4, 0, 4, 4);
    // Adding Tabmain to this layout moves it from the form to `tabs`. The findChild calls on the
    // form search recursively, so they still reach the pages.
    tabsLayout->addWidget(Tabmain);
    layout->addWidget(tabs, 1);
    SB_Status = new StatusPanel(this);
    SB_Status->setText(StatusPanel::idleText());
    layout->addWidget(SB_Status);
    BuildLeaderboardMenu(*this);
    // The tray icon and its menu "PM_Taskbar".
    tray_ = new TrayPresence(*this, ProgramIcon());

    // The export timers look up what the nickname box holds when they fire.
    connect(&session_->exportScheduler, &ExportScheduler::lookupRequested, this, [this] {
        // RunCatchingFailure returns the failure's text, or nothing when the lookup started. A
        // failing timer lookup is thus shown as a message and does not escape into the event loop.
        if (const std::optional<QString> failure = RunCatchingFailure([this] { StartLookup(); }))
            ReportFailure(*failure);
    });

    // Created after the menus, the tabs and the status panel, so the controls made by those steps
    // already exist when the binder is given the window.
    binder_ = new ViewBinder(session_->view, *this, this);
    binder_->setPictureSource(&PictureFromList);
    connectLookup();
    connectSorting();
    // The export commands and the row copies of the lists' pop-up menus.
    new ExportActions(*session_, *this, this);
    session_->exportScheduler.AssetPicture = [](const PageAsset& a) { return PaintPageAsset(a); };
    session_->exportScheduler.ExportBanner = [this](const QString& folder, const QDateTime& at) {
        return ExportBannerOf(*session_, folder, at);
    };
    new HistoryHookup(*this);
    new CompareHookup(*this);
    new LeaderboardsHookup(*this);

    // Centres the client size on the part of the screen that task bars leave free. With 1920 x
    // 1040 available at (0, 0) the centre is (959, 519), and the 1008 x 687 window goes to (456,
    // 176). Without a primary screen the position is left to the window system.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // FormCreate writes to the status panel, the nickname box and the session, so it needs
    // everything above. applyAll follows it so that the controls start from the state FormCreate
    // leaves behind.
    FormCreate();
    binder_->applyAll();
}

TMainForm::~TMainForm() {
    // The filter sits on the application, while the router and the status panel it refers to are
    // children that the QWidget destructor deletes later. Removing it first keeps events during
    // that teardown from reaching a panel that is already gone.
    if (hintRouter_) qApp->removeEventFilter(hintRouter_);
}

// The tab order matters outside this method: MainWindowStartup::layOutPages visits pages 0, 1 and
// 2 by index, which are Overview, Data and Data 2. The three award pages share the session's one
// awardPanels object.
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
        // Searched on each call, so the panel gets the tooltip as it is at that moment. A name
        // without a matching control gives an empty hint.
        auto* picture = Tabmain->findChild<QWidget*>(control);
        return picture ? picture->toolTip() : QString();
    };
    Tabmain->addTab(new UnlocksPage(*session_, Tabmain), QStringLiteral("Unlocks"));
}

void TMainForm::connectSorting() {
    // A click on a column header sorts the list by that column; a second click reverses it.
    for (const ListLayout& layout : ListLayouts()) {
        // Takes only entries whose window text is empty and whose sorting is left to the main
        // window. A list that has no control here is skipped below.
        if (*layout.window || layout.sorting != ListSorting::MainWindow) continue;
        auto* list = findChild<QTreeWidget*>(QString::fromLatin1(layout.control));
        if (!list) continue;
        // QHeaderView emits sectionClicked only while its sections are clickable, so without this
        // line the handler would not run.
        list->header()->setSectionsClickable(true);
        const QString name = QString::fromLatin1(layout.list);
        const std::vector<int> kinds = layout.sortKinds();
        connect(list->header(), &QHeaderView::sectionClicked, this, [this, list, name, kinds](int column) {
            // ColumnClick has to come first, because the arrow is drawn from the column and
            // direction held in session_->sort. The handler has its own copies of the name and
            // kinds, since it outlives the loop variable.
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
    connect(nicknameBar_, &NicknameBar::lookUpRequested, this, &TMainForm::Ed_EingabeClick);
    connect(nicknameBar_, &NicknameBar::searchRequested, this,
            [this] { session_->playerSearch.Bu_PlayersearchClick(nicknameBar_->text()); });
    // The name goes into the box first because Ed_EingabeClick takes its text from there and has
    // no parameter.
    ConnectTopTenBox(*this, *session_, [this](const QString& nick) {
        nicknameBar_->setText(nick);
        Ed_EingabeClick();
    });
    // The way back from the controller: it reports a changed history or asks for the box to be
    // selected or focused, and does not need to know the nickname bar.
    LookupController& lookup = session_->lookup;
    connect(&lookup, &LookupController::historyChanged, this, &TMainForm::SetHistory);
    connect(&lookup, &LookupController::selectNicknameText, this,
            [this] { nicknameBar_->selectText(); });
    connect(&lookup, &LookupController::focusNickname, this, &TMainForm::FocusNickname);
}

// ---- Create handler -------------------------------------------------------------------

void TMainForm::FormCreate() {
    // Join arguments and the game's start parameters are filled later by the login window.
    session_->config.changeUnsaved([](Settings& s) { s.startparameter.clear(); });

    // Every hint also goes to the status bar.
    hintRouter_ = new HintRouter(*SB_Status, this);
    // Installed on the application and not on this form, so the router also sees events of the
    // program's other windows.
    qApp->installEventFilter(hintRouter_);

    session_->exportScheduler.StopTimers();
    session_->config.changeUnsaved([](Settings& s) { s.httpTimeOut = keys::HttpTimeOut.number; });

    // The stored settings must be read before the next two lines, which derive the service
    // addresses and the online flag from them. Both are copies: a later change of the settings
    // does not alter them by itself.
    ReadStartSettings();
    session_->addresses = ServiceAddresses::FromSettings(session_->settings);
    OnlineStatus = session_->settings.onlinestatus;
    startup_->CheckLanguageFolder(ProgramFolder(), session_->messages);
    LoadRequirements();
}

// An empty history leaves the box and the session's history untouched. NicknameBar::setHistory
// puts back the text the box had before, so the first entry has to be written into it separately.
// No lookup starts here.
void TMainForm::ReadStartSettings() {
    const QStringList history = startup_->ReadStartSettings(session_->config);
    if (history.isEmpty()) return;
    SetHistory(history);
    if (!history.first().isEmpty()) nicknameBar_->setText(history.first());
}

// The old tables are copied before loading, because the loader fills session_->language in place.
// If the loaded tables equal the copy, the shown player and lists are not redrawn; the Top Ten
// texts and header captions are still handled. The callback holds `before` by reference, so it may
// run only while this method is active.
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
    RenewStoredMark(StoredViewParts::Of(*session_));
    session_->topTen.RenameScoreColumn();
    session_->leaderboard.RenameStatusWords(before);
    RefreshDescriptionPanels();
}

void TMainForm::LoadRequirements() {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function and takes no arguments.
    kelmora::LoadRequirements(ProgramFolder(), session_->requirements, session_->language, session_->messages);
}

// ---- Activation -------------------------------------------------------------------------

void TMainForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation;
    // isActiveWindow lets only the gain through. Returning from another window therefore activates
    // again, and StartupSequence must tell the first time from later ones.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::FormActivate() { startup_->Activate(); }

void TMainForm::setStartupLookup(const QString& text) { startup_->setCommandLineLookup(text); }
bool TMainForm::firstActivationPending() const { return startup_->firstActivationPending(); }
bool TMainForm::changelogPending() const { return startup_->changelogPending(); }
bool TMainForm::statsOnStartPending() const { return startup_->statsOnStartPending(); }
bool TMainForm::updateCheck() const { return startup_->updateCheck(); }
bool TMainForm::showDonation() const { return startup_->showDonation(); }

// Called after a language change and from MainWindowStartup::afterEveryActivation, so a
// description the user had opened gives way to the default there too.
void TMainForm::RefreshDescriptionPanels() {
    // The weapon description, badge, ribbon and medal panels show their defaults again.
    session_->awardPanels.Refresh();
    if (auto* unlocks = findChild<UnlocksPage*>()) unlocks->ShowDefaultDescription();
}

// ---- Lookup and timers ------------------------------------------------------------------

void TMainForm::Ed_EingabeClick() { StartLookup(); }

void TMainForm::FocusNickname() { nicknameBar_->focusBox(); }

void TMainForm::LookupFromSearch(const QString& pid, const QString& nick) { LookupOnService(pid, nick, QString()); }

// The box holds `pid` only while the lookup is started, then shows the readable name. With pid
// "123" and nick "Sol" the request is for "123" and the box ends with "Sol". Pressing Go
// afterwards looks up "Sol", without `serviceUrl`.
void TMainForm::LookupOnService(const QString& pid, const QString& nick, const QString& serviceUrl) {
    nicknameBar_->setText(pid);
    session_->lookup.StartLookup(nicknameBar_->text(), serviceUrl);
    nicknameBar_->setText(nick);
}

void TMainForm::LV_miscDblClick(int row) {
    // An empty name means the row offers nobody to look up; the box then keeps its text.
    const QString nick = MiscRowLookupName(session_->view, row);
    if (nick.isEmpty()) return;
    nicknameBar_->setText(nick);
    Ed_EingabeClick();
}

void TMainForm::StartLookup() { session_->lookup.StartLookup(nicknameBar_->text()); }

// Keeps the drop-down and the session's copy equal, so change the history through here and not in
// one place alone. Text being typed in the box survives.
void TMainForm::SetHistory(const QStringList& history) {
    nicknameBar_->setHistory(history);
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

// Reads the flags from the settings at the time of the call, so new options must be stored first.
// With autogen on and autoupl off, generation restarts and upload stops.
void TMainForm::RestartExportTimers() {
    session_->exportScheduler.ApplyGeneration(session_->settings.autogen);
    session_->exportScheduler.ApplyUpload(session_->settings.autoupl);
}

void TMainForm::ClearHistoryLists() {
    SetHistory({});
    // SetHistory keeps the text in the box, so emptying the lists does not clear it.
    nicknameBar_->clearText();
}

// ---- Tray and close ---------------------------------------------------------------------

void TMainForm::MinimizeToTray() { tray_->MinimizeToTray(); }
void TMainForm::RestoreFromTray() { tray_->RestoreFromTray(); }

void TMainForm::closeEvent(QCloseEvent* event) {
    // The tray icon has hidden itself already (TrayPresence watches the close).
    session_->state.ReleaseTables();
    event->accept();
    // Sent last, so a listener finds the tables already released and the event accepted.
    Q_EMIT closed();
}

// Shared by the timer lookups and by MainWindowStartup, which reports failed start-up steps and
// unusable proxy settings through it.
void TMainForm::ReportFailure(const QString& text) {
    session_->messages.showMessage(MessageType::Error, text);
}

}  // namespace kelmora
