// The market adapter converts every vendor quote into its one Tick on the
// vendor's callback thread, so the cost of ToTick bounds the quote rate a
// host can receive. The snapshot is what a venue sends for a busy futures
// contract: codes, a time stamp with milliseconds and a full 20-level book.
// Run it once per TZ setting of the host (UTC, Asia/Shanghai,
// America/New_York, unset): the C library's local-time calls cost very
// differently in each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"
#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"
#include "vendorapi/internal/unaligned.h"

namespace {

using Norvane::TradeApi::AdapterState;
using Norvane::TradeApi::DUZEriMarket;
using Norvane::TradeApi::MarketListener;
using Norvane::TradeApi::NotifyParams;
using Norvane::TradeApi::QueryParams;
using Norvane::TradeApi::Tick;
using Norvane::TradeApi::ToTick;
using Norvane::TradeApi::ToTickExceptTime;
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

// Stamps as a session sends them: one date, the time of day advancing by
// half a second from 09:00:00.000. The benchmarks cycle through them, so the
// trading date stays put while the time moves on, as on a real session.
std::vector<std::string> SessionStamps() {
    std::vector<std::string> stamps;
    for (int step = 0; step < 8192; ++step) {
        const int millis = 9 * 3600 * 1000 + step * 500;
        char text[32];
        std::snprintf(text, sizeof(text), "2018-07-16 %02d:%02d:%02d.%03d", millis / 3600000,
                      millis / 60000 % 60, millis / 1000 % 60, millis % 1000);
        stamps.push_back(text);
    }
    return stamps;
}

// Runs `convert` once per iteration on the copper quote carrying the next stamp.
template <typename Convert>
void RunSession(benchmark::State& state, Convert convert) {
    const std::vector<std::string> stamps = SessionStamps();
    QuoteSnapshot quote = CopperQuote();
    Tick tick;
    size_t next = 0;
    for (auto _ : state) {
        PutText(quote.DateTimeStamp, stamps[next]);
        next = next + 1 < stamps.size() ? next + 1 : 0;
        convert(quote, tick);
        benchmark::DoNotOptimize(tick);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// As the adapter does it: every quote converted into the same Tick.
void BM_QuoteToTick(benchmark::State& state) {
    RunSession(state, [](const QuoteSnapshot& quote, Tick& tick) { ToTick(quote, tick); });
}
BENCHMARK(BM_QuoteToTick);

// The floor: every member copied, the codes assigned bounded, the time stamp
// not converted at all.
void BM_QuoteCopyFloor(benchmark::State& state) {
    RunSession(state,
               [](const QuoteSnapshot& quote, Tick& tick) { ToTickExceptTime(quote, tick); });
}
BENCHMARK(BM_QuoteCopyFloor);

// The plain road with the C library's own parts: sscanf of the stamp, mktime
// of its fields as standard time, localtime_r and strftime of the instant,
// then the same copy as the floor.
void RoadTimeTexts(const QuoteSnapshot& quote, Tick& tick) {
    std::tm fields;
    std::memset(&fields, 0, sizeof(fields));
    int micro = 0;
    char stamp[sizeof(quote.DateTimeStamp) + 1];
    std::memcpy(stamp, quote.DateTimeStamp, sizeof(quote.DateTimeStamp));
    stamp[sizeof(quote.DateTimeStamp)] = '\0';
    std::sscanf(stamp, "%4d-%2d-%2d %2d:%2d:%2d.%6d", &fields.tm_year, &fields.tm_mon,
                &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &micro);
    benchmark::DoNotOptimize(micro);
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = 0;
    const std::time_t instant = std::mktime(&fields);
    std::tm local;
    std::memset(&local, 0, sizeof(local));
    localtime_r(&instant, &local);
    char date[16];
    char clock[16];
    tick.TradeDate.assign(date, std::strftime(date, sizeof(date), "%Y%m%d", &local));
    tick.UpdateTime.assign(clock, std::strftime(clock, sizeof(clock), "%H:%M:%S", &local));
    tick.QuoteDate = tick.TradeDate;
}

void BM_QuotePartsRoad(benchmark::State& state) {
    RunSession(state, [](const QuoteSnapshot& quote, Tick& tick) {
        ToTickExceptTime(quote, tick);
        RoadTimeTexts(quote, tick);
    });
}
BENCHMARK(BM_QuotePartsRoad);

// The road of one quote through the adapter, as the vendor's thread takes it:
// the callback's boundary, the open test, the conversion into the adapter's
// own Tick and one call of the listener, which only looks at the Tick. Its
// cost beside BM_QuoteToTick is what the adapter adds to every quote.
class IdleQuoteApi : public ITapQuoteAPI {
public:
    int32_t SetCallback(ITapQuoteAPINotify*) override { return 0; }
    int32_t SetServer(const char*, int32_t) override { return 0; }
    int32_t RequestLogin(const QuoteLogonRecord*) override { return 0; }
    int32_t RequestDisconnect() override { return 0; }
    int32_t UnusedSlot4() override { return 0; }
    int32_t UnusedSlot5() override { return 0; }
    int32_t RequestSubscribe(uint32_t*, const QuoteContractKey*) override { return 0; }
    int32_t RequestUnsubscribe(uint32_t*, const QuoteContractKey*) override { return 0; }
};

class TickReader : public MarketListener {
public:
    void OnNotify(const NotifyParams&) override {}
    void OnSubscribed(const QueryParams&) override {}
    void OnUnsubscribed(const QueryParams&) override {}
    void OnTick(const Tick& tick) override { benchmark::DoNotOptimize(tick.LastPrice); }
};

// An opened market adapter over the idle vendor object.
class OpenedMarket : public DUZEriMarket {
public:
    explicit OpenedMarket(ITapQuoteAPI* api) {
        MakeApi([api] { return api; });
        SetState(static_cast<int32_t>(AdapterState::Opened));
    }
    // Closed while this class's FreeApi still answers: the vendor object is
    // not the vendor library's and must not be freed through it.
    ~OpenedMarket() override { Close(); }
    void FreeApi(ITapQuoteAPI*) override {}
};

void BM_QuoteNoticeToListener(benchmark::State& state) {
    IdleQuoteApi api;
    TickReader listener;
    OpenedMarket market(&api);
    market.SetListener(&listener);
    ITapQuoteAPINotify& vendorSide = market;
    const std::vector<std::string> stamps = SessionStamps();
    QuoteSnapshot quote = CopperQuote();
    size_t next = 0;
    for (auto _ : state) {
        PutText(quote.DateTimeStamp, stamps[next]);
        next = next + 1 < stamps.size() ? next + 1 : 0;
        vendorSide.QuoteNotice(&quote);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuoteNoticeToListener);

}  // namespace
