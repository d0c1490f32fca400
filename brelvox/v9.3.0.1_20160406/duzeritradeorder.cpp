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

void DUZEriTrade::OrderAction(const Order& order) {
    AtBoundary(NotifyAction::OrderAction, [&] {
        // Without an API object (a listener acting while Close releases it)
        // the adapter is no longer open, whatever the state still says.
        if (!IsOpened() || !HoldsApi()) {
            NotifyNotOpened(NotifyAction::OrderAction);
            return;
        }
        if (order.ActionType == ActionKind::Place) {
            PlaceOrder(order);
        } else if (order.ActionType == ActionKind::Cancel) {
            CancelOrder(order);
        } else {
            Notify(NotifyAction::OrderAction, NotifyResult::Failure, {AdapterError(ErrActionType)});
        }
    });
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
    // The order's own AccountID is not checked: it may be empty, and a longer
    // one is cut to its field. The order is booked to the login's account at
    // the record's front; what the vendor makes of this field is its own
    // affair, and a reported order carries the login's account of up to 20
    // characters, which the host must be able to place again.
    return errors.empty();
}

bool DUZEriTrade::ValidateCancelOrder(const Order& order, std::vector<ErrorInfo>& errors) {
    if (IsEmptyString(order.OrderRef) || order.OrderRef.find('_') == std::string::npos) {
        errors.push_back(AdapterError(ErrOrderRef));
    }
    // An order in these states can no longer be cancelled.
    if (order.Status == OrderStatus::Cancelled || order.Status == OrderStatus::Filled) {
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
    int32_t code = 0;
    // The account the session logged in with comes with the object, so an
    // Open on another thread cannot change it under the request.
    if (!WithSession([&](ITapTrade::ITapTradeAPI& api, const SessionValues& session) {
            NewOrderRecord record = MakeNewOrderRecord();
            FillNewOrderRecord(record, order, session.UserID, orderType);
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
    CallOutcome::Settle();  // the vendor's answer reports it
    // Accepted: the host sees its own order at once; the vendor's number and
    // reference come with the order reports.
    CallListener([&](TradeListener& listener) { listener.OnUpdateOrder(order); });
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
        return;
    }
    CallOutcome::Settle();  // the vendor's answer reports it
}

// The one answer whose code travels as unsigned text; its name is looked up
// from the same 32 bits read as signed.
void DUZEriTrade::OrderActionAnswer(uint32_t, uint32_t errorCode, const OrderActionRecord* action) {
    AtVendorBoundary(NotifyAction::OrderAction, [&] {
        if (errorCode == 0) {
            Notify(NotifyAction::OrderAction, NotifyResult::Success);
            return;
        }
        std::string name =
            VendorErrorNames<ITapTrade::ITapTradeAPI>::Name(static_cast<int32_t>(errorCode));
        // The refused order is made from the vendor's record before the
        // listener hears of the failure: it comes after the report whatever
        // the listener does meanwhile, and never reads the record after it.
        Order refused;
        if (action != nullptr) {
            refused.ActionType = ToActionType(action->Action);
            refused.Status = OrderStatus::Refused;
            refused.StatusMessage = name;
        }
        Notify(NotifyAction::OrderAction, NotifyResult::Failure,
               {ErrorInfo(name, Utils::NumberToString(errorCode), "")});
        if (action != nullptr) {
            CallListener([&](TradeListener& listener) { listener.OnUpdateOrder(refused); });
        }
    });
}

void DUZEriTrade::OrderNotice(const OrderNoticeRecord* notice) {
    AtVendorBoundary([&] {
        if (notice == nullptr || notice->OrderInfo == nullptr) {
            return;
        }
        const Order order = ToOrder(*notice->OrderInfo, IsUtf8());
        CallListener([&](TradeListener& listener) { listener.OnUpdateOrder(order); });
    });
}

void DUZEriTrade::FillNotice(const FillRecord* fill) {
    AtVendorBoundary([&] {
        if (fill == nullptr) {
            return;
        }
        const TradeOrder tradeOrder = ToTradeOrder(*fill);
        CallListener([&](TradeListener& listener) { listener.OnUpdateTradeOrder(tradeOrder); });
    });
}

}  // namespace TradeApi
}  // namespace Norvane
