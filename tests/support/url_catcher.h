#pragma once
// Receives the URLs the desktop's default handler would open (install it with
// QDesktopServices::setUrlHandler(scheme, &catcher, "open")).
#include <QList>
#include <QObject>
#include <QUrl>

namespace kelmora::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace kelmora::test
