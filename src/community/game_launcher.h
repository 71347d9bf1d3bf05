#pragma once
// Starting Battlefield 2 to join a server: where the game is, the argument vector it gets and
// the detached start. The game runs through a launcher program (Wine by default) from its
// installation folder; nothing goes through a shell.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

#include "community/join_parameters.h"

namespace kelmora {

class Config;

inline constexpr char kGameExecutable[] = "BF2.exe";
inline constexpr char kDefaultLaunchCommand[] = "wine";

// What the launch depends on besides the account and the server.
struct GameLaunchInputs {
    QString gameFolder;       // "Login"/"GameFolder"; empty: read from the Wine prefix
    QString launchCommand;    // "Login"/"LaunchCommand", split like the start parameters
    QString startParameters;  // "Login"/"startparameter"
    QString winePrefix;       // $WINEPREFIX or ~/.wine
    QString pathVariable;     // $PATH, where a launcher named without a folder is looked for
};

// Reads "Login"/"GameFolder" and "Login"/"LaunchCommand" (default "wine") from the settings
// file, the prefix and search path from the environment; startParameters is given by the caller.
GameLaunchInputs ReadLaunchInputs(const Config& config, const QString& startParameters,
                                  const QProcessEnvironment& environment);

struct GameLaunch {
    QString program;  // the launcher, a full path
    QStringList arguments;
    QString workingFolder;  // the game's folder
};

struct GameLaunchPlan {
    std::optional<GameLaunch> launch;
    QString problem;  // what is missing and which setting to fill, when launch is empty
};

// Splits a text into arguments as a shell would: blanks separate, single quotes keep
// everything literally, double quotes keep blanks (a backslash escapes \ " $ ` there), a
// backslash outside quotes escapes the next character. Nothing is expanded.
QStringList SplitArguments(const QString& text);

// The launcher (with its own arguments), the game's executable, the start parameters (without
// any join or account key), the join arguments without a display key the start parameters give
// already, "+playerName" NICK and "+playerPassword" PASSWORD, started in the game's folder.
// Refused, with the reason, when the join arguments are not a plain address and port, the
// game folder or its BF2.exe is missing, or the launcher cannot be found.
GameLaunchPlan PlanGameLaunch(const GameLaunchInputs& inputs, const JoinParameters& join, const QString& nickname,
                              const QString& password);

// Starts the launch detached (the program does not wait for the game). Empty on success,
// otherwise the reason the system gave.
QString StartGame(const GameLaunch& launch);

}  // namespace kelmora
