#pragma once
#include <QString>
namespace kelmora {
bool IsAnswerRejected(int kind, const QString& body);
QString ServiceErrorText(const QString& body);
}  // namespace kelmora
