// Every list of every window, in each shipped language, after a lookup, a player search and
// with the history window open: no sideways scrolling, no header caption and no cell text cut.
// With KELMORA_PNG_DIR set, every window (each tab page of a window with tabs) is saved there
// as <language>_<window>[_<page>].png.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <cmath>

#include "app/main_form.h"
#include "common/ini_file.h"
#include "common/ui/style.h"
#include "community/ui/playersearch_window.h"
#include "dialogs/ui/options_window.h"
#include "service/ui/load_window.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using test::WaitFor;

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

int TextWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QString Where(const QWidget* window, const QAbstractItemView* view) {
    return window->objectName() + u'/' + view->objectName();
}

// What is wrong with one list as it is drawn now: a horizontal scroll bar, a caption or a cell
// text that does not fit its column.
QStringList ListProblems(const QWidget* window, QAbstractItemView* view) {
    QStringList problems;
    const QString where = Where(window, view);
    const QScrollBar* sideways = view->horizontalScrollBar();
    if (sideways->isVisible() || sideways->maximum() > 0)
        problems << QStringLiteral("%1 scrolls sideways by %2 px").arg(where).arg(sideways->maximum());

    QHeaderView* header = nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
    if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
    if (!header) return problems;
    const QAbstractItemModel* model = view->model();

    if (header->isVisible()) {
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            // The rectangle the style gives the caption, less the sort arrow where one is drawn.
            QStyleOptionHeader opt;
            opt.initFrom(header);
            opt.state |= QStyle::State_Horizontal;
            opt.orientation = Qt::Horizontal;
            opt.section = c;
            opt.text = caption;
            opt.rect = QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
                opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? QStyleOptionHeader::SortUp
                                        : QStyleOptionHeader::SortDown;
            const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
            const int need = TextWidth(header->font(), caption);
            if (need > label.width())
                problems << QStringLiteral("%1 caption \"%2\" needs %3 px, has %4")
                                .arg(where, caption)
                                .arg(need)
                                .arg(label.width());
        }
    }
    // Item texts are drawn inside the cell less this margin on either side.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            const int need = TextWidth(font.isValid() ? font.value<QFont>() : view->font(), text) + 2 * margin;
            if (need > header->sectionSize(c))
                problems << QStringLiteral("%1 row %2 \"%3\" needs %4 px, column %5 has %6")
                                .arg(where)
                                .arg(r)
                                .arg(text)
                                .arg(need)
                                .arg(c)
                                .arg(header->sectionSize(c));
        }
    }
    return problems;
}

QStringList VisibleListProblems(QWidget* window) {
    QStringList problems;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // The drop-down lists of combo boxes are item views too, but no lists of the window.
        if (!view->isVisible() || view->window() != window) continue;
        problems << ListProblems(window, view);
    }
    return problems;
}

// Sorts every shown list by each of its columns in turn, as a click on the header does: the
// sort arrow takes room from the caption it is drawn beside.
QStringList SortArrowProblems(QWidget* window, int& sortedBy) {
    QStringList problems;
    for (QTreeView* view : window->findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        if (!view->isVisible() || view->isHeaderHidden() || !header->sectionsClickable()) continue;
        for (int c = 0; c < header->count(); ++c) {
            Q_EMIT header->sectionClicked(c);
            Settle();
            if (!header->isSortIndicatorShown() || header->sortIndicatorSection() != c) continue;  // not sortable
            ++sortedBy;
            for (const QString& p : ListProblems(window, view)) problems << p + QStringLiteral(" (sorted by %1)").arg(c);
        }
    }
    return problems;
}

void SavePicture(QWidget* window, const QString& language, const QString& page) {
    const QByteArray dir = qgetenv("KELMORA_PNG_DIR");
    if (dir.isEmpty()) return;
    QString name = language + u'_' + window->objectName();
    if (!page.isEmpty()) name += u'_' + page;
    window->grab().save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
}

// Shows every page of every tab widget of `window` in turn and collects the problems of the
// lists on it; a window without tabs is checked as it is.
QStringList WindowProblems(QWidget* window, const QString& language, int& sortedBy) {
    QStringList problems;
    const QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    if (tabs.isEmpty()) {
        Settle();
        problems << VisibleListProblems(window);
        SavePicture(window, language, QString());
        return problems;
    }
    for (QTabWidget* tab : tabs) {
        const int shown = tab->currentIndex();
        for (int i = 0; i < tab->count(); ++i) {
            tab->setCurrentIndex(i);
            Settle();
            problems << VisibleListProblems(window);
            SavePicture(window, language, tab->widget(i)->objectName());
            problems << SortArrowProblems(window, sortedBy);
        }
        tab->setCurrentIndex(shown);
    }
    return problems;
}

class ListFit : public test::ProgramFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListFit, EveryListShowsItsCaptionsAndValuesWithoutScrollingSideways) {
    const QString language = QString::fromLatin1(GetParam());
    ApplyKelmoraStyle(*qApp);
    ASSERT_NO_FATAL_FAILURE(addLanguage("deutsch.xml"));
    ASSERT_NO_FATAL_FAILURE(useLanguage(language));
    ASSERT_NO_FATAL_FAILURE(addRequirementTables());
    {
        IniFile ini = settings();
        ini.WriteInteger("Leaderboard", "Source", 0);
        // Friends with long names and high figures fill the personal leaderboard.
        const char* friends[] = {"Havoc_Ranger", "GeneralHavoc", "RangerDanger", "Rookie_Ranger", "Foo Bar"};
        for (int i = 0; i < 5; ++i) ini.WriteString("Leaderboard", QStringLiteral("Nick%1").arg(i + 1), friends[i]);
    }
    TMainForm& main = startProgram();
    Session& session = main.session();
    ServiceAddresses& a = session.addresses;
    a.gameMonitor = a.bf2Monitor = a.serverList = serviceUrl();

    main.show();
    main.FormActivate();
    ASSERT_TRUE(WaitFor([&] { return session.dispatcher.inFlight() == 0; }));
    main.findChild<QComboBox*>("Ed_Username")->setEditText("Havoc_Ranger");
    main.Ed_EingabeClick();
    ASSERT_TRUE(WaitFor([&] { return session.state.LookupCompleted && session.dispatcher.inFlight() == 0; }))
        << sink_.texts().join('\n').toStdString();
    program_->load().hide();

    // The search window with the matches of a common part of a name.
    session.playerSearch.Bu_PlayersearchClick(QStringLiteral("a"));
    ASSERT_TRUE(WaitFor([&] { return session.dispatcher.inFlight() == 0 && program_->playersearch().isVisible(); }));
    // The history window holds the lookup just made.
    auto* history = main.findChild<QAction*>(QStringLiteral("MI_History"));
    ASSERT_NE(history, nullptr);
    history->trigger();
    Settle();

    QStringList problems;
    int listsSeen = 0;
    int sortedBy = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->objectName().isEmpty()) continue;
        listsSeen += static_cast<int>(window->findChildren<QAbstractItemView*>().size());
        problems << WindowProblems(window, language.section(u'.', 0, 0), sortedBy);
    }
    // Every other window with a list, opened on its own: the options dialog.
    TOptions& options = program_->options();
    options.show();
    problems << WindowProblems(&options, language.section(u'.', 0, 0), sortedBy);
    options.hide();

    EXPECT_GT(listsSeen, 12);
    EXPECT_GT(sortedBy, 40);  // the main window's sortable lists, each by every column
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ListFit, ::testing::Values("english.xml", "deutsch.xml"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace kelmora
