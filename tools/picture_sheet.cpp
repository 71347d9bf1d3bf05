// Renders every painted picture of the overview page into one PNG contact sheet, so the
// pictures can be checked by eye after a change.
//
// usage: picture-sheet [output.png] [--zoom N] [--columns N] [--items FIRST,COUNT]
//                      [--only ranks|status|weapons|vehicles|kits|maps|armies]
// --items keeps COUNT pictures from position FIRST of every section shown. The pictures are
// painted for the screen's pixel density; for a sharp zoomed sheet run it with
// QT_SCALE_FACTOR set to the zoom.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <vector>

#include "art/pictures.h"

namespace {

using kelmora::ArmyKitPicture;

// One titled block of the sheet. The key is what --only is compared with, and two blocks may share
// it: both rank lists use "ranks", so asking for ranks shows the small and the large pictures.
// Each picture is a label with its pixmap, and a null pixmap still takes up a cell.
struct Section {
    QString key;
    QString title;
    int perRow;
    std::vector<std::pair<QString, QPixmap>> pictures;
};

// Paints every picture before any option is applied, so --only and --items shorten the sheet but
// not this work. A QGuiApplication must exist by now, because QPixmap cannot be used without one.
std::vector<Section> CollectSections() {
    std::vector<Section> sections;
    Section small{"ranks", "Ranks (IL_Ranksimagessmall)", 23, {}};
    Section large{"ranks", "Ranks (IL_Ranksimages)", 12, {}};
    for (int i = 0; i < kelmora::kRankPictureCount; ++i) {
        small.pictures.emplace_back(QString::number(i), kelmora::PictureFromList("IL_Ranksimagessmall", i));
        large.pictures.emplace_back(QString::number(i), kelmora::PictureFromList("IL_Ranksimages", i));
    }
    sections.push_back(small);
    sections.push_back(large);

    Section status{"status", "Requirement status (IL_reqstatus)", 6, {}};
    for (int i = 0; i < kelmora::kStatusIconCount; ++i)
        status.pictures.emplace_back(QString::number(i), kelmora::PictureFromList("IL_reqstatus", i));
    sections.push_back(status);

    // Ids are scanned rather than listed, so the sheet shows exactly what the painters offer.
    auto scan = [](Section section, const QString& prefix, int last) {
        // The last id is included, so 20 means 21 tries. An id without a picture is dropped along
        // with its label, and gaps in the numbering leave no empty cells.
        for (int id = 0; id <= last; ++id) {
            const QPixmap pixmap = kelmora::PictureForControl(prefix + QString::number(id));
            if (!pixmap.isNull()) section.pictures.emplace_back(prefix + QString::number(id), pixmap);
        }
        return section;
    };
    sections.push_back(scan({"weapons", "Weapons", 4, {}}, "Im_wea_", 20));
    sections.push_back(scan({"vehicles", "Vehicles", 8, {}}, "Im_veh_", 20));
    sections.push_back(scan({"kits", "Kits", 8, {}}, "Im_kit_", 20));
    sections.push_back(scan({"maps", "Maps", 6, {}}, "Im_map_", 999));

    Section armies{"armies", "Armies and kits", 8, {}};
    // Seven kits and one extra cell make eight, the section's row length, so each army starts a
    // new row. Army 0 uses the extra cell for the unknown picture and the others leave it blank.
    // The blanks count as positions for --items: kit 3 of army 2 is at 2 * 8 + 3 = 19.
    for (int army = 0; army < 10; ++army) {
        for (int kit = 0; kit < 7; ++kit)
            armies.pictures.emplace_back(QStringLiteral("%1/%2").arg(army).arg(kit),
                                         ArmyKitPicture(army, kit));
        if (army == 0)
            armies.pictures.emplace_back("unknown", kelmora::ArmyUnknownPicture());
        else
            armies.pictures.emplace_back(QString(), QPixmap());
    }
    sections.push_back(armies);
    return sections;
}

}  // namespace

int main(int argc, char** argv) {
    // This has to come before the application object, which picks its platform plugin while it is
    // built. Offscreen lets the tool run without a display, and a platform already set in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString output = QStringLiteral("pictures.png");
    QString only;
    int zoom = 1;
    int columns = 0;
    int first = 0, count = -1;
    const QStringList args = app.arguments().mid(1);
    // An option consumes its value by stepping i. toInt gives 0 for text that is no number, so the
    // lower bounds turn a bad zoom or column count into 1.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--zoom") && i + 1 < args.size())
            zoom = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--columns") && i + 1 < args.size())
            columns = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--items") && i + 1 < args.size()) {
            const QStringList range = args[++i].split(u',');
            // "8,4" skips eight pictures and keeps four; "8" alone leaves count at -1, which means
            // no limit.
            first = qMax(0, range.value(0).toInt());
            count = range.size() > 1 ? qMax(0, range[1].toInt()) : -1;
        } else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i];
        else
            output = args[i];
    }

    std::vector<Section> sections = CollectSections();
    if (!only.isEmpty()) std::erase_if(sections, [&](const Section& s) { return s.key != only; });
    for (Section& section : sections) {
        if (columns > 0) section.perRow = columns;
        auto& pictures = section.pictures;
        // The smaller of the two numbers keeps the end of the erased range inside the list. A
        // section shorter than first loses its pictures but keeps its title.
        pictures.erase(pictures.begin(), pictures.begin() + qMin<qsizetype>(first, pictures.size()));
        if (count >= 0 && qsizetype(pictures.size()) > count) pictures.resize(count);
    }

    // Lay the sections out in rows of cells as wide as the section's widest picture.
    constexpr int kGap = 8, kLabel = 12, kTitle = 18, kMargin = 10;
    // One thing to draw, in coordinates before zoom. Placing comes first and drawing second
    // because the image size is known only after the last section is laid out.
    struct Placed {
        QPointF at;
        QString text;
        QPixmap pixmap;
        bool title;
    };
    std::vector<Placed> placed;
    int y = kMargin, width = 0;
    for (const Section& section : sections) {
        placed.push_back({QPointF(kMargin, y + 13), section.title, {}, true});
        y += kTitle;
        QSizeF cell(0, 0);
        // Grows in both directions, so the cell fits the widest and the tallest picture even when
        // they are different ones. The device independent size keeps a high density pixmap from
        // taking more room than it is drawn in.
        for (const auto& [name, pixmap] : section.pictures)
            cell = cell.expandedTo(pixmap.deviceIndependentSize());
        cell.setWidth(qMax<qreal>(cell.width(), 24));
        int column = 0, x = kMargin;
        for (const auto& [name, pixmap] : section.pictures) {
            // Wrapping happens before a picture is placed, not after, so a section that exactly
            // fills its last row does not open an empty one.
            if (column == section.perRow) {
                column = 0;
                x = kMargin;
                y += cell.height() + kLabel + kGap;
            }
            placed.push_back({QPointF(x, y + cell.height() + 10), name, {}, false});
            placed.push_back({QPointF(x, y), QString(), pixmap, false});
            x += cell.width() + kGap;
            width = qMax(width, x);
            ++column;
        }
        y += cell.height() + kLabel + kGap * 2;
    }

    // The size is multiplied here and the painter is scaled by the same factor below, so all
    // positions stay in layout units. A layout of 300 by 200 at zoom 2 gives 600 by 400 pixels.
    QImage sheet(QSize(width + kMargin, y + kMargin) * zoom, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf0, 0xf0, 0xf0));
    {
        // The painter has a block of its own so that it has finished with the image before save
        // reads it.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        // Without smoothing, enlarged pixels stay sharp blocks, which makes small painting errors
        // easier to see.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.scale(zoom, zoom);
        QFont font(QStringLiteral("DejaVu Sans"));
        for (const Placed& item : placed) {
            if (!item.pixmap.isNull()) {
                p.drawPixmap(item.at, item.pixmap);
            } else if (!item.text.isEmpty()) {
                font.setPixelSize(item.title ? 12 : 8);
                font.setBold(item.title);
                p.setFont(font);
                p.setPen(item.title ? Qt::black : QColor(0x60, 0x60, 0x60));
                p.drawText(item.at, item.text);
            }
        }
    }
    // The file format follows from the suffix of the output name.
    if (!sheet.save(output)) {
        std::fprintf(stderr, "picture-sheet: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s\n", qPrintable(output));
    return 0;
}
