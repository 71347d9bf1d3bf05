#pragma once
// Texts the program builds while it runs, beyond the numbered messages: status lines, questions
// and captions of the career history and the player comparison. Each has a variable name of its
// own in a language file ("Var" elements inside "MainForm"/"Variables", like the messages) and an
// English text that holds while no file sets it.
//
// Texts with placeholders are Qt patterns: %1, %2 ... are filled with QString::arg in the order
// the English text names them. A language file may move them but must keep every one the English
// text has; a text that lacks one is not taken (the English one stays), so no figure goes missing.
#include <QString>
#include <array>

namespace kelmora {

enum class Txt : int {
    HistoryNoPlayer,      // "No player looked up yet"
    HistoryLookupsOne,    // "%1: %2 stored lookup" (player, count 1)
    HistoryLookupsMany,   // "%1: %2 stored lookups" (player, count)
    StoredMark,           // "stored %1" (date): nickname line, status bar, exports
    ShowStored,           // "Show stored %1" (date): the offer after a failed lookup
    StoredUnreadable,     // "The stored lookup could not be read: %1"
    HistoryNotSaved,      // "History not saved: %1"
    HistoryNotOpen,       // "%1 is not open" (file)
    HistorySetAside,      // "The history file %1 was damaged; ..." (file, new name)
    ClearStoredAlso,      // asked after the nickname history was cleared
    ClearStoredAsk,       // asked by "Clear Stored Lookups"
    ClearStoredFailed,    // "The stored lookups could not be deleted: %1"
    Comparing,            // "Comparing %1 and %2 ..."
    CompareRank,          // "Rank": the first row of a comparison
    CompareNoInput,       // "no nickname or PID given"
    CompareNotStored,     // "no stored lookups of %1"
    CompareRejected,      // "answer rejected: %1"
    CompareIncomplete,    // "lookup did not complete"
    CompareTimeout,       // "no complete answer within %1 s"
    CompareFellBack,      // "%1: %2; compared with %3" (player, failure, stored mark)
    OptionsNeedSeconds,   // "a whole number of seconds from %1 to %2 is neede..."
    OptionsNeedMinutes,   // "a whole number of minutes is needed."
    OptionsNeedPort,      // "a port is a whole number from 1 to 65535, or emp..."
    OptionsNeedServiceAddress, // "the custom address must start with http:// or ht..."
    OptionsNeedProxyHost, // "a proxy host is needed while proxy support is on..."
    OptionsNeedProxyPort, // "a proxy port is needed while proxy support is on..."
    ProxyPortUnusable,    // "The proxy is not used: [Proxy Settings] Port in ..."
    ProxyHostUnusable,    // "The proxy is not used: [Proxy Settings] Host in ..."
    ProxyPasswordUnusable, // "The proxy is not used: [Proxy Settings] Password..."
    UnexpectedFailure,    // "Kelmora met an unexpected error and carried on: ..."
    DateLocale,           // "en": the locale of month and weekday names on chart axes
};

inline constexpr int kNamedTexts = static_cast<int>(Txt::DateLocale) + 1;

struct NamedText {
    Txt id;
    const char* variable;  // the name in a language file
    const char* english;   // UTF-8
};

// Every named text, in the order of Txt.
const std::array<NamedText, kNamedTexts>& NamedTexts();

// The English text of `id`.
QString EnglishText(Txt id);

// Whether `text` may stand for `id`: not blank, and holding every placeholder (%1 .. %9) of the
// English text.
bool AcceptableText(Txt id, const QString& text);

}  // namespace kelmora
