#pragma once
// How the history keeps the five raw answers of a lookup small: packed into one byte string
// and compressed with zlib. A lookup can be compressed against an earlier lookup's packed
// answers (zlib's preset dictionary): a player's lookups differ in a few figures, so such a
// lookup takes a few hundred bytes instead of a few thousand. Reading gives back the answers
// exactly as they were stored.
#include <QByteArray>
#include <optional>

#include "history/stored_lookup.h"

namespace kelmora {

// The five answers in one byte string: each as UTF-8 after its length (4 bytes, big-endian).
QByteArray PackAnswers(const StoredAnswers& answers);
// The answers of PackAnswers; nothing when `packed` is not such a string.
std::optional<StoredAnswers> UnpackAnswers(const QByteArray& packed);

// `data` compressed (zlib format, preceded by its length in 4 bytes, big-endian), with
// `dictionary` as zlib's preset dictionary when it is not empty.
QByteArray Deflate(const QByteArray& data, const QByteArray& dictionary = QByteArray());
// What Deflate compressed, given the same dictionary; nothing when `compressed` is damaged
// or needs a dictionary other than the one given.
std::optional<QByteArray> Inflate(const QByteArray& compressed, const QByteArray& dictionary = QByteArray());

// How many lookups of a player share one lookup compressed on its own: the others are
// compressed against it, so reading any lookup inflates at most two.
constexpr int kLookupsPerBase = 16;

// The stored answers from their compressed packed form and that of the lookup they were
// compressed against (empty when none); nothing when they cannot be read back.
std::optional<StoredAnswers> ReadAnswers(const QByteArray& compressed, const QByteArray& baseCompressed);

}  // namespace kelmora
