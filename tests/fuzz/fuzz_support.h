#pragma once
// Shared pieces of the fuzz harnesses: turning the input into Qt types, and a check that
// stops the run with a message when an expected property of a parser does not hold (libFuzzer
// then reports the input as a crash).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kelmora::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as UTF-16 code units taken two bytes at a time, so every 16-bit value (lone
// surrogates, U+0000, U+FFFF) can reach the parser; an odd last byte is one Latin-1 unit.
inline QString utf16(const std::uint8_t* data, std::size_t size) {
    QString s;
    s.reserve(static_cast<qsizetype>(size / 2 + 1));
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) s.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    if (i < size) s.append(QChar(char16_t(data[i])));
    return s;
}

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
    std::abort();
}

}  // namespace kelmora::fuzz

#define FUZZ_CHECK(cond) ((cond) ? void(0) : ::kelmora::fuzz::fail(#cond, __FILE__, __LINE__))
