/*
 * Provides two loopback servers for client tests. TestHttpServer wraps httplib: its worker threads
 * record each GET request, look up a reply by path and send it whole, delayed, in pieces or cut
 * off, while the test thread reads the record. One mutex guards what these threads share, and one
 * condition variable wakes both tests waiting for requests and replies being delayed. RawTcpServer
 * works on plain sockets and either sends fixed bytes or leaves connections unaccepted. Both pick
 * their port in start() and end their thread in stop().
 */
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace kelmora::test {

namespace {

// Comparing the sizes first keeps std::equal from reading past the end of b. The casts matter
// because tolower is undefined for negative char values.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Port 0 asks the system for a free port; boundPort() then tells which one it chose.
sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int boundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
    return ntohs(a.sin_port);
}

}  // namespace

// Returns the first match. A missing header and an empty one both give an empty string;
// hasHeader() tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (equalsIgnoringCase(k, name)) return v;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& kv) { return equalsIgnoringCase(kv.first, name); });
}

std::string RecordedRequest::param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

Reply Reply::text(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Reply Reply::redirect(std::string location, int status) {
    Reply r;
    r.status = status;
    r.location = std::move(location);
    r.body = "moved";
    return r;
}

// mutex guards handlers, requests and stopping; changed is signalled when a request is recorded
// and when stopping is set.
struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Handler> handlers;
    std::vector<RecordedRequest> requests;
    bool stopping = false;
};

TestHttpServer::TestHttpServer() : impl_(std::make_unique<Impl>()) {}

TestHttpServer::~TestHttpServer() { stop(); }

// Waits on the condition variable instead of sleeping, so stop() can cut a long delay short. Do
// not call it with the mutex held, since it locks the mutex itself.
void TestHttpServer::pause(int ms) {
    if (ms <= 0) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return impl_->stopping; });
}

int TestHttpServer::start() {
    Impl& d = *impl_;
    // This runs on the library's threads, possibly several at once.
    d.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r;
        r.method = req.method;
        r.target = req.target;
        r.path = req.path;
        r.version = req.version;
        r.headers.insert(req.headers.begin(), req.headers.end());
        r.params.insert(req.params.begin(), req.params.end());
        Handler handler;
        {
            // The handler is copied under the lock and called after it is released, so a slow one
            // does not hold up other requests and may itself call on() or requests().
            std::lock_guard<std::mutex> lock(impl_->mutex);
            impl_->requests.push_back(r);
            auto it = impl_->handlers.find(r.path);
            if (it != impl_->handlers.end()) handler = it->second;
        }
        // The request is announced before its reply is made, so waitForRequests() can return while
        // the client is still waiting for the answer.
        impl_->changed.notify_all();
        const Reply reply = handler ? handler(r) : Reply::text("not here", 404);
        pause(reply.delayMs);

        res.status = reply.status;
        if (!reply.location.empty()) res.set_header("Location", reply.location);
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        const bool streamed = reply.pieces > 1 || reply.pieceDelayMs > 0 || reply.chunked || reply.dropMidway;
        // An empty body has no pieces to send, so it goes out at once, even with dropMidway set.
        if (!streamed || reply.body.empty()) {
            res.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        // The library calls the providers after this handler has returned, so they share ownership
        // of the body.
        const auto body = std::make_shared<std::string>(reply.body);
        // Rounds up: 10 bytes in 3 pieces gives 4, so 4, 4 and 2 are sent. Rounding can also yield
        // fewer pieces than asked: 5 bytes in 4 pieces go out as 2, 2 and 1. The max avoids a
        // division by zero.
        const size_t piece = (body->size() + std::max(1, reply.pieces) - 1) / std::max(1, reply.pieces);
        auto writePiece = [this, body, piece, reply](size_t offset, httplib::DataSink& sink) {
            // With 10 bytes in pieces of 4, dropMidway sends 4, then 1, and stops at offset 5.
            // This check also keeps the subtraction from half the size below from wrapping around.
            if (reply.dropMidway && offset >= body->size() / 2) return false;  // closes the connection
            pause(reply.pieceDelayMs);
            size_t n = std::min(piece, body->size() - offset);
            if (reply.dropMidway) n = std::min(n, body->size() / 2 - offset);
            return sink.write(body->data() + offset, n);
        };
        if (reply.chunked) {
            res.set_chunked_content_provider(reply.contentType,
                                             [body, writePiece](size_t offset, httplib::DataSink& sink) {
                                                 // A chunked reply announces no length, so the
                                                 // provider itself has to report the end.
                                                 if (offset >= body->size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return writePiece(offset, sink);
                                             });
        } else {
            res.set_content_provider(body->size(), reply.contentType,
                                     [writePiece](size_t offset, size_t, httplib::DataSink& sink) {
                                         return writePiece(offset, sink);
                                     });
        }
    });
    // The library listens with a backlog of 5, which drops the connections of a burst of
    // requests for a second; the listening socket gets a longer queue once bound.
    int listenFd = -1;
    // Setting this callback replaces the library's own socket options, hence the SO_REUSEADDR
    // here. It runs during the bind below, which is how listenFd gets its value.
    d.server.set_socket_options([&listenFd](socket_t fd) {
        listenFd = fd;
        const int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    port_ = d.server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return port_ = -1;
    // Calling listen again on a listening socket just changes its queue length.
    if (listenFd >= 0) listen(listenFd, 128);
    d.thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() before the thread has entered the accept loop does nothing, and the join in
    // stop() would then wait forever: a test that sends no request can get there first.
    for (int i = 0; i < 5000 && !d.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// The order matters: delayed replies are woken first, as the join would otherwise wait for their
// pauses to run out. The flag is set under the mutex so that a pause about to begin waiting cannot
// miss the signal. The joinable test lets the destructor follow an explicit stop().
void TestHttpServer::stop() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

QString TestHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void TestHttpServer::on(const std::string& path, Reply reply) {
    // The explicit Handler type selects the other overload; the reply is copied for every request.
    on(path, Handler([reply](const RecordedRequest&) { return reply; }));
}

// Replaces an earlier handler for the path. The lookup happens per request, so this also works
// while the server runs.
void TestHttpServer::on(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->handlers[path] = std::move(handler);
}

// Hands out a copy, which the caller can read while further requests arrive.
std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->requests;
}

// n counts all requests recorded so far, not new ones, so the call returns at once when enough
// have already come. False means the time ran out.
bool TestHttpServer::waitForRequests(size_t n, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return impl_->requests.size() >= n; });
}

RawTcpServer::RawTcpServer(Mode mode, std::string bytes) : mode_(mode), bytes_(std::move(bytes)) {}

RawTcpServer::~RawTcpServer() { stop(); }

// After a failure the descriptors opened so far stay in the members, where stop() closes them.
int RawTcpServer::start() {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return -1;
    sockaddr_in a = loopback(0);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
    if (listen(listenFd_, mode_ == Mode::NeverAccept ? 0 : 16) != 0) return -1;
    port_ = boundPort(listenFd_);
    if (mode_ == Mode::NeverAccept) {
        // One completed connection fills an accept queue of length 0; nobody accepts it, so
        // the handshake of every later connection stalls.
        fillerFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to = loopback(port_);
        if (connect(fillerFd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return -1;
        return port_;
    }
    thread_ = std::thread([this] { serve(); });
    return port_;
}

// Serves one connection at a time. The 50 ms polls bound how long a change of stopping_ goes
// unnoticed.
void RawTcpServer::serve() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Read the request head (bounded in time), answer, close.
        std::string head;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Searching the whole head finds a blank line that is split between two reads. If the
        // client sends no complete head, the loop ends at the deadline or when the client closes,
        // and the bytes are sent all the same.
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline &&
               !stopping_) {
            pollfd q{fd, POLLIN, 0};
            if (poll(&q, 1, 50) <= 0) continue;
            char buf[1024];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        // With no bytes set, the connection closes without an answer. MSG_NOSIGNAL keeps a client
        // that has already gone from ending the test process with SIGPIPE.
        if (!bytes_.empty()) (void)!send(fd, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
        close(fd);
    }
}

// The thread is joined before the listening socket closes because serve() still polls it.
// Resetting the descriptors to -1 keeps a second call from closing them again.
void RawTcpServer::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (fillerFd_ >= 0) close(fillerFd_);
    if (listenFd_ >= 0) close(listenFd_);
    fillerFd_ = listenFd_ = -1;
}

QString RawTcpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

// Nothing holds the port once the socket is closed, so connections to it are refused until some
// process binds it and listens.
int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a = loopback(0);
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) port = boundPort(fd);
    close(fd);
    return port;
}

}  // namespace kelmora::test
