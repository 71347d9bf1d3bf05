/*
 * Wraps Qt's event delivery in a catch-all and turns what was thrown into a text for failed().
 * That writes the text to the error stream at once and, with a reporter set and no report pending,
 * queues one through a zero timer. reportPending_ stays true from the queueing until the reporter
 * has returned or thrown.
 */
#include "app/guarded_application.h"

#include <QTimer>
#include <cstdio>
#include <exception>

#include "common/conversion.h"
#include "common/ini_file.h"

namespace kelmora {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setFailureReporter(std::function<void(const QString& what)> reporter) {
    reporter_ = std::move(reporter);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ConversionError& e) {
        failed(e.message());
    } catch (const IniWriteError& e) {
        failed(e.message());
    } catch (const std::exception& e) {
        failed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        failed(QStringLiteral("an unknown error"));
    }
    return false;
}

void GuardedApplication::failed(const QString& what) {
    std::fprintf(stderr, "kelmora: unexpected error in an event handler: %s\n", what.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!reporter_ || reportPending_) return;
    reportPending_ = true;
    // The text is captured by value, because the caller's string is gone by the time the timer
    // fires.
    QTimer::singleShot(0, this, [this, what] {
        // Failures while the message is shown are not reported again; once it is closed
        // (or the reporter itself failed) the next one is.
        struct Done {
            bool& pending;
            ~Done() { pending = false; }
        } done{reportPending_};
        if (reporter_) reporter_(what);
    });
}

}  // namespace kelmora
