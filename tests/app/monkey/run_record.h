#pragma once
// What a monkey run has done so far, kept so that a failure can say how to replay it: the seed,
// the number of actions and the last actions in order. Failures end the process at once with a
// non-zero status; they may come from the main thread, the watchdog thread or a sanitizer's
// death callback, so the record is written to a fixed buffer under a mutex and printed with
// plain stdio.
#include <QString>
#include <atomic>
#include <cstdint>

namespace kelmora::monkey {

inline constexpr int kRememberedActions = 25;

class RunRecord {
public:
    static RunRecord& instance();

    void start(std::uint64_t seed, long long plannedActions);
    // One action about to be carried out (number and description).
    void action(long long number, const QString& what);
    // Something the run noticed that is not an action (a fault switched on, a restart).
    void note(const QString& what);

    std::uint64_t seed() const { return seed_; }
    long long actionsDone() const { return done_.load(); }

    // Prints the failure, the seed, the replay command and the last actions, then ends the
    // process with status 1. Safe from any thread; only the first failure is printed.
    [[noreturn]] void fail(const QString& reason);
    // The same print without ending the process (a sanitizer ends it after its own report).
    void printFailure(const char* reason);

private:
    RunRecord() = default;

    std::uint64_t seed_ = 0;
    long long planned_ = 0;
    std::atomic<long long> done_{0};
};

// Ends the run when a sanitizer reports a finding: the record is printed after the report.
void InstallDeathReport();

}  // namespace kelmora::monkey
