/*
 * Creates and places the controls of the description panels by hand, without layout managers. The
 * constructors build pictures, headings and requirement lines as named children with placeholder
 * texts. Filling the labels later changes the widths they need, so relayout() has to run
 * afterwards to move the gauges. The ribbon and medal panel keeps its rows and height, while the
 * badge panel can push lines down and grow.
 */
#include "stats/ui/award_panels_ui.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "art/award_pictures.h"
#include "common/ui/captions.h"
#include "common/ui/view_binder.h"
#include "stats/award_panels.h"

namespace kelmora {

namespace {

constexpr int kGaugeGap = 10;     // between a label's end and its gauge
constexpr int kLineStep = 18;     // from a gauge's top to the next line, or to a gauge below
constexpr int kStatusWidth = 20;  // status picture and its gap before the label

QLabel* Label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The list name and index are stored as dynamic properties under ViewBinder's keys, with -1 for no
// entry. The label has neither text nor pixmap yet, so its size is set here.
QLabel* Picture(const QString& name, const char* list, QSize size, QWidget* parent) {
    QLabel* label = Label(name, QString(), parent);
    label->setProperty(ViewBinder::kPictureListProperty, QString::fromLatin1(list));
    label->setProperty(ViewBinder::kPictureIndexProperty, -1);
    label->resize(size);
    return label;
}

QString Numbered(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }

// Creates the three controls of a line without placing them. Callers must move the status picture,
// since both relayout() functions take positions from it.
RequirementLine MakeLine(const QString& status, const QString& label, const QString& gauge, const QString& text,
                         QWidget* parent) {
    RequirementLine line;
    line.status = Picture(status, "IL_reqstatus", QSize(16, 16), parent);
    line.label = Label(label, text, parent);
    line.gauge = MakeRequirementGauge(gauge, parent);
    return line;
}

void PlaceLabel(QLabel* label, int x, int y) {
    // The gauge position is computed from the label's width, so the size must follow the text
    // before that width is read.
    label->adjustSize();
    label->move(x, y);
}

// A language file may have given the headings other texts since they were placed.
void FitHeadings(QWidget* panel) {
    // The name prefix picks La_Voraussetzung1 to 4 and leaves the other labels at their sizes.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("La_Voraussetzung"))) label->adjustSize();
    }
}

}  // namespace

QProgressBar* MakeRequirementGauge(const QString& name, QWidget* parent) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(name);
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setTextVisible(true);
    gauge->setFormat(QStringLiteral("%p%"));
    gauge->setAlignment(Qt::AlignCenter);
    gauge->setFixedSize(100, 12);
    QFont font = gauge->font();
    font.setPixelSize(9);
    gauge->setFont(font);
    // isHidden() reports this explicit hide even while the whole panel is not on screen;
    // layoutColumn() relies on that to tell unused gauges apart.
    gauge->hide();
    return gauge;
}

// ---- ribbons and medals -------------------------------------------------------------------

AwardDescriptionPanel::AwardDescriptionPanel(Kind kind, QWidget* parent) : QGroupBox(parent) {
    const bool ribbons = kind == Kind::Ribbons;
    setObjectName(ribbons ? QStringLiteral("GB_describbons") : QStringLiteral("GB_descmedals"));
    setTitle(GroupTitleFromCaption(ribbons ? QStringLiteral("Description - Ribbons")
                                           : QStringLiteral("Description - Medals")));
    const QSize pictureSize = ribbons ? kRibbonPictureSize : kMedalPictureSize;
    QLabel* picture = Picture(ribbons ? QStringLiteral("Im_rbdesc") : QStringLiteral("Im_medesc"),
                              ribbons ? kRibbonPictureList : kMedalPictureList, pictureSize, this);
    picture->move(12, 22);
    QLabel* name = Label(ribbons ? QStringLiteral("La_ribname") : QStringLiteral("La_medalname"), QString(), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The texts start 28 pixels right of the picture: one 95 wide puts the column at 12 + 95 + 28
    // = 135.
    const int column = 12 + pictureSize.width() + 28;
    name->move(column, 20);
    name->resize(600, 18);
    if (!ribbons) {
        QLabel* count = Label(QStringLiteral("La_medesczahl"), QStringLiteral("x0"), this);
        count->setFont(bold);
        // Overlaps the picture's right edge by 4 pixels and starts 16 above its lower edge.
        // Created later, the count is drawn above the picture.
        count->move(12 + pictureSize.width() - 4, 22 + pictureSize.height() - 16);
    }
    QLabel* heading = Label(ribbons ? QStringLiteral("La_Voraussetzung3") : QStringLiteral("La_Voraussetzung4"),
                            QStringLiteral("Requirements:"), this);
    PlaceLabel(heading, column, 40);
    for (int s = 0; s < 4; ++s) {
        lines_[s] = ribbons ? MakeLine(Numbered("Im_req", s + 1), Numbered("La_req", s + 1),
                                       Numbered("PB_Reqri", s + 1), Numbered("Requirement #", s + 1), this)
                            : MakeLine(Numbered("Im_reqme", s + 1), Numbered("La_reqme", s + 1),
                                       Numbered("PB_Reqme", s + 1), Numbered("Requirement #", s + 1), this);
        const int top = 60 + 20 * s;
        lines_[s].status->move(column, top);
        PlaceLabel(lines_[s].label, column + kStatusWidth, top);
        lines_[s].gauge->move(column + kStatusWidth, top + 2);
    }
    // The four lines, 20 apart from 60 on, need 148 pixels with the margin. The picture decides
    // only when it is taller than 114, as 22 + 114 + 12 = 148.
    setFixedHeight(std::max(22 + pictureSize.height() + 12, 60 + 20 * 4 + 8));
    relayout();
}

void AwardDescriptionPanel::relayout() {
    FitHeadings(this);
    // Only the x of a gauge varies here: a label at 155 that is 80 wide puts it at 155 + 80 + 10 =
    // 245. The row follows the status picture, which stays where the constructor put it.
    for (RequirementLine& line : lines_) {
        line.label->adjustSize();
        line.gauge->move(line.label->x() + line.label->width() + kGaugeGap, line.status->y() + 2);
    }
}

// ---- badges -------------------------------------------------------------------------------

namespace {
constexpr int kCurrentColumn = 132;  // status pictures of the current level
constexpr int kNextDivider = 520;
constexpr int kNextColumn = 642;     // status pictures of the next level
constexpr int kFirstLine = 53;
}  // namespace

BadgeDescriptionPanel::BadgeDescriptionPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("GB_descbadges"));
    setTitle(GroupTitleFromCaption(QStringLiteral("Description - Badges")));
    picture_ = Picture(QStringLiteral("Im_badesc"), kBadgePictureList, kBadgePictureSize, this);
    picture_->move(12, 18);
    QLabel* nextPicture = Picture(QStringLiteral("Im_badescnext"), kBadgePictureList, kBadgePictureSize, this);
    nextPicture->move(kNextDivider + 12, 18);

    dividers_[0] = new QFrame(this);
    dividers_[0]->setObjectName(QStringLiteral("Be_badesc"));
    dividers_[0]->setFrameShape(QFrame::VLine);
    dividers_[0]->setFrameShadow(QFrame::Sunken);
    dividers_[0]->setGeometry(kCurrentColumn - 12, 20, 2, 100);
    dividers_[1] = new QFrame(this);
    dividers_[1]->setObjectName(QStringLiteral("Be_banext"));
    dividers_[1]->setFrameShape(QFrame::VLine);
    dividers_[1]->setFrameShadow(QFrame::Sunken);
    dividers_[1]->setGeometry(kNextDivider, 20, 2, 100);

    QFont bold = font();
    bold.setBold(true);
    for (const auto& [name, x] : {std::pair{"La_baname1", kCurrentColumn}, std::pair{"La_baname2", kNextColumn}}) {
        QLabel* label = Label(QLatin1String(name), QString(), this);
        label->setFont(bold);
        label->setGeometry(x, 18, kNextDivider - kCurrentColumn - 10, 18);
    }
    PlaceLabel(Label(QStringLiteral("La_Voraussetzung1"), QStringLiteral("Requirements:"), this), kCurrentColumn, 35);
    PlaceLabel(Label(QStringLiteral("La_Voraussetzung2"), QStringLiteral("Requirements (Next Badge):"), this),
               kNextColumn, 35);
    for (int s = 0; s < 3; ++s) {
        current_[s] = MakeLine(Numbered("Im_reqba", s + 1), Numbered("La_reqba", s + 1), Numbered("PB_Reqba", s + 1),
                               Numbered("Requirement #", s + 1), this);
        next_[s] = MakeLine(Numbered("Im_reqbanext", s + 1), Numbered("La_reqbanext", s + 1),
                            Numbered("PB_Reqnextba", s + 1), Numbered("Requirement #", s + 1), this);
        // The x set here is final, and layoutColumn() reads it back to place label and gauge; the
        // y is only a start value that it overwrites.
        current_[s].status->move(kCurrentColumn, kFirstLine + 18 * s);
        next_[s].status->move(kNextColumn, kFirstLine + 18 * s);
    }
    relayout();
}

int BadgeDescriptionPanel::layoutColumn(std::array<RequirementLine, 3>& lines, const int limits[3]) {
    int top = kFirstLine;
    int gaugeTop = top;
    for (int s = 0; s < 3; ++s) {
        RequirementLine& line = lines[s];
        line.status->move(line.status->x(), top);
        PlaceLabel(line.label, line.status->x() + kStatusWidth, top);
        const bool wide = line.label->width() > limits[s];
        gaugeTop = wide ? top + kLineStep : top;
        const int left = wide ? line.label->x() : line.label->x() + line.label->width() + kGaugeGap;
        line.gauge->move(left, gaugeTop);
        // The next line starts under this gauge, or at its place when it is hidden and the
        // line had no room for it anyway.
        top = line.gauge->isHidden() && wide ? gaugeTop : gaugeTop + kLineStep;
    }
    return gaugeTop;
}

void BadgeDescriptionPanel::relayout() {
    FitHeadings(this);
    // The limits keep a gauge beside its label inside the column. In the left one labels start at
    // 152, so 152 + 255 + 10 + 100 = 517 stays before the divider at 520.
    static const int kCurrentLimits[3] = {225, 225, 255};
    static const int kNextLimits[3] = {255, 255, 255};
    const int currentThird = layoutColumn(current_, kCurrentLimits);
    const int nextThird = layoutColumn(next_, kNextLimits);
    int height = std::max(currentThird, nextThird) + 22;
    // With three short lines the third gauge is at 89 and the sum is 111. For a 96 high picture
    // that is under 126, so the height becomes 119; one gauge on a line of its own gives 107 + 22
    // = 129, which is kept.
    if (height < picture_->height() + 30) height = picture_->height() + 23;
    setFixedHeight(height);
    for (QFrame* divider : dividers_) divider->setGeometry(divider->x(), 20, 2, height - 30);
}

}  // namespace kelmora
