#pragma once
// Reads the figure rows of a player's lookups through SQLite's own interface. The history
// window lists and charts every lookup of a player, a hundred thousand of them for a player
// looked up for years; through the Qt driver each value of a row costs about a microsecond,
// here a few dozen nanoseconds. Texts repeated from one row to the next (service, PID,
// nickname) are kept once and shared.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "history/stored_lookup.h"

namespace kelmora {

// The lookups of `pid` (at `service` unless it is empty, from `since` on unless it is
// invalid) in the history file `path`, oldest first, without answers; nothing when the file
// cannot be read this way (the caller then reads through its own connection).
std::optional<std::vector<StoredLookup>> ReadFigureRows(const QString& path, const QString& pid,
                                                        const QString& service, const QDateTime& since);
// The same lookups as ReadFigureRows, only their ids, times and figures.
std::optional<std::vector<FigureRow>> ReadFigureOnlyRows(const QString& path, const QString& pid,
                                                         const QString& service, const QDateTime& since);

}  // namespace kelmora
