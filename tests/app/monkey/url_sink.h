#pragma once
// Takes the addresses the program hands to the desktop (web pages, folders, mail), so that a
// monkey run never starts a browser, a file manager or a mail program.
#include <QObject>
#include <QUrl>

namespace kelmora::monkey {

class UrlSink : public QObject {
    Q_OBJECT
public:
    int opened = 0;
public Q_SLOTS:
    void open(const QUrl&) { ++opened; }
};

}  // namespace kelmora::monkey
