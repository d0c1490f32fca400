#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"

#include <map>

#include "brelvox/v9.3.0.1_20160406/basefolder.h"
#include "brelvox/v9.3.0.1_20160406/commoditycache.h"
#include "brelvox/v9.3.0.1_20160406/vendorsetup.h"
#include "brelvox/vendorsettings.h"

namespace Norvane {
namespace TradeApi {

namespace {

BaseFolder TradeBaseFolder;
const std::string TradeApiDllName = NORVANE_TRADE_API_FILE_NAME;

const std::map<int32_t, std::string> TradeErrorCodes = {
    {-21, ErrCallOneTimeOnly},    {-3, ErrHostAddress},         {-1, ErrConnectFailed},
    {1, ErrCloseInitiative},      {2, ErrClosePassive},         {10002, ErrUserIDOrPassword},
    {10008, ErrUserIDOrPassword}, {60001, ErrAccount},          {80003, ErrInstrumentID},
    {90021, ErrSubAccount},
};

std::string GetErrorName(int32_t code) {
    auto entry = TradeErrorCodes.find(code);
    return entry != TradeErrorCodes.end() ? entry->second : ErrUndefined;
}

std::string GetApiDllPath() {
    return VendorLibraryPath(TradeApiDllName);
}

}  // namespace

template <>
std::string VendorErrorNames<ITapTrade::ITapTradeAPI>::Name(int32_t code) {
    return GetErrorName(code);
}

void SetTradeBaseFolder(const char* folder) {
    TradeBaseFolder.Replace(folder);
}

DUZEriTrade::~DUZEriTrade() {
    CloseForDestruction();
}

bool DUZEriTrade::CreateApi(std::vector<ErrorInfo>& errors) {
    std::string folder = CacheFolderPath(TradeBaseFolder.Get(), OpenParams_, "_t");
    if (!PrepareVendor(GetApiDllPath(), VendorSettings::kTradeApiChecksumLow,
                       VendorSettings::kTradeApiChecksumHigh, folder, errors)) {
        return false;
    }
    SetITapTradeAPIDataPath(folder.c_str());
    SetITapTradeAPILogLevel('D');

    // Zero-filled, as the market's: the vendor reads only the two texts, but no
    // stack garbage should reach it.
    TradeStartupRecord startup{};
    CopyToCharArray(startup.AuthCode, AuthCodeOf(OpenParams_));
    CopyToCharArray(startup.LogPath, "\\log");
    int32_t result = 0;
    ITapTrade::ITapTradeAPI* api =
        MakeApi([&] { return CreateITapTradeAPI(&startup, &result); });
    if (api == nullptr) {
        errors.assign(1, ErrorInfo(ErrApiCreateFailed, Utils::NumberToString(result), ""));
        return false;
    }
    api->SetCallback(static_cast<ITapTrade::ITapTradeAPINotify*>(this));
    return true;
}

void DUZEriTrade::Login() {
    SendLogin(MakeTradeLogonRecord(OpenParams_));
}

void DUZEriTrade::FreeApi(ITapTrade::ITapTradeAPI* api) {
    FreeITapTradeAPI(api);
}

void DUZEriTrade::LoginAnswer(int32_t errorCode, const void*) {
    AtVendorBoundary(NotifyAction::Login, [&] { AnswerLogin(errorCode); });
}

// The open completes only once the commodity list has arrived, so that
// instrument answers can be completed from it.
void DUZEriTrade::ReadyNotice() {
    AtVendorBoundary(NotifyAction::Open, [&] {
        // A session starts here, whether the host opened it or the vendor
        // logged back in on its own after a disconnect: rows of queries cut
        // short in an earlier one must not join its sets.
        ForgetUnfinishedQueries();
        int32_t code = 0;
        // Nothing to ask when a Close on the host's thread released it meanwhile.
        WithApi([&code](ITapTrade::ITapTradeAPI& api) {
            uint32_t requestId = 0;
            code = api.RequestCommodityQuery(&requestId);
        });
        if (code != 0) {
            Notify(NotifyAction::Open, NotifyResult::Failure, {VendorError(code)});
            return;
        }
        CallOutcome::Settle();  // the last commodity row reports it
    });
}

void DUZEriTrade::DisconnectNotice(int32_t) {
    AtVendorBoundary([&] { AnswerDisconnect(); });
}

// The error code is not examined: only the last-row flag completes the open,
// unless a row was lost on the way (instruments of that commodity would be
// incomplete).
void DUZEriTrade::CommodityQueryAnswer(uint32_t, int32_t, char isLast,
                                       const ITapTrade::TapAPICommodityInfo* row) {
    const bool last = isLast == 'Y';
    AtVendorAnswer(NotifyAction::Open, last, [&] {
        if (row != nullptr) {
            CommodityRows_.Keep([row] { SharedCommodityCache().Store(*row); });
        }
        if (!last) {
            return;
        }
        if (CommodityRows_.Take()) {
            Notify(NotifyAction::Open, NotifyResult::Failure, {AdapterError(ErrDllException)});
            return;
        }
        CompleteOpen();
    });
}

}  // namespace TradeApi
}  // namespace Norvane
