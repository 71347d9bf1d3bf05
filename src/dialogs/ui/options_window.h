#pragma once
// TOptions, the window "Options". It carries its caption for now; its controls come with its feature.
#include <QWidget>

namespace kelmora {

class Session;

class TOptions : public QWidget {
    Q_OBJECT
public:
    explicit TOptions(Session& session, QWidget* parent = nullptr);

private:
    Session& session_;
};

}  // namespace kelmora
