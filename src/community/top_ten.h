#pragma once
// The Top Ten box of the overview: the ten best players of the statistics service in one of
// four categories, fetched as request kind 8 on demand and after every lookup. The rows live
// in the view model under LV_Topten (caption column, then nickname, PID, score, time, country).
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kelmora {

struct LanguageTables;
struct ServiceAddresses;
class LookupController;
class ViewModel;
class RequestDispatcher;
class RequestFeedback;
class MessageSink;

// What the controller works with; they outlive it.
struct TopTenParts {
    const ServiceAddresses& addresses;
    const LanguageTables& language;
    ViewModel& view;
    LookupController& lookup;
    RequestDispatcher& dispatcher;
    RequestFeedback& requestFeedback;
    MessageSink& messages;
};

inline constexpr int kTopTenRows = 10;

struct TopTenCategory {
    const char* id;  // the service's list id
    const char* scoreField;
    const char* timeField;
    const char* countryField;
};
// Index 0 overall, 1 commander, 2 team, 3 combat (the order of CB_Topten).
const std::array<TopTenCategory, 4>& TopTenCategories();
inline constexpr int kTopTenCombat = 3;
// The category index named by a list id ("overall", ...), or -1.
int TopTenCategoryIndex(const QString& id);

// The caption of the score column lives here; the window puts it into the list's header.
inline const QString kTopTenScoreCaption = QStringLiteral("LV_Topten.column3");

// Ten rows reading n, "N/A", "0", "0", "00:00:00", "N/A".
void InitTopTen(ViewModel& view);

struct TopTenResult {
    enum class Outcome {
        Rejected,         // the answer failed its validity test; nothing changed but the status
        Shown,            // the rows the answer has were written
        ConversionError,  // a time field was not a whole number; the cells before it were written
    };
    Outcome outcome = Outcome::Shown;
    int rowsWritten = 0;  // complete rows
    // The complete rows as the list shows them (place, nickname, PID, score, time, country).
    std::vector<QStringList> rows;
    // The score column's caption: the score, or the kills for the combat list.
    QString scoreCaption;
    // Rejected: the status line's text saying why.
    QString status;
};

// Reads an accepted or rejected Top Ten answer of `category` into the list. The header is the
// second "H" line; each data row starts with "D" and has as many fields as the header, rows
// are written in the list's current order. Rows the answer does not have (fewer than ten, or
// no header or data marker at all) keep their texts. Does not report a conversion error: the
// caller shows it.
TopTenResult ReadTopTen(const QString& answer, int category, ViewModel& view, const LanguageTables& language);

// The nickname a double click on `row` looks up: the row's nickname cell, or the empty text
// while the first row still reads "N/A" (nothing loaded yet) or the row itself does (the
// answer had fewer players).
QString TopTenLookupName(const ViewModel& view, int row);

// Sends the request for the selected category and shows its answers.
class TopTenController : public QObject {
    Q_OBJECT
public:
    explicit TopTenController(TopTenParts parts, QObject* parent = nullptr);

    // The category selected in CB_Topten; read when a request is sent and again when its
    // answer is read.
    int category() const { return category_; }
    void setCategory(int index);

    // RequestTopTen: the request for the selected category (the progress window stays hidden).
    void RequestTopTen();

    // The score column's caption in the language loaded now, for the category of the list
    // shown (nothing before the first list).
    void RenameScoreColumn();

Q_SIGNALS:
    void answered(const kelmora::TopTenResult& result);

private:
    void ShowTopTen(const QString& body);

    TopTenParts s_;
    int category_ = 0;
    int shownCategory_ = -1;  // the category of the list shown, -1 before the first one
};

}  // namespace kelmora
