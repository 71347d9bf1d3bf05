// Report lists as they are drawn: the sort arrow of a sorted column and its caption both show,
// side by side, whichever way the column's caption is aligned.
// With KELMORA_PNG_DIR set, each sorted header is saved there as sort_arrow_<list>_<column>.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "common/ui/report_list.h"
#include "common/ui/style.h"
#include "stats/table_layout.h"

namespace kelmora {
namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The pixel columns in which two pictures of one header section differ.
struct Span {
    int first = -1;
    int last = -1;
    bool empty() const { return first < 0; }
    int width() const { return empty() ? 0 : last - first + 1; }
};

Span DifferingColumns(const QImage& a, const QImage& b) {
    Span span;
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (span.first < 0) span.first = x;
            span.last = x;
            break;
        }
    }
    return span;
}

class ReportListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplyKelmoraStyle(*qApp); }

    // The list shown on its own, wide enough for all its columns.
    QTreeWidget* Show(const char* name) {
        window_ = std::make_unique<QWidget>();
        list_ = MakeReportList(*FindListLayout(QString::fromLatin1(name)), window_.get());
        list_->resize(900, 200);
        window_->resize(900, 200);
        window_->show();
        Settle();
        return list_;
    }

    // The picture of `column`'s header section as it is drawn now, with `caption` in it.
    QImage Section(int column, const QString& caption) {
        QHeaderView* header = list_->header();
        list_->headerItem()->setText(column, caption);
        const QRect rect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        return header->grab(rect).toImage();
    }

    std::unique_ptr<QWidget> window_;
    QTreeWidget* list_ = nullptr;
};

TEST_F(ReportListTest, SortArrowAndCaptionBothShowInEveryColumn) {
    const struct {
        const char* list;
        int column;  // right-aligned "Time" and "Accuracy", and a left-aligned row caption
    } cases[] = {{kListTopTen, 4}, {kListWeapons, 1}, {kListWeapons, 5}, {kListWeapons, 0}};
    for (const auto& c : cases) {
        for (int direction : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("%1 column %2 direction %3").arg(c.list).arg(c.column).arg(direction).toStdString());
            QTreeWidget* list = Show(c.list);
            const QString caption = list->headerItem()->text(c.column);
            const bool right = list->headerItem()->textAlignment(c.column) & Qt::AlignRight;
            ASSERT_FALSE(caption.isEmpty());

            const QImage unsortedBlank = Section(c.column, QString());
            const QImage unsorted = Section(c.column, caption);
            ShowSortArrow(list, c.column, direction);
            Settle();  // the column is fitted again for its arrow
            const QImage sorted = Section(c.column, caption);
            const QImage sortedBlank = Section(c.column, QString());
            if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty() && direction == 0)
                sorted.save(QString::fromLocal8Bit(dir) +
                            QStringLiteral("/sort_arrow_%1_%2.png").arg(QLatin1String(c.list)).arg(c.column));
            ASSERT_EQ(sorted.size(), sortedBlank.size());

            // The bare section at the sorted width: the arrow hidden only while it is drawn.
            list->header()->setSortIndicatorShown(false);
            const QImage bare = Section(c.column, QString());
            list->header()->setSortIndicatorShown(true);
            list->headerItem()->setText(c.column, caption);

            const Span text = DifferingColumns(sorted, sortedBlank);
            const Span arrow = DifferingColumns(sortedBlank, bare);
            const Span plainText = DifferingColumns(unsorted, unsortedBlank);
            ASSERT_FALSE(text.empty());
            ASSERT_FALSE(arrow.empty());
            // The caption is drawn whole, as wide as without the arrow, and the two do not meet.
            EXPECT_EQ(text.width(), plainText.width()) << "the caption is cut or elided";
            if (right)
                EXPECT_LT(text.last, arrow.first) << "the caption runs into the arrow";
            else
                EXPECT_TRUE(text.last < arrow.first || arrow.last < text.first) << "the caption runs into the arrow";
        }
    }
}

}  // namespace
}  // namespace kelmora
