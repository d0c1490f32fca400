// Records and fixtures shared by the stand-in library tests.
#ifndef NORVANE_TESTS_STANDIN_STANDIN_FIXTURES_H_
#define NORVANE_TESTS_STANDIN_STANDIN_FIXTURES_H_

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "standin/control/standin_control.h"
#include "standin/recording_listeners.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace Testing {

// The code is made only of hexadecimal digits, so CreateITapTradeAPI accepts it; the exports test
// shows that empty or non-hex codes are refused.
const char kAuthCode[] = "0123456789abcdefABCDEF";

// Copies the text and its terminating null into a fixed array. The assertion requires the text to
// be shorter than N so the null fits: for N = 4, "abc" is accepted and "abcd" fails the test
// without touching the field.
template <size_t N>
void Put(char (&field)[N], const std::string& text) {
    ASSERT_LT(text.size(), N);
    std::memcpy(field, text.c_str(), text.size() + 1);
}

template <size_t N>
std::string Text(const char (&field)[N]) {
    // Stops at the first null, or after N characters when the field has none, so an unterminated
    // field never reads past its end.
    return std::string(field, strnlen(field, N));
}

// Works for any startup record type with AuthCode and LogPath arrays. Zeroing the record first
// leaves every other byte, padding included, at zero, so the recorded bytes compare predictably.
template <typename Startup>
Startup MakeStartup(const std::string& authCode) {
    Startup startup;
    std::memset(&startup, 0, sizeof(startup));
    Put(startup.AuthCode, authCode);
    Put(startup.LogPath, "\\log");
    return startup;
}

// Builds the same kind of zeroed record for a logon, with the user, the password and Flag21 = 'N'.
template <typename Logon>
Logon MakeLogon(const std::string& user, const std::string& password) {
    Logon logon;
    std::memset(&logon, 0, sizeof(logon));
    Put(logon.UserID, user);
    logon.Flag21 = 'N';
    Put(logon.Password, password);
    return logon;
}

// Builds a zeroed quote contract key; both flags are set to 'N', and all other bytes stay zero.
inline QuoteContractKey MakeKey(const std::string& exchange, char type,
                                const std::string& commodity, const std::string& contract) {
    QuoteContractKey key;
    std::memset(&key, 0, sizeof(key));
    Put(key.ExchangeCode, exchange);
    key.CommodityType = type;
    Put(key.CommodityCode, commodity);
    Put(key.ContractCode, contract);
    key.Flag45 = 'N';
    key.Flag68 = 'N';
    return key;
}

// The field is an 8-byte char array, so the double is read through LoadDouble and not by casting
// the pointer.
inline double Double(const char (&field)[8]) {
    return VendorApi::internal::LoadDouble(field);
}

// Each test starts from a clean quote library with a manual pace and frees
// what it created.
class QuoteLibraryTest : public ::testing::Test {
protected:
    // Reset comes first and the manual pace is set after it, so each test starts from library
    // defaults plus that one setting.
    void SetUp() override {
        TapStandIn_Reset();
        TapStandIn_SetQuotePace(STANDIN_PACE_MANUAL);
    }

    // Frees the object only if the test left one alive; Free() nulls api_, so an object is never
    // freed twice. The closing Reset clears state for the next test.
    void TearDown() override {
        if (api_ != nullptr) {
            FreeTapQuoteAPI(api_);
        }
        TapStandIn_Reset();
    }

    ITapQuoteAPI* Create() {
        const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
        // The result starts at -7, so expecting 0 proves that creation wrote it.
        int32_t result = -7;
        api_ = CreateTapQuoteAPI(&startup, &result);
        EXPECT_NE(api_, nullptr);
        EXPECT_EQ(result, 0);
        if (api_ != nullptr) {
            // The listener is attached only when creation succeeded, so a failed create causes no
            // null dereference.
            api_->SetCallback(&listener_);
        }
        return api_;
    }

    // Created, logged in with the build's credentials and ready.
    ITapQuoteAPI* CreateLoggedIn() {
        // Logs in as demo/demo. WaitIdle then lets the login answer and ready notice arrive before
        // the test goes on.
        Create();
        const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "demo");
        EXPECT_EQ(api_->RequestLogin(&logon), 0);
        EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
        return api_;
    }

    // Needs a live api_; setting it to null afterwards keeps TearDown from freeing it a second
    // time.
    void Free() {
        FreeTapQuoteAPI(api_);
        api_ = nullptr;
    }

    ITapQuoteAPI* api_ = nullptr;
    QuoteListener listener_;
};

// The trade library counterpart of QuoteLibraryTest, with the same create, login and free sequence
// but no pace setting.
class TradeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { ITapStandIn_Reset(); }

    void TearDown() override {
        if (api_ != nullptr) {
            FreeITapTradeAPI(api_);
        }
        ITapStandIn_Reset();
    }

    ITapTrade::ITapTradeAPI* Create() {
        const TradeStartupRecord startup = MakeStartup<TradeStartupRecord>(kAuthCode);
        int32_t result = -7;
        api_ = CreateITapTradeAPI(&startup, &result);
        EXPECT_NE(api_, nullptr);
        EXPECT_EQ(result, 0);
        if (api_ != nullptr) {
            api_->SetCallback(&listener_);
        }
        return api_;
    }

    ITapTrade::ITapTradeAPI* CreateLoggedIn() {
        Create();
        const TradeLogonRecord logon = MakeLogon<TradeLogonRecord>("demo", "demo");
        EXPECT_EQ(api_->RequestLogin(&logon), 0);
        EXPECT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
        return api_;
    }

    void Free() {
        FreeITapTradeAPI(api_);
        api_ = nullptr;
    }

    ITapTrade::ITapTradeAPI* api_ = nullptr;
    TradeListener listener_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_STANDIN_STANDIN_FIXTURES_H_
