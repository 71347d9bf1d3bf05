/*
 * Looks at the desktop from outside Qt by running xprop, xdotool and xwininfo as child processes
 * and turning their output into window ids, which are then matched to the program's own widgets.
 * Keys and clicks go out through xdotool in the same way. Each tool call blocks the thread, while
 * the wait helpers run Qt's event loop between checks, so windows keep painting and timers keep
 * firing. BoxWatcher builds on all of this: its timer finds a new message box, waits for the
 * window manager, records what it sees and then answers.
 */
#include "support/desktop/desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace kelmora::test::desktop {

namespace {

constexpr int kToolTimeoutMs = 5000;

// Gives empty text when the tool cannot be started or does not finish in time, and does not look
// at the exit code. Callers turn empty text into an empty list, 0 or false, so a missing tool
// looks the same as no window. After kill() the short wait lets the process end before QProcess is
// destroyed.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Reads the ids after the '#', as in "window id # 0x1400003, 0x1600007", which gives two ids in
// that order. A property that is not set has no '#' in its line and gives an empty list.
QList<WId> WindowIds(const QString& xpropLine) {
    QList<WId> ids;
    const int hash = xpropLine.indexOf(u'#');
    if (hash < 0) return ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(xpropLine.mid(hash)); it.hasNext();) {
        bool ok = false;
        const WId id = it.next().captured(0).toULongLong(&ok, 16);
        if (ok) ids << id;
    }
    return ids;
}

// Runs the event loop instead of sleeping, so timers, including BoxWatcher's, can fire in the
// middle of a wait.
void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

QList<WId> Stacking() {
    return WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

WId ActiveWindow() {
    const QList<WId> ids =
        WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return ids.isEmpty() ? 0 : ids.first();
}

WId FocusWindow() {
    bool ok = false;
    // xdotool prints the id in decimal, unlike xprop's hexadecimal, so it is parsed in base 10.
    const WId id = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong(&ok);
    return ok ? id : 0;
}

QList<QWidget*> ProgramWindowsTopFirst() {
    const QList<WId> stack = Stacking();
    QList<QPair<int, QWidget*>> placed;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // winId() would create a native window for a widget that has none, so those without one
        // are skipped before it is called.
        if (!w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) continue;
        const int at = stack.indexOf(w->winId());
        if (at >= 0) placed.append({at, w});
    }
    // The stacking list runs bottom first, so a higher index means nearer the top: windows at 0, 3
    // and 1 come out as 3, 1, 0.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QWidget*> out;
    for (const auto& p : placed) out << p.second;
    return out;
}

QWidget* TopProgramWindow() {
    const QList<QWidget*> windows = ProgramWindowsTopFirst();
    return windows.isEmpty() ? nullptr : windows.first();
}

QString Describe(const QList<QWidget*>& windows) {
    QStringList names;
    for (const QWidget* w : windows)
        names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.join(QStringLiteral(" > "));
}

// True means that xdotool ran and exited with 0, not that a window reacted; callers have to wait
// for the effect themselves.
bool Key(const QString& keys) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    return p.waitForFinished(kToolTimeoutMs) && p.exitCode() == 0;
}

bool Click(const QWidget* widget) {
    if (!widget) return false;
    // Where the X server has the window now (Qt's idea of it may lag behind the window
    // manager's moves), plus the widget's place inside it.
    const QWidget* window = widget->window();
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    static const QRegularExpression absX(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)"));
    static const QRegularExpression absY(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)"));
    const QRegularExpressionMatch mx = absX.match(info);
    const QRegularExpressionMatch my = absY.match(info);
    if (!mx.hasMatch() || !my.hasMatch()) return false;
    // With the window at 100, 50 and the widget's middle at 30, 20 inside it, the pointer goes to
    // 130, 70.
    const QPoint at = QPoint(mx.captured(1).toInt(), my.captured(1).toInt()) +
                      widget->mapTo(window, widget->rect().center());
    QProcess p;
    // No --sync: it waits for a motion event, and there is none when the pointer is there already.
    p.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"),
                                        QStringLiteral("1")});
    return p.waitForFinished(kToolTimeoutMs) && p.exitCode() == 0;
}

// `done` is called repeatedly and once more at the end, so it must bear repeating; a condition met
// during the last pause still counts. The wait can overrun `timeoutMs` by a pause and by the time
// `done` itself takes.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs) Settle(20);
    return done();
}

bool WaitManaged(const QWidget* window, int timeoutMs) {
    // Visibility is tested first, so winId() and the xprop run are skipped while the window is
    // hidden.
    const bool managed =
        WaitUntil([window] { return window->isVisible() && Stacking().contains(window->winId()); }, timeoutMs);
    Settle(150);  // let the window manager finish stacking and activating it
    return managed;
}

BoxWatcher::BoxWatcher(QObject* parent) : QObject(parent) {
    auto* timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, &BoxWatcher::poll);
    timer->start();
}

BoxWatcher::~BoxWatcher() = default;

// Handles one new box per call. Only the chosen box is added to seen_, so if several opened
// together the others are picked up by later timer ticks.
void BoxWatcher::poll() {
    if (busy_) return;
    QMessageBox* box = nullptr;
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* b = qobject_cast<QMessageBox*>(w);
        if (!b || !b->isVisible()) continue;
        ++open;
        if (!seen_.contains(b)) box = b;
    }
    if (!box) return;
    // The waits below run the event loop, where the timer calls poll() again; this flag makes
    // those nested calls return at once. Every way out from here has to clear it, or no further
    // box would be handled.
    busy_ = true;
    seen_ << box;
    QPointer<QMessageBox> guard(box);
    WaitManaged(box);
    // The window manager activates a new window a moment after mapping it.
    WaitUntil([&] { return !guard || ActiveWindow() == guard->winId(); }, 1500);
    // The box was deleted during the waits, so there is nothing to read and no sighting is
    // recorded.
    if (!guard) {
        busy_ = false;
        return;
    }
    BoxSighting s;
    s.text = box->text();
    const QList<QWidget*> order = ProgramWindowsTopFirst();
    s.stackTopFirst = Describe(order);
    s.onTop = !order.isEmpty() && order.first() == box;
    s.active = ActiveWindow() == box->winId();
    s.focused = FocusWindow() == box->winId();
    // Counted at the start of this call, before the waits, and includes boxes already seen that
    // are still open.
    s.openBoxes = open;
    if (whileOpen) whileOpen(box);
    // The hook may have deleted the box, so the guard is checked again before the key is sent.
    if (answer && guard) {
        Key(QStringLiteral("Return"));
        s.closedByKey = WaitUntil([&] { return !guard || !guard->isVisible(); }, 2000);
        // Return did not close the box within two seconds, so it is closed directly and
        // closedByKey stays false.
        if (guard && guard->isVisible()) guard->done(QMessageBox::Ok);
    }
    // Added only after the answer, so a test sees the sighting once the box has been dealt with,
    // or while it is still open if `answer` is false.
    sightings_ << s;
    busy_ = false;
}

}  // namespace kelmora::test::desktop
