#pragma once
// Replies of the test HTTP server taken from the sample service's answers, with an optional
// override a test sets to break or replace some of them. The server calls it from its own
// threads, so the override is guarded.
#include <functional>
#include <mutex>
#include <optional>

#include "support/test_http_server.h"
#include "answers.h"

namespace kelmora::test {

class SampleReplies {
public:
    // A replacement reply for a request, or nothing to let the sample answer stand.
    using Override = std::function<std::optional<Reply>(const RecordedRequest&)>;

    Reply operator()(const RecordedRequest& r) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (override_) {
                if (auto reply = override_(r)) return *reply;
            }
        }
        const sample::SampleAnswer a = sample::AnswerFor(r.target, sample::AnswerContext{1700000000, "", ""});
        Reply reply = Reply::text(a.body, a.status);
        for (const auto& [name, value] : a.headers) reply.headers.emplace_back(name, value);
        return reply;
    }

    void setOverride(Override o) {
        std::lock_guard<std::mutex> lock(mutex_);
        override_ = std::move(o);
    }

private:
    std::mutex mutex_;
    Override override_;
};

}  // namespace kelmora::test
