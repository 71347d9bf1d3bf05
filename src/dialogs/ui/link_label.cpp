/*
 * Provides two widgets that open a web address on a left click and one that scrolls text. The link
 * label and the picture each keep an address and hand it to OpenUrl, which ignores an empty one.
 * The credits box is driven by a timer: a tick changes offset_ and asks for a repaint, and
 * paintEvent works out the lines' places from that offset.
 */
#include "dialogs/ui/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace kelmora {

namespace {

// At one pixel per tick this gives 25 pixels a second.
constexpr int kCreditsTickMs = 40;

void OpenUrl(const QString& url) {
    if (!url.isEmpty()) QDesktopServices::openUrl(QUrl(url));
}

}  // namespace

WebLinkLabel::WebLinkLabel(QWidget* parent) : QLabel(parent) {}

void WebLinkLabel::setUrl(const QString& url, const QString& fallback) {
    url_ = url;
    QFont f = font();
    // An empty address also takes back the underline, link colour and hand cursor, since a label
    // can be set more than once.
    f.setUnderline(!url.isEmpty());
    setFont(f);
    setForegroundRole(url.isEmpty() ? QPalette::WindowText : QPalette::Link);
    setCursor(url.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setText(url.isEmpty() ? fallback : url);
}

void WebLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) OpenUrl(url_);
}

HeaderPicture::HeaderPicture(QWidget* parent) : QWidget(parent) {}

void HeaderPicture::setUrl(const QString& url) {
    url_ = url;
    setCursor(url.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void HeaderPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, width(), height());
    band.setColorAt(0, QColor(0x1f, 0x26, 0x19));
    band.setColorAt(1, QColor(0x5a, 0x66, 0x44));
    p.fillRect(rect(), band);
    if (!emblem_) return;
    // A five-pointed star in a ring: the program's emblem.
    const QPointF c(width() - height() * 0.6, height() / 2.0);
    // Sizes follow the height: at 70 pixels the star's tips lie 23.8 from the centre and the ring
    // 29.8, within the 35 to the upper and lower edge.
    const qreal outer = height() * 0.34;
    p.setPen(QPen(QColor(0xd8, 0xc8, 0x7a), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, outer + 6, outer + 6);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? outer * 0.42 : outer;
        // Ten corners, 36 degrees apart, start straight up because y grows downwards. Even ones
        // lie on the outer radius, odd ones at 0.42 of it, which makes five points.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setBrush(QColor(0xd8, 0xc8, 0x7a));
    p.drawPath(star);
}

void HeaderPicture::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) OpenUrl(url_);
}

CreditsBox::CreditsBox(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    timer_->setInterval(kCreditsTickMs);
    connect(timer_, &QTimer::timeout, this, &CreditsBox::step);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void CreditsBox::setLines(const QStringList& lines) {
    lines_ = lines;
    offset_ = 0;
    update();
}

void CreditsBox::start() { timer_->start(); }
void CreditsBox::stop() { timer_->stop(); }
bool CreditsBox::scrolling() const { return timer_->isActive(); }

int CreditsBox::contentHeight() const { return static_cast<int>(lines_.size()) * fontMetrics().lineSpacing(); }

void CreditsBox::step() {
    // The text enters at the bottom edge and leaves at the top, then starts again.
    ++offset_;
    // One round covers box and text: with a box 150 high and a text of 288, the offset runs from 0
    // to 438.
    if (offset_ > height() + contentHeight()) offset_ = 0;
    update();
}

void CreditsBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int lineHeight = fontMetrics().lineSpacing();
    // At rest (offset 0) the first lines are shown from the top; scrolling moves them up.
    int y = 4 - offset_;
    // Once scrolled out at the top, the text comes in from below. With a box of 150 and a text of
    // 288, offset 289 gives y = 4 - 289 + 438 = 153, just under the box. Offset 438 gives 4, the
    // same place as offset 0, so the restart shows no jump.
    if (offset_ > contentHeight()) y += height() + contentHeight();
    for (const QString& line : lines_) {
        const bool heading = line.startsWith(u'#');
        QFont f = font();
        f.setBold(heading);
        p.setFont(f);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                   heading ? line.mid(1).trimmed() : line);
        y += lineHeight;
    }
}

void CreditsBox::hideEvent(QHideEvent* event) {
    // A hidden box needs no ticks; scrolling resumes only with another start().
    stop();
    QWidget::hideEvent(event);
}

}  // namespace kelmora
