/*
 * Masks a line edit's text and gives it a validator, owned by the field, that refuses input
 * IsStorablePassword rejects.
 */
#include "common/ui/password_field.h"

#include <QLineEdit>

#include "common/helpers.h"

namespace kelmora {

QValidator::State PasswordValidator::validate(QString& input, int&) const {
    return IsStorablePassword(input) ? Acceptable : Invalid;
}

void MakePasswordField(QLineEdit& field) {
    field.setEchoMode(QLineEdit::Password);
    field.setValidator(new PasswordValidator(&field));
}

}  // namespace kelmora
