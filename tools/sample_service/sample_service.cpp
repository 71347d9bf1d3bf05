/*
 * Runs an HTTP server that answers with sample data and can spoil its answers on request.
 * Command-line text becomes options, the options seed the live faults and latency, and start()
 * binds a socket and serves from a background thread. A request is logged, matched to a fault,
 * delayed, and then answered with the fault's output or with what AnswerFor returns. Worker
 * threads share the log and the fault table under one mutex, while pauses use a second one through
 * which stop() wakes them. The stopping flag has to be raised before the thread is joined, or
 * delayed requests would hold up the shutdown.
 */
#include "sample_service.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <mutex>
#include <thread>
#include <type_traits>

#include "answers.h"
#include "update_site.h"

namespace kelmora::sample {

namespace {

// Port of a socket address, or -1 for anything but IPv4/IPv6.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Lists candidate descriptors from /proc/self/fd, where entries are named by number; the digit
// test skips "." and "..". The directory's own descriptor is listed too although it is closed on
// return, so callers must tolerate numbers that are no longer open.
std::vector<int> OpenDescriptors() {
    std::vector<int> fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9') fds.push_back(std::atoi(entry->d_name));
        }
        closedir(dir);
        return fds;
    }
    // Without /proc, plain numbers below the limit are tried instead. The cap keeps the scan short
    // where the descriptor limit is huge.
    const long limit = std::min<long>(sysconf(_SC_OPEN_MAX), 65536);
    for (int fd = 0; fd < limit; ++fd) fds.push_back(fd);
    return fds;
}

// Cuts the connection a request came on, so that the client receives nothing at all. The HTTP
// library keeps its sockets to itself, so the socket is found among the process's descriptors
// by its two ports: our local port and the client's port.
bool ShutdownConnection(const httplib::Request& req) {
    for (int fd : OpenDescriptors()) {
        sockaddr_storage local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        // Fails for files, pipes and closed numbers, which are skipped this way.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
        if (PortOf(local) != req.local_port) continue;
        // The listening socket has the same local port but no peer, so it drops out here. A client
        // inside this same process holds the two ports the other way round and does not match
        // either.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
        if (PortOf(peer) != req.remote_port) continue;
        // Shut down but not closed: the descriptor still belongs to the HTTP library, which closes
        // it later. Closing it here would free the number for reuse, and the library could then
        // close somebody else's file.
        shutdown(fd, SHUT_RDWR);
        return true;
    }
    return false;
}

// Bytes that are no answer of any kind: fixed pseudo-random bytes, NUL and line ends included.
std::string GarbageBody() {
    // The seed is fixed, so the bytes are the same on each call and a failing test can be
    // repeated. The unsigned state wraps at 32 bits by design, and the top byte is used because
    // the low bits of such a generator repeat after short periods.
    std::string body(2048, '\0');
    std::uint32_t state = 0x4b454c4d;
    for (auto& ch : body) {
        state = state * 1664525u + 1013904223u;
        ch = static_cast<char>(state >> 24);
    }
    body[0] = '\x8b';  // never a valid first line
    return body;
}

// Byte `i` of an oversized answer: "O" and then endless 64-byte data lines of the line format.
char OversizeByte(std::uint64_t i) {
    // Computed from the position alone, so chunks may start anywhere. Bytes 0 and 1 are "O" and a
    // line end; byte 2 is 'D', 3 a tab, 4 to 64 are 'x', 65 ends the line, and 66 is the next 'D'.
    if (i < 2) return "O\n"[i];
    const auto j = (i - 2) % 64;
    return j == 0 ? 'D' : j == 1 ? '\t' : j == 63 ? '\n' : 'x';
}

// A code that is not in the table gives the bare number: 404 becomes "404 Not Found", 418 just
// "418".
std::string StatusText(int status) {
    static const std::map<int, const char*> reasons = {{301, "Moved Permanently"},
                                                       {302, "Found"},
                                                       {400, "Bad Request"},
                                                       {403, "Forbidden"},
                                                       {404, "Not Found"},
                                                       {408, "Request Timeout"},
                                                       {500, "Internal Server Error"},
                                                       {502, "Bad Gateway"},
                                                       {503, "Service Unavailable"},
                                                       {504, "Gateway Timeout"}};
    const auto it = reasons.find(status);
    return std::to_string(status) + (it != reasons.end() ? std::string(" ") + it->second : std::string());
}

// Accepts plain decimal digits, so signs, spaces and empty text fail. `value` is written only on
// success, which lets callers put a default there first.
bool ParseNumber(std::string_view text, long long& value, long long min, long long max) {
    // Twelve digits at most, so the sum below cannot overflow a long long. Leading zeros count
    // towards the limit.
    if (text.empty() || text.size() > 12) return false;
    long long v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    if (v < min || v > max) return false;
    value = v;
    return true;
}

}  // namespace

// Splits at the first colon: "delay:250" gives the name "delay" and the argument "250". A colon
// with nothing after it still counts as an argument, so "drop:" is rejected.
std::optional<Fault> ParseFault(std::string_view faultText) {
    const auto colon = faultText.find(':');
    const std::string_view name = faultText.substr(0, colon);
    const bool hasArgument = colon != std::string_view::npos;
    const std::string_view argument = hasArgument ? faultText.substr(colon + 1) : std::string_view();
    Fault fault;
    if (name == "status" && hasArgument && ParseNumber(argument, fault.value, 100, 599)) {
        fault.kind = Fault::Kind::Status;
        return fault;
    }
    if (name == "delay" && hasArgument && ParseNumber(argument, fault.value, 0, 3600000)) {
        fault.kind = Fault::Kind::Delay;
        return fault;
    }
    // The default goes in first and is overwritten by a valid argument: "oversize" keeps 32 MiB,
    // "oversize:100" gives 100 bytes. A bad argument rejects the whole text instead of falling
    // back to the default.
    if (name == "oversize") {
        fault.kind = Fault::Kind::Oversize;
        fault.value = kDefaultOversizeBytes;
        if (!hasArgument || ParseNumber(argument, fault.value, 1, 1LL << 40)) return fault;
        return std::nullopt;
    }
    // Reached also by "status" and "delay" with a bad number, which end here. The remaining names
    // take no argument.
    if (hasArgument) return std::nullopt;
    if (name == "redirect") return Fault{Fault::Kind::Redirect, 0};
    if (name == "drop") return Fault{Fault::Kind::Drop, 0};
    if (name == "garbage") return Fault{Fault::Kind::Garbage, 0};
    if (name == "cut") return Fault{Fault::Kind::Cut, 0};
    return std::nullopt;
}

bool ParseFaultAssignment(std::string_view text, std::string& path, Fault& fault) {
    // Splits at the last '=', since no fault text contains one while a path may: "/a=b=drop" is
    // the path "/a=b" with the fault "drop".
    const auto eq = text.rfind('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    const auto parsed = ParseFault(text.substr(eq + 1));
    const std::string_view p = text.substr(0, eq);
    // The test for eq == 0 above guarantees that p is not empty, as front() requires. Both outputs
    // stay untouched when the text is refused.
    if (!parsed || (p != "*" && p.front() != '/')) return false;
    path = std::string(p);
    fault = *parsed;
    return true;
}

// Compares text and numbers without any name lookup, so a host name other than "localhost" is
// refused even if it resolves to 127.0.0.1.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

// State shared by the public methods, the serving thread and the library's workers. It must
// outlive the server, whose handler refers to it.
struct SampleService::Impl {
    // Written by the constructor and just read afterwards, which is why handlers use it without a
    // lock. Settings that change while serving have their own members below.
    SampleServiceOptions options;
    // Set while the service is started; start() and stop() use it to tell whether there is
    // anything to do.
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // The port really bound, which differs from options.port when that is 0; -1 while not serving.
    int port = -1;
    std::string lastError;

    mutable std::mutex mutex;  // guards faults and log
    mutable std::condition_variable logChanged;
    std::map<std::string, Fault> faults;
    std::vector<RequestRecord> log;
    std::atomic<int> latencyMs{0};

    std::atomic<bool> stopping{false};
    // Separate from `mutex`, so that paused requests have nothing to do with access to the log and
    // the faults.
    std::mutex sleepMutex;
    std::condition_variable wake;

    std::string baseUrl() const {
        const std::string host = options.host.find(':') != std::string::npos && options.host.front() != '['
                                     ? "[" + options.host + "]"
                                     : options.host;
        return "http://" + host + ":" + std::to_string(port);
    }

    AnswerContext context() const { return AnswerContext{now(), baseUrl(), options.siteRoot, options.search, options.signingSeedHex, options.players}; }

    // Zero selects the clock, so the time 0 itself cannot be fixed; --asof therefore starts at 1.
    std::int64_t now() const {
        return options.fixedTime != 0 ? options.fixedTime : static_cast<std::int64_t>(std::time(nullptr));
    }

    // Sleeps, cut short by stop(); false when the service is stopping.
    bool pause(long long milliseconds) {
        if (milliseconds <= 0) return !stopping;
        std::unique_lock lock(sleepMutex);
        // The condition is checked before sleeping and after each wakeup, so a stop that came
        // earlier ends the wait at once and a spurious wakeup does not shorten it.
        wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping.load(); });
        return !stopping;
    }

    // An entry for the exact path wins over "*", so one path can behave differently from the rest.
    // A copy is returned, and the lock is not held while the request waits or is answered.
    std::optional<Fault> faultFor(const std::string& path) const {
        std::lock_guard lock(mutex);
        if (auto it = faults.find(path); it != faults.end()) return it->second;
        if (auto it = faults.find("*"); it != faults.end()) return it->second;
        return std::nullopt;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        {
            // Logged before the pause and the answer, with the target as sent, /moved included.
            // waitForRequests() can thus return while the answer is still pending.
            std::lock_guard lock(mutex);
            log.push_back({req.target, req.get_header_value("User-Agent")});
        }
        logChanged.notify_all();

        // Targets below /moved are where the redirect fault sends clients: answered normally.
        std::string target = req.target;
        std::optional<Fault> fault;
        if (target.rfind("/moved/", 0) == 0) {
            // Removes six characters and keeps the second slash: "/moved/ASP/x" becomes "/ASP/x".
            // No fault is looked up on this branch, so a redirect set for "*" does not loop.
            target.erase(0, 6);
        } else {
            fault = faultFor(ParseTarget(target).path);
        }

        // General latency and a delay fault add up: 200 ms of latency with "delay:1500" waits 1700
        // ms. Other faults wait for the latency as well.
        long long wait = latencyMs;
        if (fault && fault->kind == Fault::Kind::Delay) wait += fault->value;
        if (!pause(wait)) {
            ShutdownConnection(req);
            return;
        }

        if (fault) {
            switch (fault->kind) {
                case Fault::Kind::Status:
                    res.status = static_cast<int>(fault->value);
                    res.set_content("<html><head><title>" + StatusText(res.status) +
                                        "</title></head><body><h1>" + StatusText(res.status) +
                                        "</h1></body></html>\n",
                                    "text/html");
                    return;
                case Fault::Kind::Redirect:
                    // `target` still carries its query, so the redirected request asks for the
                    // same thing.
                    res.set_redirect(baseUrl() + "/moved" + target, 302);
                    res.set_content("<html><body>Moved</body></html>\n", "text/html");
                    return;
                case Fault::Kind::Drop:
                    ShutdownConnection(req);
                    // Should the socket not be found, fail the body so at least no answer arrives.
                    res.set_content_provider(
                        1, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                    return;
                case Fault::Kind::Garbage:
                    res.set_content(GarbageBody(), "text/plain");
                    return;
                case Fault::Kind::Oversize: {
                    const auto size = static_cast<std::size_t>(fault->value);
                    // The body is produced in chunks of at most 64 KiB as the library asks for
                    // them, so even a huge size needs little memory. The lambda runs after
                    // handle() has returned, hence the copy of `size`.
                    res.set_content_provider(
                        size, "text/plain",
                        [this, size](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                            // Ends the transfer early, so that stop() need not wait for a slow
                            // client to take the whole body.
                            if (stopping) return false;
                            const std::size_t n = std::min<std::size_t>({length, 1 << 16, size - offset});
                            std::string chunk(n, '\0');
                            for (std::size_t k = 0; k < n; ++k) chunk[k] = OversizeByte(offset + k);
                            return sink.write(chunk.data(), chunk.size());
                        });
                    return;
                }
                case Fault::Kind::Cut:
                    CutAnswer(AnswerFor(target, context()), res);
                    return;
                case Fault::Kind::Delay:
                    break;  // already waited; answer normally
            }
        }

        const SampleAnswer answer = AnswerFor(target, context());
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) res.set_header(name, value);
        res.set_content(answer.body, answer.contentType);
    }
};

// The live fault table and latency start as copies of the options. Later changes touch the copies,
// so clearFaults() also removes faults given at construction, and they do not come back on a
// restart.
SampleService::SampleService(SampleServiceOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->faults = impl_->options.faults;
    impl_->latencyMs = impl_->options.latencyMs;
}

// Stops first because the thread and the handlers use impl_, and destroying a thread that is still
// joinable would terminate the process.
SampleService::~SampleService() { stop(); }

// Does nothing but return the current port when already started. On failure no member but
// lastError has changed, so it can be called again with the same options.
int SampleService::start() {
    Impl& d = *impl_;
    if (d.server) return d.port;
    if (!d.options.allowRemote && !IsLoopbackHost(d.options.host)) {
        d.lastError = "refusing to serve on " + d.options.host + ", which is not a loopback address";
        return -1;
    }
    // A client that goes away while an answer is written must not end this process.
    std::signal(SIGPIPE, SIG_IGN);

    auto server = std::make_unique<httplib::Server>();
    // Enough workers that slowed-down answers run side by side (a friends refresh sends 20).
    server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // An idle kept-alive connection occupies a worker, so it is let go after two seconds.
    server->set_keep_alive_timeout(2);
    // One route catches the GET requests; paths are told apart later, by the fault lookup and
    // AnswerFor.
    server->Get(".*", [&d](const httplib::Request& req, httplib::Response& res) { d.handle(req, res); });
    // The library listens with a queue of five pending connections, so a burst of twenty
    // (a friends refresh) would leave some in the client's one-second connect retry. The
    // listening socket is noted here and its queue lengthened once it listens.
    int listeningSocket = -1;
    // Runs during the bind below, while the local variable it refers to still exists.
    server->set_socket_options([&listeningSocket](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listeningSocket = sock;
    });

    int port = d.options.port;
    if (port == 0) {
        port = server->bind_to_any_port(d.options.host);
    } else if (!server->bind_to_port(d.options.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        d.lastError = "cannot listen on " + d.options.host + ":" + std::to_string(d.options.port);
        return -1;
    }
    if (listeningSocket >= 0) ::listen(listeningSocket, 128);
    // Cleared before the thread starts, or requests after a restart would be cut off as if the
    // service were still stopping.
    d.stopping = false;
    d.port = port;
    // Has to be in place before the thread starts, since the thread reaches the server through
    // d.server.
    d.server = std::move(server);
    d.thread = std::thread([&d] { d.server->listen_after_bind(); });
    // Waits for the accept loop, for up to 5000 sleeps of a millisecond, so that callers normally
    // get the port of a server that is already running and can be stopped.
    for (int i = 0; i < 5000 && !d.server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    d.lastError.clear();
    return port;
}

void SampleService::stop() {
    Impl& d = *impl_;
    if (!d.server) return;
    {
        // Set under the lock so that a pause cannot check the flag, miss the notification and then
        // sleep its full time.
        std::lock_guard lock(d.sleepMutex);
        d.stopping = true;
    }
    d.wake.notify_all();
    d.server->stop();
    // The thread uses d.server until it ends, so the join must come before the reset.
    if (d.thread.joinable()) d.thread.join();
    d.server.reset();
    d.port = -1;
}

int SampleService::port() const { return impl_->port; }

// Empty before start() and after stop(), when there is no port to name.
std::string SampleService::baseUrl() const { return impl_->port > 0 ? impl_->baseUrl() : std::string(); }

std::string SampleService::lastError() const { return impl_->lastError; }

// Text that is not understood leaves the fault already set for the path in force.
bool SampleService::setFault(const std::string& path, std::string_view faultText) {
    const auto fault = ParseFault(faultText);
    if (!fault) return false;
    setFault(path, *fault);
    return true;
}

void SampleService::setFault(const std::string& path, const Fault& fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[path] = fault;
}

// Removes just this entry; a fault set for "*" then applies to the path again.
void SampleService::clearFault(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.erase(path);
}

void SampleService::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// Read once per request, so requests already waiting keep their old delay.
void SampleService::setLatencyMs(int latencyMs) { impl_->latencyMs = latencyMs; }

std::vector<RequestRecord> SampleService::requestLog() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

void SampleService::clearRequestLog() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

// Counts what is in the log now, earlier requests included; call clearRequestLog() first to wait
// for new ones. The lock is released while waiting, so handlers can append.
bool SampleService::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->logChanged.wait_for(lock, timeout, [&] { return impl_->log.size() >= count; });
}

// Stops at the first error and reports that one. Options read up to then stay in the result, so
// check `error` before using them.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    auto& o = result.options;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=', so "--fault=/x=drop" gives the name "--fault" and the value
        // "/x=drop".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.erase(eq);
        }
        auto take = [&]() -> std::optional<std::string> {
            if (value) return value;
            // Advances the loop's own index, so the value is not read as an option next. It is
            // taken as it stands, even when it begins with dashes.
            if (i + 1 < args.size()) return args[++i];
            result.error = name + " needs a value";
            return std::nullopt;
        };
        // Converts to the type of the target, an int for the port and 64 bits for the time. The
        // target keeps its default on an error.
        auto number = [&](long long min, long long max, auto& target) {
            const auto text = take();
            long long v = 0;
            if (!text) return;
            if (!ParseNumber(*text, v, min, max)) {
                result.error = name + ": not a number from " + std::to_string(min) + " to " +
                               std::to_string(max) + ": " + *text;
                return;
            }
            target = static_cast<std::remove_reference_t<decltype(target)>>(v);
        };
        if (name == "--help" || name == "-h") {
            result.help = true;
        } else if (name == "--port") {
            number(0, 65535, o.port);
        } else if (name == "--latency-ms") {
            number(0, 3600000, o.latencyMs);
        } else if (name == "--asof") {
            number(1, 99999999999LL, o.fixedTime);
        } else if (name == "--host") {
            if (auto v = take()) o.host = *v;
        } else if (name == "--signing-key") {
            if (auto v = take()) {
                o.signingSeedHex = ReadSigningSeed(*v);
                if (o.signingSeedHex.empty()) result.error = "cannot read a signing key from " + *v;
            }
        } else if (name == "--site-root") {
            if (auto v = take()) o.siteRoot = *v;
        } else if (name == "--search-order") {
            if (auto v = take(); v && !ParseSearchOrder(*v, o.search.order))
                result.error = "--search-order: expected exact-first, score or nickname: " + *v;
        } else if (name == "--players") {
            if (auto v = take(); v && !ParsePlayerSet(*v, o.players))
                result.error = "--players: expected all or second: " + *v;
        } else if (name == "--ascii-search") {
            o.search.asciiOnly = true;
        } else if (name == "--allow-remote") {
            o.allowRemote = true;
        } else if (name == "--fault") {
            if (auto v = take()) {
                std::string path;
                Fault fault;
                if (ParseFaultAssignment(*v, path, fault)) {
                    // The option can be repeated for several paths; for the same path the last one
                    // wins.
                    o.faults[path] = fault;
                } else {
                    result.error =
                        "--fault: expected PATH=SPEC, SPEC one of status:<code>, redirect, delay:<ms>, "
                        "drop, garbage, oversize[:<bytes>]: " +
                        *v;
                }
            }
        } else {
            result.error = "unknown argument: " + args[i];
        }
    }
    return result;
}

std::string Usage() {
    return "Usage: kelmora-sample-service [options]\n"
           "Serves sample player statistics, monitor pages and the update site on a loopback address.\n\n"
           "  --port N            port to listen on; 0 (default) picks a free one\n"
           "  --host H            address to listen on (default 127.0.0.1)\n"
           "  --allow-remote      allow a host that is not a loopback address\n"
           "  --latency-ms N      delay every answer by N milliseconds\n"
           "  --site-root DIR     serve the update site from DIR (version.xml, lng.xml, mirrors.xml,\n"
           "                      lng/, req/ or data/, dl/); missing parts are built in\n"
           "  --signing-key FILE  sign installers that have no .sig file with this Ed25519 seed\n"
           "                      (64 hex digits; a test key only)\n"
           "  --asof SECONDS      answer with this Unix time instead of the clock\n"
           "  --fault PATH=SPEC   break the answers of PATH (\"*\": every path); SPEC is one of\n"
           "                      status:<code>, redirect, delay:<ms>, drop, garbage, oversize[:<bytes>],\n"
           "                      cut (the whole length announced, half of the body sent)\n"
           "  --search-order O    order of the player search: exact-first (default), score, nickname\n"
           "  --ascii-search      strip letters outside ASCII from search texts and match\n"
           "                      nicknames folded to ASCII\n"
           "  --players SET       the players this service knows: all (default) or second (half of\n"
           "                      them), so that two services started side by side differ\n"
           "  --help              show this text\n\n"
           "Prints \"listening on <address>\" once it serves; stops on SIGINT or SIGTERM.\n";
}

}  // namespace kelmora::sample
