#pragma once
// Password fields: characters hidden, and text that could not be stored refused as it is
// typed or pasted (a code 0 would not come back from the scrambled form in Settings.ini).
#include <QValidator>

class QLineEdit;

namespace kelmora {

// Refuses any input holding the character U+0000; everything else is acceptable.
class PasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Hides the characters of `field` and gives it a PasswordValidator.
void MakePasswordField(QLineEdit& field);

}  // namespace kelmora
