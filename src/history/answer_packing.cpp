/*
 * Turns the five answers of a lookup into one compressed byte string and back. Writing goes from
 * PackAnswers to Deflate; reading goes through ReadAnswers, which calls Inflate for the base, if
 * there is one, then for the lookup itself, and hands the result to UnpackAnswers. Both layers put
 * the same 4-byte length before their data. The reading side checks lengths before using them, so
 * a string cut short gives nothing rather than some of the answers.
 */
#include "history/answer_packing.h"

#include <QtEndian>
#include <zlib.h>

namespace kelmora {

namespace {

constexpr int kLengthBytes = 4;
// Larger than any answer the requests accept (four answers of at most 4 MiB each and more):
// a length above it means a damaged value, not a string to allocate.
constexpr quint32 kMaxPackedBytes = 64u * 1024 * 1024;

void AppendLength(QByteArray& out, quint32 length) {
    char bytes[kLengthBytes];
    qToBigEndian(length, bytes);
    out.append(bytes, kLengthBytes);
}

std::optional<quint32> ReadLength(const QByteArray& in, qsizetype at) {
    if (at + kLengthBytes > in.size()) return std::nullopt;
    return qFromBigEndian<quint32>(in.constData() + at);
}

}  // namespace

QByteArray PackAnswers(const StoredAnswers& a) {
    QByteArray out;
    // The order is part of the format: nothing in the string names an answer, so UnpackAnswers
    // must walk the same list. With "ab" as main and the rest empty the result is 00 00 00 02 61
    // 62 and four zero lengths, 22 bytes.
    for (const QString* answer : {&a.main, &a.rank, &a.map, &a.awards, &a.unlocks}) {
        const QByteArray utf8 = answer->toUtf8();
        AppendLength(out, static_cast<quint32>(utf8.size()));
        out += utf8;
    }
    return out;
}

std::optional<StoredAnswers> UnpackAnswers(const QByteArray& packed) {
    StoredAnswers a;
    qsizetype at = 0;
    for (QString* answer : {&a.main, &a.rank, &a.map, &a.awards, &a.unlocks}) {
        const std::optional<quint32> length = ReadLength(packed, at);
        // ReadLength has already found the four length bytes, so the subtraction cannot go below
        // zero. In a 22-byte string at position 0 the length may be at most 18.
        if (!length || *length > packed.size() - at - kLengthBytes) return std::nullopt;
        at += kLengthBytes;
        *answer = QString::fromUtf8(packed.constData() + at, *length);
        at += *length;
    }
    if (at != packed.size()) return std::nullopt;
    return a;
}

QByteArray Deflate(const QByteArray& data, const QByteArray& dictionary) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // zlib notes the dictionary's checksum in the stream header. deflateBound() is asked after
    // this, so that its bound counts that field too.
    if (!dictionary.isEmpty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()),
                             static_cast<uInt>(dictionary.size()));
    QByteArray out;
    AppendLength(out, static_cast<quint32>(data.size()));
    out.resize(kLengthBytes + static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data() + kLengthBytes);
    z.avail_out = static_cast<uInt>(out.size() - kLengthBytes);
    const int result = deflate(&z, Z_FINISH);
    out.resize(kLengthBytes + static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return result == Z_STREAM_END ? out : QByteArray();
}

std::optional<QByteArray> Inflate(const QByteArray& compressed, const QByteArray& dictionary) {
    const std::optional<quint32> length = ReadLength(compressed, 0);
    if (!length || *length > kMaxPackedBytes) return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(*length), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData() + kLengthBytes));
    z.avail_in = static_cast<uInt>(compressed.size() - kLengthBytes);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A stream made with a dictionary stops here with Z_NEED_DICT and goes on only if the checksum
    // matches; one made without is finished by this call, whatever dictionary was passed.
    int result = inflate(&z, Z_FINISH);
    if (result == Z_NEED_DICT && !dictionary.isEmpty() &&
        inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()),
                             static_cast<uInt>(dictionary.size())) == Z_OK)
        result = inflate(&z, Z_FINISH);
    // The buffer starts uninitialized, so a stream that ends short of the stated length must fail
    // too; a longer one runs out of room before Z_STREAM_END.
    const bool whole = result == Z_STREAM_END && z.total_out == *length;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::optional<StoredAnswers> ReadAnswers(const QByteArray& compressed, const QByteArray& baseCompressed) {
    QByteArray dictionary;
    if (!baseCompressed.isEmpty()) {
        const std::optional<QByteArray> base = Inflate(baseCompressed);
        if (!base) return std::nullopt;
        dictionary = *base;
    }
    const std::optional<QByteArray> packed = Inflate(compressed, dictionary);
    return packed ? UnpackAnswers(*packed) : std::nullopt;
}

}  // namespace kelmora
