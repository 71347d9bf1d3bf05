// Language files, core side: variable bindings, the loader's steps and its failures, parsing,
// and the date text the updater compares.
#include "common/language_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

#include "common/ini_file.h"

namespace kelmora {
namespace {

// KELMORA_FIXTURE_DIR has to be a string literal supplied by the build, because it is joined with
// "/lng" at compile time.
const QString kFixtures = QStringLiteral(KELMORA_FIXTURE_DIR "/lng");

// A program folder in a temporary directory, laid out as the loader expects it.
class ProgramFolderFixture {
public:
    // googletest's ASSERT macros return from the function and cannot be used in a constructor,
    // hence EXPECT.
    ProgramFolderFixture() { EXPECT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

    // Creates Settings.ini if there is none and otherwise replaces the one key, so a test may call
    // it repeatedly to switch languages.
    void writeSetting(const QString& name) {
        IniFile ini(file(QStringLiteral("Settings.ini")));
        ini.WriteString(QStringLiteral("Languages"), QStringLiteral("lng"), name);
    }
    // Settings.ini without the language key.
    void writeOtherSetting() {
        IniFile ini(file(QStringLiteral("Settings.ini")));
        ini.WriteString(QStringLiteral("General"), QStringLiteral("updatecheck"), QStringLiteral("0"));
    }
    void makeLanguageFolder() { QDir(dir_.path()).mkpath(QStringLiteral("lng")); }
    // Copies a fixture to a path relative to the program folder (folders created as needed).
    void copyFixture(const QString& fixture, const QString& relative) {
        QDir(dir_.path()).mkpath(QFileInfo(file(relative)).path());
        // QFile::copy does not overwrite an existing target, so a second copy to the same path
        // fails. A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(QFile::copy(kFixtures + u'/' + fixture, file(relative))) << relative.toStdString();
    }

private:
    QTemporaryDir dir_;
};

// Records what the loader hands to the widget side.
class RecordingTarget : public LanguageTarget {
public:
    void applyApplication(const LanguageElement& root) override { applications << root.name; }
    void applyWindow(const LanguageElement& window) override {
        windows << window.name;
        // The name is recorded before the hook runs. The hook is optional, and calling an empty
        // std::function would throw.
        if (onWindow) onWindow();
    }
    void languageApplied() override { ++applied; }

    QStringList applications;
    QStringList windows;
    int applied = 0;
    std::function<void()> onWindow;
};

// Compares the eight numbered tables only. The named texts are left out, so a test that cares
// about them compares the named member itself.
bool SameTables(const LanguageTables& a, const LanguageTables& b) {
    return a.arlanguage == b.arlanguage && a.arrankpoints == b.arrankpoints &&
           a.arranktitel == b.arranktitel && a.arrankreqs == b.arrankreqs && a.arweadesc == b.arweadesc &&
           a.arbadesc == b.arbadesc && a.arribdesc == b.arribdesc && a.armeddesc == b.armeddesc;
}

// --- Bindings -------------------------------------------------------------------------------

TEST(LanguageBindings, LaterBindingWinsWhereWeaponNamesCoincide) {
    // The bindings hold pointers into this object, so it must stay alive and in place for as long
    // as they are used.
    LanguageTables t;
    const LanguageBindings b = BindLanguageVariables(t);

    // "arweadesc" + 1 + 10..16 spells the same names as "arweadesc" + 11 + 0..6; weapon 11 was
    // bound later and keeps them.
    for (int j = 0; j <= 6; ++j) {
        const QString name = QStringLiteral("arweadesc11%1").arg(j);
        EXPECT_EQ(b.value(name), &t.arweadesc[11][j]) << name.toStdString();
    }
    // Walks through all bound pointers instead of looking up a name, since the point is that these
    // seven entries cannot be reached under any name.
    for (int j = 10; j <= 16; ++j) {
        for (QString* slot : b) ASSERT_NE(slot, &t.arweadesc[1][j]) << "weapon 1 line " << j << " is bound";
    }
    // Every other entry of every table has exactly one name.
    const int entries = 14 * 17 + 3 * 22 + 120 * 3 + 28 * 4 + 25 * 4 + 53 + kNamedTexts;
    // The numbered tables hold 238 + 66 + 360 + 112 + 100 + 53 = 929 entries, and the seven
    // shadowed lines of weapon 1 are subtracted. Comparing the number of distinct pointers with
    // the number of names then shows that no two names share an entry.
    EXPECT_EQ(b.size(), entries - 7);
    EXPECT_EQ(QSet<QString*>(b.cbegin(), b.cend()).size(), b.size());
}

TEST(LanguageBindings, NamesReachTheirEntries) {
    LanguageTables t;
    const LanguageBindings b = BindLanguageVariables(t);
    const struct {
        const char* name;
        QString* slot;
    } cases[] = {
        {"arweadesc00", &t.arweadesc[0][0]},     {"arweadesc19", &t.arweadesc[1][9]},
        {"arweadesc1316", &t.arweadesc[13][16]}, {"arrankpoints0", &t.arrankpoints[0]},
        {"arranktitel21", &t.arranktitel[21]},   {"arrankreqs7", &t.arrankreqs[7]},
        {"arbadesc1192", &t.arbadesc[119][2]},   {"arribdesc273", &t.arribdesc[27][3]},
        {"armeddesc240", &t.armeddesc[24][0]},   {"arlanguage52", &t.arlanguage[52]},
        {"txstoredmark", &t.named[size_t(Txt::StoredMark)]},
        {"txdatelocale", &t.named[size_t(Txt::DateLocale)]},
    };
    for (const auto& c : cases) EXPECT_EQ(b.value(QLatin1String(c.name)), c.slot) << c.name;
    // Each name lies just past the end of one dimension: arlanguage ends at 52, the first index of
    // arweadesc at 13 and its second at 16, the second index of arbadesc at 2 and arrankpoints at
    // 21.
    for (const char* unbound :
         {"arlanguage53", "arweadesc140", "arweadesc017", "arbadesc03", "arrankpoints22"})
        EXPECT_FALSE(b.contains(QLatin1String(unbound))) << unbound;
}

// --- Loader ---------------------------------------------------------------------------------

TEST(LanguageLoader, FillsVariablesAndHandsEveryWindowToTheTarget) {
    // Entry 40 is filled beforehand to show that a file entry without a value does not blank what
    // is there. Entry 51 is emptied so that "Loading..." can only come from the load.
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("mine.xml"));
    folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("lng/mine.xml"));
    LanguageTables t;
    t.arlanguage[40] = QStringLiteral("kept");
    t.arlanguage[51].clear();
    RecordingTarget target;

    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);

    EXPECT_EQ(t.arweadesc[11][0], "Weapon 11, line 0");
    EXPECT_EQ(t.arweadesc[11][6], "Weapon 11, line 6");
    EXPECT_EQ(t.arweadesc[1][10], "");
    EXPECT_EQ(t.arweadesc[1][16], "");
    EXPECT_EQ(t.arlanguage[17], "Reading data");  // name written in capitals
    EXPECT_EQ(t.arlanguage[0], "First line\nSecond line");
    EXPECT_EQ(t.arranktitel[21], "General");
    EXPECT_EQ(t.arrankpoints[3], "8000");
    EXPECT_EQ(t.armeddesc[24][3], "Medal 24, line 3");
    EXPECT_EQ(t.arlanguage[40], "kept");  // entry without a value
    EXPECT_EQ(t.arlanguage[51], "Loading...");

    EXPECT_EQ(target.applications, QStringList{"Kelmora"});
    EXPECT_EQ(target.windows, (QStringList{"mainform", "Options"}));
    EXPECT_EQ(target.applied, 1);
}

// The settings file has to exist even without the language key; if it were absent, the load would
// end with NoSettings before any default name came into play.
TEST(LanguageLoader, TakesEnglishWhenNoLanguageIsSet) {
    ProgramFolderFixture folder;
    folder.writeOtherSetting();
    folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("lng/english.xml"));
    LanguageTables t;
    RecordingTarget target;
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    EXPECT_EQ(t.arlanguage[17], "Reading data");
}

// "Loading..." is a fallback for entry 51 and must not overwrite a translation that the file
// supplies.
TEST(LanguageLoader, KeepsAFileValueForTheFirstOnlineStatus) {
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("english.xml"));
    folder.makeLanguageFolder();
    QFile f(folder.file(QStringLiteral("lng/english.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        R"(<L><MainForm><Variables><V Name="arlanguage51" Value="Wird geladen..."/></Variables></MainForm></L>)");
    // The bytes may still sit in the buffer of this QFile, so it is closed before the loader opens
    // the same path.
    f.close();
    LanguageTables t;
    RecordingTarget target;
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    EXPECT_EQ(t.arlanguage[51], "Wird geladen...");
}

// Each row breaks one step of the load, and the result names the step that stopped it. "no lng
// folder" copies no fixture because copying would create the folder. "sub" exists under lng but is
// a directory. "empty name" shows that a key set to nothing is not treated like a missing key:
// english.xml is present and still not used.
TEST(LanguageLoader, MissingPiecesChangeNothing) {
    const struct {
        const char* what;
        bool settings;
        bool folder;
        const char* setting;  // nullptr: no language key
        const char* file;     // fixture copied as lng/<file>, nullptr: none
        LanguageLoadResult result;
    } cases[] = {
        {"no settings file", false, true, nullptr, "english.xml", LanguageLoadResult::NoSettings},
        {"no lng folder", true, false, "english.xml", nullptr, LanguageLoadResult::NoFolder},
        {"chosen file missing", true, true, "deutsch.xml", "english.xml", LanguageLoadResult::NoFile},
        {"default file missing", true, true, nullptr, "deutsch.xml", LanguageLoadResult::NoFile},
        {"name is a folder", true, true, "sub", "sub/english.xml", LanguageLoadResult::NoFile},
        {"empty name", true, true, "", "english.xml", LanguageLoadResult::NoFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolderFixture folder;
        if (c.settings)
            c.setting ? folder.writeSetting(QString::fromUtf8(c.setting)) : folder.writeOtherSetting();
        if (c.folder) folder.makeLanguageFolder();
        if (c.file) folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("lng/") + c.file);
        LanguageTables t;
        // With entry 51 empty, a loader that filled in the default text too early would show up in
        // the comparison with the copy taken next.
        t.arlanguage[51].clear();
        const LanguageTables before = t;
        RecordingTarget target;

        EXPECT_EQ(LoadLanguage(folder.path(), t, target), c.result);
        EXPECT_TRUE(SameTables(t, before));
        EXPECT_TRUE(target.applications.isEmpty());
        EXPECT_TRUE(target.windows.isEmpty());
        EXPECT_EQ(target.applied, 0);
    }
}

// The named texts start in English, take what a file sets when it keeps every placeholder, and
// go back to English for the next file that does not set them.
TEST(LanguageLoader, NamedTextsKeepTheirPlaceholdersAndDoNotOutliveTheirFile) {
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("mine.xml"));
    folder.makeLanguageFolder();
    // The QFile is destroyed when the lambda returns, which flushes and closes it, so a load right
    // after the call sees the complete text.
    const auto write = [&folder](const QByteArray& vars) {
        QFile f(folder.file(QStringLiteral("lng/mine.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<L><MainForm><Variables>" + vars + "</Variables></MainForm></L>");
    };
    LanguageTables t;
    EXPECT_EQ(t.text(Txt::Comparing), "Comparing %1 and %2 ...");
    RecordingTarget target;

    // These are raw strings, so the \n in the last value reaches the file as a backslash and an n;
    // turning it into a line break is the loader's work. The second name is in capitals because
    // names are matched without regard to case.
    write(R"(<V Name="txComparing" Value="Vergleiche %2 mit %1 ..."/>)"
          R"(<V Name="TXSTOREDMARK" Value="Stand vom %1"/>)"
          R"(<V Name="txCompareFellBack" Value="%1: %3"/>)"  // lacks %2: not taken
          R"(<V Name="txShowStored" Value="   "/>)"           // blank: not taken
          R"(<V Name="txHistoryNoPlayer" Value="Noch kein Spieler\nabgefragt"/>)");
    ASSERT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    // A translation may reorder the placeholders, as they are filled by number: with A for %1 and
    // B for %2 the result reads "Vergleiche B mit A ...".
    EXPECT_EQ(t.text(Txt::Comparing).arg("A", "B"), "Vergleiche B mit A ...");
    EXPECT_EQ(t.text(Txt::StoredMark), "Stand vom %1");
    // One missing placeholder rejects the whole text and the English one stays, since a later
    // argument would otherwise find no place in it.
    EXPECT_EQ(t.text(Txt::CompareFellBack), "%1: %2; compared with %3");
    EXPECT_EQ(t.text(Txt::ShowStored), "Show stored %1");
    EXPECT_EQ(t.text(Txt::HistoryNoPlayer), "Noch kein Spieler\nabgefragt");
    EXPECT_EQ(t.text(Txt::DateLocale), "en");

    // A file that cannot be read leaves every text as it is.
    write("<broken>");
    ASSERT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Unreadable);
    EXPECT_EQ(t.text(Txt::StoredMark), "Stand vom %1");

    // This file sets no named text at all, so the comparison below fails if anything from the
    // first file is still there.
    write(R"(<V Name="arlanguage17" Value="Reading"/>)");
    ASSERT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    const LanguageTables english;
    EXPECT_EQ(t.named, english.named);
}

// The id doubles as the index into the table, so a row out of place would attach a variable name
// to another row's text. Names are compared in lower case because two that differ only in case
// would collide as bindings. The English text must pass the same check as a translation, as it is
// what a rejected translation falls back to.
TEST(NamedTextTable, EveryEntryStandsInItsOwnPlaceUnderItsOwnName) {
    QSet<QString> names;
    for (int i = 0; i < kNamedTexts; ++i) {
        const NamedText& t = NamedTexts()[size_t(i)];
        EXPECT_EQ(int(t.id), i) << t.variable;
        const QString name = QString::fromLatin1(t.variable).toLower();
        EXPECT_TRUE(name.startsWith(QLatin1String("tx"))) << t.variable;
        EXPECT_FALSE(names.contains(name)) << t.variable;
        names.insert(name);
        EXPECT_TRUE(AcceptableText(t.id, EnglishText(t.id))) << t.variable;
    }
}

TEST(LanguageLoader, RefusesNamesThatLeaveTheLanguageFolder) {
    ProgramFolderFixture folder;
    folder.makeLanguageFolder();
    // Every name below points at an existing, valid language file outside lng/ or below it.
    folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("secret.xml"));
    folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("lng/sub/english.xml"));
    const QString names[] = {
        QStringLiteral("../secret.xml"),
        QStringLiteral("..\\secret.xml"),
        QStringLiteral("sub/english.xml"),
        QStringLiteral("sub/../../secret.xml"),
        folder.file(QStringLiteral("secret.xml")),  // absolute
        QStringLiteral(".."),
    };
    // Because the targets exist, NoFile here means that the name itself was turned down, not that
    // the file was absent. The backslash form must be refused as well, although Unix treats a
    // backslash as an ordinary character in a file name.
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        folder.writeSetting(name);
        LanguageTables t;
        RecordingTarget target;
        EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::NoFile);
        EXPECT_EQ(t.arlanguage[17], "");
        EXPECT_TRUE(target.windows.isEmpty());
    }
    EXPECT_TRUE(IsSafeLanguageFileName(QStringLiteral("english.xml")));
    // Two dots within a longer name do not lead to another folder and are allowed; a colon is not.
    EXPECT_TRUE(IsSafeLanguageFileName(QStringLiteral("my..language.xml")));
    EXPECT_FALSE(IsSafeLanguageFileName(QStringLiteral("C:english.xml")));
}

TEST(LanguageLoader, MalformedFileAppliesNothing) {
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("broken.xml"));
    folder.copyFixture(QStringLiteral("malformed.xml"), QStringLiteral("lng/broken.xml"));
    LanguageTables t;
    t.arlanguage[17] = QStringLiteral("before");
    t.arlanguage[51].clear();
    RecordingTarget target;

    // Unlike the missing pieces above, this failure comes after the file was found. A call to
    // languageApplied() therefore does not prove that anything was taken from the file; only the
    // result tells.
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Unreadable);
    EXPECT_EQ(t.arlanguage[17], "before");
    EXPECT_TRUE(target.applications.isEmpty());
    EXPECT_TRUE(target.windows.isEmpty());
    // The file was found, so the default text and the closing hook still run.
    EXPECT_EQ(t.arlanguage[51], "Loading...");
    EXPECT_EQ(target.applied, 1);
}

// The fixture holds its umlaut in the encoding it declares, so reading it as UTF-8 would fail or
// give another character.
TEST(LanguageLoader, ReadsTheEncodingTheFileDeclares) {
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("deutsch.xml"));
    folder.copyFixture(QStringLiteral("latin1.xml"), QStringLiteral("lng/deutsch.xml"));
    LanguageTables t;
    RecordingTarget target;
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    EXPECT_EQ(t.arlanguage[14], QStringLiteral("Bitte einen Namen eingeben f\u00fcr die Suche"));
}

TEST(LanguageLoader, LoadStartedWhileApplyingDoesNothing) {
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("english.xml"));
    folder.copyFixture(QStringLiteral("variables.xml"), QStringLiteral("lng/english.xml"));
    LanguageTables t;
    RecordingTarget target;
    QList<LanguageLoadResult> nested;
    // The fixture has two windows, so the hook runs twice and each nested load must return Busy.
    // The inner target has no hook of its own, which ends the nesting there even if the guard
    // failed.
    target.onWindow = [&] {
        RecordingTarget inner;
        nested << LoadLanguage(folder.path(), t, inner);
    };
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Applied);
    EXPECT_EQ(nested, (QList<LanguageLoadResult>{LanguageLoadResult::Busy, LanguageLoadResult::Busy}));
    // Once finished, the next load runs again.
    RecordingTarget again;
    EXPECT_EQ(LoadLanguage(folder.path(), t, again), LanguageLoadResult::Applied);
}

// --- Parsing --------------------------------------------------------------------------------

TEST(LanguageParsing, BuildsTheElementTree) {
    // &#13; is written as a reference because XML turns a literal carriage return and line feed
    // into a single line feed. The text and the CDATA section behind it must come out as one
    // string.
    const auto root = ParseLanguageText(R"(<?xml version="1.0"?>
<Lang TITLE="K">
  <!-- comment -->
  <MainForm>
    <CB_Topten><Items>Global&#13;&#10;<![CDATA[Team & more]]></Items></CB_Topten>
    <LV_Topten><Items><I Index="1" Column="2" Value="x"/></Items></LV_Topten>
  </MainForm>
</Lang>)");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "Lang");
    EXPECT_EQ(root->attribute(u"Title"), "K");
    // attribute() returns an optional, so an attribute that is absent can be told from one that is
    // empty.
    EXPECT_FALSE(root->attribute(u"Caption"));
    EXPECT_FALSE(root->hasCharacterData());  // indentation and a comment only
    // child() returns a pointer into the tree, or null if nothing matches, so root must outlive
    // it.
    const LanguageElement* main = root->child(u"mainform");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->children.size(), 2u);
    const LanguageElement* items = main->children[0].child(u"ITEMS");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->text, "Global\r\nTeam & more");
    EXPECT_TRUE(items->hasCharacterData());
    const LanguageElement& row = main->children[1].children[0].children[0];
    EXPECT_EQ(row.attribute(u"index"), "1");
    EXPECT_EQ(row.attribute(u"COLUMN"), "2");
}

TEST(LanguageParsing, RejectsWhatIsNotWellFormed) {
    // In order: no content, no element, a tag never closed, two roots, an unknown entity, an
    // unknown encoding, and bytes that cannot occur in UTF-8.
    const char* bad[] = {
        "",
        "just text",
        "<a><b></a>",
        "<a/><b/>",
        "<a>&undefined;</a>",
        R"(<?xml version="1.0" encoding="no-such-encoding"?><a/>)",
        "<a>\xff\xfe broken utf-8</a>",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseLanguageText(QByteArray(text))) << text;
    EXPECT_FALSE(ReadLanguageFile(QStringLiteral(KELMORA_FIXTURE_DIR "/lng/does-not-exist.xml")));
}

// A language file can come from the update site and is read at every start: a file nested a
// million levels deep must be refused, not crash the program on every start.
TEST(LanguageParsing, RefusesFilesNestedTooDeep) {
    // nested(2) gives <a><a></a></a>: well formed at any depth, so depth is the only ground for
    // refusal. The tests take the limit itself, one level more, and a million levels.
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    ASSERT_TRUE(ParseLanguageText(nested(kMaxLanguageDepth)));
    QString error;
    EXPECT_FALSE(ParseLanguageText(nested(kMaxLanguageDepth + 1), &error));
    EXPECT_EQ(error, QStringLiteral("elements are nested deeper than %1 levels").arg(kMaxLanguageDepth));
    EXPECT_FALSE(ParseLanguageText(nested(1'000'000)));

    // The same input once more through a whole load, to show that the refusal arrives as
    // Unreadable and no window is touched.
    ProgramFolderFixture folder;
    folder.writeSetting(QStringLiteral("deep.xml"));
    folder.makeLanguageFolder();
    QFile file(folder.file(QStringLiteral("lng/deep.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(nested(1'000'000));
    file.close();
    LanguageTables t;
    RecordingTarget target;
    EXPECT_EQ(LoadLanguage(folder.path(), t, target), LanguageLoadResult::Unreadable);
    EXPECT_TRUE(target.windows.isEmpty());
}

// However the tree came about, freeing it takes no stack frame per level.
TEST(LanguageParsing, DeepTreeIsFreedWithoutRecursion) {
    // The tree is built by hand because the parser refuses this depth. The pointer stays valid
    // while the tree grows: each element gets a single child, so no vector holding an element on
    // the path is ever reallocated.
    auto root = std::make_unique<LanguageElement>();
    LanguageElement* at = root.get();
    for (int i = 0; i < 1'000'000; ++i) {
        at->children.emplace_back();
        at = &at->children.back();
    }
    root.reset();  // one frame per level would overflow the stack here
}

TEST(LanguageParsing, AByteOrderMarkOutranksTheDeclaredEncoding) {
    // Saved as UTF-16 by an editor that left the declaration as it was.
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><L><MainForm Caption=\"Gr\u00fc\u00dfe\"/></L>");
    // For the two UTF-16 forms the declaration is wrong and following it would break the parse;
    // UTF-8 is the case where mark and declaration agree. The encoder is created anew in each
    // round because it writes the mark only at the start of its output.
    for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf8}) {
        QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
        const auto root = ParseLanguageText(encode(text));
        ASSERT_TRUE(root) << int(encoding);
        EXPECT_EQ(root->child(u"MainForm")->attribute(u"Caption"), QStringLiteral("Gr\u00fc\u00dfe"));
    }
}

// A file read before is not parsed again while it is unchanged, but whatever is on disk now
// is what a read gives: a file rewritten in place (same size, same second), made unreadable or
// removed never yields the tree read before.
TEST(LanguageParsing, ReadingAgainFollowsTheFileOnDisk) {
    ProgramFolderFixture folder;
    folder.makeLanguageFolder();
    const QString path = folder.file(QStringLiteral("lng/english.xml"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Folds the outcomes into one text, so that a step can expect a failure in the same column as
    // a caption.
    const auto caption = [&]() -> QString {
        const auto root = ReadLanguageFile(path);
        if (!root) return QStringLiteral("(unreadable)");
        const LanguageElement* main = root->child(u"MainForm");
        return main ? main->attribute(u"Caption").value_or(QString()) : QStringLiteral("(no window)");
    };
    // The order matters, since each step starts from what the previous one left. "one" and "two"
    // have the same length, so neither size nor a time in whole seconds reveals the rewrite.
    // "fixed again" restores the first bytes after a failed read, which must not stick.
    const struct {
        const char* name;
        QByteArray bytes;  // empty: the file is removed
        const char* expected;
    } steps[] = {
        {"first read", "<L><MainForm Caption=\"one\"/></L>", "one"},
        {"same bytes again", "<L><MainForm Caption=\"one\"/></L>", "one"},
        {"rewritten, same size", "<L><MainForm Caption=\"two\"/></L>", "two"},
        {"broken", "<L><MainForm Caption=\"two\"></L>", "(unreadable)"},
        {"fixed again", "<L><MainForm Caption=\"one\"/></L>", "one"},
        {"removed", QByteArray(), "(unreadable)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.bytes.isEmpty())
            ASSERT_TRUE(QFile::remove(path));
        else
            write(step.bytes);
        EXPECT_EQ(caption(), QString::fromLatin1(step.expected));
    }

    // Another file is read from its own path, not taken for the one read before.
    const QString other = folder.file(QStringLiteral("lng/deutsch.xml"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<L><MainForm Caption=\"drei\"/></L>");
    file.close();
    const auto root = ReadLanguageFile(other);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->child(u"MainForm")->attribute(u"Caption"), QStringLiteral("drei"));
}

// --- Date text ------------------------------------------------------------------------------

TEST(LanguageFileDate, TakesTheEightCharactersAfterTheFirstMarker) {
    const struct {
        const char* text;
        const char* date;
    } cases[] = {
        {R"(<Options><La_langdate Caption="17.03.08"/></Options>)", "17.03.08"},
        {R"(<La_langdate Caption="2008-03-17"/>)", "2008-03-"},
        {R"(<La_langdate Caption="1.1.09"/><La_langdate Caption="02.02.09"/>)", "1.1.09\"/"},
        {R"(x<La_langdate Caption="1.1)", "1.1"},
        {R"(<La_langdate Hint="" Caption="17.03.08"/>)", ""},
        {R"(<Options/>)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFileDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(LanguageFileDate, ReadsFilesInUtf8AndUtf16) {
    EXPECT_EQ(LanguageFileDateOf(kFixtures + QStringLiteral("/variables.xml")), "17.03.08");

    // Makes a UTF-16 copy of the same fixture, so both reads must give the same date. Searching
    // the raw bytes would miss the marker, as each of its letters takes two bytes there.
    QFile source(kFixtures + QStringLiteral("/variables.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("utf16.xml"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(toUtf16(QString::fromUtf8(source.readAll())));
    out.close();
    EXPECT_EQ(LanguageFileDateOf(path), "17.03.08");

    // A missing file gives an empty text, the same answer as a file without the marker.
    EXPECT_EQ(LanguageFileDateOf(dir.filePath(QStringLiteral("missing.xml"))), "");
}

}  // namespace
}  // namespace kelmora
