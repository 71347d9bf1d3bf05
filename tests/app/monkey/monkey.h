#pragma once
// The monkey: random but valid user actions on whatever windows the program shows, one per
// step, through Qt's test events. Only what a user could reach is touched: the open pop-up menu
// when there is one, else the active modal window, else the visible windows; only visible and
// enabled controls.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <random>

namespace kelmora::monkey {

// What the monkey may ask of the run besides acting on widgets.
struct MonkeyHooks {
    QWidget* mainWindow = nullptr;                 // never closed directly (see restartProgram)
    std::function<void()> restartProgram;          // closes the program and starts it again
    std::function<void()> changeFaults;            // switches the service's faults at random
};

class Monkey {
public:
    Monkey(std::mt19937_64& random, MonkeyHooks hooks);

    void setMainWindow(QWidget* main) { hooks_.mainWindow = main; }

    // Carries out one action; returns its description for the run record. The action may run
    // a nested event loop (a modal box) and return only when that ends.
    using Describe = std::function<void(const QString&)>;
    void step(const Describe& describe);

    // Milliseconds to wait before the next step: mostly very short, sometimes long enough for
    // a lookup to finish.
    int pause();

    // A text as users type them: empty, blanks, digits only, non-Latin, very long, or a name.
    QString randomText();

private:
    int below(int n);
    bool chance(int percent);
    template <typename T>
    T* pick(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list.at(below(static_cast<int>(list.size())));
    }

    QList<QWidget*> roots();
    template <typename T>
    QList<T*> controls(QWidget* root);

    void actOnPopup(QWidget* popup, const Describe& describe);
    bool click(QWidget* root, const Describe& describe);
    bool type(QWidget* root, const Describe& describe);
    bool chooseInCombo(QWidget* root, const Describe& describe);
    bool switchTab(QWidget* root, const Describe& describe);
    bool useList(QWidget* root, const Describe& describe);
    bool openMenu(QWidget* root, const Describe& describe);
    bool pressKey(QWidget* root, const Describe& describe);
    bool closeWindow(QWidget* root, const Describe& describe);

    std::mt19937_64& random_;
    MonkeyHooks hooks_;
};

// "QPushButton Bu_Go in TMainForm": how an action names the widget it acts on.
QString Name(const QWidget* widget);

}  // namespace kelmora::monkey
