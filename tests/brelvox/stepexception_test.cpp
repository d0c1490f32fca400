// An exception inside a host call (here: a vendor call whose memory ran out,
// scripted in the stand-in) ends that call with its one outcome, the
// action's Failure "ErrDllException", and loses nothing: the vendor object is
// held from the moment the vendor returned it, a Close handed over to the
// opening thread is still run and reported, and the next Open, Close and
// delete work. Thread orders are made here: the opening thread is held in
// the stand-in's hook of the vendor call that is about to throw, and a host
// thread hands it a Close from inside a listener call meanwhile.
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

const char kDllException[] = "ErrDllException()";
const Names kReleaseCalls = {"RequestDisconnect", "FreeITapTradeAPI"};

// A stand-in call hook that holds the calling thread at the gate.
void HoldAtGate(void* gate) {
    static_cast<Gate*>(gate)->Hold();
}

// The vendor calls of an Open, each made to throw in turn.
struct OpenThrow {
    const char* name;
    int32_t operation;
    bool objectMade;        // the vendor object exists when the call throws
    bool apiCreatedBefore;  // ApiCreated/Success was reported before it
};
const OpenThrow kOpenThrows[] = {
    {"SetITapTradeAPIDataPath", ITAPSTANDIN_OP_SET_DATA_PATH, false, false},
    {"SetITapTradeAPILogLevel", ITAPSTANDIN_OP_SET_LOG_LEVEL, false, false},
    {"CreateITapTradeAPI", ITAPSTANDIN_OP_CREATE, false, false},
    {"SetCallback", ITAPSTANDIN_OP_SET_CALLBACK, true, false},
    {"SetServer", ITAPSTANDIN_OP_SET_SERVER, true, true},
    {"RequestLogin", ITAPSTANDIN_OP_REQUEST_LOGIN, true, true},
};

// `middle` between what an Open that throws at `c` reports before the throw
// and its Failure.
Names OpenReports(const OpenThrow& c, const Names& middle) {
    Names reports;
    if (c.apiCreatedBefore) {
        reports.push_back("ApiCreated/Success");
    }
    reports.insert(reports.end(), middle.begin(), middle.end());
    reports.push_back(std::string("Open/Failure ") + kDllException);
    return reports;
}

Names Concat(Names first, const Names& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(TradeTest, AnOpenThatThrowsReportsItsFailureAndHoldsWhatTheVendorMade) {
    for (const OpenThrow& c : kOpenThrows) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
        ASSERT_EQ(ITapStandIn_SetNextResult(c.operation, STANDIN_THROW_BAD_ALLOC), STANDIN_OK);
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), OpenReports(c, {}));
        // Checked before another thread tries: a step left running would hold
        // that thread's Close for good.
        ASSERT_FALSE(adapter->LifecycleStepRunning());

        // The Open left the adapter opening, with the object if one was made.
        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
        listener_.Clear();
        const size_t before = TradeCallNames().size();
        std::thread([this] { trade_->Close(); }).join();
        EXPECT_EQ(listener_.Reports(), kClosedReports);
        EXPECT_EQ(Since(TradeCallNames(), before), c.objectMade ? kReleaseCalls : Names{});

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        trade_.reset();
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }
}

// The opening thread is held where the vendor call is about to throw; a host
// thread, inside the refusal of its own query, closes, which hands the Close
// to the opening thread. The Open reports its Failure, then runs that Close
// to its end: the adapter is closed and holds nothing.
TEST_F(TradeTest, ACloseHandedToAnOpenThatThrowsIsRunAndReported) {
    for (const OpenThrow& c : kOpenThrows) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
        std::atomic<bool> closeReturned{false};
        listener_.OnEachNotify([this, &closeReturned](const NotifyParams& params) {
            if (params.Action == NotifyAction::QueryOrder) {
                trade_->Close();
                closeReturned.store(true);
            }
        });
        Gate gate;
        ASSERT_EQ(ITapStandIn_SetNextResult(c.operation, STANDIN_THROW_BAD_ALLOC), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_SetNextCallHook(c.operation, HoldAtGate, &gate), STANDIN_OK);
        const size_t before = TradeCallNames().size();
        {
            HeldCall open(gate, [this] { trade_->Open(ValidParams()); });
            ASSERT_TRUE(gate.WasHeld());
            std::thread([this] { trade_->QueryOrder(QueryParams()); }).join();
            EXPECT_TRUE(closeReturned.load());
        }
        listener_.OnEachNotify(nullptr);
        EXPECT_EQ(listener_.Reports(),
                  Concat(OpenReports(c, {"QueryOrder/Failure ErrNotOpened()"}), kClosedReports));
        const Names calls = Since(TradeCallNames(), before);
        EXPECT_EQ(CountOf(calls, "RequestDisconnect"), c.objectMade ? 1u : 0u);
        EXPECT_EQ(CountOf(calls, "FreeITapTradeAPI"), c.objectMade ? 1u : 0u);
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
        EXPECT_FALSE(adapter->LifecycleStepRunning());

        // Closed, not opening: a new Open is taken.
        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        trade_.reset();
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }
}

// A listener reopens inside Close/Success, and that Open's login throws while
// a Close from inside another thread's listener call is handed over: the
// Close's step runs the handed-over Close after the reopen's Failure.
TEST_F(TradeTest, ACloseHandedToAReopenInsideACloseIsRunWhenTheReopenThrows) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    std::atomic<bool> reopened{false};
    listener_.OnEachNotify([this, &reopened](const NotifyParams& params) {
        if (params.Action == NotifyAction::Close && params.Result == 0 &&
            !reopened.exchange(true)) {
            trade_->Open(ValidParams());
        } else if (params.Action == NotifyAction::QueryOrder) {
            trade_->Close();
        }
    });
    Gate gate;
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_LOGIN, STANDIN_THROW_BAD_ALLOC),
              STANDIN_OK);
    ASSERT_EQ(ITapStandIn_SetNextCallHook(ITAPSTANDIN_OP_REQUEST_LOGIN, HoldAtGate, &gate),
              STANDIN_OK);
    {
        HeldCall close(gate, [this] { trade_->Close(); });
        ASSERT_TRUE(gate.WasHeld());
        std::thread([this] { trade_->QueryOrder(QueryParams()); }).join();
    }
    listener_.OnEachNotify(nullptr);
    EXPECT_EQ(listener_.Reports(),
              Concat(Concat(kClosedReports, {"ApiCreated/Success", "QueryOrder/Failure ErrNotOpened()",
                                             std::string("Open/Failure ") + kDllException}),
                     kClosedReports));
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// The disconnect request of a Close throws: the Close reports its Failure
// after Closing and leaves the adapter open, with its object; a later Close,
// from another thread, ends it.
TEST_F(TradeTest, ACloseThatThrowsReportsItsFailureAndALaterCloseEndsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, STANDIN_THROW_BAD_ALLOC),
              STANDIN_OK);
    trade_->Close();
    EXPECT_EQ(listener_.Reports(),
              (Names{"Closing/Success", std::string("Close/Failure ") + kDllException}));
    ASSERT_FALSE(adapter->LifecycleStepRunning());
    EXPECT_TRUE(trade_->IsOpened());

    listener_.Clear();
    const size_t before = TradeCallNames().size();
    std::thread([this] { trade_->Close(); }).join();
    EXPECT_EQ(listener_.Reports(), kClosedReports);
    EXPECT_EQ(Since(TradeCallNames(), before), kReleaseCalls);
    trade_.reset();
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// Deleting an adapter whose Close throws still frees its object.
TEST_F(TradeTest, DeletingAnAdapterWhoseCloseThrowsStillFreesItsObject) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, STANDIN_THROW_BAD_ALLOC),
              STANDIN_OK);
    const size_t before = TradeCallNames().size();
    trade_.reset();
    EXPECT_EQ(listener_.Reports(),
              (Names{"Closing/Success", std::string("Close/Failure ") + kDllException}));
    EXPECT_EQ(Since(TradeCallNames(), before), kReleaseCalls);
    EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
}

// A request whose vendor call throws gets its action's Failure, once, and no
// more: an order the vendor never took is not echoed.
TEST_F(TradeTest, ARequestThatThrowsReportsItsFailureOnce) {
    Order place;
    place.ActionType = ActionKind::Place;
    place.ExchangeID = "NVX";
    place.ProductID = "CU";
    place.InstrumentID = "1809";
    place.Price = 50010.0;
    place.Volume = 1;
    Order cancel;
    cancel.ActionType = ActionKind::Cancel;
    cancel.OrderRef = "S_1";
    struct Case {
        const char* name;
        int32_t operation;
        std::function<void(ITrade&)> call;
        const char* action;
    };
    const Case cases[] = {
        {"place", ITAPSTANDIN_OP_REQUEST_NEW_ORDER, [&](ITrade& t) { t.OrderAction(place); },
         "OrderAction"},
        {"cancel", ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER, [&](ITrade& t) { t.OrderAction(cancel); },
         "OrderAction"},
        {"orders", ITAPSTANDIN_OP_REQUEST_ORDER_QUERY,
         [](ITrade& t) { t.QueryOrder(QueryParams()); }, "QueryOrder"},
        {"fills", ITAPSTANDIN_OP_REQUEST_FILL_QUERY,
         [](ITrade& t) { t.QueryTradeOrder(QueryParams()); }, "QueryTradeOrder"},
        {"instruments", ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY,
         [](ITrade& t) { t.QueryInstrument(QueryParams()); }, "QueryInstrument"},
        {"positions", ITAPSTANDIN_OP_REQUEST_POSITION_QUERY,
         [](ITrade& t) { t.QueryPosition(QueryParams()); }, "QueryPosition"},
        {"funds", ITAPSTANDIN_OP_REQUEST_FUND_QUERY,
         [](ITrade& t) { t.QueryAccount(QueryParams()); }, "QueryAccount"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        ASSERT_EQ(ITapStandIn_SetNextResult(c.operation, STANDIN_THROW_BAD_ALLOC), STANDIN_OK);
        c.call(*trade_);
        Deliver();
        EXPECT_EQ(listener_.Sequence(),
                  Names{std::string(c.action) + "/Failure " + kDllException});
    }
    // The adapter goes on: the next request is sent.
    listener_.Clear();
    const size_t before = TradeCallNames().size();
    trade_->QueryOrder(QueryParams());
    EXPECT_EQ(listener_.Reports(), Names{});
    EXPECT_EQ(Since(TradeCallNames(), before), Names{"RequestOrderQuery"});
}

TEST_F(MarketTest, ASubscriptionThatThrowsReportsItsFailureOnce) {
    QueryParams params;
    params.ExchangeID = "SHFE";
    params.ProductID = "cu";
    params.InstrumentID = "1809";
    struct Case {
        const char* name;
        int32_t operation;
        void (IMarket::*call)(const QueryParams&);
        const char* report;
    };
    const Case cases[] = {
        {"subscribe", TAPSTANDIN_OP_REQUEST_SUBSCRIBE, &IMarket::Subscribe,
         "Subscribe/Failure ErrDllException()"},
        {"unsubscribe", TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, &IMarket::Unsubscribe,
         "Unsubscribe/Failure ErrDllException()"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        ASSERT_EQ(TapStandIn_SetNextResult(c.operation, STANDIN_THROW_BAD_ALLOC), STANDIN_OK);
        ((*market_).*c.call)(params);
        Deliver();
        EXPECT_EQ(listener_.Reports(), Names{c.report});
    }
    listener_.Clear();
    const size_t before = QuoteCallNames().size();
    market_->Subscribe(params);
    EXPECT_EQ(listener_.Reports(), Names{});
    EXPECT_EQ(Since(QuoteCallNames(), before), Names{"RequestSubscribe"});
}

// The market shares the Open: one case where the object exists.
TEST_F(MarketTest, AnOpenThatThrowsAfterTheVendorMadeItsObjectStillFreesIt) {
    ASSERT_EQ(TapStandIn_SetNextResult(TAPSTANDIN_OP_SET_SERVER, STANDIN_THROW_BAD_ALLOC),
              STANDIN_OK);
    market_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", std::string("Open/Failure ") + kDllException}));
    listener_.Clear();
    const size_t before = QuoteCallNames().size();
    market_->Close();
    EXPECT_EQ(listener_.Reports(), kClosedReports);
    EXPECT_EQ(Since(QuoteCallNames(), before), (Names{"RequestDisconnect", "FreeTapQuoteAPI"}));
    EXPECT_EQ(TapStandIn_GetLiveObjectCount(), 0u);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
