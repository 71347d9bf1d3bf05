#pragma once
// TLogin, the window "Login". It carries its caption for now; its controls come with its feature.
#include <QWidget>

namespace kelmora {

class Session;

class TLogin : public QWidget {
    Q_OBJECT
public:
    explicit TLogin(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
