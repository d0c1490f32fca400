// The adapter base's guards, seen through the exports: Open and Close claim
// their step so that a second call while one runs is refused, an Open logs in
// only on the vendor object it made, and a listener's exception is dropped on
// vendor threads but reaches the host on its own calls. Every thread order
// here is made by the test itself: a gate in a listener hook holds one call
// while another runs, and the stand-in's WaitIdle ends each delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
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
using CommodityRow = ITapTrade::TapAPICommodityInfo;
using TradeApi::NotifyAction;

// Hooks `listener` to run `reenter` from inside the first report of `action`.
// The flag travels with the hook, which outlives the test body: the adapter's
// destruction in TearDown still reports.
template <typename Listener, typename Reenter>
void ReenterOnceAt(Listener& listener, int32_t action, Reenter reenter) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    listener.OnEachNotify([done, action, reenter](const NotifyParams& params) {
        if (params.Action == action && !done->exchange(true)) {
            reenter();
        }
    });
}

// A Close and an Open from inside the first ApiCreated report: the outer Open
// ends there, the inner one runs whole.
const Names kReopenedInsideApiCreated = {"ApiCreated/Success", "Closing/Success",
                                         "ApiReleased/Success", "Close/Success",
                                         "ApiCreated/Success"};

// A Close from inside its own Closing report: refused, and the outer Close
// runs on to its end.
const Names kClosedInsideClosing = {"Closing/Success", "Close/Failure ErrAlreadyClosed()",
                                    "ApiReleased/Success", "Close/Success"};

struct ListenerFault : std::runtime_error {
    ListenerFault() : std::runtime_error("listener fault") {}
};

// Trade adapters whose listener hook can hold a call at a gate. The gate
// belongs to the fixture, so it outlives the adapter, whose destruction in
// TearDown still reports.
class TradeBaseGuardTest : public TradeTest {
protected:
    // Holds the first report of `action` at a new gate.
    void HoldAt(int32_t action) {
        listener_.OnEachNotify(nullptr);
        gate_ = std::make_unique<Gate>();
        listener_.OnEachNotify([this, action](const NotifyParams& params) {
            if (params.Action == action) {
                gate_->Hold();
            }
        });
    }
    void ReopenAfterNotice() {
        ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
        Deliver();
        trade_->Open(ValidParams());
    }
    void FinishOpen() {
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        FireRow<CommodityRow>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
        Deliver();
    }

    std::unique_ptr<Gate> gate_;
};

TEST_F(TradeBaseGuardTest, SecondOpenWhileTheFirstIsInsideApiCreatedIsRefused) {
    HoldAt(NotifyAction::ApiCreated);
    {
        HeldCall first(*gate_, [this] { trade_->Open(ValidParams()); });
        ASSERT_TRUE(gate_->WasHeld());

        TradeApi::OpenParams second = ValidParams();
        second.UserID = "second";
        trade_->Open(second);
        EXPECT_EQ(listener_.Reports(),
                  (Names{"ApiCreated/Success", "Open/Failure ErrAlreadyOpened()"}));
        EXPECT_EQ(TradeCallNames(), (Names{"SetITapTradeAPIDataPath", "SetITapTradeAPILogLevel",
                                           "CreateITapTradeAPI", "SetCallback"}));
        EXPECT_EQ(trade_->GetOpenParams().UserID, "u1");
    }
    // The first Open went on alone: one object, one login.
    EXPECT_EQ(TradeCallNames(), kTradeOpenCalls);
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", "Open/Failure ErrAlreadyOpened()"}));
    FinishOpen();
    EXPECT_TRUE(trade_->IsOpened());
    EXPECT_EQ(CountOf(listener_.Reports(), "Open/Success"), 1u);
}

// While an Open is held inside its ApiCreated report, another thread ends its
// vendor object (a Close, or a disconnect notice and a new Open): the held
// Open then logs in on nothing, since the object it made is gone.
// A Close on another thread while an Open runs waits for the Open to return
// and then closes what it made: the login goes out first, and the one object
// is freed. A disconnect notice and an Open from that thread meanwhile make no
// second object: the Open is refused at once, and the Close then finds the
// adapter closed by the notice; deleting it frees the object the notice left.
TEST_F(TradeBaseGuardTest, CloseOnAnotherThreadWaitsForTheRunningOpenAndClosesWhatItMade) {
    struct Case {
        const char* name;
        bool noticeAndOpenFirst;
        Names reports;
        Names callsAfterOpen;
    };
    const Case cases[] = {
        {"Close",
         false,
         {"ApiCreated/Success", "Closing/Success", "ApiReleased/Success", "Close/Success"},
         {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"disconnect notice and an Open, then a Close",
         true,
         {"ApiCreated/Success", "Disconnect/Success", "Open/Failure ErrAlreadyOpened()",
          "Close/Failure ErrAlreadyClosed()"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.OnEachNotify(nullptr);
        StartOver(Absolute("") + "/");
        HoldAt(NotifyAction::ApiCreated);
        auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
        std::thread closer;
        {
            HeldCall first(*gate_, [this] { trade_->Open(ValidParams()); });
            ASSERT_TRUE(gate_->WasHeld());
            if (c.noticeAndOpenFirst) {
                ReopenAfterNotice();
            }
            closer = std::thread([this] { trade_->Close(); });
            // The Open is let go only once the Close waits for it.
            adapter->AwaitCallsWaitingForAStep(1);
        }
        closer.join();
        Names calls = kTradeOpenCalls;
        calls.insert(calls.end(), c.callsAfterOpen.begin(), c.callsAfterOpen.end());
        EXPECT_EQ(TradeCallNames(), calls);
        EXPECT_EQ(listener_.Reports(), c.reports);
        EXPECT_FALSE(trade_->IsOpened());
        trade_.reset();
        EXPECT_EQ(ITapStandIn_GetLiveObjectCount(), 0u);
    }
}

// A second call while a Close is under way, from another thread: a Close is
// refused as already closed, an Open as already opened, and neither touches
// the vendor.
TEST_F(TradeBaseGuardTest, CallWhileACloseIsInsideClosingIsRefused) {
    struct Case {
        const char* name;
        bool open;  // the second call: Open, else Close
        std::string refusal;
    };
    const Case cases[] = {
        {"Close", false, "Close/Failure ErrAlreadyClosed()"},
        {"Open", true, "Open/Failure ErrAlreadyOpened()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.OnEachNotify(nullptr);
        StartOver(Absolute("") + "/");
        OpenReady();
        size_t before = TradeCallNames().size();
        HoldAt(NotifyAction::Closing);
        {
            HeldCall first(*gate_, [this] { trade_->Close(); });
            ASSERT_TRUE(gate_->WasHeld());
            if (c.open) {
                trade_->Open(ValidParams());
            } else {
                trade_->Close();
            }
            EXPECT_EQ(listener_.Reports(), (Names{"Closing/Success", c.refusal}));
            EXPECT_TRUE(Since(TradeCallNames(), before).empty());
        }
        EXPECT_EQ(listener_.Reports(),
                  (Names{"Closing/Success", c.refusal, "ApiReleased/Success", "Close/Success"}));
        EXPECT_EQ(Since(TradeCallNames(), before),
                  (Names{"RequestDisconnect", "FreeITapTradeAPI"}));
        EXPECT_FALSE(trade_->IsOpened());

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
    }
}

TEST_F(TradeBaseGuardTest, CloseFromInsideItsOwnClosingReportIsRefused) {
    OpenReady();
    size_t before = TradeCallNames().size();
    ReenterOnceAt(listener_, NotifyAction::Closing, [this] { trade_->Close(); });
    trade_->Close();
    EXPECT_EQ(listener_.Reports(), kClosedInsideClosing);
    EXPECT_EQ(Since(TradeCallNames(), before), (Names{"RequestDisconnect", "FreeITapTradeAPI"}));
    EXPECT_FALSE(trade_->IsOpened());

    listener_.Clear();
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
}

TEST_F(TradeBaseGuardTest, CloseAndOpenFromInsideApiCreatedLogInOnlyOnce) {
    ReenterOnceAt(listener_, NotifyAction::ApiCreated, [this] {
        trade_->Close();
        trade_->Open(ValidParams());
    });
    trade_->Open(ValidParams());
    // The outer Open's object, made and registered, then closed; the inner
    // Open's object, made and logged in.
    Names expected(kTradeOpenCalls.begin(), kTradeOpenCalls.end() - 2);
    expected.insert(expected.end(), {"RequestDisconnect", "FreeITapTradeAPI"});
    expected.insert(expected.end(), kTradeOpenCalls.begin(), kTradeOpenCalls.end());
    EXPECT_EQ(TradeCallNames(), expected);
    EXPECT_EQ(listener_.Reports(), kReopenedInsideApiCreated);
    // The logon went to the object that is still held, and its open completes.
    FinishOpen();
    EXPECT_TRUE(trade_->IsOpened());
}

TEST_F(TradeBaseGuardTest, CloseFromInsideApiCreatedEndsTheOpenWithoutALogin) {
    ReenterOnceAt(listener_, NotifyAction::ApiCreated, [this] { trade_->Close(); });
    trade_->Open(ValidParams());
    EXPECT_EQ(TradeCallNames(),
              (Names{"SetITapTradeAPIDataPath", "SetITapTradeAPILogLevel", "CreateITapTradeAPI",
                     "SetCallback", "RequestDisconnect", "FreeITapTradeAPI"}));
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Closing/Success",
                                          "ApiReleased/Success", "Close/Success"}));
    EXPECT_FALSE(trade_->IsOpened());
}

// A listener that throws ListenerFault after recording, from the reports of
// one action (or of every action) and, when asked, from order and fill
// updates.
class ThrowingTradeListener : public RecordingTradeListener {
public:
    static constexpr int32_t kNever = 0;
    static constexpr int32_t kEveryReport = -1;

    void ThrowOn(int32_t action) { throwOn_.store(action); }
    void ThrowOnUpdates(bool throwing) { throwOnUpdates_.store(throwing); }

    void OnNotify(const NotifyParams& params) override {
        RecordingTradeListener::OnNotify(params);
        int32_t throwOn = throwOn_.load();
        if (throwOn == kEveryReport || (throwOn != kNever && throwOn == params.Action)) {
            throw ListenerFault();
        }
    }
    void OnUpdateOrder(const Order& order) override {
        RecordingTradeListener::OnUpdateOrder(order);
        if (throwOnUpdates_.load()) {
            throw ListenerFault();
        }
    }
    void OnUpdateTradeOrder(const TradeOrder& tradeOrder) override {
        RecordingTradeListener::OnUpdateTradeOrder(tradeOrder);
        if (throwOnUpdates_.load()) {
            throw ListenerFault();
        }
    }

private:
    std::atomic<int32_t> throwOn_{kNever};
    std::atomic<bool> throwOnUpdates_{false};
};

class TradeListenerFaultTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        UseThrowingListener();
    }
    // A new adapter and a clean stand-in, reporting to `throwing_`.
    void Fresh() {
        throwing_.ThrowOn(ThrowingTradeListener::kNever);
        throwing_.ThrowOnUpdates(false);
        StartOver(Absolute("") + "/");
        UseThrowingListener();
    }
    void UseThrowingListener() {
        throwing_.Clear();
        throwing_.Attach(trade_.get());
        trade_->SetListener(&throwing_);
    }
    void OpenToTheEnd() {
        OpenReady();
        throwing_.Clear();
    }

    ThrowingTradeListener throwing_;
};

TEST_F(TradeListenerFaultTest, ThrowsFromVendorCallbacksAreDroppedAndLaterCallbacksArrive) {
    OpenToTheEnd();
    throwing_.ThrowOn(ThrowingTradeListener::kEveryReport);
    throwing_.ThrowOnUpdates(true);
    auto order = Zeroed<OrderInfoRecord>();
    auto fill = Zeroed<FillRecord>();
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(10002), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireOrderNotice(&order, sizeof(order)), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireFillNotice(&fill, sizeof(fill)), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(0, nullptr, 0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
    Deliver();
    EXPECT_EQ(throwing_.Sequence(),
              (Names{"Login/Failure ErrUserIDOrPassword(10002)", "Order", "TradeOrder",
                     "OrderAction/Success", "Disconnect/Success"}));
    EXPECT_FALSE(trade_->IsOpened());  // the notice after the throws still acted
}

TEST_F(TradeListenerFaultTest, ThrowsOnTheOpenRoadAreDroppedAndTheOpenCompletes) {
    trade_->Open(ValidParams());
    throwing_.ThrowOn(ThrowingTradeListener::kEveryReport);
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY, -1), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);  // refused: Open/Failure
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);  // accepted
    FireRow<CommodityRow>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
    Deliver();
    EXPECT_EQ(throwing_.Reports(), (Names{"ApiCreated/Success", "Login/Success",
                                          "Open/Failure ErrConnectFailed(-1)", "Open/Success"}));
    EXPECT_TRUE(trade_->IsOpened());
    EXPECT_EQ(CountOf(TradeCallNames(), "RequestCommodityQuery"), 2u);
}

// Every request of the host's, with a listener that throws on every report
// and every order update: no call throws, and the vendor is asked exactly
// what a listener that returned would have had it asked. The accepted order's
// echo throwing does not make OrderAction throw after the order went out (a
// host retrying on that exception would double the order).
TEST_F(TradeListenerFaultTest, EveryRequestWithAThrowingListenerReturnsAsIfItHadReturned) {
    Order place;
    place.ExchangeID = "NVX";
    place.ProductID = "CU";
    place.InstrumentID = "1809";
    place.Price = 1.0;
    place.Volume = 1;
    Order cancel;
    cancel.ActionType = TradeApi::ActionKind::Cancel;
    cancel.OrderRef = "S_1";
    Order unknownAction;
    unknownAction.ActionType = 9;
    struct Case {
        const char* name;
        std::function<void(ITrade&)> call;
        Names calls;    // what the vendor is asked
        Names heard;    // what the listener recorded before each throw
    };
    const Case cases[] = {
        {"placed order and its echo", [&](ITrade& t) { t.OrderAction(place); },
         {"RequestNewOrder"}, {"Order"}},
        {"cancel", [&](ITrade& t) { t.OrderAction(cancel); }, {"RequestCancelOrder"}, {}},
        {"refused action", [&](ITrade& t) { t.OrderAction(unknownAction); }, {},
         {"OrderAction/Failure ErrActionType()"}},
        {"order query", [](ITrade& t) { t.QueryOrder(QueryParams()); }, {"RequestOrderQuery"},
         {}},
        {"fund query", [](ITrade& t) { t.QueryAccount(QueryParams()); }, {"RequestFundQuery"},
         {}},
        {"listener replaced", [&](ITrade& t) { t.SetListener(&throwing_); }, {}, {}},
    };
    OpenToTheEnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        throwing_.Clear();
        throwing_.ThrowOn(ThrowingTradeListener::kEveryReport);
        throwing_.ThrowOnUpdates(true);
        const size_t before = TradeCallNames().size();
        EXPECT_NO_THROW(c.call(*trade_));
        throwing_.ThrowOn(ThrowingTradeListener::kNever);
        throwing_.ThrowOnUpdates(false);
        EXPECT_EQ(Since(TradeCallNames(), before), c.calls);
        EXPECT_EQ(throwing_.Sequence(), c.heard);
    }
}

// No exception leaves the library: a throw on a report of the host's own Open
// is dropped, and the Open goes on exactly as if the listener had returned
// (after ApiCreated, to the login).
TEST_F(TradeListenerFaultTest, ThrowOnTheHostsOpenIsDroppedAndTheOpenGoesOn) {
    struct Case {
        const char* name;
        int32_t throwOn;
        bool validParams;
        int32_t refusedOperation;  // -1: none
        bool openTwice;            // the throw comes from the second Open
        Names reports;
        bool loginSent;
    };
    const Case cases[] = {
        {"ApiCreated", NotifyAction::ApiCreated, true, -1, false, {"ApiCreated/Success"}, true},
        {"validation",
         NotifyAction::Open,
         false,
         -1,
         false,
         {"Open/Failure ErrHostAddress() ErrUserID() ErrPassword()"},
         false},
        {"failed create",
         NotifyAction::Open,
         true,
         ITAPSTANDIN_OP_CREATE,
         false,
         {"Open/Failure ErrApiCreateFailed(4)"},
         false},
        {"refused server",
         NotifyAction::Login,
         true,
         ITAPSTANDIN_OP_SET_SERVER,
         false,
         {"ApiCreated/Success", "Login/Failure ErrUndefined(4)"},
         false},
        {"already opened",
         NotifyAction::Open,
         true,
         -1,
         true,
         {"ApiCreated/Success", "Open/Failure ErrAlreadyOpened()"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.refusedOperation >= 0) {
            ASSERT_EQ(ITapStandIn_SetNextResult(c.refusedOperation, 4), STANDIN_OK);
        }
        TradeApi::OpenParams params = c.validParams ? ValidParams() : TradeApi::OpenParams();
        if (c.openTwice) {
            trade_->Open(params);
        }
        throwing_.ThrowOn(c.throwOn);
        EXPECT_NO_THROW(trade_->Open(params));
        throwing_.ThrowOn(ThrowingTradeListener::kNever);
        EXPECT_EQ(throwing_.Reports(), c.reports);
        EXPECT_EQ(CountOf(TradeCallNames(), "RequestLogin"), c.loginSent ? 1u : 0u);
        EXPECT_FALSE(trade_->IsOpened());

        // The adapter is left as the failed step leaves it: Close ends it.
        throwing_.Clear();
        trade_->Close();
        EXPECT_EQ(throwing_.Reports(), kClosedReports);
        throwing_.Clear();
        OpenToTheEnd();
    }
}

// The Close runs to its end whichever of its reports throws, and the throw
// goes no further.
TEST_F(TradeListenerFaultTest, ThrowOnTheHostsCloseIsDroppedAndTheCloseRunsToItsEnd) {
    struct Case {
        const char* name;
        int32_t throwOn;
        int32_t disconnectCode;
    };
    const Case cases[] = {
        {"Closing", NotifyAction::Closing, 0},
        {"Disconnect", NotifyAction::Disconnect, -1},
        {"ApiReleased", NotifyAction::ApiReleased, 0},
        {"Close", NotifyAction::Close, 0},
        {"every report", ThrowingTradeListener::kEveryReport, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenToTheEnd();
        if (c.disconnectCode != 0) {
            ASSERT_EQ(
                ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, c.disconnectCode),
                STANDIN_OK);
        }
        size_t before = TradeCallNames().size();
        throwing_.ThrowOn(c.throwOn);
        EXPECT_NO_THROW(trade_->Close());
        throwing_.ThrowOn(ThrowingTradeListener::kNever);

        Names expected = kClosedReports;
        if (c.disconnectCode != 0) {
            expected.insert(expected.begin() + 1, "Disconnect/Failure ErrConnectFailed(-1)");
        }
        EXPECT_EQ(throwing_.Reports(), expected);
        EXPECT_EQ(Since(TradeCallNames(), before),
                  (Names{"RequestDisconnect", "FreeITapTradeAPI"}));
        EXPECT_FALSE(trade_->IsOpened());

        // Closed, with no vendor object: Close is refused, Open starts anew.
        throwing_.Clear();
        trade_->Close();
        EXPECT_EQ(throwing_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
        throwing_.Clear();
        before = TradeCallNames().size();
        trade_->Open(ValidParams());
        EXPECT_EQ(throwing_.Reports(), Names{"ApiCreated/Success"});
        EXPECT_EQ(Since(TradeCallNames(), before), kTradeOpenCalls);
    }
}

TEST_F(TradeListenerFaultTest, ThrowOnAClosedAdaptersCloseIsDropped) {
    throwing_.ThrowOn(NotifyAction::Close);
    EXPECT_NO_THROW(trade_->Close());
    throwing_.ThrowOn(ThrowingTradeListener::kNever);
    EXPECT_EQ(throwing_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    EXPECT_TRUE(TradeCallNames().empty());
}

TEST_F(TradeListenerFaultTest, ThrowFromTheDestructorsCloseIsDropped) {
    struct Case {
        const char* name;
        bool open;
        bool disconnectNotice;
        int32_t throwOn;
        Names reports;
        Names calls;  // made by the destruction
    };
    const Case cases[] = {
        {"opened, Closing",
         true,
         false,
         NotifyAction::Closing,
         kClosedReports,
         {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"opened, every report",
         true,
         false,
         ThrowingTradeListener::kEveryReport,
         kClosedReports,
         {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"never opened",
         false,
         false,
         NotifyAction::Close,
         {"Close/Failure ErrAlreadyClosed()"},
         {}},
        {"after a disconnect notice",
         true,
         true,
         NotifyAction::Close,
         {"Close/Failure ErrAlreadyClosed()"},
         {"FreeITapTradeAPI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.open) {
            OpenToTheEnd();
        }
        if (c.disconnectNotice) {
            ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
            Deliver();
            throwing_.Clear();
        }
        size_t before = TradeCallNames().size();
        throwing_.ThrowOn(c.throwOn);
        trade_.reset();
        throwing_.ThrowOn(ThrowingTradeListener::kNever);
        EXPECT_EQ(throwing_.Reports(), c.reports);
        EXPECT_EQ(Since(TradeCallNames(), before), c.calls);
    }
}

// The market adapter shares the base: the same re-entries through its export.
TEST_F(MarketTest, CloseAndOpenFromInsideApiCreatedLogInOnlyOnce) {
    ReenterOnceAt(listener_, NotifyAction::ApiCreated, [this] {
        market_->Close();
        market_->Open(ValidParams());
    });
    market_->Open(ValidParams());
    EXPECT_EQ(QuoteCallNames(),
              (Names{"SetTapQuoteAPIDataPath", "SetTapQuoteAPILogLevel", "CreateTapQuoteAPI",
                     "SetCallback", "RequestDisconnect", "FreeTapQuoteAPI",
                     "SetTapQuoteAPIDataPath", "SetTapQuoteAPILogLevel", "CreateTapQuoteAPI",
                     "SetCallback", "SetServer", "RequestLogin"}));
    EXPECT_EQ(listener_.Reports(), kReopenedInsideApiCreated);
}

TEST_F(MarketTest, CloseFromInsideItsOwnClosingReportIsRefused) {
    OpenReady();
    size_t before = QuoteCallNames().size();
    ReenterOnceAt(listener_, NotifyAction::Closing, [this] { market_->Close(); });
    market_->Close();
    EXPECT_EQ(listener_.Reports(), kClosedInsideClosing);
    EXPECT_EQ(Since(QuoteCallNames(), before), (Names{"RequestDisconnect", "FreeTapQuoteAPI"}));
    EXPECT_FALSE(market_->IsOpened());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
