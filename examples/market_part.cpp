// The market part: opens a market adapter, subscribes instruments and prints
// every report and the first N ticks, or stops at Ctrl-C. Every wait is
// bounded by the connection's: a venue that stops answering ends the part.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "examples/event_wait.h"
#include "examples/notify_line.h"
#include "examples/parts.h"
#include "tradeapi/tradeapi.h"

using namespace Norvane::TradeApi;

namespace {

struct MarketState {
    int32_t openResult = UnsetInt32;
    // The Subscribe reports so far and the result of the last. Such a report
    // does not name its instrument, so the part asks for one at a time and
    // takes each report as the answer for the last it asked for.
    size_t subscribeReports = 0;
    int32_t subscribeResult = UnsetInt32;
    long ticks = 0;
};

enum class TickWait { Enough, Silent, Interrupted };

void PrintTick(const Tick& tick) {
    std::printf("tick %s %s%s %s %s last=%.2f bid=%.2fx%lld ask=%.2fx%lld volume=%lld\n",
                tick.ExchangeID.c_str(), tick.ProductID.c_str(), tick.InstrumentID.c_str(),
                tick.TradeDate.c_str(), tick.UpdateTime.c_str(), tick.LastPrice, tick.BidPrice[0],
                static_cast<long long>(tick.BidVolume[0]), tick.AskPrice[0],
                static_cast<long long>(tick.AskVolume[0]), static_cast<long long>(tick.Volume));
    std::fflush(stdout);
}

std::string Listed(const std::vector<QueryParams>& instruments) {
    std::string text;
    for (const QueryParams& instrument : instruments) {
        text += (text.empty() ? "" : ", ") + InstrumentText(instrument);
    }
    return text;
}

// Prints every report and the first `wanted` ticks; the part waits on it for
// the open, each subscription and the ticks.
class PrintingListener : public MarketListener {
public:
    explicit PrintingListener(long wanted) : wanted_(wanted) {}

    void OnNotify(const NotifyParams& params) override {
        PrintNotify(params);
        int32_t outcome = OpenOutcome(params);
        state_.Change([&](MarketState& state) {
            if (outcome != UnsetInt32) {
                state.openResult = outcome;
            } else if (params.Action == NotifyAction::Subscribe) {
                ++state.subscribeReports;
                state.subscribeResult = params.Result;
            }
        });
    }
    void OnSubscribed(const QueryParams& params) override {
        std::printf("subscribed %s %s %s\n", params.ExchangeID.c_str(), params.ProductID.c_str(),
                    params.InstrumentID.c_str());
    }
    void OnUnsubscribed(const QueryParams& params) override {
        std::printf("unsubscribed %s %s %s\n", params.ExchangeID.c_str(), params.ProductID.c_str(),
                    params.InstrumentID.c_str());
    }
    // Ticks go on coming, on several vendor threads, until the part has
    // unsubscribed: counting and printing under one lock keeps them to the
    // count asked for.
    void OnTick(const Tick& tick) override {
        state_.Change([&](MarketState& state) {
            if (state.ticks < wanted_) {
                PrintTick(tick);
                ++state.ticks;
            }
        });
    }

    // The Open result, or UnsetInt32 when none came within the wait.
    int32_t WaitForOpen(std::chrono::seconds limit) {
        state_.WaitUntil([](const MarketState& state) { return state.openResult != UnsetInt32; },
                         limit);
        return state_.Snapshot().openResult;
    }

    size_t SubscribeReports() { return state_.Snapshot().subscribeReports; }

    // The result of the first Subscribe report after the first `before`, or
    // UnsetInt32 when none came within the wait.
    int32_t WaitForSubscribeReport(size_t before, std::chrono::seconds limit) {
        auto answered = [before](const MarketState& state) {
            return state.subscribeReports > before;
        };
        if (!state_.WaitUntil(answered, limit)) {
            return UnsetInt32;
        }
        return state_.Snapshot().subscribeResult;
    }

    // Until the count is reached, Ctrl-C, or `limit` passes without a tick.
    // Ctrl-C comes with no report, so the wait looks at it every tenth of a
    // second.
    TickWait WaitForTicks(std::chrono::seconds limit) {
        using Clock = std::chrono::steady_clock;
        long seen = state_.Snapshot().ticks;
        Clock::time_point deadline = Clock::now() + limit;
        while (true) {
            state_.WaitUntil(
                [&](const MarketState& state) {
                    return state.ticks != seen || state.ticks >= wanted_;
                },
                std::chrono::milliseconds(100));
            long ticks = state_.Snapshot().ticks;
            if (ticks >= wanted_) {
                return TickWait::Enough;
            }
            if (Interrupted()) {
                return TickWait::Interrupted;
            }
            if (ticks != seen) {
                seen = ticks;
                deadline = Clock::now() + limit;
            } else if (Clock::now() >= deadline) {
                return TickWait::Silent;
            }
        }
    }

private:
    const long wanted_;
    Guarded<MarketState> state_;
};

// Subscribes the instruments one at a time into `taken` or `refused`; false
// when one had no answer within the wait.
bool SubscribeEach(IMarket& market, PrintingListener& listener, const MarketOptions& options,
                   std::chrono::seconds wait, std::vector<QueryParams>& taken,
                   std::vector<QueryParams>& refused) {
    for (const QueryParams& instrument : options.instruments) {
        size_t before = listener.SubscribeReports();
        market.Subscribe(instrument);
        int32_t result = listener.WaitForSubscribeReport(before, wait);
        if (result == UnsetInt32) {
            PrintGaveUp("the answer to the subscription of " + InstrumentText(instrument), wait);
            return false;
        }
        (result == NotifyResult::Success ? taken : refused).push_back(instrument);
    }
    return true;
}

// Subscribes, then waits for the ticks. A refused instrument is only its
// report as long as another one quotes.
RunResult Quote(IMarket& market, PrintingListener& listener, const MarketOptions& options,
                std::chrono::seconds wait, std::vector<QueryParams>& taken) {
    std::vector<QueryParams> refused;
    if (!SubscribeEach(market, listener, options, wait, taken, refused)) {
        return RunResult::Failed;
    }
    if (taken.empty()) {
        for (const QueryParams& instrument : refused) {
            std::fprintf(stderr, "the subscription of %s was refused (see the reports above)\n",
                         InstrumentText(instrument).c_str());
        }
        return RunResult::Failed;
    }
    switch (listener.WaitForTicks(wait)) {
        case TickWait::Enough:
            return RunResult::Done;
        case TickWait::Interrupted:
            return RunResult::Interrupted;
        case TickWait::Silent:
        default:
            PrintGaveUp("a tick of " + Listed(taken), wait);
            return RunResult::Failed;
    }
}

}  // namespace

RunResult RunMarket(const Connection& connection, const MarketOptions& options) {
    PrintingListener listener(options.ticks);
    std::unique_ptr<IMarket> market(
        Norvane_CreateMarketInstance(connection.folder.c_str(), nullptr));
    std::printf("%s, %s\n", market->Version(0), market->Version(1));
    market->SetListener(&listener);

    OpenParams params;
    params.UserID = connection.user;
    params.Password = connection.password;
    params.HostAddress = connection.host;
    market->Open(params);
    RunResult result = RunResult::Failed;
    std::vector<QueryParams> taken;
    int32_t opened = listener.WaitForOpen(connection.wait);
    if (opened == UnsetInt32) {
        PrintGaveUp("the market adapter's open", connection.wait);
    } else if (opened != NotifyResult::Success) {
        std::fprintf(stderr, "could not open the market adapter (see the reports above)\n");
    } else {
        result = Quote(*market, listener, options, connection.wait, taken);
    }
    for (const QueryParams& instrument : taken) {
        market->Unsubscribe(instrument);
    }
    market->Close();
    market->SetListener(nullptr);
    return result;
}
