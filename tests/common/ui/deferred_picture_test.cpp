// Pictures painted at the first show of their label: nothing is painted for a label that stays
// hidden, the picture is there once the label (or the page holding it) is shown, it is painted
// once, and a picture set on the label meanwhile is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "common/ui/deferred_picture.h"

namespace kelmora {
namespace {

QPixmap Filled(const QColor& colour) {
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

TEST(DeferredPicture, PaintsOnceWhenTheLabelIsFirstShown) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* shownWithPage = new QLabel(&page);
    auto* hiddenOnPage = new QLabel(&page);
    layout->addWidget(shownWithPage);
    layout->addWidget(hiddenOnPage);
    hiddenOnPage->hide();
    int paintedShown = 0, paintedHidden = 0;
    PaintOnFirstShow(shownWithPage, [&] {
        ++paintedShown;
        return Filled(Qt::red);
    });
    PaintOnFirstShow(hiddenOnPage, [&] {
        ++paintedHidden;
        return Filled(Qt::blue);
    });
    EXPECT_EQ(paintedShown + paintedHidden, 0) << "nothing is painted before the page shows";
    EXPECT_TRUE(shownWithPage->pixmap().isNull());

    page.show();
    QApplication::processEvents();
    EXPECT_EQ(paintedShown, 1);
    EXPECT_EQ(shownWithPage->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(paintedHidden, 0) << "a label hidden on the page waits for its own show";

    hiddenOnPage->show();
    EXPECT_EQ(paintedHidden, 1);
    EXPECT_EQ(hiddenOnPage->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));

    // Hidden and shown again, with the page too: no second painting.
    hiddenOnPage->hide();
    page.hide();
    page.show();
    hiddenOnPage->show();
    QApplication::processEvents();
    EXPECT_EQ(paintedShown, 1);
    EXPECT_EQ(paintedHidden, 1);
}

TEST(DeferredPicture, AVisibleLabelIsPaintedAtOnceAndAPictureSetMeanwhileWins) {
    QLabel visible;
    visible.show();
    PaintOnFirstShow(&visible, [] { return Filled(Qt::green); });
    EXPECT_EQ(visible.pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));

    QLabel hidden;
    int painted = 0;
    PaintOnFirstShow(&hidden, [&] {
        ++painted;
        return Filled(Qt::green);
    });
    hidden.setPixmap(Filled(Qt::yellow));
    hidden.show();
    QApplication::processEvents();
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(hidden.pixmap().toImage().pixelColor(0, 0), QColor(Qt::yellow));
}

}  // namespace
}  // namespace kelmora
