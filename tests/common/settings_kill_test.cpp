// Settings.ini survives the program being killed while it writes: a child process rewrites
// the file in a loop and is killed with SIGKILL at random moments, many times over. After
// every kill the file must hold, byte for byte, the content of one complete write (the one
// before the kill or a later one), never a mix of two and never nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "common/ini_file.h"
#include "support/files.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using test::readAll;
using test::writeAll;

// A long value (the reader returns up to 2047 characters), so a cut-short file is likely to
// end inside it.
QString payload(int n) { return QString::number(n).repeated(2000 / (QString::number(n).size() + 1)); }

QByteArray fileFor(int n) {
    return "; kept as it is\n[General]\nPayload=" + payload(n).toUtf8() + "\nName=Foo Bar\n\n[Other]\nkeep=1\n";
}

// The write number the file's content belongs to, or -1 when it is no complete write.
int writeNumberOf(const QByteArray& content) {
    const qsizetype start = content.indexOf("Payload=") + 8;
    if (start < 8) return -1;
    for (int digits = 1; digits <= 9; ++digits) {
        bool ok = false;
        const int n = content.mid(start, digits).toInt(&ok);
        if (ok && content == fileFor(n)) return n;
    }
    return -1;
}

// Writes forever; a byte on `done` after each completed write.
[[noreturn]] void writeForever(const QString& path, int first, int done) {
    IniFile ini(path);
    for (int n = first;; ++n) {
        ini.WriteString(QStringLiteral("General"), QStringLiteral("Payload"), payload(n));
        [[maybe_unused]] const auto ignored = write(done, "w", 1);
    }
}

TEST(SettingsKill, FileHoldsOneCompleteWriteAfterEveryKill) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Settings.ini"));
    writeAll(path, fileFor(1));

    std::mt19937 random(19);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int last = 1;
    for (int round = 0; round < 150; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            writeForever(path, last + 1, done[1]);
        }
        close(done[1]);
        // Once the child has finished one write, kill it at a random moment of the next ones.
        char byte;
        ASSERT_EQ(read(done[0], &byte, 1), 1);
        close(done[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const QByteArray content = readAll(path);
        const int n = writeNumberOf(content);
        ASSERT_GT(n, last) << "round " << round << ": " << content.left(200).toStdString();
        // It also reads back through the settings reader.
        EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("General"), QStringLiteral("Payload"), {}), payload(n));
        EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("Other"), QStringLiteral("keep"), {}), "1");
        last = n;
    }
}

}  // namespace
}  // namespace kelmora
