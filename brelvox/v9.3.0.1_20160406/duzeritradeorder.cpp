// Placing and cancelling orders, the vendor's answer to either, and the order
// and fill reports that follow.
#include <cstdint>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "brelvox/v9.3.0.1_20160406/vendorfields.h"
#include "utils/stringconvert.h"

namespace Norvane {
namespace TradeApi {

namespace {

constexpr int32_t kPlace = 0;
constexpr int32_t kCancel = 2;
// Orders in these states can no longer be cancelled.
constexpr int32_t kStatusFilled = 1;
constexpr int32_t kStatusCancelled = 7;

}  // namespace

void DUZEriTrade::OrderAction(const Order& order) {
    // Without an API object (a listener acting while Close releases it) the
    // adapter is no longer open, whatever the state still says.
    if (!IsOpened() || Api_.load() == nullptr) {
        NotifyNotOpened(NotifyAction::OrderAction);
        return;
    }
    if (order.ActionType == kPlace) {
        PlaceOrder(order);
    } else if (order.ActionType == kCancel) {
        CancelOrder(order);
    } else {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, {AdapterError(ErrActionType)});
    }
}

// Each text the new-order record takes from the order must go into its field
// whole: cut, "1809C500000" would leave as "1809C50000", another contract.
bool DUZEriTrade::ValidatePlaceOrder(const Order& order, std::vector<ErrorInfo>& errors) {
    if (IsEmptyString(order.ExchangeID) ||
        !FitsCharArray(sizeof(NewOrderRecord::ExchangeCode), order.ExchangeID)) {
        errors.push_back(AdapterError(ErrExchangeID));
    }
    if (IsEmptyString(order.ProductID) ||
        !FitsCharArray(sizeof(NewOrderRecord::CommodityCode), order.ProductID)) {
        errors.push_back(AdapterError(ErrProductID));
    }
    if (IsEmptyString(order.InstrumentID) ||
        !FitsCharArray(sizeof(NewOrderRecord::ContractCode), order.InstrumentID)) {
        errors.push_back(AdapterError(ErrInstrumentID));
    }
    if (IsUnset(order.Price)) {
        errors.push_back(AdapterError(ErrPrice));
    }
    // The record carries the quantity as uint32: a negative volume (the unset
    // marker among them) or one past that range would leave as another number.
    if (IsUnset(order.Volume) || order.Volume < 0 || order.Volume > int64_t{UINT32_MAX}) {
        errors.push_back(AdapterError(ErrVolume));
    }
    // The order's own account, which may be empty. The user id of the open at
    // the record's front is not the order's: the logon record cut it the same
    // way, so it names the user that logged in.
    if (!FitsCharArray(sizeof(NewOrderRecord::OrderAccountID), order.AccountID)) {
        errors.push_back(AdapterError(ErrAccount));
    }
    return errors.empty();
}

bool DUZEriTrade::ValidateCancelOrder(const Order& order, std::vector<ErrorInfo>& errors) {
    if (IsEmptyString(order.OrderRef) || order.OrderRef.find('_') == std::string::npos) {
        errors.push_back(AdapterError(ErrOrderRef));
    }
    if (order.Status == kStatusCancelled || order.Status == kStatusFilled) {
        errors.push_back(AdapterError(ErrOrderStatus));
    }
    return errors.empty();
}

void DUZEriTrade::PlaceOrder(const Order& order) {
    // The order type and price condition come first: an order of an unknown
    // type is reported with that one error, whatever else it holds.
    char orderType = ToOrderTypeChar(order.OrderType, order.PriceCond);
    if (orderType == kNoOrderType) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, {AdapterError(ErrOrderType)});
        return;
    }
    if (orderType == kNoCharacter) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, {AdapterError(ErrPriceCond)});
        return;
    }
    std::vector<ErrorInfo> errors;
    if (!ValidatePlaceOrder(order, errors)) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, std::move(errors));
        return;
    }
    NewOrderRecord record = MakeNewOrderRecord();
    FillNewOrderRecord(record, order, OpenParams_.UserID, orderType);
    int32_t code = 0;
    if (!WithApi([&](ITapTrade::ITapTradeAPI& api) {
            uint32_t requestId = 0;
            code = api.RequestNewOrder(&requestId, &record);
        })) {
        // A Close on another thread released it meanwhile.
        NotifyNotOpened(NotifyAction::OrderAction);
        return;
    }
    if (code != 0) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, {VendorError(code)});
        return;
    }
    // Accepted: the host sees its own order at once; the vendor's number and
    // reference come with the order reports.
    TradeListener* listener = Listener_.load();
    if (listener != nullptr) {
        listener->OnUpdateOrder(order);
    }
}

void DUZEriTrade::CancelOrder(const Order& order) {
    std::vector<ErrorInfo> errors;
    if (!ValidateCancelOrder(order, errors)) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, std::move(errors));
        return;
    }
    CancelOrderRecord record = MakeCancelOrderRecord(order.OrderRef);
    int32_t code = 0;
    if (!WithApi([&](ITapTrade::ITapTradeAPI& api) {
            uint32_t requestId = 0;
            code = api.RequestCancelOrder(&requestId, &record);
        })) {
        NotifyNotOpened(NotifyAction::OrderAction);
        return;
    }
    if (code != 0) {
        Notify(NotifyAction::OrderAction, NotifyResult::Failure, {VendorError(code)});
    }
}

// The one answer whose code travels as unsigned text; its name is looked up
// from the same 32 bits read as signed.
void DUZEriTrade::OrderActionAnswer(uint32_t, uint32_t errorCode,
                                    const OrderActionRecord* action) {
    AtVendorBoundary([&] {
        if (errorCode == 0) {
            Notify(NotifyAction::OrderAction, NotifyResult::Success);
            return;
        }
        std::string name = VendorErrorNames<ITapTrade::ITapTradeAPI>::Name(
            static_cast<int32_t>(errorCode));
        Notify(NotifyAction::OrderAction, NotifyResult::Failure,
               {ErrorInfo(name, Utils::NumberToString(errorCode), "")});
        TradeListener* listener = Listener_.load();
        if (action != nullptr && listener != nullptr) {
            Order refused;
            refused.ActionType = ToActionType(action->Action);
            refused.Status = 0;
            refused.StatusMessage = name;
            listener->OnUpdateOrder(refused);
        }
    });
}

void DUZEriTrade::OrderNotice(const OrderNoticeRecord* notice) {
    AtVendorBoundary([&] {
        TradeListener* listener = Listener_.load();
        if (notice == nullptr || notice->OrderInfo == nullptr || listener == nullptr) {
            return;
        }
        listener->OnUpdateOrder(ToOrder(*notice->OrderInfo, IsUtf8()));
    });
}

void DUZEriTrade::FillNotice(const FillRecord* fill) {
    AtVendorBoundary([&] {
        TradeListener* listener = Listener_.load();
        if (fill == nullptr || listener == nullptr) {
            return;
        }
        listener->OnUpdateTradeOrder(ToTradeOrder(*fill));
    });
}

}  // namespace TradeApi
}  // namespace Norvane
