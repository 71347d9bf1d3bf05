#pragma once
// TPaypal, the window "Support Kelmora, Soldier!". It carries its caption for now; its controls come with its
// feature.
#include <QWidget>

namespace kelmora {

class Session;

class TPaypal : public QWidget {
    Q_OBJECT
public:
    explicit TPaypal(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
