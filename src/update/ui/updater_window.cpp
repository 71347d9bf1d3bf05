/*
 * Shows the updater's window and connects it to the Updater object that does the checking and
 * updating. The constructor builds the controls at fixed positions, then creates the Updater with
 * callbacks for opening files and picking random indexes, and forwards its signals. Button clicks
 * and StartVersionCheck first copy the current address and time-out from the session, then hand
 * over to the Updater. Showing and closing the window are reported to it as well, so its work can
 * follow the window's state.
 */
#include "update/ui/updater_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ui/deferred_picture.h"
#include "service/proxy_choice.h"
#include "session/session.h"

namespace kelmora {

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 240;
constexpr int kBand = 64;

// The header band's background: a dark blue-grey gradient with a few diagonal lines.
QPixmap BandPicture() {
    QPixmap pixmap(kWidth, kBand);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, kWidth, kBand);
    g.setColorAt(0, QColor(0x2B, 0x3A, 0x4A));
    g.setColorAt(1, QColor(0x5C, 0x6E, 0x5A));
    p.fillRect(pixmap.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 24), 6));
    // The lines rise at 45 degrees from the bottom edge to the top. Starting at x = -64 puts the
    // first one from (-64, 64) to (0, 0), so the left corner is covered too.
    for (int x = -kBand; x < kWidth; x += 28) p.drawLine(x, kBand, x + kBand, 0);
    return pixmap;
}

// The icon: a circle with a downward arrow into a tray.
QPixmap IconPicture() {
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE8, 0xE8, 0xE0), 2));
    p.setBrush(QColor(0x3F, 0x6E, 0x3A));
    p.drawEllipse(2, 2, 40, 40);
    QPainterPath arrow;
    arrow.moveTo(18, 10);
    arrow.lineTo(26, 10);
    arrow.lineTo(26, 21);
    arrow.lineTo(31, 21);
    arrow.lineTo(22, 30);
    arrow.lineTo(13, 21);
    arrow.lineTo(18, 21);
    arrow.closeSubpath();
    p.setBrush(QColor(0xF2, 0xF2, 0xEA));
    p.setPen(Qt::NoPen);
    p.drawPath(arrow);
    p.setPen(QPen(QColor(0xF2, 0xF2, 0xEA), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(12, 33, 32, 33);
    return pixmap;
}

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Changes a copy of the label's own palette, so its other colours stay; WindowText is the role
// QLabel draws its text in.
void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// Uses the release key built into the program; the other constructor lets the caller supply the
// verifier.
TUpdater::TUpdater(Session& session, QWidget* parent) : TUpdater(session, SignatureVerifier::Release(), parent) {}

TUpdater::TUpdater(Session& session, std::optional<SignatureVerifier> verifier, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Updater"));
    setWindowTitle(QStringLiteral("Kelmora Updater"));
    // CustomizeWindowHint switches off the default title-bar hints, leaving a title without
    // requesting a system menu or a close button. Qt::Window keeps this a separate window even
    // with a parent. Changing flags hides a visible widget, so this belongs before the first show.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kWidth, kBand);
    // Created before its siblings in Panel1 and therefore painted beneath them.
    Im_bg = MakeLabel(QStringLiteral("Im_bg"), QString(), Panel1);
    Im_bg->setGeometry(0, 0, kWidth, kBand);
    // Painted when the updater is first shown: most starts never show it.
    PaintOnFirstShow(Im_bg, [] { return BandPicture(); });
    Image1 = MakeLabel(QStringLiteral("Image1"), QString(), Panel1);
    Image1->setGeometry(12, 10, 44, 44);
    PaintOnFirstShow(Image1, [] { return IconPicture(); });
    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPointSize(14);
    // The dark copy lies one pixel right of and below the white caption. It has to be created
    // first, since later siblings are painted on top, and both must carry the same text to look
    // like a shadow.
    La_caption2 = MakeLabel(QStringLiteral("La_caption2"), QStringLiteral("Updater"), Panel1);
    La_caption2->setFont(captionFont);
    La_caption2->setGeometry(69, 9, 300, 26);
    SetTextColour(La_caption2, QColor(0x10, 0x18, 0x20));
    La_caption = MakeLabel(QStringLiteral("La_caption"), QStringLiteral("Updater"), Panel1);
    La_caption->setFont(captionFont);
    La_caption->setGeometry(68, 8, 300, 26);
    SetTextColour(La_caption, Qt::white);
    La_captiondesc = MakeLabel(QStringLiteral("La_captiondesc"),
                               QStringLiteral("Check if a newer Kelmora Version is available"), Panel1);
    La_captiondesc->setGeometry(68, 36, 340, 20);
    SetTextColour(La_captiondesc, QColor(0xE0, 0xE4, 0xD8));

    QFont bold = font();
    bold.setBold(true);
    // The status line uses the same shadow pair, light grey beneath the normal colour, so a new
    // status text has to be set on both labels.
    La_Statusbg = MakeLabel(QStringLiteral("La_Statusbg"), QStringLiteral("Status"), this);
    La_Statusbg->setFont(bold);
    La_Statusbg->setGeometry(17, 71, kWidth - 32, 52);
    La_Statusbg->setWordWrap(true);
    SetTextColour(La_Statusbg, QColor(0xD3, 0xD3, 0xD3));
    La_status = MakeLabel(QStringLiteral("La_status"), QStringLiteral("Status"), this);
    La_status->setFont(bold);
    La_status->setGeometry(16, 70, kWidth - 32, 52);
    La_status->setWordWrap(true);

    PB_fortschritt = new QProgressBar(this);
    PB_fortschritt->setObjectName(QStringLiteral("PB_fortschritt"));
    PB_fortschritt->setRange(0, 100);
    PB_fortschritt->setValue(0);
    PB_fortschritt->setFormat(QStringLiteral("%p%"));
    PB_fortschritt->setTextVisible(true);
    PB_fortschritt->setGeometry(16, 126, kWidth - 32, 22);

    La_Speed = MakeLabel(QStringLiteral("La_Speed"), QString(), this);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    La_Speed->setFont(small);
    La_Speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    La_Speed->setGeometry(16, 150, kWidth - 32, 18);

    Bu_version = new QPushButton(QStringLiteral("&Check Version"), this);
    Bu_version->setObjectName(QStringLiteral("Bu_version"));
    // Both buttons are placed from the right edge: this one starts at 420 - 16 - 260 - 8 = 136 and
    // ends at 266, and the next starts at 274, leaving a gap of 8.
    Bu_version->setGeometry(kWidth - 16 - 2 * 130 - 8, kHeight - 48, 130, 30);
    Bu_update = new QPushButton(QStringLiteral("&Update"), this);
    Bu_update->setObjectName(QStringLiteral("Bu_update"));
    Bu_update->setGeometry(kWidth - 16 - 130, kHeight - 48, 130, 30);
    // Starts disabled, so that no update can be clicked right after construction.
    Bu_update->setEnabled(false);
    connect(Bu_version, &QPushButton::clicked, this, &TUpdater::Bu_versionClick);
    connect(Bu_update, &QPushButton::clicked, this, &TUpdater::Bu_updateClick);

    UpdaterEnvironment env;
    env.programFolder = ProgramFolder();
    env.openFile = [this](const QString& path) {
        // opener_ is tested at each call, not when the callback is made, so one set after
        // construction still takes effect.
        if (opener_) return opener_(path);
        // The desktop's default handler decides what to do with the package; it is never run here.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    // Gives an index from 0 to count - 1, so a count of 3 yields 0, 1 or 2. The count must be at
    // least 1 for the result to be a usable index.
    env.randomIndex = [](int count) {
        QRandomGenerator random = QRandomGenerator::securelySeeded();
        return static_cast<int>(random.bounded(static_cast<quint32>(count)));
    };
    // Has to exist before the connections below and before any other method runs, since they use
    // updater_ without testing it for null.
    updater_ = std::make_unique<Updater>(session_.view, session_.language, session_.messages, session_.clock,
                                         std::move(env), std::move(verifier));
    // A close asked for by the Updater takes the same path as a close by the user, so closeEvent
    // runs for both.
    connect(updater_.get(), &Updater::closeRequested, this, &QWidget::close);
    connect(updater_.get(), &Updater::languageFilesUpdated, this, &TUpdater::languageFilesUpdated);
    connect(updater_.get(), &Updater::requirementFilesUpdated, this, &TUpdater::requirementFilesUpdated);
    connect(updater_.get(), &Updater::programEndRequested, this, &TUpdater::programEndRequested);
}

TUpdater::~TUpdater() = default;

const TUpdater::Proxy& TUpdater::proxy() const { return updater_->client().proxy(); }

// Replaces the whole proxy rather than changing parts of it: when none is in use, the
// default-built value goes to the client and no old host or password lingers. prepareRequest does
// not do this, so a change of the proxy settings needs a call of its own.
void TUpdater::ApplyUpdaterProxy() {
    // The same proxy as the statistics requests: none when it is off or cannot be used.
    const ProxyChoice proxy = ProxyFromSettings(session_.settings);
    Proxy next;
    if (proxy.use) {
        next.host = proxy.host;
        next.port = proxy.port;
        next.username = proxy.username;
        next.password = proxy.password;
        next.basicAuthentication = proxy.authentication;
    }
    updater_->client().setProxy(next);
}

// Copies the address and time-out afresh before each request, so that settings changed while the
// window is open count for the next click.
void TUpdater::prepareRequest() {
    updater_->setSiteUrl(session_.addresses.update);
    updater_->client().setReadTimeOut(session_.settings.httpTimeOut);
}

// A check that is not automatic runs as if the button had been clicked and does not show the
// window itself. An automatic one shows the window only when there is an address to ask. The
// counter goes up for each call, even one without an address, but not for clicks on the button.
void TUpdater::StartVersionCheck(bool automatic) {
    ++versionChecks_;
    prepareRequest();
    if (!automatic) {
        Bu_versionClick();
        return;
    }
    // Relies on prepareRequest above having stored the current address.
    if (updater_->siteUrl().isEmpty()) {
        updater_->startupCheck(false);
        return;
    }
    // On a hidden window, show() delivers the show event before it returns, so windowShown reaches
    // the Updater ahead of startupCheck.
    show();
    updater_->startupCheck(true);
}

void TUpdater::Bu_versionClick() {
    prepareRequest();
    updater_->checkVersion();
}

void TUpdater::Bu_updateClick() {
    prepareRequest();
    updater_->update();
}

// Spontaneous events come from the window system, such as restoring a minimised window; skipping
// them keeps the window where the user put it and does not report it as newly shown.
void TUpdater::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        if (parentWidget() == nullptr) {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("MainForm") && w->isVisible()) {
                    // Centres this window on the main one. With the main window at (100, 100) and
                    // 800 by 600 in size, its centre is (499, 399); less (209, 119), the centre of
                    // this window, that puts the top left corner at (290, 280). If no visible
                    // MainForm is found, the position is left alone.
                    move(w->geometry().center() - rect().center());
                    break;
                }
            }
        }
        updater_->windowShown();
    }
}

// The Updater is told first, so whoever listens to closed() finds it already informed.
void TUpdater::closeEvent(QCloseEvent* event) {
    updater_->windowClosed();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

}  // namespace kelmora
