// Pure conversions of the trade adapter between product records and the trade
// library's byte records: the order characters in both directions, the
// request records, and the order, fill, fund, contract and position rows.
#ifndef NORVANE_BRELVOX_DUZERITRADECONVERT_H_
#define NORVANE_BRELVOX_DUZERITRADECONVERT_H_

#include <cstdint>
#include <string>
#include <unordered_map>

#include "brelvox/v9.3.0.1_20160406/commoditycache.h"
#include "tradeapi/tradeapi.h"
#include "vendorapi/iTapTradeAPI.h"

namespace Norvane {
namespace TradeApi {

// --- Product values to vendor characters. A value without a character gives
// the byte 0xFF; only the order type has its own marker, 0xFE.
constexpr char kNoOrderType = static_cast<char>(0xFE);
constexpr char kNoCharacter = static_cast<char>(0xFF);

// A normal order takes its character from the price condition; an iceberg
// is '9', a ghost 'A'.
char ToOrderTypeChar(int32_t orderType, int32_t priceCond);
char ToPriceCondChar(int32_t priceCond);
char ToTimeCondChar(int32_t timeCond);
char ToDirectionChar(int32_t direction);
char ToOpenCloseTypeChar(int32_t openCloseType);
char ToHedgeTypeChar(int32_t hedgeType);

// --- Vendor characters to product values; a character without an entry gives
// the table's fallback.
int32_t ToActionType(char vendorAction);
int32_t ToOrderType(char vendorOrderType);
int32_t ToPriceCond(char vendorOrderType);
int32_t ToDirection(char vendorDirection);
int32_t ToOpenCloseType(char vendorOpenClose);
int32_t ToOrderStatus(char vendorState);

// The markers of a value the host has not set.
inline bool IsUnset(double value) {
    return value != value;
}
inline bool IsUnset(int64_t value) {
    return value == UnsetInt64;
}

// --- Request records.
// User id and password cut to 20 bytes, the 'N' flag.
TradeLogonRecord MakeTradeLogonRecord(const OpenParams& params);
// The fixed characters and counts every new order carries.
NewOrderRecord MakeNewOrderRecord();
// The placing column: `account` (the logged-in user id) at the front, the
// order's codes, characters, price and quantity, `orderTypeChar` at 90.
// Placing has refused an order whose texts do not fit their fields.
void FillNewOrderRecord(NewOrderRecord& record, const Order& order, const std::string& account,
                        char orderTypeChar);
// The server flag is the first byte before the reference's first "_" (0 when
// there is none), the order number what follows that "_".
CancelOrderRecord MakeCancelOrderRecord(const std::string& orderRef);
FundQueryRecord MakeFundQueryRecord(const QueryParams& params);
ContractQueryRecord MakeContractQueryRecord(const QueryParams& params);

// --- Rows.
Order ToOrder(const OrderInfoRecord& record, bool isUtf8);
TradeOrder ToTradeOrder(const FillRecord& record);
// "YYMMDDhhmmss" to "20YY-MM-DD hh:mm:ss"; characters after the twelfth are
// dropped. A text shorter than 10 characters is returned as it stands.
std::string ToDateTimeText(const char* text);
Account ToAccount(const FundRecord& record);
// Not yet completed from the commodity cache.
Instrument ToInstrument(const ContractRecord& record, bool isUtf8);
// Completes an instrument of `record` from the commodity entry of its
// exchange, commodity type and commodity: the sizes, and the commodity's name
// followed directly by the contract code. Without an entry it is left alone.
void CompleteFromCache(const CommodityCache& cache, const ContractRecord& record, bool isUtf8,
                       Instrument& instrument);

// Gross buy and sell sums per instrument, keyed by exchange, blank,
// commodity, blank and contract code.
using PositionMap = std::unordered_map<std::string, Position>;
void AccumulatePosition(PositionMap& positions, const PositionRecord& record);
// Nets the two sums: at most one side stays non-zero, NetVolume keeps the sign.
void NetPosition(Position& position);

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERITRADECONVERT_H_
