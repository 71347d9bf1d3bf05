#pragma once
// TServerinfo, the window "Server information": where a friend plays (server name, last seen,
// map, address and port), each with a button that copies it, a link to the server's
// Game-Monitor page, and "Connect", which joins that server through the login window.
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kelmora {

class Session;
struct OnlineStatusSlot;

class TServerinfo : public QWidget {
    Q_OBJECT
public:
    explicit TServerinfo(Session& session, QWidget* parent = nullptr);

    // Shows a friend's slot in the five value labels.
    void ShowSlot(const OnlineStatusSlot& slot);

    // Opens a web address in the default browser; replaceable for tests.
    std::function<bool(const QUrl&)> openUrl;

    void Bu_gmClick();
    // Sets the join arguments from the address and port shown, then asks for the login window.
    void Bu_ConnectClick();

Q_SIGNALS:
    // The join arguments are set; the login window should open (modally).
    void loginRequested();

private:
    QLabel* valueLabel(const QString& name) const;

    Session& session_;
};

}  // namespace kelmora
