#pragma once
// The whole program on a real desktop: its windows shown on the X display of
// desktop_session.sh, under its window manager, with real message boxes (nothing is recorded
// in place of them and nothing is non-interactive).
#include "app/program.h"
#include "common/ui/modal_window.h"
#include "support/desktop/desktop.h"
#include "support/program_fixture.h"

namespace kelmora::test {

class DesktopFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        messageTarget_ = nullptr;
        SetNonInteractive(false);
    }
    void TearDown() override {
        watcher_.reset();
        ProgramFixture::TearDown();
    }

    // Starts the program and shows its main window; the boxes that open from then on are
    // looked at and answered by `boxes()`.
    TMainForm& showProgram(const QStringList& parameters = {}) {
        watcher_ = std::make_unique<desktop::BoxWatcher>();
        TMainForm& form = startProgram(parameters);
        program_->start();
        EXPECT_TRUE(desktop::WaitManaged(&form)) << "the main window was never managed";
        return form;
    }
    desktop::BoxWatcher& boxes() { return *watcher_; }

    std::unique_ptr<desktop::BoxWatcher> watcher_;
};

}  // namespace kelmora::test
