// Any bytes as the vendor's order record, converted as an order report is.
// Properties: every field comes from its offset (texts bounded by their
// field), the reference is the server flag, "_" and the order number, the
// remaining volume never exceeds the volume, and the converters give only
// values of their tables.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>

#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/traderecords_fuzz.h"
#include "vendorapi/internal/unaligned.h"

// The first byte selects the text conversion and the remaining bytes form the record, zero-padded
// when short.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    using Fuzzing::FieldText;
    // Without this check an empty input would read a flag byte that does not exist.
    if (size == 0) {
        return 0;
    }
    // Only the low bit counts, so a flag byte of 0x03 turns UTF-8 conversion on and 0x02 leaves it
    // off.
    const bool isUtf8 = (data[0] & 1) != 0;
    Fuzzing::RecordOf<OrderInfoRecord> bytes(data + 1, size - 1);
    const OrderInfoRecord& record = bytes.Get();
    TradeApi::Order order = TradeApi::ToOrder(record, isUtf8);

    FUZZ_CHECK(order.AccountID == FieldText(record.Account, sizeof(record.Account)));
    FUZZ_CHECK(order.ExchangeID == FieldText(record.ExchangeCode, sizeof(record.ExchangeCode)));
    FUZZ_CHECK(order.ProductID == FieldText(record.CommodityCode, sizeof(record.CommodityCode)));
    FUZZ_CHECK(order.InstrumentID == FieldText(record.ContractCode, sizeof(record.ContractCode)));
    // The size test guards the indexing; a server flag 'A' with order number "123" must give
    // "A_123".
    FUZZ_CHECK(order.OrderRef.size() >= 2 && order.OrderRef[0] == record.ServerFlag &&
               order.OrderRef[1] == '_' &&
               order.OrderRef.substr(2) ==
                   FieldText(record.OrderNumber, sizeof(record.OrderNumber)));
    const uint32_t quantity = VendorApi::internal::LoadUint32(bytes.At(193));
    const uint32_t filled = VendorApi::internal::LoadUint32(bytes.At(830));
    FUZZ_CHECK(order.Volume == static_cast<int64_t>(quantity));
    // The unsigned subtraction would wrap, so filled beyond quantity must give 0: quantity 5 with
    // filled 7 gives 0, with filled 2 gives 3.
    FUZZ_CHECK(order.RemainingVolume == (filled <= quantity ? quantity - filled : 0));
    const double price = VendorApi::internal::LoadDouble(bytes.At(169));
    // The bits are compared rather than using ==, because == fails on a NaN price and does not
    // separate -0.0 from 0.0.
    FUZZ_CHECK(std::memcmp(&order.Price, &price, sizeof(price)) == 0);
    using TradeApi::OpenCloseKind;
    using TradeApi::OrderKind;
    using TradeApi::OrderStatus;
    using TradeApi::PriceCondition;
    using TradeApi::Side;
    // A count of 1 means the status is one of the listed values; any other value breaks the
    // property.
    FUZZ_CHECK(std::set<int32_t>({OrderStatus::Filled, OrderStatus::PartlyFilled,
                                  OrderStatus::Working, OrderStatus::CancelPending,
                                  OrderStatus::Cancelled, OrderStatus::Accepted, OrderStatus::Sent})
                   .count(order.Status) == 1);
    FUZZ_CHECK(order.Direction == Side::Buy || order.Direction == Side::Sell);
    FUZZ_CHECK(std::set<int32_t>({OpenCloseKind::Open, OpenCloseKind::Close,
                                  OpenCloseKind::CloseToday, OpenCloseKind::Neither})
                   .count(order.OpenCloseType) == 1);
    FUZZ_CHECK(std::set<int32_t>(
                   {OrderKind::Normal, OrderKind::Iceberg, OrderKind::Ghost, OrderKind::Other})
                   .count(order.OrderType) == 1);
    FUZZ_CHECK(order.PriceCond == PriceCondition::Market ||
               order.PriceCond == PriceCondition::Limit);
    // With UTF-8 on, the message is expected to be converted, so only the raw case can be compared
    // with the field text.
    if (!isUtf8) {
        FUZZ_CHECK(order.StatusMessage ==
                   FieldText(record.StateMessage, sizeof(record.StateMessage)));
    }
    // Members the record does not fill keep their defaults.
    const TradeApi::Order fresh;
    // A default-constructed Order supplies the expected defaults, so a change to those defaults
    // does not break this check.
    FUZZ_CHECK(order.ProductType == fresh.ProductType && order.TimeCond == fresh.TimeCond &&
               order.HedgeType == fresh.HedgeType && order.ActionType == fresh.ActionType);
    return 0;
}
