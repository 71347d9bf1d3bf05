/*
 * Collects the texts of a run's actions and notes in a ring of fixed-size lines and prints them,
 * oldest first, when the run fails. Actions and notes both pass through Remember, which overwrites
 * the oldest line once the ring is full. Failures reach printFailure from fail, from the signal
 * handler or from the sanitizer's callback. The first two share one flag, so whichever comes
 * second exits without printing again.
 */
#include "run_record.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define KELMORA_MONKEY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KELMORA_MONKEY_SANITIZER 1
#endif
#endif
#ifdef KELMORA_MONKEY_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace kelmora::monkey {

namespace {

constexpr std::size_t kLineLength = 200;

std::mutex lock;
std::array<std::array<char, kLineLength>, kRememberedActions> lines{};
std::size_t nextLine = 0;
std::size_t linesKept = 0;
std::atomic<bool> failing{false};

void Remember(const QString& text) {
    // Converted before the lock is taken, so the allocation happens outside it.
    const QByteArray bytes = text.toUtf8();
    const std::lock_guard guard(lock);
    auto& line = lines[nextLine];
    // The limit counts UTF-8 bytes, not characters: at most 199 are copied, which leaves room for
    // the closing zero.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), kLineLength - 1);
    std::memcpy(line.data(), bytes.constData(), length);
    line[length] = '\0';
    nextLine = (nextLine + 1) % lines.size();
    linesKept = std::min(linesKept + 1, lines.size());
}

void ReportDeath() { RunRecord::instance().printFailure("a sanitizer finding (report above)"); }

// A crash the sanitizers do not catch themselves (an abort; any crash in a build without them).
void ReportSignal(int signal) {
    if (!failing.exchange(true)) RunRecord::instance().printFailure(strsignal(signal));
    std::_Exit(1);
}

}  // namespace

RunRecord& RunRecord::instance() {
    static RunRecord record;
    return record;
}

void RunRecord::start(std::uint64_t seed, long long plannedActions) {
    seed_ = seed;
    planned_ = plannedActions;
}

void RunRecord::action(long long number, const QString& what) {
    // Stored before the action is carried out, so the count includes the one in progress and the
    // printed replay command reaches it.
    done_.store(number);
    Remember(QStringLiteral("#%1 %2").arg(number).arg(what));
}

void RunRecord::note(const QString& what) { Remember(QStringLiteral("   (%1)").arg(what)); }

void RunRecord::printFailure(const char* reason) {
    // Lines are copied out under the lock; a failure on the thread that holds it (a signal in
    // Remember) prints without them rather than waiting for ever.
    std::array<std::array<char, kLineLength>, kRememberedActions> copy{};
    std::size_t kept = 0;
    std::size_t first = 0;
    if (lock.try_lock()) {
        copy = lines;
        kept = linesKept;
        // Index of the oldest line. After 3 texts nextLine and linesKept are both 3, which gives
        // 0; after 27 texts nextLine is 2 and linesKept stays at 25, which gives 2, the line to be
        // overwritten next.
        first = (nextLine + lines.size() - linesKept) % lines.size();
        lock.unlock();
    }
    std::fprintf(stderr, "\nmonkey: FAILED after %lld of %lld actions: %s\n", done_.load(), planned_, reason);
    std::fprintf(stderr, "monkey: seed %llu; replay with --seed %llu --actions %lld\n",
                 static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(seed_), done_.load());
    std::fprintf(stderr, "monkey: the last actions:\n");
    for (std::size_t i = 0; i < kept; ++i) std::fprintf(stderr, "  %s\n", copy[(first + i) % copy.size()].data());
    std::fflush(stderr);
}

void RunRecord::fail(const QString& reason) {
    if (!failing.exchange(true)) printFailure(reason.toUtf8().constData());
    // Ends without static destructors or exit handlers, which could wait on threads that are still
    // running.
    std::_Exit(1);
}

void InstallDeathReport() {
#ifdef KELMORA_MONKEY_SANITIZER
    __sanitizer_set_death_callback(ReportDeath);
    std::signal(SIGABRT, ReportSignal);
#else
    (void)ReportDeath;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, ReportSignal);
#endif
}

}  // namespace kelmora::monkey
