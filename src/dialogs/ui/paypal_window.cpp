/*
 * Shows the donation reminder and handles its three controls. A left click on the picture runs a
 * callback that works out the donation address and opens it, ticking the box writes the setting
 * immediately, and the button closes the window. Each showing centres the window on the visible
 * main window, and each close event ends with the closed() signal.
 */
#include "dialogs/ui/paypal_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "art/donation_picture.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/ui/deferred_picture.h"
#include "common/ui/web_address.h"
#include "common/settings.h"
#include "service/request.h"
#include "session/session.h"

namespace kelmora {

namespace {

// The donation picture as a link: a click opens the donation page.
class PictureLink : public QLabel {
public:
    PictureLink(std::function<void()> open, QWidget* parent) : QLabel(parent), open_(std::move(open)) {
        // Painted when the reminder is first shown: most starts never show it.
        PaintOnFirstShow(this, [] { return DonationPicture(); });
        // The size is fixed up front because the picture is not painted yet when the window
        // measures its layout; an empty label would make the window too small.
        setFixedSize(kDonationPictureSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) open_();
    }

private:
    std::function<void()> open_;
};

}  // namespace

TPaypal::TPaypal(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), session_(session) {
    setObjectName(QStringLiteral("Paypal"));
    setWindowTitle(QStringLiteral("Support Kelmora, Soldier!"));
    setWindowOpacity(245.0 / 255.0);
    // Black, with light text.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    setPalette(dark);
    setAutoFillBackground(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    // The address is taken at the click: the command line may name the update site later.
    auto* picture = new PictureLink(
        [this] {
            OpenWebAddress(DonationPageUrl(session_.addresses), session_.messages,
                           session_.language.text(Txt::NoDonationPage));
        },
        this);
    picture->setObjectName(QStringLiteral("spSkinLinkImage1"));
    v->addWidget(picture);
    auto* row = new QHBoxLayout();
    RB_windowsshow = new QCheckBox(QStringLiteral(" &Don't show this window again"), this);
    RB_windowsshow->setObjectName(QStringLiteral("RB_windowsshow"));
    row->addWidget(RB_windowsshow);
    row->addStretch(1);
    Bu_Close = new QPushButton(QStringLiteral("&Close"), this);
    Bu_Close->setObjectName(QStringLiteral("Bu_Close"));
    row->addWidget(Bu_Close);
    v->addLayout(row);
    // Has to follow the last addLayout(), since the hint covers only what the layout already
    // holds.
    setFixedSize(sizeHint());

    // clicked, unlike toggled, fires only for the user's own action, so ticking the box from code
    // would not write the file.
    connect(RB_windowsshow, &QCheckBox::clicked, this, &TPaypal::RB_windowsshowClick);
    connect(Bu_Close, &QPushButton::clicked, this, &QWidget::close);
}

// The setting is the inverse of the tick: ticked stores false. A failed write is caught here and
// shown as a message, because an exception must not leave a slot and pass through Qt's event loop.
void TPaypal::RB_windowsshowClick() {
    try {
        session_.config.setBool(keys::showpaypalform, !RB_windowsshow->isChecked());
    } catch (const IniWriteError& e) {
        session_.messages.showMessage(MessageType::Error, e.message());
    }
}

void TPaypal::showEvent(QShowEvent* event) {
    // Opens centred on the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("MainForm") && w->isVisible()) {
            // For example, a 301 by 201 frame centred on (500, 400) gets its top left corner at
            // (350, 300). Without a visible MainForm no position is set here.
            QRect frame = frameGeometry();
            frame.moveCenter(w->frameGeometry().center());
            move(frame.topLeft());
            break;
        }
    }
    QWidget::showEvent(event);
}

void TPaypal::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

}  // namespace kelmora
