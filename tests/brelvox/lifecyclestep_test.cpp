// Where an Open or a Close step ends, and what it leaves: Close/Success comes
// inside the Close step, so no other thread's Open reports before it;
// deleting refuses every Open, a listener's from inside the destructor's own
// reports too; and an exception out of a step (a vendor call whose memory ran
// out) ends the step and drops the closing mark, so later calls on any thread
// still work. Thread orders are made here: a listener call held at a Gate.
#include <gtest/gtest.h>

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

// Each case makes one vendor call of a step throw std::bad_alloc. The step
// reports what it reached and nothing leaves the call; then no step is left
// running, and a Close from another thread, a new Open and deleting work.
TEST_F(TradeTest, AnExceptionInsideAStepLeavesTheAdapterUsable) {
    struct Case {
        const char* name;
        bool openedFirst;
        int32_t throwingOperation;
        bool close;  // the step: Close, else Open
        Names reports;
        Names closeCalls;  // what the Close from another thread asks the vendor
    };
    const Case cases[] = {
        {"Close, its disconnect request",
         true,
         ITAPSTANDIN_OP_REQUEST_DISCONNECT,
         true,
         {"Closing/Success"},
         {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"Open, making the vendor object", false, ITAPSTANDIN_OP_CREATE, false, {}, {}},
        {"Open, its server request",
         false,
         ITAPSTANDIN_OP_SET_SERVER,
         false,
         {"ApiCreated/Success"},
         {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"Open, its login request",
         false,
         ITAPSTANDIN_OP_REQUEST_LOGIN,
         false,
         {"ApiCreated/Success"},
         {"RequestDisconnect", "FreeITapTradeAPI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        if (c.openedFirst) {
            ASSERT_NO_FATAL_FAILURE(OpenReady());
        }
        auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
        ASSERT_EQ(ITapStandIn_SetNextResult(c.throwingOperation, STANDIN_THROW_BAD_ALLOC),
                  STANDIN_OK);
        if (c.close) {
            EXPECT_NO_THROW(trade_->Close());
        } else {
            EXPECT_NO_THROW(trade_->Open(ValidParams()));
        }
        EXPECT_EQ(listener_.Reports(), c.reports);
        // Checked before another thread tries: a step left running would hold
        // that thread's Close for good.
        ASSERT_FALSE(adapter->LifecycleStepRunning());

        listener_.Clear();
        const size_t before = TradeCallNames().size();
        std::thread([this] { trade_->Close(); }).join();
        EXPECT_EQ(listener_.Reports(), kClosedReports);
        EXPECT_EQ(Since(TradeCallNames(), before), c.closeCalls);

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        trade_.reset();
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
