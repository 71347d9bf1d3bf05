/*
 * Builds the options tab with three groups: the nickname box's history, the account data and the
 * career history. Only the career controls travel through the form: load() fills them and store()
 * reads them back. The three buttons bypass the form and emit signals that TOptions acts on at
 * once, without waiting for Apply. Both check boxes share one handler that greys out whatever
 * depends on them.
 */
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/ui/options_controls.h"
#include "dialogs/ui/options_pages.h"

namespace kelmora {

using namespace options_ui;

SavedDataPage::SavedDataPage(QWidget* parent) : OptionsPage(parent) {
    setObjectName(QStringLiteral("TS_saveddata"));
    auto* v = new QVBoxLayout(this);
    QGroupBox* history = Group("GB_history", QStringLiteral("History"), this);
    auto* hg = new QVBoxLayout(history);
    QLabel* historyDesc =
        Label("La_historydesc", QStringLiteral("Clear the history of the \"Nickname/PID\" box."), history);
    historyDesc->setWordWrap(true);
    hg->addWidget(historyDesc);
    auto* historyButton =
        Named(new QPushButton(QStringLiteral("&Clear History"), history), "Bu_historydelete");
    hg->addWidget(historyButton, 0, Qt::AlignLeft);
    v->addWidget(history);

    QGroupBox* account = Group("GB_accountinfo", QStringLiteral("Account information"), this);
    auto* ag = new QVBoxLayout(account);
    ag->addWidget(Label("La_accountinfodesc", QStringLiteral("Clear your nickname and password"), account));
    auto* accountButton = Named(new QPushButton(QStringLiteral("&Clear Data"), account), "Bu_accdatadelete");
    ag->addWidget(accountButton, 0, Qt::AlignLeft);
    v->addWidget(account);

    // The career history: whether lookups are kept, for how long, and deleting them.
    QGroupBox* career = Group("GB_careerhistory", QStringLiteral("Career History"), this);
    auto* cg = new QGridLayout(career);
    CB_historyenabled =
        Check("CB_historyenabled", QStringLiteral(" &Keep a history of every lookup"), career);
    cg->addWidget(CB_historyenabled, 0, 0, 1, 4);
    CB_historykeep = Check("CB_historykeep", QStringLiteral(" Delete stored lookups &older than"), career);
    Ed_historykeep = Named(new QSpinBox(career), "Ed_historykeep");
    // The range must be set before load(): a spin box pulls a value outside it to the nearer
    // bound, so a number of days beyond the limits is shown, and later stored, as that bound.
    Ed_historykeep->setRange(kHistoryKeepMinDays, kHistoryKeepMaxDays);
    La_historydays = Label("La_historydays", QStringLiteral("days"), career);
    cg->addWidget(CB_historykeep, 1, 0);
    cg->addWidget(Ed_historykeep, 1, 1);
    cg->addWidget(La_historydays, 1, 2);
    cg->setColumnStretch(3, 1);
    QLabel* careerDesc =
        Label("La_storeddesc",
              QStringLiteral("Stored lookups are kept in history.sqlite in the program folder."), career);
    careerDesc->setWordWrap(true);
    cg->addWidget(careerDesc, 2, 0, 1, 4);
    auto* storedButton =
        Named(new QPushButton(QStringLiteral("Clear S&tored Lookups"), career), "Bu_storeddelete");
    cg->addWidget(storedButton, 3, 0, 1, 4, Qt::AlignLeft);
    v->addWidget(career);
    v->addStretch(1);
    connect(storedButton, &QPushButton::clicked, this, &SavedDataPage::storedDeleteClicked);
    // toggled fires for a click and for setChecked() in load(), but only when the state really
    // changes. A form that leaves both boxes as they were triggers nothing here, so
    // TOptions::setForm() calls updateEnableStates() itself after loading.
    connect(CB_historyenabled, &QCheckBox::toggled, this, &SavedDataPage::updateEnableStates);
    connect(CB_historykeep, &QCheckBox::toggled, this, &SavedDataPage::updateEnableStates);
    connect(historyButton, &QPushButton::clicked, this, &SavedDataPage::historyDeleteClicked);
    connect(accountButton, &QPushButton::clicked, this, &SavedDataPage::accountDeleteClicked);
}

void SavedDataPage::load(const OptionsForm& f) {
    CB_historyenabled->setChecked(f.historyEnabled);
    CB_historykeep->setChecked(f.historyKeepLimited);
    Ed_historykeep->setValue(f.historyKeepDays);
}

// Greyed controls are read too, so turning the history off does not lose the limit or its days.
void SavedDataPage::store(OptionsForm& f) const {
    f.historyEnabled = CB_historyenabled->isChecked();
    f.historyKeepLimited = CB_historykeep->isChecked();
    f.historyKeepDays = Ed_historykeep->value();
}

void SavedDataPage::updateEnableStates() {
    // How long lookups are kept matters only while they are kept.
    const bool history = CB_historyenabled->isChecked();
    CB_historykeep->setEnabled(history);
    // With the history off and the limit still ticked, limited is false: the days field greys out
    // although its box keeps the tick.
    const bool limited = history && CB_historykeep->isChecked();
    Ed_historykeep->setEnabled(limited);
    La_historydays->setEnabled(limited);
}

}  // namespace kelmora
