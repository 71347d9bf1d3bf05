// The award tabs: painted pictures (every award its own, grey and coloured, levels apart),
// painting only what is shown, clicks reaching the panels, and the badge panel's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabWidget>
#include <set>

#include "art/award_pictures.h"
#include "art/pictures.h"
#include "common/messages.h"
#include "common/ui/view_binder.h"
#include "service/stats_table.h"
#include "stats/award_catalogue.h"
#include "session/session.h"
#include "stats/ui/award_image.h"
#include "stats/ui/award_pages.h"
#include "stats/ui/award_panels_ui.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

using namespace awards;

// Converts to one format first, so that equal pixels give equal bytes. ARGB32 takes four bytes per
// pixel and leaves no padding between rows, and the byte array copies the data before the image is
// gone.
QByteArray Bytes(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Mean saturation of the covered pixels: near 0 for a grey picture.
double Saturation(const QPixmap& pixmap) {
    // Partly transparent pixels are left out, so soft edges do not distort the mean.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) {
                sum += QColor(image.pixel(x, y)).hsvSaturationF();
                ++n;
            }
    // A picture without a fully opaque pixel counts as grey and does not divide by zero.
    return n ? sum / n : 0;
}

TEST(AwardPictures, EveryAwardHasItsOwnGreyAndColouredPicture) {
    // Shared by badges, ribbons and medals, so a ribbon that looks like a medal is caught too.
    std::set<QByteArray> seen;
    const auto check = [&](const QPixmap& pixmap, QSize size, bool grey, const std::string& what) {
        // ASSERT leaves just the lambda, so the remaining pictures are still checked after a null
        // one.
        ASSERT_FALSE(pixmap.isNull()) << what;
        // Compared in device-independent pixels, so the result doesn't hang on the screen's scale
        // factor.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), size) << what;
        EXPECT_TRUE(seen.insert(Bytes(pixmap)).second) << what << " looks like another picture";
        if (grey) {
            // The gap between 0.02 and 0.1 keeps grey and coloured clearly apart while leaving
            // room for rounding in the grey tones.
            EXPECT_LT(Saturation(pixmap), 0.02) << what;
        } else {
            EXPECT_GT(Saturation(pixmap), 0.1) << what;
        }
    };
    // Badge pictures lie in blocks of kBadgeLevels, and the first of each block is the grey one.
    for (int i = 0; i < kBadgeImages; ++i)
        check(BadgePicture(i), kBadgePictureSize, i % kBadgeLevels == 0, "badge picture " + std::to_string(i));
    for (int r = 0; r < kRibbonCount; ++r) {
        check(RibbonPicture(r, true), kRibbonPictureSize, false, "ribbon " + std::to_string(r));
        check(RibbonPicture(r, false), kRibbonPictureSize, true, "grey ribbon " + std::to_string(r));
    }
    for (int m = 0; m < kMedalCount; ++m) {
        check(MedalPicture(m, true), kMedalPictureSize, false, "medal " + std::to_string(m));
        check(MedalPicture(m, false), kMedalPictureSize, true, "grey medal " + std::to_string(m));
    }
    // One past the end and -1 must both give a null picture.
    EXPECT_TRUE(BadgePicture(kBadgeImages).isNull());
    EXPECT_TRUE(RibbonPicture(-1, true).isNull());
    // The list holds two pictures for each ribbon, the coloured and the grey one.
    EXPECT_EQ(AwardListCount(kRibbonPictureList), 2 * kRibbonCount);
}

// The session needs a sink, but no test here looks at messages.
class NoMessages : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// Builds the three award pages in a real tab widget around a session, with a binder carrying view
// changes to the widgets. The window starts hidden; tests that depend on visibility show it
// themselves.
class AwardTabs : public ::testing::Test {
protected:
    AwardTabs() {
        window.setObjectName(QStringLiteral("MainForm"));
        binder.setPictureSource(&PictureFromList);
        // Qt's parent relation owns the tab widget and, through it, the pages, so the plain
        // pointers below are never deleted here.
        tabs = new QTabWidget(&window);
        badges = new BadgesPage(s.awardPanels, tabs);
        ribbons = new RibbonsPage(s.awardPanels, tabs);
        medals = new MedalsPage(s.awardPanels, tabs);
        tabs->addTab(badges, "Badges");
        tabs->addTab(ribbons, "Ribbons");
        tabs->addTab(medals, "Medals");
        tabs->resize(1008, 640);
        window.resize(1008, 640);
    }
    // Finds a widget by object name anywhere below the window. The result is null if the name or
    // the type does not match.
    template <typename T = QWidget>
    T* find(const char* name) {
        return window.findChild<T*>(QLatin1String(name));
    }
    // Sends the press straight to the widget and returns after it was handled. No hit test takes
    // place, so the caller must pick the picture that really lies on top.
    void click(QWidget* w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    // The order matters: the session takes sink and clock, and the binder takes the session's view
    // and the window, so each is built after what it uses and destroyed before it.
    NoMessages sink;
    test::TestClock clock;
    Session s{sink, clock};
    QWidget window;
    ViewBinder binder{s.view, window};
    QTabWidget* tabs;
    BadgesPage* badges;
    RibbonsPage* ribbons;
    MedalsPage* medals;
};

// A tab's pictures are painted when it is shown and let go when it is left, so the three award
// tabs never hold more than one tab's worth of pictures.
TEST_F(AwardTabs, PicturesArePaintedWhileTheirTabIsShown) {
    const auto paintedCount = [&] {
        int n = 0;
        for (AwardImage* image : window.findChildren<AwardImage*>()) n += image->painted();
        return n;
    };
    // Each badge level and both versions of a ribbon or medal have a widget of their own, so the
    // counts below are far smaller than this total.
    EXPECT_EQ(window.findChildren<AwardImage*>().size(), kBadgeImages + 2 * kRibbonCount + 2 * kMedalCount);
    EXPECT_EQ(paintedCount(), 0);
    window.show();
    // Lets the pending show and paint events run before counting.
    QApplication::processEvents();
    const int afterShow = paintedCount();
    EXPECT_EQ(afterShow, kBadgeCount);  // only the grey badge pictures of the open tab
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    // No award is held, so one picture per medal is painted, not two, and the badge tab has let
    // its pictures go.
    EXPECT_EQ(paintedCount(), kMedalCount);
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(paintedCount(), kBadgeCount);
    window.hide();
    // Checked without processing events: hiding the window must release the pictures at once.
    EXPECT_EQ(paintedCount(), 0);
}

TEST_F(AwardTabs, ClicksFillThePanelsAndTheAnswerShowsHeldAwards) {
    s.state.LookupCompleted = true;
    // A score of 100 against the 200 needed in the next line is what makes the gauge read 50.
    s.state.mainStats = std::make_unique<TStats>(TStats::fromTokens({"H", "scor", "D", "100"}));
    // Row 6 is the first slot of badge picture 2, the veteran engineer badge.
    s.requirements.badgeRequirements[3 * 2] = {"p", "200", "scor"};
    // Each "D" starts an award: its id, then the level or count. This gives the engineer badge at
    // level 1, one ribbon, and a medal held twice.
    ReadAwardsAnswer(QStringLiteral("D\t1031105\t1\t1100000000\tD\t3040109\t1\t1100000000\tD\t2051907\t2\t5"), s.awards);
    // Reading the answer changes just the award state; publishing carries it into the view, from
    // which the binder updates the widgets.
    PublishAwards(s.awards, s.view);
    window.show();
    QApplication::processEvents();
    // At level 1 the basic picture shows while the veteran one stays hidden.
    EXPECT_TRUE(find("Im_1031105_1")->isVisible());
    EXPECT_FALSE(find("Im_1031105_2")->isVisible());
    EXPECT_EQ(find<QLabel>("La_2051907")->text(), "x2");

    click(find("Im_1031105_1"));  // the basic picture lies on top of the grey one
    EXPECT_EQ(find<QLabel>("La_baname1")->text(), "Basic Engineer Combat Badge");
    // The second line of the panel names the next level, and the gauge checked below measures the
    // way to it.
    EXPECT_EQ(find<QLabel>("La_baname2")->text(), "Veteran Engineer Combat Badge");
    auto* gauge = find<QProgressBar>("PB_Reqnextba1");
    EXPECT_EQ(gauge->value(), 50);
    EXPECT_FALSE(gauge->isHidden());
    EXPECT_EQ(gauge->toolTip(), QStringLiteral("100 / 200 ") + s.language.msg(Msg::Points));
    EXPECT_FALSE(find<QLabel>("Im_badesc")->pixmap().isNull());

    tabs->setCurrentIndex(1);
    click(find("Im_3040109"));
    EXPECT_EQ(find<QLabel>("La_ribname")->text(), "Air Defense Ribbon");
    tabs->setCurrentIndex(2);
    // The suffix _0 names the grey picture. This medal is not in the answer, so its count reads
    // x0.
    click(find("Im_2051919_0"));
    EXPECT_EQ(find<QLabel>("La_medalname")->text(), "Silver Star");
    EXPECT_EQ(find<QLabel>("La_medesczahl")->text(), "x0");
}

// The panel places its lines from the top down, and each position depends on how much room the
// line above took.
TEST_F(AwardTabs, BadgePanelPutsTheGaugeBelowALongLabel) {
    BadgeDescriptionPanel* panel = badges->panel();
    const auto& lines = panel->current();
    lines[0].label->setText(QStringLiteral("Short"));
    lines[1].label->setText(QString(80, u'W'));  // far wider than 225 pixels
    lines[2].label->setText(QStringLiteral("Short"));
    // The window is never shown here, so the layout has to go by whether a gauge is hidden itself,
    // not by whether it can be seen.
    for (const auto& line : lines) line.gauge->show();
    // New texts and visibility take effect on the positions checked here once relayout has run.
    panel->relayout();
    EXPECT_EQ(lines[0].gauge->y(), 53);
    // A short label has its gauge on the same line, 10 pixels to the right.
    EXPECT_EQ(lines[0].gauge->x(), lines[0].label->x() + lines[0].label->width() + 10);
    EXPECT_EQ(lines[1].label->y(), 53 + 18);
    EXPECT_EQ(lines[1].gauge->x(), lines[1].label->x());  // below its label
    // Rows are 18 pixels apart: the long label sits at 71, its gauge at 89, and the third line
    // begins at 107.
    EXPECT_EQ(lines[1].gauge->y(), 53 + 36);
    EXPECT_EQ(lines[2].label->y(), 53 + 54);
    // The height follows the last gauge: 107 + 22 = 129.
    EXPECT_EQ(panel->height(), lines[2].gauge->y() + 22);

    // A hidden gauge under a long label leaves its place to the next line.
    lines[1].gauge->hide();
    panel->relayout();
    // Without the gauge the long label takes a single row, so the third line moves up from 107 to
    // 89.
    EXPECT_EQ(lines[2].label->y(), 53 + 36);
}

// Each tab, once open, shows its own award pictures: every picture it shows is painted, and the
// tab differs from the other tabs. With KELMORA_AWARD_PNG_DIR=folder the pictures are also saved there for
// a person to look at.
TEST_F(AwardTabs, EachTabShowsItsOwnPictures) {
    // Counts distinct colours, a simple way to tell a painted picture from plain background.
    const auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
        return seen.size();
    };
    // Unset or empty means that no files are written; the checks run either way.
    const QString dir = qEnvironmentVariable("KELMORA_AWARD_PNG_DIR");
    if (!dir.isEmpty()) QDir().mkpath(dir);
    window.show();
    std::set<QByteArray> shown;
    for (int t = 0; t < 3; ++t) {
        tabs->setCurrentIndex(t);
        // The pictures are painted when the tab is shown, so that must have happened before the
        // grab.
        QApplication::processEvents();
        const QPixmap grab = tabs->grab();
        ASSERT_FALSE(grab.isNull()) << "tab " << t;
        // Where an award picture lies, the tab shows a picture, not the bare page.
        const QImage image = grab.toImage().convertToFormat(QImage::Format_ARGB32);
        // Counts the pictures checked, as a tab without visible pictures would otherwise pass
        // unnoticed.
        int pictures = 0;
        for (AwardImage* award : tabs->currentWidget()->findChildren<AwardImage*>()) {
            // Hidden pictures belong to awards or levels not held, and the spot where they lie
            // proves nothing about them.
            if (!award->isVisible()) continue;
            ++pictures;
            // Translated into the tab widget's coordinates, because the grabbed image covers that
            // whole widget and not just the page.
            const QRect at(award->mapTo(tabs, QPoint(0, 0)), award->size());
            EXPECT_GT(colours(image.copy(at)), 10u) << "tab " << t << ": " << award->objectName().toStdString();
        }
        EXPECT_GT(pictures, 0) << "tab " << t;
        // Compares the whole grab with those of the earlier tabs, so a tab change that had no
        // effect fails here.
        EXPECT_TRUE(shown.insert(Bytes(grab)).second) << "tab " << t << " shows what another tab showed";
        if (!dir.isEmpty()) grab.save(dir + QStringLiteral("/tab%1.png").arg(t));
    }
}

}  // namespace
}  // namespace kelmora
