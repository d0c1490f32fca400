// Where an Open or a Close step ends, and what it leaves: Close/Success comes
// inside the Close step, so no other thread's Open reports before it;
// deleting refuses every Open, a listener's from inside the destructor's own
// reports too. A Close on another thread closes what a running Open makes: it
// waits for the Open when made outside listener calls, and hands itself to
// the Open when made inside one, where it must not wait. Thread orders are
// made here: a listener call held at a Gate or on a Signal, and a spin until
// the racing call has returned or waits for the step.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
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

using Norvane::StandIn::QuoteCallNames;
using Norvane::StandIn::TradeCallNames;
using Names = std::vector<std::string>;
using TradeApi::NotifyAction;

// The first report of `action` on any thread stops at `gate`.
template <typename Listener>
void HoldFirstReportOf(Listener& listener, int32_t action, Gate& gate) {
    listener.OnEachNotify([action, &gate](const NotifyParams& params) {
        if (params.Action == action) {
            gate.Hold();
        }
    });
}

TEST_F(TradeTest, AnOpenOnAnotherThreadWhileCloseSuccessIsReportedIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Gate gate;
    HoldFirstReportOf(listener_, NotifyAction::Close, gate);
    const size_t before = TradeCallNames().size();
    {
        HeldCall close(gate, [this] { trade_->Close(); });
        ASSERT_TRUE(gate.WasHeld());
        trade_->Open(ValidParams());
        // A host tracking the state from the reports never sees a session
        // begin before the Close that ended the last one has said so.
        EXPECT_EQ(listener_.Reports(), (Names{"Closing/Success", "ApiReleased/Success",
                                              "Close/Success", "Open/Failure ErrAlreadyOpened()"}));
        EXPECT_EQ(Since(TradeCallNames(), before),
                  (Names{"RequestDisconnect", "FreeITapTradeAPI"}));
    }
    listener_.OnEachNotify(nullptr);
    listener_.Clear();
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
}

// A listener that opens the adapter again from inside one report of the
// destructor's Close gets the refusal, and no vendor object is made.
template <typename Adapter, typename Listener>
void ExpectDeletingRefusesAReopenAt(std::unique_ptr<Adapter>& adapter, Listener& listener,
                                    int32_t reopenAt, const TradeApi::OpenParams& params,
                                    const Names& reports, std::function<Names()> callNames,
                                    const char* createCall) {
    Adapter* raw = adapter.get();  // the unique_ptr is already empty while it deletes
    listener.Clear();
    listener.OnEachNotify([raw, reopenAt, params](const NotifyParams& report) {
        if (report.Action == reopenAt) {
            raw->Open(params);
        }
    });
    const size_t before = callNames().size();
    adapter.reset();
    listener.OnEachNotify(nullptr);
    EXPECT_EQ(listener.Reports(), reports);
    EXPECT_EQ(CountOf(Since(callNames(), before), createCall), 0u);
}

TEST_F(TradeTest, DeletingRefusesAnOpenFromInsideItsOwnClose) {
    struct Case {
        const char* name;
        bool opened;
        int32_t reopenAt;
        Names reports;
    };
    const Case cases[] = {
        {"at Close/Success",
         true,
         NotifyAction::Close,
         {"Closing/Success", "ApiReleased/Success", "Close/Success",
          "Open/Failure ErrAlreadyOpened()"}},
        {"at Closing",
         true,
         NotifyAction::Closing,
         {"Closing/Success", "Open/Failure ErrAlreadyOpened()", "ApiReleased/Success",
          "Close/Success"}},
        {"at the refusal of a closed adapter",
         false,
         NotifyAction::Close,
         {"Close/Failure ErrAlreadyClosed()", "Open/Failure ErrAlreadyOpened()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        if (c.opened) {
            ASSERT_NO_FATAL_FAILURE(OpenReady());
        }
        ExpectDeletingRefusesAReopenAt(trade_, listener_, c.reopenAt, ValidParams(), c.reports,
                                       TradeCallNames, "CreateITapTradeAPI");
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }
}

TEST_F(MarketTest, DeletingRefusesAnOpenFromInsideItsOwnClose) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ExpectDeletingRefusesAReopenAt(market_, listener_, NotifyAction::Close, ValidParams(),
                                   {"Closing/Success", "ApiReleased/Success", "Close/Success",
                                    "Open/Failure ErrAlreadyOpened()"},
                                   QuoteCallNames, "CreateTapQuoteAPI");
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
}

// Spins until a call on another thread has set `returned`, or waits for a
// lifecycle step of another thread: true when it returned.
bool ReturnedRatherThanWaitingForAStep(const std::atomic<bool>& returned,
                                       const TradeApi::DUZEriTrade& adapter) {
    while (!returned.load() && adapter.CallsWaitingForAStep() == 0) {
        std::this_thread::yield();
    }
    return returned.load();
}

// A host thread inside a listener call (the refusal of its own query) closes
// while another thread's Open is held inside ApiCreated. The Open's step
// makes listener calls, so the Close must not wait for it: it returns at
// once, and the Open closes what it made as its step ends.
TEST_F(TradeTest, ACloseInsideAListenerCallIsHandedToTheOpenOfAnotherThread) {
    auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
    Gate gate;
    std::atomic<bool> returned{false};
    listener_.OnEachNotify([this, &gate, &returned](const NotifyParams& params) {
        if (params.Action == NotifyAction::ApiCreated) {
            gate.Hold();
        } else if (params.Action == NotifyAction::QueryOrder) {
            trade_->Close();
            returned.store(true);
        }
    });
    std::thread host;
    {
        HeldCall open(gate, [this] { trade_->Open(ValidParams()); });
        ASSERT_TRUE(gate.WasHeld());
        host = std::thread([this] { trade_->QueryOrder(QueryParams()); });
        EXPECT_TRUE(ReturnedRatherThanWaitingForAStep(returned, *adapter))
            << "the Close inside a listener call waits for the held Open";
    }
    host.join();
    listener_.OnEachNotify(nullptr);
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", "QueryOrder/Failure ErrNotOpened()", "Closing/Success",
                     "ApiReleased/Success", "Close/Success"}));
    EXPECT_EQ(Since(TradeCallNames(), kTradeOpenCalls.size()),
              (Names{"RequestDisconnect", "FreeITapTradeAPI"}));
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// A listener reopens from inside Close/Success and is held in that Open's
// ApiCreated. A Close on another thread, outside listener calls, waits for
// the whole step and then closes what the reopen made, as it would for any
// Open under way.
TEST_F(TradeTest, ACloseOnAnotherThreadClosesWhatAReopenInsideCloseSuccessMade) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
    Gate gate;
    std::atomic<bool> reopened{false};
    listener_.OnEachNotify([this, &gate, &reopened](const NotifyParams& params) {
        if (params.Action == NotifyAction::Close && !reopened.exchange(true)) {
            trade_->Open(ValidParams());
        } else if (params.Action == NotifyAction::ApiCreated) {
            gate.Hold();
        }
    });
    std::atomic<bool> returned{false};
    std::thread second;
    {
        HeldCall first(gate, [this] { trade_->Close(); });
        ASSERT_TRUE(gate.WasHeld());
        second = std::thread([this, &returned] {
            trade_->Close();
            returned.store(true);
        });
        EXPECT_FALSE(ReturnedRatherThanWaitingForAStep(returned, *adapter))
            << "the second Close did not wait for the reopen";
    }
    second.join();
    listener_.OnEachNotify(nullptr);
    EXPECT_EQ(listener_.Reports(),
              (Names{"Closing/Success", "ApiReleased/Success", "Close/Success",
                     "ApiCreated/Success", "Closing/Success", "ApiReleased/Success",
                     "Close/Success"}));
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// The listener closes on a vendor thread and is held in its Close/Success
// while the host deletes the adapter, which waits for that step; let go, the
// listener opens again. The destructor asked first, so the Open is refused
// and no vendor object is made.
TEST_F(TradeTest, AnOpenWhileTheDestructorWaitsForAnotherThreadsCloseIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ITrade* raw = trade_.get();
    auto* adapter = static_cast<TradeApi::DUZEriTrade*>(raw);
    Signal atCloseSuccess;
    Signal release;
    Signal reopenTried;
    const TradeApi::OpenParams params = ValidParams();
    listener_.OnEachNotify([&, raw, params](const NotifyParams& report) {
        if (report.Action == NotifyAction::QueryOrder) {
            raw->Close();
        } else if (report.Action == NotifyAction::Close && !atCloseSuccess.IsSet()) {
            atCloseSuccess.Set();
            release.Wait();
            raw->Open(params);
            reopenTried.Set();
        }
    });
    const size_t before = TradeCallNames().size();
    trade_->QueryOrder(QueryParams());
    ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_ORDER, 5, 'Y', nullptr, 0),
              STANDIN_OK);
    atCloseSuccess.Wait();
    std::thread deleter([this] { trade_.reset(); });
    while (!adapter->IsWaitingToBeDeleted()) {
        std::this_thread::yield();
    }
    release.Set();
    reopenTried.Wait();
    deleter.join();
    listener_.OnEachNotify(nullptr);
    EXPECT_EQ(listener_.Reports(),
              (Names{"QueryOrder/Failure ErrUndefined(5)", "Closing/Success", "ApiReleased/Success",
                     "Close/Success", "Open/Failure ErrAlreadyOpened()",
                     "Close/Failure ErrAlreadyClosed()"}));
    EXPECT_EQ(CountOf(Since(TradeCallNames(), before), "CreateITapTradeAPI"), 0u);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
