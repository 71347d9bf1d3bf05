#pragma once
// TChangelog, the window "Changelog": a header band, the version, the change history as rich
// text (headings bold) and the home page link. The history is rebuilt at every activation.
#include <QWidget>

class QLabel;
class QTextEdit;

namespace kelmora {

class Session;
class WebLinkLabel;

class TChangelog : public QWidget {
    Q_OBJECT
public:
    explicit TChangelog(Session& session, QWidget* parent = nullptr);

    // Shows the window modally (closed at once in non-interactive mode).
    void ShowModal();
    int modalShows() const { return modalShows_; }

    // Sets the version and rebuilds the change history.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Session& session_;
    int modalShows_ = 0;
    QLabel* La_Version1;
    QTextEdit* RE_changelog;
    WebLinkLabel* spSkinLinkLabel1;
};

}  // namespace kelmora
