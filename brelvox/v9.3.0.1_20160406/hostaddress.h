// The one reading of a host address ("tcp://host:port") that both the open
// parameters' validation and the vendor login go by.
#ifndef NORVANE_BRELVOX_HOSTADDRESS_H_
#define NORVANE_BRELVOX_HOSTADDRESS_H_

#include <cstdint>
#include <string>

namespace Norvane {
namespace TradeApi {

// What keeps an address from naming a server, in the order validation finds it.
enum class HostAddressFault {
    None,
    Address,  // no ':' at all, or nothing before it: ErrHostAddress
    Port,     // nothing after the ':': ErrHostPort
};

struct HostAddress {
    // The address with a scheme of exactly three characters and "://" removed;
    // any other beginning is kept as it stands.
    std::string Rest;
    // Rest before its first ':' (all of Rest when there is none).
    std::string Host;
    // Rest behind its first ':' (empty when there is none).
    std::string PortText;
    // PortText read as a decimal integer the way atoi does (leading blanks and
    // a sign accepted, reading stops at the first non-digit, 0 when there is no
    // number) but held to the int32 range instead of overflowing.
    int32_t Port = 0;
    HostAddressFault Fault = HostAddressFault::None;
};

// Reads any text, valid or not: the login takes Host and Port of an address
// validation let through, validation takes Fault.
HostAddress ReadHostAddress(const std::string& address);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_HOSTADDRESS_H_
