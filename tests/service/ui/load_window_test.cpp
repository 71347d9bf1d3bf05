/*
 * Tests the progress window as a view of a ViewModel. Entries whose keys start with "Load" drive
 * its visibility, texts, gauges and colours, and the tests write such entries and then look at the
 * real widgets. Control also runs the other way: showing the window writes the overall maximum
 * into the model, and its close button marks it as hidden there. Some checks need a window that is
 * already shown, so those tests first set "Load" visible.
 */
#include "service/ui/load_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "common/view_model.h"

using namespace kelmora;

namespace {

class TLoadTest : public ::testing::Test {
protected:
    // A fixture member, so it is built before the TLoad in each test body and outlives it.
    ViewModel view;
};

}  // namespace

TEST_F(TLoadTest, StartsAsTheEmptyProgressWindow) {
    TLoad load(view);
    EXPECT_EQ(load.objectName(), "Load");
    EXPECT_EQ(load.windowTitle(), "Receiving Data");
    EXPECT_TRUE(load.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(load.windowFlags() & Qt::WindowStaysOnTopHint);
    // One step of 1/255 is about 0.004, so the tolerance of 0.01 leaves room for an opacity
    // rounded to such steps.
    EXPECT_NEAR(load.windowOpacity(), 210.0 / 255.0, 0.01);
    EXPECT_FALSE(load.isVisible());

    EXPECT_EQ(load.La_status->objectName(), "La_status");
    EXPECT_EQ(load.La_status->text(), "Status");
    EXPECT_TRUE(load.La_status->font().bold());
    for (QProgressBar* gauge : {load.PB_fortschritt, load.PB_fortschrittgesamt}) {
        EXPECT_TRUE(gauge->isTextVisible());
        EXPECT_EQ(gauge->format(), "%p%");
    }
    EXPECT_EQ(load.PB_fortschrittgesamt->maximum(), 100);
    EXPECT_EQ(load.Bu_schliessen->text(), QString::fromUtf8(" &Schlie\u00dfen"));
    // isHidden() looks at the button's own state. isVisible() would be false here in any case, as
    // the window itself is not shown yet.
    EXPECT_TRUE(load.Bu_schliessen->isHidden());
}

TEST_F(TLoadTest, RendersTheViewModel) {
    // Entries written before the window exists count as well as later ones.
    view.setText("Load/La_status", "Player data");
    // Built after the text was written, so the constructor must pick up what the model already
    // holds and not just wait for changes.
    TLoad load(view);
    EXPECT_EQ(load.La_status->text(), "Player data");

    // Has to come before the checks of the close button below, because a child widget counts as
    // visible only while its window is.
    view.setVisible("Load", true);
    EXPECT_TRUE(load.isVisible());

    view.setMaximum("Load/PB_fortschritt", 5000);
    view.setValue("Load/PB_fortschritt", 1250);
    EXPECT_EQ(load.PB_fortschritt->maximum(), 5000);
    EXPECT_EQ(load.PB_fortschritt->value(), 1250);
    // 1250 of 5000 is 25%.
    EXPECT_EQ(load.PB_fortschritt->text(), "25%");
    view.setValue("Load/PB_fortschrittgesamt", 40);
    EXPECT_EQ(load.PB_fortschrittgesamt->value(), 40);

    const struct {
        StatusColor colour;
        QColor shown;
    } colours[] = {// the one status palette, the same as the main window's status labels
                   {StatusColor::Lime, QColor(0x00, 0xC8, 0x00)},
                   {StatusColor::Red, QColor(0xD0, 0x10, 0x10)},
                   {StatusColor::Black, QColor(0, 0, 0)}};
    for (const auto& c : colours) {
        view.setColor("Load/La_status", c.colour);
        EXPECT_EQ(load.La_status->palette().color(QPalette::WindowText), c.shown);
    }

    // The failure state: overall gauge hidden, close button shown.
    view.setVisible("Load/PB_fortschrittgesamt", false);
    view.setVisible("Load/Bu_schliessen", true);
    EXPECT_FALSE(load.PB_fortschrittgesamt->isVisible());
    EXPECT_TRUE(load.Bu_schliessen->isVisible());

    view.setVisible("Load", false);
    EXPECT_FALSE(load.isVisible());
    // Entries of other windows are none of its business.
    view.setText("La_status", "main window");
    // The key written last has no "Load/" prefix, so the label keeps the text from the start of
    // the test.
    EXPECT_EQ(load.La_status->text(), "Player data");
}

TEST_F(TLoadTest, ShowingItSetsTheOverallMaximumAndCentresIt) {
    QWidget main;
    main.setGeometry(100, 100, 900, 700);
    main.show();
    TLoad load(view, &main);
    // A value other than 100, so that the reset on showing can be seen.
    view.setMaximum("Load/PB_fortschrittgesamt", 7);
    EXPECT_EQ(load.PB_fortschrittgesamt->maximum(), 7);

    view.setVisible("Load", true);
    // The maximum is put back in the model as well as in the gauge, so the two do not drift apart.
    EXPECT_EQ(view.maximum("Load/PB_fortschrittgesamt"), 100);
    EXPECT_EQ(load.PB_fortschrittgesamt->maximum(), 100);
    const QPoint offset = load.frameGeometry().center() - main.frameGeometry().center();
    // Centres are whole pixels, and odd and even sizes round differently, hence the small
    // tolerance.
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(TLoadTest, CloseButtonClosesTheWindowForTheViewModelToo) {
    TLoad load(view);
    view.setVisible("Load", true);
    view.setVisible("Load/Bu_schliessen", true);
    ASSERT_TRUE(load.Bu_schliessen->isVisible());
    int clicks = 0;
    QObject::connect(&load, &TLoad::closeClicked, [&] { ++clicks; });

    // click() emits its signals before it returns, so the results can be checked without
    // processing events.
    load.Bu_schliessen->click();
    EXPECT_EQ(clicks, 1);  // the owner cancels what the window shows
    EXPECT_FALSE(load.isVisible());
    // Closing has to reach the model too, or code asking it would still take the window for open.
    EXPECT_FALSE(view.isVisible("Load"));

    // It opens again with the next lookup.
    view.setVisible("Load", true);
    EXPECT_TRUE(load.isVisible());
}

// Texts longer than the window is wide wrap onto more lines, and the window grows to show
// them all, instead of being cut off at both edges.
TEST_F(TLoadTest, LongStatusTextsWrapAndTheWindowGrowsToShowThem) {
    TLoad load(view);
    view.setVisible("Load", true);
    view.setText("Load/La_status", "Requesting data...");
    // Layout and resizing may wait for posted events, so these are processed before any size is
    // read.
    QApplication::processEvents();
    // The height with a one-line text, against which each longer text is measured.
    const int oneLine = load.height();
    EXPECT_TRUE(load.La_status->wordWrap());

    // The first two texts contain a line break of their own; the last has none and gets its extra
    // lines from wrapping alone.
    for (const char* text : {"The received data could not be read.\nThe statistics service may have sent incomplete data.",
                             "Die empfangenen Daten konnten nicht gelesen werden.\nDer Statistikdienst hat "
                             "m\u00f6glicherweise unvollst\u00e4ndige Daten gesendet.",
                             "Spieler nicht gefunden (Invalid Syntax! The nickname contains characters the service "
                             "does not allow)"}) {
        SCOPED_TRACE(text);
        view.setText("Load/La_status", QString::fromUtf8(text));
        QApplication::processEvents();
        QLabel* label = load.La_status;
        EXPECT_LE(label->geometry().right(), load.rect().right());
        EXPECT_GE(label->geometry().left(), 0);
        // heightForWidth() gives the height the wrapped text needs at the current width; a lower
        // label would cut off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every line has room";
        EXPECT_GT(load.height(), oneLine);
    }
}

// A failed request turns the byte gauge red and full, without a percentage that would read
// as progress; the next lookup brings the working gauge back.
TEST_F(TLoadTest, AFailedRequestTurnsTheByteGaugeRed) {
    TLoad load(view);
    view.setVisible("Load", true);
    QProgressBar* gauge = load.PB_fortschritt;
    // Draws the gauge into an image and tests one pixel, a quarter of the way across at half
    // height. The limits leave room for shading: the palette's red of 208, 16, 16 passes easily.
    // Fractions of the image size keep the spot the same at any display scaling.
    auto reddish = [&] {
        const QImage shot = gauge->grab().toImage();
        const QColor c = shot.pixelColor(shot.width() / 4, shot.height() / 2);
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    };
    // At value 0 an ordinary bar has nothing filled at the tested spot, so red there shows that
    // the failure state fills the gauge regardless of its value.
    view.setValue("Load/PB_fortschritt", 0);
    view.setColor("Load/PB_fortschritt", StatusColor::Red);
    EXPECT_TRUE(reddish()) << "red even when no byte arrived";
    EXPECT_FALSE(gauge->isTextVisible());
    view.setMaximum("Load/PB_fortschritt", 2000);
    // 500 of 2000 would be 25%; neither a new maximum nor a new value may end the failure state.
    view.setValue("Load/PB_fortschritt", 500);
    EXPECT_TRUE(reddish()) << "later bytes of other requests leave the failure shown";

    // The colour alone ends the failure state. The value is then written again, and the percentage
    // is back at 25%.
    view.setColor("Load/PB_fortschritt", StatusColor::Black);
    view.setValue("Load/PB_fortschritt", 500);
    EXPECT_FALSE(reddish());
    EXPECT_TRUE(gauge->isTextVisible());
    EXPECT_EQ(gauge->text(), "25%");
}
