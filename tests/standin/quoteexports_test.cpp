// The quote library's four exports: creation, freeing and its thread, the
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

using QuoteExportsTest = QuoteLibraryTest;

TEST_F(QuoteExportsTest, CreateRefusesAnEmptyOrNonHexadecimalAuthorisationCode) {
    struct Case {
        const char* name;
        std::string authCode;
        bool accepted;
    } cases[] = {
        {"empty", "", false},
        {"letters beyond f", "12AG", false},
        {"blank inside", "12 34", false},
        {"prefix 0x", "0x1234", false},
        {"one digit", "7", true},
        {"both cases", "abcdefABCDEF0123456789", true},
        {"512 digits", std::string(512, 'F'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(c.authCode);
        // Seeded with -7, a value neither expected outcome uses, so a create call that leaves the
        // result unwritten fails the check.
        int32_t result = -7;
        ITapQuoteAPI* api = CreateTapQuoteAPI(&startup, &result);
        // An accepted code must give a non-null object with result 0, and a refused one a null
        // object with the bad-code result; the table accepts one to 512 hexadecimal digits of
        // either case, and refuses blanks, a 0x prefix and letters past f.
        EXPECT_EQ(api != nullptr, c.accepted);
        EXPECT_EQ(result, c.accepted ? 0 : STANDIN_CODE_BAD_AUTH_CODE);
        // Refused cases hand a null pointer to FreeTapQuoteAPI here, which the null-free test
        // below shows is accepted.
        FreeTapQuoteAPI(api);
    }
}

// Every byte of the AuthCode field is 'A', so the field holds no terminating zero and must be
// refused as a bad code; a null startup record must also give a null object.
TEST_F(QuoteExportsTest, CreateRefusesACodeThatFillsItsFieldWithoutATerminator) {
    QuoteStartupRecord startup;
    std::memset(&startup, 'A', sizeof(startup.AuthCode));
    // LogPath is zeroed so that the auth code is the only field at fault.
    std::memset(startup.LogPath, 0, sizeof(startup.LogPath));
    int32_t result = 0;
    EXPECT_EQ(CreateTapQuoteAPI(&startup, &result), nullptr);
    EXPECT_EQ(result, STANDIN_CODE_BAD_AUTH_CODE);
    EXPECT_EQ(CreateTapQuoteAPI(nullptr, &result), nullptr);
}

TEST_F(QuoteExportsTest, CreateWithoutAResultPointerAndFreeOfNullAreSafe) {
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
    // A null result pointer still yields an object; the result is just not written.
    ITapQuoteAPI* api = CreateTapQuoteAPI(&startup, nullptr);
    ASSERT_NE(api, nullptr);
    FreeTapQuoteAPI(api);
    FreeTapQuoteAPI(nullptr);
    // The call list holds both frees, so a free of null is recorded like any other call.
    EXPECT_EQ(
        Norvane::StandIn::QuoteCallNames(),
        (std::vector<std::string>{"CreateTapQuoteAPI", "FreeTapQuoteAPI", "FreeTapQuoteAPI"}));
}

TEST_F(QuoteExportsTest, CallbacksArriveInOrderOnTheObjectsOwnThread) {
    Create();
    // Scripted mode lets the test fire callbacks itself; the checks below rely on WaitIdle
    // returning only after the fired ones have been delivered.
    ASSERT_EQ(TapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    for (int i = 0; i < 100; ++i) {
        TapStandIn_FireLoginAnswer(i);
        TapStandIn_FireDisconnectNotice(1000 + i);
    }
    ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);

    const std::vector<Event> events = listener_.Events();
    // 100 rounds of two fires give 200 events: even indexes must be login answers with code i, odd
    // ones disconnect notices with 1000 + i, so any loss or reordering shows at its index.
    ASSERT_EQ(events.size(), 200u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(events[2 * i].name, "LoginAnswer");
        EXPECT_EQ(events[2 * i].code, i);
        EXPECT_EQ(events[2 * i + 1].name, "DisconnectNotice");
        EXPECT_EQ(events[2 * i + 1].code, 1000 + i);
    }
    // All callbacks share one thread, and it is not the test's thread.
    for (const Event& event : events) {
        EXPECT_NE(event.thread, std::this_thread::get_id());
        EXPECT_EQ(event.thread, events.front().thread);
    }
}

TEST_F(QuoteExportsTest, EachObjectHasAThreadOfItsOwn) {
    Create();
    QuoteListener second;
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
    ITapQuoteAPI* other = CreateTapQuoteAPI(&startup, nullptr);
    ASSERT_NE(other, nullptr);
    other->SetCallback(&second);
    TapStandIn_FireReadyNotice();  // the newest object
    TapStandIn_WaitIdle();
    FreeTapQuoteAPI(other);
    TapStandIn_FireReadyNotice();  // the first one again
    TapStandIn_WaitIdle();

    // Each listener gets exactly one ready notice, which shows fires go to the newest live object,
    // and the two notices arrive on different threads.
    ASSERT_EQ(second.Events().size(), 1u);
    ASSERT_EQ(listener_.Events().size(), 1u);
    EXPECT_NE(second.Events()[0].thread, listener_.Events()[0].thread);
}

TEST_F(QuoteExportsTest, NothingFollowsFreeEvenDuringABusyStream) {
    // Unlimited pace streams quotes without steps, so callbacks are still arriving when Free is
    // called.
    TapStandIn_SetQuotePace(STANDIN_PACE_UNLIMITED);
    CreateLoggedIn();
    std::atomic<bool> inCallback{false};
    // Spinning inside each callback widens the window in which a callback is running; inCallback
    // being false right after Free shows Free did not return mid-callback.
    listener_.OnEvent = [&](const Event&) {
        inCallback = true;
        for (volatile int spin = 0; spin < 2000; ++spin) {
        }
        inCallback = false;
    };
    const QuoteContractKey key = MakeKey("NVX", 'F', "CU", "1809");
    uint32_t requestId = 0;
    ASSERT_EQ(api_->RequestSubscribe(&requestId, &key), 0);
    ASSERT_EQ(TapStandIn_WaitQuoteCount(300, 60000), 1);

    Free();
    EXPECT_FALSE(inCallback);
    // The count at the moment of freeing; it must not grow afterwards.
    const size_t delivered = listener_.Events().size();

    // Another object's traffic gives a late callback of the first every
    // chance to show up.
    QuoteListener other;
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
    ITapQuoteAPI* second = CreateTapQuoteAPI(&startup, nullptr);
    second->SetCallback(&other);
    const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "demo");
    second->RequestLogin(&logon);
    second->RequestSubscribe(&requestId, &key);
    // Asks for 100 quotes beyond the current total, all of them from the second object, while the
    // first listener's count is watched.
    EXPECT_EQ(TapStandIn_WaitQuoteCount(TapStandIn_GetQuoteCount() + 100, 60000), 1);
    FreeTapQuoteAPI(second);

    EXPECT_EQ(listener_.Events().size(), delivered);
    EXPECT_GE(other.Named("QuoteNotice").size(), 100u);
}

TEST_F(QuoteExportsTest, FreeFromInsideACallbackDropsTheRestOfTheQueue) {
    CreateLoggedIn();
    const QuoteContractKey key = MakeKey("NVX", 'F', "CU", "1809");
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &key);
    TapStandIn_WaitIdle();
    std::atomic<bool> freed{false};
    // The first quote notice frees the object from inside its own callback; api_ is nulled before
    // the free so nothing later in the test sees the freed pointer.
    listener_.OnEvent = [&](const Event& event) {
        if (event.name == "QuoteNotice" && !freed) {
            freed = true;
            ITapQuoteAPI* api = api_;
            api_ = nullptr;
            FreeTapQuoteAPI(api);
        }
    };
    // Five quote steps are queued, yet only one notice must arrive: the rest go with the freed
    // object, and with no object left a fire returns STANDIN_NO_API.
    ASSERT_EQ(TapStandIn_StepQuotes(5), STANDIN_OK);
    TapStandIn_WaitIdle();

    EXPECT_TRUE(freed);
    EXPECT_EQ(listener_.Named("QuoteNotice").size(), 1u);
    EXPECT_EQ(TapStandIn_FireReadyNotice(), STANDIN_NO_API);
}

class QuoteLogFileTest : public Testing::TemporaryDirectoryTest {
protected:
    void SetUp() override {
        TemporaryDirectoryTest::SetUp();
        TapStandIn_Reset();
        TapStandIn_SetCredentials("trader", "s3cret-Pass");
    }
    void TearDown() override {
        TapStandIn_Reset();
        TemporaryDirectoryTest::TearDown();
    }

    // A whole session as the adapter runs one, with the log level given.
    std::string RunSession(char level) {
        // One folder per level, for example "c_D/" for 'D', so two sessions in one test write
        // separate log files.
        const std::string folder = Absolute(std::string("c_") + level) + "/";
        std::filesystem::create_directory(folder);
        SetTapQuoteAPIDataPath(folder.c_str());
        SetTapQuoteAPILogLevel(level);
        // A 512-digit code of 'C' lets the test check that no run of it reaches the log.
        const std::string authCode(512, 'C');
        const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(authCode);
        ITapQuoteAPI* api = CreateTapQuoteAPI(&startup, nullptr);
        QuoteListener listener;
        api->SetCallback(&listener);
        // The empty host is refused with -3 and logged at level E; the second call is accepted and
        // logged at level D.
        api->SetServer("", 7171);
        api->SetServer("127.0.0.1", 7171);
        const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("trader", "s3cret-Pass");
        api->RequestLogin(&logon);
        TapStandIn_WaitIdle();
        FreeTapQuoteAPI(api);
        return folder + TAPSTANDIN_LOG_FILE_NAME;
    }
};

TEST_F(QuoteLogFileTest, OneLinePerRequestInTheDataPathWithoutSecrets) {
    const std::string file = RunSession('D');
    ASSERT_TRUE(Exists(file));
    const std::string log = ReadText(file);
    // Each line reads level, call, arguments, "->" and result; the login line names the user only.
    for (const char* line :
         {"D SetTapQuoteAPILogLevel D -> 0\n", "D CreateTapQuoteAPI -> 0\n", "D SetCallback -> 0\n",
          "E SetServer :7171 -> -3\n", "D SetServer 127.0.0.1:7171 -> 0\n",
          "D RequestLogin user=trader -> 0\n", "D FreeTapQuoteAPI -> 0\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
    // Neither the password nor any run of the auth code may appear anywhere in the log.
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log.find("CCCCCCCC"), std::string::npos);
}

TEST_F(QuoteLogFileTest, TheLevelDecidesWhatIsWritten) {
    // At level 'E' only the refused SetServer line is written; at level 'N' no log file is created
    // at all.
    EXPECT_EQ(ReadText(RunSession('E')), "E SetServer :7171 -> -3\n");
    EXPECT_FALSE(Exists(RunSession('N')));
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
