#pragma once
// Modal showing of Kelmora's own windows, and the non-interactive mode of the program.
//
// In non-interactive mode (the --non-interactive option) nobody is there to answer: a modal
// window is shown and closed at once, as if its close button had been pressed, and the
// message box writes to the error stream instead of waiting for OK.
#include <QWidget>

namespace kelmora {

void SetNonInteractive(bool on);
bool NonInteractive();

// Shows `window` application-modal and returns once it is hidden again.
void ShowModalWindow(QWidget* window);

// Moves the top-level `window` so that it is centred over `owner`, kept on the owner's screen.
// Windows made at first use call this once, so they do not open in a corner of the desktop.
void CenterOver(QWidget* window, const QWidget* owner);

// A secondary window of the main window `owner`: every time it opens it is centred over the
// owner (on the owner's screen, while the owner is shown), and Escape closes it.
void MakeSecondaryWindow(QWidget* window, const QWidget* owner);

}  // namespace kelmora
