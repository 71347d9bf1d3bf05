// The Unlocks page: pictures stacked per weapon, what an answer shows, the description panel.
// With KELMORA_PNG_DIR set, the page is also saved there as unlocks_page.png.
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "art/pictures.h"
#include "art/unlock_pictures.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/ui/view_binder.h"
#include "session/session.h"
#include "stats/ui/unlocks_page.h"
#include "stats/unlocks.h"
#include "support/program_home.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Swallows the messages the session would report, so the fixture can build a Session without a
// dialog or a recording sink.
class NullSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

class UnlocksPageTest : public ::testing::Test {
protected:
    // If the ASSERT fails, gtest skips the test body but still runs TearDown, which copes because
    // resetting an empty unique_ptr does nothing. The language texts are loaded before the page is
    // built, and applyAll() runs once the page is in the window, so its labels exist when the
    // view's state is carried over to them.
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        session_ = std::make_unique<Session>(sink_, clock_);
        LoadLanguageVariables(home_.path(), session_->language);
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 620);
        page_ = new UnlocksPage(*session_, window_.get());
        window_->setLayout(new QHBoxLayout);
        window_->layout()->addWidget(page_);
        binder_ = new ViewBinder(session_->view, *window_, window_.get());
        binder_->setPictureSource(&PictureFromList);
        binder_->applyAll();
        window_->show();
    }
    // The window goes first: its child binder_ was built on session_->view, so the view has to
    // outlive the widgets. The program folder is cleared while home_ still exists, because home_
    // deletes its folder when the fixture is destroyed.
    void TearDown() override {
        window_.reset();
        session_.reset();
        SetProgramFolder(QString());
    }
    // Searches the whole widget tree under the window and gives nullptr when no QLabel has that
    // name. Only click() checks for that; panel() needs its labels to be there.
    QLabel* label(const QString& name) const { return window_->findChild<QLabel*>(name); }
    // Sends the press and release straight to the label, so it also works for a picture that is
    // covered by its partner. sendEvent() delivers at once, so whatever the click changes directly
    // can be checked on return. The ASSERT leaves only this helper, not the calling test.
    void click(const QString& name) {
        QLabel* picture = label(name);
        ASSERT_NE(picture, nullptr) << name.toStdString();
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &press);
        QCoreApplication::sendEvent(picture, &release);
    }
    // Reads the panel into a list with the title at index 0 and value n at index n, the same
    // layout as a row of arweadesc. That is why panel().mid(1) can be compared with a row from its
    // entry 1 on.
    QStringList panel() const {
        QStringList texts{label(QStringLiteral("La_Weaponname"))->text()};
        for (int n = 1; n <= kWeaponProperties; ++n) texts.append(label(WeaponValueLabel(n))->text());
        return texts;
    }

    QTemporaryDir home_;
    NullSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QWidget> window_;
    // Both raw pointers belong to window_, which deletes them as its children; they dangle once
    // TearDown has reset it.
    UnlocksPage* page_ = nullptr;
    ViewBinder* binder_ = nullptr;
};

TEST_F(UnlocksPageTest, EveryWeaponHasItsTwoPicturesAndThePanelItsControls) {
    EXPECT_EQ(page_->objectName(), "TabUnlocks");
    for (const char* group : {"GB_bf2unlocks", "GB_sfunlocks", "GB_descweapons"})
        EXPECT_NE(window_->findChild<QWidget*>(QString::fromLatin1(group)), nullptr) << group;
    for (int p = 0; p < kUnlockWeapons; ++p) {
        const UnlockWeapon& w = UnlockWeapons()[p];
        QLabel* locked = label(QString::fromLatin1(w.locked));
        QLabel* unlocked = label(QString::fromLatin1(w.unlocked));
        ASSERT_TRUE(locked && unlocked) << w.code;
        EXPECT_EQ(locked->geometry(), unlocked->geometry());  // at the same place
        EXPECT_EQ(locked->toolTip(), QString::fromUtf8(w.name));
        EXPECT_FALSE(locked->isHidden());
        EXPECT_TRUE(unlocked->isHidden());  // nothing looked up yet
        // Painted when first shown; the locked picture is a different (greyed, padlocked) one.
        EXPECT_TRUE(unlocked->pixmap().isNull());
        // Showing the picture makes it load its pixmap, which was still null a line earlier. It is
        // hidden again below, since its visibility stands for an unlocked weapon.
        unlocked->show();
        EXPECT_FALSE(locked->pixmap().isNull());
        EXPECT_FALSE(unlocked->pixmap().isNull());
        EXPECT_NE(locked->pixmap().toImage(), unlocked->pixmap().toImage());
        unlocked->hide();
        // Qt draws later siblings over earlier ones, so index 1 among the parent's labels puts the
        // unlocked picture above the locked one at index 0. In the opposite order, showing it
        // would change nothing on screen.
        EXPECT_EQ(unlocked->parentWidget()->findChildren<QLabel*>().indexOf(unlocked), 1);  // on top
    }
    EXPECT_EQ(label(QStringLiteral("La_Weaponname"))->text(), "Weaponname:");
    EXPECT_EQ(label(QStringLiteral("La_weprop9"))->text(), "Deviation stand / crouch / prone:");
    EXPECT_EQ(label(QStringLiteral("La_wedesc9"))->text(), "0 / 0 / 0");
    EXPECT_EQ(label(QStringLiteral("La_wedesc7"))->text(), "-");
}

TEST_F(UnlocksPageTest, AnswerShowsUnlockedPicturesAndClicksDescribeTheWeapon) {
    // ShowUnlocks gets only the view, not the page, so these checks also cover the binder that
    // carries visibility to the labels. Codes 11 and 111 have state s and appear; 22 has n and
    // stays hidden.
    ShowUnlocks(QStringLiteral("O\nH\tid\tstate\nD\t11\ts\nD\t22\tn\nD\t111\ts\n$\t9\t$"), session_->view);
    EXPECT_FALSE(label(QStringLiteral("Im_11"))->isHidden());
    EXPECT_TRUE(label(QStringLiteral("Im_22"))->isHidden());
    EXPECT_FALSE(label(QStringLiteral("Im_111"))->isHidden());

    // A click on the locked picture describes the weapon as a click on the unlocked one does.
    click(QStringLiteral("Image58"));
    const QStringList fromLocked = panel();
    EXPECT_EQ(fromLocked[0], "G3 (" + session_->language.arweadesc[2][0] + ")");
    EXPECT_EQ(label(QStringLiteral("Im_wedesc"))->toolTip(), "G3");
    // The answer left 22 locked, so its unlocked picture is shown through the view before being
    // clicked.
    session_->view.setVisible(QStringLiteral("Im_22"), true);
    click(QStringLiteral("Im_22"));
    EXPECT_EQ(panel(), fromLocked);
    EXPECT_FALSE(label(QStringLiteral("Im_wedesc"))->pixmap().isNull());

    // The M95's texts 10 to 16 share their names with the MP7's texts 0 to 6: empty.
    click(QStringLiteral("Image62"));
    // Value 10 is the first of the empty ones and value 9 the last that is filled, so the pair
    // pins down the exact boundary.
    EXPECT_TRUE(label(WeaponValueLabel(10))->text().isEmpty());
    EXPECT_FALSE(label(WeaponValueLabel(9))->text().isEmpty());

    page_->ShowDefaultDescription();
    EXPECT_TRUE(panel()[0].startsWith(QLatin1String("DAO-12 (")));
    // Entry 0 of the row is skipped on both sides because the title shows it in brackets after the
    // weapon's name.
    EXPECT_EQ(panel().mid(1), QStringList(session_->language.arweadesc[6].begin() + 1, session_->language.arweadesc[6].end()));

    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        ShowUnlocks(QStringLiteral("O\nH\tid\tstate\nD\t11\ts\nD\t22\ts\nD\t44\ts\nD\t77\ts\nD\t88\ts\nD\t555\ts\n$\t9\t$"),
                    session_->view);
        page_->ShowDefaultDescription();
        // Lets pending layout and paint events run, so the grab shows the state just set.
        QCoreApplication::processEvents();
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/unlocks_page.png"));
    }
}

}  // namespace
}  // namespace kelmora
