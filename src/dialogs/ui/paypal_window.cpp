#include "dialogs/ui/paypal_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "common/ini_file.h"
#include "common/messages.h"
#include "common/ui/star_shape.h"
#include "common/ui/web_address.h"
#include "common/settings.h"
#include "service/request.h"
#include "stats/session.h"

namespace kelmora {

namespace {

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 100;

// The donation picture: a dark banner with a medal and the appeal, painted by us.
QPixmap DonationPicture() {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(0x2b, 0x33, 0x24));
    sky.setColorAt(1, QColor(0x0c, 0x0e, 0x0a));
    p.fillRect(picture.rect(), sky);

    // A ribbon and a gold star medal on the left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8a, 0x1c, 0x1c));
    p.drawRect(QRectF(34, 6, 28, 38));
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(44, 6, 8, 38));
    const QPainterPath star = StarPath(QPointF(48, 66), 26, 11.0 / 26.0);
    QLinearGradient gold(0, 40, 0, 92);
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    gold.setColorAt(1, QColor(0xb8, 0x86, 0x0b));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x6b, 0x4e, 0x07), 1.2));
    p.drawPath(star);

    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xe0, 0x7a));
    p.drawText(QRectF(96, 14, 370, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Support Kelmora, Soldier!"));
    QFont body = QApplication::font();
    p.setFont(body);
    p.setPen(QColor(0xe6, 0xe6, 0xe6));
    p.drawText(QRectF(96, 50, 370, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Kelmora is free. A donation keeps it up to date - click here."));
    return picture;
}

// The donation picture as a link: a click opens the donation page.
class PictureLink : public QLabel {
public:
    PictureLink(std::function<void()> open, QWidget* parent) : QLabel(parent), open_(std::move(open)) {
        setPixmap(DonationPicture());
        setFixedSize(kPictureWidth, kPictureHeight);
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
    // Black, with light text: the program's style sheet gives the colours.
    setAttribute(Qt::WA_StyledBackground);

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
    setFixedSize(sizeHint());

    connect(RB_windowsshow, &QCheckBox::clicked, this, &TPaypal::RB_windowsshowClick);
    connect(Bu_Close, &QPushButton::clicked, this, &QWidget::close);
}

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
