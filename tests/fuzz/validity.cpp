// The quick validity tests of every request kind, and the service's error text.
#include "fuzz_support.h"
#include "service/text_decoding.h"
#include "service/validity.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString body = DecodeAnswer(fuzz::bytes(data, size));
    const bool serviceError = IsServiceError(body);
    for (int kind = -1; kind <= 12; ++kind) {
        const bool rejected = IsAnswerRejected(static_cast<RequestKind>(kind), body);
        // A service error is rejected by every kind the service answers; web pages and
        // unknown kinds are never rejected here.
        if (kind >= 0 && kind <= 9 && serviceError) FUZZ_CHECK(rejected);
        if (kind < 0 || kind > 9) FUZZ_CHECK(!rejected);
    }
    const QString text = ServiceErrorText(body);
    FUZZ_CHECK(text.size() <= 200);
    FUZZ_CHECK(serviceError || text.isEmpty());
    for (QChar c : text) FUZZ_CHECK(c.unicode() >= 32 && c.unicode() != 127);
    return 0;
}
