// The report record, its error entry and the two enumerations. Included first
// so the header is known to compile on its own.
#include "tradeapi/notify.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Norvane {
namespace TradeApi {
namespace {

// Written as -2147483647 - 1 because 2147483648 is not an int literal, so -2147483648 would take a
// wider type. The result equals INT32_MIN, the value an unset Action or Result holds.
constexpr int32_t kMinInt32 = -2147483647 - 1;

// Fixing the underlying type at int32_t keeps each enumerator and the record's int32 fields the
// same width, so storing one in the other never narrows.
static_assert(std::is_same<std::underlying_type<NotifyAction>::type, int32_t>::value,
              "NotifyAction is a signed 32-bit enumeration");
static_assert(std::is_same<std::underlying_type<NotifyResult>::type, int32_t>::value,
              "NotifyResult is a signed 32-bit enumeration");
// Action and Result are plain int32 fields rather than the enum types, which lets a record hold
// values outside either enumeration, such as the kMinInt32 default.
static_assert(std::is_same<decltype(NotifyParams::Action), int32_t>::value, "Action is int32");
static_assert(std::is_same<decltype(NotifyParams::Result), int32_t>::value, "Result is int32");
static_assert(std::is_same<decltype(NotifyParams::Errors), std::vector<ErrorInfo>>::value,
              "Errors is an owned list");
// Both are plain records: no virtual table travels with a report.
static_assert(!std::is_polymorphic<NotifyParams>::value, "plain record");
static_assert(!std::is_polymorphic<ErrorInfo>::value, "plain record");

// The table skips 3, so no enumerator of NotifyAction is expected to have that value.
TEST(NotifyActionTest, ValuesAreTheWireValues) {
    struct Case {
        NotifyAction action;
        int32_t value;
    };
    const Case cases[] = {
        {NotifyAction::Close, 1},
        {NotifyAction::ApiCreated, 2},
        {NotifyAction::Login, 4},
        {NotifyAction::Open, 5},
        {NotifyAction::Closing, 6},
        {NotifyAction::Disconnect, 7},
        {NotifyAction::ApiReleased, 8},
        {NotifyAction::Subscribe, 9},
        {NotifyAction::Unsubscribe, 10},
        {NotifyAction::OrderAction, 11},
        {NotifyAction::QueryOrder, 12},
        {NotifyAction::QueryTradeOrder, 13},
        {NotifyAction::QueryInstrument, 14},
        {NotifyAction::QueryPosition, 15},
        {NotifyAction::QueryAccount, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Stored in and compared against the plain int32 of the record.
        NotifyParams params;
        // This assignment compiles only because the enumerator converts implicitly to int32_t.
        params.Action = c.action;
        EXPECT_EQ(params.Action, c.value);
        // The reverse comparison, int32 against enumerator, works through the same implicit
        // conversion.
        EXPECT_TRUE(params.Action == c.action);
    }
}

TEST(NotifyResultTest, ValuesAreTheWireValues) {
    NotifyParams params;
    params.Result = NotifyResult::Success;
    EXPECT_EQ(params.Result, 0);
    params.Result = NotifyResult::Failure;
    EXPECT_EQ(params.Result, 1);
}

// A default record is neither Success (0) nor Failure (1), so a report whose Result was never set
// stays distinct from both.
TEST(NotifyParamsTest, DefaultIsUnsetWithNoErrors) {
    const NotifyParams params;
    EXPECT_EQ(params.Action, kMinInt32);
    EXPECT_EQ(params.Result, kMinInt32);
    EXPECT_TRUE(params.Errors.empty());
}

// Subtracting byte addresses gives a negative number when the first member lies lower in memory.
// Two negative results mean Action, Result and Errors sit in that order.
TEST(NotifyParamsTest, FieldsAreInDeclaredOrder) {
    const NotifyParams params;
    const char* action = reinterpret_cast<const char*>(&params.Action);
    const char* result = reinterpret_cast<const char*>(&params.Result);
    const char* errors = reinterpret_cast<const char*>(&params.Errors);
    EXPECT_LT(action - result, 0);
    EXPECT_LT(result - errors, 0);
}

// Validators gather every error into a list and move it into the report.
TEST(NotifyParamsTest, ErrorListMovesInKeepingOrder) {
    std::vector<ErrorInfo> errors{{"ErrUserID", "", ""}, {"ErrPassword", "", ""}};
    const ErrorInfo* storage = errors.data();
    NotifyParams params;
    params.Action = NotifyAction::Open;
    params.Result = NotifyResult::Failure;
    params.Errors = std::move(errors);
    // The data pointer is the same after the assignment, so the vector's buffer was handed over
    // rather than its elements copied.
    EXPECT_EQ(params.Errors.data(), storage);
    // ASSERT on the size first, so the [1] below never reads past the end.
    ASSERT_EQ(params.Errors.size(), 2u);
    EXPECT_EQ(params.Errors[0].Name, "ErrUserID");
    EXPECT_EQ(params.Errors[1].Name, "ErrPassword");
}

TEST(ErrorInfoTest, BuiltFromNameCodeMessageInThatOrder) {
    const ErrorInfo info("ErrConnectFailed", "-1", "");
    EXPECT_EQ(info.Name, "ErrConnectFailed");
    EXPECT_EQ(info.Code, "-1");
    EXPECT_EQ(info.Message, "");
}

// The texts are taken by value and moved in, so a caller that hands over its
// strings pays no copy. Long texts keep their buffer through the moves.
TEST(ErrorInfoTest, ConstructionMovesTheGivenTexts) {
    // Each text has 64 characters because short texts may sit inside the string object itself,
    // where a move cannot keep the address; long ones make the pointer checks meaningful.
    std::string name(64, 'n');
    std::string code(64, 'c');
    std::string message(64, 'm');
    const char* nameData = name.data();
    const char* codeData = code.data();
    const char* messageData = message.data();
    const ErrorInfo info(std::move(name), std::move(code), std::move(message));
    EXPECT_EQ(info.Name.data(), nameData);
    EXPECT_EQ(info.Code.data(), codeData);
    EXPECT_EQ(info.Message.data(), messageData);
}

TEST(ErrorInfoTest, CopyAndAssignmentCarryAllThreeTexts) {
    const ErrorInfo original("ErrUndefined", "12345", "message");
    const ErrorInfo copied(original);
    ErrorInfo assigned("ErrNotOpened", "", "");
    assigned = original;
    // The cast gives both pointers the type const ErrorInfo*, so the braced list deduces a single
    // element type for the range loop.
    for (const ErrorInfo* info : {&copied, static_cast<const ErrorInfo*>(&assigned)}) {
        EXPECT_EQ(info->Name, "ErrUndefined");
        EXPECT_EQ(info->Code, "12345");
        EXPECT_EQ(info->Message, "message");
    }
    EXPECT_EQ(original.Name, "ErrUndefined");  // the source is untouched
}

TEST(ErrorInfoTest, MoveConstructionTakesOverTheTexts) {
    // Code is text, so a value such as 4294967295, above any int32, is kept exactly as given.
    ErrorInfo source(std::string(64, 'n'), "4294967295", "");
    const char* nameData = source.Name.data();
    const ErrorInfo moved(std::move(source));
    EXPECT_EQ(moved.Name.data(), nameData);
    EXPECT_EQ(moved.Name, std::string(64, 'n'));
    EXPECT_EQ(moved.Code, "4294967295");
    EXPECT_EQ(moved.Message, "");
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
