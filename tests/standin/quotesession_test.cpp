// The quote library's simulated venue, as the market adapter meets it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "standin/standin_fixtures.h"

namespace Norvane {
namespace Testing {
namespace {

using QuoteSessionTest = QuoteLibraryTest;

// A future ('F') and a 'T' commodity, shared by the tests below.
const QuoteContractKey kCopper = MakeKey("NVX", 'F', "CU", "1809");
const QuoteContractKey kGold = MakeKey("NVX", 'T', "AU", "AUTD");

std::string ContractOf(const Event& event) {
    // Reads the contract code from the copy of the snapshot kept with a quote notice.
    return Text(As<QuoteSnapshot>(event).ContractCode);
}

TEST_F(QuoteSessionTest, LoginAnswersAndReportsReadyOnlyForTheAcceptedCredentials) {
    struct Case {
        const char* user;
        const char* password;
        std::vector<std::string> events;
        int64_t code;
    } cases[] = {
        {"demo", "demo", {"LoginAnswer", "ReadyNotice"}, 0},
        {"demo", "wrong", {"LoginAnswer"}, STANDIN_CODE_USER_OR_PASSWORD},
        {"other", "demo", {"LoginAnswer"}, STANDIN_CODE_USER_OR_PASSWORD},
        {"", "", {"LoginAnswer"}, STANDIN_CODE_USER_OR_PASSWORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        QuoteListener listener;
        const QuoteStartupRecord startup = MakeStartup<QuoteStartupRecord>(kAuthCode);
        ITapQuoteAPI* api = CreateTapQuoteAPI(&startup, nullptr);
        api->SetCallback(&listener);
        const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>(c.user, c.password);
        // RequestLogin returns 0 even for bad credentials; a refusal arrives only through the
        // callback.
        EXPECT_EQ(api->RequestLogin(&logon), 0);
        TapStandIn_WaitIdle();
        FreeTapQuoteAPI(api);
        EXPECT_EQ(listener.Names(), c.events);
        EXPECT_EQ(listener.Events()[0].code, c.code);
    }
}

TEST_F(QuoteSessionTest, CredentialsCanBeChangedAndRestored) {
    // With a new user and a null password, u1/demo is accepted; nulls for both later put the
    // defaults back, so the same logon is then refused.
    TapStandIn_SetCredentials("u1", nullptr);
    Create();
    QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("u1", "demo");
    api_->RequestLogin(&logon);
    TapStandIn_SetCredentials(nullptr, nullptr);
    api_->RequestLogin(&logon);
    TapStandIn_WaitIdle();
    EXPECT_EQ(listener_.Names(),
              (std::vector<std::string>{"LoginAnswer", "ReadyNotice", "LoginAnswer"}));
    EXPECT_EQ(listener_.Events()[2].code, STANDIN_CODE_USER_OR_PASSWORD);
}

TEST_F(QuoteSessionTest, SetServerRefusesAnEmptyHost) {
    Create();
    EXPECT_EQ(api_->SetServer("", 7171), STANDIN_CODE_HOST_ADDRESS);
    EXPECT_EQ(api_->SetServer(nullptr, 7171), STANDIN_CODE_HOST_ADDRESS);
    EXPECT_EQ(api_->SetServer("10.0.0.1", 7171), 0);
    EXPECT_EQ(Norvane::StandIn::QuoteServerHost(), "10.0.0.1");
    EXPECT_EQ(TapStandIn_GetServerPort(), 7171);
}

TEST_F(QuoteSessionTest, RequestsBeforeALoginAreRefused) {
    Create();
    uint32_t requestId = 0;
    // Subscribe and unsubscribe are refused before any login, and still refused after a failed
    // one; stepping quotes then sends nothing, so the failed login answer is the only event.
    EXPECT_EQ(api_->RequestSubscribe(&requestId, &kCopper), STANDIN_CODE_NOT_LOGGED_IN);
    EXPECT_EQ(api_->RequestUnsubscribe(&requestId, &kCopper), STANDIN_CODE_NOT_LOGGED_IN);
    const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "bad");
    api_->RequestLogin(&logon);
    EXPECT_EQ(api_->RequestSubscribe(&requestId, &kCopper), STANDIN_CODE_NOT_LOGGED_IN);
    TapStandIn_StepQuotes(3);
    TapStandIn_WaitIdle();
    EXPECT_EQ(listener_.Names(), std::vector<std::string>{"LoginAnswer"});
}

TEST_F(QuoteSessionTest, SubscribeAnswersWithTheCodesThenStreamsSnapshots) {
    CreateLoggedIn();
    uint32_t requestId = 0;
    ASSERT_EQ(api_->RequestSubscribe(&requestId, &kCopper), 0);
    // Subscribe writes a nonzero request id, which the answer must echo.
    EXPECT_NE(requestId, 0u);
    ASSERT_EQ(TapStandIn_StepQuotes(3), STANDIN_OK);
    TapStandIn_WaitIdle();

    const std::vector<Event> events = listener_.Events();
    // Six events: login answer, ready notice, subscribe answer, then one quote notice for each of
    // the three steps.
    ASSERT_EQ(events.size(), 6u);
    const Event& answer = events[2];
    EXPECT_EQ(answer.name, "SubscribeAnswer");
    EXPECT_EQ(answer.requestId, requestId);
    EXPECT_EQ(answer.code, 0);
    // The answer's isLast flag is 'Y', and its record names the subscribed contract.
    EXPECT_EQ(answer.flag, 'Y');
    ASSERT_TRUE(answer.present);
    const auto record = As<QuoteSubscribeAnswerRecord>(answer);
    EXPECT_EQ(Text(record.ExchangeCode), "NVX");
    EXPECT_EQ(Text(record.CommodityCode), "CU");
    EXPECT_EQ(Text(record.ContractCode), "1809");

    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3})");
    std::vector<std::string> stamps;
    for (size_t i = 3; i < events.size(); ++i) {
        ASSERT_EQ(events[i].name, "QuoteNotice");
        ASSERT_TRUE(events[i].present);
        // Notice bytes are read at fixed offsets, the way the adapter reads them: exchange at 0,
        // commodity type at 11, commodity at 12, contract at 23, timestamp at 81 in up to 24
        // chars.
        const char* bytes = events[i].bytes.data();
        EXPECT_EQ(std::string(bytes), "NVX");
        EXPECT_EQ(bytes[11], 'F');
        EXPECT_EQ(std::string(bytes + 12), "CU");
        EXPECT_EQ(std::string(bytes + 23), "1809");
        const std::string text(bytes + 81, strnlen(bytes + 81, 24));
        EXPECT_TRUE(std::regex_match(text, stamp)) << text;
        stamps.push_back(text);
        // Best bid at 249, best ask at 569, last at 137; level 19 volumes sit 8 × 19 = 152 bytes
        // past 409 and 729, so nonzero values there show all 20 levels are filled.
        const double bid = VendorApi::internal::LoadDouble(bytes + 249);
        const double ask = VendorApi::internal::LoadDouble(bytes + 569);
        const double last = VendorApi::internal::LoadDouble(bytes + 137);
        EXPECT_LT(bid, ask);
        EXPECT_GT(last, 0.0);
        EXPECT_GT(VendorApi::internal::LoadInt64(bytes + 409 + 8 * 19), 0);  // bid volume, level 19
        EXPECT_GT(VendorApi::internal::LoadInt64(bytes + 729 + 8 * 19), 0);  // ask volume, level 19
    }
    // The venue clock starts at 09:00:00.000 and moves 100 ms per step.
    EXPECT_EQ(stamps,
              (std::vector<std::string>{"2018-07-16 09:00:00.000", "2018-07-16 09:00:00.100",
                                        "2018-07-16 09:00:00.200"}));
    EXPECT_EQ(TapStandIn_GetQuoteCount(), 3u);
}

// Copper subscribed twice still yields a single stream, yet each request gets its own answer:
// three answers, and each round sends copper then gold, in subscription order.
TEST_F(QuoteSessionTest, EachRoundCarriesOneSnapshotPerSubscribedContract) {
    CreateLoggedIn();
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    api_->RequestSubscribe(&requestId, &kGold);
    api_->RequestSubscribe(&requestId, &kCopper);  // one stream per contract
    TapStandIn_StepQuotes(2);
    TapStandIn_WaitIdle();

    std::vector<std::string> contracts;
    for (const Event& event : listener_.Named("QuoteNotice")) {
        contracts.push_back(ContractOf(event));
    }
    EXPECT_EQ(contracts, (std::vector<std::string>{"1809", "AUTD", "1809", "AUTD"}));
    EXPECT_EQ(listener_.Named("SubscribeAnswer").size(), 3u);
}

TEST_F(QuoteSessionTest, NoSnapshotFollowsTheUnsubscribeAnswer) {
    CreateLoggedIn();
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    api_->RequestSubscribe(&requestId, &kGold);
    TapStandIn_StepQuotes(1);
    // The round before the unsubscribe holds both contracts; the two rounds after it hold gold
    // only.
    ASSERT_EQ(api_->RequestUnsubscribe(&requestId, &kCopper), 0);
    TapStandIn_StepQuotes(2);
    TapStandIn_WaitIdle();

    std::vector<std::string> sequence;
    for (const Event& event : listener_.Events()) {
        if (event.name == "QuoteNotice") {
            sequence.push_back(ContractOf(event));
        } else if (event.name == "UnsubscribeAnswer") {
            // requestId holds the id written by this unsubscribe call, the last call to write it.
            EXPECT_EQ(event.requestId, requestId);
            EXPECT_EQ(event.code, 0);
            EXPECT_EQ(event.flag, 'Y');
            EXPECT_EQ(Text(As<QuoteSubscribeAnswerRecord>(event).ContractCode), "1809");
            sequence.push_back("unsubscribed");
        }
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"1809", "AUTD", "unsubscribed", "AUTD", "AUTD"}));
}

// Disconnect ends the stream without a DisconnectNotice, and later requests are refused as not
// logged in.
TEST_F(QuoteSessionTest, DisconnectEndsTheStreamsWithoutANotice) {
    CreateLoggedIn();
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    ASSERT_EQ(api_->RequestDisconnect(), 0);
    TapStandIn_StepQuotes(2);
    TapStandIn_WaitIdle();
    EXPECT_EQ(listener_.Names(),
              (std::vector<std::string>{"LoginAnswer", "ReadyNotice", "SubscribeAnswer"}));
    EXPECT_EQ(api_->RequestSubscribe(&requestId, &kCopper), STANDIN_CODE_NOT_LOGGED_IN);
}

TEST_F(QuoteSessionTest, APacedStreamRunsOnItsOwn) {
    // Unlimited pace makes quotes flow with no steps at all.
    TapStandIn_SetQuotePace(STANDIN_PACE_UNLIMITED);
    CreateLoggedIn();
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    ASSERT_EQ(TapStandIn_WaitQuoteCount(50, 60000), 1);
    TapStandIn_SetQuotePace(STANDIN_PACE_MANUAL);
    // Back in manual pace the stream stops, so asking for a million quotes with no wait returns 0.
    TapStandIn_WaitIdle();
    const std::vector<Event> quotes = listener_.Named("QuoteNotice");
    ASSERT_GE(quotes.size(), 50u);
    // Consecutive steps of one walk: the clock advances 100 ms each.
    EXPECT_EQ(Text(As<QuoteSnapshot>(quotes[49]).DateTimeStamp), "2018-07-16 09:00:04.900");
    EXPECT_EQ(TapStandIn_WaitQuoteCount(1000000, 0), 0);
}

// Two objects created one after the other stream the same twenty snapshots byte for byte for the
// same contract.
TEST_F(QuoteSessionTest, TwoObjectsStreamTheSameBytesForTheSameContract) {
    CreateLoggedIn();
    uint32_t requestId = 0;
    api_->RequestSubscribe(&requestId, &kCopper);
    TapStandIn_StepQuotes(20);
    TapStandIn_WaitIdle();
    const std::vector<Event> first = listener_.Named("QuoteNotice");
    Free();
    // The listener is cleared so the second session's notices are counted from zero.
    listener_.Clear();
    CreateLoggedIn();
    api_->RequestSubscribe(&requestId, &kCopper);
    TapStandIn_StepQuotes(20);
    TapStandIn_WaitIdle();
    const std::vector<Event> second = listener_.Named("QuoteNotice");
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 20u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].bytes, second[i].bytes) << i;
    }
}

// A callback may subscribe and step quotes on the callback thread; the answer and the quote then
// follow the ready notice in order.
TEST_F(QuoteSessionTest, ACallbackMaySubscribeOnTheCallbackThread) {
    Create();
    uint32_t requestId = 0;
    int32_t subscribeResult = -1;
    listener_.OnEvent = [&](const Event& event) {
        if (event.name == "ReadyNotice") {
            subscribeResult = api_->RequestSubscribe(&requestId, &kCopper);
            TapStandIn_StepQuotes(1);
        }
    };
    const QuoteLogonRecord logon = MakeLogon<QuoteLogonRecord>("demo", "demo");
    api_->RequestLogin(&logon);
    TapStandIn_WaitIdle();
    TapStandIn_WaitIdle();
    EXPECT_EQ(subscribeResult, 0);
    EXPECT_EQ(listener_.Names(), (std::vector<std::string>{"LoginAnswer", "ReadyNotice",
                                                           "SubscribeAnswer", "QuoteNotice"}));
}

// The two unused slots return the unsupported code, appear last in the call list, and count as two
// records of the unused-slot kind.
TEST_F(QuoteSessionTest, UnusedSlotsAreRefusedAndRecorded) {
    Create();
    EXPECT_EQ(api_->UnusedSlot4(), STANDIN_CODE_UNSUPPORTED);
    EXPECT_EQ(api_->UnusedSlot5(), STANDIN_CODE_UNSUPPORTED);
    const std::vector<std::string> calls = Norvane::StandIn::QuoteCallNames();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "UnusedSlot4");
    EXPECT_EQ(calls.back(), "UnusedSlot5");
    EXPECT_EQ(TapStandIn_GetRecordCount(TAPSTANDIN_OP_UNUSED_SLOT), 2u);
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
