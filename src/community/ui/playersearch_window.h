#pragma once
// TPlayersearch, the window "Playersearch". It carries its caption for now; its controls come with its
// feature.
#include <QWidget>

namespace kelmora {

class Session;

class TPlayersearch : public QWidget {
    Q_OBJECT
public:
    explicit TPlayersearch(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
