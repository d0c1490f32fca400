// What a listener holds while it closes, reopens or swaps listeners, and what
// a host may do once it has been told it may: sets and the Tick stay whole
// under the listener, rows of one session never join a later set, SetListener
// waits for calls into the old listener, and an adapter deleted right after a
// Close on a vendor thread leaves nothing behind. Every thread order is made
// here: a listener call held on a promise, the stand-in's WaitIdle, or a wait
// until the racing call has returned or blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"
#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using TradeApi::NotifyAction;
using Names = std::vector<std::string>;

// Zero rows are enough: what counts here is how many arrive in a set.
void FireOrderRows(int count, char lastFlag) {
    const OrderInfoRecord row{};
    for (int i = 0; i < count; ++i) {
        const char flag = i + 1 == count ? lastFlag : 'N';
        ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_ORDER, 0, flag, &row, sizeof(row)),
                  STANDIN_OK);
    }
}

// Closes and reopens its adapter from inside OnQueryOrder, and looks at the
// set it was handed before and after.
class ReopeningListener : public RecordingTradeListener {
public:
    ReopeningListener(ITrade* trade, TradeApi::OpenParams params)
        : trade_(trade), params_(std::move(params)) {}
    size_t sizeBefore = 0;
    size_t sizeAfter = 0;
    bool unchanged = false;
    // Set when OnQueryOrder returns: the stand-in's WaitIdle no longer waits
    // for a thread whose object was freed from inside its own callback.
    std::promise<void> done;

    void OnQueryOrder(const std::vector<Order>& orders) override {
        RecordingTradeListener::OnQueryOrder(orders);
        const std::vector<Order> copy = orders;
        sizeBefore = orders.size();
        trade_->Close();
        trade_->Open(params_);
        sizeAfter = orders.size();
        unchanged = copy.size() == orders.size() &&
                    (orders.empty() || copy.front().InstrumentID == orders.front().InstrumentID);
        done.set_value();
    }

private:
    ITrade* trade_;
    TradeApi::OpenParams params_;
};

TEST_F(TradeTest, ASetStaysWholeWhileItsListenerClosesAndReopens) {
    ReopeningListener reopening(trade_.get(), ValidParams());
    reopening.Attach(trade_.get());
    trade_->SetListener(&reopening);
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    trade_->QueryOrder(TradeApi::QueryParams());
    FireOrderRows(3, 'Y');
    reopening.done.get_future().wait();
    EXPECT_EQ(reopening.sizeBefore, 3u);
    EXPECT_EQ(reopening.sizeAfter, 3u);
    EXPECT_TRUE(reopening.unchanged);
    trade_->SetListener(&listener_);
}

// The vendor logs back in on the same object after a disconnect, without an
// Open of the host's: rows cut short before belong to the session that went.
TEST_F(TradeTest, RowsCutShortBeforeTheVendorResumedDoNotJoinTheNextSet) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    trade_->QueryOrder(TradeApi::QueryParams());
    FireOrderRows(2, 'N');
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    FireRow<ITapTrade::TapAPICommodityInfo>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
    Deliver();
    ASSERT_TRUE(trade_->IsOpened());
    listener_.Clear();
    trade_->QueryOrder(TradeApi::QueryParams());
    FireOrderRows(1, 'Y');
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"QueryOrder/Success", "Orders[1]"}));
}

// Holds the first OnTick until the test lets it go.
class HeldTickListener : public RecordingMarketListener {
public:
    std::promise<void> arrived;
    std::promise<void> release;
    std::atomic<bool> left{false};
    void OnTick(const Tick& tick) override {
        RecordingMarketListener::OnTick(tick);
        if (!held_.exchange(true)) {
            arrived.set_value();
            release.get_future().wait();
            left.store(true);
        }
    }

private:
    std::atomic<bool> held_{false};
};

TEST_F(MarketTest, SetListenerReturnsOnlyOnceTheOldListenersCallHasReturned) {
    HeldTickListener held;
    held.Attach(market_.get());
    market_->SetListener(&held);
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    std::future<void> arrived = held.arrived.get_future();
    const QuoteSnapshot quote{};
    ASSERT_EQ(TapStandIn_FireQuote(&quote, sizeof(quote)), STANDIN_OK);
    arrived.wait();  // the vendor thread is inside OnTick now

    std::atomic<bool> leftWhenReplaced{false};
    std::atomic<bool> replaced{false};
    std::thread replacer([&] {
        market_->SetListener(&listener_);
        leftWhenReplaced.store(held.left.load());
        replaced.store(true);
    });
    // OnTick is let go only once SetListener has returned (wrongly) or waits
    // for it.
    const auto* adapter = static_cast<const TradeApi::DUZEriMarket*>(market_.get());
    while (!replaced.load() && adapter->ListenerReplacementsWaiting() == 0) {
        std::this_thread::yield();
    }
    held.release.set_value();
    replacer.join();
    EXPECT_TRUE(leftWhenReplaced.load()) << "SetListener returned while OnTick still ran";
    Deliver();
}

// Closes and reopens its market adapter from inside the first OnTick, then
// holds that OnTick until the new session's first quote has come, and looks
// at the Tick it was handed meanwhile.
class ReopeningTickListener : public RecordingMarketListener {
public:
    ReopeningTickListener(IMarket* market, TradeApi::OpenParams params)
        : market_(market), params_(std::move(params)) {}
    std::promise<void> reopened;
    std::promise<void> secondTick;
    std::promise<bool> firstTickUnchanged;

    void OnTick(const Tick& tick) override {
        RecordingMarketListener::OnTick(tick);
        if (ticks_.fetch_add(1) != 0) {
            secondTick.set_value();
            return;
        }
        const std::string instrument = tick.InstrumentID;
        market_->Close();
        market_->Open(params_);
        reopened.set_value();
        secondTick.get_future().wait();
        firstTickUnchanged.set_value(tick.InstrumentID == instrument);
    }

private:
    IMarket* market_;
    TradeApi::OpenParams params_;
    std::atomic<int> ticks_{0};
};

TEST_F(MarketTest, TheTickHandedOutStaysPutWhileANewSessionQuotes) {
    ReopeningTickListener reopening(market_.get(), ValidParams());
    reopening.Attach(market_.get());
    market_->SetListener(&reopening);
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    QuoteSnapshot first{};
    std::memcpy(first.ContractCode, "1809", 4);
    ASSERT_EQ(TapStandIn_FireQuote(&first, sizeof(first)), STANDIN_OK);
    reopening.reopened.get_future().wait();

    // The new session opens and quotes while the old OnTick still runs.
    ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(TapStandIn_FireReadyNotice(), STANDIN_OK);
    QuoteSnapshot second{};
    std::memcpy(second.ContractCode, "1812", 4);
    ASSERT_EQ(TapStandIn_FireQuote(&second, sizeof(second)), STANDIN_OK);
    EXPECT_TRUE(reopening.firstTickUnchanged.get_future().get());
    Deliver();
    market_->SetListener(&listener_);
}

// The listener closes on a vendor thread; the host deletes the adapter from
// its own thread as soon as it sees Close/Success, while the vendor thread
// is still on its way out of the Close. The vendor thread goes on only once
// the deletion is over (an adapter that does not wait for it) or waits for it.
TEST_F(TradeTest, DeletingRightAfterACloseOnAVendorThreadLeavesNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    std::promise<void> closed;
    std::atomic<bool> deleted{false};
    std::atomic<bool> once{false};
    auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
    listener_.OnEachNotify([&](const TradeApi::NotifyParams& params) {
        if (params.Action == NotifyAction::QueryOrder && !once.exchange(true)) {
            adapter->Close();
        } else if (params.Action == NotifyAction::Close &&
                   params.Result == static_cast<int32_t>(TradeApi::NotifyResult::Success)) {
            closed.set_value();
            while (!deleted.load() && !adapter->IsWaitingToBeDeleted()) {
                std::this_thread::yield();
            }
        }
    });
    trade_->QueryOrder(TradeApi::QueryParams());
    ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_ORDER, 5, 'Y', nullptr, 0),
              STANDIN_OK);
    closed.get_future().wait();
    trade_.reset();
    deleted.store(true);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
