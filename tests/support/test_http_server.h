#pragma once
// Loopback servers for tests that talk HTTP: a cpp-httplib server with per-path answers and
// fault injection, and a raw TCP listener for answers no HTTP server would give.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelmora::test {

// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string target;                               // path and query as sent, still percent-encoded
    std::string path;                                 // decoded path
    std::string version;                              // "HTTP/1.1"
    std::multimap<std::string, std::string> headers;  // names as sent
    std::multimap<std::string, std::string> params;   // decoded query parameters

    std::string header(const std::string& name) const;  // case-insensitive; "" when absent
    bool hasHeader(const std::string& name) const;
    std::string param(const std::string& name) const;  // "" when absent
};

// What the server does with a request.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string location;     // sent as Location when not empty (redirects)
    int delayMs = 0;          // pause before the answer starts
    int pieces = 1;           // the body goes out in this many pieces ...
    int pieceDelayMs = 0;     // ... with this pause before each one
    bool chunked = false;     // no Content-Length: chunked transfer encoding
    bool dropMidway = false;  // announce the whole body, send half of it, then close
    std::vector<std::pair<std::string, std::string>> headers = {};  // further answer headers

    static Reply text(std::string body, int status = 200);
    static Reply redirect(std::string location, int status = 302);
};

class TestHttpServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    TestHttpServer();
    ~TestHttpServer();  // stops

    // Serves on 127.0.0.1 at a free port on a background thread; returns the port or -1.
    int start();
    // Wakes every paused answer and stops serving.
    void stop();
    int port() const { return port_; }
    QString baseUrl() const;  // "http://127.0.0.1:<port>"

    // The answer for a path (exact match, without query). Unknown paths answer 404.
    void on(const std::string& path, Reply reply);
    void on(const std::string& path, Handler handler);

    std::vector<RecordedRequest> requests() const;
    // Waits (at most timeoutMs) until at least n requests have arrived.
    bool waitForRequests(size_t n, int timeoutMs) const;

    // Pauses the calling server thread for ms, or less when the server stops.
    void pause(int ms);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

// A loopback listener that does not speak HTTP: it answers every connection with fixed
// bytes (possibly none) and closes it, or never accepts at all.
class RawTcpServer {
public:
    enum class Mode {
        Reply,        // read the request, write `bytes`, close
        NeverAccept,  // keep the accept queue full: new connections never complete
    };
    explicit RawTcpServer(Mode mode, std::string bytes = {});
    ~RawTcpServer();
    int start();  // port or -1
    void stop();
    int port() const { return port_; }
    QString baseUrl() const;

private:
    void serve();
    Mode mode_;
    std::string bytes_;
    int listenFd_ = -1;
    int fillerFd_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A port on 127.0.0.1 that was free a moment ago (for programs that need a port number
// before they listen).
int FreeLoopbackPort();

}  // namespace kelmora::test
