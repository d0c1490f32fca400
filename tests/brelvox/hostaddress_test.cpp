/*
 * Checks that ReadHostAddress splits an address into the text after an optional scheme (Rest), the
 * Host before the first ':', the PortText after it, a numeric Port and a Fault. The first test
 * walks whole addresses through a table. The second keeps the host fixed and varies only the port
 * text, so that it pins down how the number is read and clamped. Every case is wrapped in
 * SCOPED_TRACE, so a failure names the input that caused it.
 */
#include "brelvox/v9.3.0.1_20160406/hostaddress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Norvane {
namespace TradeApi {
namespace {

constexpr HostAddressFault kNone = HostAddressFault::None;
constexpr HostAddressFault kAddress = HostAddressFault::Address;
constexpr HostAddressFault kPort = HostAddressFault::Port;

TEST(HostAddressTest, AddressesAreReadIntoTheirParts) {
    struct Case {
        std::string address;
        std::string rest;
        std::string host;
        std::string portText;
        int32_t port;
        HostAddressFault fault;
    };
    // The table sets the fault rules. A missing ':' or an empty host gives Address, and an empty
    // host wins over an empty port: ":" gives Address, not Port. A host with an empty port text
    // gives Port. A port text that is not a number, as in "ab:cd", reads as port 0 with no fault.
    const Case cases[] = {
        {"tcp://h:1", "h:1", "h", "1", 1, kNone},
        {"tcp://10.0.0.1:7171", "10.0.0.1:7171", "10.0.0.1", "7171", 7171, kNone},
        {"h:1", "h:1", "h", "1", 1, kNone},
        {"10.0.0.1:7171", "10.0.0.1:7171", "10.0.0.1", "7171", 7171, kNone},
        {"xyz://h:1", "h:1", "h", "1", 1, kNone},  // any three characters are a scheme
        {"abc://", "", "", "", 0, kAddress},
        {"tcp://", "", "", "", 0, kAddress},
        {"tcp://:7171", ":7171", "", "7171", 7171, kAddress},
        {"tcp://host:", "host:", "host", "", 0, kPort},
        // A four-character scheme is not one: the address is read whole.
        {"abcd://h:7171", "abcd://h:7171", "abcd", "//h:7171", 0, kNone},
        // Shorter than a scheme and its "://": read whole.
        {"ab://", "ab://", "ab", "//", 0, kNone},
        {":1", ":1", "", "1", 1, kAddress},
        {":", ":", "", "", 0, kAddress},
        {":7171", ":7171", "", "7171", 7171, kAddress},
        {"h:", "h:", "h", "", 0, kPort},
        {"a:", "a:", "a", "", 0, kPort},
        {"ab:", "ab:", "ab", "", 0, kPort},
        {"h", "h", "h", "", 0, kAddress},
        {"abc", "abc", "abc", "", 0, kAddress},
        {"host7171", "host7171", "host7171", "", 0, kAddress},
        {"", "", "", "", 0, kAddress},
        {"ab:cd", "ab:cd", "ab", "cd", 0, kNone},
        // Only the first ':' splits.
        {"h:1:2", "h:1:2", "h", "1:2", 1, kNone},
        {"xyz://a:b:c", "a:b:c", "a", "b:c", 0, kNone},
    };
    // Every field is compared, even for faulted cases, so the partial split a fault leaves behind
    // is also fixed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const HostAddress read = ReadHostAddress(c.address);
        EXPECT_EQ(read.Rest, c.rest);
        EXPECT_EQ(read.Host, c.host);
        EXPECT_EQ(read.PortText, c.portText);
        EXPECT_EQ(read.Port, c.port);
        EXPECT_EQ(read.Fault, c.fault);
    }
}

// The port is read as atoi reads a number, except that it never overflows.
TEST(HostAddressTest, PortIsReadLikeAtoiButHeldToTheInt32Range) {
    struct Case {
        std::string portText;
        int32_t port;
    };
    // A port is read after leading whitespace and one sign, up to the first non-digit. So "0x10"
    // stops at 'x' and gives 0. Out-of-range values clamp: "2147483648" becomes 2147483647, and
    // "-2147483649" becomes INT32_MIN.
    const Case cases[] = {
        {"7171", 7171},
        {"71x", 71},
        {"x", 0},
        {" 42", 42},
        {"  +12x", 12},
        {"\t\n 9", 9},
        {"-5", -5},
        {"+-5", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.portText);
        const HostAddress read = ReadHostAddress("tcp://h:" + c.portText);
        EXPECT_EQ(read.Host, "h");
        EXPECT_EQ(read.PortText, c.portText);
        EXPECT_EQ(read.Port, c.port);
        EXPECT_EQ(read.Fault, kNone);
    }
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
