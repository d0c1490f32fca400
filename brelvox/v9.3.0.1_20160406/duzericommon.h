// The adapter base both adapters derive from. It owns the vendor API object,
// the connection state, the stored open parameters and the host's listener,
// turns every outcome into a NotifyParams report, validates parameters, and
// runs the open and close sequences the two adapters share.
#ifndef NORVANE_BRELVOX_DUZERICOMMON_H_
#define NORVANE_BRELVOX_DUZERICOMMON_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/adapterstate.h"
#include "brelvox/v9.3.0.1_20160406/apiholder.h"
#include "brelvox/v9.3.0.1_20160406/callbackframe.h"
#include "brelvox/v9.3.0.1_20160406/calloutcome.h"
#include "brelvox/v9.3.0.1_20160406/hostaddress.h"
#include "brelvox/v9.3.0.1_20160406/lifecyclegate.h"
#include "brelvox/v9.3.0.1_20160406/listenerslot.h"
#include "brelvox/v9.3.0.1_20160406/occupancy.h"
#include "brelvox/v9.3.0.1_20160406/vendorfree.h"
#include "brelvox/v9.3.0.1_20160406/vendorfields.h"
#include "tradeapi/tradeapi.h"
#include "utils/stringconvert.h"

namespace Norvane {
namespace TradeApi {

// An entry for an error the adapter found itself: no vendor code, no message.
inline ErrorInfo AdapterError(const std::string& name) {
    return ErrorInfo(name, "", "");
}

// Each adapter binds its own vendor-code table to its vendor API type by
// defining VendorErrorNames<Api>::Name (the adapter's GetErrorName).
template <typename Api>
struct VendorErrorNames {
    static std::string Name(int32_t code);
};

// Api: the vendor API interface; Callback: the vendor callback interface the
// adapter implements; Listener: the host's listener interface.
//
// Threads. Host calls may come from any number of threads at once, and the
// vendor calls back on its own threads. Every host call and every vendor
// callback runs inside AtBoundary: counted in Occupancy_ (the destructor waits
// until no thread is inside), and an exception boundary that gives the call
// the outcome it still owes (calloutcome.h). Open and Close pass
// LifecycleGate_ (one step at a time; see lifecyclegate.h), and each free of
// the vendor object is a VendorFree (vendorfree.h). Requests use the vendor
// object only through Api_ (see apiholder.h), and the listener only through
// Listeners_ (see listenerslot.h). After the report that ends a step
// (Close/Success) only the step's own bookkeeping is written (the closing
// mark, the gate), and the destructor waits for that.
//
// Exceptions. An exception inside a step (an allocation that failed, here or
// in the vendor library) ends the call's own work with its Failure
// ("ErrDllException"), never the step: the step still ends through EndStep,
// so a Close handed over meanwhile runs and is reported. The vendor object
// is held from the moment the vendor returns it (MakeApi), so no exception
// can leave one that nothing frees.
template <typename Api, typename Callback, typename Listener>
class DUZEriCommon : public Callback {
public:
    DUZEriCommon() = default;
    DUZEriCommon(const DUZEriCommon&) = delete;
    DUZEriCommon& operator=(const DUZEriCommon&) = delete;

    // The adapter's own steps, in this slot order after the vendor callbacks.
    virtual void FreeApi(Api* api) = 0;
    virtual void Login() = 0;
    // Makes the vendor object, holds it (MakeApi) and registers the adapter as
    // its callback. On failure leaves exactly one entry in `errors`, holds
    // nothing, and returns false.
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
        CallOutcome::Reporting(action);
        DispatchNotify(params);
    }

    void DispatchNotify(const NotifyParams& params) {
        Listeners_.Call([&params](Listener& listener) { listener.OnNotify(params); });
    }

    // Calls the listener, if one is set; what it throws is dropped.
    template <typename Call>
    void CallListener(Call&& call) {
        Listeners_.Call(std::forward<Call>(call));
    }

    // Sets the listener; returns once calls into the previous one on other
    // threads have returned.
    void ReplaceListener(Listener* listener) { Listeners_.Replace(listener); }

    // Runs the body of a host call or a vendor callback that owes the outcome
    // of `action` (CallOutcome::kNone: none): counted as inside the adapter,
    // and nothing it throws leaves (a vendor thread could not take it back,
    // and the 32-bit Windows build cannot unwind through us). An exception
    // that ends it before its outcome is reported as that action's Failure.
    template <typename Body>
    void AtBoundary(int32_t action, Body&& body) noexcept {
        Occupancy::Entry entry(Occupancy_);
        CallOutcome outcome(action);
        Guarded(std::forward<Body>(body));
    }
    // The same for a vendor callback, which is also marked on its thread: a
    // Close it makes must not wait for an Open's release, which may be waiting
    // for this callback to end, and a free it makes waits for whoever frees
    // this adapter's object (vendorfree.h).
    template <typename Body>
    void AtVendorBoundary(int32_t action, Body&& body) noexcept {
        CallbackFrame frame(this);
        AtBoundary(action, std::forward<Body>(body));
    }
    template <typename Body>
    void AtVendorBoundary(Body&& body) noexcept {
        AtVendorBoundary(CallOutcome::kNone, std::forward<Body>(body));
    }
    // A row of the vendor's answer to a request of `action`: it owes the
    // request's outcome when it `ends` the answer (an error answer, the last
    // row), nothing before.
    template <typename Body>
    void AtVendorAnswer(int32_t action, bool ends, Body&& body) noexcept {
        AtVendorBoundary(ends ? action : CallOutcome::kNone, std::forward<Body>(body));
    }

    // Runs `body`; what it throws goes no further, and the innermost call of
    // this thread gets the Failure it still owes.
    template <typename Body>
    void Guarded(Body&& body) noexcept {
        try {
            body();
        } catch (...) {
            ReportOwedFailure();
        }
    }
    // Reports the outcome the innermost call of this thread still owes, as
    // its action's Failure with "ErrDllException": an exception ended the
    // call first. Nothing when it owes none, or when the report itself fails.
    void ReportOwedFailure() noexcept {
        const int32_t action = CallOutcome::Owed();
        if (action == CallOutcome::kNone) {
            return;
        }
        try {
            Notify(action, Failure(), {AdapterError(ErrDllException)});
        } catch (...) {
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
        // The login's answer, or its refusal, is the Open's outcome.
        CallOutcome::Settle();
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

    // Makes the vendor object with `create()` and holds it, with the values
    // its requests read, before anything can throw: what those values need
    // is allocated before the vendor makes the object. Returns the object,
    // or null when the vendor made none.
    template <typename Create>
    Api* MakeApi(Create&& create) {
        SessionValues values{OpenParams_.UserID};
        Api* api = create();
        if (api != nullptr) {
            Api_.Hold(api, std::move(values));
        }
        return api;
    }
    bool HoldsApi() const { return Api_.Holds(); }

    // Runs `request(api)` with the vendor object held, which stays alive
    // until the request returns; false when no object is held. `request`
    // must not call the listener: a listener may close the adapter, and the
    // close waits for the request to end.
    template <typename Request>
    bool WithApi(Request&& request) {
        return Api_.Use([&request](Api& api, const SessionValues&) { request(api); });
    }
    // The same with the values of the object's session: `request(api, values)`.
    template <typename Request>
    bool WithSession(Request&& request) {
        return Api_.Use(std::forward<Request>(request));
    }

    // Frees the object held, once no request uses it; nothing when none is.
    // The step that calls it holds the VendorFree that announced the free.
    void DropApi() {
        if (Api* api = Api_.Take()) {
            FreeApi(api);
        }
    }

    static bool ValidateOpenParams(const OpenParams& params, std::vector<ErrorInfo>& errors);
    static bool ValidateQueryParams(const QueryParams& params, std::vector<ErrorInfo>& errors);

    // The open sequence: ends with the login request sent, or with one
    // Open/Failure report. Open/Success comes later from a vendor thread.
    // Refused ("ErrRelease", nothing changed) when freeing the object a
    // disconnect left would close a cycle of waits (vendorfree.h).
    void RunOpen(const OpenParams& params);
    // The close sequence. Once it reports Closing, it runs to its end: the
    // adapter is Closed and holds no vendor object when it reports
    // Close/Success, unless an exception ends it first. Made inside a
    // listener call while another thread opens, it is handed to that thread.
    // Refused ("ErrRelease", nothing changed) when its free would close a
    // cycle of waits.
    void RunClose();
    // For the adapters' destructors, before their own members go: waits for
    // a step of another thread, closes, frees an object still held after a
    // disconnect notice, and waits until no other thread is inside.
    void CloseForDestruction() noexcept;

    // For tests that race a Close with a held Open: see LifecycleGate.
    void AwaitCallsWaitingForAStep(int32_t count) { Gate_.AwaitWaiters(count); }
    int32_t CallsWaitingForAStep() const { return Gate_.Waiters(); }
    // For tests that race SetListener with a held listener call.
    int32_t ListenerReplacementsWaiting() const { return Listeners_.Replacing(); }
    // For tests that race a deletion: the destructor waits for a step of
    // another thread, or for the threads inside.
    bool IsWaitingToBeDeleted() const {
        return Occupancy_.Draining() || (Deleting_.load() && Gate_.Waiters() != 0);
    }
    // For tests: whether an Open or a Close runs on any thread.
    bool LifecycleStepRunning() const { return Gate_.StepRunning(); }

protected:
    static int32_t Action(NotifyAction action) { return static_cast<int32_t>(action); }
    static int32_t Success() { return static_cast<int32_t>(NotifyResult::Success); }
    static int32_t Failure() { return static_cast<int32_t>(NotifyResult::Failure); }

    // An entry for a non-zero vendor return code, named by this adapter's table.
    static ErrorInfo VendorError(int32_t code) {
        return ErrorInfo(VendorErrorNames<Api>::Name(code), Utils::NumberToString(code), "");
    }

    // Whether converters read the vendor's texts as UTF-8: set by each Open
    // before its object exists, read by that object's callbacks.
    bool IsUtf8() const { return IsUtf8_.load(); }

    // Written only inside an Open step; GetOpenParams hands it out.
    OpenParams OpenParams_;

private:
    // The steps of RunOpen and RunClose once the gate is passed; each ends
    // the step it entered. `release` says whether the Close's free may be
    // refused (the destructor's may not).
    void OpenOnceEntered(const OpenParams& params);
    void CloseOnceEntered(VendorFree::Kind release);
    // The close itself, once the adapter carries the closing mark.
    void CloseMarked(VendorFree::Kind release);
    // The registration of a free of the object held; frees nothing when none
    // is held. Only the thread that owns the step changes what is held.
    const void* HeldObject() const { return Api_.Holds() ? this : nullptr; }
    // Ends this thread's step; the outermost one first runs each Close that a
    // listener call on another thread handed over while it opened (see
    // lifecyclegate.h).
    void EndStep(LifecycleGate::Scope& step);

    ListenerSlot<Listener> Listeners_;
    Occupancy Occupancy_;
    LifecycleGate Gate_;
    ApiHolder<Api> Api_;
    // An AdapterState, with kClosingMark added while a Close runs: Open and
    // Close claim their step with one compare-exchange on this word, so of two
    // claims exactly one goes on and the other is refused.
    std::atomic<int32_t> State_{static_cast<int32_t>(AdapterState::Closed)};
    static constexpr int32_t kClosingMark = 0x100;
    // Moved on by every Open and Close: an Open whose listener closed it from
    // inside ApiCreated sends no login.
    std::atomic<uint32_t> Session_{0};
    std::atomic<bool> IsUtf8_{false};
    std::atomic<bool> Deleting_{false};  // for tests: the destructor has begun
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
void DUZEriCommon<Api, Callback, Listener>::RunOpen(const OpenParams& params) {
    if (!Gate_.EnterOpen()) {
        Notify(Action(NotifyAction::Open), Failure(), {AdapterError(ErrAlreadyOpened)});
        return;
    }
    bool opened = false;
    {
        LifecycleGate::Scope step(Gate_);
        Guarded([&] {
            int32_t closed = static_cast<int32_t>(AdapterState::Closed);
            opened = State_.compare_exchange_strong(closed,
                                                    static_cast<int32_t>(AdapterState::Opening));
            if (opened) {
                OpenOnceEntered(params);
            }
        });
        EndStep(step);
    }
    if (!opened) {
        Notify(Action(NotifyAction::Open), Failure(), {AdapterError(ErrAlreadyOpened)});
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::OpenOnceEntered(const OpenParams& params) {
    // The object a vendor disconnect notice left behind goes first, so that
    // it never calls back once a new one exists. Its callbacks may still run
    // meanwhile, and one may even have marked the adapter opened. Refused,
    // the Open leaves the adapter as it found it (unless such a callback
    // changed the state meanwhile).
    {
        VendorFree release(HeldObject(), VendorFree::Kind::Refusable);
        if (release.Refused()) {
            int32_t opening = static_cast<int32_t>(AdapterState::Opening);
            State_.compare_exchange_strong(opening, static_cast<int32_t>(AdapterState::Closed));
            Notify(Action(NotifyAction::Open), Failure(), {AdapterError(ErrRelease)});
            return;
        }
        DropApi();
    }
    const uint32_t session = Session_.fetch_add(1) + 1;
    State_.store(static_cast<int32_t>(AdapterState::Opening));
    Gate_.Opening();
    OpenParams_ = params;
    IsUtf8_.store(params.IsUtf8);

    std::vector<ErrorInfo> errors;
    if (!ValidateOpenParams(params, errors) || !CreateApi(errors)) {
        Notify(Action(NotifyAction::Open), Failure(), std::move(errors));
        return;
    }
    NotifyApiCreated();
    // A listener that closed the adapter while handling ApiCreated (and
    // perhaps opened it again, which logged in on its own object) ended this
    // Open's session.
    if (Session_.load() == session) {
        Login();
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::RunClose() {
    switch (Gate_.EnterClose(CallbackFrame::Inside(this), ListenerCallDepth::Inside())) {
        case LifecycleGate::CloseEntry::Entered:
            CloseOnceEntered(VendorFree::Kind::Refusable);
            return;
        case LifecycleGate::CloseEntry::HandedOver:
            // The thread that opens closes as its step ends, and reports.
            CallOutcome::Settle();
            return;
        case LifecycleGate::CloseEntry::Refused:
            Notify(Action(NotifyAction::Close), Failure(), {AdapterError(ErrAlreadyClosed)});
            return;
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::CloseOnceEntered(VendorFree::Kind release) {
    bool marked = false;
    {
        LifecycleGate::Scope step(Gate_);
        Guarded([&] {
            int32_t word = State_.load();
            while ((word & kClosingMark) == 0 &&
                   word != static_cast<int32_t>(AdapterState::Closed)) {
                if (State_.compare_exchange_weak(word, word | kClosingMark)) {
                    marked = true;
                    CloseMarked(release);
                    return;
                }
            }
        });
        // A listener that opened again from inside the reports may have had
        // that Open's Close handed over meanwhile, exception or not.
        EndStep(step);
    }
    if (!marked) {
        Notify(Action(NotifyAction::Close), Failure(), {AdapterError(ErrAlreadyClosed)});
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::EndStep(LifecycleGate::Scope& step) {
    while (step.EndUnlessCloseHandedOver()) {
        // The Close another thread handed over: a call of its own, owing its
        // own outcome, nested in the step this thread still owns.
        CallOutcome close(Action(NotifyAction::Close));
        Guarded([this] {
            if (Gate_.EnterClose(false, false) == LifecycleGate::CloseEntry::Entered) {
                CloseOnceEntered(VendorFree::Kind::Refusable);
            }
        });
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::CloseMarked(VendorFree::Kind release) {
    // Whatever leaves this Close early (an allocation that failed) takes the
    // mark with it, so a later Close finds the adapter as it was and ends it.
    struct ClosingMark {
        std::atomic<int32_t>& state;
        bool held = true;
        void Drop() {
            if (held) {
                held = false;
                state.fetch_and(~kClosingMark);
            }
        }
        ~ClosingMark() { Drop(); }
    } mark{State_};
    // Announced before anything is reported: a Close whose free would wait
    // for a thread that waits for this one changes nothing, and is reported
    // once the mark is gone, so a listener may close again from the report.
    VendorFree free(HeldObject(), release);
    if (free.Refused()) {
        mark.Drop();
        Notify(Action(NotifyAction::Close), Failure(), {AdapterError(ErrRelease)});
        return;
    }
    Session_.fetch_add(1);

    // Every step runs whatever a listener does in an earlier one: a Close
    // that stopped half way would leave the vendor object to call back into
    // an adapter the host is about to delete.
    NotifyClosing();
    Disconnect();
    // The release: the vendor object goes first, then the reports.
    // Close/Success comes while the step still runs, so no other thread's
    // Open can report anything before it. The host may delete the adapter
    // once it has seen it: the destructor waits for this thread to leave.
    DropApi();
    free.End();
    Notify(Action(NotifyAction::ApiReleased), Success());
    State_.store(static_cast<int32_t>(AdapterState::Closed));
    Notify(Action(NotifyAction::Close), Success());
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::CloseForDestruction() noexcept {
    Deleting_.store(true);
    AtBoundary(Action(NotifyAction::Close), [this] {
        Gate_.EnterLast();
        // Nested in the step held for good.
        if (Gate_.EnterClose(false, false) == LifecycleGate::CloseEntry::Entered) {
            CloseOnceEntered(VendorFree::Kind::Required);
        }
    });
    // An object a disconnect notice left, or one a Close cut short by an
    // exception kept: nothing would free it after this.
    AtBoundary(CallOutcome::kNone, [this] {
        VendorFree free(HeldObject(), VendorFree::Kind::Required);
        DropApi();
    });
    Occupancy_.Drain();
}

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERICOMMON_H_
