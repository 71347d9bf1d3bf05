#include "common/ini_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>
#include <optional>
#include <vector>

namespace kelmora {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; }

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One line of the file: where it lies in the raw bytes and what it means.
struct Line {
    enum class Kind { Other, Section, Key };
    qsizetype begin = 0;       // first byte
    qsizetype contentEnd = 0;  // end of the text, before any "\r\n" or "\n"
    qsizetype end = 0;         // after the line break, if there is one
    Kind kind = Kind::Other;
    QString name;   // section or key name
    QString value;  // key lines: the value with surrounding blanks dropped
};

// The file's bytes cut into lines. The bytes themselves are never re-encoded, so writing
// one key leaves every other line byte for byte as it was.
struct Document {
    QByteArray bytes;
    std::vector<Line> lines;
    QByteArray eol = "\n";
};

Line parseLine(const QByteArray& bytes, qsizetype begin, qsizetype contentEnd, qsizetype end) {
    Line line{begin, contentEnd, end, Line::Kind::Other, {}, {}};
    qsizetype textBegin = begin;
    if (begin == 0 && bytes.startsWith(kUtf8Bom)) textBegin = kUtf8Bom.size();
    const QString text = trimBlanks(QString::fromUtf8(bytes.constData() + textBegin, contentEnd - textBegin));
    if (text.isEmpty() || text.startsWith(u';')) return line;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimBlanks(text.mid(1, close - 1));
        }
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq > 0) {
        const QString name = trimBlanks(text.left(eq));
        if (!name.isEmpty()) {
            line.kind = Line::Kind::Key;
            line.name = name;
            line.value = trimBlanks(text.mid(eq + 1));
        }
    }
    return line;
}

Document parseDocument(QByteArray bytes) {
    Document doc;
    doc.bytes = std::move(bytes);
    const QByteArray& b = doc.bytes;
    qsizetype pos = 0;
    bool eolChosen = false;
    while (pos < b.size()) {
        const qsizetype nl = b.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? b.size() : nl + 1;
        qsizetype contentEnd = nl < 0 ? b.size() : nl;
        if (contentEnd > pos && b[contentEnd - 1] == '\r') --contentEnd;
        if (nl >= 0 && !eolChosen) {
            doc.eol = contentEnd < nl ? QByteArray("\r\n") : QByteArray("\n");
            eolChosen = true;
        }
        doc.lines.push_back(parseLine(b, pos, contentEnd, end));
        pos = end;
    }
    return doc;
}

// The file's content; nullopt when it exists but cannot be read. A missing file is empty.
std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

struct Location {
    std::optional<std::size_t> section;  // first line of that name
    std::optional<std::size_t> key;      // first key line of that name in a section of that name
};

Location locate(const Document& doc, const QString& section, const QString& key) {
    Location at;
    bool inSection = false;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const Line& line = doc.lines[i];
        if (line.kind == Line::Kind::Section) {
            inSection = sameName(line.name, section);
            if (inSection && !at.section) at.section = i;
        } else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, key)) {
            at.key = i;
            break;
        }
    }
    return at;
}

std::optional<QString> rawValue(const QString& path, const QString& section, const QString& key) {
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    const Document doc = parseDocument(*bytes);
    const Location at = locate(doc, section, key);
    if (!at.key) return std::nullopt;
    return doc.lines[*at.key].value;
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

QString dropEnclosingQuotes(const QString& value) {
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString limitLength(QString value) {
    if (value.size() <= IniFile::kMaxValueLength) return value;
    qsizetype cut = IniFile::kMaxValueLength;
    // Never leave half of a surrogate pair at the end.
    if (value[cut - 1].isHighSurrogate()) --cut;
    value.truncate(cut);
    return value;
}

std::optional<int> parseInteger(const QString& text) {
    QStringView digits(text);
    const bool negative = digits.startsWith(u'-');
    if (negative) digits = digits.mid(1);
    int base = 10;
    if (digits.startsWith(u'$')) {
        digits = digits.mid(1);
        base = 16;
    } else if (digits.size() > 2 && (digits.startsWith(u"0x") || digits.startsWith(u"0X"))) {
        digits = digits.mid(2);
        base = 16;
    }
    if (digits.isEmpty()) return std::nullopt;
    for (QChar c : digits) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!decimal && !(base == 16 && hexLetter)) return std::nullopt;
    }
    bool ok = false;
    if (base == 16) {
        // Up to 32 bits, read as the two's complement ("$FFFFFFFF" is -1).
        const qulonglong v = digits.toULongLong(&ok, 16);
        if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
        const auto bits = static_cast<quint32>(v);
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    const qlonglong v = digits.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    const qlonglong signedValue = negative ? -v : v;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(signedValue);
}

// The text to store so that ReadString gives `value` back.
QString storedForm(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    const bool needsQuotes = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                                  dropEnclosingQuotes(value).size() != value.size());
    return needsQuotes ? u'"' + value + u'"' : value;
}

}  // namespace

bool IniFile::exists() const { return QFileInfo(path_).isFile(); }

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const std::optional<QString> value = rawValue(path_, section, key);
    if (!value) return def;
    return limitLength(dropEnclosingQuotes(*value));
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> value = rawValue(path_, section, key);
    if (!value) return def;
    return parseInteger(limitLength(dropEnclosingQuotes(*value))).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// Changes `key` of `section` in the file's bytes to `value` (or appends it).
void editValue(QByteArray& bytes, const QString& section, const QString& key, const QString& value) {
    Document doc = parseDocument(bytes);
    const Location at = locate(doc, section, key);
    QByteArray& out = doc.bytes;

    if (at.key) {
        // Replace the key's line, keeping its name as stored and its line break.
        const Line& line = doc.lines[*at.key];
        out.replace(line.begin, line.contentEnd - line.begin,
                    (line.name + u'=' + storedForm(value)).toUtf8());
    } else if (at.section) {
        // Append after the last key of the first section of that name (comments and blank
        // lines that follow it stay where they are), or straight after the section line.
        std::size_t last = *at.section;
        for (std::size_t i = last + 1; i < doc.lines.size(); ++i) {
            if (doc.lines[i].kind == Line::Kind::Section) break;
            if (doc.lines[i].kind == Line::Kind::Key) last = i;
        }
        const Line& after = doc.lines[last];
        const QByteArray entry = (key + u'=' + storedForm(value)).toUtf8();
        // Only a line feed ends a line: a last line that stops at a lone carriage return
        // still needs a line break before the new entry.
        if (after.end > after.begin && out[after.end - 1] == '\n')
            out.insert(after.end, entry + doc.eol);
        else
            out.insert(after.end, doc.eol + entry);
    } else {
        // New section at the end of the file, after a blank line when the file has content.
        if (!out.isEmpty() && !out.endsWith('\n')) out.append(doc.eol);
        if (!doc.lines.empty() && doc.lines.back().contentEnd > doc.lines.back().begin) out.append(doc.eol);
        out.append((u'[' + section + u']').toUtf8() + doc.eol);
        out.append((key + u'=' + storedForm(value)).toUtf8() + doc.eol);
    }
    bytes = std::move(out);
}

}  // namespace

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    WriteValues({IniValue{section, key, value}});
}

void IniFile::WriteValues(const QList<IniValue>& values) {
    const auto fail = [this]() { throw IniWriteError(QStringLiteral("Unable to write to %1").arg(path_)); };
    const bool existed = QFileInfo::exists(path_);
    const std::optional<QByteArray> bytes = readFile(path_);
    if (!bytes) fail();
    QByteArray out = *bytes;
    for (const IniValue& v : values) editValue(out, v.section, v.key, v.value);

    // Unbuffered, so that a short write (full disk, size limit) shows in write()'s result:
    // a buffered QSaveFile can flush a short write during commit() and still report success.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail();
    const bool written = (existed || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
                         file.write(out) == out.size() && file.error() == QFileDevice::NoError;
    if (!written) {
        file.cancelWriting();
        fail();
    }
    if (!file.commit()) fail();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace kelmora
