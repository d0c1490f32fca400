// The generated vendor settings (cmake/VendorSettings.cmake) against the
// stand-in libraries built beside this test.
#include "brelvox/vendorsettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "standin/standin_fixtures.h"
#include "utils/path.h"
#include "utils/security.h"

namespace Norvane {
namespace Testing {
namespace {

std::string BesideTheTest(const char* fileName) {
    return Utils::GetExecutableDirectory() + fileName;
}

TEST(VendorSettingsTest, ChecksumsAreThoseOfTheLibrariesBuilt) {
    if (NORVANE_CHECKSUMS_GIVEN) {
        GTEST_SKIP() << "the build names the broker's libraries' checksums";
    }
    using namespace VendorSettings;
    // Each checksum is held as a low and a high half, and both halves are compared together
    // against the file's contents.
    EXPECT_TRUE(Utils::FileChecksumEquals(BesideTheTest(NORVANE_QUOTE_LIBRARY_FILE),
                                          kQuoteApiChecksumLow, kQuoteApiChecksumHigh));
    EXPECT_TRUE(Utils::FileChecksumEquals(BesideTheTest(NORVANE_TRADE_LIBRARY_FILE),
                                          kTradeApiChecksumLow, kTradeApiChecksumHigh));
    // The two libraries differ, and so do their sums.
    EXPECT_FALSE(kQuoteApiChecksumLow == kTradeApiChecksumLow &&
                 kQuoteApiChecksumHigh == kTradeApiChecksumHigh);
}

TEST(VendorSettingsTest, TheDefaultAuthorisationCodeIsAcceptedByBothLibraries) {
    const std::string code = VendorSettings::kDefaultAuthCode;
    // The default code must be exactly 512 characters, all hexadecimal digits in either case.
    EXPECT_EQ(code.size(), 512u);
    EXPECT_EQ(code.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);

    TapStandIn_Reset();
    ITapStandIn_Reset();
    const QuoteStartupRecord quoteStartup = MakeStartup<QuoteStartupRecord>(code);
    // The result starts at -1, so the check proves that the call wrote 0 rather than leaving the
    // value untouched.
    int32_t result = -1;
    ITapQuoteAPI* quote = CreateTapQuoteAPI(&quoteStartup, &result);
    EXPECT_NE(quote, nullptr);
    EXPECT_EQ(result, 0);
    FreeTapQuoteAPI(quote);
    const TradeStartupRecord tradeStartup = MakeStartup<TradeStartupRecord>(code);
    result = -1;
    ITapTrade::ITapTradeAPI* trade = CreateITapTradeAPI(&tradeStartup, &result);
    EXPECT_NE(trade, nullptr);
    EXPECT_EQ(result, 0);
    FreeITapTradeAPI(trade);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
