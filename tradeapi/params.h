// The records a host fills to open an adapter (OpenParams) and to name an
// account or an instrument (QueryParams). Members named Reserved* belong to the
// record and travel with every copy, but the library never reads or writes
// them. The member order is part of the interface the host is built against.
#ifndef NORVANE_TRADEAPI_PARAMS_H_
#define NORVANE_TRADEAPI_PARAMS_H_

#include <cstdint>
#include <map>
#include <string>

#include "tradeapi/codes.h"

namespace Norvane {
namespace TradeApi {

struct OpenParams {
    OpenParams() = default;
    OpenParams(const OpenParams&) = default;
    OpenParams& operator=(const OpenParams&) = default;
    virtual ~OpenParams() = default;

    std::string UserID;
    std::string Password;
    // Host, ":" and port, optionally preceded by a three-character scheme and
    // "://" ("tcp://10.0.0.1:7171").
    std::string HostAddress;
    std::string ReservedText1;
    int32_t ReservedInt1 = 0;
    // Vendor texts (names, status messages) are converted from GBK to UTF-8
    // when set and passed on as the vendor's bytes otherwise.
    bool IsUtf8 = false;
    bool ReservedFlag1 = true;
    // Keys read by the adapters: "CacheFolder" and "AuthCode". A key that is
    // present counts even when its value is empty.
    std::map<std::string, std::string> Configs;
};

// Which members a request reads is said at each operation of IMarket and
// ITrade; three trade queries read none.
struct QueryParams {
    QueryParams() = default;
    QueryParams(const QueryParams&) = default;
    QueryParams& operator=(const QueryParams&) = default;
    virtual ~QueryParams() = default;

    std::string AccountID;
    std::string ReservedText1;
    std::string ExchangeID;
    std::string ReservedText2;
    std::string InstrumentID;
    int32_t ProductType = ProductKind::Future;
    std::string ProductID;
    std::string ReservedText3;
    std::string ReservedText4;
    std::string ReservedText5;
    std::string ReservedText6;
    std::string ReservedText7;
    std::string ReservedText8;
    std::string ReservedText9;
    int32_t ReservedInt1 = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_PARAMS_H_
