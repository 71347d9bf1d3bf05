#pragma once
// TServerinfo, the window "Server information". It carries its caption for now; its controls come with its
// feature.
#include <QWidget>

namespace kelmora {

class Session;

class TServerinfo : public QWidget {
    Q_OBJECT
public:
    explicit TServerinfo(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
