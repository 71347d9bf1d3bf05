// Connection failures described for a user: the causes no loopback server can produce.
#include "service/connection_error.h"

#include <gtest/gtest.h>

using namespace kelmora;

namespace {

// Checks the text of connection failures: AddressOfUrl() cuts a URL down to host and port, with 80
// for http and 443 for https when none is written, and returns text that is no URL unchanged.
// DescribeConnectionFailure() turns such an address into a sentence.
TEST(ConnectionError, AddressNamesHostAndPortWithTheSchemesDefault) {
    const struct {
        const char* url;
        const char* address;
    } cases[] = {
        {"http://stats.example.org/ASP/getplayerinfo.aspx", "stats.example.org:80"},
        {"https://stats.example.org/x", "stats.example.org:443"},
        {"http://127.0.0.1:41357/x", "127.0.0.1:41357"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressOfUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.address)) << c.url;
}

TEST(ConnectionError, UnknownHostIsNamedWithoutItsPort) {
    // The port goes in but must not come out: a name lookup fails before any port matters.
    const QString text = DescribeConnectionFailure(ConnectionFailure::HostNotFound, QStringLiteral("stats.example.org:80"));
    EXPECT_EQ(text, QStringLiteral("Connection error: the host stats.example.org was not found. Check the spelling of "
                                   "the address and that this computer is connected to the internet."));
}

}  // namespace
