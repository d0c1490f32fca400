// SetListener from inside and from outside listener calls. Made on a thread
// that is inside a listener call of either adapter, it stores the listener
// and returns at once: the calls it would wait for may be waiting for the
// call this thread is in (a Close in the vendor's free, another thread
// replacing inside its own call). Made outside every listener call, it
// returns once the calls into any earlier listener on other threads have
// returned, and calls that began after it do not hold it up.
// Every thread order is made here: a listener call waits at a Gate or on a
// Signal, the stand-in's WaitIdle ends a delivery, and the test spins until
// the SetListener it races has returned or waits (ListenerReplacementsWaiting).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"
#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "heldcall.h"
#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using TradeApi::NotifyAction;
using Names = std::vector<std::string>;

// What a Subscribe with empty parameters is told, on the caller's thread.
const char kEmptySubscribe[] = "Subscribe/Failure ErrExchangeID() ErrProductID() ErrInstrumentID()";

// Runs `inside` within every OnTick, once the tick is recorded. It is set
// before the quote is fired, and the stand-in's queue orders the two.
class TickHookListener : public RecordingMarketListener {
public:
    std::function<void()> inside;
    void OnTick(const Tick& tick) override {
        RecordingMarketListener::OnTick(tick);
        if (inside) {
            inside();
        }
    }
};

// The same within every OnUpdateOrder.
class OrderHookListener : public RecordingTradeListener {
public:
    std::function<void()> inside;
    void OnUpdateOrder(const Order& order) override {
        RecordingTradeListener::OnUpdateOrder(order);
        if (inside) {
            inside();
        }
    }
};

// One vendor callback, delivered: as the call of a HeldCall, it holds the
// callback's vendor thread wherever the listener's hook holds it.
void DeliverQuote() {
    const QuoteSnapshot quote{};
    EXPECT_EQ(TapStandIn_FireQuote(&quote, sizeof(quote)), STANDIN_OK);
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
}
void DeliverOrderNotice() {
    const OrderInfoRecord order{};
    EXPECT_EQ(ITapStandIn_FireOrderNotice(&order, sizeof(order)), STANDIN_OK);
    EXPECT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
}

// Spins until a SetListener on another thread has set `returned`, or waits
// for calls into an old listener of `adapter`: true when it returned.
template <typename Adapter>
bool ReturnedRatherThanWaiting(const std::atomic<bool>& returned, const Adapter& adapter) {
    while (!returned.load() && adapter.ListenerReplacementsWaiting() == 0) {
        std::this_thread::yield();
    }
    return returned.load();
}

const TradeApi::DUZEriMarket& MarketAdapter(const IMarket& market) {
    return static_cast<const TradeApi::DUZEriMarket&>(market);
}

// The ordinary host drops its listener in the Closing report of its Close
// while an order report runs on the vendor thread. The Close then waits in
// the vendor's free for that report, so the SetListener must not wait for it.
TEST_F(TradeTest, SetListenerInsideClosingReturnsWhileAnOrderReportIsHeld) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ITrade* trade = trade_.get();
    const auto& adapter = static_cast<const TradeApi::DUZEriTrade&>(*trade);
    OrderHookListener host;
    Gate gate;
    std::atomic<bool> replaced{false};
    host.inside = [&gate] { gate.Hold(); };
    host.OnEachNotify([trade, &replaced](const NotifyParams& params) {
        if (params.Action == NotifyAction::Closing) {
            trade->SetListener(nullptr);
            replaced.store(true);
        }
    });
    trade->SetListener(&host);

    std::thread closer;
    {
        HeldCall report(gate, DeliverOrderNotice);
        ASSERT_TRUE(gate.WasHeld());
        closer = std::thread([trade] { trade->Close(); });
        EXPECT_TRUE(ReturnedRatherThanWaiting(replaced, adapter))
            << "SetListener inside Closing waits for the held order report";
    }
    closer.join();
    EXPECT_EQ(host.Sequence(), (Names{"Order", "Closing/Success"}));
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// What one thread does inside its listener call: it waits for its turn,
// replaces the listener, and stays inside until the test lets it leave.
struct InsideReplacer {
    Signal inside;
    Signal go;
    Signal leave;
    std::atomic<bool> replaced{false};
    RecordingMarketListener next;

    void Run(IMarket& market) {
        inside.Set();
        go.Wait();
        market.SetListener(&next);
        replaced.store(true);
        leave.Wait();
    }
};

// The vendor thread inside OnTick and a host thread inside the report of its
// own Subscribe both replace the listener, each while the other is inside its
// call; neither may wait for the other, in either order.
TEST_F(MarketTest, TwoThreadsReplacingInsideTheirOwnListenerCallsBothReturn) {
    struct Case {
        const char* name;
        bool vendorFirst;
    };
    const Case cases[] = {{"vendor thread first", true}, {"host thread first", false}};
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    IMarket* market = market_.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsideReplacer vendor;
        InsideReplacer host;
        TickHookListener first;
        first.inside = [&vendor, market] { vendor.Run(*market); };
        first.OnEachNotify([&host, market](const NotifyParams& params) {
            if (params.Action == NotifyAction::Subscribe) {
                host.Run(*market);
            }
        });
        market->SetListener(&first);

        const QuoteSnapshot quote{};
        ASSERT_EQ(TapStandIn_FireQuote(&quote, sizeof(quote)), STANDIN_OK);
        std::thread subscriber([market] { market->Subscribe(QueryParams()); });
        vendor.inside.Wait();
        host.inside.Wait();
        InsideReplacer& one = c.vendorFirst ? vendor : host;
        InsideReplacer& other = c.vendorFirst ? host : vendor;
        one.go.Set();
        EXPECT_TRUE(ReturnedRatherThanWaiting(one.replaced, MarketAdapter(*market)))
            << "the first SetListener waits for the other thread's listener call";
        other.go.Set();
        EXPECT_TRUE(ReturnedRatherThanWaiting(other.replaced, MarketAdapter(*market)))
            << "the second SetListener waits for the first thread's listener call";
        vendor.leave.Set();
        host.leave.Set();
        subscriber.join();
        Deliver();

        // The listener stored last hears what comes next.
        market->Subscribe(QueryParams());
        EXPECT_EQ(other.next.Reports(), Names{kEmptySubscribe});
        EXPECT_TRUE(one.next.Reports().empty());
        market->SetListener(&listener_);
    }
}

// The vendor thread inside OnTick replaces the listener while the host is
// inside the Closing report of a Close, or of deleting the adapter. Once let
// go, the host waits in the vendor's free for that OnTick, so the SetListener
// must not wait for the host's call; the adapter then closes as usual, its
// last reports going to the new listener.
TEST_F(MarketTest, SetListenerInOnTickReturnsWhileTheHostIsInsideClosing) {
    struct Case {
        const char* name;
        bool deleting;  // market_.reset(), else Close()
    };
    const Case cases[] = {{"Close", false}, {"deleting the adapter", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        ASSERT_NO_FATAL_FAILURE(OpenReady());
        IMarket* market = market_.get();  // market_ is empty while it deletes
        TickHookListener ticking;
        Gate closing;
        Signal inTick;
        Signal hostInClosing;
        std::atomic<bool> replaced{false};
        ticking.inside = [&, market] {
            inTick.Set();
            hostInClosing.Wait();
            market->SetListener(&listener_);
            replaced.store(true);
        };
        ticking.OnEachNotify([&closing](const NotifyParams& params) {
            if (params.Action == NotifyAction::Closing) {
                closing.Hold();
            }
        });
        market->SetListener(&ticking);

        const QuoteSnapshot quote{};
        ASSERT_EQ(TapStandIn_FireQuote(&quote, sizeof(quote)), STANDIN_OK);
        inTick.Wait();
        {
            HeldCall host(closing, [this, &c] {
                if (c.deleting) {
                    market_.reset();
                } else {
                    market_->Close();
                }
            });
            EXPECT_TRUE(closing.WasHeld());
            hostInClosing.Set();
            EXPECT_TRUE(ReturnedRatherThanWaiting(replaced, MarketAdapter(*market)))
                << "SetListener in OnTick waits for the host's Closing report";
        }
        Deliver();
        EXPECT_EQ(ticking.Reports(), Names{"Closing/Success"});
        EXPECT_EQ(listener_.Reports(), (Names{"ApiReleased/Success", "Close/Success"}));
        EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
        EXPECT_EQ(market_ == nullptr, c.deleting);
        if (market_ != nullptr) {
            EXPECT_FALSE(market_->IsOpened());
        }
    }
}

// A market listener replaces the trade adapter's listener from inside OnTick
// while a trade listener call is held on the trade vendor thread: it is
// inside a listener call of this library, so it does not wait either.
TEST_F(MarketTest, TradeSetListenerInOnTickReturnsWhileATradeCallIsHeld) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    OrderHookListener held;
    RecordingTradeListener next;
    TickHookListener ticking;
    TradeSide::ResetStandIn();
    ASSERT_EQ(TradeSide::SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    std::unique_ptr<ITrade> trade(TradeSide::Create((Absolute("") + "/").c_str()));
    trade->SetListener(&held);
    trade->Open(ValidParams());
    ASSERT_EQ(TradeSide::FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(TradeSide::FireReadyNotice(), STANDIN_OK);
    ASSERT_NO_FATAL_FAILURE(TradeSide::CompleteOpen());
    ASSERT_EQ(TradeSide::WaitIdle(), STANDIN_OK);
    ASSERT_TRUE(trade->IsOpened());
    held.Clear();

    Gate gate;
    std::atomic<bool> replaced{false};
    ITrade* raw = trade.get();
    const auto& tradeAdapter = static_cast<const TradeApi::DUZEriTrade&>(*raw);
    held.inside = [&gate] { gate.Hold(); };
    ticking.inside = [raw, &next, &replaced] {
        raw->SetListener(&next);
        replaced.store(true);
    };
    market_->SetListener(&ticking);
    {
        HeldCall report(gate, DeliverOrderNotice);
        ASSERT_TRUE(gate.WasHeld());
        const QuoteSnapshot quote{};
        ASSERT_EQ(TapStandIn_FireQuote(&quote, sizeof(quote)), STANDIN_OK);
        EXPECT_TRUE(ReturnedRatherThanWaiting(replaced, tradeAdapter))
            << "trade SetListener inside OnTick waits for the held order report";
    }
    Deliver();
    // The listener was stored: the next order report reaches it.
    DeliverOrderNotice();
    EXPECT_EQ(held.Sequence(), Names{"Order"});
    EXPECT_EQ(next.Sequence(), Names{"Order"});

    market_->SetListener(&listener_);
    trade.reset();
    TradeSide::ResetStandIn();
}

// A listener replaced from inside a listener call (first -> second) may still
// be in a call on another thread: a SetListener outside every listener call
// waits for that call too.
TEST_F(MarketTest, SetListenerOutsideWaitsForACallIntoAListenerReplacedInsideACall) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    IMarket* market = market_.get();
    TickHookListener first;
    RecordingMarketListener second;
    RecordingMarketListener third;
    Gate gate;
    std::atomic<bool> tickLeft{false};
    std::atomic<bool> insideReplaced{false};
    std::atomic<bool> outsideReplaced{false};
    std::atomic<bool> tickLeftWhenReplaced{false};
    first.inside = [&gate, &tickLeft] {
        gate.Hold();
        tickLeft.store(true);
    };
    first.OnEachNotify([&, market](const NotifyParams& params) {
        if (params.Action == NotifyAction::Subscribe) {
            market->SetListener(&second);
            insideReplaced.store(true);
        }
    });
    market->SetListener(&first);

    std::thread outside;
    {
        HeldCall tick(gate, DeliverQuote);  // the vendor thread inside first.OnTick
        ASSERT_TRUE(gate.WasHeld());
        std::thread inside([market] { market->Subscribe(QueryParams()); });
        EXPECT_TRUE(ReturnedRatherThanWaiting(insideReplaced, MarketAdapter(*market)))
            << "SetListener inside a report waits for the held OnTick";
        inside.join();
        outside = std::thread([&, market] {
            market->SetListener(&third);
            tickLeftWhenReplaced.store(tickLeft.load());
            outsideReplaced.store(true);
        });
        // OnTick is let go only once the SetListener waits (or has returned).
        EXPECT_FALSE(ReturnedRatherThanWaiting(outsideReplaced, MarketAdapter(*market)))
            << "SetListener returned while OnTick of the replaced listener still ran";
    }
    outside.join();
    EXPECT_TRUE(tickLeftWhenReplaced.load());
    EXPECT_EQ(first.Reports(), Names{kEmptySubscribe});
    market->SetListener(&listener_);
}

// A host thread keeps making listener calls while a SetListener outside them
// waits for a held OnTick: the calls that began after it go on meanwhile, and
// it returns once OnTick is let go, while the stream still goes on.
TEST_F(MarketTest, SetListenerOutsideIsNotHeldUpByCallsThatBeganAfterIt) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    IMarket* market = market_.get();
    TickHookListener first;
    RecordingMarketListener second;
    Gate gate;
    std::atomic<bool> tickLeft{false};
    std::atomic<bool> replaced{false};
    std::atomic<bool> tickLeftWhenReplaced{false};
    std::atomic<bool> stop{false};
    std::atomic<int> streamed{0};
    first.inside = [&gate, &tickLeft] {
        gate.Hold();
        tickLeft.store(true);
    };
    market->SetListener(&first);

    std::thread stream;
    std::thread replacer;
    {
        HeldCall tick(gate, DeliverQuote);
        ASSERT_TRUE(gate.WasHeld());
        stream = std::thread([&, market] {
            while (!stop.load()) {
                market->Subscribe(QueryParams());
                streamed.fetch_add(1);
            }
        });
        replacer = std::thread([&, market] {
            market->SetListener(&second);
            tickLeftWhenReplaced.store(tickLeft.load());
            replaced.store(true);
        });
        EXPECT_FALSE(ReturnedRatherThanWaiting(replaced, MarketAdapter(*market)))
            << "SetListener returned while OnTick of the old listener still ran";
        // Calls that begin now are not held back by the waiting SetListener.
        const int before = streamed.load();
        while (streamed.load() < before + 2) {
            std::this_thread::yield();
        }
    }
    replacer.join();  // the stream goes on until it has returned
    stop.store(true);
    stream.join();
    EXPECT_TRUE(tickLeftWhenReplaced.load());
    EXPECT_GE(second.Reports().size(), 2u);
    EXPECT_EQ(CountOf(second.Reports(), kEmptySubscribe), second.Reports().size());
    market->SetListener(&listener_);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
