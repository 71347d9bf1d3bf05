#pragma once
// The program variables a language file fills: message texts, rank tables and the
// description lines of weapons, badges, ribbons and medals. Empty until a file is applied,
// except the Loading message, which defaults to "Loading...". The named texts (named_texts.h)
// start in English instead, and go back to English for a file that does not set them.
#include <QLocale>
#include <QString>
#include <array>

#include "common/named_texts.h"

namespace kelmora {

// The messages of the language tables by what they say; the value is the number of the
// language-file key ("arlanguage<n>"). The English text is shown beside each.
enum class Msg : int {
    UpdateChecking = 0,           // "Checking for a new version..."
    UpdateDownloadComplete = 1,   // "Download complete"
    UpdateNoneAvailable = 2,      // "No updates available"
    UpdateNewVersion = 3,         // "A new version is available"
    UpdateVersionReceived = 4,    // "Version information received"
    UpdateRequestingMirrors = 5,  // "Requesting the mirror list..."
    ConnectionError = 6,          // "Connection error"
    UpdateReady = 7,              // "Ready. Press "Check Version" to look for upda..."
    UpdateMirrorsReceived = 8,    // "Mirror list received"
    UpdateChoosingMirror = 9,     // "Choosing a mirror..."
    UpdateDownloading = 10,       // "Downloading Kelmora "
    UpdateFrom = 11,              // " from "
    UpdateDownloadFailed = 12,    // "The new version could not be downloaded, or it..."
    PlayerData = 13,              // "player data"
    EnterNickname = 14,           // "Please enter a nickname or PID."
    RequestFailed = 15,           // "Request failed"
    PlayerNotFound = 16,          // "Player not found"
    ReadingData = 17,             // "Reading data..."
    RequestingData = 18,          // "Requesting data"
    NoRankData = 19,              // "No rank data received"
    UploadComplete = 20,          // "Upload complete"
    UploadStarted = 21,           // "Upload started"
    Uploading = 22,               // "Uploading:"
    PleaseWait = 23,              // "Please wait..."
    ExportedOn = 24,              // "Exported on "
    FileUpdatesAvailable = 25,    // "Updated language or data files are available"
    AllFilesUpdated = 26,         // "All files have been updated"
    Downloading = 27,             // "Downloading"
    Points = 28,                  // "points"
    PointsToNextRank = 29,        // "Points to the next rank:"
    ProgressInRank = 30,          // "Progress in this rank:"
    Required = 31,                // "Required:"
    ErrorWord = 32,               // "error"
    NicknameSearch = 33,          // "nickname search"
    AwardedOn = 34,               // "Awarded on:"
    Unlocks = 35,                 // "unlocks"
    TopTen = 36,                  // "Top Ten"
    ProgramName = 37,             // "Kelmora"
    Online = 38,                  // "Online"
    Offline = 39,                 // "Offline"
    RequirementFileTooShort = 40, // "An award requirement file holds too few entri..."
    Leaderboard = 41,             // "leaderboard"
    BadgesHeld = 42,              // "Badges held"
    BadgesMissing = 43,           // "Badges missing"
    Kills = 44,                   // "Kills"
    Wins = 45,                    // "wins"
    Deployments = 46,             // "deployments"
    Awards = 47,                  // "awards"
    MapStatistics = 48,           // "map statistics"
    Score = 49,                   // "Score"
    EnterSearchText = 50,         // "Please enter a nickname or a part of one to s..."
    Loading = 51,                 // "Loading..."
    ConversionError = 52,         // "The received data could not be read. The stat..."
};

struct LanguageTables {
    static constexpr int kMessages = 53;
    static constexpr int kRanks = 22;

    std::array<QString, kMessages> arlanguage{};
    std::array<QString, kRanks> arrankpoints{};
    std::array<QString, kRanks> arranktitel{};
    std::array<QString, kRanks> arrankreqs{};
    std::array<std::array<QString, 17>, 14> arweadesc{};
    std::array<std::array<QString, 3>, 120> arbadesc{};
    std::array<std::array<QString, 4>, 28> arribdesc{};
    std::array<std::array<QString, 4>, 25> armeddesc{};
    std::array<QString, kNamedTexts> named{};

    LanguageTables() {
        message(Msg::Loading) = QStringLiteral("Loading...");
        resetNamedTexts();
    }

    // The text of message `m`.
    const QString& msg(Msg m) const { return arlanguage[static_cast<int>(m)]; }
    QString& message(Msg m) { return arlanguage[static_cast<int>(m)]; }

    // The named text `t`.
    const QString& text(Txt t) const { return named[static_cast<size_t>(t)]; }
    void resetNamedTexts() {
        for (const NamedText& t : NamedTexts()) named[static_cast<size_t>(t.id)] = EnglishText(t.id);
    }
    // Equal tables show every text alike: a load that changed nothing needs nothing shown again.
    bool operator==(const LanguageTables&) const = default;

    // A named text a file set without a placeholder of the English text, or blank, goes back to
    // English.
    void keepAcceptableNamedTexts() {
        for (const NamedText& t : NamedTexts()) {
            QString& value = named[static_cast<size_t>(t.id)];
            if (!AcceptableText(t.id, value)) value = EnglishText(t.id);
        }
    }
};

// The locale dates are written in: the language's own (its txDateLocale).
inline QLocale DateLocaleOf(const LanguageTables& language) { return QLocale(language.text(Txt::DateLocale)); }

}  // namespace kelmora
