#pragma once
// TAbout, the window "About". It carries its caption for now; its controls come with its feature.
#include <QWidget>

namespace kelmora {

class Session;

class TAbout : public QWidget {
    Q_OBJECT
public:
    explicit TAbout(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
