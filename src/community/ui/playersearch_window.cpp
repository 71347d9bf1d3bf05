#include "community/ui/playersearch_window.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/report_list.h"
#include "common/list_sort.h"
#include "community/player_search.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora {

TPlayersearch::TPlayersearch(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(kPlayerSearchWindow);
    setWindowTitle(QStringLiteral("Playersearch"));
    resize(520, 360);

    const ListLayout& layout = *FindListLayout(QString::fromLatin1(kListPlayers));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    LV_Players = MakeReportList(layout, this);
    // The selection stays visible when the list loses the focus.
    QPalette palette = LV_Players->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    LV_Players->setPalette(palette);
    v->addWidget(LV_Players);

    LV_Players->header()->setSectionsClickable(true);
    const std::vector<int> kinds = layout.sortKinds();
    connect(LV_Players->header(), &QHeaderView::sectionClicked, this, [this, kinds](int column) {
        PlayerSearchColumnClick(session_.sort, session_.view, QString::fromLatin1(kListPlayers), column, kinds);
        ShowSortArrow(LV_Players, session_.sort.playerSearchColumn, session_.sort.direction);
    });
    connect(LV_Players, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { LV_PlayersDblClick(LV_Players->indexOfTopLevelItem(item)); });
}

void TPlayersearch::LV_PlayersDblClick(int row) {
    const QString pid = PlayerSearchPid(session_.view, row);
    if (pid.isEmpty()) return;
    Q_EMIT lookupRequested(pid, PlayerSearchNick(session_.view, row));
    close();
}

void TPlayersearch::hideEvent(QHideEvent* event) {
    // Shown again by the next search that finds players.
    session_.view.setVisible(kPlayerSearchWindow, false);
    QWidget::hideEvent(event);
}

}  // namespace kelmora
