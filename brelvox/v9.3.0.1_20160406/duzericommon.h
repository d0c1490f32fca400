// The adapter base both adapters derive from. It owns the vendor API object,
// the connection state, the stored open parameters and the host's listener,
// turns every outcome into a NotifyParams report, validates parameters, and
// runs the open and close sequences the two adapters share.
#ifndef NORVANE_BRELVOX_DUZERICOMMON_H_
#define NORVANE_BRELVOX_DUZERICOMMON_H_

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/adapterstate.h"
#include "brelvox/v9.3.0.1_20160406/hostaddress.h"
#include "brelvox/v9.3.0.1_20160406/vendorfields.h"
#include "tradeapi/tradeapi.h"
#include "utils/stringconvert.h"

namespace Norvane {
namespace TradeApi {

// An entry for an error the adapter found itself: no vendor code, no message.
inline ErrorInfo AdapterError(const std::string& name) {
    return ErrorInfo(name, "", "");
}

// Runs the body of a vendor callback. The vendor library calls in on its own
// threads and cannot take an exception back: whatever a host's listener throws
// there is dropped, and the vendor thread and the adapter go on.
template <typename Body>
void AtVendorBoundary(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// Each adapter binds its own vendor-code table to its vendor API type by
// defining VendorErrorNames<Api>::Name (the adapter's GetErrorName).
template <typename Api>
struct VendorErrorNames {
    static std::string Name(int32_t code);
};

// Api: the vendor API interface; Callback: the vendor callback interface the
// adapter implements; Listener: the host's listener interface.
template <typename Api, typename Callback, typename Listener>
class DUZEriCommon : public Callback {
public:
    DUZEriCommon() = default;
    DUZEriCommon(const DUZEriCommon&) = delete;
    DUZEriCommon& operator=(const DUZEriCommon&) = delete;

    // The adapter's own steps, in this slot order after the vendor callbacks.
    virtual void FreeApi(Api* api) = 0;
    virtual void Login() = 0;
    // Makes Api_ and registers the adapter as its callback. On failure leaves
    // exactly one entry in `errors`, Api_ null, and returns false.
    virtual bool CreateApi(std::vector<ErrorInfo>& errors) = 0;
    // Destroys the stored parameters only: the adapters close first.
    virtual ~DUZEriCommon() = default;

    // Vendor threads set Opened and Closed; a Close under way stays marked.
    void SetState(int32_t state) {
        int32_t word = State_.load();
        while (!State_.compare_exchange_weak(word, (word & kClosingMark) | state)) {
        }
    }
    int32_t GetState() const { return State_.load() & ~kClosingMark; }

    void Notify(int32_t action, int32_t result, std::vector<ErrorInfo> errors = {}) {
        NotifyParams params;
        params.Action = action;
        params.Result = result;
        params.Errors = std::move(errors);
        DispatchNotify(params);
    }

    void DispatchNotify(const NotifyParams& params) {
        Listener* listener = Listener_.load();
        if (listener != nullptr) {
            listener->OnNotify(params);
        }
    }

    // The login step both adapters take: the server address of the stored
    // parameters, then `logon`. A refusal of either is the login's failure.
    template <typename LogonRecord>
    void SendLogin(const LogonRecord& logon) {
        HostAddress server = ReadHostAddress(OpenParams_.HostAddress);
        int32_t code = 0;
        bool held = WithApi([&](Api& api) {
            code = api.SetServer(server.Host.c_str(), server.Port);
            if (code == 0) {
                code = api.RequestLogin(&logon);
            }
        });
        if (!held) {
            return;  // released by another thread since the open made it
        }
        if (code != 0) {
            Notify(Action(NotifyAction::Login), Failure(), {VendorError(code)});
        }
    }

    // A request refused because the adapter is not open, or no longer holds
    // a vendor object.
    void NotifyNotOpened(int32_t action) {
        Notify(action, Failure(), {AdapterError(ErrNotOpened)});
    }

    // The vendor's login answer: reported, and no state changes.
    void AnswerLogin(int32_t code) {
        if (code == 0) {
            Notify(Action(NotifyAction::Login), Success());
        } else {
            Notify(Action(NotifyAction::Login), Failure(), {VendorError(code)});
        }
    }

    // The open is complete: IsOpened() already answers true while the
    // listener handles the report.
    void CompleteOpen() {
        SetState(static_cast<int32_t>(AdapterState::Opened));
        Notify(Action(NotifyAction::Open), Success());
    }

    // The vendor's disconnect notice: Closed, and the vendor object stays held
    // until the next Open or the adapter's destruction frees it.
    void AnswerDisconnect() {
        SetState(static_cast<int32_t>(AdapterState::Closed));
        Notify(Action(NotifyAction::Disconnect), Success());
    }

    void NotifyApiCreated() { Notify(Action(NotifyAction::ApiCreated), Success()); }
    void NotifyClosing() { Notify(Action(NotifyAction::Closing), Success()); }

    // Asks the vendor to disconnect; a refusal is reported, not retried.
    void Disconnect() {
        int32_t code = 0;
        WithApi([&code](Api& api) { code = api.RequestDisconnect(); });
        if (code != 0) {
            Notify(Action(NotifyAction::Disconnect), Failure(), {VendorError(code)});
        }
    }

    // Runs `request` with the vendor object held, which stays alive until the
    // request returns; false when no object is held. `request` must not call
    // the listener: a listener may close the adapter, and the close waits for
    // the request to end.
    template <typename Request>
    bool WithApi(Request&& request) {
        ApiUsers_.fetch_add(1);
        Api* api = Api_.load();
        if (api != nullptr) {
            try {
                request(*api);
            } catch (...) {
                ApiUsers_.fetch_sub(1);
                throw;
            }
        }
        ApiUsers_.fetch_sub(1);
        return api != nullptr;
    }

    // Frees an object still held after a vendor disconnect notice, so that the
    // vendor never calls back into an adapter that made a new one or is gone.
    // The pointer is cleared first, so a request that starts meanwhile finds
    // no object; one already under way on another thread is waited for.
    void DropApi() {
        Api* api = Api_.exchange(nullptr);
        if (api != nullptr) {
            while (ApiUsers_.load() != 0) {
                std::this_thread::yield();
            }
            FreeApi(api);
        }
    }

    static bool ValidateOpenParams(const OpenParams& params, std::vector<ErrorInfo>& errors);
    static bool ValidateQueryParams(const QueryParams& params, std::vector<ErrorInfo>& errors);

    // The open sequence: ends with the login request sent, or with one
    // Open/Failure report. Open/Success comes later from a vendor thread. A
    // listener's exception reaches the caller.
    void RunOpen(const OpenParams& params) {
        RunOpen(params, [] {});
    }
    // The same, with `startSession` run once the step from Closed is claimed
    // and an object left by a disconnect notice is freed: no vendor thread
    // of an earlier session calls in any more.
    template <typename StartSession>
    void RunOpen(const OpenParams& params, StartSession startSession);
    // The close sequence. It always runs to its end, so the adapter is Closed
    // and holds no vendor object afterwards; an exception a listener threw on
    // the way then reaches the caller.
    void RunClose();
    // For the adapters' destructors, before their own members go: closes, drops
    // an object still held after a disconnect notice, and lets nothing escape.
    void CloseForDestruction() noexcept;

protected:
    static int32_t Action(NotifyAction action) { return static_cast<int32_t>(action); }
    static int32_t Success() { return static_cast<int32_t>(NotifyResult::Success); }
    static int32_t Failure() { return static_cast<int32_t>(NotifyResult::Failure); }

    // An entry for a non-zero vendor return code, named by this adapter's table.
    static ErrorInfo VendorError(int32_t code) {
        return ErrorInfo(VendorErrorNames<Api>::Name(code), Utils::NumberToString(code), "");
    }

    OpenParams OpenParams_;
    // Written by host calls and by vendor callbacks on the vendor's threads:
    // single-word atomics keep those accesses free of data races.
    std::atomic<Listener*> Listener_{nullptr};
    // An AdapterState, with kClosingMark added while a Close runs: Open and
    // Close claim their step with one compare-exchange on this word, so of two
    // racing calls exactly one goes on and the other is refused.
    std::atomic<int32_t> State_{static_cast<int32_t>(AdapterState::Closed)};
    static constexpr int32_t kClosingMark = 0x100;
    // Counts the Opens that claimed the step from Closed. An Open logs in only
    // while the count is still its own: a listener that closed and reopened the
    // adapter during ApiCreated made a new object, which its own Open logs in.
    std::atomic<uint32_t> OpenCount_{0};
    // Written by Open and Close on the host's thread, read by requests that a
    // listener may make from a vendor thread.
    std::atomic<Api*> Api_{nullptr};
    // Requests under way on Api_ (see WithApi): a request counts itself before
    // it reads the pointer, and DropApi clears the pointer before it reads the
    // count, so one of the two always sees the other.
    std::atomic<int32_t> ApiUsers_{0};

    static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) &&
                      sizeof(std::atomic<Listener*>) == sizeof(Listener*) &&
                      sizeof(std::atomic<Api*>) == sizeof(Api*),
                  "state, listener and API pointer must stay single words");
};

template <typename Api, typename Callback, typename Listener>
bool DUZEriCommon<Api, Callback, Listener>::ValidateOpenParams(const OpenParams& params,
                                                               std::vector<ErrorInfo>& errors) {
    if (IsEmptyString(params.HostAddress)) {
        errors.push_back(AdapterError(ErrHostAddress));
    }
    if (IsEmptyString(params.UserID)) {
        errors.push_back(AdapterError(ErrUserID));
    }
    if (IsEmptyString(params.Password)) {
        errors.push_back(AdapterError(ErrPassword));
    }
    if (!IsEmptyString(params.HostAddress)) {
        HostAddressFault fault = ReadHostAddress(params.HostAddress).Fault;
        if (fault == HostAddressFault::Address) {
            errors.push_back(AdapterError(ErrHostAddress));
        } else if (fault == HostAddressFault::Port) {
            errors.push_back(AdapterError(ErrHostPort));
        }
    }
    return errors.empty();
}

template <typename Api, typename Callback, typename Listener>
bool DUZEriCommon<Api, Callback, Listener>::ValidateQueryParams(const QueryParams& params,
                                                                std::vector<ErrorInfo>& errors) {
    if (IsEmptyString(params.ExchangeID)) {
        errors.push_back(AdapterError(ErrExchangeID));
    }
    if (IsEmptyString(params.ProductID)) {
        errors.push_back(AdapterError(ErrProductID));
    }
    if (IsEmptyString(params.InstrumentID)) {
        errors.push_back(AdapterError(ErrInstrumentID));
    }
    return errors.empty();
}

template <typename Api, typename Callback, typename Listener>
template <typename StartSession>
void DUZEriCommon<Api, Callback, Listener>::RunOpen(const OpenParams& params,
                                                    StartSession startSession) {
    int32_t closed = static_cast<int32_t>(AdapterState::Closed);
    if (!State_.compare_exchange_strong(closed, static_cast<int32_t>(AdapterState::Opening))) {
        Notify(Action(NotifyAction::Open), Failure(), {AdapterError(ErrAlreadyOpened)});
        return;
    }
    uint32_t openCount = OpenCount_.fetch_add(1) + 1;
    DropApi();  // left behind by a vendor disconnect notice
    startSession();
    OpenParams_ = params;

    std::vector<ErrorInfo> errors;
    if (!ValidateOpenParams(params, errors)) {
        Notify(Action(NotifyAction::Open), Failure(), std::move(errors));
        return;
    }
    if (!CreateApi(errors)) {
        Notify(Action(NotifyAction::Open), Failure(), std::move(errors));
        return;
    }
    NotifyApiCreated();
    // A listener may have closed the adapter while handling ApiCreated, and
    // may have opened it again.
    if (Api_.load() != nullptr && OpenCount_.load() == openCount) {
        Login();
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::RunClose() {
    int32_t word = State_.load();
    do {
        if ((word & kClosingMark) != 0 || word == static_cast<int32_t>(AdapterState::Closed)) {
            Notify(Action(NotifyAction::Close), Failure(), {AdapterError(ErrAlreadyClosed)});
            return;
        }
    } while (!State_.compare_exchange_weak(word, word | kClosingMark));

    // Each step runs even when a listener throws in an earlier one: a Close
    // that stopped half way would leave the vendor object to call back into an
    // adapter the host is about to delete.
    std::exception_ptr thrown;
    auto step = [&thrown](auto&& run) {
        try {
            run();
        } catch (...) {
            if (!thrown) {
                thrown = std::current_exception();
            }
        }
    };
    step([this] { NotifyClosing(); });
    step([this] { Disconnect(); });
    // The release: the vendor object goes first, then the two reports, and
    // the state word stored whole ends the Close.
    step([this] { DropApi(); });
    step([this] { Notify(Action(NotifyAction::ApiReleased), Success()); });
    step([this] { Notify(Action(NotifyAction::Close), Success()); });
    State_.store(static_cast<int32_t>(AdapterState::Closed));
    if (thrown) {
        std::rethrow_exception(thrown);
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::CloseForDestruction() noexcept {
    try {
        RunClose();
    } catch (...) {
        // A destructor cannot pass the listener's exception on; the close
        // itself has run to its end.
    }
    DropApi();
}

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERICOMMON_H_
