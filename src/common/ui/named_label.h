#pragma once
// A label with the object name the language files and tests reach it by.
#include <QLabel>
#include <QString>

namespace kelmora {

inline QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace kelmora
