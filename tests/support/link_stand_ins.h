#pragma once
// Weak stand-ins for core functions other parts of the program define. A test that reaches
// them includes this header once; the core's own definitions win as soon as they exist, and
// this header goes away then.
#include <QDateTime>
#include <QTimeZone>

#include "common/helpers.h"
#include "stats/session.h"

namespace kelmora {

// Unix seconds shifted by the local zone's standard offset (daylight saving not applied).
__attribute__((weak)) QDateTime UnixToLocal(std::uint32_t seconds) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const int offset = QTimeZone::systemTimeZone().standardTimeOffset(at);
    return QDateTime::fromSecsSinceEpoch(qint64(seconds) + offset, Qt::UTC);
}

// The view model's meta-object code comes with the session's, which needs its destructor.
__attribute__((weak)) Session::~Session() = default;

}  // namespace kelmora
