// norvane-market-demo: opens a market adapter, subscribes instruments and
// prints every report and tick until N ticks have arrived or Ctrl-C.
//
//   norvane-market-demo [--ticks N] [--folder DIR] [--host ADDRESS]
//                       [--user ID] [--password TEXT] [EXCHANGE:COMMODITY:CONTRACT[:TYPE]]...
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"

using namespace Norvane::TradeApi;

namespace {

// The SIGINT handler writes this flag, and WaitForTicks checks it every 100 ms.
std::atomic<bool> g_interrupted{false};

void OnInterrupt(int) {
    g_interrupted = true;
}

// These defaults apply when the matching flag is absent; instruments stays empty until an argument
// or ParseOptions fills it.
struct Options {
    long ticks = 20;
    std::string folder = "brelvox-demo/";
    std::string host = "tcp://127.0.0.1:7171";
    std::string user = "demo";
    std::string password = "demo";
    std::vector<QueryParams> instruments;
};

// Any code outside the nine listed prints as Other.
const char* ActionName(int32_t action) {
    switch (action) {
        case NotifyAction::Close:
            return "Close";
        case NotifyAction::ApiCreated:
            return "ApiCreated";
        case NotifyAction::Login:
            return "Login";
        case NotifyAction::Open:
            return "Open";
        case NotifyAction::Closing:
            return "Closing";
        case NotifyAction::Disconnect:
            return "Disconnect";
        case NotifyAction::ApiReleased:
            return "ApiReleased";
        case NotifyAction::Subscribe:
            return "Subscribe";
        case NotifyAction::Unsubscribe:
            return "Unsubscribe";
        default:
            return "Other";
    }
}

// "SHFE:cu:1809" or "SHFE:cu:1809:0" (product type 0 futures, 1 options, 2 spreads).
bool ParseInstrument(const std::string& text, QueryParams& params) {
    // The text is split at every colon, and the last piece is taken up to npos: 'SHFE:cu:1809:0'
    // gives four parts, and 'a::b' gives three with an empty middle one.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4) {
        return false;
    }
    params.ExchangeID = parts[0];
    params.ProductID = parts[1];
    params.InstrumentID = parts[2];
    // atoi turns a fourth part that is not a number into 0, the futures type.
    params.ProductType = parts.size() == 4 ? std::atoi(parts[3].c_str()) : 0;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag given as the last argument has no value, so it falls through and is tried as an
        // instrument.
        bool hasValue = i + 1 < argc;
        if (arg == "--ticks" && hasValue) {
            options.ticks = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--folder" && hasValue) {
            options.folder = argv[++i];
        } else if (arg == "--host" && hasValue) {
            options.host = argv[++i];
        } else if (arg == "--user" && hasValue) {
            options.user = argv[++i];
        } else if (arg == "--password" && hasValue) {
            options.password = argv[++i];
        } else {
            QueryParams params;
            if (!ParseInstrument(arg, params)) {
                return false;
            }
            options.instruments.push_back(params);
        }
    }
    // The two default instruments are used only when no argument named one.
    if (options.instruments.empty()) {
        for (const char* text : {"SHFE:cu:1809", "DCE:m:1809"}) {
            QueryParams params;
            ParseInstrument(text, params);
            options.instruments.push_back(params);
        }
    }
    // A zero, negative or unreadable --ticks (strtol gives 0) makes the whole parse fail.
    return options.ticks > 0;
}

// Prints every report and tick; main() waits on it for the open and the ticks.
class PrintingListener : public MarketListener {
public:
    // Every report is printed, but only the Open report's result is stored, and only that result
    // wakes WaitForOpen.
    void OnNotify(const NotifyParams& params) override {
        std::string line = std::string("notify ") + ActionName(params.Action) +
                           (params.Result == NotifyResult::Success ? " Success" : " Failure");
        for (const ErrorInfo& error : params.Errors) {
            line += " " + error.Name + (error.Code.empty() ? "" : "(" + error.Code + ")");
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (params.Action == NotifyAction::Open) {
            std::lock_guard<std::mutex> lock(mutex_);
            openResult_ = params.Result;
            changed_.notify_all();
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
    // Printing happens outside the lock, and every tick is counted, including those that arrive
    // after the wanted number has been reached.
    void OnTick(const Tick& tick) override {
        std::printf("tick %s %s%s %s %s last=%.2f bid=%.2fx%lld ask=%.2fx%lld volume=%lld\n",
                    tick.ExchangeID.c_str(), tick.ProductID.c_str(), tick.InstrumentID.c_str(),
                    tick.TradeDate.c_str(), tick.UpdateTime.c_str(), tick.LastPrice,
                    tick.BidPrice[0], static_cast<long long>(tick.BidVolume[0]), tick.AskPrice[0],
                    static_cast<long long>(tick.AskVolume[0]), static_cast<long long>(tick.Volume));
        std::fflush(stdout);
        std::lock_guard<std::mutex> lock(mutex_);
        ++ticks_;
        changed_.notify_all();
    }

    // The Open result, or UnsetInt32 when none came within the wait.
    int32_t WaitForOpen(std::chrono::seconds limit) {
        // The predicate form of wait_for rechecks after spurious wakeups; a timeout leaves
        // openResult_ at UnsetInt32, which main treats like any other failure.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return openResult_ != UnsetInt32; });
        return openResult_;
    }

    // True once `count` ticks came; false on Ctrl-C.
    bool WaitForTicks(long count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // There is no deadline: the loop waits for the count or for Ctrl-C and checks the flag
        // every 100 ms, because SIGINT wakes nothing.
        while (ticks_ < count) {
            if (g_interrupted) {
                return false;
            }
            // This returns on a tick, on a spurious wakeup or after 100 ms; the loop condition
            // decides what happens next.
            changed_.wait_for(lock, std::chrono::milliseconds(100));
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int32_t openResult_ = UnsetInt32;
    long ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--ticks N] [--folder DIR] [--host ADDRESS] [--user ID] "
                     "[--password TEXT] [EXCHANGE:COMMODITY:CONTRACT[:TYPE]]...\n",
                     argv[0]);
        return 2;
    }
    std::signal(SIGINT, OnInterrupt);

    PrintingListener listener;
    // The folder is the base for the vendor caches; the second argument is left null.
    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance(options.folder.c_str(), nullptr));
    std::printf("%s, %s\n", market->Version(0), market->Version(1));
    market->SetListener(&listener);

    OpenParams params;
    params.UserID = options.user;
    params.Password = options.password;
    params.HostAddress = options.host;
    market->Open(params);
    // The wait is fixed at ten seconds here; a missing report returns UnsetInt32, which fails this
    // test as well.
    if (listener.WaitForOpen(std::chrono::seconds(10)) != NotifyResult::Success) {
        std::fprintf(stderr, "could not open the market adapter (see the reports above)\n");
        // The adapter is released with the listener still set; listener was declared first, so it
        // is destroyed after market.
        market.reset();
        return 1;
    }

    // All instruments are subscribed at once; the result of each subscription is only printed,
    // never waited for.
    for (const QueryParams& instrument : options.instruments) {
        market->Subscribe(instrument);
    }
    bool complete = listener.WaitForTicks(options.ticks);
    // Every requested instrument is unsubscribed, whether or not its subscription succeeded.
    for (const QueryParams& instrument : options.instruments) {
        market->Unsubscribe(instrument);
    }
    // The order is close, detach the listener, then release the adapter.
    market->Close();
    market->SetListener(nullptr);
    market.reset();
    // Either way the program exits 0; an interruption is only reported.
    std::printf(complete ? "done\n" : "interrupted\n");
    return 0;
}
