// The smallest host of the installed package: creates a market adapter through
// the export, opens it on the vendor library installed beside the adapter
// (the stand-in's simulated venue), waits for one tick and closes. Exit
// status 0 means every step worked; otherwise it says which did not.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"

using namespace Norvane::TradeApi;

namespace {

// Both waits give up after this long, so a silent adapter ends the run with a failure instead of
// hanging.
constexpr std::chrono::seconds kPatience(60);

// Keeps the open result and the tick count under one mutex, and wakes main through changed_
// whenever either changes, so main can block on them.
class WaitingListener : public MarketListener {
public:
    void OnNotify(const NotifyParams& params) override {
        // Every notification is printed with its errors, so a failing step leaves its reasons on
        // stdout before the exit message.
        std::printf("notify %d result %d", params.Action, params.Result);
        for (const ErrorInfo& error : params.Errors) {
            std::printf(" %s(%s)", error.Name.c_str(), error.Code.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
        // Only the Open result is kept; other notifications are just printed.
        if (params.Action == NotifyAction::Open) {
            std::lock_guard<std::mutex> lock(mutex_);
            openResult_ = params.Result;
            changed_.notify_all();
        }
    }
    void OnSubscribed(const QueryParams&) override {}
    void OnUnsubscribed(const QueryParams&) override {}
    void OnTick(const Tick& tick) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first tick is printed; later ones only raise the count.
        if (ticks_ == 0) {
            std::printf("tick %s %s %.2f\n", tick.InstrumentID.c_str(), tick.UpdateTime.c_str(),
                        tick.LastPrice);
        }
        ++ticks_;
        changed_.notify_all();
    }

    bool OpenSucceeded() {
        std::unique_lock<std::mutex> lock(mutex_);
        // On a timeout openResult_ is still UnsetInt32, which is not Success, so a missing answer
        // counts as a failed open.
        changed_.wait_for(lock, kPatience, [this] { return openResult_ != UnsetInt32; });
        return openResult_ == NotifyResult::Success;
    }
    bool TickArrived() {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for with a predicate returns the predicate's final value, so false means no tick
        // came within kPatience.
        return changed_.wait_for(lock, kPatience, [this] { return ticks_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int32_t openResult_ = UnsetInt32;
    long ticks_ = 0;
};

int Fail(const char* step) {
    std::fprintf(stderr, "host: %s\n", step);
    return 1;
}

}  // namespace

int main() {
    // The vendor cache goes below the current folder.
    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance("", nullptr));
    if (!market) {
        return Fail("no adapter from Norvane_CreateMarketInstance");
    }
    // Index 1 must match exactly; index 0 is printed only.
    std::printf("%s / %s\n", market->Version(0), market->Version(1));
    if (std::strcmp(market->Version(1), "DUZEri 9.3.0.1_20160406") != 0) {
        return Fail("unexpected vendor interface version");
    }
    WaitingListener listener;
    market->SetListener(&listener);

    OpenParams params;
    params.UserID = "demo";
    params.Password = "demo";
    params.HostAddress = "tcp://127.0.0.1:7171";
    // Open reports through OnNotify rather than by return value, so success is read from the
    // listener.
    market->Open(params);
    if (!listener.OpenSucceeded()) {
        return Fail("the adapter did not open (see the reports above)");
    }

    QueryParams instrument;
    instrument.ExchangeID = "SHFE";
    instrument.ProductID = "cu";
    instrument.InstrumentID = "1809";
    instrument.ProductType = ProductKind::Future;
    market->Subscribe(instrument);
    if (!listener.TickArrived()) {
        return Fail("no tick arrived");
    }

    // market was declared before listener, so by default the listener would be destroyed first.
    // Closing, detaching and resetting here keeps the adapter from holding a dangling listener
    // pointer.
    market->Close();
    market->SetListener(nullptr);
    market.reset();
    std::printf("host: done\n");
    return 0;
}
