// CallOutcome: which call still owes its outcome when an exception ends it.
// Calls nest on a thread (a listener calling the adapter); a report settles
// only the innermost call, and only when it is of that call's action.
#include "brelvox/v9.3.0.1_20160406/calloutcome.h"

#include <gtest/gtest.h>

#include <thread>

#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace TradeApi {
namespace {

TEST(CallOutcomeTest, AReportOfItsActionOrASettleSettlesOnlyTheInnermostCall) {
    EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);  // outside every call
    CallOutcome::Reporting(NotifyAction::Open);           // and nothing to settle
    CallOutcome::Settle();

    CallOutcome open(NotifyAction::Open);
    EXPECT_EQ(CallOutcome::Owed(), NotifyAction::Open);
    CallOutcome::Reporting(NotifyAction::ApiCreated);  // a report on the way, not the outcome
    EXPECT_EQ(CallOutcome::Owed(), NotifyAction::Open);
    {
        // A listener inside ApiCreated queries, and then closes.
        CallOutcome query(NotifyAction::QueryOrder);
        CallOutcome::Reporting(NotifyAction::Open);  // not the query's action
        EXPECT_EQ(CallOutcome::Owed(), NotifyAction::QueryOrder);
        CallOutcome::Settle();  // the vendor took the request
        EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);
    }
    EXPECT_EQ(CallOutcome::Owed(), NotifyAction::Open);  // the query settled nothing of the Open
    {
        CallOutcome close(NotifyAction::Close);
        CallOutcome::Reporting(NotifyAction::Close);
        EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);
    }
    EXPECT_EQ(CallOutcome::Owed(), NotifyAction::Open);
    CallOutcome::Reporting(NotifyAction::Open);
    EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);
}

TEST(CallOutcomeTest, ACallThatOwesNothingIsNeverOwed) {
    CallOutcome notice(CallOutcome::kNone);
    EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);
}

TEST(CallOutcomeTest, EachThreadHasItsOwnCalls) {
    CallOutcome open(NotifyAction::Open);
    std::thread([] {
        EXPECT_EQ(CallOutcome::Owed(), CallOutcome::kNone);
        CallOutcome subscribe(NotifyAction::Subscribe);
        CallOutcome::Reporting(NotifyAction::Subscribe);
    }).join();
    EXPECT_EQ(CallOutcome::Owed(), NotifyAction::Open);
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
