#pragma once
// Settings.ini access with the classic INI semantics: case-insensitive section and key names,
// tolerant number reading, every write straight to the file (no cache), and writers that
// change one key and keep every other line of the file as it was.
#include <QString>
#include <stdexcept>

namespace kelmora {

// "Unable to write to <file>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    bool exists() const;

    // Missing key: def. Surrounding blanks and one pair of enclosing quotes are dropped;
    // at most 2047 characters are read.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, "0x"/"0X" (more than two characters) or "$" hexadecimal, leading "-";
    // missing, empty or unreadable: def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true; missing, empty or unreadable: def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Each write replaces the file atomically (temporary file beside it, then rename), so an
    // interrupted write leaves the old file intact. Raises IniWriteError on failure.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    QString path_;
};

}  // namespace kelmora
