// TEMPORARY: an empty progress window until the service code is merged.
#include "service/ui/load_window.h"

namespace kelmora {

TLoad::TLoad(ViewModel&, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Load"));
    setWindowTitle(QStringLiteral("Receiving Data"));
}

}  // namespace kelmora
