// The trade adapter's own steps in its life through the export: the base
// folder of its export, the commodity list that completes the open, close and
// destruction while opening. What it shares with the market adapter runs in
// adapterlifecycle_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "standin/control/tapquote_control.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::TradeCallNames;
using Norvane::StandIn::TradeDataPath;
using Names = std::vector<std::string>;
using CommodityRow = ITapTrade::TapAPICommodityInfo;

TEST_F(TradeTest, OpenCompletesOnlyOnTheCommodityRowFlaggedY) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    // Row content plays no part here; only the flag passed to FireRow varies.
    auto row = Zeroed<ITapTrade::TapAPICommodityInfo>();
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', &row);
    Deliver();
    EXPECT_TRUE(trade_->IsOpened());
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Login/Success", "Open/Success"}));
    // The adapter must already report itself open when the Open/Success report reaches the
    // listener.
    EXPECT_TRUE(listener_.OfKind(TradeEvent::kNotify).back().openedAtReport);
}

// The trade base folder is the one the latest trade export was given, also
// for adapters made before; the market export has a folder of its own.
TEST_F(TradeTest, LatestTradeExportDecidesTheBaseFolderOfEveryTradeAdapter) {
    struct Case {
        const char* name;
        bool tradeExport;  // the later export: trade, else market
        const char* later;   // the later export's folder
        std::string path;
        std::string unused;  // a folder that must not be made
    };
    const Case cases[] = {
        {"a later trade export", true, "second/", "second/c/u1_t/", "first"},
        {"a later market export", false, "market/", "first/c/u1_t/", "market"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a trade export given "first/", before the later export is
        // made.
        StartOver("first/");
        if (c.tradeExport) {
            // The instance is deleted at once: only the export call counts toward the base folder.
            delete Norvane_CreateTradeInstance(c.later, nullptr);
        } else {
            delete Norvane_CreateMarketInstance(c.later, nullptr);
        }
        trade_->Open(ValidParams());
        // The trade path is the base folder followed by "c/u1_t/".
        EXPECT_EQ(TradeDataPath(), c.path);
        EXPECT_TRUE(IsDir(Absolute(c.path)));
        EXPECT_FALSE(Exists(Absolute(c.unused)));
        // Closed so the next case starts with no open adapter.
        trade_->Close();
    }
}

TEST_F(TradeTest, TradeExportLeavesTheMarketBaseFolderAlone) {
    // Set up by hand, since the market adapter made here lies outside what the fixture sets up.
    TapStandIn_Reset();
    ASSERT_EQ(TapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    std::unique_ptr<TradeApi::IMarket> market(Norvane_CreateMarketInstance("market/", nullptr));
    // The trade export comes after the market export and must not move the market's folder.
    Recreate("trade/");
    market->Open(ValidParams());
    // The market path is its own export's folder followed by "c/u1_m/".
    EXPECT_EQ(Norvane::StandIn::QuoteDataPath(), "market/c/u1_m/");
    EXPECT_FALSE(Exists(Absolute("trade")));
    // Destroyed before the wait so that the work of its destruction is waited for.
    market.reset();
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    // Leaves the library in its reset state for the tests that follow.
    TapStandIn_Reset();
}

TEST_F(TradeTest, LoginAnswerOrReadyNoticeAloneLeavesTheAdapterOpening) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Login/Success"}));
    // The ready notice asks for every commodity, once.
    EXPECT_EQ(CountOf(TradeCallNames(), "RequestCommodityQuery"), 1u);
}

TEST_F(TradeTest, ThirdCommodityRowFlaggedYSendsExactlyOneOpenSuccess) {
    trade_->Open(ValidParams());
    // No login answer is fired, so only the ready notice and the rows take the adapter toward
    // opened.
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    Deliver();
    // Cleared so that only the reports caused by the rows are counted.
    listener_.Clear();
    const char flags[] = {'N', 'N', 'Y'};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto row = Zeroed<CommodityRow>();
        std::strcpy(row.ExchangeCode, "NVX");
        FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, flags[i], &row);
        Deliver();
        // The adapter must stay opening after each 'N' row and become open on the 'Y' row.
        EXPECT_EQ(trade_->IsOpened(), flags[i] == 'Y');
        EXPECT_EQ(listener_.Reports().size(), flags[i] == 'Y' ? 1u : 0u);
    }
    std::vector<TradeEvent> reports = listener_.OfKind(TradeEvent::kNotify);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Describe(reports[0]), "Open/Success");
    EXPECT_TRUE(reports[0].openedAtReport);
}

// Only the flag decides: the error code is not looked at, and a last answer
// without a row still completes the open.
TEST_F(TradeTest, CommodityAnswerFlagsDecideAlone) {
    struct Case {
        const char* name;
        int32_t errorCode;
        char flag;
        bool withRow;
        bool completes;
    };
    const Case cases[] = {
        {"null row, error, Y", 10002, 'Y', false, true},
        {"row, error, Y", -1, 'Y', true, true},
        {"row, no error, y", 0, 'y', true, false},
        {"null row, no error, y", 0, 'y', false, false},
        {"row, no error, 1", 0, 1, true, false},
        {"row, no error, N", 0, 'N', true, false},
        {"row, no error, 0", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over before opening, so its state and reports are its own.
        StartOver(Absolute("") + "/");
        trade_->Open(ValidParams());
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        Deliver();
        listener_.Clear();
        auto row = Zeroed<CommodityRow>();
        // With withRow false the answer carries a null row.
        FireRow(ITAPSTANDIN_ANSWER_COMMODITY, c.errorCode, c.flag, c.withRow ? &row : nullptr);
        Deliver();
        // Only 'Y' completes the open; lowercase 'y', 1, 'N' and 0 all leave it opening, whatever
        // the error code.
        EXPECT_EQ(trade_->IsOpened(), c.completes);
        EXPECT_EQ(listener_.Reports(), c.completes ? Names{"Open/Success"} : Names{});
        if (c.completes) {
            EXPECT_TRUE(listener_.OfKind(TradeEvent::kNotify)[0].openedAtReport);
        }
    }
}

TEST_F(TradeTest, RefusedCommodityRequestLeavesTheAdapterOpeningUntilClose) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    listener_.Clear();
    // Makes the commodity query that the ready notice sends return -1.
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY, -1), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    Deliver();
    // The refusal is reported with its code, yet the adapter stays opening.
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrConnectFailed(-1)"});
    EXPECT_FALSE(trade_->IsOpened());

    listener_.Clear();
    size_t before = TradeCallNames().size();
    // A second Open is refused at once because the adapter is still opening, and it makes no
    // vendor call.
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
    EXPECT_TRUE(Since(TradeCallNames(), before).empty());

    ExpectCloseReleasesTheVendorObject(*trade_, listener_);
    // After Close the same adapter can be opened in full.
    OpenReady();  // asserts that the adapter opens
}

TEST_F(TradeTest, CloseWhileOpeningDisconnectsAndFrees) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    ExpectCloseReleasesTheVendorObject(*trade_, listener_);
    OpenReady();  // asserts that the adapter opens
}

TEST_F(TradeTest, DestroyingAfterAFailedCreateCallsNothing) {
    // The vendor's create call returns 3, so the adapter never gets a vendor object.
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, 3), STANDIN_OK);
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrApiCreateFailed(3)"});
    listener_.Clear();
    size_t before = TradeCallNames().size();
    // Destroying the adapter only reports its close; with no vendor object there is nothing to
    // call.
    trade_.reset();
    EXPECT_EQ(listener_.Reports(), kClosedReports);
    EXPECT_TRUE(Since(TradeCallNames(), before).empty());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
