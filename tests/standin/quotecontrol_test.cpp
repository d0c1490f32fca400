// The quote library's control surface: scripted results, fired callbacks and
// the read-back of what was sent.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "standin/standin_fixtures.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::QuoteCallNames;
using Norvane::StandIn::QuoteRecord;
using QuoteControlTest = QuoteLibraryTest;

// The subscribe key used by every test; its bytes are also what the library is expected to record
// for those requests.
const QuoteContractKey kCopper = MakeKey("NVX", 'F', "CU", "1809");

// Copies the object's raw bytes, padding included, so the comparison with recorded bytes is
// byte-for-byte.
template <typename Record>
std::vector<char> BytesOf(const Record& record) {
    const char* bytes = reinterpret_cast<const char*>(&record);
    return std::vector<char>(bytes, bytes + sizeof(record));
}

TEST_F(QuoteControlTest, InScriptedModeRequestsAreAcceptedAndNeverAnswered) {
    // In scripted mode each request returns 0, and no callback arrives unless the test fires one.
    ASSERT_EQ(TapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    // Neither is the authorisation code judged.
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>("not hex");
    // Even an unreadable authorisation code yields an object.
    api_ = CreateTapQuoteAPI(&startup, nullptr);
    ASSERT_NE(api_, nullptr);
    api_->SetCallback(&listener_);
    const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "wrong");
    uint32_t requestId = 0;
    // An empty host and port 0 are accepted too.
    EXPECT_EQ(api_->SetServer("", 0), 0);
    EXPECT_EQ(api_->RequestLogin(&logon), 0);
    EXPECT_EQ(api_->RequestSubscribe(&requestId, &kCopper), 0);
    EXPECT_EQ(api_->RequestUnsubscribe(&requestId, &kCopper), 0);
    EXPECT_EQ(api_->RequestDisconnect(), 0);
    // Stepping quotes in scripted mode yields nothing either. WaitIdle makes sure anything queued
    // has been delivered before the emptiness check.
    TapStandIn_StepQuotes(3);
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    EXPECT_TRUE(listener_.Events().empty());
}

TEST_F(QuoteControlTest, AScriptedResultReplacesTheNextCallOnce) {
    struct Case {
        const char* name;
        int32_t operation;
        std::function<int32_t(ITapQuoteAPI*)> call;
    } cases[] = {
        {"SetServer", TAPSTANDIN_OP_SET_SERVER,
         [](ITapQuoteAPI* api) { return api->SetServer("127.0.0.1", 7171); }},
        {"RequestLogin", TAPSTANDIN_OP_REQUEST_LOGIN,
         [](ITapQuoteAPI* api) {
             const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "demo");
             return api->RequestLogin(&logon);
         }},
        {"RequestSubscribe", TAPSTANDIN_OP_REQUEST_SUBSCRIBE,
         [](ITapQuoteAPI* api) {
             uint32_t id = 0;
             return api->RequestSubscribe(&id, &kCopper);
         }},
        {"RequestUnsubscribe", TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE,
         [](ITapQuoteAPI* api) {
             uint32_t id = 0;
             return api->RequestUnsubscribe(&id, &kCopper);
         }},
        {"RequestDisconnect", TAPSTANDIN_OP_REQUEST_DISCONNECT,
         [](ITapQuoteAPI* api) { return api->RequestDisconnect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateLoggedIn();
        listener_.Clear();
        // The scripted -1 is returned in place of the call's own result.
        ASSERT_EQ(TapStandIn_SetNextResult(c.operation, -1), STANDIN_OK);
        EXPECT_EQ(c.call(api_), -1);
        // Waits out any queued callbacks so the emptiness check is not early.
        TapStandIn_WaitIdle();
        EXPECT_TRUE(listener_.Events().empty());  // a scripted call does no work
        EXPECT_EQ(c.call(api_), 0);               // the next one does
        // Freed on each pass, so CreateLoggedIn starts the next case from a fresh object.
        Free();
    }
}

TEST_F(QuoteControlTest, AScriptedCreateResultMakesCreateFail) {
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
    // A scripted create result makes CreateTapQuoteAPI return null and write that result out.
    TapStandIn_SetNextResult(TAPSTANDIN_OP_CREATE, 77);
    int32_t result = 0;
    EXPECT_EQ(CreateTapQuoteAPI(&startup, &result), nullptr);
    EXPECT_EQ(result, 77);

    // 0 fails the same way and leaves the result as the caller set it.
    TapStandIn_SetNextResult(TAPSTANDIN_OP_CREATE, 0);
    // With 0 the create still fails, but the out-parameter is left untouched, so -5 survives.
    result = -5;
    EXPECT_EQ(CreateTapQuoteAPI(&startup, &result), nullptr);
    EXPECT_EQ(result, -5);

    // This create succeeds, showing the scripted create result was consumed.
    Create();  // used once
}

// What a hook saw of the library while it ran.
struct HookSeen {
    uint32_t liveObjects = 0;
    uint32_t calls = 0;
    std::thread::id thread;
    // Static to fit the hook signature. It snapshots the live object count, the call count and the
    // running thread.
    static void Look(void* seen) {
        auto& self = *static_cast<HookSeen*>(seen);
        self.liveObjects = TapStandIn_GetLiveObjectCount();
        self.calls = TapStandIn_GetCallCount();
        self.thread = std::this_thread::get_id();
    }
};

TEST_F(QuoteControlTest, ACallHookRunsOnTheCallersThreadOnceTheCallsWorkIsDone) {
    HookSeen seen;
    ASSERT_EQ(TapStandIn_SetNextCallHook(TAPSTANDIN_OP_CREATE, HookSeen::Look, &seen), STANDIN_OK);
    ITapQuoteAPI* api = Create();
    // One live object at hook time means the hook ran after the object was built but before
    // CreateTapQuoteAPI returned.
    EXPECT_EQ(seen.liveObjects, 1u);  // the object is made, not yet returned
    // The hook runs on the thread that made the call.
    EXPECT_EQ(seen.thread, std::this_thread::get_id());

    // Before a scripted throw, after the call was recorded.
    HookSeen beforeThrow;
    ASSERT_EQ(TapStandIn_SetNextResult(TAPSTANDIN_OP_SET_SERVER, STANDIN_THROW_BAD_ALLOC),
              STANDIN_OK);
    ASSERT_EQ(
        TapStandIn_SetNextCallHook(TAPSTANDIN_OP_SET_SERVER, HookSeen::Look, &beforeThrow),
        STANDIN_OK);
    const uint32_t before = TapStandIn_GetCallCount();
    EXPECT_THROW(api->SetServer("127.0.0.1", 7171), std::bad_alloc);
    // The count already includes this SetServer, so the call was recorded before the hook ran and
    // the throw followed.
    EXPECT_EQ(beforeThrow.calls, before + 1);
    // Used once.
    beforeThrow.calls = 0;
    EXPECT_EQ(api->SetServer("127.0.0.1", 7171), 0);
    // Still 0 because the hook was used up by the throwing call.
    EXPECT_EQ(beforeThrow.calls, 0u);
}

TEST_F(QuoteControlTest, ControlArgumentsOutsideTheListsAreRefused) {
    // FREE takes no scripted result. COUNT and -1 are out of range, mode 2 is not a mode, and a
    // null hook is refused.
    EXPECT_EQ(TapStandIn_SetNextResult(TAPSTANDIN_OP_FREE, 1), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(TapStandIn_SetNextResult(TAPSTANDIN_OP_COUNT, 1), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(TapStandIn_SetNextResult(-1, 1), STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(TapStandIn_SetMode(2), STANDIN_BAD_ARGUMENT);
    HookSeen seen;
    EXPECT_EQ(TapStandIn_SetNextCallHook(TAPSTANDIN_OP_COUNT, HookSeen::Look, &seen),
              STANDIN_BAD_ARGUMENT);
    EXPECT_EQ(TapStandIn_SetNextCallHook(TAPSTANDIN_OP_CREATE, nullptr, &seen),
              STANDIN_BAD_ARGUMENT);
}

TEST_F(QuoteControlTest, WithoutAnApiObjectFiringFailsAndWaitingReturns) {
    // With no object, WaitIdle still succeeds, while every fire and step reports STANDIN_NO_API.
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    EXPECT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_FireReadyNotice(), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_FireDisconnectNotice(1), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_FireSubscribeAnswer(0, 'Y', nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_FireUnsubscribeAnswer(0, 'Y', nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_FireQuote(nullptr, 0), STANDIN_NO_API);
    EXPECT_EQ(TapStandIn_StepQuotes(1), STANDIN_NO_API);
}

TEST_F(QuoteControlTest, FiresEveryCallbackWithTheChosenArguments) {
    TapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Create();
    uint32_t requestId = 0;
    // Subscribing sets requestId, which the fired subscribe and unsubscribe answers are expected
    // to carry.
    api_->RequestSubscribe(&requestId, &kCopper);  // the number the answers carry

    QuoteSubscribeAnswerRecord answer;
    std::memset(&answer, 0, sizeof(answer));
    Put(answer.ExchangeCode, "NVX");
    Put(answer.CommodityCode, "CU");
    Put(answer.ContractCode, "1809");
    QuoteSnapshot snapshot;
    // Filling with 0x5A makes every byte nonzero, so any zeroed or dropped byte shows in the
    // comparison.
    std::memset(&snapshot, 0x5A, sizeof(snapshot));

    struct Case {
        const char* name;
        std::function<int32_t()> fire;
        int64_t code;
        char flag;
        std::vector<char> record;  // empty: a null record
    } cases[] = {
        {"LoginAnswer", [] { return TapStandIn_FireLoginAnswer(10002); }, 10002, 0, {}},
        {"ReadyNotice", [] { return TapStandIn_FireReadyNotice(); }, 0, 0, {}},
        {"DisconnectNotice", [] { return TapStandIn_FireDisconnectNotice(2); }, 2, 0, {}},
        {"SubscribeAnswer",
         [&] { return TapStandIn_FireSubscribeAnswer(0, 'N', &answer, sizeof(answer)); }, 0, 'N',
         BytesOf(answer)},
        {"SubscribeAnswer",
         [] { return TapStandIn_FireSubscribeAnswer(80003, 0, nullptr, 0); },
         80003,
         0,
         {}},
        {"UnsubscribeAnswer",
         [&] { return TapStandIn_FireUnsubscribeAnswer(-1, 'Y', &answer, sizeof(answer)); }, -1,
         'Y', BytesOf(answer)},
        {"QuoteNotice", [&] { return TapStandIn_FireQuote(&snapshot, sizeof(snapshot)); }, 0, 0,
         BytesOf(snapshot)},
        {"QuoteNotice", [] { return TapStandIn_FireQuote(nullptr, 0); }, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        // Each fire yields exactly one event, read only after WaitIdle has drained delivery.
        ASSERT_EQ(c.fire(), STANDIN_OK);
        ASSERT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
        const std::vector<Event> events = listener_.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, c.name);
        EXPECT_EQ(events[0].code, c.code);
        EXPECT_EQ(events[0].flag, c.flag);
        // A record counts as present only when a non-empty one was fired; null with length 0
        // reaches the listener as absent.
        EXPECT_EQ(events[0].present, !c.record.empty());
        EXPECT_EQ(events[0].bytes, c.record);
        if (c.name == std::string("SubscribeAnswer") ||
            c.name == std::string("UnsubscribeAnswer")) {
            // Only the answer callbacks carry a request number, so only they are checked.
            EXPECT_EQ(events[0].requestId, requestId);
        }
    }
    // Both QuoteNotice fires count, including the one with a null record.
    EXPECT_EQ(TapStandIn_GetQuoteCount(), 2u);  // fired quotes count too
}

TEST_F(QuoteControlTest, FiredRecordsArePaddedOrCutToTheirDeclaredSize) {
    TapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    Create();
    // sizeof includes the terminator, so 4 bytes are passed.
    const char shortRecord[] = "NVX";  // 4 bytes
    std::vector<char> longRecord(sizeof(QuoteSnapshot) + 100, 'L');
    TapStandIn_FireSubscribeAnswer(0, 'Y', shortRecord, sizeof(shortRecord));
    TapStandIn_FireQuote(longRecord.data(), static_cast<uint32_t>(longRecord.size()));
    TapStandIn_WaitIdle();
    const std::vector<Event> events = listener_.Events();
    ASSERT_EQ(events.size(), 2u);
    // The short record arrives zero-padded to the full answer size, and the long one arrives cut
    // to sizeof(QuoteSnapshot).
    std::vector<char> padded(sizeof(QuoteSubscribeAnswerRecord), 0);
    std::memcpy(padded.data(), shortRecord, sizeof(shortRecord));
    EXPECT_EQ(events[0].bytes, padded);
    EXPECT_EQ(events[1].bytes, std::vector<char>(sizeof(QuoteSnapshot), 'L'));
}

TEST_F(QuoteControlTest, EverythingSentIsRecordedInCallOrder) {
    // Setting the data path and log level before create are logged calls too, so they head the
    // expected list.
    SetTapQuoteAPIDataPath("/data/c/u1_m/");
    SetTapQuoteAPILogLevel('D');
    const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
    api_ = CreateTapQuoteAPI(&startup, nullptr);
    api_->SetCallback(&listener_);
    api_->SetServer("10.0.0.1", 7171);
    const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "demo");
    api_->RequestLogin(&logon);
    const QuoteContractKey gold = MakeKey("NVX", 'T', "AU", "AUTD");
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    api_->RequestSubscribe(&requestId, &gold);
    api_->RequestUnsubscribe(&requestId, &kCopper);
    api_->RequestDisconnect();
    Free();

    EXPECT_EQ(QuoteCallNames(), (std::vector<std::string>{
                                    "SetTapQuoteAPIDataPath", "SetTapQuoteAPILogLevel",
                                    "CreateTapQuoteAPI", "SetCallback", "SetServer", "RequestLogin",
                                    "RequestSubscribe", "RequestSubscribe", "RequestUnsubscribe",
                                    "RequestDisconnect", "FreeTapQuoteAPI"}));
    // Counting from 0, call 6 is the first RequestSubscribe.
    EXPECT_EQ(TapStandIn_GetCallOperation(6), TAPSTANDIN_OP_REQUEST_SUBSCRIBE);
    EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_CREATE, 0), BytesOf(startup));
    EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_REQUEST_LOGIN, 0), BytesOf(logon));
    // Both subscribes kept their key records, in call order.
    EXPECT_EQ(TapStandIn_GetRecordCount(TAPSTANDIN_OP_REQUEST_SUBSCRIBE), 2u);
    EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, 0), BytesOf(kCopper));
    EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_REQUEST_SUBSCRIBE, 1), BytesOf(gold));
    EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE, 0), BytesOf(kCopper));
    EXPECT_EQ(Norvane::StandIn::QuoteServerHost(), "10.0.0.1");
    EXPECT_EQ(TapStandIn_GetServerPort(), 7171);
    EXPECT_EQ(Norvane::StandIn::QuoteDataPath(), "/data/c/u1_m/");
    EXPECT_EQ(TapStandIn_GetLogLevel(), 'D');

    char cut[4];
    // Capacity 4 gives "10." plus a terminator. The return is 8, the full length of the host
    // without its terminator.
    EXPECT_EQ(TapStandIn_GetServerHost(cut, sizeof(cut)), 8u);
    EXPECT_STREQ(cut, "10.");
}

TEST_F(QuoteControlTest, ResetReturnsToACleanLibrary) {
    SetTapQuoteAPIDataPath("/data/");
    SetTapQuoteAPILogLevel('D');
    TapStandIn_SetMode(STANDIN_MODE_SCRIPTED);
    TapStandIn_SetCredentials("x", "y");
    TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_LOGIN, 5);
    Create();
    Free();

    // Reset clears the call log, data path, log level and quote count. The test below also shows
    // it restores the mode, the credentials and the scripted results.
    TapStandIn_Reset();
    EXPECT_EQ(TapStandIn_GetCallCount(), 0u);
    EXPECT_EQ(TapStandIn_GetDataPath(nullptr, 0), 0u);
    EXPECT_EQ(TapStandIn_GetLogLevel(), 0);
    EXPECT_EQ(TapStandIn_GetQuoteCount(), 0u);
    // Venue mode, build credentials, no scripted result.
    CreateLoggedIn();
    // Both events arriving shows venue mode is back and the scripted login result of 5 is gone.
    EXPECT_EQ(listener_.Names(), (std::vector<std::string>{"LoginAnswer", "ReadyNotice"}));
}

TEST_F(QuoteControlTest, AWaitFromInsideACallbackIsRefused) {
    Create();
    int32_t answer = 0;
    // A WaitIdle inside a callback returns STANDIN_ON_CALLBACK_THREAD instead of waiting on the
    // delivery it is part of.
    listener_.OnEvent = [&](const Event&) { answer = TapStandIn_WaitIdle(); };
    TapStandIn_FireReadyNotice();
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    EXPECT_EQ(answer, STANDIN_ON_CALLBACK_THREAD);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
