#pragma once
// A program folder for a test: the temporary folder becomes the program folder and holds the
// shipped English language file and the Settings.ini of a first start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"

namespace kelmora::test {

inline ::testing::AssertionResult PrepareProgramHome(const QTemporaryDir& home) {
    if (!home.isValid()) return ::testing::AssertionFailure() << "no temporary folder";
    SetProgramFolder(home.path());
    QDir(home.path()).mkpath(QStringLiteral("lng"));
    if (!QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"),
                     home.filePath(QStringLiteral("lng/english.xml"))))
        return ::testing::AssertionFailure() << "english.xml not copied into " << home.path().toStdString();
    IniFile ini(SettingsPath());
    WriteFirstStart(ini);
    return ::testing::AssertionSuccess();
}

}  // namespace kelmora::test
