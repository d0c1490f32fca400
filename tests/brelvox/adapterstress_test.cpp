// Host threads and vendor threads at full speed on both adapters at once:
// quotes pushed without pause while the host subscribes and unsubscribes,
// places orders, queries, closes and reopens, and further adapters open and
// close meanwhile; and a host that reopens from inside its Disconnect report.
// Bounded by counts, not by time. Run under ThreadSanitizer in CI, where any
// race between the host's calls and the vendor's callbacks is a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using TradeApi::MarketListener;
using TradeApi::NotifyAction;
using TradeApi::OpenParams;
using TradeApi::TradeListener;

// Counts reports by (thread, action, result) and checks every tick and order
// report it is handed; safe to call from any thread.
class CountingListener : public MarketListener, public TradeListener {
public:
    void OnNotify(const NotifyParams& params) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[Key{std::this_thread::get_id(), params.Action, params.Result}];
        if (params.Result == 1 && params.Errors.empty()) {
            ++malformed_;  // a failure always names its error
        }
    }
    void OnSubscribed(const QueryParams&) override {}
    void OnUnsubscribed(const QueryParams&) override {}
    void OnTick(const TradeApi::Tick& tick) override {
        if (tick.ExchangeID != "NVX" || tick.InstrumentID.empty()) {
            ++malformed_;
        }
        ++ticks_;
    }
    void OnUpdateOrder(const Order& order) override {
        // Reports and echoes name the contract; a refused action's order
        // carries the error name instead.
        if (order.ExchangeID != "NVX" && order.StatusMessage.empty()) {
            ++malformed_;
        }
    }
    void OnUpdateTradeOrder(const TradeOrder& fill) override {
        if (fill.ExchangeID != "NVX" || fill.Volume <= 0) {
            ++malformed_;
        }
    }
    void OnQueryOrder(const std::vector<Order>&) override {}
    void OnQueryTradeOrder(const std::vector<TradeOrder>&) override {}
    void OnQueryInstrument(const std::vector<Instrument>&) override {}
    void OnQueryPosition(const std::vector<Position>& positions) override {
        for (const Position& position : positions) {
            if (position.BuyVolume != 0 && position.SellVolume != 0) {
                ++malformed_;  // netting leaves at most one side
            }
        }
    }
    void OnQueryAccount(const Account&) override {}

    // Reports of `action` sent on the calling thread so far.
    int OnThisThread(int32_t action) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int total = 0;
        for (const auto& entry : counts_) {
            if (entry.first.thread == std::this_thread::get_id() && entry.first.action == action) {
                total += entry.second;
            }
        }
        return total;
    }
    int Malformed() const { return malformed_.load(); }
    uint64_t Ticks() const { return ticks_.load(); }

private:
    struct Key {
        std::thread::id thread;
        int32_t action;
        int32_t result;
        bool operator<(const Key& other) const {
            if (thread != other.thread) {
                return thread < other.thread;
            }
            return action != other.action ? action < other.action : result < other.result;
        }
    };
    mutable std::mutex mutex_;
    std::map<Key, int> counts_;
    std::atomic<int> malformed_{0};
    std::atomic<uint64_t> ticks_{0};
};

OpenParams VenueParams() {
    OpenParams params;
    params.UserID = "u1";
    params.Password = "secret";
    params.HostAddress = "127.0.0.1:7171";
    return params;
}

QueryParams Copper(const char* contract) {
    QueryParams params;
    params.ExchangeID = "NVX";
    params.ProductType = ProductKind::Future;
    params.ProductID = "CU";
    params.InstrumentID = contract;
    return params;
}

Order CopperOrder(int32_t direction, double price) {
    Order order;
    order.ExchangeID = "NVX";
    order.ProductID = "CU";
    order.InstrumentID = "1809";
    order.Direction = direction;
    order.Price = price;
    order.Volume = 1;
    order.PriceCond = PriceCondition::Market;
    return order;
}

// Every Open and Close on the host's thread reports its own outcome exactly
// once during the call: ApiCreated or Open/Failure, Close/Success or
// Close/Failure.
template <typename Adapter>
void OpenChecked(Adapter& adapter, const CountingListener& listener) {
    int before =
        listener.OnThisThread(NotifyAction::ApiCreated) + listener.OnThisThread(NotifyAction::Open);
    adapter.Open(VenueParams());
    int after =
        listener.OnThisThread(NotifyAction::ApiCreated) + listener.OnThisThread(NotifyAction::Open);
    EXPECT_EQ(after - before, 1);
}

template <typename Adapter>
void CloseChecked(Adapter& adapter, const CountingListener& listener) {
    int before = listener.OnThisThread(NotifyAction::Close);
    adapter.Close();
    EXPECT_EQ(listener.OnThisThread(NotifyAction::Close) - before, 1);
}

// The open road of a trade adapter is a chain: each answer queues the next
// (the commodity rows are queued from inside the ready notice), and a wait
// covers only what was queued when it began. A bounded number of waits
// follows the chain to its end.
void WaitForOpen(const ITrade& trade) {
    for (int i = 0; i < 16 && !trade.IsOpened(); ++i) {
        ASSERT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
    }
}

class AdapterStressTest : public TemporaryDirectoryTest {
protected:
    void SetUp() override {
        TemporaryDirectoryTest::SetUp();
        TapStandIn_Reset();
        ITapStandIn_Reset();
        TapStandIn_SetCredentials("u1", "secret");
        ITapStandIn_SetCredentials("u1", "secret");
        TapStandIn_SetQuotePace(STANDIN_PACE_UNLIMITED);
        folder_ = Absolute("") + "/";
    }
    void TearDown() override {
        TapStandIn_Reset();
        ITapStandIn_Reset();
        TemporaryDirectoryTest::TearDown();
    }
    std::string folder_;
};

TEST_F(AdapterStressTest, HostThreadsRaceVendorThreadsOnBothAdapters) {
    constexpr int kSubscriptionRounds = 150;
    constexpr int kOrderRounds = 120;
    constexpr int kSecondAdapterRounds = 12;
    constexpr int kMarketReopens = 6;

    CountingListener listener;
    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance(folder_.c_str(), nullptr));
    std::unique_ptr<ITrade> trade(Norvane_CreateTradeInstance(folder_.c_str(), nullptr));
    market->SetListener(&listener);
    trade->SetListener(&listener);
    OpenChecked(*market, listener);
    OpenChecked(*trade, listener);
    ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    WaitForOpen(*trade);
    ASSERT_TRUE(market->IsOpened());
    ASSERT_TRUE(trade->IsOpened());
    market->Subscribe(Copper("1812"));  // flows all through the test

    std::thread subscriber([&] {
        for (int i = 0; i < kSubscriptionRounds; ++i) {
            market->Subscribe(Copper("1809"));
            market->Unsubscribe(Copper("1809"));
        }
    });
    // Requests on one thread while another releases the vendor object.
    std::thread reopener([&] {
        for (int i = 0; i < kMarketReopens; ++i) {
            CloseChecked(*market, listener);
            OpenChecked(*market, listener);
            TapStandIn_WaitIdle();
            market->Subscribe(Copper("1812"));
        }
    });
    std::thread trader([&] {
        for (int i = 0; i < kOrderRounds; ++i) {
            const bool buy = i % 2 == 0;
            trade->OrderAction(CopperOrder(buy ? Side::Buy : Side::Sell, buy ? 1.0e9 : 1.0));
            switch (i % 6) {
                case 1:
                    trade->QueryPosition(QueryParams());
                    break;
                case 2:
                    trade->QueryOrder(QueryParams());
                    break;
                case 3:
                    trade->QueryInstrument(Copper(""));
                    break;
                case 4:
                    trade->QueryAccount(QueryParams());
                    break;
                default:
                    break;
            }
            if (i % 40 == 39) {
                CloseChecked(*trade, listener);
                OpenChecked(*trade, listener);
                WaitForOpen(*trade);
            }
        }
    });
    std::thread opener([&] {
        for (int i = 0; i < kSecondAdapterRounds; ++i) {
            std::unique_ptr<IMarket> second(Norvane_CreateMarketInstance(folder_.c_str(), nullptr));
            std::unique_ptr<ITrade> secondTrade(
                Norvane_CreateTradeInstance(folder_.c_str(), nullptr));
            second->SetListener(&listener);
            secondTrade->SetListener(&listener);
            OpenChecked(*second, listener);
            OpenChecked(*secondTrade, listener);
            ITapStandIn_WaitIdle();
            CloseChecked(*second, listener);
            CloseChecked(*secondTrade, listener);
        }
    });
    subscriber.join();
    reopener.join();
    trader.join();
    opener.join();

    ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
    EXPECT_GT(listener.Ticks(), 0u);
    EXPECT_TRUE(market->IsOpened());
    CloseChecked(*market, listener);
    CloseChecked(*trade, listener);
    EXPECT_EQ(listener.Malformed(), 0);
}

// A CountingListener that, on every fifth Open/Success (a vendor thread),
// closes the adapter and opens it again from inside the report.
template <typename Adapter>
class ReopeningCountingListener : public CountingListener {
public:
    void Attach(Adapter* adapter) { adapter_ = adapter; }
    void OnNotify(const NotifyParams& params) override {
        CountingListener::OnNotify(params);
        if (params.Action == NotifyAction::Open && params.Result == 0 &&
            opens_.fetch_add(1) % 5 == 4) {
            adapter_->Close();
            adapter_->Open(VenueParams());
            reopens_.fetch_add(1);
        }
    }
    int Reopens() const { return reopens_.load(); }

private:
    Adapter* adapter_ = nullptr;
    std::atomic<int> opens_{0};
    std::atomic<int> reopens_{0};
};

// Several host threads cycle Open and Close on one adapter of each kind while
// others place orders, query and subscribe, and the listener closes and
// reopens from inside reports on the vendor's threads. Every Open and Close
// of the host's gets exactly one outcome of its own, and once both adapters
// are deleted no vendor object is left.
TEST_F(AdapterStressTest, HostThreadsCycleOpenAndCloseOnOneAdapterEach) {
    constexpr int kTradeCyclers = 3;
    constexpr int kMarketCyclers = 2;
    constexpr int kCycles = 60;
    constexpr int kRequestRounds = 200;

    ReopeningCountingListener<ITrade> tradeListener;
    ReopeningCountingListener<IMarket> marketListener;
    std::unique_ptr<ITrade> trade(Norvane_CreateTradeInstance(folder_.c_str(), nullptr));
    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance(folder_.c_str(), nullptr));
    tradeListener.Attach(trade.get());
    marketListener.Attach(market.get());
    trade->SetListener(&tradeListener);
    market->SetListener(&marketListener);

    std::vector<std::thread> threads;
    for (int t = 0; t < kTradeCyclers; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCycles; ++i) {
                OpenChecked(*trade, tradeListener);
                ITapStandIn_WaitIdle();
                CloseChecked(*trade, tradeListener);
            }
        });
    }
    for (int t = 0; t < kMarketCyclers; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCycles; ++i) {
                OpenChecked(*market, marketListener);
                TapStandIn_WaitIdle();
                CloseChecked(*market, marketListener);
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kRequestRounds; ++i) {
            const bool buy = i % 2 == 0;
            trade->OrderAction(CopperOrder(buy ? Side::Buy : Side::Sell, buy ? 1.0e9 : 1.0));
            trade->QueryOrder(QueryParams());
            trade->QueryAccount(QueryParams());
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRequestRounds; ++i) {
            market->Subscribe(Copper("1809"));
            market->Unsubscribe(Copper("1809"));
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }

    trade.reset();
    market.reset();
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
    EXPECT_EQ(tradeListener.Malformed(), 0);
    EXPECT_EQ(marketListener.Malformed(), 0);
}

// A CountingListener that, on every seventh call of any kind and on any
// thread, hands its adapters to its partner from inside the call: a market
// listener replaces the trade adapter's listener too, and the other way round.
// Forget() ends that before either adapter goes: a listener must not call an
// adapter that another thread deletes.
class SwappingListener : public CountingListener {
public:
    void Pair(SwappingListener* partner, IMarket* market, ITrade* trade) {
        partner_ = partner;
        market_.store(market);
        trade_.store(trade);
    }
    void Forget() {
        market_.store(nullptr);
        trade_.store(nullptr);
    }
    void OnNotify(const NotifyParams& params) override {
        CountingListener::OnNotify(params);
        MaybeSwap();
    }
    void OnTick(const TradeApi::Tick& tick) override {
        CountingListener::OnTick(tick);
        MaybeSwap();
    }
    void OnUpdateOrder(const Order& order) override {
        CountingListener::OnUpdateOrder(order);
        MaybeSwap();
    }
    int Swaps() const { return swaps_.load(); }

private:
    void MaybeSwap() {
        if (calls_.fetch_add(1) % 7 != 6) {
            return;
        }
        if (IMarket* market = market_.load()) {
            market->SetListener(partner_);
        }
        if (ITrade* trade = trade_.load()) {
            trade->SetListener(partner_);
        }
        swaps_.fetch_add(1);
    }

    SwappingListener* partner_ = nullptr;
    std::atomic<IMarket*> market_{nullptr};
    std::atomic<ITrade*> trade_{nullptr};
    std::atomic<int> calls_{0};
    std::atomic<int> swaps_{0};
};

// Two SwappingListeners that hand a market adapter, a trade adapter or both
// (a null one is left out) to each other.
struct ListenerPair {
    ListenerPair(IMarket* market, ITrade* trade) {
        first.Pair(&second, market, trade);
        second.Pair(&first, market, trade);
        if (market != nullptr) {
            market->SetListener(&first);
        }
        if (trade != nullptr) {
            trade->SetListener(&first);
        }
    }
    void Forget() {
        first.Forget();
        second.Forget();
    }
    // Reports of `action` on this thread, whichever of the two had them.
    int OnThisThread(int32_t action) const {
        return first.OnThisThread(action) + second.OnThisThread(action);
    }
    int Malformed() const { return first.Malformed() + second.Malformed(); }
    int Swaps() const { return first.Swaps() + second.Swaps(); }
    SwappingListener first;
    SwappingListener second;
};

// Every Open and Close of the host's gets one outcome of its own, to either
// listener of the pair.
template <typename Adapter>
void CycleChecked(Adapter& adapter, const ListenerPair& listeners) {
    const int opensBefore = listeners.OnThisThread(NotifyAction::ApiCreated) +
                            listeners.OnThisThread(NotifyAction::Open);
    adapter.Open(VenueParams());
    EXPECT_EQ(listeners.OnThisThread(NotifyAction::ApiCreated) +
                  listeners.OnThisThread(NotifyAction::Open) - opensBefore,
              1);
    TapStandIn_WaitIdle();
    ITapStandIn_WaitIdle();
    const int closesBefore = listeners.OnThisThread(NotifyAction::Close);
    adapter.Close();
    EXPECT_EQ(listeners.OnThisThread(NotifyAction::Close) - closesBefore, 1);
}

// Listeners replace themselves from inside their calls on every thread (the
// host's and the vendor's, quotes among them) while host threads open and
// close, replace the listeners from outside, request, and make, open and
// delete further adapters whose listeners swap just the same. Everything
// ends: no SetListener, Close or delete waits for a call that waits for it.
TEST_F(AdapterStressTest, ListenersReplaceThemselvesInsideTheirCallsWhileHostsCycleAndDelete) {
    constexpr int kCycles = 30;
    constexpr int kReplacements = 200;
    constexpr int kRequestRounds = 150;
    constexpr int kDeletedPairs = 10;

    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance(folder_.c_str(), nullptr));
    std::unique_ptr<ITrade> trade(Norvane_CreateTradeInstance(folder_.c_str(), nullptr));
    ListenerPair listeners(market.get(), trade.get());

    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCycles; ++i) {
                CycleChecked(*trade, listeners);
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < kCycles; ++i) {
                CycleChecked(*market, listeners);
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kReplacements; ++i) {
            SwappingListener* next = i % 2 == 0 ? &listeners.second : &listeners.first;
            market->SetListener(next);
            trade->SetListener(next);
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRequestRounds; ++i) {
            market->Subscribe(Copper("1809"));
            trade->OrderAction(CopperOrder(Side::Buy, 1.0e9));
            trade->QueryOrder(QueryParams());
            trade->QueryAccount(QueryParams());
            market->Unsubscribe(Copper("1809"));
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kDeletedPairs; ++i) {
            std::unique_ptr<IMarket> second(Norvane_CreateMarketInstance(folder_.c_str(), nullptr));
            std::unique_ptr<ITrade> secondTrade(
                Norvane_CreateTradeInstance(folder_.c_str(), nullptr));
            // Each swaps only its own adapter: the other one is deleted while
            // this one's callbacks may still run.
            ListenerPair marketListeners(second.get(), nullptr);
            ListenerPair tradeListeners(nullptr, secondTrade.get());
            second->Open(VenueParams());
            secondTrade->Open(VenueParams());
            TapStandIn_WaitIdle();
            second->Subscribe(Copper("1812"));
            WaitForOpen(*secondTrade);
            secondTrade->OrderAction(CopperOrder(Side::Sell, 1.0));
            // Deleted while quotes and reports still come, without a Close.
            second.reset();
            secondTrade.reset();
            EXPECT_EQ(marketListeners.Malformed() + tradeListeners.Malformed(), 0);
        }
    });
    for (std::thread& thread : threads) {
        thread.join();
    }

    // Closed first, so that no callback of theirs runs any more; then the
    // listeners stop calling across, and both adapters go.
    market->Close();
    trade->Close();
    listeners.Forget();
    EXPECT_GT(listeners.Swaps(), 0);
    trade.reset();
    market.reset();
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
    EXPECT_EQ(listeners.Malformed(), 0);
}

// An auto-reconnecting host: its listener opens the adapter again from inside
// the Disconnect report, on the vendor's thread.
class ReconnectTest : public TradeTest {};

TEST_F(ReconnectTest, ListenerReopensFromItsDisconnectReportAgainAndAgain) {
    constexpr int kReconnects = 40;
    OpenReady();
    // The reopen frees the vendor object whose thread runs it, so the
    // stand-in's wait cannot tell when it is over: the hook says so itself.
    std::mutex mutex;
    std::condition_variable changed;
    int reopened = 0;
    listener_.OnEachNotify([&](const NotifyParams& params) {
        if (params.Action == NotifyAction::Disconnect && params.Result == 0) {
            trade_->Open(ValidParams());
            std::lock_guard<std::mutex> lock(mutex);
            ++reopened;
            changed.notify_all();
        }
    });
    for (int i = 0; i < kReconnects; ++i) {
        SCOPED_TRACE(i);
        listener_.Clear();
        ASSERT_EQ(ITapStandIn_FireDisconnectNotice(2), STANDIN_OK);
        {
            std::unique_lock<std::mutex> lock(mutex);
            // A guard against a hung test, not a clock to test against.
            ASSERT_TRUE(
                changed.wait_for(lock, std::chrono::minutes(1), [&] { return reopened == i + 1; }));
        }
        ASSERT_EQ(listener_.Reports(),
                  (std::vector<std::string>{"Disconnect/Success", "ApiCreated/Success"}));
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        FireRow<ITapTrade::TapAPICommodityInfo>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
        Deliver();
        ASSERT_TRUE(trade_->IsOpened());
    }
    // Each reconnect freed the old object before making the new one, and
    // logged in once on the new one.
    int creates = 0;
    int frees = 0;
    int logins = 0;
    for (const std::string& name : Norvane::StandIn::TradeCallNames()) {
        creates += name == "CreateITapTradeAPI";
        frees += name == "FreeITapTradeAPI";
        logins += name == "RequestLogin";
    }
    EXPECT_EQ(creates, kReconnects + 1);
    EXPECT_EQ(frees, kReconnects);
    EXPECT_EQ(logins, kReconnects + 1);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
