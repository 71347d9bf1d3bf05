// Renders the program emblem into a freedesktop icon theme tree for installation:
//   OUTDIR/<n>x<n>/apps/NAME.png for every size the desktop asks for, and
//   OUTDIR/scalable/apps/NAME.svg drawn from the same shapes.
//
// usage: icon-render OUTDIR NAME
// Runs without a display (the emblem is painted into images, not onto a screen).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "app/icons.h"

namespace {

// Paints each PNG size separately through ProgramIconImage, then writes one SVG by turning the
// shapes of ProgramEmblem into path data. main creates each folder before the file in it and stops
// with exit code 1 at the first failure; files written before that stay.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Used for width, height and viewBox alike, so one SVG unit is one pixel at the nominal size.
constexpr int kSvgSide = 256;

// Fixed notation with three decimals and a point in every locale, as SVG needs: 0.5 * 256 becomes
// "128.000".
QString Number(double v) { return QString::number(v, 'f', 3); }

// SVG path data of a path made of closed sub-paths, scaled from the unit square to `side`.
QString SvgPathData(const QPainterPath& path, double side) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = Number(e.x * side) + u' ' + Number(e.y * side);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // QPainterPath keeps no close command, so the sub-path before is closed when a new one
            // starts; the last is closed after the loop.
            if (i > 0) parts << QStringLiteral("Z");
            parts << QStringLiteral("M ") + point;
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L ") + point;
            break;
        // Qt stores a cubic curve as one CurveTo element and two data elements. Only the first
        // writes the letter, which gives "C" followed by both control points and the end point.
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C ") + point;
            break;
        case QPainterPath::CurveToDataElement:
            parts << point;
            break;
        }
    }
    // An empty path yields an empty string and not a lone "Z".
    if (!parts.isEmpty()) parts << QStringLiteral("Z");
    return parts.join(u' ');
}

QByteArray EmblemSvg() {
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSvgSide << "\" height=\"" << kSvgSide
        << "\" viewBox=\"0 0 " << kSvgSide << ' ' << kSvgSide << "\">\n";
    for (const kelmora::EmblemShape& shape : kelmora::ProgramEmblem()) {
        out << "  <path d=\"" << SvgPathData(shape.path, kSvgSide) << "\" fill=\"" << shape.fill.name() << '"';
        // An invalid outline colour marks a shape without a stroke. The width is in unit-square
        // terms like the path and is scaled the same way.
        if (shape.outline.isValid())
            out << " stroke=\"" << shape.outline.name() << "\" stroke-width=\""
                << Number(shape.outlineWidth * kSvgSide) << "\" stroke-linejoin=\"miter\"";
        out << "/>\n";
    }
    out << "</svg>\n";
    return svg.toUtf8();
}

// An existing file is replaced, and a short write counts as a failure.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fputs("usage: icon-render OUTDIR NAME\n", stderr);
        return 2;
    }
    const QString root = args[0];
    const QString name = args[1];
    for (int size : kSizes) {
        // Both %2 marks take the same argument, so 16 gives "16x16".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !kelmora::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "icon-render: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString folder = root + QStringLiteral("/scalable/apps");
    const QString file = folder + u'/' + name + QStringLiteral(".svg");
    if (!QDir().mkpath(folder) || !Write(file, EmblemSvg())) {
        std::fprintf(stderr, "icon-render: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
