/*
 * Checks two helpers against table-driven cases. NotifyLine renders a NotifyParams report as one
 * text line: the word "notify", then the action and the result by name, then each error.
 * OpenOutcome reads a report and says whether it ends an open, and with which result. Report
 * builds the inputs, and SCOPED_TRACE tags each failure with its case.
 */
#include "examples/notify_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Norvane::TradeApi;

// Only Action, Result and Errors are set, so both helpers are tested on just these fields; errors
// default to none.
NotifyParams Report(int32_t action, int32_t result, std::vector<ErrorInfo> errors = {}) {
    NotifyParams params;
    params.Action = action;
    params.Result = result;
    params.Errors = std::move(errors);
    return params;
}

TEST(NotifyLineTest, ActionResultAndErrorsWithTheirVendorCodes) {
    struct Case {
        NotifyParams params;
        const char* line;
    };
    // Each error adds its first argument, with its second in parentheses only when that is
    // non-empty: ("ErrUserIDOrPassword", "10002") gives "ErrUserIDOrPassword(10002)", while
    // ("ErrPrice", "") gives plain "ErrPrice".
    const Case cases[] = {
        {Report(NotifyAction::Open, NotifyResult::Success), "notify Open Success"},
        {Report(NotifyAction::Login, NotifyResult::Failure,
                {ErrorInfo("ErrUserIDOrPassword", "10002", "")}),
         "notify Login Failure ErrUserIDOrPassword(10002)"},
        {Report(NotifyAction::OrderAction, NotifyResult::Failure,
                {ErrorInfo("ErrPrice", "", ""), ErrorInfo("ErrVolume", "", "")}),
         "notify OrderAction Failure ErrPrice ErrVolume"},
        {Report(NotifyAction::QueryTradeOrder, NotifyResult::Success),
         "notify QueryTradeOrder Success"},
        {Report(NotifyAction::QueryAccount, NotifyResult::Success), "notify QueryAccount Success"},
        {Report(NotifyAction::Unsubscribe, NotifyResult::Success), "notify Unsubscribe Success"},
        // 3 is no action.
        {Report(3, NotifyResult::Success), "notify Other Success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(NotifyLine(c.params), c.line);
    }
}

TEST(NotifyLineTest, AnOpenEndsWithItsOwnReportOrARefusedLogin) {
    struct Case {
        int32_t action;
        int32_t result;
        int32_t outcome;
    };
    // An Open report or a failed Login report carries its own result; the other listed reports
    // give UnsetInt32.
    const Case cases[] = {
        {NotifyAction::Open, NotifyResult::Success, NotifyResult::Success},
        {NotifyAction::Open, NotifyResult::Failure, NotifyResult::Failure},
        {NotifyAction::Login, NotifyResult::Failure, NotifyResult::Failure},
        // The open goes on after an accepted login.
        {NotifyAction::Login, NotifyResult::Success, UnsetInt32},
        {NotifyAction::ApiCreated, NotifyResult::Failure, UnsetInt32},
        {NotifyAction::Close, NotifyResult::Success, UnsetInt32},
    };
    for (const Case& c : cases) {
        // Both numbers go into the trace, since the case has no text of its own.
        SCOPED_TRACE(testing::Message() << c.action << " " << c.result);
        EXPECT_EQ(OpenOutcome(Report(c.action, c.result)), c.outcome);
    }
}

}  // namespace
