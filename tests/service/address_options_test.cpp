// The address options shared by the program and kelmora-cli.
#include "service/address_options.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Takes each address option through AddressOverrides: field() returns a pointer to the slot for
// that option, the test writes an address into it, and applyTo() puts it over a set of defaults.
// The member pointer in each row tells which address has to change.
TEST(AddressOverrides, EachOptionFillsItsOwnAddressAndOnlyGivenOnesReplace) {
    const struct {
        const char* option;
        QString ServiceAddresses::*address;
    } cases[] = {{"--stats-url", &ServiceAddresses::stats},
                 {"--gamemonitor-url", &ServiceAddresses::gameMonitor},
                 {"--bf2monitor-url", &ServiceAddresses::bf2Monitor},
                 {"--serverlist-url", &ServiceAddresses::serverList},
                 {"--update-url", &ServiceAddresses::update}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Made anew for each row, so an address given for one option cannot reach the check of the
        // next.
        AddressOverrides overrides;
        QString* field = overrides.field(QString::fromLatin1(c.option));
        ASSERT_NE(field, nullptr);
        *field = QStringLiteral("http://127.0.0.1:9");
        ServiceAddresses addresses = ServiceAddresses::Defaults();
        const ServiceAddresses defaults = addresses;
        overrides.applyTo(addresses);
        EXPECT_EQ(addresses.*c.address, "http://127.0.0.1:9");
        for (const auto& other : cases) {
            if (other.address != c.address) {
                EXPECT_EQ(addresses.*other.address, defaults.*other.address) << other.option;
            }
        }
    }
    AddressOverrides overrides;
    // A name has to match in full: "--stats" is only the start of "--stats-url", and "stats-url"
    // lacks the dashes, so both get a null pointer.
    for (const char* notOne : {"--stats", "--url", "--home", "stats-url", ""})
        EXPECT_EQ(overrides.field(QString::fromLatin1(notOne)), nullptr) << notOne;
}

}  // namespace
}  // namespace kelmora
