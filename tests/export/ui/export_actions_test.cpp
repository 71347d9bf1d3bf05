// The export menu commands and the row copies, in the real main window after a lookup of a
// sample player.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTimeZone>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "support/url_catcher.h"
#include "app/main_form.h"
#include "common/home_folder.h"
#include "common/ui/modal_window.h"
#include "common/ui/status_panel.h"
#include "art/page_asset_pictures.h"
#include "export/page_assets.h"
#include "export/ui/export_actions.h"
#include "sample_service.h"
#include "session/session.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

// Keeps the texts of errors and drops other messages, so a test can require an empty list after a
// success and exactly one entry after a failure.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        if (type == MessageType::Error) errors.append(text);
    }
    QStringList errors;
};

using test::UrlCatcher;

// Runs each test against a real TMainForm whose surroundings are replaced: a temporary program
// folder, a local sample service instead of the statistics server, a fixed clock and time zone,
// and a list in place of the folder view. Tests change settings through session().config, trigger
// menu actions by object name and then look at files, the status bar, sink_ and shown_. errors and
// shown_ grow through a test unless it clears them.
class ExportMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The temporary folder becomes the program folder, and the settings and language file are
        // put there, before the window is created, so that the window starts from these files and
        // not from those of an installed program.
        SetProgramFolder(home_.path());
        SetNonInteractive(true);
        QDir(home_.path()).mkpath(QStringLiteral("lng"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"),
                                home_.filePath(QStringLiteral("lng/english.xml"))));
        test::writeAll(home_.filePath("Settings.ini"), "[General]\nHttpTimeOut=3000\n[Languages]\nlng=english.xml\n");
        // The service must be running before its base address is taken below.
        ASSERT_GT(service_.start(), 0);
        // The window is handed the clock and the sink of the fixture, which therefore have to
        // outlive it.
        main_ = std::make_unique<TMainForm>(QStringList(), clock_, &sink_);
        // Set after construction and before any lookup, so the requests go to the local service.
        session().addresses.stats = QString::fromStdString(service_.baseUrl());
        actions_ = main_->findChild<ExportActions*>();
        ASSERT_NE(actions_, nullptr);
        // Stands in for opening the folder in a file manager; the path it would have shown is
        // recorded instead.
        actions_->showDirectory = [this](const QString& path) { shown_.append(path); };
    }
    void TearDown() override {
        // The window goes first, while the sink, clock, service and program folder it uses are
        // still there. The two settings after it are shared by the whole process and would
        // otherwise carry over into the next test.
        main_.reset();
        SetNonInteractive(false);
        SetProgramFolder(QString());
    }

    Session& session() { return main_->session(); }
    // Gives null for an unknown name, so a renamed action fails at its first use.
    QAction* action(const char* name) { return main_->findChild<QAction*>(QLatin1String(name)); }
    QTreeWidget* list(const char* name) { return main_->findChild<QTreeWidget*>(QLatin1String(name)); }

    // Starts a lookup and keeps the event loop turning until it has completed and no request is in
    // flight, for at most ten seconds. Waiting for the requests as well keeps late answers from
    // changing the window in the middle of a test.
    void lookUp(const QString& player) {
        bool done = false;
        // Once true it stays true; a result that did not complete does not end the wait.
        QObject::connect(&session().lookup, &LookupController::finished, [&](const LookupResult& r) { done = done || r.completed(); });
        session().lookup.StartLookup(player);
        QElapsedTimer t;
        t.start();
        while ((!done || session().dispatcher.inFlight() > 0) && t.elapsed() < 10000) {
            // Short loops of 10 ms let network answers and timers be handled while the condition
            // above is checked again between them.
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // A fatal failure leaves this function only and not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(done);
    }

    // Opens PM_LV on row `row` of the list (no row: -1) and chooses "&Copy".
    void copyFrom(const char* name, int row) {
        QTreeWidget* l = list(name);
        ASSERT_NE(l, nullptr) << name;
        // Clears what an earlier copy selected; with row -1 the list then has no selection at all.
        l->clearSelection();
        if (row >= 0) l->topLevelItem(row)->setSelected(true);
        actions_->ListContextPopup(l, QPoint(1, 1), false);
        action("MI_Copy")->trigger();
    }

    // Members are destroyed in reverse order, so the folder declared first is removed last, after
    // whatever may still use files in it.
    QTemporaryDir home_;
    sample::SampleService service_;
    RecordingSink sink_;
    // Every export is made at 13/12/2026 18:45:32 in Central European Time.
    test::ScopedTimeZone zone_{"CET-1CEST,M3.5.0,M10.5.0/3"};
    test::TestClock clock_;
    // Held by pointer so that SetUp can prepare the folder before the window exists and TearDown
    // can end it at a chosen moment.
    std::unique_ptr<TMainForm> main_;
    // Found inside the window and belongs to it, so it is not valid after main_ is reset.
    ExportActions* actions_ = nullptr;
    QStringList shown_;
};

// Runs several exports in one window, so shown_ gathers one path per export: the page at 0, the
// CSV file at 1 and the dated CSV file at 2.
TEST_F(ExportMenu, ExportsWriteTheFilesAndReportOnTheStatusBar) {
    // Nothing to export before a completed lookup.
    EXPECT_FALSE(action("MI_HTMLExport")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    ASSERT_TRUE(action("MI_HTMLExport")->isEnabled());

    session().config.changeUnsaved([&](Settings& s) {
        s.localpath = home_.filePath("upload") + QStringLiteral("//");  // normalised to one delimiter
        s.filename = QStringLiteral("kelmora.html");
        s.showDirectory = true;
    });
    // A reference to the live settings and not a copy, so the folder corrected during the export
    // is seen below: "upload//" has become "upload/".
    const Settings& s = session().settings;
    action("MI_HTMLExport")->trigger();
    EXPECT_EQ(sink_.errors, QStringList());
    EXPECT_EQ(s.localpath, home_.filePath("upload") + u'/');
    // The name is compared as the single byte E4, because the page is written in Latin-1.
    EXPECT_TRUE(test::readAll(home_.filePath("upload/kelmora.html")).contains("<title>Kelmora 0.96 - J\xe4ger</title>"));
    EXPECT_EQ(shown_, QStringList({home_.filePath("upload/kelmora.html")}));
    const QString status = main_->findChild<StatusPanel*>()->text();
    EXPECT_TRUE(status.startsWith("Exported on ")) << status.toStdString();
    // The fixture's clock stands in December, so the zone's winter name is expected.
    EXPECT_TRUE(status.endsWith(" (CET)")) << status.toStdString();

    // The status bar names the file and its folder; a click opens the folder.
    auto* link = main_->findChild<QPushButton*>(QStringLiteral("Bu_exportfolder"));
    ASSERT_NE(link, nullptr);
    const QString folder = QDir::toNativeSeparators(home_.filePath("upload"));
    // Asks whether the button would show if the window did; the fixture never shows the window, so
    // plain isVisible() would be false.
    EXPECT_TRUE(link->isVisibleTo(main_.get()));
    // The whole folder in the tooltip; on the bar a long folder is cut in the middle.
    EXPECT_EQ(link->toolTip(), QStringLiteral("Open the folder ") + folder);
    // Only the start and the end of the text are compared, since the part between may be cut
    // depending on the length of the temporary path.
    EXPECT_TRUE(link->text().startsWith(QStringLiteral("kelmora.html in /"))) << link->text().toStdString();
    EXPECT_TRUE(link->text().endsWith(QStringLiteral("upload"))) << link->text().toStdString();
    UrlCatcher catcher;
    // Qt hands file addresses to the catcher instead of the desktop. The handler is removed again
    // right after the click, because it is global and the catcher lives only as long as this test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    link->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(home_.filePath("upload"))});

    // The CSV command with the page's name writes beside the page, not over it.
    action("MI_CSVExport")->trigger();
    EXPECT_EQ(sink_.errors, QStringList());
    // The setting still says kelmora.html; the command swaps the extension for its own, which is
    // what keeps the page from being overwritten.
    EXPECT_EQ(session().state.LastExportName, "kelmora.csv");
    EXPECT_TRUE(test::readAll(home_.filePath("upload/kelmora.csv")).startsWith("Description (Mainstats)"));
    EXPECT_TRUE(test::readAll(home_.filePath("upload/kelmora.html")).contains("<title>Kelmora 0.96"));
    // value() gives an empty string where the entry is missing, so a folder view that was not
    // called shows up as a failed comparison and not as an index out of range.
    EXPECT_EQ(shown_.value(1), home_.filePath("upload/kelmora.csv"));

    // The CSV command with a dated name: the folder view selects the dated file.
    session().config.changeUnsaved([](Settings& s) { s.dateasfilename = true; });
    action("MI_CSVExport")->trigger();
    // The player's name followed by day, month, year, hour, minute and second of the fixture's
    // clock: 13/12/2026 18:45:32 gives 13_12_2026_18_45_32.
    const QString dated = QStringLiteral("J\u00e4ger_13_12_2026_18_45_32.csv");
    EXPECT_EQ(session().state.LastExportName, dated);
    EXPECT_TRUE(test::readAll(home_.filePath("upload/") + dated).startsWith("Description (Mainstats)"));
    EXPECT_EQ(shown_.value(2), home_.filePath("upload/") + dated);
    EXPECT_TRUE(link->text().startsWith(dated)) << link->text().toStdString();

    // The timed export names its file the same way.
    session().config.changeUnsaved([&](Settings& s) {
        s.localpath = home_.filePath("timed") + u'/';
        s.filename = QStringLiteral("a&b.html");
        // Switched off again, as the dated name would otherwise win over the file name set above.
        s.dateasfilename = false;
    });
    // Called directly, so the test does not wait for the schedule to come due.
    ASSERT_TRUE(session().exportScheduler.TimedExport().ok());
    EXPECT_EQ(link->toolTip(), QStringLiteral("Open the folder ") + QDir::toNativeSeparators(home_.filePath("timed")));
    // Qt reads a single ampersand in a button's text as the mark of a shortcut key, so the file
    // name has to be doubled to a&&b.html; the tooltip needs no such treatment.
    EXPECT_TRUE(link->text().startsWith(QStringLiteral("a&&b.html in "))) << "an ampersand shows as itself";
}

// "&Signature Image": the picture and its 2x file under the page's base name (or the dated
// name) in the style and size of the settings, dated with the lookup shown.
TEST_F(ExportMenu, SignatureImageWritesThePictureUnderThePagesBaseName) {
    QAction* banner = action("MI_SignatureImage");
    ASSERT_NE(banner, nullptr);
    const QList<QAction*> items = main_->findChild<QMenu*>(QStringLiteral("MI_Export"))->actions();
    // The position in the menu is fixed too: directly after the CSV command.
    EXPECT_EQ(items.indexOf(banner), items.indexOf(action("MI_CSVExport")) + 1);
    EXPECT_FALSE(banner->isEnabled()) << "nothing to paint before a completed lookup";
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    ASSERT_TRUE(banner->isEnabled());

    // An empty size leaves the choice to the style: 500x130 for signature and 468x60 for banner.
    // In the fourth row neither value can be used, as 2000 is too wide and 10 too low, and the
    // result is the signature style at its default size. The last row changes nothing but the
    // name.
    const struct {
        const char* style;
        const char* size;
        bool dated;
        const char* file;
        QSize pixels;
    } cases[] = {
        {"signature", "", false, "stats.png", QSize(500, 130)},
        {"banner", "", false, "stats.png", QSize(468, 60)},
        {"banner", "640x90", false, "stats.png", QSize(640, 90)},
        {"poster", "2000x10", false, "stats.png", QSize(500, 130)},  // unusable settings: the default
        {"signature", "", true, "J\u00e4ger_13_12_2026_18_45_32.png", QSize(500, 130)},
    };
    for (const auto& c : cases) {
        // Adds style and size to each failure message, since all rows share the same checks.
        SCOPED_TRACE(std::string(c.style) + " " + c.size);
        session().config.changeUnsaved([&](Settings& s) {
            // Given without a closing delimiter, yet the files are expected inside this folder and
            // not beside it.
            s.localpath = home_.filePath("sig");
            s.filename = QStringLiteral("stats.html");
            s.bannerStyle = QString::fromLatin1(c.style);
            s.bannerSize = QString::fromLatin1(c.size);
            s.dateasfilename = c.dated;
            s.showDirectory = true;
        });
        // Emptied for each row, because the check below expects exactly one path.
        shown_.clear();
        banner->trigger();
        EXPECT_EQ(sink_.errors, QStringList());
        const QString file = home_.filePath("sig/") + QString::fromUtf8(c.file);
        // An image that is missing or cannot be read has an empty size, so this line also proves
        // that the file exists and is a picture.
        EXPECT_EQ(QImage(file).size(), c.pixels);
        EXPECT_EQ(QImage(file.chopped(4) + QStringLiteral("@2x.png")).size(), c.pixels * 2);
        // The folder view gets the normal picture and not its doubled twin.
        EXPECT_EQ(shown_, QStringList{file});
        EXPECT_EQ(main_->findChild<StatusPanel*>()->text(),
                  QStringLiteral("Signature image written: ") + QString::fromUtf8(c.file));
    }
    EXPECT_NE(session().state.LastExportName, QStringLiteral("stats.png")) << "the page's name stays the page's";

    // Dated with the live lookup; a stored lookup shown offline with the time it was stored.
    EXPECT_TRUE(ShownBannerContent(session()).footer.endsWith(QStringLiteral("2026-12-13 18:45")))
        << ShownBannerContent(session()).footer.toStdString();
    // A valid stored time takes precedence over the time of the live lookup. 10:15 UTC on 2
    // November is 11:15 in the fixture's zone, where summer time has ended by then.
    session().state.shownStoredAt = QDateTime(QDate(2026, 11, 2), QTime(10, 15), QTimeZone::utc());
    const QString stored = session().state.shownStoredAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    EXPECT_TRUE(ShownBannerContent(session()).footer.endsWith(stored)) << ShownBannerContent(session()).footer.toStdString();

    // A folder that cannot be made: the error names the file, nothing is shown.
    test::writeAll(home_.filePath("plain"), "x");
    // "plain" is a file, so the folder "plain/sig" cannot be created. The dated name left over
    // from the last row is switched off, so that the error can be matched against stats.png.
    session().config.changeUnsaved([&](Settings& s) {
        s.localpath = home_.filePath("plain/sig");
        s.dateasfilename = false;
    });
    shown_.clear();
    banner->trigger();
    // The rows above left the list empty, so the single entry belongs to this attempt; the check
    // is fatal because the next line reads that entry.
    ASSERT_EQ(sink_.errors.size(), 1);
    EXPECT_TRUE(sink_.errors[0].contains(QStringLiteral("stats.png"))) << sink_.errors[0].toStdString();
    EXPECT_TRUE(shown_.isEmpty());
}

// A failed export must leave the window as it was: the folder view is not called, the status text
// stays and the file button remains hidden.
TEST_F(ExportMenu, AFailedExportShowsTheErrorWithItsPath) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    test::writeAll(home_.filePath("plain"), "x");
    session().config.changeUnsaved([&](Settings& s) { s.localpath = home_.filePath("plain/upload"); });
    // Switched on so that the empty shown_ below is a result of the failure and not of the
    // setting.
    session().config.changeUnsaved([&](Settings& s) { s.showDirectory = true; });
    // Taken after the lookup, whose own text is the one that has to survive the failed export.
    const QString before = main_->findChild<StatusPanel*>()->text();
    action("MI_HTMLExport")->trigger();
    ASSERT_EQ(sink_.errors.size(), 1);
    // No file name is set in this test, so the path ends in the name the settings start with,
    // kelmora.html.
    EXPECT_TRUE(sink_.errors[0].contains(home_.filePath("plain/upload/kelmora.html"))) << sink_.errors[0].toStdString();
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(main_->findChild<StatusPanel*>()->text(), before);
    // This window has had no successful export yet, so there is no earlier file for the button to
    // keep showing.
    EXPECT_FALSE(main_->findChild<QPushButton*>(QStringLiteral("Bu_exportfolder"))->isVisibleTo(main_.get()))
        << "no file to point at";
}

// Copies rows from lists of different layout through the shared context menu, then from the
// personal leaderboard through its own command.
TEST_F(ExportMenu, CopyPutsTheSelectedRowOnTheClipboard) {
    ASSERT_NO_FATAL_FAILURE(lookUp(QStringLiteral("J\u00e4ger")));
    QClipboard* clipboard = QGuiApplication::clipboard();

    copyFrom("LV_misc", 1);
    // In this list the row itself holds label and value, so the text has no column heading and no
    // closing blank, unlike the lists below.
    EXPECT_EQ(clipboard->text(), "Country: AT");

    copyFrom("LV_Maps", 0);
    const QString map = clipboard->text();
    // The other lists give "heading: cell " for each column in turn, which accounts for the blank
    // at the end. The expected cells are read from the view, so the test does not depend on the
    // sample player's figures.
    EXPECT_TRUE(map.startsWith("Mapname: " + session().view.cell("LV_Maps", 0, 0) + " Time: ")) << map.toStdString();
    EXPECT_TRUE(map.endsWith(" Ratio: " + session().view.cell("LV_Maps", 0, 4) + " ")) << map.toStdString();

    // The Top Ten as its headings show it.
    copyFrom("LV_Topten", 0);
    EXPECT_TRUE(clipboard->text().startsWith("#: 1 Nickname: ")) << clipboard->text().toStdString();

    // No row selected: the clipboard keeps its text.
    clipboard->setText("kept");
    // Row -1 still opens the menu and triggers the copy, so it is the missing selection that
    // leaves the clipboard alone.
    copyFrom("LV_Army", -1);
    EXPECT_EQ(clipboard->text(), "kept");

    // "&Copy Data" on the personal leaderboard.
    session().view.replaceRows("LV_personalleaderboard",
                               {{"1", "Online", "J\u00e4ger", "61250", "1.2", "1.35", "1.19", "181:56:40"}});
    QTreeWidget* board = list("LV_personalleaderboard");
    // The row was put into the view model and not into the tree; the count shows that the list has
    // followed before a row is selected in it.
    ASSERT_EQ(board->topLevelItemCount(), 1);
    // Triggered without opening a context menu first: this command belongs to one list and does
    // not need to be told which.
    action("MI_CopyData")->trigger();
    EXPECT_EQ(clipboard->text(), "kept");  // nothing selected yet
    board->topLevelItem(0)->setSelected(true);
    action("MI_CopyData")->trigger();
    // Eight headings, each paired with the cell of the same column from the row inserted above.
    EXPECT_EQ(clipboard->text(), "#: 1 Status: Online Nickname: J\u00e4ger Score: 61250 SPM: 1.2 K/D: 1.35 "
                                 "W/L: 1.19 Time: 181:56:40 ");
}

// Goes through three runs into one folder: into an empty one, over existing files with the answer
// no, and again with the answer yes.
TEST_F(ExportMenu, PageAssetsArePaintedAndKeptUnlessReplacingIsConfirmed) {
    session().config.changeUnsaved([&](Settings& s) { s.localpath = home_.filePath("upload"); });
    QStringList questions;
    bool answer = false;
    // Replaces the question box. The answer is read from the variable at the moment of the call,
    // so changing it later in the test changes the next reply.
    actions_->confirm = [&](const QString& q) {
        questions.append(q);
        return answer;
    };
    int runs = 0;
    AssetsOutcome last;
    // The outcome arrives by signal after the command has returned, so the runs are counted here
    // and the waiting is done on the counter.
    QObject::connect(actions_, &ExportActions::assetsWritten, [&](const AssetsOutcome& o) {
        ++runs;
        last = o;
    });
    // Triggers one run and waits for its end. The counter is read before the trigger, so the
    // outcome of an earlier run cannot end the wait. The generous limit allows for painting the
    // whole set.
    const auto exportAssets = [&] {
        const int before = runs;
        action("MI_ExportAssets")->trigger();
        ASSERT_TRUE(test::WaitFor([&] { return runs > before; }, 30000));
        EXPECT_TRUE(action("MI_ExportAssets")->isEnabled());
    };
    // Available before any lookup.
    ASSERT_TRUE(action("MI_ExportAssets")->isEnabled());
    exportAssets();
    EXPECT_EQ(sink_.errors, QStringList());
    EXPECT_TRUE(questions.isEmpty());  // nothing to replace yet
    // One picture of each of three kinds is opened: 100x100 for an award, 64x64 for a favourite
    // and 300x120 for the logo.
    EXPECT_EQ(QImage(home_.filePath("upload/images/awards/1031105_2.png")).size(), QSize(100, 100));
    EXPECT_EQ(QImage(home_.filePath("upload/images/favs/kit_2.jpg")).size(), QSize(64, 64));
    EXPECT_EQ(QImage(home_.filePath("upload/images/kelmoralogo.jpg")).size(), QSize(300, 120));
    // Every file is written but the few the program paints no picture for.
    EXPECT_EQ(last.written.size() + last.skipped.size(), static_cast<qsizetype>(PageAssets().size()));
    // A small upper bound, so that a painter which stopped working for a whole group of pictures
    // would not pass as a few skipped files.
    EXPECT_LT(last.skipped.size(), 5);
    EXPECT_EQ(main_->findChild<StatusPanel*>(QStringLiteral("SB_Status"))->text(),
              QStringLiteral("Page files written: %1, kept: 0").arg(last.written.size()));

    // Overwrites the sheet that the first run wrote, so that keeping and replacing can be told
    // apart by content.
    test::writeAll(home_.filePath("upload/style.css"), "mine");
    exportAssets();
    // One question for the whole run, although nearly every file is already there. Answering no
    // does not cancel: the run still ends with an outcome and keeps the existing files.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(test::readAll(home_.filePath("upload/style.css")), "mine");
    answer = true;
    exportAssets();
    // A rule from the built-in sheet is back in place of "mine".
    EXPECT_TRUE(test::readAll(home_.filePath("upload/style.css")).contains("table.stat"));
}

// Checks the time between command and outcome, and that painting on the worker gives the same
// files as painting here.
TEST_F(ExportMenu, PageAssetsAreWrittenOffTheMainThreadOneRunAtATime) {
    session().config.changeUnsaved([&](Settings& s) { s.localpath = home_.filePath("upload"); });
    int questions = 0;
    // Would agree to replacing, so if the second start below did get through, nothing here would
    // hold it back.
    actions_->confirm = [&](const QString&) {
        ++questions;
        return true;
    };
    // Every outcome is kept, so a second one would be seen and not just overwrite the first.
    std::vector<AssetsOutcome> outcomes;
    QObject::connect(actions_, &ExportActions::assetsWritten, [&](const AssetsOutcome& o) { outcomes.push_back(o); });
    action("MI_ExportAssets")->trigger();
    // The command returns before the pictures are painted; meanwhile it is disabled and a
    // second start does nothing (no question, no second run).
    ASSERT_TRUE(actions_->writingAssets());
    EXPECT_FALSE(action("MI_ExportAssets")->isEnabled());
    // Called directly, since the menu command is disabled at this moment; the handler has to
    // refuse a second run by itself.
    actions_->MI_ExportAssetsClick();
    EXPECT_EQ(questions, 0);
    ASSERT_TRUE(test::WaitFor([&] { return !outcomes.empty(); }, 30000));
    // Leaves time for an outcome that should not come, before exactly one is required.
    test::RunEventsFor(50);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ok()) << outcomes[0].error.toStdString();
    EXPECT_TRUE(action("MI_ExportAssets")->isEnabled());

    // The files are the ones the pictures paint on the main thread, byte for byte; where no
    // picture is painted no file is written.
    for (const PageAsset& a : PageAssets()) {
        // The style sheet has a source of its own; every other asset is painted again for the
        // comparison.
        const QByteArray expected = a.kind == PageAsset::Kind::StyleSheet ? PageStyleSheet() : PaintPageAsset(a);
        const QString path = home_.filePath("upload/" + a.path);
        // An empty result means that the program has no picture for this asset, and then the file
        // must be absent and not merely empty.
        if (expected.isEmpty()) EXPECT_FALSE(QFileInfo::exists(path)) << a.path.toStdString();
        else ASSERT_EQ(test::readAll(path), expected) << a.path.toStdString();
    }

    // A folder that cannot be made: the failure is shown once and the command is usable again.
    test::writeAll(home_.filePath("plain"), "x");
    // Here the export folder itself is the ordinary file.
    session().config.changeUnsaved([&](Settings& s) { s.localpath = home_.filePath("plain"); });
    action("MI_ExportAssets")->trigger();
    // The first run's outcome is still in the list, so the failed run brings it to two.
    ASSERT_TRUE(test::WaitFor([&] { return outcomes.size() == 2; }, 30000));
    EXPECT_FALSE(outcomes[1].ok());
    ASSERT_EQ(sink_.errors.size(), 1);
    // One message for the whole run, and it names the style sheet.
    EXPECT_TRUE(sink_.errors[0].contains("style.css")) << sink_.errors[0].toStdString();
    EXPECT_TRUE(action("MI_ExportAssets")->isEnabled());
}

}  // namespace
}  // namespace kelmora

