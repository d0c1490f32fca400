#include "brelvox/v9.3.0.1_20160406/hostaddress.h"

#include <climits>
#include <cstdlib>

namespace Norvane {
namespace TradeApi {

namespace {

const std::string kSchemeSeparator = "://";
constexpr size_t kSchemeLength = 3;

std::string StripAddressScheme(const std::string& address) {
    const size_t prefix = kSchemeLength + kSchemeSeparator.size();
    if (address.size() >= prefix &&
        address.compare(kSchemeLength, kSchemeSeparator.size(), kSchemeSeparator) == 0) {
        return address.substr(prefix);
    }
    return address;
}

int32_t ReadPort(const std::string& text) {
    // strtoll has defined results where atoi overflows; the value is then
    // held to the int32 range.
    long long port = std::strtoll(text.c_str(), nullptr, 10);
    if (port > INT32_MAX) {
        port = INT32_MAX;
    } else if (port < INT32_MIN) {
        port = INT32_MIN;
    }
    return static_cast<int32_t>(port);
}

}  // namespace

HostAddress ReadHostAddress(const std::string& address) {
    HostAddress result;
    result.Rest = StripAddressScheme(address);
    const size_t colon = result.Rest.find(':');
    result.Host = result.Rest.substr(0, colon);
    // The Address fault is checked first: ":80" gets Address, and "a:" gets Port.
    if (colon == std::string::npos || colon == 0) {
        result.Fault = HostAddressFault::Address;
    } else if (colon == result.Rest.size() - 1) {
        result.Fault = HostAddressFault::Port;
    }
    // The port is still read when there is a fault, so ":80" gives Port 80.
    if (colon != std::string::npos) {
        result.PortText = result.Rest.substr(colon + 1);
        result.Port = ReadPort(result.PortText);
    }
    return result;
}

}  // namespace TradeApi
}  // namespace Norvane
