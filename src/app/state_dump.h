#pragma once
// The state dump (--dump-state): what the windows show when the program ends, as JSON.
//
//   "windows":  the window classes in creation order;
//   "messages": every message shown, in order, as {"type": "error"|"information", "text"};
//   "widgets":  every named object of every window, keyed by its objectName ("Window/Name"
//               when the name occurs in more than one window; a window under its own name):
//               class, visible, enabled, text (windows: caption), toolTip, value and maximum
//               of gauges, checked of check boxes, items and currentIndex of combo and list
//               boxes, headers and rows (cell texts, caption first, in display order) of list
//               views, the picture list and index of pictures, active of timers.
#include <QJsonObject>
#include <QList>
#include <QWidget>

#include "common/ui/message_box.h"

namespace kelmora {

QJsonObject DescribeObject(QObject* object);
QJsonObject DumpState(const QList<QWidget*>& windows, const QList<ShownMessage>& messages);
// Writes the dump; returns false and sets *error when the file cannot be written.
bool WriteStateDump(const QString& path, const QJsonObject& state, QString* error);

}  // namespace kelmora
