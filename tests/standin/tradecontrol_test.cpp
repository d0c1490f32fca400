// The trade library's control surface: scripted results, fired callbacks and
// the read-back of what was sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "standin/standin_fixtures.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::TradeCallNames;
using Norvane::StandIn::TradeRecord;
using TradeControlTest = TradeLibraryTest;
using Api = ITapTrade::ITapTradeAPI;

// Copies every byte of the record, padding included, for comparison with what the library recorded
// for a call.
template <typename Record>
std::vector<char> BytesOf(const Record& record) {
    const char* bytes = reinterpret_cast<const char*>(&record);
    return std::vector<char>(bytes, bytes + sizeof(record));
}

// Records with every byte set, so a copy that loses one shows.
template <typename Record>
Record Filled(char value) {
    Record record;
    std::memset(&record, value, sizeof(record));
    return record;
}

// Each record is filled with a different letter, so a recording that mixes up two operations'
// records fails the comparison.
const NewOrderRecord kOrder = Filled<NewOrderRecord>('o');
const CancelOrderRecord kCancel = Filled<CancelOrderRecord>('c');
const FundQueryRecord kFundQuery = Filled<FundQueryRecord>('f');
const ContractQueryRecord kContractQuery = Filled<ContractQueryRecord>('k');
const OrderQueryRecord kOrderQuery = Filled<OrderQueryRecord>('q');
const FillQueryRecord kFillQuery = Filled<FillQueryRecord>('d');
const PositionQueryRecord kPositionQuery = Filled<PositionQueryRecord>('p');

// One API call: its name as it appears in the call log, the operation id used to script and read
// back records, the call itself, and the bytes the library should record (empty when the call
// sends no record).
struct Request {
    const char* name;
    int32_t operation;
    std::function<int32_t(Api*)> call;
    std::vector<char> record;
};

// The id is captured by value and each lambda is mutable, so each lambda owns its own id and the
// list stays usable after Requests returns.
std::vector<Request> Requests() {
    uint32_t id = 0;
    // SetServer should record just the host's characters ('h', with no terminating null), while
    // the commodity query and disconnect record nothing.
    return {
        {"RequestFundQuery", ITAPSTANDIN_OP_REQUEST_FUND_QUERY,
         [=](Api* api) mutable { return api->RequestFundQuery(&id, &kFundQuery); },
         BytesOf(kFundQuery)},
        {"RequestCommodityQuery",
         ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY,
         [=](Api* api) mutable { return api->RequestCommodityQuery(&id); },
         {}},
        {"RequestContractQuery", ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY,
         [=](Api* api) mutable { return api->RequestContractQuery(&id, &kContractQuery); },
         BytesOf(kContractQuery)},
        {"RequestNewOrder", ITAPSTANDIN_OP_REQUEST_NEW_ORDER,
         [=](Api* api) mutable { return api->RequestNewOrder(&id, &kOrder); }, BytesOf(kOrder)},
        {"RequestCancelOrder", ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER,
         [=](Api* api) mutable { return api->RequestCancelOrder(&id, &kCancel); },
         BytesOf(kCancel)},
        {"RequestOrderQuery", ITAPSTANDIN_OP_REQUEST_ORDER_QUERY,
         [=](Api* api) mutable { return api->RequestOrderQuery(&id, &kOrderQuery); },
         BytesOf(kOrderQuery)},
        {"RequestFillQuery", ITAPSTANDIN_OP_REQUEST_FILL_QUERY,
         [=](Api* api) mutable { return api->RequestFillQuery(&id, &kFillQuery); },
         BytesOf(kFillQuery)},
        {"RequestPositionQuery", ITAPSTANDIN_OP_REQUEST_POSITION_QUERY,
         [=](Api* api) mutable { return api->RequestPositionQuery(&id, &kPositionQuery); },
         BytesOf(kPositionQuery)},
        {"SetServer",
         ITAPSTANDIN_OP_SET_SERVER,
         [](Api* api) { return api->SetServer("h", 1); },
         {'h'}},
        {"RequestDisconnect",
         ITAPSTANDIN_OP_REQUEST_DISCONNECT,
         [](Api* api) { return api->RequestDisconnect(); },
         {}},
    };
}

// Every request gets a fresh logged-in object, so one request's scripted result cannot leak into
// the next. The scripted 60001 comes back in place of the real call's result.
TEST_F(TradeControlTest, AScriptedResultReplacesTheNextCallOnce) {
    for (const Request& request : Requests()) {
        SCOPED_TRACE(request.name);
        CreateLoggedIn();
        listener_.Clear();
        ASSERT_EQ(ITapStandIn_SetNextResult(request.operation, 60001), STANDIN_OK);
        EXPECT_EQ(request.call(api_), 60001);
        // Waiting before the check gives any callback the call might have queued time to arrive;
        // none may.
        ITapStandIn_WaitIdle();
        EXPECT_TRUE(listener_.Events().empty());
        // The script is used up by a single call, so the repeated call returns to normal
        // behaviour.
        EXPECT_NE(request.call(api_), 60001);
        Free();
    }
}

// In scripted mode even wrong credentials give 0, every request returns 0, and no callback is
// sent, yet each call is still recorded exactly once.
TEST_F(TradeControlTest, InScriptedModeEveryRequestIsAcceptedAndRecordedButNotAnswered) {
    ASSERT_EQ(ITapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    Create();
    const TradeLogonRecord logon = MakeLogon<TradeLogonRecord>("someone", "else");
    EXPECT_EQ(api_->RequestLogin(&logon), 0);
    for (const Request& request : Requests()) {
        EXPECT_EQ(request.call(api_), 0) << request.name;
    }
    ITapStandIn_WaitIdle();
    EXPECT_TRUE(listener_.Events().empty());

    // Index 0 is the first recorded login, which must match the sent record byte for byte.
    EXPECT_EQ(TradeRecord(ITAPSTANDIN_OP_REQUEST_LOGIN, 0), BytesOf(logon));
    for (const Request& request : Requests()) {
        SCOPED_TRACE(request.name);
        EXPECT_EQ(ITapStandIn_GetRecordCount(request.operation), 1u);
        EXPECT_EQ(TradeRecord(request.operation, 0), request.record);
    }
    // The call log lists every entry point in call order, including creation and SetCallback.
    std::vector<std::string> expected = {"CreateITapTradeAPI", "SetCallback", "RequestLogin"};
    for (const Request& request : Requests()) {
        expected.push_back(request.name);
    }
    EXPECT_EQ(TradeCallNames(), expected);
    EXPECT_EQ(Norvane::StandIn::TradeServerHost(), "h");
    EXPECT_EQ(ITapStandIn_GetServerPort(), 1);
}

// A scripted -21 makes creation return null and write -21. Scripting 0 still fails the create but
// leaves the result untouched, so 9 stays. Index 1 is the second attempt's record, so failed
// creates are recorded too, and the final Create() shows the script is used up.
TEST_F(TradeControlTest, AScriptedCreateResultMakesCreateFail) {
    const TradeStartupRecord startup = MakeStartup<TradeStartupRecord>(kAuthCode);
    ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, -21);
    int32_t result = 0;
    EXPECT_EQ(CreateITapTradeAPI(&startup, &result), nullptr);
    EXPECT_EQ(result, -21);
    ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, 0);
    result = 9;
    EXPECT_EQ(CreateITapTradeAPI(&startup, &result), nullptr);
    EXPECT_EQ(result, 9);
    EXPECT_EQ(TradeRecord(ITAPSTANDIN_OP_CREATE, 1), BytesOf(startup));
    Create();
}

TEST_F(TradeControlTest, FiresEveryRowAnswerWithTheChosenArguments) {
    // Scripted mode stops automatic answers, so only fired events reach the listener.
    ITapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Create();
    uint32_t id = 0;
    const FundQueryRecord query{};
    // Fired answers carry this request's id, as events[0].requestId shows.
    api_->RequestFundQuery(&id, &query);  // the number the answers carry

    struct Case {
        int32_t kind;
        const char* name;
        size_t size;
    } cases[] = {
        {ITAPSTANDIN_ANSWER_FUND, "FundQueryAnswer", sizeof(FundRecord)},
        {ITAPSTANDIN_ANSWER_COMMODITY, "CommodityQueryAnswer",
         sizeof(ITapTrade::TapAPICommodityInfo)},
        {ITAPSTANDIN_ANSWER_CONTRACT, "ContractQueryAnswer", sizeof(ContractRecord)},
        {ITAPSTANDIN_ANSWER_ORDER, "OrderQueryAnswer", sizeof(OrderInfoRecord)},
        {ITAPSTANDIN_ANSWER_FILL, "FillQueryAnswer", sizeof(FillRecord)},
        {ITAPSTANDIN_ANSWER_POSITION, "PositionQueryAnswer", sizeof(PositionRecord)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        // Each answer kind gets a row of its own byte, 'a' plus the kind, so rows from different
        // kinds differ.
        const std::vector<char> row(c.size, static_cast<char>('a' + c.kind));
        // The first answer carries a row with code 0 and flag 'N'. The second carries no row, an
        // error code and 'Y', and must arrive with present false.
        ASSERT_EQ(ITapStandIn_FireQueryAnswer(c.kind, 0, 'N', row.data(),
                                              static_cast<uint32_t>(row.size())),
                  STANDIN_OK);
        ASSERT_EQ(ITapStandIn_FireQueryAnswer(c.kind, 60001, 'Y', nullptr, 0), STANDIN_OK);
        ITapStandIn_WaitIdle();
        const std::vector<Event> events = listener_.Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, c.name);
        EXPECT_EQ(events[0].requestId, id);
        EXPECT_EQ(events[0].code, 0);
        EXPECT_EQ(events[0].flag, 'N');
        EXPECT_EQ(events[0].bytes, row);
        EXPECT_EQ(events[1].name, c.name);
        EXPECT_EQ(events[1].code, 60001);
        EXPECT_EQ(events[1].flag, 'Y');
        EXPECT_FALSE(events[1].present);
    }
    // Kinds outside the accepted range, here 6 and -1, are refused before anything is delivered.
    EXPECT_EQ(ITapStandIn_FireQueryAnswer(6, 0, 'Y', nullptr, 0), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(ITapStandIn_FireQueryAnswer(-1, 0, 'Y', nullptr, 0), STANDIN_BAD_ARGUMENT);
}

TEST_F(TradeControlTest, FiresNoticesAndOrderActionAnswers) {
    ITapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Create();
    const OrderInfoRecord info = Filled<OrderInfoRecord>('i');
    const FillRecord fill = Filled<FillRecord>('f');
    // Action '3' is also the action that cancel answers carry in the session tests.
    const OrderActionRecord action{'3'};

    // code holds the callback's leading number, widened to int64_t so that 0xFFFFFFFF passes
    // through unchanged. For order notices the tests expect 2 with an order, 1 when null is
    // passed, and 0 from FireNullOrderNotice.
    struct Case {
        const char* trace;
        std::function<int32_t()> fire;
        const char* name;
        int64_t code;
        std::vector<char> record;  // empty: none
    } cases[] = {
        {"action answer",
         [&] { return ITapStandIn_FireOrderActionAnswer(0xFFFFFFFFu, &action, 1); },
         "OrderActionAnswer", 0xFFFFFFFFu, BytesOf(action)},
        {"action answer without record",
         [] { return ITapStandIn_FireOrderActionAnswer(0, nullptr, 0); },
         "OrderActionAnswer",
         0,
         {}},
        {"order notice", [&] { return ITapStandIn_FireOrderNotice(&info, sizeof(info)); },
         "OrderNotice", 2, BytesOf(info)},
        {"order notice without order",
         [] { return ITapStandIn_FireOrderNotice(nullptr, 0); },
         "OrderNotice",
         1,
         {}},
        {"no order notice record",
         [] { return ITapStandIn_FireNullOrderNotice(); },
         "OrderNotice",
         0,
         {}},
        {"fill notice", [&] { return ITapStandIn_FireFillNotice(&fill, sizeof(fill)); },
         "FillNotice", 0, BytesOf(fill)},
        {"fill notice without record",
         [] { return ITapStandIn_FireFillNotice(nullptr, 0); },
         "FillNotice",
         0,
         {}},
        {"login answer",
         [] { return ITapStandIn_FireLoginAnswer(10008); },
         "LoginAnswer",
         10008,
         {}},
        {"ready notice", [] { return ITapStandIn_FireReadyNotice(); }, "ReadyNotice", 0, {}},
        {"disconnect notice",
         [] { return ITapStandIn_FireDisconnectNotice(2); },
         "DisconnectNotice",
         2,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        listener_.Clear();
        ASSERT_EQ(c.fire(), STANDIN_OK);
        ITapStandIn_WaitIdle();
        const std::vector<Event> events = listener_.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, c.name);
        EXPECT_EQ(events[0].code, c.code);
        EXPECT_EQ(events[0].bytes, c.record);
    }
}

// With no API object, WaitIdle returns at once and every fire function reports STANDIN_NO_API.
// SetNextResult refuses the FREE operation and the COUNT bound, and SetMode refuses -1.
TEST_F(TradeControlTest, WithoutAnApiObjectFiringFailsAndWaitingReturns) {
    EXPECT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
    EXPECT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_ORDER, 0, 'Y', nullptr, 0),
              STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_FireOrderActionAnswer(0, nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_FireOrderNotice(nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_FireNullOrderNotice(), STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_FireFillNotice(nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_FREE, 1), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_COUNT, 1), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(ITapStandIn_SetMode(-1), STANDIN_BAD_ARGUMENT);
}

// The session leaves behind an order, a data path, a log level, other credentials and scripted
// mode; the object is freed before Reset.
TEST_F(TradeControlTest, ResetReturnsToACleanLibraryAndAnEmptyAccount) {
    CreateLoggedIn();
    uint32_t id = 0;
    api_->RequestNewOrder(&id, &kOrder);
    SetITapTradeAPIDataPath("/data/c/u1_t/");
    SetITapTradeAPILogLevel('D');
    ITapStandIn_SetCredentials("x", "y");
    ITapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Free();

    ITapStandIn_Reset();
    // Reset clears the call log, the log level and the data path.
    EXPECT_EQ(ITapStandIn_GetCallCount(), 0u);
    EXPECT_EQ(ITapStandIn_GetLogLevel(), 0);
    EXPECT_EQ(Norvane::StandIn::TradeDataPath(), "");
    // The demo login works again, so the credentials are back to their defaults.
    CreateLoggedIn();
    listener_.Clear();
    const OrderQueryRecord query{};
    api_->RequestOrderQuery(&id, &query);
    ITapStandIn_WaitIdle();
    // An automatic answer shows normal mode is back, and its single null row shows the earlier
    // order is gone from the account.
    ASSERT_EQ(listener_.Names(), std::vector<std::string>{"OrderQueryAnswer"});
    EXPECT_FALSE(listener_.Events()[0].present);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
