// The trade adapter's life through the export: opening steps, cache folder,
// login, ready notice and commodity list, disconnect, closing and destruction,
// versions, error names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "standin/control/tapquote_control.h"
#include "adaptercases.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::TradeCallNames;
using Norvane::StandIn::TradeDataPath;
using Norvane::StandIn::TradeRecord;
using Norvane::StandIn::TradeServerHost;
using Names = std::vector<std::string>;
using CommodityRow = ITapTrade::TapAPICommodityInfo;

TEST_F(TradeTest, OpenCompletesOnlyOnTheCommodityRowFlaggedY) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    auto row = Zeroed<ITapTrade::TapAPICommodityInfo>();
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &row);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', &row);
    Deliver();
    EXPECT_TRUE(trade_->IsOpened());
    EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", "Login/Success", "Open/Success"}));
    EXPECT_TRUE(listener_.OfKind(TradeEvent::kNotify).back().openedAtReport);
}

TEST_F(TradeTest, ExportMakesAClosedAdapterAndCallsNothing) {
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_TRUE(TradeCallNames().empty());
    const TradeApi::OpenParams& params = trade_->GetOpenParams();
    EXPECT_EQ(params.UserID, "");
    EXPECT_EQ(params.HostAddress, "");
    EXPECT_TRUE(params.Configs.empty());
    EXPECT_TRUE(listener_.Events().empty());
}

TEST_F(TradeTest, VersionTexts) {
    for (const VersionCase& c : VersionCases()) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(trade_->Version(c.kind), c.text);
    }
}

TEST_F(TradeTest, SuccessfulOpenCallsTheVendorInOrderAndReportsOnlyApiCreated) {
    trade_->Open(ValidParams());
    EXPECT_EQ(TradeCallNames(), kTradeOpenCalls);
    EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(ITapStandIn_GetLogLevel(), 'D');
    EXPECT_EQ(TradeRecord(ITAPSTANDIN_OP_SET_LOG_LEVEL, 0), std::vector<char>{'D'});
}

TEST_F(TradeTest, CacheFolderUnderTheBaseFolder) {
    for (const CacheFolderCase& c : CacheFolderCases("_t")) {
        SCOPED_TRACE(c.path);
        StartOver(c.base);
        TradeApi::OpenParams params = ValidParams();
        if (c.cacheFolder != nullptr) {
            params.Configs["CacheFolder"] = c.cacheFolder;
        }
        trade_->Open(params);
        EXPECT_EQ(TradeDataPath(), c.path);
        EXPECT_TRUE(IsDir(Absolute(c.path)));
        EXPECT_EQ(TradeCallNames(), kTradeOpenCalls);
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        trade_->Close();
    }
}

TEST_F(TradeTest, CacheFolderOf75CharactersIsAcceptedAnd76AreRefusedAfterCreation) {
    struct Case {
        size_t length;
        bool accepted;
    };
    for (const Case& c : {Case{75, true}, Case{76, false}}) {
        SCOPED_TRACE(c.length);
        StartOver("");
        std::string name(c.length - 3, 'x');  // "c/" + name + "/"
        TradeApi::OpenParams params = ValidParams();
        params.Configs["CacheFolder"] = name;
        trade_->Open(params);

        EXPECT_TRUE(IsDir(Absolute("c/" + name)));
        if (c.accepted) {
            EXPECT_EQ(TradeDataPath(), "c/" + name + "/");
            EXPECT_EQ(TradeCallNames(), kTradeOpenCalls);
            EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
        } else {
            EXPECT_TRUE(TradeCallNames().empty());
            EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrCacheFolderTooLong()"});
        }
        trade_->Close();
    }
}

TEST_F(TradeTest, CacheFolderThatCannotBeMadeIsReported) {
    WriteText(Absolute("blocker"), "a file where a folder should go");
    Recreate("blocker/");
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrCreateCacheDir()"});
    EXPECT_TRUE(TradeCallNames().empty());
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
        StartOver("first/");
        if (c.tradeExport) {
            delete Norvane_CreateTradeInstance(c.later, nullptr);
        } else {
            delete Norvane_CreateMarketInstance(c.later, nullptr);
        }
        trade_->Open(ValidParams());
        EXPECT_EQ(TradeDataPath(), c.path);
        EXPECT_TRUE(IsDir(Absolute(c.path)));
        EXPECT_FALSE(Exists(Absolute(c.unused)));
        trade_->Close();
    }
}

TEST_F(TradeTest, TradeExportLeavesTheMarketBaseFolderAlone) {
    TapStandIn_Reset();
    ASSERT_EQ(TapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    std::unique_ptr<TradeApi::IMarket> market(Norvane_CreateMarketInstance("market/", nullptr));
    Recreate("trade/");
    market->Open(ValidParams());
    EXPECT_EQ(Norvane::StandIn::QuoteDataPath(), "market/c/u1_m/");
    EXPECT_FALSE(Exists(Absolute("trade")));
    market.reset();
    EXPECT_EQ(TapStandIn_WaitIdle(), STANDIN_OK);
    TapStandIn_Reset();
}

// The reading of addresses has its own table (hostaddress_test); here the
// host and port it reads must reach the trade vendor's SetServer.
TEST_F(TradeTest, ServerAddressIsSplitAtTheFirstColon) {
    struct Case {
        const char* address;
        std::string host;
        int32_t port;
    };
    const Case cases[] = {
        {"tcp://10.0.0.1:7171", "10.0.0.1", 7171},
        {"10.0.0.1:7171", "10.0.0.1", 7171},
        {"10.0.0.1:71x", "10.0.0.1", 71},
        {"10.0.0.1:x", "10.0.0.1", 0},
        {"abcd://h:7171", "abcd", 0},  // a four-character scheme is not one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        StartOver(Absolute("") + "/");
        TradeApi::OpenParams params = ValidParams();
        params.HostAddress = c.address;
        trade_->Open(params);
        EXPECT_EQ(TradeServerHost(), c.host);
        EXPECT_EQ(ITapStandIn_GetServerPort(), c.port);
        EXPECT_EQ(TradeCallNames(), kTradeOpenCalls);
    }
}

TEST_F(TradeTest, LogonRecordCarriesUserAndPasswordCutTo20Bytes) {
    for (const LogonCase& c : LogonCases()) {
        SCOPED_TRACE(c.user);
        // A short base: long user names must not push the cache folder past
        // 75 characters, wherever the temporary folder lies.
        StartOver("");
        TradeApi::OpenParams params = ValidParams();
        params.UserID = c.user;
        params.Password = c.password;
        trade_->Open(params);

        std::vector<char> expected(64, '\0');
        std::memcpy(&expected[0], c.user.data(), std::min<size_t>(c.user.size(), 20));
        expected[21] = 'N';
        std::memcpy(&expected[22], c.password.data(), std::min<size_t>(c.password.size(), 20));
        EXPECT_EQ(TradeRecord(ITAPSTANDIN_OP_REQUEST_LOGIN, 0), expected);
    }
}

TEST_F(TradeTest, StartupRecordTakesTheAuthCodeSettingOrTheBuiltInDefault) {
    for (const AuthCodeCase& c : AuthCodeCases()) {
        SCOPED_TRACE(c.code == nullptr ? "default" : c.code);
        StartOver(Absolute("") + "/");
        TradeApi::OpenParams params = ValidParams();
        if (c.code != nullptr) {
            params.Configs["AuthCode"] = c.code;
        }
        trade_->Open(params);
        std::string sent = AuthCodeSent(TradeRecord(ITAPSTANDIN_OP_CREATE, 0));
        if (c.code != nullptr) {
            EXPECT_EQ(sent, c.sent);
        } else {
            EXPECT_TRUE(IsDefaultAuthCodeShape(sent)) << sent;
        }
    }
}

// Every entry of the trade's code table, and codes it lacks, reached through
// the login answer. Code 0 is a success there and on every request, so the
// export never asks for its name.
TEST_F(TradeTest, LoginAnswerCodesAreNamedByTheTradeTable) {
    struct Case {
        int32_t code;
        std::string report;
    };
    const Case cases[] = {
        {0, "Login/Success"},
        {-21, "Login/Failure ErrCallOneTimeOnly(-21)"},
        {-3, "Login/Failure ErrHostAddress(-3)"},
        {-1, "Login/Failure ErrConnectFailed(-1)"},
        {1, "Login/Failure ErrCloseInitiative(1)"},
        {2, "Login/Failure ErrClosePassive(2)"},
        {10002, "Login/Failure ErrUserIDOrPassword(10002)"},
        {10008, "Login/Failure ErrUserIDOrPassword(10008)"},
        {60001, "Login/Failure ErrAccount(60001)"},
        {80003, "Login/Failure ErrInstrumentID(80003)"},
        {90021, "Login/Failure ErrSubAccount(90021)"},
        {3, "Login/Failure ErrUndefined(3)"},
        {12345, "Login/Failure ErrUndefined(12345)"},
        {-2, "Login/Failure ErrUndefined(-2)"},
    };
    trade_->Open(ValidParams());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        listener_.Clear();
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(c.code), STANDIN_OK);
        Deliver();
        EXPECT_EQ(listener_.Reports(), Names{c.report});
        EXPECT_FALSE(trade_->IsOpened());
    }
}

TEST_F(TradeTest, RefusedSetServerOrLogonRequestIsReportedAsLoginFailure) {
    struct Case {
        int32_t operation;
        int32_t code;
        std::string report;
        Names calls;
    };
    const Names withoutLogon(kTradeOpenCalls.begin(), kTradeOpenCalls.end() - 1);
    const Case cases[] = {
        {ITAPSTANDIN_OP_SET_SERVER, -3, "Login/Failure ErrHostAddress(-3)", withoutLogon},
        {ITAPSTANDIN_OP_SET_SERVER, 3, "Login/Failure ErrUndefined(3)", withoutLogon},
        {ITAPSTANDIN_OP_REQUEST_LOGIN, 10008, "Login/Failure ErrUserIDOrPassword(10008)",
         kTradeOpenCalls},
        {ITAPSTANDIN_OP_REQUEST_LOGIN, -21, "Login/Failure ErrCallOneTimeOnly(-21)", kTradeOpenCalls},
        {ITAPSTANDIN_OP_REQUEST_LOGIN, 12345, "Login/Failure ErrUndefined(12345)", kTradeOpenCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        StartOver(Absolute("") + "/");
        ASSERT_EQ(ITapStandIn_SetNextResult(c.operation, c.code), STANDIN_OK);
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), (Names{"ApiCreated/Success", c.report}));
        EXPECT_EQ(TradeCallNames(), c.calls);
        EXPECT_EQ(ITapStandIn_GetRecordCount(ITAPSTANDIN_OP_REQUEST_LOGIN),
                  c.operation == ITAPSTANDIN_OP_SET_SERVER ? 0u : 1u);
        EXPECT_FALSE(trade_->IsOpened());
        // Still opening, the object held: Open is refused, Close frees it.
        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
        ExpectCloseReleasesTheVendorObject(*trade_, listener_);
    }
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
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    Deliver();
    listener_.Clear();
    const char flags[] = {'N', 'N', 'Y'};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto row = Zeroed<CommodityRow>();
        std::strcpy(row.ExchangeCode, "NVX");
        FireRow(ITAPSTANDIN_ANSWER_COMMODITY, 0, flags[i], &row);
        Deliver();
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
        StartOver(Absolute("") + "/");
        trade_->Open(ValidParams());
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        Deliver();
        listener_.Clear();
        auto row = Zeroed<CommodityRow>();
        FireRow(ITAPSTANDIN_ANSWER_COMMODITY, c.errorCode, c.flag, c.withRow ? &row : nullptr);
        Deliver();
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
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY, -1), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrConnectFailed(-1)"});
    EXPECT_FALSE(trade_->IsOpened());

    listener_.Clear();
    size_t before = TradeCallNames().size();
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
    EXPECT_TRUE(Since(TradeCallNames(), before).empty());

    ExpectCloseReleasesTheVendorObject(*trade_, listener_);
    OpenReady();  // asserts that the adapter opens
}

TEST_F(TradeTest, ValidationFailureStoresTheParametersAndCallsNothing) {
    TradeApi::OpenParams params;
    params.HostAddress = "tcp://host:";
    params.UserID = "refused-user";
    params.ReservedText1 = "reserved";
    params.ReservedInt1 = 7;
    params.ReservedFlag1 = false;
    params.IsUtf8 = true;
    params.Configs["CacheFolder"] = "kept";
    trade_->Open(params);
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrPassword() ErrHostPort()"});
    EXPECT_TRUE(TradeCallNames().empty());
    const TradeApi::OpenParams& stored = trade_->GetOpenParams();
    EXPECT_EQ(stored.HostAddress, "tcp://host:");
    EXPECT_EQ(stored.UserID, "refused-user");
    EXPECT_EQ(stored.Password, "");
    EXPECT_EQ(stored.ReservedText1, "reserved");
    EXPECT_EQ(stored.ReservedInt1, 7);
    EXPECT_FALSE(stored.ReservedFlag1);
    EXPECT_TRUE(stored.IsUtf8);
    EXPECT_EQ(stored.Configs, params.Configs);
    EXPECT_FALSE(trade_->IsOpened());

    // Still opening: a further Open is refused and keeps those parameters.
    listener_.Clear();
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
    EXPECT_EQ(trade_->GetOpenParams().UserID, "refused-user");
}

TEST_F(TradeTest, FailedCreateReportsTheVendorResultAndCloseCallsNothing) {
    struct Case {
        int32_t scripted;
        std::string report;
    };
    const Case cases[] = {
        {0, "Open/Failure ErrApiCreateFailed(0)"},  // null, the result left untouched
        {7, "Open/Failure ErrApiCreateFailed(7)"},
        {-9, "Open/Failure ErrApiCreateFailed(-9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        StartOver(Absolute("") + "/");
        ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, c.scripted), STANDIN_OK);
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{c.report});
        // The data path and log level were handed over before the create.
        EXPECT_EQ(TradeCallNames(), (Names{"SetITapTradeAPIDataPath", "SetITapTradeAPILogLevel",
                                           "CreateITapTradeAPI"}));
        EXPECT_EQ(TradeDataPath(), Absolute("") + "/c/u1_t/");

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});

        size_t before = TradeCallNames().size();
        listener_.Clear();
        trade_->Close();
        EXPECT_EQ(listener_.Reports(), kClosedReports);
        EXPECT_TRUE(Since(TradeCallNames(), before).empty());

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});
    }
}

TEST_F(TradeTest, CloseSequences) {
    struct Case {
        int32_t disconnectCode;
        Names reports;
    };
    const Case cases[] = {
        {0, kClosedReports},
        {-1,
         {"Closing/Success", "Disconnect/Failure ErrConnectFailed(-1)", "ApiReleased/Success",
          "Close/Success"}},
        {60001,
         {"Closing/Success", "Disconnect/Failure ErrAccount(60001)", "ApiReleased/Success",
          "Close/Success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disconnectCode);
        StartOver(Absolute("") + "/");
        OpenReady();
        if (c.disconnectCode != 0) {
            ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, c.disconnectCode),
                      STANDIN_OK);
        }
        size_t before = TradeCallNames().size();
        trade_->Close();
        EXPECT_EQ(listener_.Reports(), c.reports);
        EXPECT_FALSE(trade_->IsOpened());
        EXPECT_EQ(Since(TradeCallNames(), before), (Names{"RequestDisconnect", "FreeITapTradeAPI"}));

        listener_.Clear();
        trade_->Close();
        EXPECT_EQ(listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
        EXPECT_EQ(TradeCallNames().size(), before + 2);
    }
}

TEST_F(TradeTest, CloseWhileOpeningDisconnectsAndFrees) {
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    ExpectCloseReleasesTheVendorObject(*trade_, listener_);
    OpenReady();  // asserts that the adapter opens
}

TEST_F(TradeTest, DestroyingReportsAsCloseDoes) {
    struct Case {
        const char* name;
        bool open;
        int32_t disconnectCode;
        Names reports;
        Names calls;  // vendor calls made by the destruction
    };
    const Case cases[] = {
        {"never opened", false, 0, {"Close/Failure ErrAlreadyClosed()"}, {}},
        {"opened", true, 0, kClosedReports, {"RequestDisconnect", "FreeITapTradeAPI"}},
        {"opened, disconnect refused",
         true,
         2,
         {"Closing/Success", "Disconnect/Failure ErrClosePassive(2)", "ApiReleased/Success",
          "Close/Success"},
         {"RequestDisconnect", "FreeITapTradeAPI"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        if (c.open) {
            OpenReady();
        }
        if (c.disconnectCode != 0) {
            ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_DISCONNECT, c.disconnectCode),
                      STANDIN_OK);
        }
        listener_.Clear();
        size_t before = TradeCallNames().size();
        trade_.reset();
        EXPECT_EQ(listener_.Reports(), c.reports);
        EXPECT_EQ(Since(TradeCallNames(), before), c.calls);
    }
}

TEST_F(TradeTest, DestroyingAfterAFailedCreateCallsNothing) {
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_CREATE, 3), STANDIN_OK);
    trade_->Open(ValidParams());
    EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrApiCreateFailed(3)"});
    listener_.Clear();
    size_t before = TradeCallNames().size();
    trade_.reset();
    EXPECT_EQ(listener_.Reports(), kClosedReports);
    EXPECT_TRUE(Since(TradeCallNames(), before).empty());
}

TEST_F(TradeTest, DisconnectNoticeClosesButKeepsTheApiUntilTheNextOpenOrDestruction) {
    OpenReady();
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
    Deliver();
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_EQ(listener_.Reports(), Names{"Disconnect/Success"});
    EXPECT_EQ(CountOf(TradeCallNames(), "FreeITapTradeAPI"), 0u);

    listener_.Clear();
    trade_->Close();
    EXPECT_EQ(listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    EXPECT_EQ(CountOf(TradeCallNames(), "FreeITapTradeAPI"), 0u);
    EXPECT_EQ(CountOf(TradeCallNames(), "RequestDisconnect"), 0u);

    // The held object goes before a new one is made.
    listener_.Clear();
    size_t before = TradeCallNames().size();
    trade_->Open(ValidParams());
    Names expected = {"FreeITapTradeAPI"};
    expected.insert(expected.end(), kTradeOpenCalls.begin(), kTradeOpenCalls.end());
    EXPECT_EQ(Since(TradeCallNames(), before), expected);
    EXPECT_EQ(listener_.Reports(), Names{"ApiCreated/Success"});

    // And at destruction, without a disconnect request of its own.
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
    Deliver();
    listener_.Clear();
    before = TradeCallNames().size();
    trade_.reset();
    EXPECT_EQ(listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    EXPECT_EQ(Since(TradeCallNames(), before), Names{"FreeITapTradeAPI"});
}

TEST_F(TradeTest, ReopenAfterCloseWorks) {
    OpenReady();
    trade_->Close();
    size_t before = TradeCallNames().size();
    OpenReady();
    Names expected = kTradeOpenCalls;
    expected.push_back("RequestCommodityQuery");
    EXPECT_EQ(Since(TradeCallNames(), before), expected);
}

TEST_F(TradeTest, NoListenerDropsEveryReport) {
    trade_->SetListener(nullptr);
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    FireRow<CommodityRow>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
    Deliver();
    EXPECT_TRUE(trade_->IsOpened());
    trade_->Close();
    EXPECT_FALSE(trade_->IsOpened());
    EXPECT_TRUE(listener_.Events().empty());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
