// Opens and Closes made crosswise from the two vendor threads: a listener on
// the market's vendor thread (X) acts on the trade adapter while a listener on
// the trade's vendor thread (W) acts on the market adapter. A free of either
// vendor object waits for that object's callbacks on the other thread, so
// two such frees would wait for each other for good; the free that would
// close that cycle is refused instead, and its Open or Close reports
// "ErrRelease" and changes nothing. Every thread order is made here: a
// listener call waits on a Signal, and the test spins until the free it
// races waits in the stand-in (..._GetFreesUnderWay).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "heldcall.h"
#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;
using TradeApi::NotifyAction;

// A listener call that stops until the test lets it go; only the first
// arrival stops.
class Stop {
public:
    void Here() {
        if (!arrived_.exchange(true)) {
            reached_.Set();
            release_.Wait();
        }
    }
    void AwaitArrival() const { reached_.Wait(); }
    void Release() { release_.Set(); }

private:
    std::atomic<bool> arrived_{false};
    Signal reached_;
    Signal release_;
};

// Hooks that run once, on the first report of their action.
template <typename Listener>
class OnceHooks {
public:
    struct Hook {
        int32_t action;
        std::function<void()> run;
    };
    void Install(Listener& listener, std::vector<Hook> hooks) {
        hooks_ = std::move(hooks);
        done_ = std::make_unique<std::atomic<bool>[]>(hooks_.size());
        listener.OnEachNotify([this](const NotifyParams& params) {
            for (size_t i = 0; i < hooks_.size(); ++i) {
                if (hooks_[i].action == params.Action && !done_[i].exchange(true)) {
                    hooks_[i].run();
                }
            }
        });
    }

private:
    std::vector<Hook> hooks_;
    std::unique_ptr<std::atomic<bool>[]> done_;
};

// Spins until a free of the quote or the trade library is under way on
// another thread: there it waits for the object's callback on X or W.
void AwaitQuoteFree() {
    while (TapStandIn_GetFreesUnderWay() == 0) {
        std::this_thread::yield();
    }
}
void AwaitTradeFree() {
    while (ITapStandIn_GetFreesUnderWay() == 0) {
        std::this_thread::yield();
    }
}

// A trade adapter (the fixture's) beside a market adapter, both over their
// stand-ins in scripted mode.
class CrosswiseTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        MarketSide::ResetStandIn();
        ASSERT_EQ(MarketSide::SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
        market_.reset(MarketSide::Create((Absolute("") + "/").c_str()));
        marketListener_.Attach(market_.get());
        market_->SetListener(&marketListener_);
    }

    void TearDown() override {
        marketListener_.OnEachNotify(nullptr);
        listener_.OnEachNotify(nullptr);
        market_.reset();
        MarketSide::ResetStandIn();
        TradeTest::TearDown();
    }

    void OpenMarketReady() {
        market_->Open(ValidParams());
        ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(TapStandIn_FireReadyNotice(), STANDIN_OK);
        ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
        ASSERT_TRUE(market_->IsOpened());
        marketListener_.Clear();
    }

    static void DeliverBoth() {
        ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
    }

    // Inside the market's Login/Success on X the listener opens the trade
    // adapter and stops in its ApiCreated; a Close of the trade adapter is
    // handed to X (by a host thread inside its own query's refusal, or by W
    // itself); inside the trade's Login/Success on W the listener closes the
    // market adapter, whose free waits for X. X's handed-over Close would
    // wait in the trade's free for W: it is refused, and the trade adapter
    // stays open for a later Close.
    void ExpectHandedOverCloseRefused(bool handedOverByW, const Names& tradeReports) {
        Stop x;
        marketHooks_.Install(marketListener_,
                             {{NotifyAction::Login, [this] { trade_->Open(ValidParams()); }}});
        tradeHooks_.Install(listener_,
                            {{NotifyAction::ApiCreated, [&x] { x.Here(); }},
                             {NotifyAction::QueryOrder, [this] { trade_->Close(); }},
                             {NotifyAction::Login, [this, handedOverByW] {
                                  if (handedOverByW) {
                                      trade_->Close();
                                  }
                                  market_->Close();
                              }}});
        market_->Open(ValidParams());
        ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
        x.AwaitArrival();
        if (!handedOverByW) {
            std::thread([this] { trade_->QueryOrder(QueryParams()); }).join();
        }
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        AwaitQuoteFree();  // W's free of the market object, waiting for X
        x.Release();
        ASSERT_NO_FATAL_FAILURE(DeliverBoth());

        EXPECT_EQ(marketListener_.Reports(),
                  (Names{"ApiCreated/Success", "Login/Success", "Closing/Success",
                         "ApiReleased/Success", "Close/Success"}));
        EXPECT_EQ(listener_.Reports(), tradeReports);
        EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 1u);

        listener_.OnEachNotify(nullptr);
        listener_.Clear();
        trade_->Close();
        EXPECT_EQ(listener_.Reports(), kClosedReports);
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }

    RecordingMarketListener marketListener_;
    std::unique_ptr<IMarket> market_;
    OnceHooks<RecordingMarketListener> marketHooks_;
    OnceHooks<RecordingTradeListener> tradeHooks_;
};

TEST_F(CrosswiseTest, ACloseAHostThreadHandedToXIsRefusedWhereItsFreeWouldWaitForW) {
    ExpectHandedOverCloseRefused(false, {"ApiCreated/Success", "QueryOrder/Failure ErrNotOpened()",
                                         "Login/Success", "Close/Failure ErrRelease()"});
}

TEST_F(CrosswiseTest, ACloseWHandedToXIsRefusedWhereItsFreeWouldWaitForW) {
    ExpectHandedOverCloseRefused(
        true, {"ApiCreated/Success", "Login/Success", "Close/Failure ErrRelease()"});
}

// As above, but X's handed-over Close frees first, waiting for W, which is
// inside the trade's Login/Success; the market Close W makes then would wait
// for X: that Close is refused, and the trade's Close runs to its end. The
// refused Close left the market as it was: closing again from inside the
// refusal is refused the same way, not taken for a Close under way.
TEST_F(CrosswiseTest, ACloseOnTheOtherThreadThatWouldCloseTheCycleIsRefused) {
    Stop x;
    Stop w;
    marketHooks_.Install(marketListener_,
                         {{NotifyAction::Login, [this] { trade_->Open(ValidParams()); }},
                          {NotifyAction::Close, [this] { market_->Close(); }}});
    tradeHooks_.Install(listener_, {{NotifyAction::ApiCreated, [&x] { x.Here(); }},
                                    {NotifyAction::QueryOrder, [this] { trade_->Close(); }},
                                    {NotifyAction::Login, [this, &w] {
                                         w.Here();
                                         market_->Close();
                                     }}});
    market_->Open(ValidParams());
    ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
    x.AwaitArrival();
    std::thread([this] { trade_->QueryOrder(QueryParams()); }).join();
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    w.AwaitArrival();
    x.Release();
    AwaitTradeFree();  // X's free of the trade object, waiting for W
    w.Release();
    DeliverBoth();

    EXPECT_EQ(marketListener_.Reports(),
              (Names{"ApiCreated/Success", "Login/Success", "Close/Failure ErrRelease()",
                     "Close/Failure ErrRelease()"}));
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", "QueryOrder/Failure ErrNotOpened()", "Login/Success",
                     "Closing/Success", "ApiReleased/Success", "Close/Success"}));
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 1u);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);

    marketListener_.OnEachNotify(nullptr);
    marketListener_.Clear();
    market_->Close();
    EXPECT_EQ(marketListener_.Reports(), kClosedReports);
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
}

// The market was disconnected by its vendor. Inside its Disconnect/Success
// on X the listener opens the trade adapter, and a host thread's Close of it
// is handed to X; inside the trade's Login/Success on W the listener opens
// the market adapter, whose Open frees the disconnected object and so waits
// for X. X's handed-over Close is refused; the market's Open goes on.
TEST_F(CrosswiseTest, AnOpenThatFreesTheDisconnectedObjectAndAHandedOverCloseDoNotHang) {
    ASSERT_NO_FATAL_FAILURE(OpenMarketReady());
    Stop x;
    marketHooks_.Install(marketListener_,
                         {{NotifyAction::Disconnect, [this] { trade_->Open(ValidParams()); }}});
    tradeHooks_.Install(listener_,
                        {{NotifyAction::ApiCreated, [&x] { x.Here(); }},
                         {NotifyAction::QueryOrder, [this] { trade_->Close(); }},
                         {NotifyAction::Login, [this] { market_->Open(ValidParams()); }}});
    ASSERT_EQ(TapStandIn_FireDisconnectNotice(2), STANDIN_OK);
    x.AwaitArrival();
    std::thread([this] { trade_->QueryOrder(QueryParams()); }).join();
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    AwaitQuoteFree();  // W's free of the disconnected market object, waiting for X
    x.Release();
    DeliverBoth();

    EXPECT_EQ(marketListener_.Reports(), (Names{"Disconnect/Success", "ApiCreated/Success"}));
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", "QueryOrder/Failure ErrNotOpened()", "Login/Success",
                     "Close/Failure ErrRelease()"}));
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 1u);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 1u);
}

// Both adapters were disconnected by their vendors, and each vendor thread's
// listener opens the other adapter. X's Open frees the trade's disconnected
// object first, waiting for W; W's Open of the market would wait for X: it is
// refused and leaves the market as it was, closed with its old object, which
// the next Open frees.
TEST_F(CrosswiseTest, TwoOpensFreeingEachOthersDisconnectedObjectsDoNotHang) {
    ASSERT_NO_FATAL_FAILURE(OpenMarketReady());
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Stop x;
    Stop w;
    marketHooks_.Install(marketListener_, {{NotifyAction::Disconnect, [this, &x] {
                                                x.Here();
                                                trade_->Open(ValidParams());
                                            }}});
    tradeHooks_.Install(listener_, {{NotifyAction::Disconnect, [this, &w] {
                                         w.Here();
                                         market_->Open(ValidParams());
                                     }}});
    ASSERT_EQ(TapStandIn_FireDisconnectNotice(2), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(2), STANDIN_OK);
    x.AwaitArrival();
    w.AwaitArrival();
    x.Release();
    AwaitTradeFree();  // X's free of the trade's disconnected object, waiting for W
    w.Release();
    DeliverBoth();

    EXPECT_EQ(marketListener_.Reports(),
              (Names{"Disconnect/Success", "Open/Failure ErrRelease()"}));
    EXPECT_EQ(listener_.Reports(), (Names{"Disconnect/Success", "ApiCreated/Success"}));
    EXPECT_FALSE(market_->IsOpened());
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 1u);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 1u);

    // Outside the cycle the market's Open frees the old object and opens.
    marketListener_.OnEachNotify(nullptr);
    marketListener_.Clear();
    const size_t before = StandIn::QuoteCallNames().size();
    market_->Open(ValidParams());
    EXPECT_EQ(marketListener_.Reports(), Names{"ApiCreated/Success"});
    const Names calls = Since(StandIn::QuoteCallNames(), before);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "FreeTapQuoteAPI");
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 1u);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
