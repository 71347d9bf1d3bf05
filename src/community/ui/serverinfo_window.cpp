/*
 * Shows where a friend was last seen playing, with a copy button for each main value, and offers
 * the server's monitor page or a join. ShowSlot writes one OnlineStatusSlot into the labels, and
 * from then on the labels are the storage: copying, the monitor page and the join all read their
 * text back. Labels are found by object name, which ties the constructor, ShowSlot and the click
 * handlers together. Connecting starts no game here; it records the server in
 * session_.joinParameters, which TLogin uses for its launch plan, and emits loginRequested.
 */
#include "community/ui/serverinfo_window.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ui/web_address.h"
#include "community/online_status.h"
#include "session/session.h"

namespace kelmora {

namespace {

// One row of the grid. Apart from captionText, the strings are object names and not visible text.
struct Field {
    const char* caption;       // caption label
    const char* captionText;
    const char* value;         // value label
    const char* copyButton;
};

// The order here is the order on screen. The value names are repeated as literals in ShowSlot and
// the click handlers, so a renamed entry must be changed there too.
const Field kFields[] = {
    {"La_CapFriend", "Player:", "La_Friend", "Bu_copyfriend"},  // the friend the window is about
    {"La_CapServername", "Servername:", "La_Servername", "Bu_copyservername"},
    {"La_CapLastseen", "Last seen online:", "La_Lastseen", "Bu_copylastseen"},
    {"La_CapMap", "Map:", "La_Map", "Bu_copymap"},
    {"La_CapServerip", "Serverip:", "La_Serverip", "Bu_copyserverip"},
    {"La_CapServerport", "Serverport:", "La_Serverport", "Bu_copyserverport"},
};

// The parent owns the button, so callers need not delete it.
QPushButton* NamedButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TServerinfo::TServerinfo(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Serverinfo"));
    setWindowTitle(QStringLiteral("Server information"));
    // Opening goes through a replaceable callable; the default gives OpenWebAddress the session's
    // messages. Bu_gmClick does nothing when it is empty.
    openUrl = [this](const QUrl& url) { return OpenWebAddress(url, session_.messages); };

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const Field& f : kFields) {
        auto* caption = new QLabel(QString::fromLatin1(f.captionText), this);
        caption->setObjectName(QString::fromLatin1(f.caption));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        // The dash stands until the first ShowSlot.
        auto* value = new QLabel(QStringLiteral("-"), this);
        value->setObjectName(QString::fromLatin1(f.value));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A QLabel otherwise guesses the format from the text. Nicknames and server names come
        // from outside, so a name such as <b>x</b> must appear as typed instead of turning bold.
        value->setTextFormat(Qt::PlainText);
        value->setMinimumWidth(260);
        auto* copy = new QPushButton(this);
        copy->setObjectName(QString::fromLatin1(f.copyButton));
        copy->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        copy->setToolTip(QStringLiteral("Copy to clipboard"));
        copy->setFixedSize(26, 24);
        // The label pointer is captured, not its text, so a click copies what the row shows at
        // that moment. Label and button are both children of this window, so the pointer stays
        // good as long as the button can be clicked.
        connect(copy, &QPushButton::clicked, this, [value] {
            QGuiApplication::clipboard()->setText(value->text(), QClipboard::Clipboard);
        });
        grid->addWidget(caption, row, 0, Qt::AlignLeft);
        grid->addWidget(value, row, 1);
        grid->addWidget(copy, row, 2);
        ++row;
    }
    // The live server list also tells how full the server is; the monitor sites do not.
    auto* playersCaption = new QLabel(QStringLiteral("Players:"), this);
    playersCaption->setObjectName(QStringLiteral("La_CapPlayers"));
    QFont bold = playersCaption->font();
    bold.setBold(true);
    playersCaption->setFont(bold);
    auto* players = new QLabel(this);
    players->setObjectName(QStringLiteral("La_Players"));
    // The six entries of kFields took rows 0 to 5, so row is 6 here and the pair lands below the
    // port.
    grid->addWidget(playersCaption, row, 0, Qt::AlignLeft);
    grid->addWidget(players, row, 1);
    // Hidden widgets take no room in the grid, so the row appears only when ShowSlot has a player
    // count.
    playersCaption->hide();
    players->hide();
    // Spare width goes to the values; captions and copy buttons keep their size.
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout();
    QPushButton* gm = NamedButton(QStringLiteral("Bu_gm"), QStringLiteral("&GameMonitor"), this);
    QPushButton* connectButton = NamedButton(QStringLiteral("Bu_Connect"), QStringLiteral("C&onnect"), this);
    QPushButton* closeButton = NamedButton(QStringLiteral("Bu_Close"), QStringLiteral("&Close"), this);
    buttons->addWidget(gm);
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(closeButton);
    connect(gm, &QPushButton::clicked, this, &TServerinfo::Bu_gmClick);
    connect(connectButton, &QPushButton::clicked, this, &TServerinfo::Bu_ConnectClick);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(440, 280);
}

// Searches the window's children and gives null for an unknown name. Callers use the result
// unchecked, so names must match those set in the constructor. It serves caption labels as well,
// as with La_CapPlayers.
QLabel* TServerinfo::valueLabel(const QString& name) const { return findChild<QLabel*>(name); }

// Overwrites every value label, empty texts included, so nothing of the slot shown before remains.
void TServerinfo::ShowSlot(const OnlineStatusSlot& slot) {
    valueLabel(QStringLiteral("La_Friend"))->setText(slot.nick);
    valueLabel(QStringLiteral("La_Servername"))->setText(slot.servername);
    valueLabel(QStringLiteral("La_Lastseen"))->setText(slot.lastseen);
    valueLabel(QStringLiteral("La_Map"))->setText(slot.map);
    valueLabel(QStringLiteral("La_Serverip"))->setText(slot.serverip);
    valueLabel(QStringLiteral("La_Serverport"))->setText(slot.serverport);
    valueLabel(QStringLiteral("La_Players"))->setText(slot.players);
    // Caption and value are switched by the same test: a text such as 12/64 shows both, an empty
    // one hides both, even if the previous slot had a count.
    valueLabel(QStringLiteral("La_Players"))->setVisible(!slot.players.isEmpty());
    valueLabel(QStringLiteral("La_CapPlayers"))->setVisible(!slot.players.isEmpty());
}

// The address is built from the labels, so the page opened belongs to the server on display.
void TServerinfo::Bu_gmClick() {
    const QString url = GameMonitorServerUrl(session_.addresses.gameMonitor,
                                             valueLabel(QStringLiteral("La_Serverip"))->text(),
                                             valueLabel(QStringLiteral("La_Serverport"))->text());
    if (openUrl) openUrl(QUrl(url));
}

void TServerinfo::Bu_ConnectClick() {
    // The server is set before the signal, because a directly connected receiver runs inside the
    // emit and may already need it. The port is passed on as the text shown.
    session_.joinParameters.setServer(valueLabel(QStringLiteral("La_Serverip"))->text(),
                                      valueLabel(QStringLiteral("La_Serverport"))->text());
    Q_EMIT loginRequested();
}

}  // namespace kelmora
