// Any bytes as the vendor's fill record, converted as a fill report is.
// Properties: every field comes from its offset, texts bounded by their field
// and never converted, the fill time passed on as it stands.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/traderecords_fuzz.h"
#include "vendorapi/internal/unaligned.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    using Fuzzing::FieldText;
    Fuzzing::RecordOf<FillRecord> bytes(data, size);
    const FillRecord& record = bytes.Get();
    TradeApi::TradeOrder fill = TradeApi::ToTradeOrder(record);

    FUZZ_CHECK(fill.ExchangeID == FieldText(record.ExchangeCode, sizeof(record.ExchangeCode)));
    FUZZ_CHECK(fill.ProductID == FieldText(record.CommodityCode, sizeof(record.CommodityCode)));
    FUZZ_CHECK(fill.InstrumentID == FieldText(record.ContractCode, sizeof(record.ContractCode)));
    FUZZ_CHECK(fill.OrderID == FieldText(record.OrderID, sizeof(record.OrderID)));
    FUZZ_CHECK(fill.TradeID == FieldText(record.FillID, sizeof(record.FillID)));
    FUZZ_CHECK(fill.TradeTime == FieldText(record.FillTime, sizeof(record.FillTime)));
    FUZZ_CHECK(fill.Volume == static_cast<int64_t>(VendorApi::internal::LoadUint32(bytes.At(365))));
    const double price = VendorApi::internal::LoadDouble(bytes.At(357));
    FUZZ_CHECK(std::memcmp(&fill.Price, &price, sizeof(price)) == 0);
    FUZZ_CHECK(fill.Direction ==
               (record.Direction == 'S' ? TradeApi::Side::Sell : TradeApi::Side::Buy));
    return 0;
}
