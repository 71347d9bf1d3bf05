#pragma once
// Settings.ini access with the classic INI semantics: case-insensitive section and key names,
// tolerant number reading, every write straight to the file (no cache), and writers that
// change one key and keep every other line of the file as it was.
//
// File format, as read:
// - "[name]" opens a section; "key=value" holds a value; blanks and tabs around names and
//   values are dropped. Lines starting with ";" are comments. Any other line (and anything
//   before the first section) is kept on writing and ignored on reading, so a damaged file
//   still reads. When a section or key appears twice, the first one counts.
// - The file is UTF-8 (a leading byte order mark is allowed and kept); line endings are kept
//   as found, new lines use the file's own ("\r\n" when its first line ends so, else "\n").
#include <QList>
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

// One value to write: WriteValues takes several and writes the file once.
struct IniValue {
    QString section;
    QString key;
    QString value;
};

class IniFile {
public:
    // Longest text ReadString returns.
    static constexpr int kMaxValueLength = 2047;

    explicit IniFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    bool exists() const;

    // Missing key (or unreadable file): def. An existing key with an empty value gives the
    // empty text. Surrounding blanks and one pair of enclosing quotes ("..." or '...') are
    // dropped; at most 2047 characters are read.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, "0x"/"0X" (more than two characters) or "$" hexadecimal (up to 8 digits,
    // wrapping to 32 bits), each with an optional leading "-"; missing, empty or unreadable: def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true; missing, empty or unreadable: def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Each write reads the file, changes the one line (or appends the key at the end of its
    // section, or the section at the end of the file) and replaces the file atomically
    // (temporary file beside it, then rename), so an interrupted write leaves the old file
    // intact. A file created by a write is readable and writable by its owner only (it holds
    // passwords); an existing file keeps its permissions.
    //
    // A value cannot span lines: line breaks in it are written as blanks. A value that
    // reading would change (surrounding blanks, enclosing quotes) is written inside one pair
    // of double quotes, so it reads back exactly as written.
    //
    // Raises IniWriteError("Unable to write to <path>") when the file cannot be written, or
    // when it exists but cannot be read (rewriting it would lose its other lines).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);  // decimal
    void WriteBool(const QString& section, const QString& key, bool value);    // "1" or "0"
    // Writes every value in the given order, as the single writes would, but replaces the
    // file only once: a failure leaves the file as it was, with none of them written.
    void WriteValues(const QList<IniValue>& values);

private:
    QString path_;
};

}  // namespace kelmora
