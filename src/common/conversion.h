#pragma once
// Strict number conversion of service values, settings and language texts.
#include <QString>
#include <stdexcept>

namespace kelmora {

// Raised when a text that must be a number is not one. message() is the text a
// user would be shown (for example "No Hex-Number" from HexToInt).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Decimal 32-bit integer with an optional leading sign; anything else (empty text, blanks,
// letters, overflow) raises ConversionError.
int StrictToInt(const QString& text);

}  // namespace kelmora
