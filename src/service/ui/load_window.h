#pragma once
// TLoad, the progress window "Receiving Data": renders the "Load/..." entries of the view model.
#include <QWidget>

namespace kelmora {

class ViewModel;

class TLoad : public QWidget {
    Q_OBJECT
public:
    explicit TLoad(ViewModel& view, QWidget* parent = nullptr);
};

}  // namespace kelmora
