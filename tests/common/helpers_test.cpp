/*
 * Checks the shared helpers for scrambling, hex parsing, time formatting and zones, text splitting
 * and folder scanning, with fixed expected answers and, for scrambling, round trips as well.
 * Scrambling depends on KELMORA_SCRAMBLE_KEY and the zone tests on TZ. Both are process-wide, so
 * the tests that depend on them hold a ScopedEnv for as long as the value matters. Malformed hex
 * is expected to end in a ConversionError with a fixed message.
 */
#include "common/helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "common/conversion.h"
#include "common/settings.h"
#include "support/test_clock.h"

using namespace kelmora;

namespace {

// Sets an environment variable for one scope and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable, which differs from setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once setenv or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        // The C library picks up a new TZ here; for other variables the call changes nothing.
        tzset();
    }
    // Nested scopes unwind in reverse order, so an inner one brings back what the outer one had
    // set or removed.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
        tzset();
    }
    // A copy would put the old value back a second time, possibly over a newer one.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept, not the text, so the name has to outlive the object; the tests pass
    // string literals.
    const char* name_;
    // Empty means the variable did not exist before, so the destructor removes it instead of
    // setting it to "".
    std::optional<std::string> old_;
};

// ---- Scramble / Unscramble -------------------------------------------------------------

TEST(Scramble, EveryCharacterCodeFrom1To254RoundTrips) {
    // Removing the variable selects the built-in key, whatever the environment of the test run
    // holds.
    ScopedEnv builtIn("KELMORA_SCRAMBLE_KEY", nullptr);
    QString all;
    // Codes from 128 up take two bytes in UTF-8, so the loop covers one-byte and two-byte
    // characters.
    for (int code = 1; code <= 254; ++code) {
        const QString one(QChar(static_cast<char16_t>(code)));
        EXPECT_EQ(Unscramble(Scramble(one)), one) << "code " << code;
        all += one;
    }
    // The joined text is 127 + 2 * 127 = 381 bytes, far longer than the key, so the characters
    // also meet later key positions.
    EXPECT_EQ(Unscramble(Scramble(all)), all);
}

TEST(Scramble, RoundTripsAcrossKeyDoublingLengths) {
    ScopedEnv builtIn("KELMORA_SCRAMBLE_KEY", nullptr);
    // The lengths sit around the 28 characters of the built-in key and its first doubling to 56;
    // 200 needs three doublings, to 224.
    for (const int length : {0, 1, 27, 28, 55, 56, 200}) {
        QString plain;
        // The characters run from '!' to '~', one UTF-8 byte each, which is why two digits per
        // character are expected below. As 7 and 94 share no factor, a character repeats only
        // after 94 places.
        for (int i = 0; i < length; ++i) plain += QChar(static_cast<char16_t>(u'!' + (i * 7) % 94));
        const QString scrambled = Scramble(plain);
        EXPECT_EQ(scrambled.size(), 2 * length);
        for (const QChar c : scrambled) EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c)) << length;
        EXPECT_EQ(Unscramble(scrambled), plain) << "length " << length;
    }
}

TEST(Scramble, TextsBeyondLatin1RoundTripThroughUtf8) {
    // Mixes characters of one, two, three and four UTF-8 bytes. The text has 23 bytes but 12
    // QChars, so the size check expects 46 digits and would fail if QChars were counted.
    const QString plain = QString::fromUtf8("пароль€ 😀 é");
    EXPECT_EQ(Unscramble(Scramble(plain)), plain);
    EXPECT_EQ(Scramble(plain).size(), 2 * plain.toUtf8().size());
}

// Known answers, worked out by hand from the algorithm, pin the key schedule, the parity of
// the shift, the wrap by 255 (not 256) in both directions and the key doubling; a round trip
// alone would not notice a mistake made the same way in both directions.
struct KnownCase {
    const char* key;  // nullptr: the built-in key
    // Read as UTF-8, so one character can stand for several bytes and give more than two digits.
    const char* plain;
    const char* scrambled;
};

class ScrambleKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(ScrambleKnown, MatchesTheWorkedExample) {
    const KnownCase& c = GetParam();
    ScopedEnv key("KELMORA_SCRAMBLE_KEY", c.key);
    EXPECT_EQ(Scramble(QString::fromUtf8(c.plain)), QString::fromLatin1(c.scrambled));
    EXPECT_EQ(Unscramble(QString::fromLatin1(c.scrambled)), QString::fromUtf8(c.plain));
}

// With key "AB" the first byte moves down by 66 and the second up by 10: 61 and 62 hex become 1F
// and 6C, and C3 and A9 become 81 and B3. With "zzz", the first 'z' (122) goes down by 233 to
// -111, and adding 255 gives 144, hex 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrambleKnown,
    ::testing::Values(KnownCase{"AB", "ab", "1F6C"},               // key "AB" doubled to "ABAB"
                      KnownCase{"zZ9", "\x01\x7F~ ", "85DB969E"},  // odd places below 0: +255
                      KnownCase{"zzz", "zz", "9065"},              // even place above 255: -255
                      KnownCase{"AB", "é", "81B3"},                // the two UTF-8 bytes C3 A9
                      KnownCase{nullptr, "pass", "CC3E0264"},      // the built-in default password
                      KnownCase{nullptr, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                                "D45507692B479AE0F7F421E7C2EEF83D9AC22DEE1BF47C25FAFED0FBB871"},
                      KnownCase{nullptr, "", ""}));

TEST(Scramble, BuiltInKeyIs28LettersAndDigitsAndTheEnvironmentReplacesIt) {
    ScopedEnv builtIn("KELMORA_SCRAMBLE_KEY", nullptr);
    const QByteArray key = ScrambleKey();
    EXPECT_EQ(key.size(), 28);
    for (const char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    const QString withBuiltIn = Scramble("secret");
    {
        // The key changes between calls within one test, so it must be looked up anew rather than
        // kept from the first call.
        ScopedEnv own("KELMORA_SCRAMBLE_KEY", "MyOwnKey42");
        EXPECT_EQ(ScrambleKey(), "MyOwnKey42");
        EXPECT_NE(Scramble("secret"), withBuiltIn);
        EXPECT_EQ(Unscramble(Scramble("secret")), "secret");
    }
    {
        // A variable that is set but empty counts as unset.
        ScopedEnv empty("KELMORA_SCRAMBLE_KEY", "");
        EXPECT_EQ(Scramble("secret"), withBuiltIn);
    }
    // Both inner scopes have ended, so the built-in key is in force again. The stored default
    // password depends on that key: changing one without the other breaks this check.
    EXPECT_EQ(Unscramble(QString::fromLatin1(kBuiltInDefaultPassword)), "pass");
}

// The stored form cannot tell code 0 from byte 0xFF, so a password holding U+0000 would not
// come back; such a password is refused before it is stored.
TEST(Scramble, PasswordsWithCodeZeroAreNotStorable) {
    ScopedEnv builtIn("KELMORA_SCRAMBLE_KEY", nullptr);
    const QString withZero = QStringLiteral("pa") + QChar(0) + QStringLiteral("ss");
    // Wrapping by 255 leaves 255 distinct results for 256 byte values, so 0 and FF fall together.
    // UTF-8 text contains no FF byte, which leaves code 0 as the one that gets lost.
    EXPECT_NE(Unscramble(Scramble(withZero)), withZero);
    EXPECT_FALSE(IsStorablePassword(withZero));
    for (const QString& fine : {QString(), QStringLiteral("pass"), QStringLiteral("J\u00e4ger \u20ac\U0001F600")}) {
        EXPECT_TRUE(IsStorablePassword(fine));
        EXPECT_EQ(Unscramble(Scramble(fine)), fine);
    }
}

TEST(Unscramble, AcceptsLowerCaseIgnoresATrailingOddDigitAndRejectsNonHex) {
    ScopedEnv key("KELMORA_SCRAMBLE_KEY", "AB");
    EXPECT_EQ(Unscramble("1f6c"), "ab");
    EXPECT_EQ(Unscramble("1F6C7"), "ab");
    // The odd last character is dropped unread, so even a 'Z' raises no error there, while the 'G'
    // in the full pair "1G" below does.
    EXPECT_EQ(Unscramble("1F6CZ"), "ab");
    EXPECT_EQ(Unscramble("7"), "");
    EXPECT_EQ(Unscramble(""), "");
    // "1F 6C" fails at its second pair, a space and '6'; spaces are not skipped.
    for (const char* bad : {"1G", "zz", "1F 6C", "-1"}) {
        try {
            Unscramble(QString::fromLatin1(bad));
            // Reached only if the call did not throw. The try block is used instead of
            // EXPECT_THROW because the message is checked too.
            ADD_FAILURE() << bad << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "No Hex-Number") << bad;
        }
    }
}

// ---- HexToInt ----------------------------------------------------------------------------

TEST(HexToInt, ReadsUpperAndLowerCaseAndWrapsAt32Bits) {
    // Digits beyond the eighth push the leading ones out: "123456789" keeps 23456789 hex. The
    // lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"", 0},
        {"0", 0},
        {"ff", 255},
        {"FF", 255},
        {"3a98", 15000},
        {"7FFFFFFF", 2147483647},
        {"80000000", -2147483647 - 1},
        {"FFFFFFFF", -1},
        {"100000000", 0},
        {"123456789", 0x23456789},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HexToInt(QString::fromLatin1(text)), expected) << text;
}

TEST(HexToInt, AnyOtherCharacterIsNoHexNumber) {
    // Signs, spaces and prefixes are refused. The last two are full-width forms, which a
    // Unicode-aware digit or letter test could let through.
    for (const QString& bad :
         {QStringLiteral("G"), QStringLiteral("-1"), QStringLiteral(" 1"), QStringLiteral("0x10"),
          QStringLiteral("$10"), QString::fromUtf8("１"), QString::fromUtf8("ａ")}) {
        try {
            HexToInt(bad);
            ADD_FAILURE() << bad.toStdString() << ": no error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), "No Hex-Number");
        }
    }
}

// ---- SecondsToHms --------------------------------------------------------------------------

TEST(SecondsToHms, PadsToTwoDigitsAndLeavesHoursUnbounded) {
    // 400000 is 111 * 3600 + 6 * 60 + 40. The largest unsigned value guards against a signed
    // conversion, which would make it negative.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3599, "00:59:59"},    {3600, "01:00:00"},
        {90000, "25:00:00"}, {360000, "100:00:00"}, {400000, "111:06:40"}, {0xFFFFFFFFu, "1193046:28:15"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(SecondsToHms(seconds), expected) << seconds;
}

// ---- UnixToLocal / TimeZoneName -----------------------------------------------------------

struct ZoneCase {
    // A POSIX zone text, where the sign counts hours west of UTC: "UTC-1" lies one hour east.
    const char* tz;
    std::uint32_t seconds;
    const char* expected;  // ISO date and time of the wall clock
};

class UnixToLocalTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(UnixToLocalTest, AppliesTheStandardBiasOnly) {
    const ZoneCase& c = GetParam();
    ScopedEnv tz("TZ", c.tz);
    const QDateTime local = UnixToLocal(c.seconds);
    // The result is labelled UTC although its fields show the shifted wall clock, so it is meant
    // for display and does not name the original instant.
    EXPECT_EQ(local.timeSpec(), Qt::UTC);
    EXPECT_EQ(local.toString(Qt::ISODate).toStdString(), std::string(c.expected) + "Z") << c.tz;
}

// For 1720000000 the Central European case expects 09:46:40 plus one hour, not the two of summer
// time. Cases are named by index because test names may not hold the punctuation of zone texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnixToLocalTest,
    ::testing::Values(ZoneCase{"UTC0", 0, "1970-01-01T00:00:00"},
                      ZoneCase{"UTC-1", 0, "1970-01-01T01:00:00"},      // one hour east of UTC
                      ZoneCase{"UTC-1", 86399, "1970-01-02T00:59:59"},  // just before midnight UTC: next day
                      ZoneCase{"UTC+5", 0, "1969-12-31T19:00:00"},      // west of UTC: the day before
                      ZoneCase{"UTC-5:30", 0, "1970-01-01T05:30:00"},   // half-hour zone
                      // 2024-07-03 09:46:40 UTC, daylight saving in force: the standard bias still applies.
                      ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", 1720000000, "2024-07-03T10:46:40"},
                      ZoneCase{"CET-1CEST,M3.5.0,M10.5.0/3", 1704067200, "2024-01-01T01:00:00"},
                      ZoneCase{"EST5EDT,M3.2.0,M11.1.0", 1720000000, "2024-07-03T04:46:40"},
                      // Southern hemisphere: daylight saving in January.
                      ZoneCase{"AEST-10AEDT,M10.1.0,M4.1.0/3", 1704067200, "2024-01-01T10:00:00"},
                      ZoneCase{"UTC0", 0xFFFFFFFFu, "2106-02-07T06:28:15"}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return "case" + std::to_string(info.index); });

TEST(TimeZoneName, StandardOrDaylightNameByTheInstant) {
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // Unlike UnixToLocal, the name does follow daylight saving: the same zone gives CET in January
    // and CEST in July.
    EXPECT_EQ(TimeZoneNameAt(QDateTime::fromSecsSinceEpoch(1704067200, Qt::UTC)), "CET");
    EXPECT_EQ(TimeZoneNameAt(QDateTime::fromSecsSinceEpoch(1720000000, Qt::UTC)), "CEST");
    const QString now = TimeZoneName(test::TestClock());
    // Either name passes, so the test does not depend on the season the clock reports.
    EXPECT_TRUE(now == "CET" || now == "CEST") << now.toStdString();
}

// ---- GetField / SplitText ---------------------------------------------------------------------

TEST(GetField, CutsTheNthField) {
    struct Case {
        const char* text;
        const char* separator;
        int n;
        const char* expected;
    };
    // Fields count from 1. Zero, negative and too large numbers give an empty text, just like an
    // empty field between two separators, so a caller cannot tell them apart. An empty separator
    // leaves the whole text as field 1.
    const Case cases[] = {
        {"a b c", " ", 1, "a"},    {"a b c", " ", 2, "b"},
        {"a b c", " ", 3, "c"},    {"a b c", " ", 4, ""},
        {"a b c", " ", 0, ""},     {"a b c", " ", -1, ""},
        {"a  b", " ", 1, "a"},     {"a  b", " ", 2, ""},
        {"a  b", " ", 3, "b"},     {"abc", " ", 1, "abc"},
        {"abc", " ", 2, ""},       {"", " ", 1, ""},
        {"a b ", " ", 2, "b"},     {"a b ", " ", 3, ""},
        {"a b ", " ", 4, ""},      {"12:34:56", ":", 3, "56"},
        {"a::b::c", "::", 2, "b"}, {"Nick, Sergeant (12345678)", ",", 2, " Sergeant (12345678)"},
        {"abc", "", 1, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetField(QString::fromUtf8(c.text), QString::fromUtf8(c.separator), c.n), c.expected)
            << "'" << c.text << "' field " << c.n;
}

TEST(SplitText, KeepsEveryElementIncludingEmptyOnes) {
    // There is one element more than there are separators, so an empty text still gives one empty
    // element.
    const std::pair<const char*, QStringList> cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {"a;b;", {"a", "b", ""}},
        {"", {""}},
        {";", {"", ""}},
        {"abc", {"abc"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SplitText(QString::fromUtf8(text), ";"), expected) << text;
    // Spaces around an element are kept, not trimmed.
    EXPECT_EQ(SplitText("a, b,,c", ","), (QStringList{"a", " b", "", "c"}));
}

// ---- FolderHasNoFiles -------------------------------------------------------------------------

TEST(FolderHasNoFiles, TrueOnlyWhenTheTreeHoldsNoFile) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    EXPECT_TRUE(FolderHasNoFiles(root.path()));
    // A folder that does not exist counts as holding no files.
    EXPECT_TRUE(FolderHasNoFiles(root.filePath("missing")));

    ASSERT_TRUE(dir.mkpath("a/b/c"));
    // Empty subfolders do not count as content at any depth, hidden ones included.
    ASSERT_TRUE(dir.mkpath("d/.hidden/e"));
    EXPECT_TRUE(FolderHasNoFiles(root.path()));

    // A hidden file inside a hidden folder is missed by a listing that leaves hidden entries out.
    QFile hidden(root.filePath("d/.hidden/e/.secret"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    EXPECT_FALSE(FolderHasNoFiles(root.path()));
    EXPECT_TRUE(FolderHasNoFiles(root.filePath("a")));

    ASSERT_TRUE(QFile::remove(hidden.fileName()));
    EXPECT_TRUE(FolderHasNoFiles(root.path()));
    QFile top(root.filePath("english.xml"));
    ASSERT_TRUE(top.open(QIODevice::WriteOnly));
    top.close();
    EXPECT_FALSE(FolderHasNoFiles(root.path()));
}

// A link counts as an entry that is not a plain folder, and is never followed (no loops).
TEST(FolderHasNoFiles, LinksCountAsFiles) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("a"));
    // The link is the sole entry besides plain folders, so the false result must come from it. It
    // points back at the root, where following it would go round without end.
    ASSERT_TRUE(QFile::link(root.path(), root.filePath("a/loop")));
    EXPECT_FALSE(FolderHasNoFiles(root.path()));
}

}  // namespace
