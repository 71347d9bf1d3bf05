/*
 * Shows the progress of a lookup by mirroring view model entries into child widgets. Each change
 * signal goes through one render routine, which finds the child whose object name follows the
 * "Load/" prefix and rereads the current value from the view model. The plain "Load" entry decides
 * whether the window itself is shown. Data flows back only when the window is shown or activated,
 * which sets the overall maximum, and when it is closed, which clears the "Load" entry.
 */
#include "service/ui/load_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

#include "service/progress.h"
#include "common/ui/style.h"
#include "common/view_model.h"

namespace kelmora {

namespace {

const QString kWindow = QStringLiteral("Load");
const QString kPrefix = QStringLiteral("Load/");

// QProgressBar takes int, so 64-bit counts are held within 0 and the largest int: -5 becomes 0,
// and 3000000000 becomes 2147483647 where int has 32 bits.
int toInt(qint64 v) { return static_cast<int>(std::clamp<qint64>(v, 0, std::numeric_limits<int>::max())); }

// The object name must equal the part of the view model entry after "Load/", because render finds
// the gauge by it.
QProgressBar* makeGauge(const QString& name, QWidget* parent) {
    auto* g = new QProgressBar(parent);
    g->setObjectName(name);
    g->setRange(0, 100);
    g->setValue(0);
    g->setFormat(QStringLiteral("%p%"));
    g->setTextVisible(true);
    return g;
}

}  // namespace

// The order matters: render looks up the children by name, so they must exist before the first
// call. The closing renderAll catches up on entries written before the signal was connected.
TLoad::TLoad(ViewModel& view, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), view_(view) {
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Receiving Data"));
    setWindowOpacity(210.0 / 255.0);

    La_status = new QLabel(QStringLiteral("Status"), this);
    La_status->setObjectName(QStringLiteral("La_status"));
    QFont bold = La_status->font();
    bold.setBold(true);
    La_status->setFont(bold);
    La_status->setAlignment(Qt::AlignCenter);
    // Messages longer than the window is wide wrap; the window grows to show every line.
    La_status->setWordWrap(true);

    PB_fortschritt = makeGauge(QStringLiteral("PB_fortschritt"), this);
    PB_fortschrittgesamt = makeGauge(QStringLiteral("PB_fortschrittgesamt"), this);

    Bu_schliessen = new QPushButton(QStringLiteral(" &Schließen"), this);
    Bu_schliessen->setObjectName(QStringLiteral("Bu_schliessen"));
    Bu_schliessen->setVisible(false);  // until the view model shows it
    connect(Bu_schliessen, &QPushButton::clicked, this, &TLoad::Bu_schliessenClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(La_status);
    layout->addWidget(PB_fortschritt);
    layout->addWidget(PB_fortschrittgesamt);
    layout->addWidget(Bu_schliessen, 0, Qt::AlignHCenter);
    setFixedWidth(320);

    connect(&view_, &ViewModel::changed, this,
            [this](const QString& control, ViewField field, int, int) { render(control, field); });
    renderAll();
}

// The signal goes out first, so listeners run while the window is still open; close() then leads
// to closeEvent, which clears the "Load" entry.
void TLoad::Bu_schliessenClick() {
    Q_EMIT closeClicked();
    close();
}

// Runs on each show and each activation, so the overall gauge counts to 100 from then on, whatever
// maximum was stored before.
void TLoad::FormActivate() { view_.setMaximum(progress::kOverall, 100); }

void TLoad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    centreOverParent();
    FormActivate();
}

void TLoad::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; only the
    // gain counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TLoad::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Without this the entry would still ask for the window, and the next "Load/..." change would
    // open it again through syncVisibility.
    if (event->isAccepted()) view_.setVisible(kWindow, false);
}

// The size is settled first because the position depends on it. With the parent's centre at (500,
// 400) and a window of 320 by 100, rect().center() is (159, 49), so the window moves to (341,
// 351). With neither a visible parent nor a screen the area stays invalid and the window stays
// where it is.
void TLoad::centreOverParent() {
    adjustSize();
    QRect area;
    if (parentWidget() && parentWidget()->isVisible()) {
        area = parentWidget()->window()->frameGeometry();
    } else if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) move(area.center() - rect().center());
}

// The range is set before the value because QProgressBar ignores a value outside its range. A
// maximum of 0 gives the range 0 to 0, which Qt draws as a busy indicator.
void TLoad::renderGauge(QProgressBar* gauge, const QString& control) {
    // A failed gauge is full and red, without a percentage that would read as progress.
    const bool failed = view_.color(control) == StatusColor::Red;
    gauge->setTextVisible(!failed);
    gauge->setRange(0, failed ? 1 : toInt(view_.maximum(control)));
    gauge->setValue(failed ? 1 : toInt(view_.value(control)));
}

void TLoad::fitHeight() {
    // The width is fixed; the height follows the wrapped status line.
    if (isVisible()) adjustSize();
}

void TLoad::renderAll() {
    // Every entry the core has already written, then the window's own visibility.
    for (const QString& control : view_.controls()) {
        if (!control.startsWith(kPrefix)) continue;
        for (ViewField f : {ViewField::Text, ViewField::Visible, ViewField::Enabled, ViewField::Maximum,
                            ViewField::Value, ViewField::Color}) {
            render(control, f);
        }
    }
    // Needed when there is no "Load/..." entry yet, as nothing in the loop has then looked at the
    // window's own entry.
    render(kWindow, ViewField::Visible);
}

// A missing "Load" entry counts as hidden.
void TLoad::syncVisibility() {
    const bool wanted = view_.isVisible(kWindow, false);
    if (!wanted) {
        if (isVisible()) hide();
        return;
    }
    // While another window waits for the user (a message box of an earlier failure), the
    // progress window, which stays on top, would cover it: it shows with the next change after
    // that window has closed.
    QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible() && !(modal && modal != this && modal->isVisible())) show();
}

void TLoad::render(const QString& control, ViewField field) {
    if (control == kWindow) {
        if (field == ViewField::Visible) syncVisibility();
        return;
    }
    if (!control.startsWith(kPrefix)) return;
    // This is where a show put off by a modal window is tried again: each change of a "Load/..."
    // entry asks once more, whichever field it concerns.
    if (!isVisible()) syncVisibility();
    // "Load/PB_fortschritt" leads to the child "PB_fortschritt"; an entry without a matching
    // direct child is ignored.
    QWidget* w = findChild<QWidget*>(control.mid(kPrefix.size()), Qt::FindDirectChildrenOnly);
    if (!w) return;
    switch (field) {
        case ViewField::Text:
            // Without a stored text the one given in the constructor stays.
            if (!view_.hasText(control)) break;
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(view_.text(control));
            if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(view_.text(control));
            fitHeight();
            break;
        case ViewField::Visible:
            // The fallback asks isHidden, not isVisible: a child of a window not yet shown is
            // never visible, though it may not be hidden itself. An entry without a stored
            // visibility therefore keeps the child's own setting.
            w->setVisible(view_.isVisible(control, !w->isHidden()));
            break;
        case ViewField::Enabled:
            w->setEnabled(view_.isEnabled(control, w->isEnabled()));
            break;
        // Both fields redraw the whole gauge, so the order in which maximum and value arrive does
        // not matter.
        case ViewField::Maximum:
        case ViewField::Value:
            if (auto* gauge = qobject_cast<QProgressBar*>(w)) renderGauge(gauge, control);
            break;
        case ViewField::Color:
            if (w == La_status) {
                QPalette p = La_status->palette();
                p.setColor(QPalette::WindowText, StatusTextColor(static_cast<int>(view_.color(control))));
                La_status->setPalette(p);
            } else if (auto* gauge = qobject_cast<QProgressBar*>(w)) {
                // Red colours the filled part through a style sheet, and any other colour removes
                // that sheet again. The gauge is then redrawn, because failure also changes its
                // range, value and percentage text.
                const bool failed = view_.color(control) == StatusColor::Red;
                gauge->setStyleSheet(failed ? QStringLiteral("QProgressBar::chunk { background: %1; }")
                                                  .arg(StatusTextColor(static_cast<int>(StatusColor::Red)).name())
                                            : QString());
                renderGauge(gauge, control);
            }
            break;
        default:
            break;
    }
}

}  // namespace kelmora
