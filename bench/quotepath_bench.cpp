// The market adapter converts every vendor quote into its one Tick on the
// vendor's callback thread, so the cost of ToTick bounds the quote rate a
// host can receive. The snapshot is what a venue sends for a busy futures
// contract: codes, a time stamp with milliseconds and a full 20-level book.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"
#include "vendorapi/internal/unaligned.h"

namespace {

using Norvane::TradeApi::Tick;
using Norvane::TradeApi::ToTick;
using Norvane::VendorApi::internal::StoreDouble;
using Norvane::VendorApi::internal::StoreInt64;
using Norvane::VendorApi::internal::StoreUint64;

template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

QuoteSnapshot CopperQuote() {
    QuoteSnapshot quote;
    std::memset(&quote, 0, sizeof(quote));
    PutText(quote.ExchangeCode, "SHFE");
    quote.CommodityType = 'F';
    PutText(quote.CommodityCode, "cu");
    PutText(quote.ContractCode, "cu1812");
    PutText(quote.DateTimeStamp, "2018-07-16 21:05:09.123");

    const double last = 51230.0;
    const double tickSize = 10.0;
    StoreDouble(quote.PreClosePrice, 51010.0);
    StoreDouble(quote.PreSettlePrice, 51040.0);
    StoreUint64(quote.PreOpenInterest, 171204);
    StoreDouble(quote.OpenPrice, 51100.0);
    StoreDouble(quote.LastPrice, last);
    StoreDouble(quote.HighPrice, 51390.0);
    StoreDouble(quote.LowPrice, 50980.0);
    StoreDouble(quote.UpperLimitPrice, 54100.0);
    StoreDouble(quote.LowerLimitPrice, 47980.0);
    StoreInt64(quote.Volume, 48211);
    StoreDouble(quote.Turnover, 12349875500.0);
    StoreUint64(quote.OpenInterest, 172930);
    StoreDouble(quote.AveragePrice, 51226.4);
    StoreDouble(quote.ClosePrice, 0.0);
    StoreDouble(quote.SettlePrice, 0.0);
    StoreInt64(quote.LastVolume, 4);
    for (int level = 0; level < 20; ++level) {
        StoreDouble(quote.BidPrice[level], last - tickSize * (level + 1));
        StoreInt64(quote.BidVolume[level], 5 + 3 * level);
        StoreDouble(quote.AskPrice[level], last + tickSize * level);
        StoreInt64(quote.AskVolume[level], 7 + 2 * level);
    }
    StoreDouble(quote.ImpliedBidPrice, 0.0);
    StoreInt64(quote.ImpliedBidVolume, 0);
    StoreDouble(quote.ImpliedAskPrice, 0.0);
    StoreInt64(quote.ImpliedAskVolume, 0);
    StoreInt64(quote.InsideVolume, 23890);
    StoreInt64(quote.OutsideVolume, 24321);
    StoreDouble(quote.ChangeValue, last - 51040.0);
    StoreDouble(quote.ChangeRate, (last - 51040.0) / 51040.0);
    StoreDouble(quote.Swing, (51390.0 - 50980.0) / 51040.0);
    StoreInt64(quote.TotalBidVolume, 1450);
    StoreInt64(quote.TotalAskVolume, 1180);
    return quote;
}

// As the adapter does it: every quote converted into the same Tick.
void BM_ToTick(benchmark::State& state) {
    const QuoteSnapshot quote = CopperQuote();
    Tick tick;
    for (auto _ : state) {
        ToTick(quote, tick);
        benchmark::DoNotOptimize(tick);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToTick);

}  // namespace
