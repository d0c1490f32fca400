// The life both adapters share, run through each one's export and stand-in:
// creation, versions, the opening steps (cache folder, start-up and logon
// records, server address), login answers and refused requests, failed
// creation, closing and destruction, the disconnect notice, reopening and a
// missing listener. The steps behind these are the adapter base's and the
// vendor set-up's, so one test states them once; what each adapter answers
// differently (record sizes, code tables, names of the vendor calls) comes
// from its traits below. What only one adapter does stays in its own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "adaptercases.h"
#include "marketfixture.h"
#include "reports.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;

// A login answer code and the report it is named by.
struct CodeCase {
    int32_t code;
    // The compact report, action/result followed by each error as Name(code); for example, the
    // market answer 10002 must read "Login/Failure ErrUserIDOrPassword(10002)".
    std::string report;
};

// A request the vendor refuses while opening, and the report that follows.
struct RefusedRequestCase {
    int32_t operation;
    int32_t code;
    // The report expected right after "ApiCreated/Success", because the vendor object already
    // exists when these requests are refused.
    std::string report;
};

// A disconnect request the vendor refuses while closing, and the error its
// report names.
struct DisconnectCase {
    // Scripted as the result of the disconnect request; CloseSequences wraps `error` as
    // "Disconnect/Failure " + error between "Closing/Success" and "ApiReleased/Success".
    int32_t code;
    std::string error;
};

struct MarketTraits : MarketSide {
    using Fixture = MarketTest;
    // Ends the per-user cache folder, so user "u1" gets "c/u1_m/" under the base folder.
    static constexpr const char* kUserSuffix = "_m";
    static constexpr int32_t kCreate = TAPSTANDIN_OP_CREATE;
    static constexpr int32_t kSetLogLevel = TAPSTANDIN_OP_SET_LOG_LEVEL;
    static constexpr int32_t kSetServer = TAPSTANDIN_OP_SET_SERVER;
    static constexpr int32_t kRequestLogin = TAPSTANDIN_OP_REQUEST_LOGIN;
    static constexpr int32_t kRequestDisconnect = TAPSTANDIN_OP_REQUEST_DISCONNECT;

    static constexpr auto CallNames = &StandIn::QuoteCallNames;
    // Record(op, i) gives the bytes of the i-th record handed to the vendor with `op`; for
    // example, Record(kSetLogLevel, 0) must be the single byte 'D'.
    static constexpr auto Record = &StandIn::QuoteRecord;
    static constexpr auto RecordCount = &TapStandIn_GetRecordCount;
    static constexpr auto DataPath = &StandIn::QuoteDataPath;
    static constexpr auto ServerHost = &StandIn::QuoteServerHost;
    static constexpr auto ServerPort = &TapStandIn_GetServerPort;
    static constexpr auto LogLevel = &TapStandIn_GetLogLevel;
    static constexpr auto SetNextResult = &TapStandIn_SetNextResult;
    static constexpr auto FireDisconnectNotice = &TapStandIn_FireDisconnectNotice;

    // The vendor calls of an open that reaches the login request.
    static Names OpenCalls() {
        // Order matters: FailedCreate keeps the first three entries (data path, log level,
        // create), and RefusedRequests drops the last entry, the login request.
        return {"SetTapQuoteAPIDataPath", "SetTapQuoteAPILogLevel", "CreateTapQuoteAPI",
                "SetCallback",            "SetServer",              "RequestLogin"};
    }
    // What the ready notice asks of the vendor: nothing, it opens the adapter.
    static Names ReadyCalls() { return {}; }
    // Expected right after "RequestDisconnect" whenever a held vendor object is released.
    static std::string FreeCall() { return "FreeTapQuoteAPI"; }

    // The logon record's size and its flags after the user and the password.
    static constexpr size_t kLogonRecordSize = 117;
    // The user fills bytes 0–19 and the password bytes 22–41, so 21 lies between them and 85 lies
    // past both; every other byte of the 117 stays zero.
    static std::vector<size_t> LogonFlags() { return {21, 85}; }

    // Codes the market table lacks, such as -21 and 60001, are named ErrUndefined here, while the
    // trade table names them ErrCallOneTimeOnly and ErrAccount.
    static std::vector<CodeCase> LoginCodes() {
        return {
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
    }

    // A refused SetServer stops before the login request; a refused login still leaves one logon
    // record kept.
    static std::vector<RefusedRequestCase> RefusedRequests() {
        return {
            {kSetServer, -3, "Login/Failure ErrHostAddress(-3)"},
            {kRequestLogin, 10008, "Login/Failure ErrUserIDOrPassword(10008)"},
            {kRequestLogin, 777, "Login/Failure ErrUndefined(777)"},
        };
    }

    // The market side scripts only one refused disconnect, so CloseSequences runs two cases for
    // it.
    static std::vector<DisconnectCase> RefusedDisconnects() {
        return {{-1, "ErrConnectFailed(-1)"}};
    }
};

struct TradeTraits : TradeSide {
    using Fixture = TradeTest;
    static constexpr const char* kUserSuffix = "_t";
    static constexpr int32_t kCreate = ITAPSTANDIN_OP_CREATE;
    static constexpr int32_t kSetLogLevel = ITAPSTANDIN_OP_SET_LOG_LEVEL;
    static constexpr int32_t kSetServer = ITAPSTANDIN_OP_SET_SERVER;
    static constexpr int32_t kRequestLogin = ITAPSTANDIN_OP_REQUEST_LOGIN;
    static constexpr int32_t kRequestDisconnect = ITAPSTANDIN_OP_REQUEST_DISCONNECT;

    static constexpr auto CallNames = &StandIn::TradeCallNames;
    static constexpr auto Record = &StandIn::TradeRecord;
    static constexpr auto RecordCount = &ITapStandIn_GetRecordCount;
    static constexpr auto DataPath = &StandIn::TradeDataPath;
    static constexpr auto ServerHost = &StandIn::TradeServerHost;
    static constexpr auto ServerPort = &ITapStandIn_GetServerPort;
    static constexpr auto LogLevel = &ITapStandIn_GetLogLevel;
    static constexpr auto SetNextResult = &ITapStandIn_SetNextResult;
    static constexpr auto FireDisconnectNotice = &ITapStandIn_FireDisconnectNotice;

    // Taken from kTradeOpenCalls rather than spelled out here; the slicing in the tests needs its
    // first three entries to reach the create and its last entry to be the login request.
    static Names OpenCalls() { return kTradeOpenCalls; }
    // The ready notice asks for every commodity, once.
    static Names ReadyCalls() { return {"RequestCommodityQuery"}; }
    static std::string FreeCall() { return "FreeITapTradeAPI"; }

    // The logon record's size and its flag between the user and the password.
    static constexpr size_t kLogonRecordSize = 64;
    // With 64 bytes there is room for one flag only: the user takes 0–19, the flag 21 and the
    // password 22–41.
    static std::vector<size_t> LogonFlags() { return {21}; }

    // Every entry of the trade's code table, and codes it lacks. Code 0 is a
    // success there and on every request, so the export never asks for its
    // name.
    static std::vector<CodeCase> LoginCodes() {
        // Code 3 and -2 lie just beside named entries and still fall to ErrUndefined, so a lookup
        // by nearest value would fail these cases.
        return {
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
    }

    // Code 3 on SetServer checks that a refused set-server whose code is unknown is still reported
    // as a login failure, named ErrUndefined.
    static std::vector<RefusedRequestCase> RefusedRequests() {
        return {
            {kSetServer, -3, "Login/Failure ErrHostAddress(-3)"},
            {kSetServer, 3, "Login/Failure ErrUndefined(3)"},
            {kRequestLogin, 10008, "Login/Failure ErrUserIDOrPassword(10008)"},
            {kRequestLogin, -21, "Login/Failure ErrCallOneTimeOnly(-21)"},
            {kRequestLogin, 12345, "Login/Failure ErrUndefined(12345)"},
        };
    }

    // 60001 is in the trade table (ErrAccount), so the refused disconnect carries that name, not
    // ErrUndefined.
    static std::vector<DisconnectCase> RefusedDisconnects() {
        return {{-1, "ErrConnectFailed(-1)"}, {60001, "ErrAccount(60001)"}};
    }
};

// The base class depends on Traits, so its members (listener_, adapter_) must be reached through
// this->.
template <typename Traits>
class AdapterLifecycleTest : public Traits::Fixture {
protected:
    // Closes the adapter, which holds a vendor object: the closing reports,
    // and of the vendor exactly the disconnect request and the free.
    void ExpectCloseReleasesTheVendorObject() {
        // Only the closing reports should be compared, not whatever opening left behind.
        this->listener_.Clear();
        // Marks how many calls were already recorded, so Since keeps only the calls the close
        // makes.
        size_t before = Traits::CallNames().size();
        this->adapter_->Close();
        EXPECT_EQ(this->listener_.Reports(), kClosedReports);
        EXPECT_EQ(Since(Traits::CallNames(), before), (Names{"RequestDisconnect", Traits::FreeCall()}));
        EXPECT_FALSE(this->adapter_->IsOpened());
    }
};

using Adapters = ::testing::Types<MarketTraits, TradeTraits>;

// Names the typed cases "Market" and "Trade" rather than 0 and 1.
class AdapterName {
public:
    // Gives googletest's name generator for typed suites; the int index is not used.
    template <typename T>
    static std::string GetName(int) {
        // Adapters holds just the two traits, so anything that is not MarketTraits is the trade
        // one.
        return std::is_same<T, MarketTraits>::value ? "Market" : "Trade";
    }
};

TYPED_TEST_SUITE(AdapterLifecycleTest, Adapters, AdapterName);

// SetUp's StartOver has already made the adapter; before any Open, the stored parameters keep
// their defaults, with ReservedFlag1 true.
TYPED_TEST(AdapterLifecycleTest, ExportMakesAClosedAdapterAndCallsNothing) {
    EXPECT_FALSE(this->adapter_->IsOpened());
    EXPECT_TRUE(TypeParam::CallNames().empty());
    const TradeApi::OpenParams& params = this->adapter_->GetOpenParams();
    EXPECT_EQ(params.UserID, "");
    EXPECT_EQ(params.HostAddress, "");
    EXPECT_TRUE(params.Configs.empty());
    EXPECT_TRUE(params.ReservedFlag1);
    EXPECT_TRUE(this->listener_.Events().empty());
}

TYPED_TEST(AdapterLifecycleTest, VersionTexts) {
    for (const VersionCase& c : VersionCases()) {
        // Traces the kind, so a failing case names which version text differs.
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(this->adapter_->Version(c.kind), c.text);
    }
}

TYPED_TEST(AdapterLifecycleTest, SuccessfulOpenCallsTheVendorInOrderAndReportsOnlyApiCreated) {
    this->adapter_->Open(this->ValidParams());
    EXPECT_EQ(TypeParam::CallNames(), TypeParam::OpenCalls());
    EXPECT_EQ(this->listener_.Reports(), Names{"ApiCreated/Success"});
    EXPECT_FALSE(this->adapter_->IsOpened());
    EXPECT_EQ(TypeParam::LogLevel(), 'D');
    EXPECT_EQ(TypeParam::Record(TypeParam::kSetLogLevel, 0), std::vector<char>{'D'});
}

TYPED_TEST(AdapterLifecycleTest, CacheFolderUnderTheBaseFolder) {
    // Each case starts over with its own base folder, so the expected path and the created folder
    // are checked against that base.
    for (const CacheFolderCase& c : CacheFolderCases(TypeParam::kUserSuffix)) {
        SCOPED_TRACE(c.path);
        this->StartOver(c.base);
        TradeApi::OpenParams params = this->ValidParams();
        if (c.cacheFolder != nullptr) {
            params.Configs["CacheFolder"] = c.cacheFolder;
        }
        this->adapter_->Open(params);
        EXPECT_EQ(TypeParam::DataPath(), c.path);
        EXPECT_TRUE(this->IsDir(this->Absolute(c.path)));
        EXPECT_EQ(TypeParam::CallNames(), TypeParam::OpenCalls());
        EXPECT_EQ(this->listener_.Reports(), Names{"ApiCreated/Success"});
        this->adapter_->Close();
    }
}

// With an empty base the data path is "c/" + name + "/", so a name of length − 3 gives exactly
// `length` characters: 72 x's make 75 and are accepted, while 73 make 76 and are refused.
TYPED_TEST(AdapterLifecycleTest, CacheFolderOf75CharactersIsAcceptedAnd76AreRefusedAfterCreation) {
    struct Case {
        size_t length;
        bool accepted;
    };
    for (const Case& c : {Case{75, true}, Case{76, false}}) {
        SCOPED_TRACE(c.length);
        this->StartOver("");
        std::string name(c.length - 3, 'x');  // "c/" + name + "/"
        TradeApi::OpenParams params = this->ValidParams();
        params.Configs["CacheFolder"] = name;
        this->adapter_->Open(params);

        // The folder exists in both cases, so it is made before the length is checked and no
        // vendor call happens for the refused one.
        EXPECT_TRUE(this->IsDir(this->Absolute("c/" + name)));
        if (c.accepted) {
            EXPECT_EQ(TypeParam::DataPath(), "c/" + name + "/");
            EXPECT_EQ(TypeParam::CallNames(), TypeParam::OpenCalls());
            EXPECT_EQ(this->listener_.Reports(), Names{"ApiCreated/Success"});
        } else {
            EXPECT_TRUE(TypeParam::CallNames().empty());
            EXPECT_EQ(this->listener_.Reports(), Names{"Open/Failure ErrCacheFolderTooLong()"});
        }
        this->adapter_->Close();
    }
}

TYPED_TEST(AdapterLifecycleTest, CacheFolderThatCannotBeMadeIsReported) {
    // A plain file named "blocker" stands where the base folder must be, so the cache folder
    // beneath it cannot be made.
    this->WriteText(this->Absolute("blocker"), "a file where a folder should go");
    this->Recreate("blocker/");
    this->adapter_->Open(this->ValidParams());
    EXPECT_EQ(this->listener_.Reports(), Names{"Open/Failure ErrCreateCacheDir()"});
    EXPECT_TRUE(TypeParam::CallNames().empty());
}

// The reading of addresses has its own table (hostaddress_test); here the
// host and port it reads must reach the vendor's SetServer.
TYPED_TEST(AdapterLifecycleTest, ServerAddressIsSplitAtTheFirstColon) {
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
        {"h:-5", "h", -5},
        {"h:99999999999", "h", 2147483647},  // held to the int32 range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        this->StartOver(this->Absolute("") + "/");
        TradeApi::OpenParams params = this->ValidParams();
        params.HostAddress = c.address;
        this->adapter_->Open(params);
        EXPECT_EQ(TypeParam::ServerHost(), c.host);
        EXPECT_EQ(TypeParam::ServerPort(), c.port);
        // Even a zero, negative or clamped port leaves the calls unchanged: SetServer takes
        // whatever was read and the login request follows.
        EXPECT_EQ(TypeParam::CallNames(), TypeParam::OpenCalls());
    }
}

TYPED_TEST(AdapterLifecycleTest, LogonRecordCarriesUserAndPasswordCutTo20Bytes) {
    for (const LogonCase& c : LogonCases()) {
        SCOPED_TRACE(c.user);
        // A short base: long user names must not push the cache folder past
        // 75 characters, wherever the temporary folder lies.
        this->StartOver("");
        TradeApi::OpenParams params = this->ValidParams();
        params.UserID = c.user;
        params.Password = c.password;
        this->adapter_->Open(params);

        // The user at 0 and the password at 22, each cut to 20 bytes; the
        // flags 'N'; every other byte zero.
        std::vector<char> expected(TypeParam::kLogonRecordSize, '\0');
        // std::min cuts the copy at 20 bytes; a 25-byte user keeps only its first 20, and byte 20
        // stays zero.
        std::memcpy(&expected[0], c.user.data(), std::min<size_t>(c.user.size(), 20));
        std::memcpy(&expected[22], c.password.data(), std::min<size_t>(c.password.size(), 20));
        for (size_t flag : TypeParam::LogonFlags()) {
            expected[flag] = 'N';
        }
        EXPECT_EQ(TypeParam::Record(TypeParam::kRequestLogin, 0), expected);
    }
}

TYPED_TEST(AdapterLifecycleTest, StartupRecordTakesTheAuthCodeSettingOrTheBuiltInDefault) {
    for (const AuthCodeCase& c : AuthCodeCases()) {
        SCOPED_TRACE(c.code == nullptr ? "default" : c.code);
        this->StartOver(this->Absolute("") + "/");
        TradeApi::OpenParams params = this->ValidParams();
        if (c.code != nullptr) {
            params.Configs["AuthCode"] = c.code;
        }
        this->adapter_->Open(params);
        // The start-up record travels with the create call; AuthCodeSent yields an empty string if
        // it is not the expected 814-byte shape, which then fails both checks below.
        std::string sent = AuthCodeSent(TypeParam::Record(TypeParam::kCreate, 0));
        if (c.code != nullptr) {
            // The case table decides what must be sent for each given code, which need not equal
            // the setting as written.
            EXPECT_EQ(sent, c.sent);
        } else {
            EXPECT_TRUE(IsDefaultAuthCodeShape(sent)) << sent;
        }
    }
}

// All answers are fired at one opening adapter: no answer, not even 0, opens it without the ready
// notice, so each following answer still meets an adapter that is opening.
TYPED_TEST(AdapterLifecycleTest, LoginAnswerCodesAreNamedByTheAdaptersTable) {
    this->adapter_->Open(this->ValidParams());
    for (const CodeCase& c : TypeParam::LoginCodes()) {
        SCOPED_TRACE(c.code);
        this->listener_.Clear();
        ASSERT_EQ(TypeParam::FireLoginAnswer(c.code), STANDIN_OK);
        this->Deliver();
        EXPECT_EQ(this->listener_.Reports(), Names{c.report});
        EXPECT_FALSE(this->adapter_->IsOpened());
    }
}

TYPED_TEST(AdapterLifecycleTest, RefusedSetServerOrLogonRequestIsReportedAsLoginFailure) {
    const Names withLogon = TypeParam::OpenCalls();
    // The open calls without the final login request, which is what a refused SetServer leaves.
    const Names withoutLogon(withLogon.begin(), withLogon.end() - 1);
    for (const RefusedRequestCase& c : TypeParam::RefusedRequests()) {
        SCOPED_TRACE(c.report);
        bool logonRequested = c.operation != TypeParam::kSetServer;
        this->StartOver(this->Absolute("") + "/");
        // Scripted after the reset in StartOver, so the refusal applies to this case's Open.
        ASSERT_EQ(TypeParam::SetNextResult(c.operation, c.code), STANDIN_OK);
        this->adapter_->Open(this->ValidParams());
        EXPECT_EQ(this->listener_.Reports(), (Names{"ApiCreated/Success", c.report}));
        EXPECT_EQ(TypeParam::CallNames(), logonRequested ? withLogon : withoutLogon);
        EXPECT_EQ(TypeParam::RecordCount(TypeParam::kRequestLogin), logonRequested ? 1u : 0u);
        EXPECT_FALSE(this->adapter_->IsOpened());
        // Still opening, the object held: Open is refused, Close frees it.
        this->listener_.Clear();
        this->adapter_->Open(this->ValidParams());
        EXPECT_EQ(this->listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
        // The vendor object was created before the refusal, so closing must still disconnect and
        // free it.
        this->ExpectCloseReleasesTheVendorObject();
    }
}

TYPED_TEST(AdapterLifecycleTest, ValidationFailureStoresTheParametersAndCallsNothing) {
    struct Case {
        std::string user;
        bool isUtf8;
        std::map<std::string, std::string> configs;
        std::string report;
    };
    const Case cases[] = {
        {"", false, {{"x", "y"}}, "Open/Failure ErrUserID() ErrPassword() ErrHostPort()"},
        {"refused-user", true, {{"CacheFolder", "kept"}}, "Open/Failure ErrPassword() ErrHostPort()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        this->StartOver(this->Absolute("") + "/");
        TradeApi::OpenParams params;
        params.HostAddress = "tcp://host:";
        params.UserID = c.user;
        params.ReservedText1 = "reserved";
        params.ReservedInt1 = 7;
        params.ReservedFlag1 = false;
        params.IsUtf8 = c.isUtf8;
        params.Configs = c.configs;
        this->adapter_->Open(params);
        EXPECT_EQ(this->listener_.Reports(), Names{c.report});
        EXPECT_TRUE(TypeParam::CallNames().empty());
        // The refused parameters are kept as given, including the reserved fields and settings,
        // rather than left at the defaults.
        const TradeApi::OpenParams& stored = this->adapter_->GetOpenParams();
        EXPECT_EQ(stored.HostAddress, "tcp://host:");
        EXPECT_EQ(stored.UserID, c.user);
        EXPECT_EQ(stored.Password, "");
        EXPECT_EQ(stored.ReservedText1, "reserved");
        EXPECT_EQ(stored.ReservedInt1, 7);
        EXPECT_FALSE(stored.ReservedFlag1);
        EXPECT_EQ(stored.IsUtf8, c.isUtf8);
        EXPECT_EQ(stored.Configs, c.configs);
        EXPECT_FALSE(this->adapter_->IsOpened());

        // Still opening: a further Open is refused and keeps those parameters.
        this->listener_.Clear();
        this->adapter_->Open(this->ValidParams());
        EXPECT_EQ(this->listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});
        // The second Open's parameters are discarded: the stored user is still the one that was
        // refused.
        EXPECT_EQ(this->adapter_->GetOpenParams().UserID, c.user);
    }
}

TYPED_TEST(AdapterLifecycleTest, FailedCreateReportsTheVendorResultAndCloseCallsNothing) {
    struct Case {
        int32_t scripted;
        std::string report;
    };
    const Case cases[] = {
        {0, "Open/Failure ErrApiCreateFailed(0)"},  // null, the result left untouched
        {7, "Open/Failure ErrApiCreateFailed(7)"},
        {-9, "Open/Failure ErrApiCreateFailed(-9)"},
    };
    const Names openCalls = TypeParam::OpenCalls();
    // The data path and log level are handed over before the create.
    const Names upToCreate(openCalls.begin(), openCalls.begin() + 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        this->StartOver(this->Absolute("") + "/");
        ASSERT_EQ(TypeParam::SetNextResult(TypeParam::kCreate, c.scripted), STANDIN_OK);
        this->adapter_->Open(this->ValidParams());
        EXPECT_EQ(this->listener_.Reports(), Names{c.report});
        EXPECT_EQ(TypeParam::CallNames(), upToCreate);
        // The data path was handed over before the create failed; for the market side it ends
        // "/c/u1_m/".
        EXPECT_EQ(TypeParam::DataPath(),
                  this->Absolute("") + "/c/u1" + TypeParam::kUserSuffix + "/");

        this->listener_.Clear();
        this->adapter_->Open(this->ValidParams());
        EXPECT_EQ(this->listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});

        size_t before = TypeParam::CallNames().size();
        this->listener_.Clear();
        this->adapter_->Close();
        EXPECT_EQ(this->listener_.Reports(), kClosedReports);
        // No vendor object exists after a failed create, so Close reports as usual but calls
        // nothing.
        EXPECT_TRUE(Since(TypeParam::CallNames(), before).empty());

        this->listener_.Clear();
        this->adapter_->Open(this->ValidParams());
        // The scripted create result does not carry over: this Open must create the object and
        // report success.
        EXPECT_EQ(this->listener_.Reports(), Names{"ApiCreated/Success"});
    }
}

TYPED_TEST(AdapterLifecycleTest, CloseSequences) {
    struct Case {
        int32_t disconnectCode;
        Names reports;
    };
    std::vector<Case> cases = {{0, kClosedReports}};
    for (const DisconnectCase& refused : TypeParam::RefusedDisconnects()) {
        cases.push_back({refused.code,
                         {"Closing/Success", "Disconnect/Failure " + refused.error,
                          "ApiReleased/Success", "Close/Success"}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disconnectCode);
        this->StartOver(this->Absolute("") + "/");
        this->OpenReady();
        if (c.disconnectCode != 0) {
            ASSERT_EQ(TypeParam::SetNextResult(TypeParam::kRequestDisconnect, c.disconnectCode),
                      STANDIN_OK);
        }
        size_t before = TypeParam::CallNames().size();
        this->adapter_->Close();
        EXPECT_EQ(this->listener_.Reports(), c.reports);
        EXPECT_FALSE(this->adapter_->IsOpened());
        // A refused disconnect still goes on to free the vendor object.
        EXPECT_EQ(Since(TypeParam::CallNames(), before),
                  (Names{"RequestDisconnect", TypeParam::FreeCall()}));

        this->listener_.Clear();
        this->adapter_->Close();
        EXPECT_EQ(this->listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
        // The second Close makes no vendor call: the count stays at the two the first close added.
        EXPECT_EQ(TypeParam::CallNames().size(), before + 2);
    }
}

TYPED_TEST(AdapterLifecycleTest, DestroyingReportsAsCloseDoes) {
    struct Case {
        const char* name;
        bool open;
        int32_t disconnectCode;
        Names reports;
        bool releases;  // the destruction disconnects and frees the vendor object
    };
    const Case cases[] = {
        {"never opened", false, 0, {"Close/Failure ErrAlreadyClosed()"}, false},
        {"opened", true, 0, kClosedReports, true},
        {"opened, disconnect refused",
         true,
         2,
         {"Closing/Success", "Disconnect/Failure ErrClosePassive(2)", "ApiReleased/Success",
          "Close/Success"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->StartOver(this->Absolute("") + "/");
        if (c.open) {
            this->OpenReady();
        }
        if (c.disconnectCode != 0) {
            ASSERT_EQ(TypeParam::SetNextResult(TypeParam::kRequestDisconnect, c.disconnectCode),
                      STANDIN_OK);
        }
        this->listener_.Clear();
        size_t before = TypeParam::CallNames().size();
        // listener_ is declared before adapter_ in the fixture, so it is still alive to receive
        // the reports that destruction sends.
        this->adapter_.reset();
        EXPECT_EQ(this->listener_.Reports(), c.reports);
        const Names released = {"RequestDisconnect", TypeParam::FreeCall()};
        // An adapter that was never opened holds no vendor object, so destroying it calls nothing.
        EXPECT_EQ(Since(TypeParam::CallNames(), before), c.releases ? released : Names{});
    }
}

TYPED_TEST(AdapterLifecycleTest, DisconnectNoticeClosesButKeepsTheApiUntilTheNextOpenOrDestruction) {
    const std::string free = TypeParam::FreeCall();
    this->OpenReady();
    // The notice closes the adapter and reports a successful disconnect, yet the vendor object
    // stays held: no free call has been made.
    ASSERT_EQ(TypeParam::FireDisconnectNotice(5), STANDIN_OK);
    this->Deliver();
    EXPECT_FALSE(this->adapter_->IsOpened());
    EXPECT_EQ(this->listener_.Reports(), Names{"Disconnect/Success"});
    EXPECT_EQ(CountOf(TypeParam::CallNames(), free), 0u);

    this->listener_.Clear();
    this->adapter_->Close();
    EXPECT_EQ(this->listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    EXPECT_EQ(CountOf(TypeParam::CallNames(), free), 0u);
    // Close after the notice finds the adapter closed, so it neither requests a disconnect nor
    // frees the object.
    EXPECT_EQ(CountOf(TypeParam::CallNames(), "RequestDisconnect"), 0u);

    // The held object goes before a new one is made.
    this->listener_.Clear();
    size_t before = TypeParam::CallNames().size();
    this->adapter_->Open(this->ValidParams());
    Names expected = {free};
    const Names openCalls = TypeParam::OpenCalls();
    expected.insert(expected.end(), openCalls.begin(), openCalls.end());
    // The held object is freed first, then the usual open calls follow.
    EXPECT_EQ(Since(TypeParam::CallNames(), before), expected);
    EXPECT_EQ(this->listener_.Reports(), Names{"ApiCreated/Success"});

    // And at destruction, without a disconnect request of its own.
    ASSERT_EQ(TypeParam::FireDisconnectNotice(5), STANDIN_OK);
    this->Deliver();
    this->listener_.Clear();
    before = TypeParam::CallNames().size();
    this->adapter_.reset();
    EXPECT_EQ(this->listener_.Reports(), Names{"Close/Failure ErrAlreadyClosed()"});
    // Destruction frees the held object with no disconnect request of its own and reports the
    // adapter as already closed.
    EXPECT_EQ(Since(TypeParam::CallNames(), before), Names{free});
}

TYPED_TEST(AdapterLifecycleTest, ReopenAfterCloseWorks) {
    this->OpenReady();
    this->adapter_->Close();
    size_t before = TypeParam::CallNames().size();
    this->OpenReady();  // asserts that the adapter opens
    EXPECT_TRUE(this->adapter_->IsOpened());
    Names expected = TypeParam::OpenCalls();
    const Names ready = TypeParam::ReadyCalls();
    expected.insert(expected.end(), ready.begin(), ready.end());
    // Only the second opening's calls are compared: the open calls followed by the ready calls,
    // which are nothing for the market side and one commodity query for the trade side.
    EXPECT_EQ(Since(TypeParam::CallNames(), before), expected);
}

TYPED_TEST(AdapterLifecycleTest, NoListenerDropsEveryReport) {
    // The fixture's recording listener is still attached for IsOpened, but the adapter no longer
    // calls it.
    this->adapter_->SetListener(nullptr);
    this->adapter_->Open(this->ValidParams());
    ASSERT_EQ(TypeParam::FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(TypeParam::FireReadyNotice(), STANDIN_OK);
    TypeParam::CompleteOpen();
    this->Deliver();
    EXPECT_TRUE(this->adapter_->IsOpened());
    this->adapter_->Close();
    EXPECT_FALSE(this->adapter_->IsOpened());
    // The adapter opens and closes as usual, and not even the closing reports reach the recording
    // listener.
    EXPECT_TRUE(this->listener_.Events().empty());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
