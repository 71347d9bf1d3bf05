/*
 * Builds the page of weapon pictures with the description panel beside them, and turns clicks into
 * descriptions. The constructor lays out both weapon panels from one shared table and gives the
 * controls the object names by which they are found later. A click travels from a picture through
 * its callback to Im_11Click, which looks the weapon up by that name and passes its text index,
 * picture index and hint on to ShowWeaponDescription. That function writes to the session's view
 * model, so after construction nothing here sets the panel's labels directly.
 */
#include "stats/ui/unlocks_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

#include "art/unlock_pictures.h"
#include "common/ui/captions.h"
#include "common/ui/deferred_picture.h"
#include "common/ui/view_binder.h"
#include "session/session.h"
#include "stats/unlocks.h"

namespace kelmora {

namespace {

// The sixteen property captions of the description panel.
const char* const kPropertyCaptions[kWeaponProperties] = {
    "Magazine capacity:", "Extra magazines:", "Damage:", "Rounds per minute:", "Reload time:", "Draw time:",
    "Fire modes:", "Min deviation:", "Deviation stand / crouch / prone:", "Deviation mod (zoomed):",
    "Deviation added per shot:", "Recoil:", "Zoom magnification (fold):", "Recoil (zoomed):",
    "Shots to kill non armor:", "Shots to kill armor:"};

// Text a value label holds until a description is written over it. The special cases follow the
// captions: value 7 belongs to the fire modes, and value 9 to the deviation for three stances,
// hence three zeros.
QString DesignValue(int n) {
    if (n == 7) return QStringLiteral("-");
    if (n == 9) return QStringLiteral("0 / 0 / 0");
    return QStringLiteral("0");
}

// A weapon picture that reports clicks.
class ClickablePicture : public QLabel {
public:
    // The picture is painted when the label is first shown (the page may never be opened).
    ClickablePicture(const QString& name, const QString& hint, std::function<QPixmap()> picture, QWidget* parent,
                     std::function<void(const QString&)> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        // The callback reports this name, so it has to be one of the two picture names in the
        // weapon table for Im_11Click to recognise it.
        setObjectName(name);
        setToolTip(hint);
        PaintOnFirstShow(this, std::move(picture));
        setFixedSize(kUnlockPictureSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Qt sends the release to the label where the press began, even when the pointer has left it,
    // so the test against rect() lets the user cancel a click by dragging away.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_(objectName());
        QLabel::mouseReleaseEvent(event);
    }

private:
    // A plain callback, so that the class needs neither Q_OBJECT nor a signal of its own.
    std::function<void(const QString&)> onClick_;
};

QLabel* Label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

UnlocksPage::UnlocksPage(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TabUnlocks"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);
    h->setSpacing(8);
    auto* left = new QVBoxLayout();
    left->setSpacing(8);
    left->addWidget(buildPanel(QStringLiteral("GB_bf2unlocks"), QStringLiteral("Bf2 - Unlocks"), false));
    left->addWidget(buildPanel(QStringLiteral("GB_sfunlocks"),
                               QStringLiteral("Special Forces & Euro Forces - Unlocks"), true));
    left->addStretch(1);
    h->addLayout(left);
    // Stretch 1 hands the spare width to the description, while the weapon panels keep the width
    // they ask for.
    h->addWidget(buildDescription(), 1);
}

// Goes through the whole table and keeps the weapons of one group. Two counters are needed: p, the
// place in the table, selects the artwork, while slot counts the weapons kept and selects the grid
// cell. P90 (EF), for example, has p = 12 but slot = 5 in the second panel.
QWidget* UnlocksPage::buildPanel(const QString& name, const QString& title, bool specialForces) {
    auto* group = new QGroupBox(GroupTitleFromCaption(title), this);
    group->setObjectName(name);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 10, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    const auto click = [this](const QString& picture) { Im_11Click(picture); };
    int slot = 0;
    for (int p = 0; p < kUnlockWeapons; ++p) {
        const UnlockWeapon& w = UnlockWeapons()[p];
        if (w.specialForces != specialForces) continue;
        const QString hint = QString::fromUtf8(w.name);
        // The locked picture lies beneath; the unlocked one, created later, lies on top of it.
        auto* tile = new QWidget(group);
        auto* stack = new QGridLayout(tile);
        // Without margins the two pictures share one cell and cover each other exactly.
        stack->setContentsMargins(0, 0, 0, 0);
        // p is captured by value because the picture is painted on first show, when the loop
        // variable no longer exists.
        stack->addWidget(new ClickablePicture(QString::fromLatin1(w.locked), hint, [p] { return UnlockPicture(p, true); },
                                              tile, click),
                         0, 0);
        auto* unlocked = new ClickablePicture(QString::fromLatin1(w.unlocked), hint,
                                              [p] { return UnlockPicture(p, false); }, tile, click);
        // Opaque, so that nothing of the locked picture (its padlock) shows through.
        unlocked->setAutoFillBackground(true);
        stack->addWidget(unlocked, 0, 0);
        auto* caption = new QLabel(hint, group);
        caption->setAlignment(Qt::AlignHCenter);
        QFont small = caption->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        caption->setFont(small);
        // Three weapons take two grid rows, pictures above captions: slot 5 goes to row 2, column
        // 2 with its caption in row 3, and slot 6 begins row 4.
        const int row = (slot / 3) * 2, column = slot % 3;
        grid->addWidget(tile, row, column, Qt::AlignHCenter);
        grid->addWidget(caption, row + 1, column);
        ++slot;
    }
    return group;
}

QWidget* UnlocksPage::buildDescription() {
    auto* group = new QGroupBox(GroupTitleFromCaption(QStringLiteral("Description - Weapons")), this);
    group->setObjectName(QStringLiteral("GB_descweapons"));
    auto* v = new QVBoxLayout(group);
    v->setContentsMargins(10, 12, 10, 10);
    v->setSpacing(6);
    QLabel* picture = Label(QString::fromLatin1(kWeaponPicture), QString(), group);
    picture->setProperty(ViewBinder::kPictureListProperty, QString::fromLatin1(kUnlockPictureList));
    // -1 lies outside the indexes 0 to 27 that UnlockPictureIndex gives for the fourteen weapons,
    // so no weapon is selected yet.
    picture->setProperty(ViewBinder::kPictureIndexProperty, -1);
    picture->setFixedSize(kUnlockPictureSize * 2);
    picture->setScaledContents(true);
    v->addWidget(picture, 0, Qt::AlignHCenter);
    QLabel* name = Label(QString::fromLatin1(kWeaponName), QStringLiteral("Weaponname:"), group);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    name->setFont(bold);
    v->addWidget(name);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    // n counts from 1 as the object names do, while captions and grid rows count from 0, hence n -
    // 1.
    for (int n = 1; n <= kWeaponProperties; ++n) {
        grid->addWidget(Label(QStringLiteral("La_weprop%1").arg(n), QString::fromLatin1(kPropertyCaptions[n - 1]), group),
                        n - 1, 0);
        QLabel* value = Label(WeaponValueLabel(n), DesignValue(n), group);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(170);
        grid->addWidget(value, n - 1, 1);
    }
    grid->setColumnStretch(0, 1);
    v->addLayout(grid);
    v->addStretch(1);
    return group;
}

// Tries both picture names of each weapon; a name that is not in the table changes nothing.
// "Image57" is the locked picture at p = 2, so the panel gets picture 2 * 2 + 1 = 5 and
// description 4.
void UnlocksPage::Im_11Click(const QString& objectName) {
    for (int p = 0; p < kUnlockWeapons; ++p) {
        const UnlockWeapon& w = UnlockWeapons()[p];
        const bool locked = objectName == QLatin1String(w.locked);
        if (!locked && objectName != QLatin1String(w.unlocked)) continue;
        const auto* picture = findChild<QLabel*>(objectName);
        // The tooltip is read from the control, so a hint changed since construction reaches the
        // description; the built-in name is the fallback.
        const QString hint = picture ? picture->toolTip() : QString::fromUtf8(w.name);
        ShowWeaponDescription(session_.view, session_.language, w.description, UnlockPictureIndex(p, locked), hint);
        return;
    }
}

// Takes the hint from table row 0, whereas ShowDefaultWeaponDescription searches for
// kDefaultDescription. Both mean the same weapon as long as that description stays in row 0.
void UnlocksPage::ShowDefaultDescription() {
    const auto* dao = findChild<QLabel*>(QString::fromLatin1(UnlockWeapons()[0].unlocked));
    ShowDefaultWeaponDescription(session_.view, session_.language,
                                 dao ? dao->toolTip() : QString::fromUtf8(UnlockWeapons()[0].name),
                                 session_.state.record.unlocks);
}

}  // namespace kelmora
