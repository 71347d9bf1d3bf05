// The about and changelog windows: the one version, the change history rebuilt at every
// activation, the way from the about window to the changelog, the scrolling credits.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <optional>

#include "app/program.h"
#include "common/program_version.h"
#include "dialogs/change_history.h"
#include "dialogs/ui/about_window.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/link_label.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Runs the two windows inside a whole Program that each test gets afresh, with a temporary folder
// as its home. The tests show the windows, find their controls by object name and compare what
// these hold. SetUp and TearDown fix the order of life: folder first, then program, and the
// reverse at the end.
class AboutAndChangelog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Entered before the Program is built, since its constructor is given no path.
        folder_.emplace(home_.path());
        program_ = std::make_unique<Program>(QStringList(), clock_, &sink_);
    }
    void TearDown() override {
        // The program goes while its folder scope still stands. Both resets do nothing if SetUp
        // stopped early.
        program_.reset();
        folder_.reset();
    }
    QTextEdit* history() { return program_->changelog().findChild<QTextEdit*>(QStringLiteral("RE_changelog")); }

    QTemporaryDir home_;
    std::optional<test::ProgramFolderScope> folder_;
    test::RecordingSink sink_;
    test::TestClock clock_;
    // Declared after the clock and the sink it is given, so even without TearDown it is destroyed
    // before them.
    std::unique_ptr<Program> program_;
};

TEST_F(AboutAndChangelog, ChangelogIsRebuiltAtEveryActivationWithBoldHeadings) {
    TChangelog& window = program_->changelog();
    window.show();
    const QString first = history()->toPlainText();
    window.hide();
    window.show();
    // Called directly, so a rebuild happens whether or not the platform activates a shown window.
    window.FormActivate();
    EXPECT_EQ(history()->toPlainText(), first);  // never appended to

    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("La_Version1"))->text(), "Version: " + ProgramVersion());
    // Eleven releases, newest first naming the program's version, oldest 0.10; each heading
    // bold and dated, each change a "- " line; one empty line between releases.
    QStringList headings;
    int emptyLines = 0;
    for (QTextBlock b = history()->document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // The first fragment's weight stands for the whole line. An empty block has no fragment,
        // so emptiness is tested before boldness.
        const bool bold = b.begin().fragment().charFormat().fontWeight() == QFont::Bold;
        if (text.isEmpty()) {
            ++emptyLines;
        } else if (bold) {
            // A bracketed note may follow the number: "01.02.2020 Version 0.95 (beta)" matches,
            // "1.2.2020 Version 0.95" does not.
            EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} Version \\d\\.\\d\\d( \\(.+\\))?$").match(text).hasMatch())
                << text.toStdString();
            headings.append(text);
        } else {
            EXPECT_TRUE(text.startsWith("- ")) << text.toStdString();
        }
    }
    ASSERT_EQ(headings.size(), 11);
    // Eleven releases leave ten gaps; an empty line after the last would make eleven.
    EXPECT_EQ(emptyLines, 10);
    EXPECT_TRUE(headings.first().endsWith("Version " + ProgramVersion()));
    EXPECT_TRUE(headings.last().endsWith("Version 0.10"));
}

TEST_F(AboutAndChangelog, AboutShowsTheVersionScrollsTheCreditsAndOpensTheChangelog) {
    TAbout& about = program_->about();
    about.show();
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("La_Version1"))->text(), "Version: " + ProgramVersion());
    auto* credits = about.findChild<CreditsBox*>(QStringLiteral("Credits"));
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->scrolling());
    credits->step();
    // Holds only if the offset was still 0 after show.
    EXPECT_EQ(credits->offset(), 1);

    EXPECT_FALSE(program_->changelog().isVisible());
    about.findChild<QPushButton*>(QStringLiteral("Bu_Changelog"))->click();
    EXPECT_TRUE(program_->changelog().isVisible());
    // The button alone must have filled the text, as FormActivate is not called here.
    EXPECT_FALSE(history()->toPlainText().isEmpty());

    about.findChild<QPushButton*>(QStringLiteral("Bu_close"))->click();
    EXPECT_FALSE(about.isVisible());
    // Reads the label after closing, so close must hide the window and not delete it.
    EXPECT_FALSE(credits->scrolling());
}

}  // namespace
}  // namespace kelmora
