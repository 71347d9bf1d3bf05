/*
 * Builds the window that compares two players and shows the outcome as a tree with sections at the
 * top and one row per figure below them. Control goes out and back through the CompareController:
 * compare() disables the button and starts the controller, and its finished signal leads to
 * showResult(), which enables the button again. A failure empties the list and turns the status
 * line red; a success fills the list and puts the notes in the status line. The texts made here at
 * run time use the language held in the controller's setup.
 */
#include "history/ui/compare_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/ui/report_list.h"
#include "common/ui/style.h"
#include "common/view_model.h"
#include "history/stored_view.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

// Column 0 holds the caption, so the player columns start at 1; these numbers must match the order
// of the columns in CompareListLayout.
constexpr int kColumnA = 1;
constexpr int kColumnB = 2;
constexpr int kColumnDifference = 3;

// Built on the first call and kept for the program's run, so the reference handed out stays valid.
const ListLayout& CompareListLayout() {
    static const ListLayout layout{
        "Compare/LV_compare", "LV_compare", "Compare", "", "", "",
        {{"Figure", 0, 230, ColumnAlign::Left},
         {"Player A", 0, 140, ColumnAlign::Right},
         {"Player B", 0, 140, ColumnAlign::Right},
         {"Difference", 0, 140, ColumnAlign::Right}},
        -1, 0, true, ListSorting::None};
    return layout;
}

// Falls back to what the user typed when the comparison brought no nickname, and adds the stored
// mark in brackets only for figures with a valid stored time.
QString Heading(const ComparedPlayer& p, const LanguageTables& language) {
    QString text = p.nick.isEmpty() ? p.typed : p.nick;
    if (p.storedAt.isValid()) text += QStringLiteral(" (") + StoredMark(language, p.storedAt) + u')';
    return text;
}

}  // namespace

TCompare::TCompare(CompareController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
    setObjectName(QStringLiteral("Compare"));
    setWindowTitle(QStringLiteral("Compare Players"));
    resize(760, 640);

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* captionA = new QLabel(QStringLiteral("Player A:"), this);
    captionA->setObjectName(QStringLiteral("La_compareA"));
    Ed_compareA = new QLineEdit(this);
    Ed_compareA->setObjectName(QStringLiteral("Ed_compareA"));
    auto* captionB = new QLabel(QStringLiteral("Player B:"), this);
    captionB->setObjectName(QStringLiteral("La_compareB"));
    Ed_compareB = new QLineEdit(this);
    Ed_compareB->setObjectName(QStringLiteral("Ed_compareB"));
    CB_comparestored = new QCheckBox(QStringLiteral("Stored lookups"), this);
    CB_comparestored->setObjectName(QStringLiteral("CB_comparestored"));
    CB_comparestored->setToolTip(QStringLiteral("Compare the last lookups kept in the history; nothing is sent"));
    Bu_compare = new QPushButton(QStringLiteral("&Compare"), this);
    Bu_compare->setObjectName(QStringLiteral("Bu_compare"));
    Bu_compare->setDefault(true);
    top->addWidget(captionA);
    top->addWidget(Ed_compareA, 1);
    top->addWidget(captionB);
    top->addWidget(Ed_compareB, 1);
    top->addWidget(CB_comparestored);
    top->addWidget(Bu_compare);
    v->addLayout(top);

    LV_compare = MakeReportList(CompareListLayout(), this);
    // Gives the section headings the arrows that fold and unfold their rows.
    LV_compare->setRootIsDecorated(true);
    // The player columns are headed by the players once a comparison is shown.
    emptyHeadings_ = {LV_compare->headerItem()->text(kColumnA), LV_compare->headerItem()->text(kColumnB)};
    v->addWidget(LV_compare, 1);

    La_comparestatus = new QLabel(this);
    La_comparestatus->setObjectName(QStringLiteral("La_comparestatus"));
    La_comparestatus->setWordWrap(true);
    La_comparestatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(La_comparestatus);

    connect(Bu_compare, &QPushButton::clicked, this, &TCompare::compare);
    connect(Ed_compareA, &QLineEdit::returnPressed, this, &TCompare::compare);
    // textEdited comes from the user's typing only, never from filling the field.
    connect(Ed_compareA, &QLineEdit::textEdited, this, [this] { playerATyped_ = true; });
    connect(Ed_compareB, &QLineEdit::returnPressed, this, &TCompare::compare);
    connect(&controller_, &CompareController::finished, this, &TCompare::showResult);
}

// Until the user types in the field, each call replaces its text, with an empty nickname too.
void TCompare::followPlayerA(const QString& nick) {
    if (!playerATyped_) Ed_compareA->setText(nick);
}

void TCompare::compare() {
    const QString a = Ed_compareA->text().trimmed();
    const QString b = Ed_compareB->text().trimmed();
    // Stays disabled until showResult() runs, which enables it for success and failure alike.
    Bu_compare->setEnabled(false);
    // Started first: the start takes over the program's current language, which the status
    // line then speaks (the outcome arrives later, from the event loop).
    controller_.start(a, b, CB_comparestored->isChecked() ? CompareSource::Stored : CompareSource::Live);
    // Takes away the red that an earlier failure may have left.
    La_comparestatus->setStyleSheet(QString());
    // Both names go in with one arg call: with chained calls a "%2" inside the first name would be
    // filled with the second.
    La_comparestatus->setText(controller_.setup.language.text(Txt::Comparing).arg(a, b));
}

void TCompare::showResult(const CompareResult& result) {
    Bu_compare->setEnabled(true);
    if (!result.ok) {
        // The failure is about the new pair: the rows and headings of the last one must not
        // stand under it as if they were its outcome.
        LV_compare->clear();
        // The headings read in the constructor come back; value() gives an empty text instead of
        // failing if one is absent.
        LV_compare->headerItem()->setText(kColumnA, emptyHeadings_.value(0));
        LV_compare->headerItem()->setText(kColumnB, emptyHeadings_.value(1));
        La_comparestatus->setStyleSheet(QStringLiteral("color: %1").arg(StatusTextColor(int(StatusColor::Red)).name()));
        La_comparestatus->setText(QStringLiteral("%1: %2").arg(result.failedPlayer, result.message));
        return;
    }
    La_comparestatus->setStyleSheet(QString());
    // Without notes this is an empty text, which clears the "comparing" message.
    La_comparestatus->setText(result.notes.join(u'\n'));

    const PlayerComparison& c = result.comparison;
    LV_compare->headerItem()->setText(kColumnA, Heading(c.a, controller_.setup.language));
    LV_compare->headerItem()->setText(kColumnB, Heading(c.b, controller_.setup.language));
    // Holds back repainting while the rows are replaced; it must be switched on again at the end,
    // or the list would stay frozen.
    LV_compare->setUpdatesEnabled(false);
    LV_compare->clear();
    const QColor good = StatusTextColor(int(StatusColor::Lime));
    QFont bold = LV_compare->font();
    bold.setBold(true);
    for (const CompareSection& section : c.sections) {
        auto* heading = new QTreeWidgetItem(LV_compare, {section.title});
        heading->setFont(0, bold);
        // Works only on an item that is already in a tree, which the constructor call above has
        // seen to by naming the list as parent.
        heading->setFirstColumnSpanned(true);
        // The stable key travels with the item, so a section or row can be recognised whatever its
        // caption says in the current language.
        heading->setData(0, Qt::UserRole, section.key);
        for (const CompareRow& row : section.rows) {
            auto* item = new QTreeWidgetItem(heading, {row.caption, row.a, row.b, row.difference});
            item->setData(0, Qt::UserRole, row.key);
            for (int column : {kColumnA, kColumnB, kColumnDifference})
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            // The column to highlight: 1 when A is better, 2 when B is, and -1 for neither, which
            // the test below leaves plain. With 3 kills against 1 and more being better, the 3 in
            // column 1 turns bold and coloured.
            const int better = row.better == BetterSide::A ? kColumnA : row.better == BetterSide::B ? kColumnB : -1;
            if (better > 0) {
                item->setFont(better, bold);
                item->setForeground(better, good);
            }
        }
    }
    // New items start folded, so they are opened once all sections and rows are in place.
    LV_compare->expandAll();
    LV_compare->setUpdatesEnabled(true);
}

}  // namespace kelmora
