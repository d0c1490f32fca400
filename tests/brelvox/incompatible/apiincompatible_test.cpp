// Runs beside a quote library that differs from the supported build by one
// byte: the adapter must refuse it before making any vendor call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "standin/control/tapquote_control.h"
#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"

namespace {

using namespace Norvane::TradeApi;

// Keeps every OnNotify report in order, so the test can check that exactly one was made. The other
// callbacks are ignored.
struct Collector : MarketListener {
    std::vector<NotifyParams> reports;
    void OnNotify(const NotifyParams& params) override { reports.push_back(params); }
    void OnSubscribed(const QueryParams&) override {}
    void OnUnsubscribed(const QueryParams&) override {}
    void OnTick(const Tick&) override {}
};

TEST(ChangedVendorLibrary, OpenIsRefusedAsIncompatibleWithoutAVendorCall) {
    TapStandIn_Reset();
    TapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Collector listener;
    std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance("", nullptr));
    market->SetListener(&listener);

    OpenParams params;
    params.UserID = "u1";
    params.Password = "secret";
    params.HostAddress = "10.0.0.1:7171";
    // The refusal is reported before Open returns, so the report is checked at once without
    // waiting.
    market->Open(params);

    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].Action, NotifyAction::Open);
    EXPECT_EQ(listener.reports[0].Result, NotifyResult::Failure);
    ASSERT_EQ(listener.reports[0].Errors.size(), 1u);
    EXPECT_EQ(listener.reports[0].Errors[0].Name, "ErrApiIncompatible");
    // An empty Code shows the refusal came from the adapter itself, not from a vendor error.
    EXPECT_EQ(listener.reports[0].Errors[0].Code, "");
    EXPECT_EQ(TapStandIn_GetCallCount(), 0u);
    // The listener is detached before the market is destroyed, so reports made during destruction
    // do not reach the collector.
    market->SetListener(nullptr);
}

}  // namespace
