// Every list of the main window fits its captions and its widest values without a horizontal
// scroll bar, in each shipped language. The pictures are written beside the test for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/list_sort.h"
#include "common/ui/modal_window.h"
#include "common/view_model.h"
#include "stats/session.h"
#include "stats/table_layout.h"

namespace kelmora {
namespace {

// Drops every message, so nothing shown during the run waits for an answer or reaches the test's
// result.
class QuietSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// The widest value a column of each kind shows for a real career.
QString WidestValue(int kind) {
    // An empty result means that the kind has no set widest text, and the caller then leaves the
    // cell as it is.
    switch (kind) {
    case SortKind::Integer:
        return QStringLiteral("99999999");
    case SortKind::Decimal:
        return QStringLiteral("999,99");
    case SortKind::Duration:
        return QStringLiteral("9999:59:59");
    case SortKind::Percentage:
        return QStringLiteral("100%");
    default:
        return QString();
    }
}

TEST(ListWidths, EveryListFitsItsCaptionsAndValuesInBothShippedLanguages) {
    for (const char* language : {"english.xml", "deutsch.xml"}) {
        SCOPED_TRACE(language);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        SetNonInteractive(true);
        // QFile::copy does not make missing folders, so the language folder has to exist before
        // the files are copied into it.
        QDir(home.path()).mkpath(QStringLiteral("lng"));
        QDir(home.path()).mkpath(QStringLiteral("data"));
        for (const char* file : {"english.xml", "deutsch.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(file),
                                    home.filePath(QStringLiteral("lng/") + QLatin1String(file))));
        {
            // The block closes the file at its end, which writes the buffered text to disk before
            // the program is made and reads it.
            QFile ini(home.filePath(QStringLiteral("Settings.ini")));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[General]\nshowpaypalform=0\n[Languages]\nlng=%1\n")
                          .arg(QLatin1String(language))
                          .toUtf8());
        }
        // Declared before the program, which keeps its address, so that it outlives the program.
        QuietSink sink;
        auto program = std::make_unique<Program>(QStringList(), &sink);
        TMainForm& main = program->mainForm();
        main.FormActivate();

        // Rows as a long career fills them: the row captions stay, every value is its widest.
        ViewModel& view = main.session().view;
        for (const ListLayout& layout : ListLayouts()) {
            // A layout that names a window belongs to a list outside the main window and is left
            // out.
            if (*layout.window) continue;
            const QString list = QString::fromLatin1(layout.list);
            std::vector<QStringList> rows = view.rows(list);
            // A list without rows gets three blank ones, so that its value columns have cells to
            // measure too.
            if (rows.empty()) rows.resize(3);
            for (QStringList& row : rows) {
                // Column 0 holds the row caption and is skipped. Short rows grow as the loop goes:
                // a row with one cell in a four-column list gains cells 1, 2 and 3.
                for (int c = 1; c < static_cast<int>(layout.columns.size()); ++c) {
                    const QString wide = WidestValue(layout.columns[c].sortKind);
                    while (row.size() <= c) row.append(QString());
                    if (!wide.isEmpty()) row[c] = wide;
                }
            }
            // The rows were changed in a local copy, so the list shows them only once they are
            // handed back.
            view.replaceRows(list, rows);
        }
        main.show();
        auto* tabs = main.findChild<QTabWidget*>(QStringLiteral("Tabmain"));
        ASSERT_NE(tabs, nullptr);
        // Lists on a page that is not current are not visible and have no final size, so each page
        // is brought to the front before it is measured.
        for (int page = 0; page < 3; ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            // Handling the first round of events can post new layout events; the second round
            // delivers those before anything is measured.
            QApplication::processEvents();
            // Chopping four characters removes ".xml", so page 0 in English is saved as
            // list_widths_english_0.png in the working directory.
            main.grab().save(QStringLiteral("list_widths_%1_%2.png").arg(QLatin1String(language).chopped(4)).arg(page));
            for (QTreeWidget* list : tabs->widget(page)->findChildren<QTreeWidget*>()) {
                if (!list->isVisible()) continue;
                SCOPED_TRACE(list->objectName().toStdString());
                // A maximum of 0 means the columns fit the viewport, which holds even where the
                // scroll bar itself is hidden.
                EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
                const QFontMetrics header(list->header()->font());
                const QFontMetrics cells(list->font());
                // The comparisons are strict: a text 60 pixels wide needs a column of at least 61.
                for (int c = 0; c < list->columnCount(); ++c) {
                    if (!list->isHeaderHidden())
                        EXPECT_GT(list->columnWidth(c), header.horizontalAdvance(list->headerItem()->text(c)))
                            << list->headerItem()->text(c).toStdString();
                    for (int r = 0; r < list->topLevelItemCount(); ++r)
                        EXPECT_GT(list->columnWidth(c), cells.horizontalAdvance(list->topLevelItem(r)->text(c)))
                            << list->topLevelItem(r)->text(c).toStdString();
                }
            }
        }
        // Ends the program while its folder, its sink and the non-interactive mode are still in
        // place.
        program.reset();
        SetNonInteractive(false);
    }
    // The last temporary folder is gone by now, so later tests in this process must not be left
    // pointing at it.
    SetProgramFolder(QString());
}

}  // namespace
}  // namespace kelmora
