// Reading property values of language files: each reader on its own, with the values that fit,
// the values that must be refused and the borders between them.
#include "common/ui/language_values.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace kelmora::lang {
namespace {

// Each text goes through both readers, and an empty optional means refused. Only "0" and "1" pass
// both; "2" is a number but no boolean. 2147483648 is one more than an int holds and must be
// refused, not wrapped round to a negative number.
TEST(LanguageValues, WholeNumbersAndBooleans) {
    const struct {
        const char* text;
        std::optional<int> number;
        std::optional<bool> boolean;
    } cases[] = {
        {"7", 7, std::nullopt},
        {" 42 ", 42, std::nullopt},
        {"-3", -3, std::nullopt},
        {"0", 0, false},
        {"1", 1, true},
        {"tRUE", std::nullopt, true},
        {" false ", std::nullopt, false},
        {"12.5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"yes", std::nullopt, std::nullopt},
        {"2", 2, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message. The checks do not stop the loop, so one run reports
        // every row that fails.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToInteger(QString::fromUtf8(c.text)), c.number);
        EXPECT_EQ(ToBoolean(QString::fromUtf8(c.text)), c.boolean);
    }
}

// Each text is tried as a horizontal and as a vertical value. A name fits only its own direction,
// but a number is a position in either list of names: 2 is centred in one and bottom in the other.
TEST(LanguageValues, EnumerationsAndAlignmentsByNameOrNumber) {
    const struct {
        const char* text;
        std::optional<Qt::Alignment> horizontal;
        std::optional<Qt::Alignment> vertical;
    } cases[] = {
        {"taLeftJustify", Qt::AlignLeft, std::nullopt},
        {" TACENTER ", Qt::AlignHCenter, std::nullopt},
        {"tlBottom", std::nullopt, Qt::AlignBottom},
        {"0", Qt::AlignLeft, Qt::AlignTop},
        {"2", Qt::AlignHCenter, Qt::AlignBottom},
        {"3", std::nullopt, std::nullopt},  // one past the last name
        {"-1", std::nullopt, std::nullopt},
        {"taCentre", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToHorizontalAlignment(QString::fromUtf8(c.text)), c.horizontal);
        EXPECT_EQ(ToVerticalAlignment(QString::fromUtf8(c.text)), c.vertical);
    }
}

// Splitting a set and understanding it are separate steps. "[fsBold,fsShiny]" is well formed and
// gives two members, yet it has no style because one name is unknown. A missing bracket or an
// empty member already fails the first step.
TEST(LanguageValues, SetsAndFontStyles) {
    const struct {
        const char* text;
        std::optional<QStringList> members;
        // The first two flags stand for bold and italic, the last two for underline and strikeout.
        // An empty optional means the text was refused, which is not the same as a style with all
        // flags off.
        std::optional<FontStyle> style;
    } cases[] = {
        {"[fsBold,fsItalic]", QStringList{"fsBold", "fsItalic"}, FontStyle{true, true, false, false}},
        {" fsUnderline , FSSTRIKEOUT ", QStringList{"fsUnderline", "FSSTRIKEOUT"},
         FontStyle{false, false, true, true}},
        {"[]", QStringList{}, FontStyle{}},  // an empty set clears every style
        {"", QStringList{}, FontStyle{}},
        {"[ ]", QStringList{}, FontStyle{}},
        {"[fsBold", std::nullopt, std::nullopt},
        {"fsBold]", std::nullopt, std::nullopt},
        {"[fsBold,,fsItalic]", std::nullopt, std::nullopt},
        {"[fsBold,]", std::nullopt, std::nullopt},
        {"[fsBold,fsShiny]", QStringList{"fsBold", "fsShiny"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToSetMembers(QString::fromUtf8(c.text)), c.members);
        EXPECT_EQ(ToFontStyle(QString::fromUtf8(c.text)), c.style);
    }
}

// A number is split into a key code in the low byte and modifier bits above it: 16467 is 0x4053,
// so 0x4000 gives Ctrl and 0x53 the S.
TEST(LanguageValues, ShortCutsByNameOrClassicNumber) {
    const struct {
        const char* text;
        // An optional holding an empty sequence, as for "" and "0", means no shortcut and is a
        // valid result; nullopt means that the text cannot be used.
        std::optional<QKeySequence> shortcut;
    } cases[] = {
        {"Ctrl+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ctrl+pgdn", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"BkSp", QKeySequence(Qt::Key_Backspace)},
        {"F12", QKeySequence(Qt::Key_F12)},
        {"", QKeySequence()},
        {"0", QKeySequence()},
        {"16467", QKeySequence(Qt::CTRL | Qt::Key_S)},                       // 0x4000 + 'S'
        {"57424", QKeySequence(Qt::ALT | Qt::CTRL | Qt::SHIFT | Qt::Key_P)},  // 0xE000 + 'P'
        {"135", QKeySequence(Qt::Key_F24)},                                  // 0x87, the last function key
        {"136", std::nullopt},                                               // 0x88: no such key
        {"7", std::nullopt},                                                 // a virtual key without a Qt key
        {"4179", std::nullopt},                                              // 0x1000 + 'S': unknown modifier bit
        {"-83", std::nullopt},
        {"Ctrl+A, Ctrl+B", std::nullopt},                                    // two key presses
        {"Ctrl+Nonsense", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToShortCut(QString::fromUtf8(c.text)), c.shortcut);
    }
}

// A number may be decimal or have $ or 0x in front, and only its lower three bytes may be used.
// 65280 is 0xFF00, so the middle byte is full and the colour is green; $FFFFFF is the largest
// value that passes.
TEST(LanguageValues, ColoursByNameOrAsBlueGreenRedNumber) {
    const struct {
        const char* text;
        std::optional<QColor> colour;
    } cases[] = {
        {"clNavy", QColor(0, 0, 0x80)},
        {" CLMONEYGREEN ", QColor(0xC0, 0xDC, 0xC0)},
        {"$000000FF", QColor(0xFF, 0, 0)},  // the low byte is red
        {"0x00FF0000", QColor(0, 0, 0xFF)},
        {"65280", QColor(0, 0xFF, 0)},
        {"$FFFFFF", QColor(0xFF, 0xFF, 0xFF)},
        {"$1000000", std::nullopt},     // high byte set: a system colour
        {"-16777201", std::nullopt},    // clBtnFace and friends are negative
        {"$GG0000", std::nullopt},
        {"$", std::nullopt},
        {"clNoSuchColour", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToColor(QString::fromUtf8(c.text)), c.colour);
    }
}

// A line break ends an entry and does not separate two. In "a\n\n" the first break ends "a" and
// the second an empty entry, which gives two; "\n" gives one empty entry and an empty text none. A
// carriage return with a line feed counts as one break.
TEST(LanguageValues, ListEntriesOneALine) {
    const struct {
        const char* text;
        QStringList entries;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},  // the final line break ends the last entry
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},   // an empty line inside is an empty entry
        {"a\n\n", {"a", ""}},
        {"", {}},
        {"\n", {""}},
        {" a \n", {" a "}},  // entries are taken as they are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitEntries(QString::fromUtf8(c.text)), c.entries);
    }
}

}  // namespace
}  // namespace kelmora::lang
