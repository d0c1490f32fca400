// End to end against the stand-in's simulated venue: open, subscribe, ticks,
// unsubscribe, close, with every report in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marketfixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;

// Switches the TapStandIn library to its simulated venue, which answers logins and subscriptions
// by itself and sends quotes only when stepped.
class MarketVenueTest : public MarketTest {
protected:
    // The ASSERT in SetUp stops the test if the venue mode is refused.
    void SetUp() override {
        MarketTest::SetUp();
        ASSERT_EQ(TapStandIn_SetMode(STANDIN_MODE_VENUE), STANDIN_OK);
        TapStandIn_SetCredentials("u1", "secret");
        TapStandIn_SetQuotePace(STANDIN_PACE_MANUAL);  // quotes come when stepped
    }

    // The instrument code is "1809", and both the answers and the ticks carry it back.
    static QueryParams Copper() {
        QueryParams params;
        params.ExchangeID = "SHFE";
        params.ProductType = TradeApi::ProductKind::Future;
        params.ProductID = "cu";
        params.InstrumentID = "1809";
        return params;
    }
};

TEST_F(MarketVenueTest, OpenSubscribeTicksUnsubscribeClose) {
    // No login or ready notice is fired by hand; the venue answers on its own, and Deliver passes
    // on its reports.
    market_->Open(ValidParams());
    Deliver();
    ASSERT_TRUE(market_->IsOpened());

    market_->Subscribe(Copper());
    Deliver();
    // Stepping three times gives exactly three ticks, because the subscription is active.
    ASSERT_EQ(TapStandIn_StepQuotes(3), STANDIN_OK);
    Deliver();
    market_->Unsubscribe(Copper());
    Deliver();
    ASSERT_EQ(TapStandIn_StepQuotes(2), STANDIN_OK);  // nothing is subscribed now
    Deliver();
    // Close reports synchronously, so its reports reach the sequence without a further Deliver.
    market_->Close();

    std::vector<std::string> sequence;
    for (const MarketEvent& event : listener_.Events()) {
        switch (event.kind) {
            case MarketEvent::kNotify:
                sequence.push_back(Describe(event));
                break;
            case MarketEvent::kSubscribed:
                sequence.push_back("subscribed " + event.query.InstrumentID);
                break;
            case MarketEvent::kUnsubscribed:
                sequence.push_back("unsubscribed " + event.query.InstrumentID);
                break;
            case MarketEvent::kTick:
                sequence.push_back("tick " + event.tick.InstrumentID);
                break;
        }
    }
    // The answer to each request is reported before the listener call, and no tick comes after the
    // unsubscribe.
    const Names expected = {"ApiCreated/Success", "Login/Success",   "Open/Success",
                            "Subscribe/Success",  "subscribed 1809", "tick 1809",
                            "tick 1809",          "tick 1809",       "Unsubscribe/Success",
                            "unsubscribed 1809",  "Closing/Success", "ApiReleased/Success",
                            "Close/Success"};
    EXPECT_EQ(sequence, expected);

    std::vector<Tick> ticks = listener_.Ticks();
    ASSERT_EQ(ticks.size(), 3u);
    for (const Tick& tick : ticks) {
        EXPECT_EQ(tick.ExchangeID, "SHFE");
        EXPECT_EQ(tick.ProductID, "cu");
        EXPECT_EQ(tick.ExchangeInstrumentID, "1809");
        // Both the dates and the update time are checked for length only.
        EXPECT_EQ(tick.TradeDate.size(), 8u);
        EXPECT_EQ(tick.QuoteDate, tick.TradeDate);
        EXPECT_EQ(tick.UpdateTime.size(), 8u);
        EXPECT_GT(tick.LastPrice, 0.0);
        // All 20 book levels must be filled, with each bid below the ask at the same level.
        for (int level = 0; level < 20; ++level) {
            EXPECT_LT(tick.BidPrice[level], tick.AskPrice[level]);
            EXPECT_GT(tick.BidVolume[level], 0);
            EXPECT_GT(tick.AskVolume[level], 0);
        }
        EXPECT_EQ(tick.ReservedInt4, 14);
    }
}

TEST_F(MarketVenueTest, WrongPasswordIsReportedAndTheAdapterNeverOpens) {
    TradeApi::OpenParams params = ValidParams();
    params.Password = "wrong";
    market_->Open(params);
    Deliver();
    EXPECT_FALSE(market_->IsOpened());
    // The refused login ends the open without an Open report.
    EXPECT_EQ(listener_.Reports(),
              (Names{"ApiCreated/Success", "Login/Failure ErrUserIDOrPassword(10002)"}));
    listener_.Clear();
    market_->Subscribe(Copper());
    // The refusal is reported synchronously, without Deliver.
    EXPECT_EQ(listener_.Reports(), Names{"Subscribe/Failure ErrNotOpened()"});
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
