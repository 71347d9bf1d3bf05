/*
 * Builds the overview tab: figure groups, rank panel and favourites on the left, two report lists
 * on the right, and two overlays that belong to no layout. The constructor and the build functions
 * create the controls with object names and start values; no signal is connected and no figure is
 * filled in here. Favourite pictures are all created up front, stacked per slot, and registered
 * with a function that paints them. placeOverlays() runs on each resize, because nothing else
 * gives the overlays their place.
 */
#include "stats/ui/overview_page.h"

#include "stats/overview_layout.h"
#include "stats/reference_tables.h"
#include "stats/table_layout.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "art/field_promotion_picture.h"
#include "art/pictures.h"
#include "common/ui/captions.h"
#include "common/ui/deferred_picture.h"
#include "common/ui/view_binder.h"
#include "stats/detail_tables.h"

namespace kelmora {

namespace {

// Favourite pictures are shown at four fifths of their painted size so that all five fit
// side by side under the figure groups.
constexpr double kFavouriteScale = 0.8;

// The cast cuts off fractions: a 96 × 64 picture becomes 76 × 51, from 76.8 and 51.2.
QSize Scaled(QSize size) {
    return QSize(static_cast<int>(size.width() * kFavouriteScale),
                 static_cast<int>(size.height() * kFavouriteScale));
}

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QGroupBox* MakeGroup(const QString& name, const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(GroupTitleFromCaption(title), parent);
    group->setObjectName(name);
    // The hidden switch hides whole groups; the page keeps its shape meanwhile.
    QSizePolicy policy = group->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    group->setSizePolicy(policy);
    return group;
}

// One figure group of the core's overview layout; the values come from the view model.
QGroupBox* FigureGroup(const OverviewGroup& g, QWidget* parent) {
    QGroupBox* group = MakeGroup(QString::fromLatin1(g.groupBox), QString::fromUtf8(g.title), parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 8, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    int row = 0;
    for (const OverviewFigure& f : g.figures) {
        // Caption in column 0, value in column 1. The value label starts empty and can be found by
        // the object name the layout entry gives it.
        grid->addWidget(MakeLabel(QString::fromLatin1(f.caption), QString::fromUtf8(f.text), group), row, 0);
        QLabel* value = MakeLabel(QString::fromLatin1(f.value), QString(), group);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    // After the loop, row is one past the last figure. Stretching that empty row keeps the figures
    // together at the top: five figures fill rows 0 to 4, and row 5 takes the spare height.
    grid->setRowStretch(row, 1);
    return group;
}

// Index -1 stands for no entry yet. The fixed size keeps the surrounding layout still whether or
// not a picture is set.
QLabel* PictureLabel(const QString& name, const QString& list, QSize size, QWidget* parent) {
    QLabel* label = MakeLabel(name, QString(), parent);
    label->setProperty(ViewBinder::kPictureListProperty, list);
    label->setProperty(ViewBinder::kPictureIndexProperty, -1);
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QProgressBar* MakeGauge(const QString& name, QWidget* parent) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setTextVisible(true);
    return gauge;
}

// Object names for AddRankBlock(), filled by position in buildRankInfo(). The members share one
// type, so the compiler would not notice two swapped names; keep this order in step with the
// initialisers there.
struct RankBlockNames {
    const char* bevel;
    const char* picture;
    const char* name;
    const char* reqCaption;
    const char* statusIcon;
    const char* requirement;
    const char* gauge;
};

// One rank of the rank panel: large picture, title, requirement line with its status icon
// and the points gauge, on a sunken bevel.
void AddRankBlock(QGridLayout* grid, int row, const RankBlockNames& n, QWidget* parent) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(n.bevel));
    bevel->setFrameShape(QFrame::StyledPanel);
    bevel->setFrameShadow(QFrame::Sunken);
    // Bevel and block share this cell. The bevel is created first and so lies under the block as
    // its background.
    grid->addWidget(bevel, row, 0);

    auto* block = new QWidget(parent);
    auto* h = new QHBoxLayout(block);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(8);
    // The picture keeps its size at the top; the text column beside it has stretch 1 and takes the
    // remaining width.
    h->addWidget(PictureLabel(QString::fromLatin1(n.picture), QStringLiteral("IL_Ranksimages"),
                              QSize(kLargeRankPictureSize, kLargeRankPictureSize), block),
                 0, Qt::AlignTop);
    auto* v = new QVBoxLayout();
    v->setSpacing(2);
    QLabel* title = MakeLabel(QString::fromLatin1(n.name), QString(), block);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Rank titles and requirement texts come from the language file and can be long: they
    // wrap within the panel instead of widening the page.
    title->setWordWrap(true);
    // Ignored drops the label's width hint from the layout, which word wrap alone does not do.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(title);
    auto* req = new QHBoxLayout();
    req->setSpacing(4);
    req->addWidget(MakeLabel(QString::fromLatin1(n.reqCaption), QStringLiteral("Requirements:"), block));
    req->addWidget(PictureLabel(QString::fromLatin1(n.statusIcon), QStringLiteral("IL_reqstatus"),
                                kStatusIconSize, block));
    req->addStretch(1);
    v->addLayout(req);
    QLabel* requirement = MakeLabel(QString::fromLatin1(n.requirement), QString(), block);
    requirement->setWordWrap(true);
    requirement->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(requirement);
    // Takes the spare height, so the gauge stays at the bottom however many lines the requirement
    // wraps to.
    v->addStretch(1);
    v->addWidget(MakeGauge(QString::fromLatin1(n.gauge), block));
    h->addLayout(v, 1);
    grid->addWidget(block, row, 0);
}

// A favourite slot: a caption over a cell in which all pictures of one kind lie on top of
// each other (the core shows at most one), covered by the transparent overlay that carries
// the shown favourite's hint.
QWidget* FavouriteSlot(const QString& captionName, const QString& caption,
                       const QList<FavouritePicture>& pictures, QSize size, const QString& overlayName,
                       QWidget* parent, bool firstVisible = false) {
    auto* slot = new QWidget(parent);
    auto* v = new QVBoxLayout(slot);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    QLabel* title = MakeLabel(captionName, caption, slot);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);

    auto* cell = new QFrame(slot);
    // The extra 4 pixels hold the 2 pixel margins on both sides: a 100 × 50 picture gets a 104 ×
    // 54 cell.
    cell->setFixedSize(size + QSize(4, 4));
    cell->setFrameShape(QFrame::StyledPanel);
    cell->setFrameShadow(QFrame::Sunken);
    auto* stack = new QGridLayout(cell);
    stack->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < pictures.size(); ++i) {
        const FavouritePicture& f = pictures[i];
        QLabel* picture = MakeLabel(f.name, QString(), cell);
        picture->setFixedSize(size);
        // Fits the pixmap to the label's fixed size instead of cropping it.
        picture->setScaledContents(true);
        // The name is copied into the closure, because f refers into the caller's temporary list,
        // which is gone once the slot is built.
        PaintOnFirstShow(picture, [name = f.name] { return PictureForControl(name); });
        picture->setToolTip(f.hint);
        // At most the last picture starts visible. The others need the explicit hide, since they
        // would otherwise appear with the page and cover one another.
        picture->setVisible(firstVisible && i == pictures.size() - 1);
        stack->addWidget(picture, 0, 0);
    }
    // With an empty name there is no overlay, and the pictures' own tooltips stay reachable.
    if (!overlayName.isEmpty()) {
        QLabel* overlay = MakeLabel(overlayName, QString(), cell);
        overlay->setFixedSize(size);
        overlay->setAttribute(Qt::WA_TranslucentBackground);
        stack->addWidget(overlay, 0, 0);
        // Above the pictures, so that the mouse meets the overlay and its tooltip first.
        overlay->raise();
    }
    v->addWidget(cell, 0, Qt::AlignHCenter);
    return slot;
}

// Keeps the order of the full list, which the army slot depends on. Without a match the list is
// empty, and the slot then has its caption and a cell without pictures.
QList<FavouritePicture> Filter(const QString& prefix) {
    QList<FavouritePicture> out;
    for (const FavouritePicture& f : FavouritePictures())
        if (f.name.startsWith(prefix)) out.append(f);
    return out;
}

}  // namespace

QList<FavouritePicture> FavouritePictures() {
    QList<FavouritePicture> out;
    for (const QString& name : ref::FavouritePictures()) out.append({name, ref::FavouritePictureHint(name)});
    // Has to stay last, because the army slot starts with the last picture it is given. Its hint
    // is empty, so it has no tooltip.
    out.append({QString::fromLatin1(ref::kArmyUnknownPicture), QString()});
    return out;
}

OverviewPage::OverviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabOverview"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(5);

    // The groups are taken by position, so OverviewGroups() must hold at least three, in this
    // order.
    const std::vector<OverviewGroup>& figures = OverviewGroups();
    grid->addWidget(FigureGroup(figures[0], this), 0, 0);  // Scores & Times
    grid->addWidget(FigureGroup(figures[1], this), 1, 0);  // Teamwork
    grid->addWidget(FigureGroup(figures[2], this), 0, 1);  // Combat
    grid->addWidget(buildRankInfo(), 1, 1);

    auto* favourites = new QHBoxLayout();
    favourites->setSpacing(6);
    favourites->addWidget(buildFavourites(), 1);
    favourites->addWidget(buildArmyFavourite());
    // Row 2 runs under both figure columns. The army group gets no stretch, so spare width goes to
    // the other favourites.
    grid->addLayout(favourites, 2, 0, 1, 2);

    rightColumn_ = new QWidget(this);
    auto* right = new QVBoxLayout(rightColumn_);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(5);
    right->addWidget(buildTopTen());
    // Only the leaderboard has a stretch factor here, so it takes the spare height of the column.
    right->addWidget(buildPersonalLeaderboard(), 1);
    // The two lists show all their columns at their set widths.
    rightColumn_->setFixedWidth(501);
    grid->addWidget(rightColumn_, 0, 2, 3, 1);

    // Columns 0 and 1 share the width that the fixed right column leaves. Rows 0 and 1 share the
    // spare height, so the favourites in row 2 stay at their natural height.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);

    // The debug log lies over the two lists while it is switched on.
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->hide();
    // The log is in no layout; the member lets placeOverlays() set its geometry, which also works
    // while it is hidden, so it is in position when it gets shown.
    memo_ = memo;

    auto* hidden = new QLabel(this);
    hidden->setObjectName(QStringLiteral("Im_hidden"));
    hidden->setAlignment(Qt::AlignCenter);
    // The picture is 560 × 380 and sits centred in a label that placeOverlays() stretches over the
    // whole page.
    PaintOnFirstShow(hidden, [] { return FieldPromotionPicture(QSize(560, 380)); });
    hidden->setToolTip(QStringLiteral("Promoted in the field"));
    hidden->hide();
    hiddenPicture_ = hidden;
}


QWidget* OverviewPage::buildRankInfo() {
    QGroupBox* group = MakeGroup(QStringLiteral("GB_rankinfo"), QStringLiteral("Rank Info"), this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 8, 6, 6);
    grid->setSpacing(6);
    AddRankBlock(
        grid, 0,
        {"Be_rank", "Im_descrank", "La_Rankname", "La_rankreq1", "Im_reqrank", "La_reqrank", "PB_rank"},
        group);
    AddRankBlock(grid, 1,
                 {"Be_rank2", "Im_descranknext", "La_Ranknamenext", "La_rankreq2", "Im_reqranknext",
                  "La_reqranknext", "PB_ranknext"},
                 group);
    QLabel* highest = MakeLabel(QStringLiteral("La_highestrank"),
                                QStringLiteral("You've already reached the highest rank."), group);
    highest->setAlignment(Qt::AlignCenter);
    highest->setWordWrap(true);
    QFont bold = highest->font();
    bold.setBold(true);
    highest->setFont(bold);
    highest->hide();
    // Lies across the cells of both rank blocks, so it would overlap them if shown together with
    // them; it starts hidden.
    grid->addWidget(highest, 0, 0, 2, 1);
    return group;
}

QWidget* OverviewPage::buildFavourites() {
    QGroupBox* group = MakeGroup(QStringLiteral("GB_favorite"), QStringLiteral("Favorites"), this);
    auto* h = new QHBoxLayout(group);
    h->setContentsMargins(8, 8, 8, 6);
    h->setSpacing(10);
    // The name prefixes split one picture list into the four slots. Top alignment keeps the
    // captions on one line even when the cells differ in height.
    h->addWidget(FavouriteSlot(QStringLiteral("La_ovfavweapon"), QStringLiteral("Weapon"), Filter("Im_wea_"),
                               Scaled(kWeaponPictureSize), QStringLiteral("Im_favalpha1"), group),
                 0, Qt::AlignTop);
    h->addWidget(
        FavouriteSlot(QStringLiteral("La_ovfavvehicle"), QStringLiteral("Vehicle"), Filter("Im_veh_"),
                      Scaled(kVehiclePictureSize), QStringLiteral("Im_favalpha2"), group),
        0, Qt::AlignTop);
    h->addWidget(FavouriteSlot(QStringLiteral("La_ovfavkit"), QStringLiteral("Kit"), Filter("Im_kit_"),
                               Scaled(kKitPictureSize), QStringLiteral("Im_favalpha3"), group),
                 0, Qt::AlignTop);
    h->addWidget(FavouriteSlot(QStringLiteral("La_ovfavmap"), QStringLiteral("Map"), Filter("Im_map_"),
                               Scaled(kMapPictureSize), QStringLiteral("Im_favalpha4"), group),
                 0, Qt::AlignTop);
    h->addStretch(1);
    return group;
}

QWidget* OverviewPage::buildArmyFavourite() {
    QGroupBox* group = MakeGroup(QStringLiteral("GB_fav"), QStringLiteral("Favorites"), this);
    // The slot gets no overlay name, so the army pictures show their own tooltips, and the final
    // true makes the last one visible.
    auto* h = new QHBoxLayout(group);
    h->setContentsMargins(8, 8, 8, 6);
    // Im_army_unknown comes last in the list and is the one shown until an army is known.
    h->addWidget(FavouriteSlot(QStringLiteral("La_ovfavarmy"), QStringLiteral("Army"), Filter("Im_army"),
                               Scaled(kArmyKitPictureSize), QString(), group, true),
                 0, Qt::AlignTop);
    return group;
}

QWidget* OverviewPage::buildTopTen() {
    QGroupBox* group = MakeGroup(QStringLiteral("GB_Topten"), QStringLiteral("Top Ten"), this);
    auto* v = new QVBoxLayout(group);
    v->setContentsMargins(4, 8, 4, 4);
    v->setSpacing(4);
    auto* bar = new QHBoxLayout();
    auto* selector = new QComboBox(group);
    // The page connects neither the selector nor the buttons; their object names let outside code
    // find them.
    selector->setObjectName(QStringLiteral("CB_Topten"));
    selector->addItems({QStringLiteral("Overall"), QStringLiteral("Commander"), QStringLiteral("Teamwork"),
                        QStringLiteral("Combat")});
    selector->setCurrentIndex(0);
    selector->setMinimumWidth(140);
    bar->addWidget(selector);
    bar->addStretch(1);
    // Every leaderboard, page by page, in a window of its own.
    auto* more = new QPushButton(QStringLiteral("&More\u2026"), group);
    more->setObjectName(QStringLiteral("Bu_MoreTT"));
    bar->addWidget(more);
    auto* refresh = new QPushButton(QStringLiteral(" &Refresh"), group);
    refresh->setObjectName(QStringLiteral("Bu_RefreshTT"));
    bar->addWidget(refresh);
    v->addLayout(bar);
    // The result is dereferenced directly, so kListTopTen must have an entry in the table layout.
    QTreeWidget* list = MakeReportList(*FindListLayout(QString::fromLatin1(kListTopTen)), group);
    // This group has no stretch in the right column, so the minimum secures the list's height when
    // space is short.
    list->setMinimumHeight(206);
    v->addWidget(list, 1);
    return group;
}

QWidget* OverviewPage::buildPersonalLeaderboard() {
    QGroupBox* group =
        MakeGroup(QStringLiteral("GB_Leaderboard"), QStringLiteral("Personal Leaderboard"), this);
    auto* v = new QVBoxLayout(group);
    v->setContentsMargins(4, 8, 4, 4);
    v->setSpacing(4);
    v->addWidget(
        MakeReportList(*FindListLayout(QString::fromLatin1(kListLeaderboard)), group), 1);
    auto* bar = new QHBoxLayout();
    bar->addStretch(1);
    auto* refresh = new QPushButton(QStringLiteral(" &Refresh"), group);
    refresh->setObjectName(QStringLiteral("Bu_RefreshPL"));
    bar->addWidget(refresh);
    v->addLayout(bar);
    return group;
}

void OverviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt lets the page's layout act on a resize before this handler runs, so rightColumn_ already
    // has its new geometry here.
    placeOverlays();
}

void OverviewPage::placeOverlays() {
    if (memo_ && rightColumn_) {
        // Log and column are both children of the page, so the column's geometry can be used
        // unchanged.
        memo_->setGeometry(rightColumn_->geometry());
        memo_->raise();
    }
    if (hiddenPicture_) {
        // rect() covers the whole page. This overlay is raised last and therefore lies above the
        // log if both are visible; raise() does not show a hidden widget.
        hiddenPicture_->setGeometry(rect());
        hiddenPicture_->raise();
    }
}

}  // namespace kelmora
