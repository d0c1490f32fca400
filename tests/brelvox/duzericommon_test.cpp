// The shared open and close sequences, driven through a small fake vendor API.
#include "brelvox/v9.3.0.1_20160406/duzericommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <functional>
#include <string>
#include <vector>

namespace Norvane {
namespace TradeApi {
namespace {

// What the fake vendor was asked, in order.
struct VendorLog {
    // Each vendor call the fake adapter or its fake API makes is appended here, so tests can
    // compare the exact order of calls.
    std::vector<std::string> calls;
};

// The vendor object. It logs into the adapter's own log. It returns the disconnect code it was
// built with, which is copied from the adapter when CreateApi runs; changing the adapter's code
// after an open does not reach a live object.
struct FakeApi {
    VendorLog* log;
    int32_t disconnectCode = 0;
    int32_t RequestDisconnect() {
        log->calls.push_back("RequestDisconnect");
        return disconnectCode;
    }
};

// The callback interface the adapter implements. Its destructor is protected and non-virtual, so
// the adapter cannot be deleted through this type.
class FakeCallback {
public:
    virtual void DisconnectNotice() = 0;

protected:
    ~FakeCallback() = default;
};

// Copies the action, result and errors of one report, so a test can inspect them after the notify
// call has returned.
struct Report {
    int32_t action;
    int32_t result;
    std::vector<ErrorInfo> errors;
};

// The hook runs after recording. A report it causes by calling back into the adapter is therefore
// recorded after the report that triggered it.
struct RecordingListener {
    std::vector<Report> reports;
    std::function<void(const NotifyParams&)> hook;  // runs after recording
    void OnNotify(const NotifyParams& params) {
        reports.push_back({params.Action, params.Result, params.Errors});
        if (hook) {
            hook(params);
        }
    }
};

}  // namespace

// Names for FakeApi's error codes: -1 becomes ErrConnectFailed and any other code becomes
// ErrUndefined. The close test below relies on -1 to expect ErrConnectFailed with Code "-1".
template <>
std::string VendorErrorNames<FakeApi>::Name(int32_t code) {
    return code == -1 ? ErrConnectFailed : ErrUndefined;
}

namespace {

using Base = DUZEriCommon<FakeApi, FakeCallback, RecordingListener>;

// Fills in the base's vendor steps (create, login, free) with logging fakes. The base runs the
// open and close sequences around them.
class FakeAdapter : public Base {
public:
    VendorLog log;
    bool failCreate = false;
    int32_t disconnectCode = 0;
    RecordingListener* listenerAtLogin = nullptr;

    // Closing on destruction may report. Any listener set on the adapter must outlive it.
    ~FakeAdapter() override { CloseForDestruction(); }

    void SetListener(RecordingListener* listener) { ReplaceListener(listener); }
    const OpenParams& Stored() const { return OpenParams_; }

    // A vendor disconnect notice: Closed, the object stays held.
    void DisconnectNotice() override {
        // Sets the state to Closed but keeps the vendor object. That object is freed only by the
        // next open, as the disconnect-notice tests show.
        SetState(static_cast<int32_t>(AdapterState::Closed));
        Notify(Action(NotifyAction::Disconnect), Success());
    }

    void FreeApi(FakeApi* api) override {
        log.calls.push_back("FreeApi");
        // freed lets the concurrency test see whether the object was released while a request
        // still held it.
        freed = true;
        delete api;
    }
    // Atomic because the request thread reads it while DropApi may set it on the close thread.
    std::atomic<bool> freed{false};
    // Reports Login/Success at once and never moves the state on. A successful open therefore
    // stays Opening and reports no Open/Success.
    void Login() override {
        log.calls.push_back("Login");
        Notify(Action(NotifyAction::Login), Success());
    }
    // With failCreate set, one ErrApiIncompatible error is returned and no object is made.
    // Otherwise the factory builds the object with the adapter's current disconnectCode.
    bool CreateApi(std::vector<ErrorInfo>& errors) override {
        log.calls.push_back("CreateApi");
        if (failCreate) {
            errors.assign(1, ErrorInfo(ErrApiIncompatible, "", ""));
            return false;
        }
        MakeApi([this] { return new FakeApi{&log, disconnectCode}; });
        return true;
    }
};

// Host address, user ID and password are the three fields validation requires. Leaving all three
// empty gives the three errors checked below.
OpenParams ValidParams() {
    OpenParams params;
    params.UserID = "u1";
    params.Password = "secret";
    params.HostAddress = "tcp://127.0.0.1:7171";
    return params;
}

// States and results are cast to int32 because GetState and the recorded reports hold plain
// integers.
constexpr int32_t kClosed = static_cast<int32_t>(AdapterState::Closed);
constexpr int32_t kOpening = static_cast<int32_t>(AdapterState::Opening);
constexpr int32_t kOpened = static_cast<int32_t>(AdapterState::Opened);
constexpr int32_t kSuccess = static_cast<int32_t>(NotifyResult::Success);
constexpr int32_t kFailure = static_cast<int32_t>(NotifyResult::Failure);

int32_t A(NotifyAction action) {
    return static_cast<int32_t>(action);
}

// Keeps only the error names, so error lists compare as string vectors.
std::vector<std::string> Names(const std::vector<ErrorInfo>& errors) {
    std::vector<std::string> names;
    for (const ErrorInfo& e : errors) {
        names.push_back(e.Name);
    }
    return names;
}

// (action, result) pairs of every report, in order.
std::vector<std::pair<int32_t, int32_t>> Sequence(const RecordingListener& listener) {
    std::vector<std::pair<int32_t, int32_t>> sequence;
    for (const Report& r : listener.reports) {
        sequence.emplace_back(r.action, r.result);
    }
    return sequence;
}

// The listener is declared before the adapter, so it is destroyed after it and still receives the
// adapter's destructor reports.
class AdapterBaseTest : public ::testing::Test {
protected:
    void SetUp() override { adapter.SetListener(&listener); }
    RecordingListener listener;
    FakeAdapter adapter;
};

TEST_F(AdapterBaseTest, NewAdapterIsClosedWithNothingHeld) {
    FakeAdapter fresh;
    EXPECT_EQ(fresh.GetState(), kClosed);
    EXPECT_FALSE(fresh.HoldsApi());
    EXPECT_EQ(fresh.Stored().UserID, "");
    // ReservedFlag1 starts true, while the text fields and Configs start empty.
    EXPECT_TRUE(fresh.Stored().ReservedFlag1);
    EXPECT_TRUE(fresh.Stored().Configs.empty());
}

TEST_F(AdapterBaseTest, SuccessfulOpenReportsApiCreatedBeforeLoginAndNoOpenSuccess) {
    adapter.RunOpen(ValidParams());
    EXPECT_EQ(adapter.GetState(), kOpening);
    EXPECT_TRUE(adapter.HoldsApi());
    EXPECT_EQ(adapter.log.calls, (std::vector<std::string>{"CreateApi", "Login"}));
    std::vector<std::pair<int32_t, int32_t>> expected = {{A(NotifyAction::ApiCreated), kSuccess},
                                                         {A(NotifyAction::Login), kSuccess}};
    EXPECT_EQ(Sequence(listener), expected);
}

// SetState forces Opening or Opened without a vendor login. The refused second open must leave the
// state, the held object, the stored "u1" and the call log as they were.
TEST_F(AdapterBaseTest, OpenWhileOpeningOrOpenedIsRefusedAndKeepsStoredParameters) {
    for (int32_t state : {kOpening, kOpened}) {
        SCOPED_TRACE(state);
        RecordingListener reports;  // outlives the adapter, whose destructor reports
        FakeAdapter other;
        other.SetListener(&reports);
        other.RunOpen(ValidParams());
        other.SetState(state);
        reports.reports.clear();

        OpenParams second = ValidParams();
        second.UserID = "someone-else";
        other.RunOpen(second);

        ASSERT_EQ(reports.reports.size(), 1u);
        EXPECT_EQ(reports.reports[0].action, A(NotifyAction::Open));
        EXPECT_EQ(reports.reports[0].result, kFailure);
        ASSERT_EQ(reports.reports[0].errors.size(), 1u);
        EXPECT_EQ(reports.reports[0].errors[0].Name, ErrAlreadyOpened);
        EXPECT_EQ(reports.reports[0].errors[0].Code, "");
        EXPECT_EQ(reports.reports[0].errors[0].Message, "");
        EXPECT_EQ(other.Stored().UserID, "u1");
        EXPECT_EQ(other.GetState(), state);
        EXPECT_TRUE(other.HoldsApi());
        EXPECT_EQ(other.log.calls, (std::vector<std::string>{"CreateApi", "Login"}));
    }
}

// Errors come in the order host, user, password. The state still becomes Opening and no vendor
// call is made. ReservedText1 reading "kept" shows that the refused parameters were stored anyway.
TEST_F(AdapterBaseTest, EmptyOpenCollectsThreeErrorsInOrderAndStaysOpening) {
    OpenParams empty;
    empty.ReservedText1 = "kept";
    adapter.RunOpen(empty);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].action, A(NotifyAction::Open));
    EXPECT_EQ(listener.reports[0].result, kFailure);
    EXPECT_EQ(Names(listener.reports[0].errors),
              (std::vector<std::string>{"ErrHostAddress", "ErrUserID", "ErrPassword"}));
    EXPECT_EQ(adapter.GetState(), kOpening);
    EXPECT_TRUE(adapter.log.calls.empty());
    EXPECT_EQ(adapter.Stored().ReservedText1, "kept");
}

// The reading of addresses has its own table (hostaddress_test); here each
// fault it finds must become its error.
TEST(AdapterBaseValidation, HostAddressRules) {
    struct Case {
        const char* address;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"tcp://host:7171", {}},
        {"tcp://", {"ErrHostAddress"}},
        {"tcp://:7171", {"ErrHostAddress"}},
        {"host7171", {"ErrHostAddress"}},
        {"tcp://host:", {"ErrHostPort"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        OpenParams params = ValidParams();
        params.HostAddress = c.address;
        std::vector<ErrorInfo> errors;
        EXPECT_EQ(Base::ValidateOpenParams(params, errors), c.errors.empty());
        EXPECT_EQ(Names(errors), c.errors);
        for (const ErrorInfo& e : errors) {
            EXPECT_EQ(e.Code, "");
            EXPECT_EQ(e.Message, "");
        }
    }
}

// All three empty codes are reported, in order, rather than stopping at the first.
TEST(AdapterBaseValidation, QueryParamsCollectEveryEmptyCode) {
    QueryParams empty;
    std::vector<ErrorInfo> errors;
    EXPECT_FALSE(Base::ValidateQueryParams(empty, errors));
    EXPECT_EQ(Names(errors),
              (std::vector<std::string>{"ErrExchangeID", "ErrProductID", "ErrInstrumentID"}));

    QueryParams full;
    full.ExchangeID = "SHFE";
    full.ProductID = "cu";
    full.InstrumentID = "1809";
    // 99 is used to show that ProductType is not validated at all.
    full.ProductType = 99;  // not examined
    errors.clear();
    EXPECT_TRUE(Base::ValidateQueryParams(full, errors));
    EXPECT_TRUE(errors.empty());
}

// A close on a closed adapter makes no Closing report and no vendor call.
TEST_F(AdapterBaseTest, CloseOnClosedAdapterReportsAlreadyClosedOnly) {
    adapter.RunClose();
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].action, A(NotifyAction::Close));
    EXPECT_EQ(listener.reports[0].result, kFailure);
    EXPECT_EQ(Names(listener.reports[0].errors), (std::vector<std::string>{"ErrAlreadyClosed"}));
    EXPECT_TRUE(adapter.log.calls.empty());
}

// With disconnect code -1, a Disconnect/Failure report is inserted after Closing. The close still
// frees the object and ends Closed.
TEST_F(AdapterBaseTest, CloseAfterOpenReportsInOrderAndFreesTheApi) {
    struct Case {
        int32_t disconnectCode;
        std::vector<std::pair<int32_t, int32_t>> reports;
    };
    const Case cases[] = {
        {0,
         {{A(NotifyAction::Closing), kSuccess},
          {A(NotifyAction::ApiReleased), kSuccess},
          {A(NotifyAction::Close), kSuccess}}},
        {-1,
         {{A(NotifyAction::Closing), kSuccess},
          {A(NotifyAction::Disconnect), kFailure},
          {A(NotifyAction::ApiReleased), kSuccess},
          {A(NotifyAction::Close), kSuccess}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disconnectCode);
        RecordingListener reports;
        FakeAdapter opened;
        opened.SetListener(&reports);
        opened.disconnectCode = c.disconnectCode;
        opened.RunOpen(ValidParams());
        opened.SetState(kOpened);
        reports.reports.clear();

        opened.RunClose();
        EXPECT_EQ(Sequence(reports), c.reports);
        EXPECT_EQ(opened.GetState(), kClosed);
        EXPECT_FALSE(opened.HoldsApi());
        EXPECT_EQ(opened.log.calls.back(), "FreeApi");
        if (c.disconnectCode != 0) {
            // Index 1 is the Disconnect report in the -1 case; its error code is the vendor code
            // written as decimal text.
            const ErrorInfo& e = reports.reports[1].errors.at(0);
            EXPECT_EQ(e.Name, "ErrConnectFailed");
            EXPECT_EQ(e.Code, "-1");
            EXPECT_EQ(e.Message, "");
        }
    }
}

// A failed create leaves the adapter Opening with no object. Close then reports the full sequence
// but makes no vendor call, and a later open starts afresh with ApiCreated.
TEST_F(AdapterBaseTest, FailedCreateLeavesOneErrorAndCloseMakesNoVendorCall) {
    adapter.failCreate = true;
    adapter.RunOpen(ValidParams());
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(Names(listener.reports[0].errors), (std::vector<std::string>{"ErrApiIncompatible"}));
    EXPECT_EQ(adapter.GetState(), kOpening);
    EXPECT_FALSE(adapter.HoldsApi());

    listener.reports.clear();
    adapter.log.calls.clear();
    adapter.RunClose();
    std::vector<std::pair<int32_t, int32_t>> expected = {{A(NotifyAction::Closing), kSuccess},
                                                         {A(NotifyAction::ApiReleased), kSuccess},
                                                         {A(NotifyAction::Close), kSuccess}};
    EXPECT_EQ(Sequence(listener), expected);
    EXPECT_TRUE(adapter.log.calls.empty());
    EXPECT_EQ(adapter.GetState(), kClosed);

    adapter.failCreate = false;
    listener.reports.clear();
    adapter.RunOpen(ValidParams());
    EXPECT_EQ(listener.reports.at(0).action, A(NotifyAction::ApiCreated));
}

// A disconnect notice leaves the adapter Closed but still holding its object. Close refuses with
// ErrAlreadyClosed, and only the next open frees it, before creating a new one.
TEST_F(AdapterBaseTest, ApiHeldAfterDisconnectNoticeIsFreedBeforeTheNextCreate) {
    adapter.RunOpen(ValidParams());
    adapter.DisconnectNotice();
    EXPECT_EQ(adapter.GetState(), kClosed);
    EXPECT_TRUE(adapter.HoldsApi());

    listener.reports.clear();
    adapter.RunClose();  // refused: frees nothing
    EXPECT_TRUE(adapter.HoldsApi());
    EXPECT_EQ(Names(listener.reports.at(0).errors), (std::vector<std::string>{"ErrAlreadyClosed"}));

    adapter.log.calls.clear();
    adapter.RunOpen(ValidParams());
    EXPECT_EQ(adapter.log.calls, (std::vector<std::string>{"FreeApi", "CreateApi", "Login"}));
}

// Even an open refused by validation frees the held object. The state it leaves is not Closed,
// since the following close runs the full sequence instead of ErrAlreadyClosed.
TEST_F(AdapterBaseTest, OpenRefusedByValidationAfterDisconnectNoticeHoldsNoApi) {
    adapter.RunOpen(ValidParams());
    adapter.DisconnectNotice();
    adapter.log.calls.clear();

    adapter.RunOpen(OpenParams());  // refused by validation
    EXPECT_FALSE(adapter.HoldsApi());
    EXPECT_EQ(adapter.log.calls, (std::vector<std::string>{"FreeApi"}));

    listener.reports.clear();
    adapter.log.calls.clear();
    adapter.RunClose();
    std::vector<std::pair<int32_t, int32_t>> expected = {{A(NotifyAction::Closing), kSuccess},
                                                         {A(NotifyAction::ApiReleased), kSuccess},
                                                         {A(NotifyAction::Close), kSuccess}};
    EXPECT_EQ(Sequence(listener), expected);
    // No RequestDisconnect is made because the refused open already freed the object.
    EXPECT_TRUE(adapter.log.calls.empty());  // nothing to disconnect
}

// Closing inside the ApiCreated report disconnects and frees the new object, and the open then
// skips Login. This shows the open checks its state after reporting ApiCreated.
TEST_F(AdapterBaseTest, CloseFromTheApiCreatedReportSkipsTheLogin) {
    listener.hook = [this](const NotifyParams& params) {
        if (params.Action == NotifyAction::ApiCreated) {
            adapter.RunClose();
        }
    };
    adapter.RunOpen(ValidParams());
    EXPECT_EQ(adapter.log.calls,
              (std::vector<std::string>{"CreateApi", "RequestDisconnect", "FreeApi"}));
    EXPECT_EQ(adapter.GetState(), kClosed);
    EXPECT_FALSE(adapter.HoldsApi());
    listener.hook = nullptr;
}

// With no listener, every step runs as before. Even an empty open moves the state to Opening, and
// the close after it reaches Closed.
TEST(AdapterBaseNoListener, SequencesRunUnchangedWithoutReports) {
    FakeAdapter adapter;
    adapter.RunOpen(OpenParams());
    EXPECT_EQ(adapter.GetState(), kOpening);
    adapter.RunClose();
    EXPECT_EQ(adapter.GetState(), kClosed);
    adapter.RunOpen(ValidParams());
    EXPECT_TRUE(adapter.HoldsApi());
    adapter.RunClose();
    EXPECT_FALSE(adapter.HoldsApi());
    EXPECT_EQ(adapter.GetState(), kClosed);
}

// A request on one thread and a release on another: the object is freed only
// after the request that holds it has returned. The release is let in first;
// the request's gate opens only once the release has taken the pointer.
TEST(AdapterBaseApiUse, ReleaseWaitsForARequestUnderWay) {
    FakeAdapter adapter;
    adapter.RunOpen(ValidParams());
    ASSERT_TRUE(adapter.HoldsApi());
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Starts true, so the test fails if the request body never runs.
    bool freedDuringRequest = true;
    std::thread request([&] {
        // The request blocks inside WithApi while holding the object until the test fulfils
        // release.
        adapter.WithApi([&](FakeApi&) {
            entered.set_value();
            released.wait();
            freedDuringRequest = adapter.freed.load();
        });
    });
    entered.get_future().wait();
    std::thread close([&] { adapter.DropApi(); });
    // HoldsApi turning false shows DropApi has taken the pointer. From then on, only the request
    // still holding the object delays the free.
    while (adapter.HoldsApi()) {
        std::this_thread::yield();  // until the release has taken the pointer
    }
    release.set_value();
    request.join();
    close.join();
    // freed was still false when the request finished, so DropApi waited for it before freeing.
    EXPECT_FALSE(freedDuringRequest);
    EXPECT_TRUE(adapter.freed.load());
    // A request that starts after the release finds nothing to use.
    EXPECT_FALSE(adapter.WithApi([](FakeApi&) {}));
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
