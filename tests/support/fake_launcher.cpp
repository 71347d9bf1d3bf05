/*
 * Writes a shell script that stands in for the launcher and reads back what it recorded. The
 * constructor only creates the script; the record appears when something runs it, so
 * waitForRecord() belongs between the launch and the reading of arguments or folder.
 */
#include "support/fake_launcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace kelmora::test {

FakeLauncher::FakeLauncher(const QString& folder)
    : script_(QDir(folder).filePath(QStringLiteral("fake-wine"))),
      record_(QDir(folder).filePath(QStringLiteral("launch-record"))) {
    // One line for the working folder, then one NUL-terminated field per argument; the record
    // appears at once (rename) so a reader never sees half of it.
    QFile f(script_);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/sh\n"
                "out='" + record_.toUtf8() + "'\n"
                "pwd -P > \"$out.tmp\"\n"
                "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.tmp\"; done\n"
                "mv \"$out.tmp\" \"$out\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Sleeps between checks without running the event loop, so the launch must not depend on Qt events
// during the wait. A record left by an earlier launch counts as well.
bool FakeLauncher::waitForRecord(int timeoutMs) const {
    QElapsedTimer t;
    t.start();
    while (!started()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(10);
    }
    return true;
}

bool FakeLauncher::started() const { return QFileInfo::exists(record_); }

QStringList FakeLauncher::arguments() const {
    QFile f(record_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    const qsizetype firstLine = all.indexOf('\n');
    QStringList out;
    QByteArray rest = all.mid(firstLine + 1);
    // Splits at each NUL, so empty arguments and those with spaces or line breaks survive: a, NUL,
    // NUL gives "a" and "". A last piece without its NUL is dropped.
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\0');
        if (end < 0) break;
        out.append(QString::fromUtf8(rest.left(end)));
        rest = rest.mid(end + 1);
    }
    return out;
}

QString FakeLauncher::workingFolder() const {
    QFile f(record_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

QString MakeGameFolder(const QString& parent, const QString& name) {
    QDir(parent).mkpath(name);
    const QString folder = QDir(parent).filePath(name);
    QFile exe(QDir(folder).filePath(QStringLiteral("BF2.exe")));
    if (exe.open(QIODevice::WriteOnly)) exe.close();
    return folder;
}

}  // namespace kelmora::test
