/*
 * Builds the leaderboard window: a category tree on the left, and a page of players with paging
 * and search on the right. Choosing a tree entry, paging or searching asks the browser object for
 * a page; its finished signal leads to showResult, which fills the table or reports the error.
 * category_ is the list wanted now, while shown_ holds the page last filled in and pageShown_
 * tells whether there is one. Table items carry their index into shown_.rows, so the two have to
 * be replaced together.
 */
#include "community/ui/leaderboards_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "art/pictures.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/ui/captions.h"

namespace kelmora {

namespace {

// Set on list entries only; a tree item without this value is a group heading, and the selection
// handler tells them apart that way.
constexpr int kCategoryRole = Qt::UserRole;      // tree: index into AllLeaderboardCategories()
constexpr int kSortRole = Qt::UserRole + 1;      // table: the number a column sorts by
// The index stays with the item when the table is sorted, so a lookup still finds the right entry
// of shown_.rows.
constexpr int kRowRole = Qt::UserRole + 2;       // table: index of the row in the page
constexpr QSize kTreeIconSize{60, 20};
constexpr int kRankIconSize = 26;

// Sorts by the number each cell carries, else by the text.
class RowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares numerically when both cells carry a number: 9 comes before 10, where the text
    // comparison could put "10" first. If either cell lacks one, as with a figure the row does not
    // have, the texts decide.
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item outside a tree has no sort column, so column 0 is used.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(column, kSortRole), b = other.data(column, kSortRole);
        if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
        return text(column).localeAwareCompare(other.text(column)) < 0;
    }
};

// A picture fitted into the tree's icon box, centred, its proportions kept.
QIcon FittedIcon(const QPixmap& picture) {
    // Every icon gets the same 60 by 20 canvas, so captions line up whatever shape the picture
    // has. A 160 by 64 picture is scaled to 50 by 20 and drawn 5 pixels from the left; a null
    // picture leaves the canvas transparent.
    QPixmap canvas(kTreeIconSize);
    canvas.fill(Qt::transparent);
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(kTreeIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter p(&canvas);
        p.drawPixmap((kTreeIconSize.width() - scaled.width()) / 2, (kTreeIconSize.height() - scaled.height()) / 2, scaled);
    }
    return QIcon(canvas);
}

QIcon CategoryIcon(const LeaderboardCategory& c) {
    switch (c.type) {
    case LeaderboardType::Kit:
        return FittedIcon(KitPicture(c.id));
    case LeaderboardType::Vehicle:
        return FittedIcon(VehiclePicture(c.id));
    case LeaderboardType::Weapon:
        return FittedIcon(WeaponPicture(c.id));
    // These types have no picture; the null icon leaves the caption alone in the row.
    case LeaderboardType::Score:
    case LeaderboardType::RisingStar:
        break;
    }
    return QIcon();
}

// The object names of a tree entry's caption: TI_lb_overall, TI_lb_kit3, TI_lbgroup_weapon.
QString EntryName(const LeaderboardCategory& c) {
    // The name becomes the object name of the caption's action, by which a language file finds it,
    // so changing the scheme would cut off existing translations. The id is added only for
    // numbered categories, whose name alone does not tell them apart.
    return QStringLiteral("TI_lb_") + c.name() + (c.numbered() ? QString::number(c.id) : QString());
}

// English captions until a language file sets them.
QString DefaultCaption(const LeaderboardCategory& c) {
    static const char* const score[] = {"Overall", "Commander", "Teamwork", "Combat"};
    switch (c.type) {
    case LeaderboardType::Score:
        // For score lists the id is the index into this array, so the array's order has to follow
        // the ids.
        return QString::fromLatin1(score[c.id]);
    case LeaderboardType::RisingStar:
        return QStringLiteral("Score of the week");
    default:
        return c.name() + u' ' + QString::number(c.id);
    }
}

QString NumberText(double value, LeaderboardFigure figure) {
    // Negative values become 0 first, because converting a negative double to an unsigned integer
    // is undefined.
    if (figure == LeaderboardFigure::Time) return SecondsToHms(static_cast<std::uint32_t>(std::max(0.0, value)));
    if (figure == LeaderboardFigure::Accuracy) {
        // Whole percentages drop the decimal: 25.0 gives "25%" and 25.37 gives "25.4%".
        const bool whole = std::floor(value) == value;
        return QString::number(value, 'f', whole ? 0 : 1) + u'%';
    }
    // The cast cuts off the fraction without rounding: 12.9 is shown as 12. The cell's sort number
    // keeps the full value.
    return QString::number(static_cast<qint64>(value));
}

// Links a figure to its table column for both hiding and filling, so a new figure has to be added
// here as well as to the list in setColumnsFor.
int ColumnOf(LeaderboardFigure f) {
    switch (f) {
    case LeaderboardFigure::Score:
        return TLeaderboards::Score;
    case LeaderboardFigure::Kills:
        return TLeaderboards::Kills;
    case LeaderboardFigure::Deaths:
        return TLeaderboards::Deaths;
    case LeaderboardFigure::Time:
        return TLeaderboards::Time;
    case LeaderboardFigure::Accuracy:
        return TLeaderboards::Accuracy;
    }
    return TLeaderboards::Score;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default buttons react to Enter inside a dialog; with this off, Enter in the player
    // field only starts the search.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The order of construction matters: the tree and the table have to exist before setColumnsFor at
// the end, which reads the title from the tree and hides table columns. The signals are connected
// after the tree is built, and the constructor asks for no page itself; the first one is requested
// when a category is chosen.
TLeaderboards::TLeaderboards(const Settings& settings, const ServiceAddresses& addresses, const LanguageTables& language,
                             QWidget* parent)
    : QWidget(parent), browser_(settings, addresses, this), language_(language) {
    setObjectName(QStringLiteral("Leaderboards"));
    setWindowTitle(QStringLiteral("Leaderboards"));
    resize(1000, 700);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SP_leaderboards"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(splitter);

    TV_lbcategories = new QTreeWidget(splitter);
    TV_lbcategories->setObjectName(QStringLiteral("TV_lbcategories"));
    TV_lbcategories->setHeaderHidden(true);
    TV_lbcategories->setIconSize(kTreeIconSize);
    TV_lbcategories->setMinimumWidth(270);
    buildTree();

    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("PA_lbpage"));
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(6, 0, 0, 0);
    auto* top = new QHBoxLayout();
    La_lbtitle = new QLabel(right);
    La_lbtitle->setObjectName(QStringLiteral("La_lbtitle"));
    QFont bold = La_lbtitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    La_lbtitle->setFont(bold);
    La_lbtotal = new QLabel(right);
    La_lbtotal->setObjectName(QStringLiteral("La_lbtotal"));
    top->addWidget(La_lbtitle);
    top->addStretch(1);
    top->addWidget(La_lbtotal);
    v->addLayout(top);

    LV_lbrows = new QTreeWidget(right);
    LV_lbrows->setObjectName(QStringLiteral("LV_lbrows"));
    LV_lbrows->setColumnCount(ColumnCount);
    // Labels are assigned by position, so their order has to match the column constants that
    // fillRows writes to.
    LV_lbrows->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Rank"), QStringLiteral("Nickname"), QStringLiteral("PID"),
                                QStringLiteral("Country"), QStringLiteral("Score"), QStringLiteral("Kills"),
                                QStringLiteral("Deaths"), QStringLiteral("Time"), QStringLiteral("Accuracy")});
    LV_lbrows->setRootIsDecorated(false);
    LV_lbrows->setUniformRowHeights(true);
    LV_lbrows->setAlternatingRowColors(true);
    LV_lbrows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV_lbrows->setIconSize(QSize(kRankIconSize, kRankIconSize));
    LV_lbrows->setContextMenuPolicy(Qt::CustomContextMenu);
    LV_lbrows->setSortingEnabled(true);
    LV_lbrows->sortByColumn(Position, Qt::AscendingOrder);
    // The selection stays visible when the list loses the focus (a found player stays marked).
    QPalette palette = LV_lbrows->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::HighlightedText));
    LV_lbrows->setPalette(palette);
    QHeaderView* header = LV_lbrows->header();
    // Spare width goes to the nickname column alone; a stretching last section would take a share
    // of it.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(Nick, QHeaderView::Stretch);
    // The same columns as in fillRows, so that headings and numbers align on the right together.
    for (int c : {Position, Pid, Score, Kills, Deaths, Time, Accuracy})
        LV_lbrows->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(LV_lbrows, 1);

    auto* paging = new QHBoxLayout();
    Bu_lbfirst = Button("Bu_lbfirst", "&First", right);
    Bu_lbprev = Button("Bu_lbprev", "< &Previous", right);
    La_lbpage = new QLabel(right);
    La_lbpage->setObjectName(QStringLiteral("La_lbpage"));
    La_lbpage->setAlignment(Qt::AlignCenter);
    La_lbpage->setMinimumWidth(110);
    Bu_lbnext = Button("Bu_lbnext", "&Next >", right);
    Bu_lblast = Button("Bu_lblast", "&Last", right);
    for (QWidget* w : {static_cast<QWidget*>(Bu_lbfirst), static_cast<QWidget*>(Bu_lbprev), static_cast<QWidget*>(La_lbpage),
                       static_cast<QWidget*>(Bu_lbnext), static_cast<QWidget*>(Bu_lblast)})
        paging->addWidget(w);
    paging->addStretch(1);
    auto* playerLabel = new QLabel(QStringLiteral("Player:"), right);
    playerLabel->setObjectName(QStringLiteral("La_lbplayer"));
    Ed_lbplayer = new QLineEdit(right);
    Ed_lbplayer->setObjectName(QStringLiteral("Ed_lbplayer"));
    Ed_lbplayer->setMinimumWidth(140);
    playerLabel->setBuddy(Ed_lbplayer);
    Bu_lbfind = Button("Bu_lbfind", "Find &player", right);
    Bu_lbfindme = Button("Bu_lbfindme", "Find &me", right);
    paging->addWidget(playerLabel);
    paging->addWidget(Ed_lbplayer);
    paging->addWidget(Bu_lbfind);
    paging->addWidget(Bu_lbfindme);
    v->addLayout(paging);

    La_lbstatus = new QLabel(right);
    La_lbstatus->setObjectName(QStringLiteral("La_lbstatus"));
    La_lbstatus->setWordWrap(true);
    v->addWidget(La_lbstatus);
    // Widening the window enlarges the table side; the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({290, 690});

    // Both actions belong to the window and not to the pop-up menu, which is made anew for each
    // right click and only borrows them.
    MI_lbcopy = new QAction(QStringLiteral("&Copy Rows"), this);
    MI_lbcopy->setObjectName(QStringLiteral("MI_lbcopy"));
    MI_lblookup = new QAction(QStringLiteral("&Look Up Player"), this);
    MI_lblookup->setObjectName(QStringLiteral("MI_lblookup"));

    connect(&browser_, &LeaderboardBrowser::finished, this, &TLeaderboards::showResult);
    // Runs for mouse, keyboard and programmed changes alike, which is why showCategory only has to
    // set the current item to load a list.
    connect(TV_lbcategories, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        const QVariant index = item->data(0, kCategoryRole);
        if (!index.isValid()) {
            // A group: its first list, once the tree has finished moving to the group (a
            // current item changed inside this signal would not be shown as selected).
            if (item->childCount() > 0) {
                QTreeWidgetItem* first = item->child(0);
                item->setExpanded(true);
                QMetaObject::invokeMethod(this, [this, first] { TV_lbcategories->setCurrentItem(first); },
                                          Qt::QueuedConnection);
            }
            return;
        }
        const LeaderboardCategory c = AllLeaderboardCategories().value(index.toInt());
        // Coming back to the list already on screen sends no new request. With Overall shown, a
        // click on its group heading moves on to the group's first entry, Overall again, and the
        // rows stay.
        if (c == category_ && !shown_.rows.isEmpty()) return;
        // Set before the page is requested, because showResult drops results whose category
        // differs from category_.
        category_ = c;
        setColumnsFor(c);
        LV_lbrows->clear();
        // The old page goes together with its rows, so no paging button or lookup can refer to the
        // previous category while the new one loads. updatePaging then blanks the page texts and
        // disables the buttons.
        shown_ = LeaderboardPage{};
        shown_.category = c;
        pageShown_ = false;
        updatePaging();
        browser_.showPage(c, 1);
        setStatus(language_.text(Txt::LbLoading), false);
    });
    connect(Bu_lbfirst, &QPushButton::clicked, this, [this] { showPage(1); });
    // No bounds are needed here: showPage limits the number to the pages that exist.
    connect(Bu_lbprev, &QPushButton::clicked, this, [this] { showPage(shown_.page - 1); });
    connect(Bu_lbnext, &QPushButton::clicked, this, [this] { showPage(shown_.page + 1); });
    connect(Bu_lblast, &QPushButton::clicked, this, [this] { showPage(shown_.pages); });
    connect(Bu_lbfind, &QPushButton::clicked, this, [this] { findPlayer(Ed_lbplayer->text()); });
    connect(Ed_lbplayer, &QLineEdit::returnPressed, this, [this] { findPlayer(Ed_lbplayer->text()); });
    connect(Bu_lbfindme, &QPushButton::clicked, this, &TLeaderboards::findMe);

    auto lookUp = [this](QTreeWidgetItem* item) {
        // No item gives -1, and the range test below turns that into doing nothing, as when "Look
        // Up Player" is triggered without a current row.
        const int row = item ? item->data(0, kRowRole).toInt() : -1;
        if (row < 0 || row >= shown_.rows.size()) return;
        Q_EMIT lookupRequested(shown_.rows[row].pid, shown_.rows[row].nick);
    };
    connect(LV_lbrows, &QTreeWidget::itemDoubleClicked, this, [lookUp](QTreeWidgetItem* item, int) { lookUp(item); });
    connect(MI_lblookup, &QAction::triggered, this, [this, lookUp] { lookUp(LV_lbrows->currentItem()); });
    connect(MI_lbcopy, &QAction::triggered, this, [this] {
        const QString text = selectedRowsText();
        // Without a selection the clipboard keeps what it had.
        if (!text.isEmpty()) QApplication::clipboard()->setText(text);
    });
    connect(LV_lbrows, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (LV_lbrows->selectedItems().isEmpty()) return;
        QMenu menu(this);
        menu.addAction(MI_lbcopy);
        menu.addAction(MI_lblookup);
        // exec() blocks until the menu closes, so the menu can live on the stack.
        menu.exec(LV_lbrows->viewport()->mapToGlobal(at));
    });
    // Gives the window a title and the right columns for the initial category, with paging
    // disabled because no page has been shown.
    setColumnsFor(category_);
    updatePaging();
}

void TLeaderboards::buildTree() {
    struct Group {
        LeaderboardType type;
        const char* name;
        const char* caption;
    };
    const Group groups[] = {{LeaderboardType::Score, "score", "Score"},
                            {LeaderboardType::RisingStar, "risingstar", "Rising Stars"},
                            {LeaderboardType::Kit, "kit", "Kits"},
                            {LeaderboardType::Vehicle, "vehicle", "Vehicles"},
                            {LeaderboardType::Weapon, "weapon", "Weapons"}};
    const QList<LeaderboardCategory> all = AllLeaderboardCategories();
    // Every caption is an action of the window, so the language file reaches it by name; the
    // tree entry follows its action's text.
    auto entry = [this](QTreeWidgetItem* item, const QString& name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        item->setText(0, PlainCaption(caption));
        // The signal also fires for changes other than the text; the same caption is then simply
        // set again.
        connect(action, &QAction::changed, this, [item, action] { item->setText(0, PlainCaption(action->text())); });
    };
    for (const Group& g : groups) {
        auto* group = new QTreeWidgetItem(TV_lbcategories);
        // Enabled but not selectable: a heading can still become the current item, which makes the
        // selection handler move on to its first list.
        group->setFlags(Qt::ItemIsEnabled);
        entry(group, QStringLiteral("TI_lbgroup_") + QLatin1String(g.name), QString::fromLatin1(g.caption));
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].type != g.type) continue;
            auto* item = new QTreeWidgetItem(group);
            // Stores the position in the complete list and not within the group, since the
            // selection handler and itemOf both count that way.
            item->setData(0, kCategoryRole, i);
            item->setIcon(0, CategoryIcon(all[i]));
            entry(item, EntryName(all[i]), DefaultCaption(all[i]));
        }
        // Only the score and rising star groups start open; the others stay folded until they are
        // clicked or showCategory opens them.
        group->setExpanded(g.type == LeaderboardType::Score || g.type == LeaderboardType::RisingStar);
    }
}

QTreeWidgetItem* TLeaderboards::itemOf(const LeaderboardCategory& category) const {
    // An unknown category gives -1, which no entry carries, so the search ends with nullptr and
    // callers have to test for it.
    const int index = static_cast<int>(AllLeaderboardCategories().indexOf(category));
    for (int g = 0; g < TV_lbcategories->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = TV_lbcategories->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, kCategoryRole).toInt() == index) return group->child(i);
    }
    return nullptr;
}

void TLeaderboards::showCategory(const LeaderboardCategory& category) {
    QTreeWidgetItem* item = itemOf(category);
    if (!item) return;
    item->parent()->setExpanded(true);
    // Setting the item that is already current emits no signal and would load nothing, so the
    // first page is requested directly.
    if (TV_lbcategories->currentItem() == item) {
        showPage(1);
        return;
    }
    TV_lbcategories->setCurrentItem(item);
}

void TLeaderboards::showPage(int page) {
    // The inner max keeps the upper limit at 1 or more when no pages are known, as std::clamp
    // requires a lower limit that does not exceed the upper. With 7 pages, 8 becomes 7 and 0
    // becomes 1.
    browser_.showPage(category_, std::clamp(page, 1, std::max(shown_.pages, 1)));
    setStatus(language_.text(Txt::LbLoading), false);
}

void TLeaderboards::findPlayer(const QString& nickOrPid) {
    // Blank input sends no request but puts the cursor into the field, to show where the name
    // belongs.
    if (nickOrPid.trimmed().isEmpty()) {
        Ed_lbplayer->setFocus();
        return;
    }
    browser_.findPlayer(category_, nickOrPid);
    setStatus(language_.text(Txt::LbLoading), false);
}

void TLeaderboards::findMe() {
    // Asked on every click, so a change of the user's own player takes effect at once. A missing
    // callback counts as no player, and the status line says so.
    const QString me = ownPlayer_ ? ownPlayer_() : QString();
    if (me.trimmed().isEmpty()) {
        setStatus(language_.text(Txt::LbNoOwnPlayer), true);
        return;
    }
    findPlayer(me);
}

void TLeaderboards::setColumnsFor(const LeaderboardCategory& category) {
    const QList<LeaderboardFigure> figures = category.figures();
    // Goes through all five figures, not just those of the category, so columns hidden for the
    // previous list appear again when needed.
    for (LeaderboardFigure f : {LeaderboardFigure::Score, LeaderboardFigure::Kills, LeaderboardFigure::Deaths,
                                LeaderboardFigure::Time, LeaderboardFigure::Accuracy})
        LV_lbrows->setColumnHidden(ColumnOf(f), !figures.contains(f));
    const QTreeWidgetItem* item = itemOf(category);
    // Takes the words from the tree, so the title is in the language loaded when it is set, for
    // example "Score – Overall". A category without an entry gets an empty title.
    La_lbtitle->setText(item && item->parent() ? item->parent()->text(0) + QStringLiteral(" \u2013 ") + item->text(0) : QString());
}

void TLeaderboards::showResult(const LeaderboardResult& result) {
    // A late answer: if Combat was requested and Commander chosen before it arrived, the Combat
    // page must not fill the table. The signal still goes out, so receivers learn that the request
    // has ended.
    if (result.page.category != category_) {
        Q_EMIT resultShown(result);
        return;
    }
    const QString player = result.player;
    // Only success touches the table. After an error the rows shown before stay, and the status
    // line gives the reason in place of the loading text.
    switch (result.error) {
    case LeaderboardError::None:
        fillRows(result.page);
        // For a page with rows the empty text clears the loading message.
        setStatus(result.page.rows.isEmpty() ? language_.text(Txt::LbEmpty) : QString(), false);
        break;
    case LeaderboardError::Request:
        setStatus(language_.text(Txt::LbRequestFailed).arg(result.detail), true);
        break;
    case LeaderboardError::Rejected:
        setStatus(language_.text(Txt::LbRejected).arg(result.detail), true);
        break;
    case LeaderboardError::Unreadable:
        setStatus(language_.text(Txt::LbUnreadable).arg(result.detail), true);
        break;
    case LeaderboardError::PlayerNotFound:
        setStatus(language_.text(Txt::LbPlayerNotFound).arg(player), true);
        break;
    case LeaderboardError::NotInCategory:
        setStatus(language_.text(Txt::LbNotInList).arg(player), true);
        break;
    }
    Q_EMIT resultShown(result);
}

void TLeaderboards::fillRows(const LeaderboardPage& page) {
    // Stored first, because the row indexes given to the items below refer to this copy.
    shown_ = page;
    pageShown_ = true;
    const QList<LeaderboardFigure> figures = page.category.figures();
    // Each item enters the table as soon as it is constructed. With sorting on, the table would
    // re-sort while cells are being set, which costs time and moves rows about.
    LV_lbrows->setSortingEnabled(false);
    LV_lbrows->clear();
    QTreeWidgetItem* highlighted = nullptr;
    for (int r = 0; r < page.rows.size(); ++r) {
        const LeaderboardRow& row = page.rows[r];
        auto* item = new RowItem(LV_lbrows);
        item->setData(0, kRowRole, r);
        item->setText(Position, QString::number(row.position));
        item->setData(Position, kSortRole, static_cast<double>(row.position));
        item->setIcon(Rank, QIcon(RankPicture(row.rank, kRankIconSize)));
        item->setData(Rank, kSortRole, row.rank);
        // The tooltip is also the source of the rank's text in selectedRowsText, since the cell
        // itself shows only a picture.
        item->setToolTip(Rank, language_.arranktitel[static_cast<std::size_t>(row.rank)]);
        item->setText(Nick, row.nick);
        item->setText(Pid, row.pid);
        // Sorted as a number, so PIDs of different lengths come in the right order; text that is
        // not a number counts as 0.
        item->setData(Pid, kSortRole, row.pid.toDouble());
        item->setText(Country, row.country);
        for (LeaderboardFigure f : figures) {
            const int column = ColumnOf(f);
            // A missing figure leaves the cell blank and without a sort number, which is different
            // from a real 0.
            if (const std::optional<double> value = row.figure(f)) {
                item->setText(column, NumberText(*value, f));
                item->setData(column, kSortRole, *value);
            }
        }
        for (int c : {Position, Pid, Score, Kills, Deaths, Time, Accuracy})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The highlight is an index into the page's rows; a value outside them matches nothing and
        // the table opens without a selection.
        if (r == page.highlight) highlighted = item;
    }
    // Turning sorting on again sorts by the column the user last chose. Scrolling to the
    // highlighted player has to come after this, since the sort can move the row.
    LV_lbrows->setSortingEnabled(true);
    if (highlighted) {
        LV_lbrows->setCurrentItem(highlighted);
        LV_lbrows->scrollToItem(highlighted, QAbstractItemView::PositionAtCenter);
    } else {
        LV_lbrows->clearSelection();
        LV_lbrows->setCurrentItem(nullptr);
        LV_lbrows->scrollToTop();
    }
    updatePaging();
}

void TLeaderboards::updatePaging() {
    // Depends on pageShown_ and not on the row count, so an empty list that did arrive still shows
    // its page and total. On page 1 of 3, First and Previous are off while Next and Last are on.
    const bool any = pageShown_;
    La_lbpage->setText(any ? language_.text(Txt::LbPage).arg(shown_.page).arg(shown_.pages) : QString());
    La_lbtotal->setText(any ? language_.text(Txt::LbPlayers).arg(shown_.total) : QString());
    Bu_lbfirst->setEnabled(any && shown_.page > 1);
    Bu_lbprev->setEnabled(any && shown_.page > 1);
    Bu_lbnext->setEnabled(any && shown_.page < shown_.pages);
    Bu_lblast->setEnabled(any && shown_.page < shown_.pages);
}

void TLeaderboards::setStatus(const QString& text, bool failure) {
    La_lbstatus->setText(text);
    // The empty style sheet takes the red away again once a later status is not a failure.
    La_lbstatus->setStyleSheet(failure ? QStringLiteral("color: #b00000;") : QString());
}

QString TLeaderboards::selectedRowsText() const {
    QStringList lines;
    // Reads the rows from top to bottom as currently sorted, so the copied text matches the screen
    // and not the order of selection.
    for (int i = 0; i < LV_lbrows->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = LV_lbrows->topLevelItem(i);
        if (!item->isSelected()) continue;
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) {
            // Hidden columns are left out, so the copied columns are those the category shows.
            if (LV_lbrows->isColumnHidden(c)) continue;
            // The rank by its title, or its number while no language file has named the ranks.
            const QString title = item->toolTip(c);
            cells.append(c != Rank ? item->text(c) : title.isEmpty() ? item->data(c, kSortRole).toString() : title);
        }
        lines.append(cells.join(u'\t'));
    }
    // No line break follows the last row, and an empty selection gives an empty text, which the
    // copy action tests for.
    return lines.join(u'\n');
}

}  // namespace kelmora
