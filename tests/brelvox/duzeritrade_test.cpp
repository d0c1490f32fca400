// The trade adapter's life through the export: opening steps, cache folder,
// login, ready notice and commodity list, disconnect, closing and destruction,
// versions, error names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::TradeCallNames;
using Names = std::vector<std::string>;

TEST_F(TradeTest, OpenCompletesOnlyOnTheCommodityRowFlaggedY) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    auto row = Zeroed<ITapTrade::TapAPICommodityInfo>();
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', &row);
    Deliver();
    EXPECT_TRUE(trade_->IsOpened());
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Login/Success", "Open/Success"}));
    EXPECT_TRUE(listener_.OfKind(TradeEvent::kNotify).back().openedAtReport);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
