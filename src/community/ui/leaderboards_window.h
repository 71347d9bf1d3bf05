#pragma once
// TLeaderboards, the window "Leaderboards": every leaderboard of the statistics service in a
// tree (score lists, rising stars, kits, vehicles, weapons), the page shown in LV_lbrows with
// the list's own columns (rank insignia, time as HH:MM:SS, accuracy with %), page buttons and
// "Page 3 of 12", "Find player" and "Find me" opening the page that holds a player with his
// row selected. A double click asks for a lookup of the row's player; the pop-up menu copies
// the selected rows. Clicking a column heading sorts the page shown.
#include <QWidget>
#include <functional>

#include "community/leaderboard_browser.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelmora {

struct LanguageTables;

class TLeaderboards : public QWidget {
    Q_OBJECT
public:
    // The table's columns, in order.
    enum Column { Position, Rank, Nick, Pid, Country, Score, Kills, Deaths, Time, Accuracy, ColumnCount };

    // All three outlive the window; settings and addresses are read at every request, the
    // language's texts whenever a page or a failure is shown.
    TLeaderboards(const Settings& settings, const ServiceAddresses& addresses, const LanguageTables& language,
                  QWidget* parent = nullptr);

    // "Find me" looks for the player this names (a PID or a nickname; empty: none yet).
    void setOwnPlayer(std::function<QString()> ownPlayer) { ownPlayer_ = std::move(ownPlayer); }

    // Selects the list in the tree and asks for its first page.
    void showCategory(const LeaderboardCategory& category);
    LeaderboardCategory category() const { return category_; }
    // The page shown (no rows before the first answer).
    const LeaderboardPage& shownPage() const { return shown_; }
    LeaderboardBrowser& browser() { return browser_; }

    void showPage(int page);
    void findPlayer(const QString& nickOrPid);
    void findMe();
    // The selected rows as lines of tab-separated cells (as shown; the rank by its title).
    QString selectedRowsText() const;

Q_SIGNALS:
    // The main window looks `pid` up and shows `nick` in the nickname box.
    void lookupRequested(const QString& pid, const QString& nick);
    // A result of the browser has been shown (a page, or a failure in the status line).
    void resultShown(const kelmora::LeaderboardResult& result);

private:
    void buildTree();
    void showResult(const LeaderboardResult& result);
    void fillRows(const LeaderboardPage& page);
    void setColumnsFor(const LeaderboardCategory& category);
    void updatePaging();
    void setStatus(const QString& text, bool failure);
    QTreeWidgetItem* itemOf(const LeaderboardCategory& category) const;

    LeaderboardBrowser browser_;
    const LanguageTables& language_;
    std::function<QString()> ownPlayer_;
    LeaderboardCategory category_;
    LeaderboardPage shown_;
    bool pageShown_ = false;  // a page of category_ is shown (perhaps an empty one)

    QTreeWidget* TV_lbcategories = nullptr;
    QTreeWidget* LV_lbrows = nullptr;
    QLabel* La_lbtitle = nullptr;
    QLabel* La_lbtotal = nullptr;
    QLabel* La_lbpage = nullptr;
    QLabel* La_lbstatus = nullptr;
    QPushButton* Bu_lbfirst = nullptr;
    QPushButton* Bu_lbprev = nullptr;
    QPushButton* Bu_lbnext = nullptr;
    QPushButton* Bu_lblast = nullptr;
    QLineEdit* Ed_lbplayer = nullptr;
    QPushButton* Bu_lbfind = nullptr;
    QPushButton* Bu_lbfindme = nullptr;
    QAction* MI_lbcopy = nullptr;
    QAction* MI_lblookup = nullptr;
};

}  // namespace kelmora
