#pragma once
// TLoad, the progress window "Receiving Data": renders the "Load/..." entries of the view model.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kelmora {

class ViewModel;
enum class ViewField;

// A borderless, semi-transparent window that stays on top, centred over its parent. It shows
// the status line (La_status), the byte gauge of the latest request event (PB_fortschritt),
// the overall gauge of a lookup (PB_fortschrittgesamt) and a close button (Bu_schliessen)
// that gives the lookup up; a failure shows as a red status line and a full red byte gauge.
// Long status texts wrap and the window grows to show them. Everything it shows comes from
// the view model; it is shown and hidden with the view model's "Load" entry, and closing it
// clears that entry.
class TLoad : public QWidget {
    Q_OBJECT
public:
    explicit TLoad(ViewModel& view, QWidget* parent = nullptr);

    QLabel* La_status;
    QProgressBar* PB_fortschritt;
    QProgressBar* PB_fortschrittgesamt;
    QPushButton* Bu_schliessen;

    void Bu_schliessenClick();
    void FormActivate();

Q_SIGNALS:
    // The close button was pressed: whatever the window shows the progress of is given up.
    void closeClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Shows or hides the window as the view model wants it (see the .cpp for the one wait).
    void syncVisibility();
    void render(const QString& control, ViewField field);
    void renderGauge(QProgressBar* gauge, const QString& control);
    void fitHeight();
    void renderAll();
    void centreOverParent();

    ViewModel& view_;
};

}  // namespace kelmora
