// The market part: opens a market adapter, subscribes instruments and prints
// every report and tick until N ticks have arrived or Ctrl-C.
#include <chrono>
#include <cstdio>
#include <memory>

#include "examples/event_wait.h"
#include "examples/notify_line.h"
#include "examples/parts.h"
#include "tradeapi/tradeapi.h"

using namespace Norvane::TradeApi;

namespace {

struct MarketState {
    int32_t openResult = UnsetInt32;
    long ticks = 0;
};

// Prints every report and tick; the part waits on it for the open and the ticks.
class PrintingListener : public MarketListener {
public:
    void OnNotify(const NotifyParams& params) override {
        PrintNotify(params);
        int32_t outcome = OpenOutcome(params);
        if (outcome != UnsetInt32) {
            state_.Change([&](MarketState& state) { state.openResult = outcome; });
        }
    }
    void OnSubscribed(const QueryParams& params) override {
        std::printf("subscribed %s %s %s\n", params.ExchangeID.c_str(), params.ProductID.c_str(),
                    params.InstrumentID.c_str());
    }
    void OnUnsubscribed(const QueryParams& params) override {
        std::printf("unsubscribed %s %s %s\n", params.ExchangeID.c_str(), params.ProductID.c_str(),
                    params.InstrumentID.c_str());
    }
    void OnTick(const Tick& tick) override {
        std::printf("tick %s %s%s %s %s last=%.2f bid=%.2fx%lld ask=%.2fx%lld volume=%lld\n",
                    tick.ExchangeID.c_str(), tick.ProductID.c_str(), tick.InstrumentID.c_str(),
                    tick.TradeDate.c_str(), tick.UpdateTime.c_str(), tick.LastPrice,
                    tick.BidPrice[0], static_cast<long long>(tick.BidVolume[0]), tick.AskPrice[0],
                    static_cast<long long>(tick.AskVolume[0]), static_cast<long long>(tick.Volume));
        std::fflush(stdout);
        state_.Change([](MarketState& state) { ++state.ticks; });
    }

    // The Open result, or UnsetInt32 when none came within the wait.
    int32_t WaitForOpen(std::chrono::seconds limit) {
        state_.WaitUntil([](const MarketState& state) { return state.openResult != UnsetInt32; },
                         limit);
        return state_.Snapshot().openResult;
    }

    // True once `count` ticks came; false on Ctrl-C, which no report announces,
    // so the wait looks at it every tenth of a second.
    bool WaitForTicks(long count) {
        auto enough = [count](const MarketState& state) { return state.ticks >= count; };
        while (!state_.WaitUntil(enough, std::chrono::milliseconds(100))) {
            if (Interrupted()) {
                return false;
            }
        }
        return true;
    }

private:
    Guarded<MarketState> state_;
};

}  // namespace

RunResult RunMarket(const Connection& connection, const MarketOptions& options) {
    PrintingListener listener;
    std::unique_ptr<IMarket> market(
        Norvane_CreateMarketInstance(connection.folder.c_str(), nullptr));
    std::printf("%s, %s\n", market->Version(0), market->Version(1));
    market->SetListener(&listener);

    OpenParams params;
    params.UserID = connection.user;
    params.Password = connection.password;
    params.HostAddress = connection.host;
    market->Open(params);
    int32_t opened = listener.WaitForOpen(connection.wait);
    if (opened != NotifyResult::Success) {
        if (opened == UnsetInt32) {
            PrintGaveUp("the market adapter's open", connection.wait);
        } else {
            std::fprintf(stderr, "could not open the market adapter (see the reports above)\n");
        }
        market.reset();
        return RunResult::Failed;
    }

    for (const QueryParams& instrument : options.instruments) {
        market->Subscribe(instrument);
    }
    bool complete = listener.WaitForTicks(options.ticks);
    for (const QueryParams& instrument : options.instruments) {
        market->Unsubscribe(instrument);
    }
    market->Close();
    market->SetListener(nullptr);
    return complete ? RunResult::Done : RunResult::Interrupted;
}
