// The market adapter's own steps in its life through the export: the base
// folder of its export, the ready notice opening it, failed open steps,
// destruction and close while opening. What it shares with the trade adapter
// runs in adapterlifecycle_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "marketfixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::QuoteCallNames;
using Norvane::StandIn::QuoteDataPath;
using Names = std::vector<std::string>;

// A linear search over the recorded vendor call names.
bool Contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The adapter was created with "first/", but a later create with "second/" sets the base folder it
// uses at Open. The "first" folder is never created.
TEST_F(MarketTest, LatestExportCallDecidesTheBaseFolderOfEveryAdapter) {
    Recreate("first/");
    // The second instance is destroyed at once; only its base folder stays in effect.
    delete Norvane_CreateMarketInstance("second/", nullptr);
    market_->Open(ValidParams());
    EXPECT_EQ(QuoteDataPath(), "second/c/u1_m/");
    EXPECT_FALSE(Exists(Absolute("first")));
}

// The notifies are ApiCreated, Login and Open, in that order. openedAtReport shows that IsOpened()
// was already true when Open/Success was reported.
TEST_F(MarketTest, ReadyNoticeOpensTheAdapterBeforeOpenSuccessIsReported) {
    market_->Open(ValidParams());
    TapStandIn_FireLoginAnswer(0);
    Deliver();
    EXPECT_FALSE(market_->IsOpened());
    TapStandIn_FireReadyNotice();
    Deliver();
    EXPECT_TRUE(market_->IsOpened());
    std::vector<MarketEvent> notifies = listener_.Notifies();
    ASSERT_EQ(notifies.size(), 3u);
    EXPECT_EQ(Describe(notifies[2]), "Open/Success");
    EXPECT_TRUE(notifies[2].openedAtReport);
}

TEST_F(MarketTest, DestroyingWhileOpening) {
    struct Case {
        const char* name;
        bool failCreate;
        Names calls;  // vendor calls made by the destruction
    };
    // After a failed create, destruction calls nothing in the vendor library. Once logged in, it
    // disconnects and then frees the API object.
    const Case cases[] = {
        {"after a failed create", true, {}},
        {"logged in, not ready", false, {"RequestDisconnect", "FreeTapQuoteAPI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        if (c.failCreate) {
            TapStandIn_SetNextResult(TAPSTANDIN_OP_CREATE, 3);
        }
        market_->Open(ValidParams());
        TapStandIn_FireLoginAnswer(0);
        Deliver();
        listener_.Clear();
        // Counting first limits the comparison to the calls made by the destruction.
        size_t before = QuoteCallNames().size();
        // Destroying the adapter reports the same three steps that Close reports.
        market_.reset();
        EXPECT_EQ(listener_.Reports(),
                  (Names{"Closing/Success", "ApiReleased/Success", "Close/Success"}));
        Names calls = QuoteCallNames();
        EXPECT_EQ(Names(calls.begin() + before, calls.end()), c.calls);
    }
}

TEST_F(MarketTest, FailedOpenStepsLeaveTheAdapterReadyForCloseAndAnotherOpen) {
    // A file where the cache folder would go makes creating that folder fail.
    WriteText(Absolute("blocker"), "a file where a folder should go");
    struct Case {
        const char* base;
        const char* cacheFolder;
        std::string report;
    };
    // 80 characters is more than the adapter accepts as a cache folder name.
    const std::string tooLong(80, 'x');
    const Case cases[] = {
        {"blocker/", nullptr, "Open/Failure ErrCreateCacheDir()"},
        {"", tooLong.c_str(), "Open/Failure ErrCacheFolderTooLong()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        Recreate(c.base);
        TradeApi::OpenParams params = ValidParams();
        if (c.cacheFolder != nullptr) {
            params.Configs["CacheFolder"] = c.cacheFolder;
        }
        market_->Open(params);
        EXPECT_EQ(listener_.Reports(), Names{c.report});
        listener_.Clear();
        market_->Close();
        EXPECT_EQ(listener_.Reports(),
                  (Names{"Closing/Success", "ApiReleased/Success", "Close/Success"}));
        // Neither the failed open nor the close that follows calls the vendor library.
        EXPECT_TRUE(QuoteCallNames().empty());

        listener_.Clear();
        Recreate("");
        // A valid Open afterwards reports ApiCreated synchronously, the same as a first open.
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        market_->Close();
        StartOver("");
    }
}

// Closing from inside the ApiCreated report makes Open return without a login: SetServer is never
// called.
TEST_F(MarketTest, CloseFromTheApiCreatedReportEndsTheOpenWithoutALogin) {
    listener_.OnEachNotify([this](const NotifyParams& params) {
        if (params.Action == TradeApi::NotifyAction::ApiCreated) {
            market_->Close();
        }
    });
    market_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Closing/Success",
                                          "ApiReleased/Success", "Close/Success"}));
    EXPECT_FALSE(Contains(QuoteCallNames(), "SetServer"));
    EXPECT_FALSE(market_->IsOpened());
    // The hook is removed so that it cannot call Close again.
    listener_.OnEachNotify(nullptr);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
