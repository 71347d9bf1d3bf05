#pragma once
// The program's application object. Qt cannot carry an exception out of an event handler, so
// every event is delivered inside a guard: what a handler throws is caught here and reported
// as an error message, and the program goes on with the next event.
#include <QApplication>
#include <functional>

namespace kelmora {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    // Where failures are reported (the program's message box); without one they go to the
    // error stream only. The report is made once the failing handler has been left, from an
    // event of its own, so no message box opens inside a paint or timer handler; failures that
    // come while a report waits or is shown go to the error stream only.
    void setFailureReporter(std::function<void(const QString& what)> reporter);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void failed(const QString& what);

    std::function<void(const QString&)> reporter_;
    bool reportPending_ = false;
};

}  // namespace kelmora
