/*
 * Shows a change history in a fixed-size window whose constructor leaves version, link and text
 * empty. FormActivate fills them, both when the window is shown and when it becomes the active
 * one, so it must give the same result however often it runs. The home page address comes from the
 * session, the text from ChangeHistory().
 */
#include "dialogs/ui/changelog_window.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/program_version.h"
#include "common/ui/modal_window.h"
#include "dialogs/change_history.h"
#include "dialogs/ui/link_label.h"
#include "dialogs/web_pages.h"
#include "session/session.h"

namespace kelmora {

namespace {

// Makes a named label that lets what lies behind it show through. A later setStyleSheet replaces
// this sheet whole, which is why callers that set a colour repeat the background.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

}  // namespace

TChangelog::TChangelog(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session) {
    setObjectName(QStringLiteral("Changelog"));
    setWindowTitle(QStringLiteral("Changelog"));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedHeight(64);
    // Created before the panel's other children, the band is stacked below them. Its 520 pixels
    // match the window's fixed width.
    auto* background = new HeaderPicture(panel);
    background->setObjectName(QStringLiteral("Im_bg"));
    background->setGeometry(0, 0, 520, 64);
    background->setEmblem(false);
    auto* icon = new HeaderPicture(panel);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setGeometry(8, 8, 48, 48);
    QFont title = QApplication::font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    // The caption is drawn twice: a dark copy one pixel lower right gives it a shadow.
    QLabel* shadow = NamedLabel("La_caption2", QStringLiteral("Kelmora - Changelog"), panel);
    shadow->setFont(title);
    shadow->setStyleSheet(QStringLiteral("color: #101408; background: transparent;"));
    shadow->move(67, 9);
    QLabel* caption = NamedLabel("La_caption", QStringLiteral("Kelmora - Changelog"), panel);
    caption->setFont(title);
    caption->setStyleSheet(QStringLiteral("color: #f4ecc8; background: transparent;"));
    caption->move(66, 8);
    QLabel* subtitle = NamedLabel("La_capt", QStringLiteral("New features, fixed bugs and other changes"), panel);
    subtitle->setStyleSheet(QStringLiteral("color: #e0e0d0; background: transparent;"));
    subtitle->move(68, 38);
    // No layout places these three, so position and width are set by hand.
    for (QLabel* l : {shadow, caption, subtitle}) l->setMinimumWidth(420);
    v->addWidget(panel);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(10, 0, 10, 0);
    La_Version1 = NamedLabel("La_Version1", QString(), this);
    QFont bold = La_Version1->font();
    bold.setBold(true);
    La_Version1->setFont(bold);
    body->addWidget(La_Version1);
    RE_changelog = new QTextEdit(this);
    RE_changelog->setObjectName(QStringLiteral("RE_changelog"));
    RE_changelog->setReadOnly(true);
    RE_changelog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->addWidget(RE_changelog, 1);
    auto* row = new QHBoxLayout();
    row->addWidget(NamedLabel("Label1", QStringLiteral("Homepage:"), this));
    spSkinLinkLabel1 = new WebLinkLabel(this);
    spSkinLinkLabel1->setObjectName(QStringLiteral("spSkinLinkLabel1"));
    row->addWidget(spSkinLinkLabel1);
    row->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Bu_close"));
    row->addWidget(close);
    body->addLayout(row);
    v->addLayout(body, 1);
    setFixedSize(520, 480);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TChangelog::ShowModal() {
    // Counted before the window opens, so a show still in progress is already included.
    ++modalShows_;
    ShowModalWindow(this);
}

void TChangelog::showEvent(QShowEvent* event) {
    // Opens centred on the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("MainForm") && w->isVisible()) {
            QRect frame = frameGeometry();
            frame.moveCenter(w->frameGeometry().center());
            move(frame.topLeft());
            break;
        }
    }
    QWidget::showEvent(event);
    FormActivate();
}

void TChangelog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow() keeps only the gain. One opening can therefore fill the window twice, here
    // and in showEvent.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TChangelog::FormActivate() {
    La_Version1->setText(QStringLiteral("Version: ") + ProgramVersion());
    spSkinLinkLabel1->setUrl(HomePageUrl(session_.addresses), QStringLiteral("-"));
    // Rebuilt, never appended to: the text is the same however often the window opens.
    RE_changelog->clear();
    // A cursor of its own writes to the document directly, which works although the edit is
    // read-only for the user.
    QTextCursor cursor(RE_changelog->document());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bool first = true;
    for (const ChangeLine& line : ChangeHistory()) {
        // After clear() the document has one empty block, which takes the first line. A new block
        // is added only before later lines, so three lines need two breaks and leave no blank line
        // at either end.
        if (!first) cursor.insertBlock();
        first = false;
        // The format is named at each insertion; otherwise a line after a heading would take over
        // its bold type.
        cursor.insertText(line.text, line.heading ? bold : plain);
    }
    // Goes back to the top, also when the user had scrolled down before the window was activated
    // again.
    RE_changelog->moveCursor(QTextCursor::Start);
}

}  // namespace kelmora
