/*
 * Turns attribute text into typed values, with an empty optional for text that does not fit. The
 * readers build on one another: enumerations fall back on the integer reader, the alignments turn
 * an enumeration's position into a Qt flag, and font styles start from the set reader. Shortcuts
 * and colours accept both a number and a name. SplitEntries differs in that it always gives a list
 * and leaves blanks in place.
 */
#include "common/ui/language_values.h"

#include <QHash>
#include <QRegularExpression>

#include "common/conversion.h"

namespace kelmora::lang {

bool SameName(QAnyStringView a, QAnyStringView b) {
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

// StrictToInt reports unfit text by throwing; catching ConversionError here lets the other readers
// test an optional instead.
std::optional<int> ToInteger(const QString& text) {
    try {
        return StrictToInt(text.trimmed());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

std::optional<bool> ToBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (SameName(t, u"True") || t == u"1") return true;
    if (SameName(t, u"False") || t == u"0") return false;
    return std::nullopt;
}

std::optional<int> ToEnumeration(const QString& text, std::initializer_list<const char*> names) {
    const QString t = text.trimmed();
    int i = 0;
    for (const char* name : names) {
        if (SameName(t, QLatin1String(name))) return i;
        ++i;
    }
    // Reached only when no name matched. With three names, "2" gives 2 and "3" gives nothing, so
    // callers may index a table of that length unchecked.
    const auto n = ToInteger(t);
    if (n && *n >= 0 && *n < int(names.size())) return n;
    return std::nullopt;
}

std::optional<Qt::Alignment> ToHorizontalAlignment(const QString& text) {
    const auto v = ToEnumeration(text, {"taLeftJustify", "taRightJustify", "taCenter"});
    if (!v) return std::nullopt;
    // Must stay in the order of the names above, because the position is the index:
    // "taRightJustify" gives 1, hence AlignRight.
    static const Qt::Alignment kValues[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    return kValues[*v];
}

std::optional<Qt::Alignment> ToVerticalAlignment(const QString& text) {
    const auto v = ToEnumeration(text, {"tlTop", "tlCenter", "tlBottom"});
    if (!v) return std::nullopt;
    static const Qt::Alignment kValues[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return kValues[*v];
}

std::optional<QStringList> ToSetMembers(const QString& text) {
    QString t = text.trimmed();
    // A lone "[" fails here too, so the text cut below has both brackets.
    if (t.startsWith(u'[') != t.endsWith(u']')) return std::nullopt;
    if (t.startsWith(u'[')) t = t.mid(1, t.size() - 2);
    QStringList members;
    // Splitting empty text still gives one empty member, so an empty member is refused only when
    // the whole text is not blank.
    for (const QString& m : t.split(u',')) {
        const QString name = m.trimmed();
        if (!name.isEmpty())
            members << name;
        else if (!t.trimmed().isEmpty())
            return std::nullopt;  // "a,,b"
    }
    return members;
}

std::optional<FontStyle> ToFontStyle(const QString& text) {
    const auto members = ToSetMembers(text);
    if (!members) return std::nullopt;
    FontStyle style;
    for (const QString& m : *members) {
        if (SameName(m, u"fsBold"))
            style.bold = true;
        else if (SameName(m, u"fsItalic"))
            style.italic = true;
        else if (SameName(m, u"fsUnderline"))
            style.underline = true;
        else if (SameName(m, u"fsStrikeOut"))
            style.strikeOut = true;
        else
            return std::nullopt;
    }
    return style;
}

namespace {

// The classic numeric shortcut: modifier bits above the low byte, a virtual key code in it.
std::optional<QKeySequence> NumericShortCut(int value) {
    // An empty sequence is a valid result that clears the shortcut, unlike nullopt, which makes
    // the caller skip it.
    if (value == 0) return QKeySequence();
    // Only the three modifier bits and the low byte may be set; 0x1053 is refused for its 0x1000
    // bit.
    if (value < 0 || (value & ~0xE0FF) != 0) return std::nullopt;
    const int vk = value & 0xFF;
    int key = 0;
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        key = vk;  // Qt's key codes for digits and letters are their ASCII codes
    } else if (vk >= 0x70 && vk <= 0x87) {
        // Qt numbers its function keys consecutively, so 0x74 gives F1 + 4, which is F5.
        key = Qt::Key_F1 + (vk - 0x70);
    } else {
        static const QHash<int, int> kKeys = {
            {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},
            {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},  {0x21, Qt::Key_PageUp},
            {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},    {0x24, Qt::Key_Home},
            {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
            {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
        };
        key = kKeys.value(vk, 0);
    }
    if (key == 0) return std::nullopt;
    int modifiers = 0;
    if (value & 0x2000) modifiers |= Qt::SHIFT;
    if (value & 0x4000) modifiers |= Qt::CTRL;
    if (value & 0x8000) modifiers |= Qt::ALT;
    // For example 16467 is 0x4053: the Ctrl bit plus 0x53, the letter S, giving Ctrl+S.
    return QKeySequence(key | modifiers);
}

}  // namespace

std::optional<QKeySequence> ToShortCut(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QKeySequence();
    // Numbers go first, so "116" is read as code 0x74 (F5) and never reaches the name parser.
    if (const auto n = ToInteger(t)) return NumericShortCut(*n);
    // The classic key names that Qt spells differently.
    QString name = t;
    name.replace(QRegularExpression(QStringLiteral("\\bBkSp\\b"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("Backspace"));
    name.replace(QRegularExpression(QStringLiteral("\\bPgDn\\b"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("PgDown"));
    const QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
    // The empty check must precede seq[0]. "Ctrl+K, Ctrl+C" parses as two key presses and is
    // refused.
    if (seq.isEmpty() || seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return std::nullopt;
    return seq;
}

std::optional<QColor> ToColor(const QString& text) {
    // Keys must be lower case, since the lookup lowers the text. These values are 0xRRGGBB, while
    // numbers in files have red in the low byte.
    static const QHash<QString, QRgb> kNames = {
        {"clblack", 0x000000},      {"clmaroon", 0x800000},  {"clgreen", 0x008000}, {"clolive", 0x808000},
        {"clnavy", 0x000080},       {"clpurple", 0x800080},  {"clteal", 0x008080},  {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0},     {"clred", 0xFF0000},     {"cllime", 0x00FF00},  {"clyellow", 0xFFFF00},
        {"clblue", 0x0000FF},       {"clfuchsia", 0xFF00FF}, {"claqua", 0x00FFFF},  {"clwhite", 0xFFFFFF},
        {"clmoneygreen", 0xC0DCC0}, {"clskyblue", 0xA6CAF0}, {"clcream", 0xFFFBF0}, {"clmedgray", 0xA0A0A4},
    };
    const QString t = text.trimmed();
    if (const auto it = kNames.find(t.toLower()); it != kNames.end()) return QColor(*it);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (const auto n = ToInteger(t))
        v = *n, ok = true;
    // Negative values and the high byte name system colours, which have no fixed value.
    if (!ok || v < 0 || v > 0xFFFFFF) return std::nullopt;
    // "$00FF8000" gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QStringList SplitEntries(const QString& text) {
    // CR LF comes first in the pattern so that it counts as one break, not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Only one trailing empty entry is dropped: "a\n\n" gives "a" and an empty entry, and empty
    // text gives no entries.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace kelmora::lang
