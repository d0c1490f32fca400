// Any bytes as a run of position rows, gathered and netted as a position
// query delivers them. Properties: one position per (exchange, commodity,
// contract); its net is the bought less the sold quantity of its rows; after
// netting at most one side is non-zero and it equals the net's magnitude.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/traderecords_fuzz.h"
#include "vendorapi/internal/unaligned.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    using Fuzzing::FieldText;
    TradeApi::PositionMap positions;
    std::map<std::string, std::pair<int64_t, int64_t>> sums;  // bought, sold
    do {
        Fuzzing::RecordOf<PositionRecord> bytes(data, size);
        const PositionRecord& row = bytes.Get();
        TradeApi::AccumulatePosition(positions, row);
        std::string key = FieldText(row.ExchangeCode, 11) + " " +
                          FieldText(row.CommodityCode, 11) + " " + FieldText(row.ContractCode, 11);
        int64_t quantity = VendorApi::internal::LoadUint32(bytes.At(202));
        auto& sum = sums[key];
        if (row.Side == 'B') {
            sum.first += quantity;
        } else if (row.Side == 'S') {
            sum.second += quantity;
        }
        size_t used = size < sizeof(PositionRecord) ? size : sizeof(PositionRecord);
        data += used;
        size -= used;
    } while (size > 0);

    FUZZ_CHECK(positions.size() == sums.size());
    for (auto& entry : positions) {
        TradeApi::Position& position = entry.second;
        auto sum = sums.find(entry.first);
        FUZZ_CHECK(sum != sums.end());
        FUZZ_CHECK(entry.first ==
                   position.ExchangeID + " " + position.ProductID + " " + position.InstrumentID);
        TradeApi::NetPosition(position);
        const int64_t net = sum->second.first - sum->second.second;
        FUZZ_CHECK(position.NetVolume == net);
        FUZZ_CHECK(position.BuyVolume == 0 || position.SellVolume == 0);
        FUZZ_CHECK(position.BuyVolume - position.SellVolume == net);
        FUZZ_CHECK(position.BuyVolume >= 0 && position.SellVolume >= 0);
    }
    return 0;
}
