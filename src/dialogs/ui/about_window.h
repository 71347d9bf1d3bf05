#pragma once
// TAbout, the window "About": the header picture (a link to the home page), the version, the
// credits scrolling upwards, the home page link and the way to the changelog.
#include <QWidget>

class QLabel;
class QPushButton;

namespace kelmora {

class CreditsBox;
class HeaderPicture;
class Session;
class WebLinkLabel;

class TAbout : public QWidget {
    Q_OBJECT
public:
    explicit TAbout(Session& session, QWidget* parent = nullptr);

    // The credits: headings marked with "#".
    static QStringList CreditLines();

Q_SIGNALS:
    // "&View Changelog" was pressed: the changelog window is to be shown (not modal).
    void changelogRequested();
    // The window was closed; the main window takes the keyboard focus back.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();

    Session& session_;
    HeaderPicture* spSkinLinkImage1;
    QLabel* La_Version1;
    CreditsBox* Credits;
    WebLinkLabel* La_website;
    QPushButton* Bu_Changelog;
    QPushButton* Bu_close;
};

}  // namespace kelmora
