// kelmora-cli banner: the signature picture of a looked-up player, written without a display.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "cli/cli_options.h"
#include "cli_home.h"
#include "support/qstring_printer.h"

using namespace kelmora::cli;

namespace {

// Only the parser runs here, so no tool is started and no file is written.
TEST(CliBannerOptions, TheBannerOptionsAreCheckedWithTheCommand) {
    const struct {
        QStringList args;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"banner", "Foo", "--out", "a.png"}, ""},
        {{"banner", "Foo", "--out", "a.png", "--style", "banner", "--size", "600x80"}, ""},
        {{"banner", "Foo"}, "banner needs --out FILE.png"},
        {{"banner", "Foo", "--out", "a.png", "--style", "poster"}, "unknown style poster (signature or banner)"},
        {{"banner", "Foo", "--out", "a.png", "--size", "200x40"}, "option --size needs WxH from 300x50 to 1000x300"},
        {{"banner", "Foo", "--out", "a.png", "--html", "p.html"}, "--html and --csv go with lookup only"},
        {{"lookup", "Foo", "--out", "a.png"}, "--out, --style and --size go with banner only"},
        {{"lookup", "Foo", "--size", "500x130"}, "--out, --style and --size go with banner only"},
    };
    // One column carries both expectations: an empty text means that no error is set and options
    // come back, any other text is the exact message and no options.
    for (const auto& c : cases) {
        QString error;
        const auto options = ParseCliOptions(c.args, error);
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.args.join(u' ').toStdString();
        EXPECT_EQ(options.has_value(), *c.error == 0);
    }
    // The table only shows that such a line is accepted; this second parse checks that the values
    // land in their fields.
    QString error;
    const auto options = ParseCliOptions({"banner", "Foo", "--out", "a.png", "--style", "banner", "--size", "600x80"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->bannerFile, "a.png");
    EXPECT_EQ(options->bannerStyle, "banner");
    EXPECT_EQ(options->bannerSize, QSize(600, 80));
}

// The tool itself, started with no display at all.
class CliBanner : public kelmora::test::CliHome {
protected:
    // An exit code of -1 means that the tool crashed or did not finish, in which case the test
    // fails on the code.
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    // Runs the built program as a process of its own, since the display settings have to be absent
    // from the start. --no-store is added to every call.
    Run run(const QStringList& args) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: a platform chosen by the surrounding test run would otherwise
        // hide that the tool cannot manage alone.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(KELMORA_BINARY_DIR "/kelmora-cli"), inHome(args + QStringList{"--no-store"}));
        Run r;
        // Also false when the program could not be started, so a missing binary ends in -1 with
        // empty output.
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished(5000);
            return r;
        }
        // QProcess gives a meaningful exit code only after a normal exit; a crash is mapped to -1.
        r.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        r.out = QString::fromUtf8(tool.readAllStandardOutput());
        r.err = QString::fromUtf8(tool.readAllStandardError());
        return r;
    }
};

TEST_F(CliBanner, WritesThePictureAndItsDoubleInEachStyleWithoutADisplay) {
    // Without options the size is 500x130, the banner style brings its own 468x60, and --size
    // overrides the style's.
    const struct {
        QStringList options;
        QSize size;
    } cases[] = {
        {{}, QSize(500, 130)},
        {{"--style", "banner"}, QSize(468, 60)},
        {{"--style", "banner", "--size", "640x90"}, QSize(640, 90)},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = home_.filePath(QStringLiteral("out/sig%1.png").arg(++n));
        // The name has a letter outside ASCII, so it must survive the command line as well as the
        // lookup.
        const Run r = run(QStringList{"banner", "J\u00e4ger", "--out", file} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString doubled = home_.filePath(QStringLiteral("out/sig%1@2x.png").arg(n));
        // Exactly two lines are printed, the picture and then its double, with the separators of
        // the platform.
        EXPECT_EQ(r.out, QDir::toNativeSeparators(file) + u'\n' + QDir::toNativeSeparators(doubled) + u'\n');
        EXPECT_EQ(QImage(file).size(), c.size) << c.options.join(u' ').toStdString();
        // Twice the width and twice the height: 500x130 becomes 1000x260.
        EXPECT_EQ(QImage(doubled).size(), c.size * 2);
    }
}

// The exit code must tell a failed lookup from success, and no file may be left that could pass
// for a result.
TEST_F(CliBanner, AFailedLookupWritesNoPicture) {
    const QString file = home_.filePath(QStringLiteral("none.png"));
    const Run r = run({"banner", "NoSuchPlayerAnywhere", "--out", file});
    EXPECT_EQ(r.exitCode, kExitLookupFailed);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
