#pragma once
// A local statistics service for tests, benchmarks and the README's run command.
//
// It serves, on a loopback address, the five statistics paths of the game's service in their
// exact line format (sample players in sample_data.cpp), the Game-Monitor player search and
// BF2Monitor status pages, and the update site below /kelmora/. Answers can be slowed down
// (latency) and broken on purpose per path (faults), and every request is logged so tests
// can check what arrived.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sample_data.h"
#include "search_answers.h"

namespace kelmora::sample {

// A fault injected into the answers of one path.
struct Fault {
    enum class Kind {
        Status,    // answer with the HTTP status `value` and a small HTML page
        Redirect,  // 302 to the same target below /moved, which answers normally
        Delay,     // answer normally after `value` more milliseconds
        Drop,      // close the connection without sending anything
        Garbage,   // 200 with a body of arbitrary bytes
        Oversize,  // 200 with a body of `value` bytes in the line format
        Cut,       // 200 announcing the whole answer's length, then closing after half of it
    };
    Kind kind = Kind::Status;
    long long value = 0;
    bool operator==(const Fault&) const = default;
};

inline constexpr long long kDefaultOversizeBytes = 32LL << 20;

// "status:<code>", "redirect", "delay:<ms>", "drop", "garbage", "oversize",
// "oversize:<bytes>" or "cut"; nullopt when the text is none of these.
std::optional<Fault> ParseFault(std::string_view faultText);
// "PATH=SPEC" as given to --fault; PATH is a request path such as "/ASP/getawardsinfo.aspx",
// or "*" for every path.
bool ParseFaultAssignment(std::string_view text, std::string& path, Fault& fault);

struct SampleServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;                         // 0: pick a free port
    int latencyMs = 0;                    // added to every answer
    std::string siteRoot;                 // folder served under /kelmora/ (update site); empty: built-in
    bool allowRemote = false;             // allow a host that is not a loopback address
    std::int64_t fixedTime = 0;           // "asof" of every answer in Unix seconds; 0: the clock
    std::map<std::string, Fault> faults;  // by request path; "*" applies to every path
    SearchBehaviour search{};             // order of the player search, ASCII-only searching
    // Ed25519 seed (64 hex digits) that signs the installers served without a ".sig" file of
    // their own; empty: such installers have no signature. Only ever a test key.
    std::string signingSeedHex;
    PlayerSet players = PlayerSet::All;  // --players: which sample players this service knows
};

// One request as it arrived: the target (path and query as sent) and its User-Agent header.
struct RequestRecord {
    std::string target;
    std::string userAgent;
};

class SampleService {
public:
    explicit SampleService(SampleServiceOptions options = {});
    ~SampleService();
    SampleService(const SampleService&) = delete;
    SampleService& operator=(const SampleService&) = delete;

    // Starts serving on a background thread; returns the port, or -1 on failure (lastError()
    // says why: a host that is not loopback without allowRemote, or a port in use).
    int start();
    // Stops serving; requests being delayed are cut short. Safe to call more than once.
    void stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"
    std::string lastError() const;

    // Runtime control, safe while serving.
    bool setFault(const std::string& path, std::string_view faultText);  // false: faultText not understood
    void setFault(const std::string& path, const Fault& fault);
    void clearFault(const std::string& path);
    void clearFaults();
    void setLatencyMs(int latencyMs);

    std::vector<RequestRecord> requestLog() const;
    void clearRequestLog();
    // Waits until the log holds at least `count` requests; false when `timeout` passed first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// True for "localhost", "::1" and the addresses 127.0.0.0/8.
bool IsLoopbackHost(const std::string& host);

// The program's command line: --port N, --host H, --latency-ms N, --site-root DIR,
// --fault PATH=SPEC (repeatable), --allow-remote, --asof SECONDS, --search-order ORDER,
// --ascii-search, --signing-key FILE, --help. "--name=value"
// is accepted too.
struct CommandLine {
    SampleServiceOptions options;
    bool help = false;
    std::string error;  // empty when the arguments were understood
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace kelmora::sample
