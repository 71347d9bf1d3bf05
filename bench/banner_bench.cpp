// Measures the signature picture: the time to paint it and encode the PNG (median and 95th
// percentile over --runs renders, the first render of the process on its own), and the size
// of the PNG and of its 2x file, for each style at its own size and at the largest size.
// Goals: a render in at most 30 ms, a PNG of at most 60 KB.
// Usage: bench_banner [--runs 50]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "art/banner_picture.h"

using namespace kelmora;

namespace {

// A player with every part of the picture filled: long figures, three awards, both favourites.
BannerContent Player() {
    BannerContent c;
    c.nickname = QStringLiteral("Havoc_Ranger_\u00dcberl\u00e4nge");
    c.rankTitle = QStringLiteral("Brigadier General");
    c.rankIndex = 18;
    c.figures = {{QStringLiteral("Score"), QStringLiteral("268310")},
                 {QStringLiteral("K/D"), QStringLiteral("1.57")},
                 {QStringLiteral("Score/min"), QStringLiteral("6.49")},
                 {QStringLiteral("Accuracy"), QStringLiteral("25%")},
                 {QStringLiteral("Time played"), QStringLiteral("688:55:00")},
                 {QStringLiteral("Won/Lost"), QStringLiteral("1012 / 798 (1.27)")}};
    c.kitId = 1;
    c.weaponId = 0;
    c.awards = {{awards::AwardKind::Medal, 2, 0}, {awards::AwardKind::Medal, 7, 0}, {awards::AwardKind::Ribbon, 3, 0}};
    c.footer = QStringLiteral("BF2Hub, 2026-12-16 01:40");
    return c;
}

constexpr double kGoalMs = 30.0;           // median render time
constexpr qsizetype kGoalBytes = 60 * 1024;  // PNG size

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 50;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    const BannerContent player = Player();
    const struct {
        const char* name;
        BannerStyle style;
        QSize size;
    } cases[] = {
        {"signature 500x130", BannerStyle::Signature, kSignatureBannerSize},
        {"banner 468x60", BannerStyle::Banner, kStripBannerSize},
        {"signature 1000x300", BannerStyle::Signature, kBannerMaxSize},
    };
    QElapsedTimer first;
    first.start();
    BannerPng(PaintBanner(player, BannerStyle::Signature, kSignatureBannerSize));
    std::printf("first render of the process (fonts loaded): %.1f ms\n", first.nsecsElapsed() / 1e6);
    std::printf("%-20s %10s %10s %10s %10s %10s\n", "picture", "median ms", "p95 ms", "paint ms", "PNG KB",
                "2x PNG KB");
    for (const auto& c : cases) {
        std::vector<double> times, painting;
        QByteArray png;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const QImage image = PaintBanner(player, c.style, c.size);
            painting.push_back(t.nsecsElapsed() / 1e6);
            png = BannerPng(image);
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        const QByteArray doubled = BannerPng(PaintBanner(player, c.style, c.size, kBannerDensity));
        const double median = Percentile(times, 0.5), p95 = Percentile(times, 0.95);
        const bool rowMet = median <= kGoalMs && png.size() <= kGoalBytes;
        std::printf("%-20s %10.2f %10.2f %10.2f %10.1f %10.1f  %s\n", c.name, median, p95, Percentile(painting, 0.5),
                    png.size() / 1024.0, doubled.size() / 1024.0, rowMet ? "goals met" : "goals NOT met");
    }
    return 0;
}
