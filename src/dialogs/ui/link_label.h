#pragma once
// Small pieces the about and changelog windows share: a label that opens a web address, the
// painted header band behind a window's caption, and the scrolling credits box.
#include <QLabel>
#include <QStringList>
#include <QWidget>

class QTimer;

namespace kelmora {

// Shows `url` as an underlined link that opens in the web browser; with an empty address it
// shows `fallback` as plain text.
class WebLinkLabel : public QLabel {
public:
    explicit WebLinkLabel(QWidget* parent = nullptr);
    void setUrl(const QString& url, const QString& fallback);
    const QString& url() const { return url_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString url_;
};

// A dark olive band with a painted emblem at its right end.
class HeaderPicture : public QWidget {
public:
    explicit HeaderPicture(QWidget* parent = nullptr);
    // A click opens this address (nothing when empty).
    void setUrl(const QString& url);
    // Whether the emblem is painted (off for a background behind other pictures).
    void setEmblem(bool on) { emblem_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString url_;
    bool emblem_ = true;
};

// Lines that scroll upwards through the box and start again at the bottom. A line starting
// with "#" is a heading: shown bold, without the mark.
class CreditsBox : public QWidget {
public:
    explicit CreditsBox(QWidget* parent = nullptr);
    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }
    void start();
    void stop();
    bool scrolling() const;
    // One step of the scrolling (the timer's tick).
    void step();
    int offset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int contentHeight() const;

    QStringList lines_;
    QTimer* timer_;
    int offset_ = 0;
};

}  // namespace kelmora
