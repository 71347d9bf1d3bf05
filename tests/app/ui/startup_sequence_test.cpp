// The start-up sequence without any window: which steps apply for which settings and
// command line, the order they run in, a failing step that does not stop the others, the
// first activation that runs once, the guard against an activation re-entered from a modal
// window, and the start-up checks of the settings file and the language folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <stdexcept>

#include "common/config.h"
#include "common/conversion.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "app/startup_sequence.h"
#include "support/qstring_printer.h"

// Declared in the global namespace, where QString itself lives, so argument-dependent lookup finds
// it from inside gtest's message templates. Without it a step name could not be streamed straight
// into an EXPECT message.
inline std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

namespace kelmora {
namespace {

using S = StartupStep;

// Keeps the order of the steps, so a whole plan can be compared with one list and a wrong order
// fails as surely as a wrong step.
QStringList Names(const std::vector<StartupStep>& steps) {
    QStringList out;
    for (StartupStep s : steps) out << StartupStepName(s);
    return out;
}

// Sorts messages into two lists: errors in one, everything of another type in `information`. A
// test can then require that a notice was given and that it was not raised as an error.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        (type == MessageType::Error ? errors : information) << text;
    }
    QStringList errors, information;
};

// Every step writes its name into `log`; the lookups write their text, failures go to
// `failures`. A name in `instead` ("changelog", "before", "after", "done", ...) runs that
// action in place of its entry; `lookUpInstead` likewise for both lookups.
class RecordingSteps : public StartupSteps {
public:
    // Each step's hook passes its own enumerator, which StartupStepName turns into text. The log
    // entries and the keys of `instead` are therefore the same names that the sequence reports for
    // its steps.
    void showChangelog() override { run(S::Changelog); }
    void layOutPages() override { run(S::LayOutPages); }
    void applyUpdaterProxy() override { run(S::ApplyUpdaterProxy); }
    void resetRankDisplay() override { run(S::ResetRankDisplay); }
    void startVersionCheck() override { run(S::VersionCheck); }
    void markNotStartedAutomatically() override { run(S::NoVersionCheck); }
    void showDonation() override { run(S::Donation); }
    void startGenerationTimer() override { run(S::GenerationTimer); }
    void startUploadTimer() override { run(S::UploadTimer); }
    // Serves both the start-up nickname and the command-line lookup, which only the text tells
    // apart. It does not go through run(), so an entry in `instead` has no effect on it; a test
    // has to set `lookUpInstead`.
    void lookUp(const QString& text) override {
        if (lookUpInstead)
            lookUpInstead(text);
        else
            log << QStringLiteral("lookup ") + text;
    }
    void refreshLeaderboard() override { run(S::LeaderboardRefresh); }
    void loadLanguage() override { run(S::LoadLanguage); }
    void onEveryActivation() override { run(QStringLiteral("before")); }
    void afterEveryActivation() override { run(QStringLiteral("after")); }
    void firstActivationDone() override { run(QStringLiteral("done")); }
    // Recorded as "name=text", so one string comparison checks both which step failed and what was
    // reported for it.
    void stepFailed(StartupStep step, const QString& text) override {
        failures << StartupStepName(step) + u'=' + text;
    }

    QStringList log;
    QStringList failures;
    // The keys must match the logged names exactly; a misspelt key is never found and the hook
    // just logs as usual.
    std::map<QString, std::function<void()>> instead;
    std::function<void(const QString&)> lookUpInstead;

private:
    void run(StartupStep step) { run(StartupStepName(step)); }
    // A replacement suppresses the log entry, so an action that still wants one has to write it.
    // An action that throws leaves no entry at all, which the failure tests count on.
    void run(const QString& name) {
        if (const auto it = instead.find(name); it != instead.end())
            it->second();
        else
            log << name;
    }
};

// A sequence on RecordingSteps; each Make starts without replaced steps.
class StartupSequenceTest : public ::testing::Test {
protected:
    // The sequence is built on whatever `record_` points to now, so a test that switches the
    // record must do so first. The returned reference ends with the next Make, which destroys the
    // old sequence. `log_` and `failures_` are not cleared here; tests that loop do that
    // themselves.
    StartupSequence& Make(const QStringList& parameters = {}) {
        steps_.instead.clear();
        steps_.lookUpInstead = nullptr;
        sequence_ = std::make_unique<StartupSequence>(*record_, parameters, steps_);
        return *sequence_;
    }

    // Everything on: the update check, the donation reminder, statistics on start.
    void AllOn() {
        // The flag for statistics on start is not enough by itself: without a nickname the
        // sequence plans the leaderboard refresh instead, so both are set. The command-line lookup
        // is not a setting and has to be added by the test.
        settings_.updatecheck = true;
        settings_.showpaypalform = true;
        settings_.getstatsonstart = true;
        settings_.getstatsnick = QStringLiteral("Foo Bar");
    }

    Settings settings_;
    // The record the sequence reads: `settings_`, or a Config's.
    const Settings* record_ = &settings_;
    // Declared before `sequence_`, so it is destroyed after it and the sequence does not outlive
    // the hooks it was given.
    RecordingSteps steps_;
    std::unique_ptr<StartupSequence> sequence_;
    QStringList& log_ = steps_.log;
    QStringList& failures_ = steps_.failures;
};

TEST_F(StartupSequenceTest, FirstActivationRunsEveryStepInItsOrder) {
    // With everything on, "no version check" and "leaderboard refresh" drop out of the plan,
    // because the version check and the start-up lookup take their places.
    AllOn();
    StartupSequence& sequence = Make({QStringLiteral("-chlog")});
    sequence.TakeSettings(settings_);
    sequence.setCommandLineLookup(QStringLiteral("45012873"));

    const StartupActivation activation = sequence.Activate();
    // The changelog comes even before the "before" hook, and "done" before "after". The two
    // lookups stand on either side of the language step.
    EXPECT_EQ(log_, QStringList({"changelog", "before", "page layout", "updater proxy", "rank display reset",
                                 "version check", "donation reminder", "export timer", "upload timer",
                                 "lookup Foo Bar", "language", "lookup 45012873", "done", "after"}));
    EXPECT_TRUE(activation.firstActivation);
    EXPECT_FALSE(activation.reentered);
    // The log has 14 entries; "before", "done" and "after" are hooks rather than steps, which
    // leaves 11 outcomes.
    ASSERT_EQ(activation.steps.size(), 11u);
    EXPECT_EQ(activation.steps.front().step, S::Changelog);
    EXPECT_EQ(activation.steps.back().step, S::CommandLineLookup);
    for (const StartupStepOutcome& o : activation.steps) EXPECT_FALSE(o.failed) << StartupStepName(o.step);
    EXPECT_TRUE(failures_.isEmpty());
    // Both pending flags must drop once the activation has run, otherwise a later activation would
    // look as if it still had start-up work to do.
    EXPECT_FALSE(sequence.statsOnStartPending()) << "the start-up lookup is done";
    EXPECT_FALSE(sequence.firstActivationPending());
}

// Shows two either-or pairs: version check or no version check, and statistics on start or
// leaderboard refresh. The start-up lookup needs both its flag and a nickname, and either one
// alone falls back to the refresh. The command-line lookup is added last and replaces nothing.
TEST_F(StartupSequenceTest, SettingsAndCommandLineDecideWhichStepsRun) {
    const struct {
        const char* name;
        bool updatecheck, showpaypalform, getstatsonstart;
        const char* getstatsnick;
        const char* commandLineLookup;
        QStringList varying;  // the steps besides the fixed ones, in order
    } cases[] = {
        {"all off", false, false, false, "", "", {"no version check", "leaderboard refresh"}},
        {"update check", true, false, false, "", "", {"version check", "leaderboard refresh"}},
        {"donation", false, true, false, "", "", {"no version check", "donation reminder", "leaderboard refresh"}},
        {"statistics on start", false, false, true, "Foo", "", {"no version check", "statistics on start"}},
        {"start-up nickname without statistics on start", false, false, false, "Foo", "",
         {"no version check", "leaderboard refresh"}},
        {"statistics on start without a nickname", false, false, true, "", "",
         {"no version check", "leaderboard refresh"}},
        {"command-line lookup", false, false, false, "", "Bar",
         {"no version check", "leaderboard refresh", "command-line lookup"}},
        {"both lookups", false, false, true, "Foo", "Bar",
         {"no version check", "statistics on start", "command-line lookup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings_ = Settings();
        settings_.updatecheck = c.updatecheck;
        settings_.showpaypalform = c.showpaypalform;
        settings_.getstatsonstart = c.getstatsonstart;
        settings_.getstatsnick = QString::fromUtf8(c.getstatsnick);
        StartupSequence& sequence = Make();
        sequence.TakeSettings(settings_);
        sequence.setCommandLineLookup(QString::fromUtf8(c.commandLineLookup));
        const QStringList planned = Names(sequence.FirstActivationSteps());

        QStringList varying = planned;
        // A count of exactly 1 proves that the fixed step is planned, and planned once. Removing
        // it leaves only the varying steps in their order: for "update check" that is "version
        // check", then "leaderboard refresh".
        for (const char* fixed : {"page layout", "updater proxy", "rank display reset", "export timer",
                                     "upload timer", "language"})
            EXPECT_EQ(varying.removeAll(QString::fromLatin1(fixed)), 1) << fixed;
        EXPECT_EQ(varying, c.varying);

        QStringList ran;
        for (const StartupStepOutcome& o : sequence.Activate().steps) ran << StartupStepName(o.step);
        EXPECT_EQ(ran, planned) << "the steps run are the steps planned";
        // The lookups log their text instead of their step name, so the log is checked separately
        // to see that the right text reached lookUp.
        EXPECT_EQ(log_.contains("lookup Foo"), planned.contains("statistics on start"));
        EXPECT_EQ(log_.contains("lookup Bar"), planned.contains("command-line lookup"));
        log_.clear();
    }
}

TEST_F(StartupSequenceTest, AFailingStepIsReportedOnceAndTheStepsAfterItStillRun) {
    AllOn();
    StartupSequence& probe = Make({QStringLiteral("-chlog")});
    probe.TakeSettings(settings_);
    probe.setCommandLineLookup(QStringLiteral("45012873"));
    // The changelog is put in front by hand because FirstActivationSteps does not list it,
    // although Activate reports it as a step. The list is gathered before the loop, since the
    // first Make in there destroys `probe`.
    std::vector<StartupStep> every{S::Changelog};
    for (StartupStep s : probe.FirstActivationSteps()) every.push_back(s);

    for (StartupStep failing : every) {
        SCOPED_TRACE(StartupStepName(failing).toStdString());
        StartupSequence& sequence = Make({QStringLiteral("-chlog")});
        sequence.TakeSettings(settings_);
        sequence.setCommandLineLookup(QStringLiteral("45012873"));
        auto fail = [] { throw ConversionError(QStringLiteral("'abc' is not a valid integer value")); };
        // Hooks that go through run() can fail by name. The two lookups share one hook, so for
        // them the replacement throws only for the text of the failing one and logs the other as
        // usual.
        switch (failing) {
            case S::Changelog:
            case S::LayOutPages:
            case S::ApplyUpdaterProxy:
            case S::ResetRankDisplay:
            case S::VersionCheck:
            case S::Donation:
            case S::GenerationTimer:
            case S::UploadTimer:
            case S::LoadLanguage: steps_.instead[StartupStepName(failing)] = fail; break;
            case S::StatsOnStartLookup:
            case S::CommandLineLookup: {
                const QString failingText = failing == S::StatsOnStartLookup ? "Foo Bar" : "45012873";
                // `failingText` is captured by value because the lambda is called from Activate,
                // after this block and its local variable are gone.
                steps_.lookUpInstead = [this, failingText](const QString& text) {
                    if (text == failingText) throw std::runtime_error("lookup refused");
                    log_ << QStringLiteral("lookup ") + text;
                };
                break;
            }
            // The leaderboard refresh and "no version check" would end up here, but with
            // everything on they are not planned.
            default: FAIL() << "step not in the plan";
        }
        log_.clear();
        failures_.clear();

        const StartupActivation activation = sequence.Activate();
        ASSERT_EQ(activation.steps.size(), every.size()) << "every step was tried";
        for (const StartupStepOutcome& o : activation.steps) {
            EXPECT_EQ(o.failed, o.step == failing) << StartupStepName(o.step);
        }
        const QString text = failing == S::StatsOnStartLookup || failing == S::CommandLineLookup
                                 ? QStringLiteral("lookup refused")
                                 : QStringLiteral("'abc' is not a valid integer value");
        EXPECT_EQ(failures_, QStringList({StartupStepName(failing) + u'=' + text}));
        // With 11 steps this is 11 - 1 + 3 = 13: the failing step writes no entry, and "before",
        // "done" and "after" add three.
        EXPECT_EQ(log_.size(), static_cast<qsizetype>(every.size()) - 1 + 3)
            << "all other steps, both activation hooks and the end of the first activation ran: "
            << log_.join(", ").toStdString();
        EXPECT_EQ(log_.last(), "after");
    }
}

// Calls RunStep directly, without an activation, to pin how each kind of exception becomes text. A
// thrown value that is no exception class has no text of its own and gets a fixed one.
TEST_F(StartupSequenceTest, FailuresOfAnyKindGiveTheirText) {
    const struct {
        const char* name;
        std::function<void()> action;
        const char* text;
    } cases[] = {
        {"conversion", [] { throw ConversionError(QStringLiteral("No Hex-Number")); }, "No Hex-Number"},
        {"settings write", [] { throw IniWriteError(QStringLiteral("Settings.ini is read-only")); },
         "Settings.ini is read-only"},
        {"standard", [] { throw std::runtime_error("J\xc3\xa4ger"); }, "J\xc3\xa4ger"},
        {"anything else", [] { throw 42; }, "Unknown failure"},
    };
    StartupSequence& sequence = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures_.clear();
        // The step only labels the outcome and the report; what runs is the action passed in, not
        // the step's own hook.
        const StartupStepOutcome outcome = sequence.RunStep(S::ApplyUpdaterProxy, c.action);
        EXPECT_TRUE(outcome.failed);
        // The "standard" case holds a two-byte UTF-8 letter, so it passes only if what() is
        // decoded as UTF-8. Read byte by byte as Latin-1, it would become two characters.
        EXPECT_EQ(outcome.error, QString::fromUtf8(c.text));
        EXPECT_EQ(failures_, QStringList({QStringLiteral("updater proxy=") + QString::fromUtf8(c.text)}));
    }
    failures_.clear();
    EXPECT_FALSE(sequence.RunStep(S::LoadLanguage, [] {}).failed);
    // Calling an empty std::function throws std::bad_function_call, which would be reported as a
    // failure, so the sequence has to test for it first.
    EXPECT_FALSE(sequence.RunStep(S::LoadLanguage, nullptr).failed) << "a step without an action does nothing";
    EXPECT_TRUE(failures_.isEmpty());
}

// The switch counts only as the first parameter and only in lower case: "-chlog x" shows the
// changelog, "x -chlog" and "-CHLOG" do not.
TEST_F(StartupSequenceTest, FirstActivationRunsOnceAndTheChangelogOnlyForChlogFirst) {
    const struct {
        QStringList parameters;
        int changelogs;
    } cases[] = {{{"-chlog"}, 1}, {{}, 0}, {{"-CHLOG"}, 0}, {{"x", "-chlog"}, 0}, {{"-chlog", "x"}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.join(u' ').toStdString());
        StartupSequence& sequence = Make(c.parameters);
        log_.clear();
        EXPECT_TRUE(sequence.Activate().firstActivation);
        EXPECT_FALSE(sequence.Activate().firstActivation);
        const StartupActivation third = sequence.Activate();
        EXPECT_FALSE(third.firstActivation);
        EXPECT_TRUE(third.steps.empty()) << "later activations run no step";
        EXPECT_EQ(log_.count("changelog"), c.changelogs);
        EXPECT_EQ(log_.count("language"), 1);
        EXPECT_EQ(log_.count("done"), 1);
        // Three activations give three "before" and three "after", while "language" and "done"
        // stay at one because they belong to the first activation alone.
        EXPECT_EQ(log_.count("before"), 3);
        EXPECT_EQ(log_.count("after"), 3);
        EXPECT_FALSE(sequence.changelogDue());
    }
}

TEST_F(StartupSequenceTest, AnActivationHandedBackByAModalWindowDoesNothing) {
    StartupSequence& sequence = Make({QStringLiteral("-chlog")});
    // The modal changelog and a lookup started at first activation both activate the window
    // again while the first activation is still running.
    std::vector<StartupActivation> inner;
    // The action logs first and then activates again, so the count of one below shows that the
    // nested call did not open the changelog a second time.
    steps_.instead[QStringLiteral("changelog")] = [&] {
        log_ << QStringLiteral("changelog");
        inner.push_back(sequence.Activate());
    };
    steps_.lookUpInstead = [&](const QString&) { inner.push_back(sequence.Activate()); };
    steps_.instead[QStringLiteral("leaderboard refresh")] = [&] { inner.push_back(sequence.Activate()); };

    const StartupActivation outer = sequence.Activate();
    EXPECT_TRUE(outer.firstActivation);
    // One nested call comes from the changelog and one from the leaderboard refresh or the
    // start-up lookup, of which a plan holds just one. Both are replaced, so the test does not
    // depend on which of them it is.
    ASSERT_EQ(inner.size(), 2u);
    for (const StartupActivation& a : inner) {
        EXPECT_TRUE(a.reentered);
        EXPECT_FALSE(a.firstActivation);
        EXPECT_TRUE(a.steps.empty());
    }
    EXPECT_EQ(log_.count("changelog"), 1);
    EXPECT_EQ(log_.count("before"), 1);
    EXPECT_EQ(log_.count("language"), 1);
    EXPECT_FALSE(sequence.inActivation());

    // Once the running activation is over, the next one is handled again.
    log_.clear();
    EXPECT_FALSE(sequence.Activate().reentered);
    EXPECT_EQ(log_, QStringList({"before", "after"}));

    // A hook of every activation that throws does not leave the window's activations blocked.
    steps_.instead[QStringLiteral("before")] = [] { throw std::runtime_error("broken"); };
    // The hook is not run as a step, so its exception reaches the caller instead of stepFailed.
    // The mark for a running activation must still be cleared on that way out, or each later
    // activation would be taken for a re-entered one.
    EXPECT_THROW(sequence.Activate(), std::runtime_error);
    EXPECT_FALSE(sequence.inActivation());
}

// ---- While the main window is created -------------------------------------------------------

class StartupFilesTest : public StartupSequenceTest {
protected:
    // The shipped folder holds only english.xml, a name that no test writes into its own language
    // folder, so finding it there proves that it was copied.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(shipped_.isValid());
        SetProgramFolder(home_.path());
        ASSERT_TRUE(QDir(shipped_.path()).mkpath("lng"));
        QFile file(shipped_.filePath("lng/english.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Kelmora/>");
        // Closing flushes the content to disk before anything copies the file.
        file.close();
        SetShippedFolder(shipped_.path());
    }
    // The shipped folder is set through a free function and outlasts the fixture, so it is reset
    // before `shipped_` deletes the directory it points to.
    void TearDown() override { SetShippedFolder(QString()); }

    QTemporaryDir home_;
    QTemporaryDir shipped_;
};

TEST_F(StartupFilesTest, SettingsFileDecidesOrIsCreatedOnTheFirstStart) {
    const QString path = home_.filePath("Settings.ini");
    Config config(path);
    // Must come before Make, which binds the sequence to the record; otherwise it would read
    // `settings_`, which this test never fills.
    record_ = &config.values();
    {
        StartupSequence& sequence = Make();
        EXPECT_TRUE(sequence.ReadStartSettings(config).isEmpty());
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_TRUE(failures_.isEmpty());
        // A first start keeps the start values, whatever the written keys' defaults.
        EXPECT_FALSE(sequence.updateCheck());
        EXPECT_TRUE(sequence.showDonation());
        EXPECT_FALSE(sequence.statsOnStartPending());
    }
    {
        // The inner scope closes the file, so its content is on disk before the second read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nupdatecheck=1\nshowpaypalform=0\ngetstatsonstart=1\ngetstatsnick=Foo Bar\n"
                   "[Favoriten]\nFav1=Alpha\nFav2=\nFav3=Charlie\n");
    }
    config.replaceUnsaved(Settings());
    StartupSequence& sequence = Make();
    // Fav2 is present but empty and is left out, while the other two keep their order.
    EXPECT_EQ(sequence.ReadStartSettings(config), QStringList({"Alpha", "Charlie"}));
    // All three values are the opposite of those after the first start, so a read that changed
    // nothing would fail here.
    EXPECT_TRUE(sequence.updateCheck());
    EXPECT_FALSE(sequence.showDonation());
    EXPECT_TRUE(sequence.statsOnStartPending());
    // No TakeSettings call is needed: ReadStartSettings has already given the sequence its start
    // values.
    sequence.Activate();
    EXPECT_TRUE(log_.contains("lookup Foo Bar")) << "the nickname comes from the settings read";
}

TEST_F(StartupFilesTest, LanguageFolderDecidesTheUpdateCheckAndWhenTheLanguageLoads) {
    // A missing folder and one without files both turn the update check on, but only the missing
    // one puts off loading the language. The "lng/old/" entry shows that a subfolder does not
    // count as a language file.
    const struct {
        const char* name;
        QStringList files;  // a trailing "/" makes a folder
        LanguageFolderState state;
        const char* message;
        bool updateCheck;
        bool loadedAtCreate;
    } cases[] = {
        {"missing", {}, LanguageFolderState::Missing, "No language directory found.", true, false},
        {"folder tree without files", {"lng/", "lng/old/"}, LanguageFolderState::Empty,
         "No language files found.", true, true},
        {"a language file", {"lng/deutsch.xml"}, LanguageFolderState::HasFiles, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const QString& f : c.files) {
            if (f.endsWith(u'/')) {
                ASSERT_TRUE(QDir(folder.path()).mkpath(f));
            } else {
                ASSERT_TRUE(QDir(folder.path()).mkpath(QFileInfo(f).path()));
                QFile file(folder.filePath(f));
                // Nothing is written: the file's presence decides the state, not its content.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        RecordingSink sink;
        StartupSequence& sequence = Make();
        log_.clear();
        EXPECT_EQ(sequence.CheckLanguageFolder(folder.path(), sink), c.state);
        // An empty text in the table means that no message at all is expected.
        if (*c.message) {
            ASSERT_EQ(sink.information.size(), 1);
            EXPECT_TRUE(sink.information[0].startsWith(QString::fromUtf8(c.message)));
        } else {
            EXPECT_TRUE(sink.information.isEmpty());
        }
        EXPECT_TRUE(sink.errors.isEmpty());
        EXPECT_TRUE(failures_.isEmpty());
        EXPECT_EQ(sequence.updateCheck(), c.updateCheck);
        EXPECT_EQ(log_.count("language"), c.loadedAtCreate ? 1 : 0);
        // An empty or missing folder gets the shipped files back before anything loads.
        EXPECT_TRUE(QFileInfo(folder.filePath(c.state == LanguageFolderState::HasFiles ? "lng/deutsch.xml"
                                                                                        : "lng/english.xml"))
                        .isFile());
        // The language follows at first activation in every case.
        sequence.Activate();
        // The load at first activation comes on top of the one at creation: 0 + 1 for the missing
        // folder, 1 + 1 for the other two.
        EXPECT_EQ(log_.count("language"), c.loadedAtCreate ? 2 : 1);
        // The result of the folder check must last until the activation, where it decides between
        // the version check and its counterpart.
        EXPECT_EQ(log_.contains("version check"), c.updateCheck);
    }
}

TEST_F(StartupFilesTest, ALanguageFolderThatCannotBeCreatedIsReported) {
    // The program folder is a file: nothing can be created inside it.
    const QString blocked = home_.filePath("blocked");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RecordingSink sink;
    StartupSequence& sequence = Make();
    // Failing to restore the files does not change the returned state; the folder is still
    // reported as missing.
    EXPECT_EQ(sequence.CheckLanguageFolder(blocked, sink), LanguageFolderState::Missing);
    ASSERT_EQ(failures_.size(), 1);
    // The failure goes through stepFailed under its own step name, like that of a start-up step.
    // Only the beginning is compared, because the path of the temporary folder differs from run to
    // run.
    EXPECT_TRUE(failures_[0].startsWith("language folder=Unable to create the folder ")) << failures_[0].toStdString();
    // The update check is turned on even though restoring the files failed, and no language is
    // loaded, just as with a missing folder that could be restored.
    EXPECT_TRUE(sequence.updateCheck());
    EXPECT_FALSE(log_.contains("language"));
}

}  // namespace
}  // namespace kelmora
