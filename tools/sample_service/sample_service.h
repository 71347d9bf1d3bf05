#pragma once
// A local statistics service for tests, benchmarks and the README's run command.
#include <memory>
#include <string>

namespace kelmora::sample {

struct SampleServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;          // 0: pick a free port
    int latencyMs = 0;     // added to every answer
    std::string siteRoot;  // folder served under /kelmora/ (update site); empty: built-in
};

class SampleService {
public:
    explicit SampleService(SampleServiceOptions options = {});
    ~SampleService();
    // Starts serving on a background thread; returns the port, or -1 on failure.
    int start();
    void stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelmora::sample
