#pragma once
// A program folder for a test: the temporary folder becomes the program folder and holds the
// shipped English language file and the Settings.ini of a first start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"

namespace kelmora::test {

// Copies the shipped file `relative` of the source tree ("lng/deutsch.xml", "data/bareqs.csv")
// to the same place under `folder`, making its folder.
inline ::testing::AssertionResult CopyShippedFile(const QString& folder, const QString& relative) {
    const QString target = QDir(folder).filePath(relative);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return ::testing::AssertionFailure() << "no folder for " << target.toStdString();
    if (!QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/") + relative, target))
        return ::testing::AssertionFailure() << relative.toStdString() << " not copied into " << folder.toStdString();
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult PrepareProgramHome(const QTemporaryDir& home) {
    if (!home.isValid()) return ::testing::AssertionFailure() << "no temporary folder";
    SetProgramFolder(home.path());
    if (auto copied = CopyShippedFile(home.path(), QStringLiteral("lng/english.xml")); !copied) return copied;
    IniFile ini(SettingsPath());
    WriteFirstStart(ini);
    return ::testing::AssertionSuccess();
}

}  // namespace kelmora::test
