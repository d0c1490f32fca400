// The trade library's four exports: creation, freeing and its thread, the
// data path and the log level.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "standin/standin_fixtures.h"
#include "utils/temporary_directory.h"

namespace Norvane {
namespace Testing {
namespace {

using TradeExportsTest = TradeLibraryTest;

// Empty, non-hex and dashed codes give a null object and STANDIN_CODE_BAD_AUTH_CODE. Mixed-case
// hex and a 512-digit code are accepted. FreeITapTradeAPI is called with null for the refused
// cases.
TEST_F(TradeExportsTest, CreateRefusesAnEmptyOrNonHexadecimalAuthorisationCode) {
    struct Case {
        std::string authCode;
        bool accepted;
    } cases[] = {
        {"", false},
        {"g", false},
        {"12-34", false},
        {"DEADbeef", true},
        {std::string(512, '0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authCode);
        const TradeStartupRecord startup = MakeStartup<TradeStartupRecord>(c.authCode);
        int32_t result = -7;
        ITapTrade::ITapTradeAPI* api = CreateITapTradeAPI(&startup, &result);
        EXPECT_EQ(api != nullptr, c.accepted);
        EXPECT_EQ(result, c.accepted ? 0 : STANDIN_CODE_BAD_AUTH_CODE);
        FreeITapTradeAPI(api);
    }
}

// The commodity query is answered with three rows, one per catalogue commodity, before the fund
// answer. Every callback runs on one thread, and that thread is not the test's.
TEST_F(TradeExportsTest, CallbacksArriveInOrderOnTheObjectsOwnThread) {
    CreateLoggedIn();
    uint32_t id = 0;
    api_->RequestCommodityQuery(&id);
    const FundQueryRecord fund{};
    api_->RequestFundQuery(&id, &fund);
    ITapStandIn_WaitIdle();
    EXPECT_EQ(listener_.Names(),
              (std::vector<std::string>{"LoginAnswer", "ReadyNotice", "CommodityQueryAnswer",
                                        "CommodityQueryAnswer", "CommodityQueryAnswer",
                                        "FundQueryAnswer"}));
    for (const Event& event : listener_.Events()) {
        EXPECT_NE(event.thread, std::this_thread::get_id());
        EXPECT_EQ(event.thread, listener_.Events().front().thread);
    }
}

// The listener spins inside each callback to widen the window in which Free could overlap a
// delivery. After Free returns, no callback is running and none arrives later.
TEST_F(TradeExportsTest, NothingFollowsFree) {
    CreateLoggedIn();
    std::atomic<bool> inCallback{false};
    listener_.OnEvent = [&](const Event&) {
        inCallback = true;
        for (volatile int spin = 0; spin < 20000; ++spin) {
        }
        inCallback = false;
    };
    uint32_t id = 0;
    for (int i = 0; i < 50; ++i) {
        api_->RequestCommodityQuery(&id);
    }
    Free();
    EXPECT_FALSE(inCallback);
    const size_t delivered = listener_.Events().size();
    // Another object's whole session gives a late callback every chance.
    TradeListener other;
    const TradeStartupRecord startup = MakeStartup<TradeStartupRecord>(kAuthCode);
    // A null result pointer is accepted at creation.
    ITapTrade::ITapTradeAPI* second = CreateITapTradeAPI(&startup, nullptr);
    second->SetCallback(&other);
    const TradeLogonRecord logon = MakeLogon<TradeLogonRecord>("demo", "demo");
    second->RequestLogin(&logon);
    second->RequestCommodityQuery(&id);
    ITapStandIn_WaitIdle();
    FreeITapTradeAPI(second);
    EXPECT_EQ(listener_.Events().size(), delivered);
    // Five events: the login answer, the ready notice and three commodity rows; the freed object's
    // listener gains nothing meanwhile.
    EXPECT_EQ(other.Events().size(), 5u);
}

// Sets the accepted credentials to trader/s3cret-Pass after Reset, so a login with them succeeds
// and the log can be searched for the password.
class TradeLogFileTest : public Testing::TemporaryDirectoryTest {
protected:
    void SetUp() override {
        TemporaryDirectoryTest::SetUp();
        ITapStandIn_Reset();
        ITapStandIn_SetCredentials("trader", "s3cret-Pass");
    }
    void TearDown() override {
        ITapStandIn_Reset();
        TemporaryDirectoryTest::TearDown();
    }
};

// At level 'D' each call gets a line with its result, the server as host:port, and the login with
// the user name only. Neither the password nor any run of eight B's from the 512-character code
// may appear.
TEST_F(TradeLogFileTest, OneLinePerRequestInTheDataPathWithoutSecrets) {
    const std::string folder = Absolute("c/trader_t/");
    std::filesystem::create_directories(folder);
    SetITapTradeAPIDataPath(folder.c_str());
    SetITapTradeAPILogLevel('D');
    const std::string authCode(512, 'B');
    const TradeStartupRecord startup = MakeStartup<TradeStartupRecord>(authCode);
    ITapTrade::ITapTradeAPI* api = CreateITapTradeAPI(&startup, nullptr);
    TradeListener listener;
    api->SetCallback(&listener);
    api->SetServer("127.0.0.1", 7172);
    const TradeLogonRecord logon = MakeLogon<TradeLogonRecord>("trader", "s3cret-Pass");
    api->RequestLogin(&logon);
    uint32_t id = 0;
    api->RequestCommodityQuery(&id);
    ITapStandIn_WaitIdle();
    FreeITapTradeAPI(api);

    const std::string file = folder + ITAPSTANDIN_LOG_FILE_NAME;
    ASSERT_TRUE(Exists(file));
    const std::string log = ReadText(file);
    for (const char* line : {"D CreateITapTradeAPI -> 0\n", "D SetServer 127.0.0.1:7172 -> 0\n",
                             "D RequestLogin user=trader -> 0\n", "I login accepted user=trader\n",
                             "D RequestCommodityQuery -> 0\n", "D FreeITapTradeAPI -> 0\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("BBBBBBBB"), std::string::npos);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
