/*
 * Edits the startup, friend list, online watch and game launch settings of an OptionsForm. load()
 * fills the controls and store() reads them back; in between, the list widget is the only copy of
 * the friends' names, and nicks() reads it afresh each time. The list buttons change that widget
 * first and then emit friendsChanged, so a listener that asks for the names gets the new ones.
 * Ticking the online status opens up the sources and the watch, and ticking the watch opens up its
 * minutes and the notification.
 */
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"

namespace kelmora {

using namespace options_ui;

namespace {
// QLineEdit applies this limit to setText as well as to typing: a loaded name of 25 characters is
// cut to its first 22, and store() then returns the short one.
constexpr int kStartNameMaxLength = 22;
}

GeneralPage::GeneralPage(FolderChooser chooseFolder, QWidget* parent)
    : OptionsPage(parent), chooseFolder_(std::move(chooseFolder)) {
    setObjectName(QStringLiteral("TS_general"));
    auto* v = new QVBoxLayout(this);

    QGroupBox* start = Group("GB_startoptions", QStringLiteral("Startoptions"), this);
    auto* sg = new QGridLayout(start);
    RB_getstatsonstart = Check("RB_getstatsonstart", QStringLiteral(" Get stats at startup"), start);
    La_statsstart = Label("La_statsstart", QStringLiteral("Nick/PID:"), start);
    Ed_startstatsname = Edit("Ed_startstatsname", start);
    Ed_startstatsname->setMaxLength(kStartNameMaxLength);
    RB_updatecheckonstart =
        Check("RB_updatecheckonstart", QStringLiteral(" Check for updates at startup"), start);
    sg->addWidget(RB_getstatsonstart, 0, 0, 1, 3);
    // An empty cell 16 pixels wide, which indents the name row under the check box it depends on.
    sg->addItem(new QSpacerItem(16, 1), 1, 0);
    sg->addWidget(La_statsstart, 1, 1);
    sg->addWidget(Ed_startstatsname, 1, 2);
    sg->addWidget(RB_updatecheckonstart, 2, 0, 1, 3);
    sg->setColumnStretch(2, 1);
    v->addWidget(start);

    QGroupBox* board = Group("GB_personalleaderboard", QStringLiteral("Personal Leaderboard"), this);
    auto* bg = new QGridLayout(board);
    LB_plnicks = Named(new QListWidget(board), "LB_plnicks");
    LB_plnicks->setSelectionMode(QAbstractItemView::SingleSelection);
    LB_plnicks->setFixedSize(150, 130);
    bg->addWidget(LB_plnicks, 0, 0, 4, 1);
    bg->addWidget(Label("La_Nickname", QStringLiteral("Nickname:"), board), 0, 1);
    Ed_plnickname = Edit("Ed_plnickname", board);
    bg->addWidget(Ed_plnickname, 0, 2, 1, 3);
    auto* add = Named(new QPushButton(QStringLiteral("&Add"), board), "Bu_addnick");
    auto* del = Named(new QPushButton(QStringLiteral("&Delete"), board), "Bu_deletenick");
    auto* clear = Named(new QPushButton(QStringLiteral("&Clear all"), board), "Bu_clearall");
    auto* listButtons = new QHBoxLayout();
    listButtons->addWidget(add);
    listButtons->addWidget(del);
    listButtons->addWidget(clear);
    bg->addLayout(listButtons, 1, 1, 1, 4);
    RB_paonlinestatus = Check("RB_paonlinestatus", QStringLiteral(" Show online status"), board);
    bg->addWidget(RB_paonlinestatus, 2, 1, 1, 4);
    RG_plossource = Group("RG_plossource", QString(), board);
    auto* rg = new QGridLayout(RG_plossource);
    rg->setContentsMargins(8, 6, 8, 6);
    rg->setVerticalSpacing(6);
    const QStringList sources{QStringLiteral("Game-Monitor"), QStringLiteral("Bf2Monitor"),
                              QStringLiteral("Live server list")};
    // A button's position in sourceButtons_ is the value saved as f.source, and also the number at
    // the end of its object name. Reordering the texts would therefore change the meaning of saved
    // settings. The three buttons land in cells (0,0), (0,1) and (1,0).
    for (int i = 0; i < sources.size(); ++i) {
        auto* b = new QRadioButton(sources[i], RG_plossource);
        b->setObjectName(QStringLiteral("RG_plossource_%1").arg(i));
        sourceButtons_.append(b);
        rg->addWidget(b, i / 2, i % 2);  // two columns
    }
    bg->addWidget(RG_plossource, 3, 1, 1, 4);
    // The watch: the friends' status every few minutes, and a notification when one starts playing.
    CB_watch = Check("CB_watch", QStringLiteral(" Watch the online status every"), board);
    Ed_watchminutes = Named(new QSpinBox(board), "Ed_watchminutes");
    // The spin box pulls a value outside this range to the nearer limit, also when load() sets it,
    // so store() can return a different number from the one loaded.
    Ed_watchminutes->setRange(kWatchMinMinutes, kWatchMaxMinutes);
    La_watchminutes = Label("La_watchminutes", QStringLiteral("minutes"), board);
    auto* watchRow = new QHBoxLayout();
    watchRow->addWidget(CB_watch);
    watchRow->addWidget(Ed_watchminutes);
    watchRow->addWidget(La_watchminutes);
    watchRow->addStretch(1);
    bg->addLayout(watchRow, 4, 0, 1, 5);
    CB_notify = Check("CB_notify", QStringLiteral(" Notify me when a friend starts playing"), board);
    bg->addWidget(CB_notify, 5, 0, 1, 5);
    v->addWidget(board);

    QGroupBox* login = Group("GB_bf2login", QStringLiteral("Bf2 Login"), this);
    auto* lg = new QGridLayout(login);
    lg->addWidget(Label("La_startparameters", QStringLiteral("Start parameters:"), login), 0, 0);
    Ed_startparameters = Edit("Ed_startparameters", login);
    lg->addWidget(Ed_startparameters, 0, 1, 1, 2);
    lg->addWidget(Label("La_gamefolder", QStringLiteral("Game folder:"), login), 1, 0);
    Ed_gamefolder = Edit("Ed_gamefolder", login);
    Ed_gamefolder->setPlaceholderText(QStringLiteral("(from the Wine registry)"));
    lg->addWidget(Ed_gamefolder, 1, 1);
    auto* gameFolderButton = Named(new QToolButton(login), "Bu_gamefolder");
    gameFolderButton->setText(QStringLiteral("..."));
    lg->addWidget(gameFolderButton, 1, 2);
    lg->addWidget(Label("La_launchcommand", QStringLiteral("Launch command:"), login), 2, 0);
    Ed_launchcommand = Edit("Ed_launchcommand", login);
    lg->addWidget(Ed_launchcommand, 2, 1, 1, 2);
    v->addWidget(login);
    v->addStretch(1);

    connect(add, &QPushButton::clicked, this, &GeneralPage::Bu_addnickClick);
    connect(del, &QPushButton::clicked, this, &GeneralPage::Bu_deletenickClick);
    connect(clear, &QPushButton::clicked, this, &GeneralPage::Bu_clearallClick);
    connect(LB_plnicks, &QListWidget::itemClicked, this, &GeneralPage::LB_plnicksListBoxClick);
    connect(gameFolderButton, &QToolButton::clicked, this, &GeneralPage::Bu_gamefolderClick);
    auto* enterAdds = new EnterPresses([this] { Bu_addnickClick(); }, this);
    Ed_plnickname->installEventFilter(enterAdds);
    Ed_startparameters->installEventFilter(enterAdds);
    connect(RB_getstatsonstart, &QCheckBox::toggled, this, &GeneralPage::updateEnableStates);
    connect(CB_watch, &QCheckBox::toggled, this, &GeneralPage::updateEnableStates);
    // The online status counts as a change to the friends' display, so listeners are told as well.
    // load() can set this off too, since setChecked emits toggled whenever the state changes.
    connect(RB_paonlinestatus, &QCheckBox::toggled, this, [this] {
        Q_EMIT friendsChanged();
        updateEnableStates();
    });
}

void GeneralPage::load(const OptionsForm& f) {
    RB_getstatsonstart->setChecked(f.getStatsOnStart);
    Ed_startstatsname->setText(f.startStatsName);
    RB_updatecheckonstart->setChecked(f.updateCheckOnStart);
    // The names are filled in before the online status is set further down, because that can emit
    // friendsChanged, and a listener would otherwise read the old list.
    LB_plnicks->clear();
    LB_plnicks->addItems(f.nicks);
    Ed_plnickname->clear();
    // Selects the first friend and copies the name by hand, as setCurrentRow does not emit
    // itemClicked. With no friends the field stays empty.
    if (LB_plnicks->count() > 0) {
        LB_plnicks->setCurrentRow(0);
        Ed_plnickname->setText(LB_plnicks->item(0)->text());
    }
    RB_paonlinestatus->setChecked(f.onlineStatus);
    // Any other source value selects no item.
    for (QRadioButton* b : sourceButtons_) b->setAutoExclusive(false);
    // While buttons are auto-exclusive, Qt refuses to uncheck the one that is checked, so a source
    // of -1 would leave the old choice standing. With that switched off, 1 checks just the second
    // button and -1 clears all three; exclusivity returns afterwards for the user's clicks.
    for (int i = 0; i < sourceButtons_.size(); ++i) sourceButtons_[i]->setChecked(i == f.source);
    for (QRadioButton* b : sourceButtons_) b->setAutoExclusive(true);
    CB_watch->setChecked(f.watch);
    Ed_watchminutes->setValue(f.watchMinutes);
    CB_notify->setChecked(f.notify);
    Ed_startparameters->setText(f.startParameters);
    Ed_gamefolder->setText(f.gameFolder);
    Ed_launchcommand->setText(f.launchCommand);
}

void GeneralPage::store(OptionsForm& f) const {
    f.getStatsOnStart = RB_getstatsonstart->isChecked();
    f.startStatsName = Ed_startstatsname->text();
    f.updateCheckOnStart = RB_updatecheckonstart->isChecked();
    f.nicks = nicks();
    f.onlineStatus = RB_paonlinestatus->isChecked();
    // Stays -1 when no button is checked, which load() turns back into no selection.
    f.source = -1;
    for (int i = 0; i < sourceButtons_.size(); ++i)
        if (sourceButtons_[i]->isChecked()) f.source = i;
    // Saved as ticked even while the box is disabled, so the user's choice outlasts switching the
    // online status off and on.
    f.watch = CB_watch->isChecked();
    f.watchMinutes = Ed_watchminutes->value();
    f.notify = CB_notify->isChecked();
    f.startParameters = Ed_startparameters->text();
    f.gameFolder = Ed_gamefolder->text();
    f.launchCommand = Ed_launchcommand->text();
}

void GeneralPage::updateEnableStates() {
    const bool startName = RB_getstatsonstart->isChecked();
    Ed_startstatsname->setEnabled(startName);
    La_statsstart->setEnabled(startName);
    RG_plossource->setEnabled(RB_paonlinestatus->isChecked());
    // The watch reads the online status: without it there is nothing to watch.
    CB_watch->setEnabled(RB_paonlinestatus->isChecked());
    // A disabled box keeps its tick, so the tick alone is not enough: with the online status off
    // and the watch ticked, the minutes and the notification must still be greyed out. CB_watch
    // has to be enabled or disabled before this line reads it.
    const bool watching = CB_watch->isEnabled() && CB_watch->isChecked();
    Ed_watchminutes->setEnabled(watching);
    La_watchminutes->setEnabled(watching);
    CB_notify->setEnabled(watching);
}

QStringList GeneralPage::nicks() const {
    QStringList list;
    for (int i = 0; i < LB_plnicks->count(); ++i) list.append(LB_plnicks->item(i)->text());
    return list;
}

// CanAddNick judges the text against the present list. If it refuses, the list stays as it is and
// no signal is sent. Either way the field gets the focus with its text selected, so the next name
// typed replaces this one.
void GeneralPage::Bu_addnickClick() {
    const QString text = Ed_plnickname->text();
    if (CanAddNick(nicks(), text)) {
        LB_plnicks->addItem(text);
        LB_plnicks->setCurrentRow(LB_plnicks->count() - 1);
        Q_EMIT friendsChanged();
    }
    Ed_plnickname->setFocus();
    Ed_plnickname->selectAll();
}

void GeneralPage::Bu_deletenickClick() {
    // A separate list of pointers, so taking items out of the widget does not disturb the loop.
    const QList<QListWidgetItem*> selected = LB_plnicks->selectedItems();
    int lastRemoved = -1;
    for (QListWidgetItem* item : selected) {
        lastRemoved = LB_plnicks->row(item);
        // takeItem gives up the widget's ownership of the item, so it has to be deleted here.
        delete LB_plnicks->takeItem(lastRemoved);
    }
    Q_EMIT friendsChanged();
    // An empty list must not get past this test: std::clamp needs its upper bound to be no lower
    // than 0. The name field then keeps the deleted name.
    if (LB_plnicks->count() > 0 && lastRemoved >= 0) {
        // Moves to the friend above the deleted one: after row 3 goes, row 2 is selected. After
        // row 0 goes, -1 is raised to 0, the new first friend.
        const int row = std::clamp(lastRemoved - 1, 0, LB_plnicks->count() - 1);
        LB_plnicks->setCurrentRow(row);
        Ed_plnickname->setText(LB_plnicks->item(row)->text());
    }
}

void GeneralPage::Bu_clearallClick() {
    LB_plnicks->clear();
    Q_EMIT friendsChanged();
    Ed_plnickname->setFocus();
}

// Runs for the user's clicks only; code that selects a row fills in the name field itself.
void GeneralPage::LB_plnicksListBoxClick() {
    if (QListWidgetItem* item = LB_plnicks->currentItem()) Ed_plnickname->setText(item->text());
}

void GeneralPage::Bu_gamefolderClick() {
    // An empty field is a valid setting, so the chooser then needs another place to start, the
    // home folder.
    const QString start = Ed_gamefolder->text().isEmpty() ? QDir::homePath() : Ed_gamefolder->text();
    const QString folder = chooseFolder_(start);
    // An empty answer means no folder was chosen, and the old one stays.
    if (!folder.isEmpty()) Ed_gamefolder->setText(folder);
}

}  // namespace kelmora
