#include "app/nickname_bar.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "app/icons.h"
#include "common/ui/eliding_label.h"
#include "common/ui/view_binder.h"
#include "common/ui/named_label.h"

namespace kelmora {

namespace {

QToolButton* LeaderboardButton(const QString& name, const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    return button;
}

}  // namespace

NicknameBar::NicknameBar(QWidget* parent) : QWidget(parent) {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(6);

    h->addWidget(NamedLabel(QStringLiteral("La_Nicknamecapt"), QStringLiteral("Nickname/PID"), this));

    Ed_Username = new QComboBox(this);
    Ed_Username->setObjectName(QStringLiteral("Ed_Username"));
    Ed_Username->setEditable(true);
    Ed_Username->setInsertPolicy(QComboBox::NoInsert);
    // The history is offered in a drop-down under the box, never written into it: Enter looks
    // up exactly what was typed ("Sol" stays "Sol" even when "Soldier" is in the history).
    Ed_Username->completer()->setCompletionMode(QCompleter::PopupCompletion);
    Ed_Username->setFixedWidth(170);
    h->addWidget(Ed_Username);
    connect(Ed_Username->lineEdit(), &QLineEdit::returnPressed, this, &NicknameBar::lookUpRequested);

    // Holds the history list behind Ed_Username; never shown.
    Ed_Usernamefkt = new QComboBox(this);
    Ed_Usernamefkt->setObjectName(QStringLiteral("Ed_Usernamefkt"));
    Ed_Usernamefkt->hide();

    auto* go = new QPushButton(QStringLiteral("Go"), this);
    go->setObjectName(QStringLiteral("Ed_Eingabe"));
    go->setFixedWidth(48);
    h->addWidget(go);
    connect(go, &QPushButton::clicked, this, &NicknameBar::lookUpRequested);

    auto* search = new QPushButton(this);
    search->setObjectName(QStringLiteral("Bu_Playersearch"));
    search->setIcon(SearchIcon());
    search->setToolTip(QStringLiteral("Search"));
    search->setFixedWidth(32);
    h->addWidget(search);
    connect(search, &QPushButton::clicked, this, &NicknameBar::searchRequested);

    h->addWidget(LeaderboardButton(QStringLiteral("SBu_leadadd"), AddIcon(),
                                   QStringLiteral("Add Nick to the Leaderboard"), this));
    h->addWidget(LeaderboardButton(QStringLiteral("SBu_leaddel"), RemoveIcon(),
                                   QStringLiteral("Delete Nick from the Leaderboard"), this));

    h->addSpacing(10);
    auto* nickrank = new ElidingLabel(QStringLiteral("-"), this);
    nickrank->setObjectName(QStringLiteral("La_Nickrank"));
    QFont bold = nickrank->font();
    bold.setBold(true);
    nickrank->setFont(bold);
    // A long nickname and title must not push the rank progress out of the fixed window.
    nickrank->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(nickrank, 1);
    // Beside the heading: the service of a lookup on another service than the one in use, and
    // the other services that know the nickname too; each hidden while it has nothing to say.
    for (const char* name : {"La_lookupservice", "La_alsoon"}) {
        QLabel* line = NamedLabel(QString::fromLatin1(name), QString(), this);
        line->hide();
        h->addWidget(line);
    }

    QLabel* rank = NamedLabel(QStringLiteral("Im_rank"), QString(), this);
    rank->setProperty(ViewBinder::kPictureListProperty, QStringLiteral("IL_Ranksimagessmall"));
    rank->setProperty(ViewBinder::kPictureIndexProperty, -1);
    rank->setFixedSize(30, 30);
    rank->setAlignment(Qt::AlignCenter);
    h->addWidget(rank);

    h->addWidget(NamedLabel(QStringLiteral("La_rankprogress"), QStringLiteral("Rank progress:"), this));
    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("PB_rankprogress"));
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setFixedWidth(120);
    h->addWidget(progress);
}

QString NicknameBar::text() const { return Ed_Username->currentText(); }
void NicknameBar::setText(const QString& text) { Ed_Username->setEditText(text); }
void NicknameBar::clearText() { Ed_Username->clearEditText(); }
void NicknameBar::selectText() { Ed_Username->lineEdit()->selectAll(); }
void NicknameBar::focusBox() { Ed_Username->setFocus(); }

void NicknameBar::setHistory(const QStringList& history) {
    const QString text = Ed_Username->currentText();
    Ed_Usernamefkt->clear();
    Ed_Usernamefkt->addItems(history);
    Ed_Username->clear();
    Ed_Username->addItems(history);
    Ed_Username->setEditText(text);
}

}  // namespace kelmora
