#pragma once
// The program folder kelmora-cli tests run in: the shipped English language file (the message
// texts and the rank tables), a short HTTP time-out, and a running sample service.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/home_folder.h"
#include "sample_service.h"
#include "support/program_home.h"
#include "support/test_clock.h"

namespace kelmora::test {

class CliHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(CopyShippedFile(home_.path(), QStringLiteral("lng/english.xml")));
        QFile ini(home_.filePath(QStringLiteral("Settings.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nHttpTimeOut=3000\n");
        ini.close();
        ASSERT_GT(service_.start(), 0);
    }
    void TearDown() override { kelmora::SetProgramFolder(QString()); }

    QString serviceUrl() const { return QString::fromStdString(service_.baseUrl()); }

    // The command line `args` run in this folder against the sample service.
    QStringList inHome(const QStringList& args) const {
        return args + QStringList{QStringLiteral("--home"), home_.path(), QStringLiteral("--stats-url"), serviceUrl()};
    }

    TestClock clock_;  // the clock every sub-command is run with
    QTemporaryDir home_;
    kelmora::sample::SampleService service_;
};

}  // namespace kelmora::test
