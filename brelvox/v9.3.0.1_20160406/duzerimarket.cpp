#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"

#include <map>

#include "brelvox/v9.3.0.1_20160406/basefolder.h"
#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"
#include "brelvox/v9.3.0.1_20160406/vendorsetup.h"
#include "brelvox/vendorsettings.h"

namespace Norvane {
namespace TradeApi {

namespace {

BaseFolder MarketBaseFolder;
const std::string QuoteApiDllName = NORVANE_QUOTE_API_FILE_NAME;

const std::map<int32_t, std::string> MarketErrorCodes = {
    {-3, ErrHostAddress},     {-1, ErrConnectFailed},       {1, ErrCloseInitiative},
    {2, ErrClosePassive},     {10002, ErrUserIDOrPassword}, {10008, ErrUserIDOrPassword},
    {80003, ErrInstrumentID},
};

std::string GetErrorName(int32_t code) {
    auto entry = MarketErrorCodes.find(code);
    return entry != MarketErrorCodes.end() ? entry->second : ErrUndefined;
}

std::string GetApiDllPath() {
    return VendorLibraryPath(QuoteApiDllName);
}

}  // namespace

template <>
std::string VendorErrorNames<ITapQuoteAPI>::Name(int32_t code) {
    return GetErrorName(code);
}

void SetMarketBaseFolder(const char* folder) {
    MarketBaseFolder.Replace(folder);
}

DUZEriMarket::~DUZEriMarket() {
    CloseForDestruction();
}

bool DUZEriMarket::CreateApi(std::vector<ErrorInfo>& errors) {
    std::string folder = CacheFolderPath(MarketBaseFolder.Get(), OpenParams_, "_m");
    if (!PrepareVendor(GetApiDllPath(), VendorSettings::kQuoteApiChecksumLow,
                       VendorSettings::kQuoteApiChecksumHigh, folder, errors)) {
        return false;
    }
    SetTapQuoteAPIDataPath(folder.c_str());
    SetTapQuoteAPILogLevel('D');

    QuoteStartupRecord startup{};
    CopyToCharArray(startup.AuthCode, AuthCodeOf(OpenParams_));
    CopyToCharArray(startup.LogPath, "\\log");
    int32_t result = 0;
    ITapQuoteAPI* api = MakeApi([&] { return CreateTapQuoteAPI(&startup, &result); });
    if (api == nullptr) {
        errors.assign(1, ErrorInfo(ErrApiCreateFailed, Utils::NumberToString(result), ""));
        return false;
    }
    api->SetCallback(static_cast<ITapQuoteAPINotify*>(this));
    return true;
}

void DUZEriMarket::Login() {
    SendLogin(MakeQuoteLogonRecord(OpenParams_));
}

void DUZEriMarket::FreeApi(ITapQuoteAPI* api) {
    FreeTapQuoteAPI(api);
}

void DUZEriMarket::LoginAnswer(int32_t errorCode, const void*) {
    AtVendorBoundary(NotifyAction::Login, [&] { AnswerLogin(errorCode); });
}

void DUZEriMarket::ReadyNotice() {
    AtVendorBoundary(NotifyAction::Open, [&] { CompleteOpen(); });
}

void DUZEriMarket::DisconnectNotice(int32_t) {
    AtVendorBoundary([&] { AnswerDisconnect(); });
}

void DUZEriMarket::Subscribe(const QueryParams& params) {
    AtBoundary(NotifyAction::Subscribe, [&] {
        SendSubscription(NotifyAction::Subscribe, params, &ITapQuoteAPI::RequestSubscribe);
    });
}

void DUZEriMarket::Unsubscribe(const QueryParams& params) {
    AtBoundary(NotifyAction::Unsubscribe, [&] {
        SendSubscription(NotifyAction::Unsubscribe, params, &ITapQuoteAPI::RequestUnsubscribe);
    });
}

void DUZEriMarket::SendSubscription(NotifyAction action, const QueryParams& params,
                                    Request request) {
    // Without an API object (a listener subscribing while Close releases it)
    // the adapter is no longer open, whatever the state still says.
    if (!IsOpened() || !HoldsApi()) {
        NotifyNotOpened(action);
        return;
    }
    std::vector<ErrorInfo> errors;
    if (!ValidateQueryParams(params, errors)) {
        Notify(action, NotifyResult::Failure, std::move(errors));
        return;
    }
    QuoteContractKey key = MakeContractKey(params);
    int32_t code = 0;
    if (!WithApi([&](ITapQuoteAPI& api) {
            uint32_t requestId = 0;
            code = (api.*request)(&requestId, &key);
        })) {
        NotifyNotOpened(action);
        return;
    }
    if (code != 0) {
        Notify(action, NotifyResult::Failure, {VendorError(code)});
        return;
    }
    CallOutcome::Settle();  // the vendor's answer reports it
}

void DUZEriMarket::SubscribeAnswer(uint32_t, int32_t errorCode, char isLast,
                                   const QuoteSubscribeAnswerRecord* answer) {
    AnswerSubscription(NotifyAction::Subscribe, errorCode, isLast, answer,
                       &MarketListener::OnSubscribed);
}

void DUZEriMarket::UnsubscribeAnswer(uint32_t, int32_t errorCode, char isLast,
                                     const QuoteSubscribeAnswerRecord* answer) {
    AnswerSubscription(NotifyAction::Unsubscribe, errorCode, isLast, answer,
                       &MarketListener::OnUnsubscribed);
}

void DUZEriMarket::AnswerSubscription(NotifyAction action, int32_t errorCode, char isLast,
                                      const QuoteSubscribeAnswerRecord* answer,
                                      void (MarketListener::*onAnswer)(const QueryParams&)) {
    AtVendorAnswer(action, errorCode != 0 || isLast != 0, [&] {
        if (errorCode != 0) {
            Notify(action, NotifyResult::Failure, {VendorError(errorCode)});
            return;
        }
        // The instrument is read from the vendor's record before the listener
        // hears anything: it reaches OnSubscribed after the success report
        // whatever the listener does meanwhile. Its three codes fit their
        // texts in place, so reading it allocates nothing that could fail.
        const QueryParams params = ToQueryParams(answer);
        if (isLast != 0) {
            Notify(action, NotifyResult::Success);
        }
        CallListener([&](MarketListener& listener) { (listener.*onAnswer)(params); });
    });
}

void DUZEriMarket::QuoteNotice(const QuoteSnapshot* quote) {
    AtVendorBoundary([&] {
        if (quote == nullptr || !IsOpened()) {
            return;
        }
        // The adapter's own last Tick, unless another thread still hands it
        // out: a listener that closed and reopened from inside OnTick leaves
        // the old callback in OnTick while the new session's quotes come.
        // Those go through a Tick of their own, so the one the listener holds
        // does not change before OnTick returns.
        if (LastTickInUse_.exchange(true)) {
            Tick spare;
            ToTick(*quote, spare);
            CallListener([&spare](MarketListener& listener) { listener.OnTick(spare); });
            return;
        }
        // Handed back however this call ends.
        struct InUse {
            std::atomic<bool>& flag;
            ~InUse() { flag.store(false); }
        } inUse{LastTickInUse_};
        ToTick(*quote, LastTick_);
        CallListener([this](MarketListener& listener) { listener.OnTick(LastTick_); });
    });
}

}  // namespace TradeApi
}  // namespace Norvane
