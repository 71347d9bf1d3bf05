#pragma once
// Property values as language files write them: whole numbers, True/False, enumeration names,
// sets ("[fsBold,fsItalic]"), colours, shortcuts and lists given as character data. Every
// reader gives nothing for a value that does not fit, so the caller skips that one property
// and applies the rest.
//
// Colours and shortcuts are Qt Gui types, which is why these readers live beside the widgets
// rather than in the core.
#include <QAnyStringView>
#include <QColor>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace kelmora::lang {

// Names in language files (elements, attributes, enumeration values) ignore letter case.
bool SameName(QAnyStringView a, QAnyStringView b);

// A whole number in decimal; blanks around it are allowed, nothing else.
std::optional<int> ToInteger(const QString& text);
// "True"/"False" (any letter case) or "1"/"0".
std::optional<bool> ToBoolean(const QString& text);
// An enumeration value given by name (letter case ignored) or by its number: the position of
// the name in `names`.
std::optional<int> ToEnumeration(const QString& text, std::initializer_list<const char*> names);
// taLeftJustify 0, taRightJustify 1, taCenter 2.
std::optional<Qt::Alignment> ToHorizontalAlignment(const QString& text);
// tlTop 0, tlCenter 1, tlBottom 2.
std::optional<Qt::Alignment> ToVerticalAlignment(const QString& text);
// Members of a set, separated by commas, optionally inside square brackets. An empty set
// ("[]" or "") has no members; an empty member ("a,,b") or a lone bracket does not fit.
std::optional<QStringList> ToSetMembers(const QString& text);

// A font style set: any of fsBold, fsItalic, fsUnderline, fsStrikeOut. A set naming anything
// else does not fit as a whole.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};
std::optional<FontStyle> ToFontStyle(const QString& text);

// A key name as Qt writes it ("Ctrl+S", "Shift+F5"; the classic "BkSp" and "PgDn" too) or the
// classic number: modifier bits Shift 0x2000, Ctrl 0x4000, Alt 0x8000 above a virtual key code
// in the low byte. Empty text and 0 clear the shortcut; more than one key press does not fit.
std::optional<QKeySequence> ToShortCut(const QString& text);

// A colour by its classic name (clRed, clNavy, ...; letter case ignored) or as a number
// $00BBGGRR (decimal, "$" or "0x" hexadecimal). System colours (a set high byte, negative
// numbers) have no fixed value and do not fit.
std::optional<QColor> ToColor(const QString& text);

// Entries of a list given as character data: one a line (LF, CR LF or CR); a final line break
// ends the last entry rather than starting an empty one.
QStringList SplitEntries(const QString& text);

}  // namespace kelmora::lang
