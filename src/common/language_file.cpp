/*
 * Reads XML language files into a tree of elements and copies their texts into the program's
 * tables and windows. LoadLanguage drives the work: it checks the folder and file name, binds
 * variable names to table slots, gets the tree from ReadLanguageFile, fills the slots and then
 * hands the tree to the target. ReadLanguageFile keeps the last good parse in static variables
 * under a mutex, and LoadLanguage has a static flag against nested runs. The bindings are plain
 * pointers into the tables, so the tables must outlive them and stay in place.
 */
#include "common/language_file.h"

#include "common/settings_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "common/config.h"

namespace kelmora {

namespace {

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The hash compares keys exactly, so names are folded to lower case both when binding and when
// looking up; a key made any other way would not be found.
QString BindingKey(const QString& name) { return name.toLower(); }

}  // namespace

// Takes the tree apart with a list on the heap instead of one nested destructor call per level, so
// a deep tree cannot exhaust the stack. Each element taken from the list first hands over its own
// children.
LanguageElement::~LanguageElement() {
    if (children.empty()) return;
    std::vector<LanguageElement> pending = std::move(children);
    while (!pending.empty()) {
        LanguageElement last = std::move(pending.back());
        pending.pop_back();
        for (LanguageElement& c : last.children) pending.push_back(std::move(c));
        last.children.clear();  // moved-from elements without children: no recursion
    }
}

bool LanguageElement::is(QStringView other) const { return SameName(name, other); }

// The first attribute of that name counts, in any letter case. nullopt means absent, which callers
// can tell from an attribute with an empty value.
std::optional<QString> LanguageElement::attribute(QStringView attributeName) const {
    for (const auto& [key, value] : attributes)
        if (SameName(key, attributeName)) return value;
    return std::nullopt;
}

// The pointer leads into `children` and is valid only while that vector is unchanged.
const LanguageElement* LanguageElement::child(QStringView childName) const {
    for (const auto& c : children)
        if (c.is(childName)) return &c;
    return nullptr;
}

bool LanguageElement::hasCharacterData() const {
    for (QChar c : text)
        if (!c.isSpace()) return true;
    return false;
}

std::optional<LanguageElement> ParseLanguageText(const QByteArray& data, QString* error) {
    const auto failed = [error](const QString& reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    QXmlStreamReader reader;
    // A byte-order mark decides the encoding: editors that save a file as UTF-16 keep the old
    // declaration, which the reader would otherwise trust. Decoded text makes the reader ignore
    // the declaration; without a mark the declaration (or UTF-8) applies.
    if (const auto bom = QStringConverter::encodingForData(data); bom) {
        QStringDecoder decode(*bom);
        const QString text = decode(data);
        if (decode.hasError()) return failed(QStringLiteral("the text does not match its byte order mark"));
        reader.addData(text);
    } else {
        reader.addData(data);
    }
    // The root is built on the stack of open elements; a finished child moves into its parent.
    std::vector<LanguageElement> open;
    std::optional<LanguageElement> root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                // Checked before the push, so exactly kMaxLanguageDepth levels are accepted, the
                // root being the first.
                if (open.size() >= static_cast<std::size_t>(kMaxLanguageDepth))
                    return failed(QStringLiteral("elements are nested deeper than %1 levels").arg(kMaxLanguageDepth));
                LanguageElement e;
                e.name = reader.name().toString();
                for (const auto& a : reader.attributes())
                    e.attributes.append({a.name().toString(), a.value().toString()});
                open.push_back(std::move(e));
                break;
            }
            case QXmlStreamReader::Characters:
                // Text arrives in pieces when child elements interrupt it, and the pieces are
                // joined: "a<b/>c" leaves "ac" in the parent. Outside the root there is no open
                // element to take it.
                if (!open.empty()) open.back().text += reader.text();
                break;
            case QXmlStreamReader::EndElement: {
                // The reader reports an end only for an element it has started, so the stack holds
                // at least that one here.
                LanguageElement done = std::move(open.back());
                open.pop_back();
                if (open.empty())
                    root = std::move(done);
                else
                    open.back().children.push_back(std::move(done));
                break;
            }
            default:
                break;
        }
    }
    // Tested before the root, because a root may already be complete when the reader meets an
    // error after it; such a file is refused as a whole.
    if (reader.hasError()) return failed(reader.errorString());
    if (!root) return failed(QStringLiteral("no root element"));
    return root;
}

std::optional<LanguageElement> ReadLanguageFile(const QString& path, QString* error) {
    QFile file(path);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The second test catches a read that fails after a successful open, which would otherwise
    // pass a cut-off text to the parser.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    // The same file is applied at start, at the first activation and whenever a secondary
    // window is activated: its parse is kept and reused while the bytes on disk are the same
    // (compared in full, so a file rewritten within the same second is parsed again).
    static QMutex mutex;
    static QString cachedPath;
    static QByteArray cachedData;
    static std::optional<LanguageElement> cachedRoot;
    // Held through the parse as well, so the three cached values always belong together. Callers
    // receive a copy of the tree.
    QMutexLocker lock(&mutex);
    if (cachedRoot && cachedPath == path && cachedData == data) return cachedRoot;
    std::optional<LanguageElement> root = ParseLanguageText(data, error);
    // Only a good parse is kept. A broken file is parsed again on every call, which fills `error`
    // each time, and the entry of the earlier file stays.
    if (root) {
        cachedPath = path;
        cachedData = data;
        cachedRoot = root;
    }
    return root;
}

// Turns the two characters backslash and n into one line feed, so the four characters a\nb become
// three.
QString ExpandLineBreaks(const QString& value) {
    QString out = value;
    out.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return out;
}

LanguageBindings BindLanguageVariables(LanguageTables& t) {
    LanguageBindings b;
    // QHash::insert replaces the entry of a name bound before, so the later binding wins.
    auto bind = [&b](const QString& name, QString* slot) { b.insert(BindingKey(name), slot); };
    // The two indexes are written side by side without a separator: i = 1, j = 2 gives
    // "arweadesc12". Table sizes that make both indexes reach two digits would let different slots
    // share a name.
    for (int i = 0; i < int(t.arweadesc.size()); ++i)
        for (int j = 0; j < int(t.arweadesc[i].size()); ++j)
            bind(QStringLiteral("arweadesc%1%2").arg(i).arg(j), &t.arweadesc[i][j]);
    for (int r = 0; r < LanguageTables::kRanks; ++r) {
        bind(QStringLiteral("arrankpoints%1").arg(r), &t.arrankpoints[r]);
        bind(QStringLiteral("arranktitel%1").arg(r), &t.arranktitel[r]);
        bind(QStringLiteral("arrankreqs%1").arg(r), &t.arrankreqs[r]);
    }
    for (int i = 0; i < int(t.arbadesc.size()); ++i)
        for (int k = 0; k < int(t.arbadesc[i].size()); ++k)
            bind(QStringLiteral("arbadesc%1%2").arg(i).arg(k), &t.arbadesc[i][k]);
    for (int i = 0; i < int(t.arribdesc.size()); ++i)
        for (int k = 0; k < int(t.arribdesc[i].size()); ++k)
            bind(QStringLiteral("arribdesc%1%2").arg(i).arg(k), &t.arribdesc[i][k]);
    for (int i = 0; i < int(t.armeddesc.size()); ++i)
        for (int k = 0; k < int(t.armeddesc[i].size()); ++k)
            bind(QStringLiteral("armeddesc%1%2").arg(i).arg(k), &t.armeddesc[i][k]);
    for (int n = 0; n < LanguageTables::kMessages; ++n)
        bind(QStringLiteral("arlanguage%1").arg(n), &t.arlanguage[n]);
    // Bound last, so a named text would take over a name that one of the arrays above also uses.
    for (const NamedText& named : NamedTexts())
        bind(QString::fromLatin1(named.variable), &t.named[static_cast<size_t>(named.id)]);
    return b;
}

// Walks root, MainForm, Variables and their entries; an entry's own element name does not matter.
// Entries with an unknown name or a missing attribute are skipped. The result counts assignments,
// not slots: a name given twice counts as two, and its last value stays.
int ApplyLanguageVariables(const LanguageElement& root, const LanguageBindings& bindings) {
    int filled = 0;
    for (const auto& window : root.children) {
        if (!window.is(u"MainForm")) continue;
        for (const auto& variables : window.children) {
            if (!variables.is(u"Variables")) continue;
            for (const auto& entry : variables.children) {
                const auto name = entry.attribute(u"Name");
                const auto value = entry.attribute(u"Value");
                if (!name || !value) continue;
                QString* slot = bindings.value(BindingKey(*name), nullptr);
                if (!slot) continue;
                *slot = ExpandLineBreaks(*value);
                ++filled;
            }
        }
    }
    return filled;
}

// Runs the normal fill with a single binding to a local text, so no language table is touched. The
// result is empty when the file does not name itself.
QString LanguageOwnName(const LanguageElement& root) {
    QString name;
    LanguageBindings bindings;
    bindings.insert(BindingKey(QString::fromLatin1(kLanguageNameVariable)), &name);
    ApplyLanguageVariables(root, bindings);
    return name.trimmed();
}

QString LanguageOwnNameOf(const QString& path) {
    const std::optional<LanguageElement> root = ReadLanguageFile(path);
    return root ? LanguageOwnName(*root) : QString();
}

// A plain text search, so letter case and spacing must match the marker exactly. The marker has 22
// characters: found at position 100, the result is positions 122 to 129, or fewer when the text
// ends earlier.
QString LanguageFileDate(const QString& fileText) {
    static const QString kMarker = QStringLiteral("<La_langdate Caption=\"");
    const qsizetype at = fileText.indexOf(kMarker);
    if (at < 0) return {};
    return fileText.mid(at + kMarker.size(), 8);
}

// Works without parsing the XML, so a file that is not well-formed can still give its date. The
// encoding comes from the byte order mark, else UTF-8; an XML declaration is not consulted.
QString LanguageFileDateOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const auto encoding = QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    return LanguageFileDate(decode(data));
}

bool IsSafeLanguageFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        // ':' would make a drive-relative path on Windows or a Qt resource path (":/...").
        if (c == u'/' || c == u'\\' || c == u':' || c == QChar(0)) return false;
    }
    return true;
}

LanguageLoadResult LoadLanguage(const QString& programFolder, const QString& fileName, LanguageTables& tables,
                                LanguageTarget& target) {
    // Applying a file can activate a window whose activation loads the language again; that
    // nested run would only repeat the same work half-way through this one.
    static bool running = false;
    if (running) return LanguageLoadResult::Busy;
    running = true;
    // Declared only after the Busy return, so a nested call leaves the flag set for the outer run.
    // From here on every way out clears it.
    struct Reset {
        ~Reset() { running = false; }
    } reset;

    const QDir folder(programFolder);
    if (!Config(folder.filePath(QStringLiteral("Settings.ini"))).exists()) return LanguageLoadResult::NoSettings;
    const QString lngFolder = folder.filePath(QStringLiteral("lng"));
    if (!QFileInfo(lngFolder).isDir()) return LanguageLoadResult::NoFolder;

    // The name comes from a file the user (or anything else) can edit: it may only name a
    // file inside lng/, never a path leading out of it.
    const QString& name = fileName;
    if (!IsSafeLanguageFileName(name)) return LanguageLoadResult::NoFile;
    const QString path = QDir(lngFolder).filePath(name);
    if (!QFileInfo(path).isFile()) return LanguageLoadResult::NoFile;

    const LanguageBindings bindings = BindLanguageVariables(tables);
    // Set before the file is read, so the text is not empty even if reading fails.
    if (tables.message(Msg::Loading).isEmpty()) tables.message(Msg::Loading) = QStringLiteral("Loading...");

    QString error;
    const std::optional<LanguageElement> root = ReadLanguageFile(path, &error);
    if (!root) qWarning("The language file %s is not used: %s", qUtf8Printable(path), qUtf8Printable(error));
    if (root) {
        // The named texts are not carried over from the file applied before: one that this
        // file lacks is English again.
        tables.resetNamedTexts();
        ApplyLanguageVariables(*root, bindings);
        tables.keepAcceptableNamedTexts();
        // The target comes after the variables, so a window that looks into the tables while being
        // applied finds the new texts.
        target.applyApplication(*root);
        for (const auto& window : root->children) target.applyWindow(window);
    }
    // Called for an unreadable file too, with the earlier texts still in the tables. The early
    // returns above skip it.
    target.languageApplied();
    return root ? LanguageLoadResult::Applied : LanguageLoadResult::Unreadable;
}

LanguageLoadResult LoadLanguage(const QString& programFolder, LanguageTables& tables, LanguageTarget& target) {
    const Config config(QDir(programFolder).filePath(QStringLiteral("Settings.ini")));
    return LoadLanguage(programFolder, config.readText(keys::lng), tables, target);
}

// Fills only the tables, by running the full load with a target that does nothing. It shares the
// nesting flag, so a call made during another load returns Busy.
LanguageLoadResult LoadLanguageVariables(const QString& programFolder, const QString& fileName,
                                         LanguageTables& tables) {
    struct NoWindows : LanguageTarget {
        void applyApplication(const LanguageElement&) override {}
        void applyWindow(const LanguageElement&) override {}
        void languageApplied() override {}
    } target;
    return LoadLanguage(programFolder, fileName, tables, target);
}

LanguageLoadResult LoadLanguageVariables(const QString& programFolder, LanguageTables& tables) {
    const Config config(QDir(programFolder).filePath(QStringLiteral("Settings.ini")));
    return LoadLanguageVariables(programFolder, config.readText(keys::lng), tables);
}

}  // namespace kelmora
