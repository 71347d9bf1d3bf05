/*
 * Checks kelmora::IniFile against real files on disk, each test working in its own temporary
 * directory. The read tests put known bytes into Settings.ini and query them through the typed
 * readers, while the write tests let IniFile change the file and then mostly compare the raw
 * bytes, so line endings, comments and untouched lines count too. The parameterised suites pair a
 * table of cases with one short test body, so a new rule usually needs only a new row. The failure
 * tests change state of the whole process (umask, file size limit, signal handling) and put it
 * back, so they cannot share the process with tests running in parallel threads.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <string>

#include "support/files.h"

using kelmora::IniFile;
using kelmora::IniValue;
using kelmora::IniWriteError;

namespace {

using kelmora::test::readAll;
using kelmora::test::writeAll;

// googletest builds a new fixture object for each test and for each row of a parameterised suite,
// so no case sees a file left by another. The fixture itself creates no file: until a test writes
// one, path() names something that does not exist, and several tests rely on that.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Settings.ini")); }
};

// One file with the awkward corners of the format, read through the three typed readers.
const QByteArray kReadFixture =
    "; a comment before any section\n"
    "orphan=outside any section\n"
    "junk line without equals\n"
    "[General]\n"
    "Startparameter = +fullscreen 1 \n"
    "HttpTimeOut=abc\n"
    "hex=0x3A98\n"
    "dollar=$3A98\n"
    "lowerhex=0x3a98\n"
    "neghex=-$10\n"
    "neg=-5\n"
    "bare0x=0x\n"
    "baredollar=$\n"
    "minus=-\n"
    "upper=0X1f\n"
    "empty=\n"
    "blank=   \n"
    "quoted=\"  spaced  \"\n"
    "single='x'\n"
    "halfquote=\"abc\n"
    "mixedquotes=\"abc'\n"
    "innerquotes=\"a\" and \"b\"\n"
    "qnum=\"12\"\n"
    "onlinestatus=2\n"
    "zero=0\n"
    "big=2147483648\n"
    "smallest=-2147483648\n"
    "hexwrap=$FFFFFFFF\n"
    "hextoolong=$100000000\n"
    "plus=+5\n"
    "spaces \t=  7\t \n"
    "equals=a=b\n"
    "umlaut=Größe\n"
    "dup=first\n"
    "dup=second in same section\n"
    ";commented=1\n"
    "[general]\n"
    "dup=second section\n"
    "later=found in a repeated section\n"
    "[ Other Section ]  trailing text\n"
    "dup=other\n"
    "[broken\n"
    "afterbroken=still in Other Section\n";

// The texts are UTF-8 and pass through QString::fromUtf8 before use, which is what lets the umlaut
// row compare correctly.
struct StringCase {
    const char* section;
    const char* key;
    const char* expected;  // "<def>" when the default must come back
};

class IniReadString : public IniFileTest, public ::testing::WithParamInterface<StringCase> {};

// The default is a text that occurs nowhere in the fixture, so a key that exists with an empty
// value (expected "") can be told apart from a key that was not found (expected "<def>").
TEST_P(IniReadString, FollowsTheTextRules) {
    writeAll(path(), kReadFixture);
    const StringCase& c = GetParam();
    const IniFile ini(path());
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<def>")),
              QString::fromUtf8(c.expected))
        << c.section << "/" << c.key;
}

// Quotes go only as a matching outer pair: "a" and "b" starts and ends with the same mark and
// becomes a" and "b, while "abc and "abc' stay whole. Sections with the same name act as one, so
// "later" is found in the second [general], but for "dup" the first line wins. A header without
// its closing bracket opens nothing, which leaves "afterbroken" in Other Section. Blanks inside
// the brackets and text after them do not belong to the section name.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadString,
    ::testing::Values(StringCase{"General", "startparameter", "+fullscreen 1"},
                      StringCase{"GENERAL", "STARTPARAMETER", "+fullscreen 1"},
                      StringCase{"General", "missing", "<def>"}, StringCase{"Missing", "dup", "<def>"},
                      StringCase{"General", "empty", ""}, StringCase{"General", "blank", ""},
                      StringCase{"General", "quoted", "  spaced  "}, StringCase{"General", "single", "x"},
                      StringCase{"General", "halfquote", "\"abc"},
                      StringCase{"General", "mixedquotes", "\"abc'"},
                      StringCase{"General", "innerquotes", "a\" and \"b"},
                      StringCase{"General", "spaces", "7"}, StringCase{"General", "equals", "a=b"},
                      StringCase{"General", "umlaut", "Größe"}, StringCase{"General", "dup", "first"},
                      StringCase{"General", "later", "found in a repeated section"},
                      StringCase{"General", ";commented", "<def>"},
                      StringCase{"General", "junk line without equals", "<def>"},
                      StringCase{"", "orphan", "<def>"}, StringCase{"other section", "dup", "other"},
                      StringCase{"Other Section", "afterbroken", "still in Other Section"}));

// Apart from the HttpTimeOut row, def is 42, a number that no line of the fixture yields, so a
// result of 42 can only be the fallback.
struct IntegerCase {
    const char* key;
    int def;
    int expected;
};

class IniReadInteger : public IniFileTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IniReadInteger, AcceptsDecimalAndHexadecimalElseGivesTheDefault) {
    writeAll(path(), kReadFixture);
    const IntegerCase& c = GetParam();
    EXPECT_EQ(IniFile(path()).ReadInteger(QStringLiteral("General"), QString::fromUtf8(c.key), c.def),
              c.expected)
        << c.key;
}

// Hexadecimal takes $ or 0x: 0x3A98 is 3*4096 + 10*256 + 9*16 + 8 = 15000. It may fill all 32
// bits, so $FFFFFFFF wraps to -1, but $100000000 needs a 33rd bit and gives the default. Decimal
// must fit a signed int: -2147483648 is accepted, 2147483648 is not. A leading plus is refused.
// The smallest value is spelled as a subtraction because 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadInteger,
                         ::testing::Values(IntegerCase{"HttpTimeOut", 15000, 15000},
                                           IntegerCase{"hex", 42, 15000}, IntegerCase{"dollar", 42, 15000},
                                           IntegerCase{"lowerhex", 42, 15000}, IntegerCase{"neghex", 42, -16},
                                           IntegerCase{"neg", 42, -5}, IntegerCase{"bare0x", 42, 42},
                                           IntegerCase{"baredollar", 42, 42}, IntegerCase{"minus", 42, 42},
                                           IntegerCase{"upper", 42, 31}, IntegerCase{"empty", 42, 42},
                                           IntegerCase{"blank", 42, 42}, IntegerCase{"qnum", 42, 12},
                                           IntegerCase{"zero", 42, 0}, IntegerCase{"big", 42, 42},
                                           IntegerCase{"smallest", 42, -2147483647 - 1},
                                           IntegerCase{"hexwrap", 42, -1}, IntegerCase{"hextoolong", 42, 42},
                                           IntegerCase{"plus", 42, 42}, IntegerCase{"spaces", 42, 7},
                                           IntegerCase{"missing", 42, 42}, IntegerCase{"umlaut", 42, 42}));

struct BoolCase {
    const char* key;
    bool def;
    bool expected;
};

class IniReadBool : public IniFileTest, public ::testing::WithParamInterface<BoolCase> {};

// The number rules are those of ReadInteger: 2, -5 and 0x3A98 count as true and only 0 as false.
// Text that is no number gives the default, which is why HttpTimeOut=abc appears with both
// defaults.
TEST_P(IniReadBool, AnyNonZeroIntegerIsTrue) {
    writeAll(path(), kReadFixture);
    const BoolCase& c = GetParam();
    EXPECT_EQ(IniFile(path()).ReadBool(QStringLiteral("General"), QString::fromUtf8(c.key), c.def),
              c.expected)
        << c.key;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniReadBool,
                         ::testing::Values(BoolCase{"onlinestatus", false, true},
                                           BoolCase{"zero", true, false}, BoolCase{"neg", false, true},
                                           BoolCase{"hex", false, true}, BoolCase{"HttpTimeOut", true, true},
                                           BoolCase{"HttpTimeOut", false, false},
                                           BoolCase{"empty", true, true}, BoolCase{"missing", false, false}));

TEST_F(IniFileTest, MissingOrUnreadableFileGivesDefaults) {
    const IniFile missing(path());
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.ReadString("General", "x", "d"), "d");
    EXPECT_EQ(missing.ReadInteger("General", "x", 7), 7);
    EXPECT_TRUE(missing.ReadBool("General", "x", true));

    // A folder where the file should be: not a file, nothing to read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Settings.ini"));
    // With a folder at the path, a plain test for existence would say yes; exists() has to answer
    // for a regular file only, and the readers fall back just as they do when nothing is there.
    const IniFile folder(path());
    EXPECT_FALSE(folder.exists());
    EXPECT_EQ(folder.ReadString("General", "x", "d"), "d");
}

// The limit counts characters of the value, not of the line. The quoted text takes 2049 characters
// in the file and still comes back with all 2047. The emoji is two UTF-16 units, so "straddling"
// has 2046 + 2 = 2048; a plain cut at 2047 would leave half a pair, hence the expected 2046.
TEST_F(IniFileTest, TextsAreCutAt2047CharactersAfterTheQuotesAreDropped) {
    const QString exact(2047, u'a');
    const QString tooLong(3000, u'b');
    // A surrogate pair straddling the limit is dropped whole rather than split.
    const QString straddling = QString(2046, u'c') + QString::fromUtf8("\xF0\x9F\x98\x80");
    writeAll(path(), "[S]\nexact=" + exact.toUtf8() + "\nlong=" + tooLong.toUtf8() + "\nquoted=\"" +
                         exact.toUtf8() + "\"\nstraddling=" + straddling.toUtf8() + "\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.ReadString("S", "exact", ""), exact);
    EXPECT_EQ(ini.ReadString("S", "long", ""), tooLong.left(2047));
    EXPECT_EQ(ini.ReadString("S", "quoted", ""), exact);
    EXPECT_EQ(ini.ReadString("S", "straddling", ""), QString(2046, u'c'));
}

// If the byte order mark were taken as part of the first line, [General] would not be recognised
// and both reads would give their defaults. If the carriage return stayed in the value, the
// language name would not match and "12" would not be a clean number.
TEST_F(IniFileTest, ReadsCrLfFilesAndFilesWithAByteOrderMark) {
    writeAll(path(), "\xEF\xBB\xBF[General]\r\nlng=deutsch.xml\r\nn=12\r\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.ReadString("General", "lng", ""), "deutsch.xml");
    EXPECT_EQ(ini.ReadInteger("General", "n", 0), 12);
}

// Every write goes straight to the file: a second object on the same file, or a change made
// by someone else, is seen at the next read.
TEST_F(IniFileTest, NothingIsCached) {
    // Both objects are created before the file exists, so the reader can only see "one" by opening
    // the file at the time of the call. The plain writeAll in between stands for another program;
    // a writer that kept its earlier contents would undo it.
    IniFile writer(path());
    const IniFile reader(path());
    writer.WriteString("A", "k", "one");
    EXPECT_EQ(reader.ReadString("A", "k", ""), "one");
    writeAll(path(), "[A]\nk=two\n");
    EXPECT_EQ(reader.ReadString("A", "k", ""), "two");
    writer.WriteInteger("A", "k", 3);
    EXPECT_EQ(reader.ReadInteger("A", "k", 0), 3);
}

// The before and after texts are whole file contents, not fragments. They are C strings, so a row
// cannot contain a zero byte.
struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniWrite : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

// Comparing bytes instead of reading the value back is what shows that neighbouring lines survive,
// including a byte order mark and bytes that are not valid UTF-8. Such bytes would be lost if the
// writer decoded the whole file and encoded it again.
TEST_P(IniWrite, ChangesOneKeyAndKeepsEveryOtherLine) {
    const WriteCase& c = GetParam();
    if (c.before) writeAll(path(), c.before);
    IniFile ini(path());
    ini.WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    EXPECT_EQ(readAll(path()), QByteArray(c.after)) << c.name;
}

// A replaced line is rebuilt from the stored key spelling and the new value, so "  a = 1 " becomes
// "a=2". A new key follows the last key of its section, so comments above the next header stay
// with that header. A new section is set off by one blank line, which is not doubled if the file
// already ends with one. A lone carriage return at the end is completed to CRLF before text is
// added. Test names are built from the index because googletest allows no blanks or punctuation in
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"new file", nullptr, "General", "HttpTimeOut", "15000", "[General]\nHttpTimeOut=15000\n"},
        WriteCase{"replace, name matched without regard to case, stored spelling kept",
                  "; options\n[General]\nStartparameter=old\nx=1\n", "general", "startparameter", "new",
                  "; options\n[General]\nStartparameter=new\nx=1\n"},
        WriteCase{"new key after the section's last key, before the comment of the next section",
                  "[A]\na=1\n; about B\n\n[B]\nb=2\n", "a", "c", "3",
                  "[A]\na=1\nc=3\n; about B\n\n[B]\nb=2\n"},
        WriteCase{"new key in a section without keys", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        WriteCase{"new section at the end", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n\n[B]\nb=2\n"},
        WriteCase{"new section, file ending with a blank line", "[A]\na=1\n\n", "B", "b", "2",
                  "[A]\na=1\n\n[B]\nb=2\n"},
        WriteCase{"new key, last line without line break", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2"},
        WriteCase{"new key, last line ends in a lone carriage return", "[General]\nA=1\r", "General", "Name",
                  "x", "[General]\nA=1\r\nName=x"},
        WriteCase{"new key, section line ends in a lone carriage return", "[General]\r", "General", "Name",
                  "x", "[General]\r\nName=x"},
        WriteCase{"new section, last line without line break", "[A]\na=1", "B", "b", "2",
                  "[A]\na=1\n\n[B]\nb=2\n"},
        WriteCase{"replace keeps CRLF", "[A]\r\na=1\r\nz=9\r\n", "A", "a", "5", "[A]\r\na=5\r\nz=9\r\n"},
        WriteCase{"new key uses the file's CRLF", "[A]\r\na=1\r\n", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        WriteCase{"lines that are not INI stay", "garbage\n[A\n=x\n[A]\n  a = 1 \n", "A", "a", "2",
                  "garbage\n[A\n=x\n[A]\na=2\n"},
        WriteCase{"byte order mark and bytes that are not UTF-8 stay", "\xEF\xBB\xBF[A]\nx=\xFF\xFE\na=1\n",
                  "A", "a", "2", "\xEF\xBB\xBF[A]\nx=\xFF\xFE\na=2\n"},
        WriteCase{"first of two equal keys changes", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        WriteCase{"empty value", "[Favoriten]\nFav1=x\n", "Favoriten", "Fav1", "", "[Favoriten]\nFav1=\n"},
        WriteCase{"value with surrounding blanks is quoted", nullptr, "A", "k", " x ", "[A]\nk=\" x \"\n"},
        WriteCase{"value in quotes is quoted again", nullptr, "A", "k", "\"x\"", "[A]\nk=\"\"x\"\"\n"},
        WriteCase{"line breaks become blanks", nullptr, "A", "k", "a\nb\r\nc\rd", "[A]\nk=a b c d\n"},
        WriteCase{"UTF-8 value", nullptr, "A", "k", "Größe", "[A]\nk=Größe\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return "case" + std::to_string(info.index); });

// Covers the values that the reader would alter if they were stored bare: outer blanks or a tab
// would be trimmed, and an outer pair of quotes dropped. The writer must add its own quotes to
// these. All values go to the same key, so each round also replaces what the one before left
// there.
TEST_F(IniFileTest, WrittenTextsReadBackExactly) {
    IniFile ini(path());
    for (const QString& value :
         {QStringLiteral(" x "), QStringLiteral("\"q\""), QStringLiteral("'q'"), QStringLiteral("a\"b"),
          QStringLiteral("\""), QStringLiteral("plain"), QString(), QStringLiteral("\t")}) {
        ini.WriteString("A", "k", value);
        EXPECT_EQ(ini.ReadString("A", "k", "<def>"), value) << value.toStdString();
    }
}

TEST_F(IniFileTest, TypedWritersWriteDecimalAndOneOrZero) {
    IniFile ini(path());
    ini.WriteBool("A", "on", true);
    ini.WriteBool("A", "off", false);
    ini.WriteInteger("A", "n", -5);
    EXPECT_EQ(readAll(path()), "[A]\non=1\noff=0\nn=-5\n");
}

// Under mask 022 an ordinarily created file would get 0644, so finding 0600 shows that the writer
// restricts the mode itself. The mask belongs to the whole process and would otherwise carry over
// into later tests.
TEST_F(IniFileTest, NewFileIsPrivateExistingFileKeepsItsMode) {
    const mode_t oldMask = umask(022);
    IniFile ini(path());
    ini.WriteString("A", "k", "v");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // 0640 differs from the 0600 of a new file. A write that puts a new file in place of the old
    // one must therefore carry the old mode over.
    ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0640), 0);
    ini.WriteString("A", "k", "w");
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    umask(oldMask);
}

TEST_F(IniFileTest, FailedWriteRaisesWithTheFileName) {
    const QString inMissingFolder = dir.filePath("no/such/folder/Settings.ini");
    IniFile missing(inMissingFolder);
    try {
        missing.WriteString("A", "k", "v");
        FAIL() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + inMissingFolder);
        EXPECT_STREQ(e.what(), ("Unable to write to " + inMissingFolder).toStdString().c_str());
    }

    // A folder in the file's place cannot be read, so it must not be replaced either.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Settings.ini"));
    IniFile folder(path());
    EXPECT_THROW(folder.WriteString("A", "k", "v"), IniWriteError);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Creating or renaming an entry needs write permission on the folder, which is all that is taken
// away here. Root is not held back by folder modes, so the write would succeed and the test would
// mean nothing.
TEST_F(IniFileTest, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "folder modes do not bind root";
    writeAll(path(), "[A]\nk=old\n");
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    IniFile ini(path());
    try {
        ini.WriteString("A", "k", "new");
        ADD_FAILURE() << "no error";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(e.message(), "Unable to write to " + path());
    }
    // The permission has to come back before the fixture is destroyed, or the temporary directory
    // could not delete its contents.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path()), "[A]\nk=old\n");
}

// A write cut short (here: the file size limit, as with a full disk) raises the error, leaves
// the old file as it was and no temporary file beside it.
TEST_F(IniFileTest, InterruptedWriteLeavesTheOldFileIntact) {
    writeAll(path(), "[A]\nk=old\n");
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write call fails with an error instead, which is the path under test.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise
    // the soft one again afterwards. The old file has 10 bytes and fits into 64, the new value
    // alone has 4096.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    IniFile ini(path());
    bool raised = false;
    try {
        ini.WriteString("A", "k", QString(4096, u'x'));
    } catch (const IniWriteError& e) {
        raised = true;
        EXPECT_EQ(e.message(), "Unable to write to " + path());
    }
    // The outcome is kept in a flag and judged only after the limit is lifted, because the limit
    // covers every file this process writes, including a test report.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(raised);
    EXPECT_EQ(readAll(path()), "[A]\nk=old\n");
    // Listing hidden files as well catches a leftover temporary file whose name starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
}

// Several values go into the file with one replace: the result is what the single writes give
// one after the other (new sections, keys matched without regard to case, a key written twice).
TEST_F(IniFileTest, WriteValuesGivesWhatTheSingleWritesGive) {
    // The third value returns to [A] after [B] was created, so it must land behind a=2 and not at
    // the end of the file. The fourth finds the b written by the second and replaces x with y
    // under the stored spelling. The carriage returns show that added lines follow the line ending
    // of the file.
    const QByteArray start = "; mine\r\n[A]\r\na=1\r\n";
    const QList<IniValue> values{{"A", "a", "2"}, {"B", "b", "x"}, {"a", "c", " 3 "}, {"B", "B", "y"}, {"C", "k", ""}};
    writeAll(path(), start);
    IniFile single(path());
    for (const IniValue& v : values) single.WriteString(v.section, v.key, v.value);
    const QByteArray expected = readAll(path());
    // The expected bytes come from the single writes and are also checked against a literal, so an
    // error shared by both ways of writing would still show up.
    EXPECT_EQ(expected, "; mine\r\n[A]\r\na=2\r\nc=\" 3 \"\r\n\r\n[B]\r\nb=y\r\n\r\n[C]\r\nk=\r\n");

    writeAll(path(), start);
    IniFile(path()).WriteValues(values);
    EXPECT_EQ(readAll(path()), expected);
}

// All or nothing: when the whole result cannot be written (the size limit stands for a full
// disk), none of the values reaches the file, although the first ones alone would fit.
TEST_F(IniFileTest, WriteValuesCutShortWritesNoneOfThem) {
    writeAll(path(), "[A]\nk=old\n");
    QList<IniValue> values;
    // Each line such as key0=0123456789 takes 16 bytes with its line break. With the 10 bytes
    // already there, three lines make 58 and fit under the limit of 64, all eight make 138 and do
    // not. A writer that saved after each value would leave the first three behind.
    for (int i = 0; i < 8; ++i) values.append({"A", QStringLiteral("key%1").arg(i), "0123456789"});
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = oldLimit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool raised = false;
    try {
        IniFile(path()).WriteValues(values);
    } catch (const IniWriteError&) {
        raised = true;
    }
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(raised);
    EXPECT_EQ(readAll(path()), "[A]\nk=old\n");
}

}  // namespace
