#pragma once
// Connects the lookup history to the main window: opens history.sqlite in the program folder
// at its first use (the first lookup, the history or comparison window), keeps every completed
// lookup, adds the "History" menu, opens the history window from it and
// from a double click on the nickname line, shows a stored lookup in the main window and, when
// a lookup fails, offers the player's last stored state in the status bar.
#include <QObject>
#include <QPointer>
#include <memory>

class QPushButton;

namespace kelmora {

class HistoryRecorder;
class HistoryStore;
class Session;
class THistory;
class TMainForm;

class HistoryHookup : public QObject {
    Q_OBJECT
public:
    explicit HistoryHookup(TMainForm& form);
    ~HistoryHookup() override;

    // The store, opened at the first call: a damaged file set aside is told in a message, a
    // store that cannot be opened in the status bar.
    HistoryStore& store();
    // The store whether opened yet or not (its readers check isOpen()).
    HistoryStore& unopenedStore() { return *store_; }
    // Opens the history window on the player shown (creating it at first use).
    THistory& showHistory();
    // Shows stored lookup `id` in the main window, marked as stored.
    void showStored(qint64 id);
    // Deletes every stored lookup; the reason when that failed, else the empty text.
    QString clearStore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportStoreFailure(const QString& error);
    // A later lookup went well: the status bar no longer tells of an earlier failure to keep one.
    void takeBackStoreFailure();

    TMainForm& form_;
    Session& session_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<HistoryRecorder> recorder_;
    QPointer<THistory> window_;
    QPushButton* Bu_showstored = nullptr;
    qint64 offeredId_ = 0;
    bool openTried_ = false;
    bool failureReported_ = false;
    bool storeFailedThisLookup_ = false;
    QString reportedFailure_;  // the failure text last put in the status bar
};

}  // namespace kelmora
