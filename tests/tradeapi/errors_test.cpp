// The error-name vocabulary. Included first so the header is known to compile
// on its own.
#include "tradeapi/errors.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace Norvane {
namespace TradeApi {
namespace {

// One row of the check: the address of a string constant the header defines, and the text that
// constant and the matching ErrorNames entry must both hold. Keeping the address rather than a
// copy lets the second test read the constant itself at run time.
struct Case {
    // Never null here, since every row of kCases takes the address of a named constant.
    const std::string* constant;
    const char* text;
};

// Every name in its documented place, written out here once more so that a
// renamed, dropped or moved entry of the header's list shows.
const Case kCases[] = {
    {&ErrUndefined, "ErrUndefined"},
    {&ErrNullResponce, "ErrNullResponce"},
    {&ErrApiCreateFailed, "ErrApiCreateFailed"},
    {&ErrApiIncompatible, "ErrApiIncompatible"},
    {&ErrCreateCacheDir, "ErrCreateCacheDir"},
    {&ErrNetwork, "ErrNetwork"},
    {&ErrTooManyUnhandledReqs, "ErrTooManyUnhandledReqs"},
    {&ErrTooManyRequests, "ErrTooManyRequests"},
    {&ErrNotOpened, "ErrNotOpened"},
    {&ErrAlreadyOpened, "ErrAlreadyOpened"},
    {&ErrAlreadyClosed, "ErrAlreadyClosed"},
    {&ErrLoginAddress, "ErrLoginAddress"},
    {&ErrHostAddress, "ErrHostAddress"},
    {&ErrQueryAddress, "ErrQueryAddress"},
    {&ErrBrokerID, "ErrBrokerID"},
    {&ErrUserID, "ErrUserID"},
    {&ErrPassword, "ErrPassword"},
    {&ErrUserIDOrPassword, "ErrUserIDOrPassword"},
    {&ErrHostPort, "ErrHostPort"},
    {&ErrLoginPort, "ErrLoginPort"},
    {&ErrAppID, "ErrAppID"},
    {&ErrParams, "ErrParams"},
    {&ErrInstrumentID, "ErrInstrumentID"},
    {&ErrExchangeID, "ErrExchangeID"},
    {&ErrProductID, "ErrProductID"},
    {&ErrProductType, "ErrProductType"},
    {&ErrPrice, "ErrPrice"},
    {&ErrVolume, "ErrVolume"},
    {&ErrDirection, "ErrDirection"},
    {&ErrOpenCloseType, "ErrOpenCloseType"},
    {&ErrPriceCond, "ErrPriceCond"},
    {&ErrTimeCond, "ErrTimeCond"},
    {&ErrVolumeCond, "ErrVolumeCond"},
    {&ErrHedgeType, "ErrHedgeType"},
    {&ErrOrderRef, "ErrOrderRef"},
    {&ErrOrderID, "ErrOrderID"},
    {&ErrFrontID, "ErrFrontID"},
    {&ErrSessionID, "ErrSessionID"},
    {&ErrOrderType, "ErrOrderType"},
    {&ErrActionType, "ErrActionType"},
    {&ErrOrderStatus, "ErrOrderStatus"},
    {&ErrNoTradedVolume, "ErrNoTradedVolume"},
    {&ErrUserNotLogouted, "ErrUserNotLogouted"},
    {&ErrRelease, "ErrRelease"},
    {&ErrConnect, "ErrConnect"},
    {&ErrConnectFailed, "ErrConnectFailed"},
    {&ErrUserNotLogged, "ErrUserNotLogged"},
    {&ErrDataEmpty, "ErrDataEmpty"},
    {&ErrDllException, "ErrDllException"},
    {&ErrCloseInitiative, "ErrCloseInitiative"},
    {&ErrClosePassive, "ErrClosePassive"},
    {&ErrProviderOnlyOneUser, "ErrProviderOnlyOneUser"},
    {&ErrCallOneTimeOnly, "ErrCallOneTimeOnly"},
    {&ErrAccount, "ErrAccount"},
    {&ErrSubAccount, "ErrSubAccount"},
    {&ErrSocket, "ErrSocket"},
    {&ErrWSARecvFrom, "ErrWSARecvFrom"},
    {&ErrAccountStatus, "ErrAccountStatus"},
    {&ErrInstrumentStatus, "ErrInstrumentStatus"},
    {&ErrLoggedInElsewhere, "ErrLoggedInElsewhere"},
    {&ErrInvestorID, "ErrInvestorID"},
    {&ErrPricePrecision, "ErrPricePrecision"},
    {&ErrSendQueueSize, "ErrSendQueueSize"},
    {&ErrNewPacker, "ErrNewPacker"},
    {&ErrNewUnPacker, "ErrNewUnPacker"},
    {&ErrCacheFolderTooLong, "ErrCacheFolderTooLong"},
    {&ErrExchangeRejectOrder, "ErrExchangeRejectOrder"},
    {&ErrExchangeRejectCancelOrder, "ErrExchangeRejectCancelOrder"},
    {&ErrAuthCode, "ErrAuthCode"},
    {&ErrOrderCounterNo, "ErrOrderCounterNo"},
    {&ErrNotSupport, "ErrNotSupport"},
};

// A swap of two names fails at both of their indexes, and the trace shows which expected text was
// being checked.
TEST(ErrorNamesTest, SeventyOneNamesInDocumentedOrder) {
    // Pinning the count of kCases itself catches a row dropped from both lists at once, which the
    // size comparison below would not see.
    ASSERT_EQ(std::size(kCases), 71u);
    // ASSERT rather than EXPECT: on a length mismatch the test stops here, so the loop never
    // indexes past the end of the shorter array.
    ASSERT_EQ(std::size(ErrorNames), std::size(kCases));
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].text);
        // STREQ compares the characters of the two C strings, not their pointers.
        EXPECT_STREQ(ErrorNames[i], kCases[i].text) << "at index " << i;
    }
}

TEST(ErrorNamesTest, EachConstantHoldsItsOwnName) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // Dereferences the pointer and compares the std::string with the literal by content, so an
        // empty or misspelt constant fails under its own name.
        EXPECT_EQ(*c.constant, c.text);
    }
}

// The adapters build their vendor-code maps at load time from these constants,
// in units that include this header first; the constants must already hold
// their text by then.
const std::map<int, std::string> kCodeMapBuiltAtLoad = {
    {-3, ErrHostAddress}, {10002, ErrUserIDOrPassword}, {80003, ErrInstrumentID}};

// kCodeMapBuiltAtLoad is filled before any test runs, from whatever the constants hold at that
// moment. A constant still empty then would leave an empty string under its key, and the
// comparison for that key would fail.
TEST(ErrorNamesTest, ReadyForStaticsDefinedAfterTheInclude) {
    // at() rather than [] means a missing key throws std::out_of_range, which the framework
    // reports as a failure instead of quietly inserting an empty entry.
    EXPECT_EQ(kCodeMapBuiltAtLoad.at(-3), "ErrHostAddress");
    EXPECT_EQ(kCodeMapBuiltAtLoad.at(10002), "ErrUserIDOrPassword");
    EXPECT_EQ(kCodeMapBuiltAtLoad.at(80003), "ErrInstrumentID");
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
