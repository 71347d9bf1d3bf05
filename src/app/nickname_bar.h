#pragma once
// The bar above the main window's tab pages: the nickname box with the lookup history behind
// it, "Go", the player search, the two personal-leaderboard buttons, the shown player's name
// and rank, and the rank progress. The controls keep their objectNames; the language file and
// the view binder find them by those names.
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

namespace kelmora {

class NicknameBar : public QWidget {
    Q_OBJECT
public:
    explicit NicknameBar(QWidget* parent);

    // What the nickname box holds.
    QString text() const;
    void setText(const QString& text);
    void clearText();
    void selectText();
    void focusBox();
    // Replaces the history offered under the box (and kept in the hidden list behind it);
    // what the box holds stays.
    void setHistory(const QStringList& history);

Q_SIGNALS:
    // "Go" or Enter in the nickname box.
    void lookUpRequested();
    // The player search button.
    void searchRequested();

private:
    QComboBox* Ed_Username = nullptr;
    QComboBox* Ed_Usernamefkt = nullptr;
};

}  // namespace kelmora
