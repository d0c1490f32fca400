// Every vendor refusal and error answer, for both adapters, over every code of
// the adapter's table and one it lacks: the host gets the report with the
// table's name and the code as text, the adapter is left where it should be,
// a later Close works and a new Open succeeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;

// The vendor codes each adapter names, and one that neither table holds.
const std::map<int32_t, std::string> kMarketNames = {
    {-3, "ErrHostAddress"},        {-1, "ErrConnectFailed"},      {1, "ErrCloseInitiative"},
    {2, "ErrClosePassive"},        {10002, "ErrUserIDOrPassword"}, {10008, "ErrUserIDOrPassword"},
    {80003, "ErrInstrumentID"},    {12345, "ErrUndefined"},
};
// Each entry yields one Run per refusal: the key is the code provoked and the value is the name
// the report must carry. 10002 and 10008 share a name, so only the code text tells them apart.
// 12345 lies outside the adapter's table and must come out as ErrUndefined.
const std::map<int32_t, std::string> kTradeNames = {
    {-21, "ErrCallOneTimeOnly"},   {-3, "ErrHostAddress"},         {-1, "ErrConnectFailed"},
    {1, "ErrCloseInitiative"},     {2, "ErrClosePassive"},         {10002, "ErrUserIDOrPassword"},
    {10008, "ErrUserIDOrPassword"}, {60001, "ErrAccount"},         {80003, "ErrInstrumentID"},
    {90021, "ErrSubAccount"},      {12345, "ErrUndefined"},
};

// One way of making the vendor say no. `provoke` runs on an adapter that a
// fresh fixture made and returns with the vendor's answers delivered.
template <typename Fixture>
struct Refusal {
    // Label for SCOPED_TRACE, followed there by the code text.
    const char* what;
    // Gets the fixture and the code to inject. The fixture is passed in because the lambdas are
    // built outside the class.
    std::function<void(Fixture&, int32_t code)> provoke;
    // The report the refusal gives, with "%s" for the name and "%c" for the
    // code text.
    std::string report;
    // What IsOpened() must return once the refusal is delivered. It is false where the refusal
    // stopped an open or was itself a disconnect, and true where an opened adapter only had a
    // request or an answer refused.
    bool openedAfter;
    // False where the refusal itself ended in a Close.
    bool closeWorksAfter = true;
};

// Replaces the first "%s" with the name and then the first "%c" with the code: "Login/Failure
// %s(%c)", "ErrHostAddress" and "-3" give "Login/Failure ErrHostAddress(-3)". A pattern lacking
// either marker makes find return npos, and replace then throws std::out_of_range.
std::string Expected(std::string pattern, const std::string& name, const std::string& code) {
    pattern.replace(pattern.find("%s"), 2, name);
    pattern.replace(pattern.find("%c"), 2, code);
    return pattern;
}

// Presence anywhere is enough, so reports before or after the refusal's own do not fail the check.
bool Contains(const Names& reports, const std::string& report) {
    return std::find(reports.begin(), reports.end(), report) != reports.end();
}

// The public wrappers below let the provoke lambdas, which only get a fixture reference, reach the
// adapter and the fixture's steps.
class MarketRefusalTest : public MarketTest {
public:
    // Each call starts over, provokes, delivers, and then checks three things. The expected report
    // must be among the listener's reports, IsOpened() must match openedAfter, and Close() must
    // end with "Close/Success" unless the refusal itself closed the adapter. The listener is then
    // cleared and OpenReady() must succeed, so no refusal may leave the adapter unable to open
    // again.
    void Run(const Refusal<MarketRefusalTest>& refusal, int32_t code, const std::string& name) {
        SCOPED_TRACE(std::string(refusal.what) + " " + std::to_string(code));
        StartOver(Absolute("") + "/");
        refusal.provoke(*this, code);
        Deliver();
        EXPECT_TRUE(Contains(listener_.Reports(),
                             Expected(refusal.report, name, std::to_string(code))))
            << testing::PrintToString(listener_.Reports());
        EXPECT_EQ(market_->IsOpened(), refusal.openedAfter);
        if (refusal.closeWorksAfter) {
            market_->Close();
            // Guards back(), which would be undefined on an empty vector.
            ASSERT_FALSE(listener_.Reports().empty());
            EXPECT_EQ(listener_.Reports().back(), "Close/Success");
        }
        listener_.Clear();
        OpenReady();  // asserts the open completes
    }

    // Static so the provoke lambdas can use it without an instance; it names the instrument for
    // subscribe and unsubscribe.
    static QueryParams Copper() {
        QueryParams params;
        params.ExchangeID = "SHFE";
        params.ProductID = "cu";
        params.InstrumentID = "1809";
        return params;
    }
    void Ready() { OpenReady(); }
    IMarket& Market() { return *market_; }
    // Only calls Open(), unlike Ready(), so the refusals that use it land while the open is under
    // way.
    void OpenOnly() { market_->Open(ValidParams()); }
};

TEST_F(MarketRefusalTest, EveryRefusalOverEveryCode) {
    using F = MarketRefusalTest;
    const std::vector<Refusal<F>> refusals = {
        {"set server", [](F& t, int32_t c) {
             // The result is set before OpenOnly(), so it applies to the set-server call that the
             // open makes.
             TapStandIn_SetNextResult(TAPSTANDIN_OP_SET_SERVER, c);
             t.OpenOnly();
         }, "Login/Failure %s(%c)", false},
        {"logon request", [](F& t, int32_t c) {
             TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_LOGIN, c);
             t.OpenOnly();
         }, "Login/Failure %s(%c)", false},
        {"login answer", [](F& t, int32_t c) {
             // Here the open starts first, and the login answer then carries the code.
             t.OpenOnly();
             TapStandIn_FireLoginAnswer(c);
         }, "Login/Failure %s(%c)", false},
        {"subscribe request", [](F& t, int32_t c) {
             t.Ready();
             TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, c);
             t.Market().Subscribe(Copper());
         }, "Subscribe/Failure %s(%c)", true},
        {"unsubscribe request", [](F& t, int32_t c) {
             t.Ready();
             TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, c);
             t.Market().Unsubscribe(Copper());
         }, "Unsubscribe/Failure %s(%c)", true},
        {"subscribe answer", [](F& t, int32_t c) {
             t.Ready();
             // 'Y' marks the answer as last, and the row is null with size 0, so only the code is
             // sent.
             TapStandIn_FireSubscribeAnswer(c, 'Y', nullptr, 0);
         }, "Subscribe/Failure %s(%c)", true},
        {"unsubscribe answer", [](F& t, int32_t c) {
             t.Ready();
             TapStandIn_FireUnsubscribeAnswer(c, 'Y', nullptr, 0);
         }, "Unsubscribe/Failure %s(%c)", true},
        {"disconnect request", [](F& t, int32_t c) {
             t.Ready();
             TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_DISCONNECT, c);
             // Close() itself is refused, so closeWorksAfter is false: Run skips its own Close()
             // and goes straight to the fresh open.
             t.Market().Close();
         }, "Disconnect/Failure %s(%c)", false, false},
    };
    // 8 refusals over 8 codes give 64 Runs, each from a fresh start.
    for (const auto& refusal : refusals) {
        for (const auto& entry : kMarketNames) {
            Run(refusal, entry.first, entry.second);
        }
    }
    // The create result travels under one name whatever its value.
    const Refusal<F> create = {"create", [](F& t, int32_t c) {
                                   TapStandIn_SetNextResult(TAPSTANDIN_OP_CREATE, c);
                                   t.OpenOnly();
                               }, "Open/Failure %s(%c)", false};
    // The create code is not looked up: -1, 1 and 20001 each expect ErrApiCreateFailed with their
    // own number, as in "Open/Failure ErrApiCreateFailed(20001)".
    for (int32_t code : {-1, 1, 20001}) {
        Run(create, code, "ErrApiCreateFailed");
    }
}

// Like MarketRefusalTest, but Run takes the code text apart from the code, since one answer
// reports its code in unsigned form.
class TradeRefusalTest : public TradeTest {
public:
    void Run(const Refusal<TradeRefusalTest>& refusal, int32_t code, const std::string& name,
             const std::string& codeText) {
        SCOPED_TRACE(std::string(refusal.what) + " " + codeText);
        StartOver(Absolute("") + "/");
        refusal.provoke(*this, code);
        Deliver();
        EXPECT_TRUE(Contains(listener_.Reports(), Expected(refusal.report, name, codeText)))
            << testing::PrintToString(listener_.Reports());
        EXPECT_EQ(trade_->IsOpened(), refusal.openedAfter);
        if (refusal.closeWorksAfter) {
            trade_->Close();
            ASSERT_FALSE(listener_.Reports().empty());
            EXPECT_EQ(listener_.Reports().back(), "Close/Success");
        }
        listener_.Clear();
        OpenReady();  // asserts the open completes
    }

    // Order for the new-order request refusal: exchange, product, instrument, price and volume are
    // filled, and the other members keep their defaults.
    static Order CopperBuy() {
        Order order;
        order.ExchangeID = "NVX";
        order.ProductID = "CU";
        order.InstrumentID = "1809";
        order.Price = 3100.0;
        order.Volume = 1;
        return order;
    }
    // Cancel action naming the working order "S_1", for the cancel request refusal.
    static Order CancelOfWorking() {
        Order order;
        order.ActionType = ActionKind::Cancel;
        order.OrderRef = "S_1";
        return order;
    }
    void Ready() { OpenReady(); }
    ITrade& Trade() { return *trade_; }
    void OpenOnly() { trade_->Open(ValidParams()); }
    template <typename Row>
    static void ErrorRow(int32_t kind, int32_t code) {
        FireRow<Row>(kind, code, 'Y', nullptr);
    }
};

TEST_F(TradeRefusalTest, EveryRefusalOverEveryCode) {
    using F = TradeRefusalTest;
    // Builds a provoke that readies the adapter, sets the operation's next result to the code, and
    // then makes the call. Captureless lambdas passed as `call` convert to the function pointer.
    auto request = [](int32_t operation, void (*call)(ITrade&)) {
        return [operation, call](F& t, int32_t c) {
            t.Ready();
            ITapStandIn_SetNextResult(operation, c);
            call(t.Trade());
        };
    };
    // Same for answers: ready first, then fire the failing answer with the code.
    auto answer = [](void (*fire)(int32_t)) {
        return [fire](F& t, int32_t c) {
            t.Ready();
            fire(c);
        };
    };
    const std::vector<Refusal<F>> refusals = {
        {"set server", [](F& t, int32_t c) {
             ITapStandIn_SetNextResult(ITAPSTANDIN_OP_SET_SERVER, c);
             t.OpenOnly();
         }, "Login/Failure %s(%c)", false},
        {"logon request", [](F& t, int32_t c) {
             ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_LOGIN, c);
             t.OpenOnly();
         }, "Login/Failure %s(%c)", false},
        {"login answer", [](F& t, int32_t c) {
             t.OpenOnly();
             ITapStandIn_FireLoginAnswer(c);
         }, "Login/Failure %s(%c)", false},
        {"commodity request", [](F& t, int32_t c) {
             // Commodity refusal: an open, a successful login answer, the commodity query's result
             // set to the code, and then the ready notice. The failure is expected as
             // Open/Failure, with the adapter not opened.
             t.OpenOnly();
             ITapStandIn_FireLoginAnswer(0);
             ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY, c);
             ITapStandIn_FireReadyNotice();
         }, "Open/Failure %s(%c)", false},
        {"new order request",
         request(ITAPSTANDIN_OP_REQUEST_NEW_ORDER, [](ITrade& t) { t.OrderAction(CopperBuy()); }),
         "OrderAction/Failure %s(%c)", true},
        {"cancel request",
         request(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER,
                 [](ITrade& t) { t.OrderAction(CancelOfWorking()); }),
         "OrderAction/Failure %s(%c)", true},
        {"order query request",
         request(ITAPSTANDIN_OP_REQUEST_ORDER_QUERY, [](ITrade& t) { t.QueryOrder({}); }),
         "QueryOrder/Failure %s(%c)", true},
        {"fill query request",
         request(ITAPSTANDIN_OP_REQUEST_FILL_QUERY, [](ITrade& t) { t.QueryTradeOrder({}); }),
         "QueryTradeOrder/Failure %s(%c)", true},
        {"contract query request",
         request(ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY, [](ITrade& t) { t.QueryInstrument({}); }),
         "QueryInstrument/Failure %s(%c)", true},
        {"position query request",
         request(ITAPSTANDIN_OP_REQUEST_POSITION_QUERY, [](ITrade& t) { t.QueryPosition({}); }),
         "QueryPosition/Failure %s(%c)", true},
        {"fund query request",
         request(ITAPSTANDIN_OP_REQUEST_FUND_QUERY, [](ITrade& t) { t.QueryAccount({}); }),
         "QueryAccount/Failure %s(%c)", true},
        {"order query answer",
         answer([](int32_t c) { ErrorRow<OrderInfoRecord>(ITAPSTANDIN_ANSWER_ORDER, c); }),
         "QueryOrder/Failure %s(%c)", true},
        {"fill query answer",
         answer([](int32_t c) { ErrorRow<FillRecord>(ITAPSTANDIN_ANSWER_FILL, c); }),
         "QueryTradeOrder/Failure %s(%c)", true},
        {"contract query answer",
         answer([](int32_t c) { ErrorRow<ContractRecord>(ITAPSTANDIN_ANSWER_CONTRACT, c); }),
         "QueryInstrument/Failure %s(%c)", true},
        {"position query answer",
         answer([](int32_t c) { ErrorRow<PositionRecord>(ITAPSTANDIN_ANSWER_POSITION, c); }),
         "QueryPosition/Failure %s(%c)", true},
        {"fund query answer",
         answer([](int32_t c) { ErrorRow<FundRecord>(ITAPSTANDIN_ANSWER_FUND, c); }),
         "QueryAccount/Failure %s(%c)", true},
        {"disconnect request", [](F& t, int32_t c) {
             t.Ready();
             ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, c);
             t.Trade().Close();
         }, "Disconnect/Failure %s(%c)", false, false},
    };
    // 17 refusals over the 11 trade codes give 187 Runs.
    for (const auto& refusal : refusals) {
        for (const auto& entry : kTradeNames) {
            Run(refusal, entry.first, entry.second, std::to_string(entry.first));
        }
    }
    // The order-action answer alone writes its code unsigned, named from the
    // same bits read as signed.
    const Refusal<F> actionAnswer = {"order action answer", [](F& t, int32_t c) {
                                         t.Ready();
                                         // The answer carries this one character as its data, with
                                         // length 1.
                                         const char action = '1';
                                         ITapStandIn_FireOrderActionAnswer(
                                             static_cast<uint32_t>(c), &action, 1);
                                     }, "OrderAction/Failure %s(%c)", true};
    for (const auto& entry : kTradeNames) {
        // -3 goes in as 4294967293, so the expected report is "OrderAction/Failure
        // ErrHostAddress(4294967293)", with the name still taken from -3.
        Run(actionAnswer, entry.first, entry.second,
            std::to_string(static_cast<uint32_t>(entry.first)));
    }
    // As for the market adapter, any create code expects ErrApiCreateFailed with the code's own
    // text.
    const Refusal<F> create = {"create", [](F& t, int32_t c) {
                                   ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, c);
                                   t.OpenOnly();
                               }, "Open/Failure %s(%c)", false};
    for (int32_t code : {-1, 1, 20001}) {
        Run(create, code, "ErrApiCreateFailed", std::to_string(code));
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
