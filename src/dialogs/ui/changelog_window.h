#pragma once
// TChangelog, the window "Changelog". It carries its caption for now; its controls come with its feature.
#include <QWidget>

namespace kelmora {

class Session;

class TChangelog : public QWidget {
    Q_OBJECT
public:
    explicit TChangelog(Session& session, QWidget* parent = nullptr);

    // Shows the window modally (closed at once in non-interactive mode).
    void ShowModal();
    int modalShows() const { return modalShows_; }

private:
    Session& session_;
    int modalShows_ = 0;
};

}  // namespace kelmora
