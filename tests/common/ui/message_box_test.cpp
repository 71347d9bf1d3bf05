// Which window the message box belongs to: the one the user is looking at, so that it opens
// above every Kelmora window, including the progress window and others that stay on top.
#include "common/ui/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "common/ui/modal_window.h"

namespace kelmora {
namespace {

struct Opened {
    QWidget* parent = nullptr;
    bool seen = false;
};

// Shows one message and records, while the box is open, whom it belongs to.
Opened ShowOne(QWidget* owner) {
    SetNonInteractive(false);
    Opened opened;
    TMessageBox box(owner);
    QTimer::singleShot(50, owner, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            if (!mb || !mb->isVisible()) continue;
            opened.seen = true;
            opened.parent = mb->parentWidget();
            mb->accept();
        }
    });
    box.showMessage(MessageType::Error, QStringLiteral("boom"));
    return opened;
}

TEST(MessageBoxPlacement, OpensAboveAWindowThatStaysOnTop) {
    QWidget main;
    main.show();
    QWidget progress(&main, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress.show();
    const Opened opened = ShowOne(&main);
    ASSERT_TRUE(opened.seen);
    // The window manager keeps a dialog above the window it belongs to (the desktop tests show
    // it on a real one).
    EXPECT_EQ(opened.parent, &progress) << "the box belongs to the window on top";
}

TEST(MessageBoxPlacement, BelongsToTheModalWindowThatIsOpen) {
    QWidget main;
    main.show();
    QWidget options(&main, Qt::Window);
    options.setWindowModality(Qt::ApplicationModal);
    options.show();
    const Opened opened = ShowOne(&main);
    ASSERT_TRUE(opened.seen);
    EXPECT_EQ(opened.parent, &options) << "closing the box gives the options window its focus back";
}

TEST(MessageBoxPlacement, OpensOverItsOwnerWhenNothingStaysOnTop) {
    QWidget main;
    main.show();
    QWidget hiddenOnTop(&main, Qt::Window | Qt::WindowStaysOnTopHint);  // never shown
    const Opened opened = ShowOne(&main);
    ASSERT_TRUE(opened.seen);
    EXPECT_EQ(opened.parent, &main);
}

TEST(MessageBoxPlacement, StaysOpenWhenTheWindowOnTopCloses) {
    QWidget main;
    main.show();
    QWidget progress(&main, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    progress.show();
    // The lookup completes while the box is open: the progress window hides.
    QTimer::singleShot(20, &main, [&] { progress.hide(); });
    const Opened opened = ShowOne(&main);
    EXPECT_TRUE(opened.seen) << "the box was still open after the window on top closed";
}

TEST(MessageBoxDetails, TechnicalDetailsGoBehindShowDetails) {
    SetNonInteractive(false);
    QWidget main;
    main.show();
    TMessageBox box(&main);
    QString text;
    QString details;
    QTimer::singleShot(50, &main, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            if (!mb || !mb->isVisible()) continue;
            text = mb->text();
            details = mb->detailedText();
            mb->accept();
        }
    });
    box.showDetailedMessage(MessageType::Error, QStringLiteral("Connection error: nobody answered."),
                            QStringLiteral("Failed to connect to 127.0.0.1 port 1"));
    EXPECT_EQ(text, QStringLiteral("Connection error: nobody answered.")) << "the sentence alone";
    EXPECT_EQ(details, QStringLiteral("Failed to connect to 127.0.0.1 port 1"));
    ASSERT_EQ(box.shown().size(), 1);
    EXPECT_EQ(box.shown().first().text, text);
}

// The texts of the message boxes open now, sorted.
QStringList OpenBoxTexts() {
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) texts << mb->text();
    texts.sort();
    return texts;
}

void AnswerOpenBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* mb = qobject_cast<QMessageBox*>(w); mb && mb->isVisible()) mb->accept();
}

// A failure that repeats while its box waits for the user (a timed lookup every minute against
// a service that is down) opens no second box; another failure opens its own, and once the box
// was answered the same failure opens one again.
TEST(MessageBoxRepeats, TheSameMessageWhileItsBoxIsOpenOpensNoSecondBox) {
    SetNonInteractive(false);
    QWidget main;
    main.show();
    TMessageBox box(&main);
    const QString down = QStringLiteral("HTTP-Error: 500"), full = QStringLiteral("The disk is full.");
    bool repeatReturned = false;
    QStringList openWhileNested;
    QTimer::singleShot(20, &main, [&] {
        box.showMessage(MessageType::Error, down);  // the box of the same text is still open
        repeatReturned = true;
        QTimer::singleShot(20, &main, [&] {
            openWhileNested = OpenBoxTexts();
            AnswerOpenBoxes();
        });
        box.showMessage(MessageType::Error, full);
    });
    box.showMessage(MessageType::Error, down);
    EXPECT_TRUE(repeatReturned) << "the repeat returned at once";
    EXPECT_EQ(openWhileNested, (QStringList{down, full})) << "one box each";
    EXPECT_TRUE(box.open().isEmpty());
    EXPECT_EQ(box.shown(), (QList<ShownMessage>{{MessageType::Error, down}, {MessageType::Error, full}}))
        << "the repeat was not shown";

    QTimer::singleShot(20, &main, [&] {
        openWhileNested = OpenBoxTexts();
        AnswerOpenBoxes();
    });
    box.showMessage(MessageType::Error, down);
    EXPECT_EQ(openWhileNested, QStringList{down}) << "answered, the same failure opens a box again";
    EXPECT_EQ(box.shown().size(), 3);
    // Information with the same text is another kind of message.
    QTimer::singleShot(20, &main, [&] {
        QTimer::singleShot(20, &main, [&] {
            openWhileNested = OpenBoxTexts();
            AnswerOpenBoxes();
        });
        box.showMessage(MessageType::Information, down);
    });
    box.showMessage(MessageType::Error, down);
    EXPECT_EQ(openWhileNested, (QStringList{down, down}));
}

}  // namespace
}  // namespace kelmora
