#pragma once
// Language files: XML files in lng/ that replace the texts of the windows and fill the
// program's named text variables (message texts, rank tables, description lines).
//
// The core side reads a file into a neutral element tree, binds the variable names to the
// entries of LanguageTables, fills the variables, and hands every window element to a
// LanguageTarget; the widget side (common/ui/language_apply.h) implements that target.
//
// File layout: the root element (any name) stands for the application, its children for the
// windows ("MainForm", "Load", "Options", ...), their children for the controls of that window,
// found by name at any depth. The element "Variables" inside "MainForm" holds one child per
// variable with the attributes "Name" and "Value". Element and attribute names are matched
// without regard to letter case.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

#include "common/language_tables.h"

namespace kelmora {

// One element of a language file: its name, attributes in document order, the character
// data directly inside it (all pieces joined, whitespace kept) and its child elements.
struct LanguageElement {
    LanguageElement() = default;
    LanguageElement(const LanguageElement&) = default;
    LanguageElement(LanguageElement&&) noexcept = default;
    LanguageElement& operator=(const LanguageElement&) = default;
    LanguageElement& operator=(LanguageElement&&) noexcept = default;
    // Frees the tree level by level with a list of its own, so a deep tree never takes one
    // stack frame per level.
    ~LanguageElement();

    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<LanguageElement> children;

    // Name comparison without regard to letter case.
    bool is(QStringView other) const;
    // The first attribute of that name (letter case ignored), or nothing.
    std::optional<QString> attribute(QStringView attributeName) const;
    // The first child of that name (letter case ignored), or nullptr.
    const LanguageElement* child(QStringView childName) const;
    // True when the character data holds more than whitespace (whitespace alone is the
    // indentation between child elements, not content).
    bool hasCharacterData() const;
};

// Deepest nesting of elements a language file may have (the root is level 1). Real files
// use four or five levels; a deeper file is treated as unusable.
inline constexpr int kMaxLanguageDepth = 64;

// Parses a language file's bytes. The encoding comes from a byte-order mark or the XML
// declaration (UTF-8 when neither names one). Anything that is not well-formed XML, including
// an encoding the reader does not know, and elements nested deeper than kMaxLanguageDepth
// give nothing; `error`, when given, then receives the reason.
std::optional<LanguageElement> ParseLanguageText(const QByteArray& data, QString* error = nullptr);
// Reads and parses a file; a file that cannot be read gives nothing.
std::optional<LanguageElement> ReadLanguageFile(const QString& path, QString* error = nullptr);

// The two characters backslash and "n" stand for a line break in text properties and in
// variable values. Qt texts break lines at "\n", so that is what they become.
QString ExpandLineBreaks(const QString& value);

// Variable name (lower case) -> the table entry it fills.
using LanguageBindings = QHash<QString, QString*>;

// Binds every variable name to its entry, in this order: arweadesc (weapon outer, line inner),
// then per rank arrankpoints, arranktitel, arrankreqs, then arbadesc, arribdesc, armeddesc,
// arlanguage. Indices are written one after the other without separator, so a few weapon
// names occur twice ("arweadesc" 1 10 and 11 0); the later binding keeps the name, which
// leaves weapon 1 lines 10 to 16 unbound. The named texts follow under their own names.
LanguageBindings BindLanguageVariables(LanguageTables& tables);

// Fills the variables from every "Variables" element inside every "MainForm" element of the
// root. Entries without "Name" or "Value", and names that are not bound, are skipped; the
// value's backslash-n pairs become line breaks. Returns the number of entries filled.
int ApplyLanguageVariables(const LanguageElement& root, const LanguageBindings& bindings);

// The variable that gives a language's own name ("English", "Deutsch"), which the options
// dialog lists the files by. The program binds no table entry to it.
inline constexpr char kLanguageNameVariable[] = "txLanguageName";
// That name as the file's "Variables" give it, blanks around it dropped; empty when the file
// gives none.
QString LanguageOwnName(const LanguageElement& root);
// The same for a file on disk; empty when it cannot be read or parsed.
QString LanguageOwnNameOf(const QString& path);

// The date text of a language file as the updater compares it: the 8 characters that follow
// the first `<La_langdate Caption="` in the file's text (fewer at the end of the text);
// empty when the text does not hold that sequence.
QString LanguageFileDate(const QString& fileText);
// The same for a file on disk (decoded by its byte-order mark, else as UTF-8); empty when it
// cannot be read.
QString LanguageFileDateOf(const QString& path);

// A language file name from the settings must name a file directly inside lng/: no folder
// separators, no drive or resource prefix, not "." or "..", not empty.
bool IsSafeLanguageFileName(const QString& name);

// What a language file is applied to: the application and its windows.
class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;
    // The root element: its attributes are the application's properties.
    virtual void applyApplication(const LanguageElement& root) = 0;
    // One child of the root; the target finds the window of that name (letter case ignored)
    // among the windows that exist now, and ignores the element when there is none.
    virtual void applyWindow(const LanguageElement& window) = 0;
    // Runs once at the end of every load that reached a language file, after all windows
    // (also when the file could not be parsed): the place for texts that follow applied
    // captions, such as the Top Ten category names following the overview captions.
    virtual void languageApplied() = 0;
};

enum class LanguageLoadResult {
    NoSettings,  // Settings.ini missing: nothing done
    NoFolder,    // lng/ missing: nothing done
    NoFile,      // the named file is missing or its name is refused: nothing done
    Unreadable,  // the file could not be read or parsed: only the default text and the hook ran
    Applied,     // the file was applied
    Busy,        // a load was already running (a window activated while applying): nothing done
};

// The language loader. Applies lng/<fileName> (the loaded "Languages"/"lng" setting): fills
// the variables of `tables` (arlanguage51 becomes "Loading..." when it is empty; the named
// texts start from English, and one the file sets without its placeholders stays English) and applies
// the file to `target`. Nothing is done while Settings.ini does not exist. Every failure
// leaves all texts as they are and reports nothing to the user.
LanguageLoadResult LoadLanguage(const QString& programFolder, const QString& fileName, LanguageTables& tables,
                                LanguageTarget& target);
// The same for a caller that holds no loaded settings: the file name is read from Settings.ini.
LanguageLoadResult LoadLanguage(const QString& programFolder, LanguageTables& tables, LanguageTarget& target);

// The loader without windows: only the variables (message texts, rank tables, descriptions).
LanguageLoadResult LoadLanguageVariables(const QString& programFolder, const QString& fileName,
                                         LanguageTables& tables);
LanguageLoadResult LoadLanguageVariables(const QString& programFolder, LanguageTables& tables);

}  // namespace kelmora
