#pragma once
// What a user sees on a real desktop, read from the X server and the window manager (openbox
// under Xvfb, started by desktop_session.sh): the stacking order of the top-level windows, the
// active window and the keyboard focus; and real input (keys, clicks) sent through the X server,
// so a window only reacts when the window manager lets it.
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

namespace kelmora::test::desktop {

// The window manager's client windows, bottom first (_NET_CLIENT_LIST_STACKING).
QList<WId> Stacking();
// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 for none.
WId ActiveWindow();
// The window holding the keyboard focus (X input focus), 0 for none.
WId FocusWindow();

// The program's visible top-level windows as the window manager stacks them, top first.
// Windows the window manager does not manage (yet) are left out.
QList<QWidget*> ProgramWindowsTopFirst();
// The topmost of them, or nullptr.
QWidget* TopProgramWindow();
// Object names (or class names) of ProgramWindowsTopFirst(), for failure messages.
QString Describe(const QList<QWidget*>& windows);

// Sends keys ("Return", "Escape", "alt+F4") to whatever has the focus, as a keyboard would.
bool Key(const QString& keys);
// Clicks the middle of `widget` with the mouse, through the X server.
bool Click(const QWidget* widget);

// Runs the event loop until `done` holds or `timeoutMs` passed; whether it holds.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Waits until the window manager manages `window` (it is in the client list) and settles.
bool WaitManaged(const QWidget* window, int timeoutMs = 5000);

// What was seen while a message box was open.
struct BoxSighting {
    QString text;               // the box's text
    QString stackTopFirst;      // the program's windows, top first
    bool onTop = false;         // the box was the topmost window of the program
    bool active = false;        // the window manager made it the active window
    bool focused = false;       // it held the keyboard focus
    bool closedByKey = false;   // a real Return key closed it
    int openBoxes = 0;          // message boxes open at that moment
};

// Watches for message boxes: each one that opens is looked at once the window manager has
// mapped it, then answered with a real Return key (forced closed if the key does not reach it,
// so a test never hangs). Lives as long as the test keeps it.
class BoxWatcher : public QObject {
public:
    explicit BoxWatcher(QObject* parent = nullptr);
    ~BoxWatcher() override;
    const QList<BoxSighting>& sightings() const { return sightings_; }
    // A hook run while the box is open, after it was looked at (before it is answered).
    std::function<void(QMessageBox*)> whileOpen;
    // When false, boxes are looked at but left open (the test closes them).
    bool answer = true;

private:
    void poll();
    QList<BoxSighting> sightings_;
    QList<const QWidget*> seen_;
    bool busy_ = false;
};

}  // namespace kelmora::test::desktop
