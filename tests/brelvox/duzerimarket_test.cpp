// The market adapter's life through the export: opening steps, cache folder,
// login, ready and disconnect notices, closing and destruction, versions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "adaptercases.h"
#include "marketfixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::QuoteCallNames;
using Norvane::StandIn::QuoteDataPath;
using Norvane::StandIn::QuoteRecord;
using Norvane::StandIn::QuoteServerHost;
using Names = std::vector<std::string>;

// The vendor calls of an open that reaches the login request.
const Names kOpenCalls = {"SetTapQuoteAPIDataPath",
                          "SetTapQuoteAPILogLevel",
                          "CreateTapQuoteAPI",
                          "SetCallback",
                          "SetServer",
                          "RequestLogin"};

bool Contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(MarketTest, ExportMakesAClosedAdapterAndCallsNothing) {
    EXPECT_FALSE(market_->IsOpened());
    EXPECT_TRUE(QuoteCallNames().empty());
    const TradeApi::OpenParams& params = market_->GetOpenParams();
    EXPECT_EQ(params.UserID, "");
    EXPECT_TRUE(params.ReservedFlag1);
    EXPECT_TRUE(listener_.Events().empty());
}

TEST_F(MarketTest, VersionTexts) {
    for (const VersionCase& c : VersionCases()) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(market_->Version(c.kind), c.text);
    }
}

TEST_F(MarketTest, SuccessfulOpenCallsTheVendorInOrderAndReportsOnlyApiCreated) {
    market_->Open(ValidParams());
    EXPECT_EQ(QuoteCallNames(), kOpenCalls);
    EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
    EXPECT_FALSE(market_->IsOpened());
    EXPECT_EQ(TapStandIn_GetLogLevel(), 'D');
}

TEST_F(MarketTest, CacheFolderUnderTheBaseFolder) {
    for (const CacheFolderCase& c : CacheFolderCases("_m")) {
        SCOPED_TRACE(c.path);
        StartOver(c.base);
        TradeApi::OpenParams params = ValidParams();
        if (c.cacheFolder != nullptr) {
            params.Configs["CacheFolder"] = c.cacheFolder;
        }
        market_->Open(params);
        EXPECT_EQ(QuoteDataPath(), c.path);
        EXPECT_TRUE(IsDir(Absolute(c.path)));
        EXPECT_EQ(QuoteCallNames(), kOpenCalls);
        market_->Close();
    }
}

TEST_F(MarketTest, CacheFolderOf75CharactersIsAcceptedAnd76AreRefusedAfterCreation) {
    struct Case {
        size_t length;
        bool accepted;
    };
    for (const Case& c : {Case{75, true}, Case{76, false}}) {
        SCOPED_TRACE(c.length);
        StartOver("");
        listener_.Clear();
        std::string name(c.length - 3, 'x');  // "c/" + name + "/"
        TradeApi::OpenParams params = ValidParams();
        params.Configs["CacheFolder"] = name;
        market_->Open(params);

        EXPECT_TRUE(IsDir(Absolute("c/" + name)));
        if (c.accepted) {
            EXPECT_EQ(QuoteDataPath(), "c/" + name + "/");
            EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        } else {
            EXPECT_TRUE(QuoteCallNames().empty());
            EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrCacheFolderTooLong()"});
        }
        market_->Close();
    }
}

TEST_F(MarketTest, CacheFolderThatCannotBeMadeIsReported) {
    WriteText(Absolute("blocker"), "a file where a folder should go");
    Recreate("blocker/");
    market_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrCreateCacheDir()"});
    EXPECT_TRUE(QuoteCallNames().empty());
}

TEST_F(MarketTest, LatestExportCallDecidesTheBaseFolderOfEveryAdapter) {
    Recreate("first/");
    delete Norvane_CreateMarketInstance("second/", nullptr);
    market_->Open(ValidParams());
    EXPECT_EQ(QuoteDataPath(), "second/c/u1_m/");
    EXPECT_FALSE(Exists(Absolute("first")));
}

// The reading of addresses has its own table (hostaddress_test); here the
// host and port it reads must reach the vendor's SetServer.
TEST_F(MarketTest, ServerAddressIsSplitAtTheFirstColon) {
    struct Case {
        const char* address;
        std::string host;
        int32_t port;
    };
    const Case cases[] = {
        {"tcp://10.0.0.1:7171", "10.0.0.1", 7171},
        {"h:-5", "h", -5},
        {"h:99999999999", "h", 2147483647},  // held to the int32 range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Recreate(Absolute("") + "/");
        TradeApi::OpenParams params = ValidParams();
        params.HostAddress = c.address;
        market_->Open(params);
        EXPECT_EQ(QuoteServerHost(), c.host);
        EXPECT_EQ(TapStandIn_GetServerPort(), c.port);
    }
}

TEST_F(MarketTest, LogonRecordCarriesUserAndPasswordCutTo20Bytes) {
    for (const LogonCase& c : LogonCases()) {
        SCOPED_TRACE(c.user);
        // A short base: the long user names must not push the cache folder past
        // 75 characters, wherever the temporary folder lies.
        StartOver("");
        TradeApi::OpenParams params = ValidParams();
        params.UserID = c.user;
        params.Password = c.password;
        market_->Open(params);

        std::vector<char> expected(117, '\0');
        std::memcpy(&expected[0], c.user.data(), std::min<size_t>(c.user.size(), 20));
        expected[21] = 'N';
        std::memcpy(&expected[22], c.password.data(), std::min<size_t>(c.password.size(), 20));
        expected[85] = 'N';
        EXPECT_EQ(QuoteRecord(TAPSTANDIN_OP_REQUEST_LOGIN, 0), expected);
    }
}

TEST_F(MarketTest, StartupRecordTakesTheAuthCodeSettingOrTheBuiltInDefault) {
    for (const AuthCodeCase& c : AuthCodeCases()) {
        SCOPED_TRACE(c.code == nullptr ? "default" : c.code);
        StartOver(Absolute("") + "/");
        TradeApi::OpenParams params = ValidParams();
        if (c.code != nullptr) {
            params.Configs["AuthCode"] = c.code;
        }
        market_->Open(params);
        std::string sent = AuthCodeSent(QuoteRecord(TAPSTANDIN_OP_CREATE, 0));
        if (c.code != nullptr) {
            EXPECT_EQ(sent, c.sent);
        } else {
            EXPECT_TRUE(IsDefaultAuthCodeShape(sent)) << sent;
        }
    }
}

TEST_F(MarketTest, LoginAnswerCodesAreNamedByTheMarketTable) {
    struct Case {
        int32_t code;
        std::string report;
    };
    const Case cases[] = {
        {0, "Login/Success"},
        {10002, "Login/Failure ErrUserIDOrPassword(10002)"},
        {10008, "Login/Failure ErrUserIDOrPassword(10008)"},
        {-1, "Login/Failure ErrConnectFailed(-1)"},
        {-3, "Login/Failure ErrHostAddress(-3)"},
        {1, "Login/Failure ErrCloseInitiative(1)"},
        {2, "Login/Failure ErrClosePassive(2)"},
        {80003, "Login/Failure ErrInstrumentID(80003)"},
        {12345, "Login/Failure ErrUndefined(12345)"},
        {-21, "Login/Failure ErrUndefined(-21)"},  // a trade-only code
        {60001, "Login/Failure ErrUndefined(60001)"},
    };
    market_->Open(ValidParams());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        listener_.Clear();
        TapStandIn_FireLoginAnswer(c.code);
        Deliver();
        EXPECT_EQ(listener_.Reports(), Names{c.report});
        EXPECT_FALSE(market_->IsOpened());
    }
}

TEST_F(MarketTest, RefusedSetServerOrLoginRequestIsReportedAsLoginFailure) {
    struct Case {
        int32_t operation;
        int32_t code;
        std::string report;
        bool loginRequested;
    };
    const Case cases[] = {
        {TAPSTANDIN_OP_SET_SERVER, -3, "Login/Failure ErrHostAddress(-3)", false},
        {TAPSTANDIN_OP_REQUEST_LOGIN, 10008, "Login/Failure ErrUserIDOrPassword(10008)", true},
        {TAPSTANDIN_OP_REQUEST_LOGIN, 777, "Login/Failure ErrUndefined(777)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        StartOver(Absolute("") + "/");
        listener_.Clear();
        TapStandIn_SetNextResult(c.operation, c.code);
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", c.report}));
        EXPECT_EQ(Contains(QuoteCallNames(), "RequestLogin"), c.loginRequested);
        // Still opening, the object held: Open is refused, Close frees it.
        listener_.Clear();
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
        market_->Close();
        EXPECT_EQ(QuoteCallNames().back(), "FreeTapQuoteAPI");
    }
}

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

TEST_F(MarketTest, ValidationFailureStoresTheParametersAndCallsNothing) {
    TradeApi::OpenParams params;
    params.HostAddress = "tcp://host:";
    params.ReservedText1 = "reserved";
    params.ReservedInt1 = 7;
    params.ReservedFlag1 = false;
    params.Configs["x"] = "y";
    market_->Open(params);
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrUserID() ErrPassword() ErrHostPort()"});
    EXPECT_TRUE(QuoteCallNames().empty());
    const TradeApi::OpenParams& stored = market_->GetOpenParams();
    EXPECT_EQ(stored.HostAddress, "tcp://host:");
    EXPECT_EQ(stored.ReservedText1, "reserved");
    EXPECT_EQ(stored.ReservedInt1, 7);
    EXPECT_FALSE(stored.ReservedFlag1);
    EXPECT_EQ(stored.Configs.at("x"), "y");
}

TEST_F(MarketTest, FailedCreateReportsTheVendorResultAndCloseCallsNothing) {
    struct Case {
        int32_t scripted;
        std::string report;
    };
    const Case cases[] = {
        {0, "Open/Failure ErrApiCreateFailed(0)"},  // result left untouched
        {7, "Open/Failure ErrApiCreateFailed(7)"},
        {-9, "Open/Failure ErrApiCreateFailed(-9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        StartOver(Absolute("") + "/");
        listener_.Clear();
        TapStandIn_SetNextResult(TAPSTANDIN_OP_CREATE, c.scripted);
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{c.report});
        EXPECT_EQ(QuoteDataPath(), Absolute("") + "/c/u1_m/");

        listener_.Clear();
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});

        size_t calls = QuoteCallNames().size();
        listener_.Clear();
        market_->Close();
        EXPECT_EQ(listener_.Reports(),
                  (Names{"Closing/Success", "ApiReleased/Success", "Close/Success"}));
        EXPECT_EQ(QuoteCallNames().size(), calls);
    }
}

TEST_F(MarketTest, CloseSequences) {
    struct Case {
        int32_t disconnectCode;
        Names reports;
    };
    const Case cases[] = {
        {0, {"Closing/Success", "ApiReleased/Success", "Close/Success"}},
        {-1,
         {"Closing/Success", "Disconnect/Failure ErrConnectFailed(-1)", "ApiReleased/Success",
          "Close/Success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disconnectCode);
        Recreate(Absolute("") + "/");
        OpenReady();
        if (c.disconnectCode != 0) {
            TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_DISCONNECT, c.disconnectCode);
        }
        market_->Close();
        EXPECT_EQ(listener_.Reports(), c.reports);
        EXPECT_FALSE(market_->IsOpened());
        Names calls = QuoteCallNames();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], "RequestDisconnect");
        EXPECT_EQ(calls.back(), "FreeTapQuoteAPI");

        listener_.Clear();
        market_->Close();
        EXPECT_EQ(listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    }
}

TEST_F(MarketTest, DestroyingReportsAsCloseDoes) {
    struct Case {
        bool open;
        int32_t disconnectCode;
        Names reports;
    };
    const Case cases[] = {
        {false, 0, {"Close/Failure ErrAlreadyClosed()"}},
        {true, 0, {"Closing/Success", "ApiReleased/Success", "Close/Success"}},
        {true,
         2,
         {"Closing/Success", "Disconnect/Failure ErrClosePassive(2)", "ApiReleased/Success",
          "Close/Success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reports.size());
        Recreate(Absolute("") + "/");
        if (c.open) {
            OpenReady();
        }
        if (c.disconnectCode != 0) {
            TapStandIn_SetNextResult(TAPSTANDIN_OP_REQUEST_DISCONNECT, c.disconnectCode);
        }
        listener_.Clear();
        market_.reset();
        EXPECT_EQ(listener_.Reports(), c.reports);
    }
}

TEST_F(MarketTest, DisconnectNoticeClosesButKeepsTheApiUntilTheNextOpenOrDestruction) {
    OpenReady();
    TapStandIn_FireDisconnectNotice(5);
    Deliver();
    EXPECT_FALSE(market_->IsOpened());
    EXPECT_EQ(listener_.Reports(), Names{"Disconnect/Success"});

    listener_.Clear();
    market_->Close();
    EXPECT_EQ(listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    EXPECT_FALSE(Contains(QuoteCallNames(), "FreeTapQuoteAPI"));

    // The held object goes before a new one is made.
    market_->Open(ValidParams());
    Names calls = QuoteCallNames();
    auto freed = std::find(calls.begin(), calls.end(), "FreeTapQuoteAPI");
    auto created = std::find(freed, calls.end(), "CreateTapQuoteAPI");
    EXPECT_NE(freed, calls.end());
    EXPECT_NE(created, calls.end());

    // And at destruction.
    TapStandIn_FireDisconnectNotice(5);
    Deliver();
    size_t frees = std::count(calls.begin(), calls.end(), "FreeTapQuoteAPI");
    market_.reset();
    calls = QuoteCallNames();
    EXPECT_EQ(static_cast<size_t>(std::count(calls.begin(), calls.end(), "FreeTapQuoteAPI")),
              frees + 1);
}

TEST_F(MarketTest, DestroyingWhileOpening) {
    struct Case {
        const char* name;
        bool failCreate;
        Names calls;  // vendor calls made by the destruction
    };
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
        size_t before = QuoteCallNames().size();
        market_.reset();
        EXPECT_EQ(listener_.Reports(),
                  (Names{"Closing/Success", "ApiReleased/Success", "Close/Success"}));
        Names calls = QuoteCallNames();
        EXPECT_EQ(Names(calls.begin() + before, calls.end()), c.calls);
    }
}

TEST_F(MarketTest, FailedOpenStepsLeaveTheAdapterReadyForCloseAndAnotherOpen) {
    WriteText(Absolute("blocker"), "a file where a folder should go");
    struct Case {
        const char* base;
        const char* cacheFolder;
        std::string report;
    };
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
        EXPECT_TRUE(QuoteCallNames().empty());

        listener_.Clear();
        Recreate("");
        market_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        market_->Close();
        StartOver("");
    }
}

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
    listener_.OnEachNotify(nullptr);
}

TEST_F(MarketTest, ReopenAfterCloseWorks) {
    OpenReady();
    market_->Close();
    listener_.Clear();
    OpenReady();
    EXPECT_TRUE(market_->IsOpened());
}

TEST_F(MarketTest, NoListenerDropsEveryReport) {
    market_->SetListener(nullptr);
    market_->Open(ValidParams());
    TapStandIn_FireLoginAnswer(0);
    TapStandIn_FireReadyNotice();
    Deliver();
    EXPECT_TRUE(market_->IsOpened());
    market_->Close();
    EXPECT_FALSE(market_->IsOpened());
    EXPECT_TRUE(listener_.Events().empty());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
