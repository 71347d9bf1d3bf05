#pragma once
// A stand-in for the game's launcher (wine): a shell script that records the arguments it was
// started with and the folder it was started in, so tests can check a game launch without a
// game. It also serves as a small game installation and Wine prefix to launch from.
#include <QString>
#include <QStringList>

namespace kelmora::test {

class FakeLauncher {
public:
    // Writes the script into `folder` (which must exist).
    explicit FakeLauncher(const QString& folder);

    QString path() const { return script_; }
    // Waits (bounded) until the script has run; false when it did not within timeoutMs.
    bool waitForRecord(int timeoutMs = 5000) const;
    bool started() const;
    // The recorded argument vector (without the script's own name) and working folder.
    QStringList arguments() const;
    QString workingFolder() const;

private:
    QString script_;
    QString record_;
};

// A game folder with an empty BF2.exe inside `parent`; returns its path.
QString MakeGameFolder(const QString& parent, const QString& name = QStringLiteral("Battlefield 2"));

}  // namespace kelmora::test
