/*
 * Shows hints over a status bar's permanent text and feeds it from the mouse events of other
 * widgets. The panel's own text sits in a label, while a hint is the status bar's temporary
 * message, so clearing the message uncovers the label again. The router is an event filter: it
 * reacts to widgets it is installed on, and passes on the events it sees except a tooltip it has
 * shown itself.
 */
#include "common/ui/status_panel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>

namespace kelmora {

StatusPanel::StatusPanel(QWidget* parent) : QStatusBar(parent), label_(new QLabel(this)) {
    setObjectName(QStringLiteral("SB_Status"));
    setSizeGripEnabled(false);
    addWidget(label_, 1);
}

QString StatusPanel::text() const {
    const QString hint = currentMessage();
    return hint.isEmpty() ? label_->text() : hint;
}

QString StatusPanel::ownText() const { return label_->text(); }

// The hint is cleared first, so a newly reported text is seen at once even while the mouse rests
// on a control with a hint.
void StatusPanel::setText(const QString& text) {
    clearMessage();
    label_->setText(text);
}

void StatusPanel::showHint(const QString& hint) {
    if (hint.isEmpty()) {
        clearMessage();
        return;
    }
    // The status bar is one line: a hint of several lines (the tray icon's list of friends
    // online) shows its lines one after the other instead of drawn over each other.
    QStringList lines = hint.split(u'\n', Qt::SkipEmptyParts);
    // Lines of spaces only pass SkipEmptyParts, so they are trimmed to empty here and removed
    // next: "Ann\n  \nBob" shows as two parts, not three.
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    showMessage(lines.join(QStringLiteral(" \u00b7 ")));
}

HintRouter::HintRouter(StatusPanel& panel, QObject* parent) : QObject(parent), panel_(panel) {}

// Climbs from the widget to the nearest ancestor with a tooltip. The climb ends at the window, so
// a dialog does not take over a hint from the window that owns it.
QString HintRouter::HintOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->toolTip().isEmpty()) return w->toolTip();
    }
    return QString();
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Enter:
            panel_.showHint(HintOf(widget));
            break;
        case QEvent::Leave:
            // Moving from a child back onto its parent sends the parent no new Enter event, so the
            // hint of the surroundings is restored here. Leaving a window clears the hint.
            panel_.showHint(widget->isWindow() ? QString() : HintOf(widget->parentWidget()));
            break;
        case QEvent::ToolTip: {
            const QString tip = widget->toolTip();
            // A negative duration is Qt's default; a widget that sets its own keeps it and is left
            // to Qt. Returning true stops Qt from showing the same tip again with its own timing.
            if (!tip.isEmpty() && widget->toolTipDuration() < 0) {
                auto* help = static_cast<QHelpEvent*>(event);
                QToolTip::showText(help->globalPos(), tip, widget, QRect(), kHintDurationMs);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmora
