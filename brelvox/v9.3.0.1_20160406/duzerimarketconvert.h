// Pure conversions of the market adapter between product records and the
// quote library's byte records.
#ifndef NORVANE_BRELVOX_DUZERIMARKETCONVERT_H_
#define NORVANE_BRELVOX_DUZERIMARKETCONVERT_H_

#include <cstdint>
#include <string>

#include "tradeapi/tradeapi.h"
#include "vendorapi/TapQuoteAPI.h"

namespace Norvane {
namespace TradeApi {

// The logon record: user id and password cut to 20 bytes, the two 'N' flags.
QuoteLogonRecord MakeQuoteLogonRecord(const OpenParams& params);

// The contract key of a subscription: exchange, commodity type, commodity and
// contract codes (each cut to 10 bytes) and the two 'N' flags.
QuoteContractKey MakeContractKey(const QueryParams& params);

// What a subscription answer names: a default QueryParams with the exchange,
// commodity and contract codes of the record filled in (none when it is null).
QueryParams ToQueryParams(const QuoteSubscribeAnswerRecord* answer);

// Writes every member of `tick` that a quote carries; the reserved members are
// left as they are. Called on a Tick that holds the defaults of the reserved
// members, the result equals a fresh conversion of `quote` alone.
void ToTick(const QuoteSnapshot& quote, Tick& tick);

// ToTick without the three texts of the time stamp (TradeDate, UpdateTime,
// QuoteDate), which it leaves as they are: the copying part of a conversion.
void ToTickExceptTime(const QuoteSnapshot& quote, Tick& tick);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERIMARKETCONVERT_H_
