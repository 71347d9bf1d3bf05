/*
 * Works out the command line that starts the game through a launcher such as Wine, and runs it.
 * ReadLaunchInputs gathers settings and environment, PlanGameLaunch turns them into either a
 * complete launch or a problem text for the user, and StartGame runs a finished launch. Planning
 * starts no process; it reads the disk to find the game folder, the executable and the launcher,
 * and stops at the first one missing.
 */
#include "community/game_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "common/config.h"
#include "community/wine_registry.h"

namespace kelmora {

namespace {

const QString kSettingHint = QStringLiteral("Set \"GameFolder\" in the [Login] section of Settings.ini "
                                            "to the folder that holds BF2.exe.");

// The game's executable in `folder`, letter case of its name ignored; empty when missing.
QString FindExecutable(const QString& folder) {
    const QDir dir(folder);
    const QString exact = dir.filePath(QString::fromLatin1(kGameExecutable));
    // The exact name is tried first; the scan below is for file systems that tell letter case
    // apart, where a file named bf2.exe would otherwise be missed.
    if (QFileInfo(exact).isFile()) return exact;
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(QLatin1String(kGameExecutable), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return QString();
}

QString FindLauncher(const QString& name, const QString& pathVariable) {
    // A name with a slash is a path and is not looked up in the folders of PATH; a relative one
    // counts from the current folder.
    if (name.contains(u'/')) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    const QStringList folders = pathVariable.split(u':', Qt::SkipEmptyParts);
    // Given an empty folder list, Qt searches the PATH of this process instead.
    return QStandardPaths::findExecutable(name, folders);
}

}  // namespace

GameLaunchInputs ReadLaunchInputs(const Config& config, const QString& startParameters,
                                  const QProcessEnvironment& environment) {
    GameLaunchInputs in;
    in.gameFolder = config.readText(keys::GameFolder);
    in.launchCommand = config.readText(keys::LaunchCommand);
    // A command of spaces alone counts as unset too.
    if (in.launchCommand.trimmed().isEmpty()) in.launchCommand = QString::fromLatin1(kDefaultLaunchCommand);
    in.startParameters = startParameters;
    in.winePrefix = WinePrefixFolder(environment.value(QStringLiteral("WINEPREFIX")),
                                     environment.value(QStringLiteral("HOME"), QDir::homePath()));
    in.pathVariable = environment.value(QStringLiteral("PATH"));
    return in;
}

// Splits much as a shell does, but expands nothing: quotes group and are dropped, and adjoining
// pieces join into one word, so a"b c"d gives the single argument ab cd.
QStringList SplitArguments(const QString& text) {
    QStringList out;
    QString current;
    bool inWord = false;
    enum { None, Single, Double } quote = None;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quote == Single) {
            if (c == u'\'') quote = None;
            else current += c;
        } else if (quote == Double) {
            if (c == u'"') {
                quote = None;
            } else if (c == u'\\' && i + 1 < text.size() && QStringLiteral("\\\"$`").contains(text[i + 1])) {
                // Within double quotes a backslash escapes only a backslash, a double quote, a
                // dollar sign or a backtick. Before any other character it stays, so "C:\Games"
                // keeps its backslash, while unquoted C:\Games becomes C:Games.
                current += text[++i];
            } else {
                current += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord) out.append(current);
            current.clear();
            inWord = false;
        } else {
            // Set as soon as a word or quote opens, not when text is added, so that "" yields an
            // empty argument and does not vanish.
            inWord = true;
            if (c == u'\'') quote = Single;
            else if (c == u'"') quote = Double;
            else if (c == u'\\' && i + 1 < text.size()) current += text[++i];
            else current += c;
        }
    }
    // A quote left open runs to the end of the text, and what it holds becomes part of the last
    // argument.
    if (inWord) out.append(current);
    return out;
}

// plan.launch is filled in only at the very end, so a plan with a problem carries no launch.
GameLaunchPlan PlanGameLaunch(const GameLaunchInputs& inputs, const JoinParameters& join, const QString& nickname,
                              const QString& password) {
    GameLaunchPlan plan;
    if (const QString problem = join.problem(); !problem.isEmpty()) {
        plan.problem = problem;
        return plan;
    }

    QString folder = inputs.gameFolder;
    // A folder from the settings wins and is used as it stands; only the one named in the Wine
    // prefix is a Windows path that needs mapping to a local one.
    if (folder.isEmpty()) {
        const QString installDir = ReadWineInstallDir(inputs.winePrefix);
        if (installDir.isEmpty()) {
            plan.problem = QStringLiteral("Battlefield 2 was not found: no game folder is set and the Wine prefix "
                                          "%1 names no installation of the game. ")
                               .arg(QDir::toNativeSeparators(inputs.winePrefix)) +
                           kSettingHint;
            return plan;
        }
        folder = MapWindowsPath(inputs.winePrefix, installDir);
        if (folder.isEmpty()) {
            plan.problem = QStringLiteral("Battlefield 2 was not found: the Wine prefix names the folder \"%1\", "
                                          "which is not on a drive of the prefix. ")
                               .arg(installDir) +
                           kSettingHint;
            return plan;
        }
    }
    if (!QFileInfo(folder).isDir()) {
        plan.problem = QStringLiteral("Battlefield 2 was not found: the game folder %1 does not exist. ")
                           .arg(QDir::toNativeSeparators(folder)) +
                       kSettingHint;
        return plan;
    }
    const QString executable = FindExecutable(folder);
    if (executable.isEmpty()) {
        plan.problem = QStringLiteral("Battlefield 2 was not found: there is no BF2.exe in %1. ")
                           .arg(QDir::toNativeSeparators(folder)) +
                       kSettingHint;
        return plan;
    }

    const QStringList launcherWords = SplitArguments(inputs.launchCommand);
    // Text such as a lone pair of spaces splits into no words, and first() must not be called on
    // an empty list.
    const QString launcherName =
        launcherWords.isEmpty() ? QString::fromLatin1(kDefaultLaunchCommand) : launcherWords.first();
    const QString launcher = FindLauncher(launcherName, inputs.pathVariable);
    if (launcher.isEmpty()) {
        plan.problem = QStringLiteral("The program that starts the game, \"%1\", was not found. Install Wine, or set "
                                      "\"LaunchCommand\" in the [Login] section of Settings.ini to the program "
                                      "that starts Windows games.")
                           .arg(launcherName);
        return plan;
    }

    GameLaunch launch;
    launch.program = launcher;
    // Further words of the launch command come before the executable: "runner wine" runs runner
    // with wine and then the path of the game.
    launch.arguments = launcherWords.mid(1);
    launch.arguments << executable;
    // The user's own parameters win: Kelmora adds no key the user already gave, and the
    // server and account of this join replace any the parameters name.
    const QStringList user = WithoutJoinKeys(SplitArguments(inputs.startParameters));
    launch.arguments << user;
    launch.arguments << join.argumentsAfter(user);
    // Each value is a list entry of its own, so a nickname with spaces needs no quoting.
    launch.arguments << QStringLiteral("+playerName") << nickname << QStringLiteral("+playerPassword") << password;
    launch.workingFolder = QFileInfo(folder).absoluteFilePath();
    plan.launch = launch;
    return plan;
}

// Returns an empty text on success, otherwise the message to show. The game runs detached, so it
// outlives both the local QProcess and this program; success means only that the launcher was
// started, not that the game came up.
QString StartGame(const GameLaunch& launch) {
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(launch.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (process.startDetached(&pid)) return QString();
    return QStringLiteral("The game could not be started: %1").arg(process.errorString());
}

}  // namespace kelmora
