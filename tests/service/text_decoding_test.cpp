/*
 * Checks how the bytes of an answer become text. IsValidUtf8 makes the choice: DecodeAnswer reads
 * the bytes as UTF-8 if all of them are well formed, and otherwise reads the whole answer as
 * Windows-1252. The two building blocks are tested on their own first, then the choice between
 * them together with the handling of byte order marks.
 */
#include "service/text_decoding.h"

#include <gtest/gtest.h>

#include <vector>

using kelmora::DecodeAnswer;
using kelmora::DecodeWindows1252;
using kelmora::IsValidUtf8;

TEST(TextDecoding, RecognisesWellFormedUtf8) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool valid;
    };
    // Overlong forms spell a character with more bytes than it needs: C0 AF would be 2F, the
    // slash. ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past
    // the highest code point. Some literals are split because a hex escape takes in every hex
    // digit that follows, so an "a" right after \xE2 would become part of it.
    const std::vector<Case> cases = {
        {"empty", "", true},
        {"ASCII with code 0", QByteArray("a\0b", 3), true},
        {"two-byte letter", "J\xC3\xB6hn", true},
        {"three-byte euro sign", "\xE2\x82\xAC", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"Latin-1 letter", "J\xF6hn", false},
        {"lone continuation byte", "\x80", false},
        {"cut short at the end", "ab\xE2\x82", false},
        {"cut short by ASCII",
         "\xE2"
         "a"
         "\xAC",
         false},
        {"overlong two-byte form", "\xC0\xAF", false},
        {"overlong three-byte form", "\xE0\x80\xAF", false},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"invalid lead byte", "\xFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

TEST(TextDecoding, Windows1252CoversTheWholeCodePage) {
    // Bytes 0x80..0x9F, the range where the code page differs from Latin-1.
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Every byte value once and in order, so position b in the decoded text belongs to byte b.
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = DecodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Byte 0x80 takes expected[0], the euro sign 0x20AC; outside 0x80..0x9F the code equals
        // the byte. Five bytes in the table, such as 0x81, also keep their own value, so no byte
        // is lost or replaced.
        const char16_t want = (b >= 0x80 && b < 0xA0) ? expected[b - 0x80] : static_cast<char16_t>(b);
        EXPECT_EQ(text[b].unicode(), want) << "byte " << b;
    }
}

TEST(TextDecoding, AnswerIsUtf8WhenValidOtherwiseWindows1252) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // The two nickname rows reach the same text from different bytes, one on each path. The byte
    // array with code 0 is given its length, because a plain literal would end at the zero.
    const std::vector<Case> cases = {
        {"ASCII", "O\nH\tnick\nD\tFoo\n", "O\nH\tnick\nD\tFoo\n"},
        {"UTF-8 nickname", "D\tJ\xC3\xB6hn \xE2\x82\xAC", QString::fromUtf8("D\tJ\u00f6hn \u20ac")},
        {"Windows-1252 nickname", "D\tJ\xF6hn \x80", QString::fromUtf8("D\tJ\u00f6hn \u20ac")},
        {"one bad sequence turns the whole answer to Windows-1252", "\xC3\xB6 \xF6",
         QString::fromUtf8("\u00c3\u00b6 \u00f6")},
        {"byte order mark dropped", "\xEF\xBB\xBFO\n", "O\n"},
        {"only the first of two byte order marks dropped", "\xEF\xBB\xBF\xEF\xBB\xBFO\n",
         QString(QChar(0xFEFF)) + QStringLiteral("O\n")},
        {"byte order mark alone", "\xEF\xBB\xBF", QString()},
        {"code 0 kept", QByteArray("a\0b", 3), QString::fromUtf8("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeAnswer(c.bytes), c.text);
    }
}
