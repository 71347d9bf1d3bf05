/*
 * Presents the matches of a player search and hands the chosen one on as a lookup request. The
 * window keeps no results of its own: heading clicks sort session_.view by way of session_.sort,
 * and a double click reads the player back from that view by row number. The choice of services
 * belongs to session_.playerSearch; the checkbox sends changes there and is refreshed from there
 * by showChoice.
 */
#include "community/ui/playersearch_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/named_label.h"
#include "common/ui/report_list.h"
#include "common/ui/style.h"
#include "common/view_model.h"
#include "common/list_sort.h"
#include "community/player_search.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora {

TPlayersearch::TPlayersearch(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(kPlayerSearchWindow);
    setWindowTitle(QStringLiteral("Playersearch"));
    resize(620, 380);

    // The result is dereferenced unchecked, so kListPlayers must name an existing layout.
    const ListLayout& layout = *FindListLayout(QString::fromLatin1(kListPlayers));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    auto* choice = new QHBoxLayout;
    choice->setContentsMargins(6, 4, 6, 0);
    choice->addWidget(NamedLabel(QStringLiteral("La_capsearchservice"), QStringLiteral("Service in use:"), this));
    QLabel* inUse = NamedLabel(QStringLiteral("La_searchservice"), QString(), this);
    QFont bold = inUse->font();
    bold.setBold(true);
    inUse->setFont(bold);
    choice->addWidget(inUse);
    choice->addStretch(1);
    CB_allservices = new QCheckBox(QStringLiteral("All services"), this);
    CB_allservices->setObjectName(QStringLiteral("CB_allservices"));
    choice->addWidget(CB_allservices);
    v->addLayout(choice);

    LV_Players = MakeReportList(layout, this);
    // The selection stays visible when the list loses the focus.
    QPalette palette = LV_Players->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    LV_Players->setPalette(palette);
    // Hidden until searchStarted reports a search over all services.
    LV_Players->setColumnHidden(kSearchServiceColumn, true);
    v->addWidget(LV_Players, 1);

    QLabel* failures = NamedLabel(QStringLiteral("La_servicefailures"), QString(), this);
    failures->setWordWrap(true);
    failures->setContentsMargins(6, 0, 6, 4);
    QPalette red = failures->palette();
    red.setColor(QPalette::WindowText, StatusTextColor(static_cast<int>(StatusColor::Red)));
    failures->setPalette(red);
    failures->hide();
    v->addWidget(failures);

    LV_Players->header()->setSectionsClickable(true);
    // Captured by value below, because the lambda outlives this local vector.
    const std::vector<int> kinds = layout.sortKinds();
    connect(LV_Players->header(), &QHeaderView::sectionClicked, this, [this, kinds](int column) {
        PlayerSearchColumnClick(session_.sort, session_.view, QString::fromLatin1(kListPlayers), column, kinds);
        // The arrow is drawn after the click has been handled and from session_.sort, so it shows
        // the order in force rather than the column clicked.
        ShowSortArrow(LV_Players, session_.sort.playerSearchColumn, session_.sort.direction);
    });
    connect(LV_Players, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { LV_PlayersDblClick(LV_Players->indexOfTopLevelItem(item)); });
    // clicked is emitted for the user's action but not for setChecked, so refreshing the box
    // cannot start a search. The choice is set first because SearchAgain has to run with it.
    connect(CB_allservices, &QCheckBox::clicked, this, [this](bool on) {
        session_.playerSearch.setAllServices(on);
        session_.playerSearch.SearchAgain();
    });
    // The column follows the flag of the search being started, not the checkbox, so it matches the
    // rows that search will bring.
    connect(&session_.playerSearch, &PlayerSearchController::searchStarted, this, [this](bool allServices) {
        LV_Players->setColumnHidden(kSearchServiceColumn, !allServices);
        showChoice();
    });
    showChoice();
}

// With the choice not offered the box is disabled and unticked even if allServicesChosen is true;
// the controller's own value is left alone, so a later call can show it ticked again.
void TPlayersearch::showChoice() {
    const QSignalBlocker block(CB_allservices);
    const bool offered = session_.playerSearch.allServicesOffered();
    CB_allservices->setEnabled(offered);
    CB_allservices->setChecked(offered && session_.playerSearch.allServicesChosen());
}

void TPlayersearch::LV_PlayersDblClick(int row) {
    const QString pid = PlayerSearchPid(session_.view, row);
    // A row without a PID cannot be looked up; the window then stays open.
    if (pid.isEmpty()) return;
    // PID, nickname and service address are all read for the same row before close() leads to
    // hideEvent, which changes the view.
    Q_EMIT lookupRequested(pid, PlayerSearchNick(session_.view, row), session_.playerSearch.rowServiceUrl(row));
    close();
}

void TPlayersearch::showEvent(QShowEvent* event) {
    // The offer may have changed while the window was hidden, so the box is brought up to date
    // before it appears.
    showChoice();
    QWidget::showEvent(event);
}

// Runs however the window gets hidden, including the close() after a double click, so the view's
// flag follows the screen.
void TPlayersearch::hideEvent(QHideEvent* event) {
    // Shown again by the next search that finds players.
    session_.view.setVisible(kPlayerSearchWindow, false);
    QWidget::hideEvent(event);
}

}  // namespace kelmora
