#pragma once
// The progress window's entries in the view model, and the one way to set its status line.
#include <QString>

#include "common/view_model.h"

namespace kelmora::progress {

inline const QString kWindow = QStringLiteral("Load");
inline const QString kStatus = QStringLiteral("Load/La_status");
inline const QString kBytes = QStringLiteral("Load/PB_fortschritt");
inline const QString kOverall = QStringLiteral("Load/PB_fortschrittgesamt");
inline const QString kClose = QStringLiteral("Load/Bu_schliessen");

// The status line: black while working, lime while an accepted answer is read, red on failure.
inline void SetStatus(ViewModel& view, const QString& text, StatusColor color) {
    view.setColor(kStatus, color);
    view.setText(kStatus, text);
}

// The failure state: the byte gauge red, the overall gauge hidden, the close button shown.
inline void ShowFailed(ViewModel& view) {
    view.setColor(kBytes, StatusColor::Red);
    view.setVisible(kOverall, false);
    view.setVisible(kClose, true);
}

}  // namespace kelmora::progress
