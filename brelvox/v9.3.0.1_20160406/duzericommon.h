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

    void SetState(int32_t state) { State_.store(state); }
    int32_t GetState() const { return State_.load(); }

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

    void NotifyApiCreated() { Notify(Action(NotifyAction::ApiCreated), Success()); }
    void NotifyClosing() { Notify(Action(NotifyAction::Closing), Success()); }

    // Asks the vendor to disconnect; a refusal is reported, not retried.
    void Disconnect() {
        Api* api = Api_.load();
        if (api == nullptr) {
            return;
        }
        int32_t code = api->RequestDisconnect();
        if (code != 0) {
            Notify(Action(NotifyAction::Disconnect), Failure(), {VendorError(code)});
        }
    }

    // Frees the vendor API object (when one is held) and reports the close.
    void Release() {
        DropApi();
        Notify(Action(NotifyAction::ApiReleased), Success());
        Notify(Action(NotifyAction::Close), Success());
        SetState(static_cast<int32_t>(AdapterState::Closed));
    }

    // Frees an object still held after a vendor disconnect notice, so that the
    // vendor never calls back into an adapter that made a new one or is gone.
    // The pointer is cleared before the free, so a request made meanwhile from
    // a vendor thread finds no object rather than a dying one.
    void DropApi() {
        Api* api = Api_.exchange(nullptr);
        if (api != nullptr) {
            FreeApi(api);
        }
    }

    static bool ValidateOpenParams(const OpenParams& params, std::vector<ErrorInfo>& errors);
    static bool ValidateQueryParams(const QueryParams& params, std::vector<ErrorInfo>& errors);

    // The open sequence: ends with the login request sent, or with one
    // Open/Failure report. Open/Success comes later from a vendor thread.
    void RunOpen(const OpenParams& params);
    // The close sequence; also run by the adapters' destructors.
    void RunClose();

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
    std::atomic<int32_t> State_{static_cast<int32_t>(AdapterState::Closed)};
    // Written by Open and Close on the host's thread, read by requests that a
    // listener may make from a vendor thread.
    std::atomic<Api*> Api_{nullptr};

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
void DUZEriCommon<Api, Callback, Listener>::RunOpen(const OpenParams& params) {
    if (GetState() != static_cast<int32_t>(AdapterState::Closed)) {
        Notify(Action(NotifyAction::Open), Failure(), {AdapterError(ErrAlreadyOpened)});
        return;
    }
    DropApi();  // left behind by a vendor disconnect notice
    SetState(static_cast<int32_t>(AdapterState::Opening));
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
    // A listener may have closed the adapter while handling ApiCreated.
    if (Api_.load() != nullptr) {
        Login();
    }
}

template <typename Api, typename Callback, typename Listener>
void DUZEriCommon<Api, Callback, Listener>::RunClose() {
    if (GetState() == static_cast<int32_t>(AdapterState::Closed)) {
        Notify(Action(NotifyAction::Close), Failure(), {AdapterError(ErrAlreadyClosed)});
        return;
    }
    NotifyClosing();
    Disconnect();
    Release();
}

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERICOMMON_H_
