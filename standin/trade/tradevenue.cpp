#include "standin/trade/tradevenue.h"

#include <cmath>
#include <map>

#include "standin/common/catalogue.h"
#include "standin/common/fields.h"
#include "standin/common/librarystate.h"
#include "standin/common/venueclock.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

// Only the request's fields are read here; number, time, state and message are set later by Place.
VenueOrder OrderOf(const NewOrderRecord& record) {
    VenueOrder order;
    order.account = ReadCharArray(record.Account);
    order.codes.exchange = ReadCharArray(record.ExchangeCode);
    order.codes.commodityType = record.CommodityType;
    order.codes.commodity = ReadCharArray(record.CommodityCode);
    order.codes.contract = ReadCharArray(record.ContractCode);
    order.orderType = record.OrderType;
    order.direction = record.Direction;
    order.openClose = record.OpenClose;
    order.price = VendorApi::internal::LoadDouble(record.Price);
    order.quantity = VendorApi::internal::LoadUint32(record.Quantity);
    return order;
}

double ContractSize(const ContractCodes& codes) {
    return ContractSizeOf(codes.exchange, codes.commodityType, codes.commodity);
}

// The mid of the opening book, e.g. bid 99 and ask 101 give 100; it never changes, so marks stay
// fixed.
double MarkPrice(const ContractCodes& codes) {
    const TopOfBook book = OpeningBook(codes);
    return (book.bid + book.ask) / 2.0;
}

std::string ContractKey(const ContractCodes& codes) {
    // NUL separators keep the parts from running together, so exchange "AB" with commodity "C" and
    // exchange "A" with commodity "BC" give different keys; the one-character type needs none.
    return codes.exchange + '\0' + codes.commodityType + codes.commodity + '\0' + codes.contract;
}

}  // namespace

std::string TradeVenue::NextOrderTime() {
    // Pre-increment: the first stamp after Reset uses second 1.
    return VenueCompactTimeText(++clockSeconds_);
}

bool TradeVenue::Marketable(const VenueOrder& order, double& fillPrice) const {
    const TopOfBook book = OpeningBook(order.codes);
    const bool market = order.orderType == kMarketOrderType;
    // A market buy fills at the ask; a limit buy fills at its own price once that price reaches
    // the ask, e.g. with book 99/101 a buy at 102 fills at 102, a buy at 100 keeps working.
    if (order.direction == 'B' && (market || order.price >= book.ask)) {
        fillPrice = market ? book.ask : order.price;
        return true;
    }
    if (order.direction == 'S' && (market || order.price <= book.bid)) {
        fillPrice = market ? book.bid : order.price;
        return true;
    }
    // Any direction other than 'B' or 'S' never fills.
    return false;
}

TradeVenue::Placement TradeVenue::Place(const NewOrderRecord& record) {
    Placement placement;
    VenueOrder order = OrderOf(record);
    // A zero quantity is rejected before the lock, so it neither stores an order nor uses an order
    // number.
    if (order.quantity == 0) {
        placement.code = kCodeBadQuantity;
        return placement;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Numbers run 1, 2, 3 in placement order; orders are only removed by Reset, so numbers stay
    // unique until then.
    order.number = std::to_string(orders_.size() + 1);
    order.time = NextOrderTime();
    order.message = "working";
    // The working copy is taken before the fill changes the order, so the first notice shows it
    // working.
    placement.working = order;
    double fillPrice = 0.0;
    if (Marketable(order, fillPrice)) {
        VenueFill fill;
        fill.account = order.account;
        fill.codes = order.codes;
        fill.direction = order.direction;
        fill.openClose = order.openClose;
        fill.orderNumber = order.number;
        fill.number = std::to_string(fills_.size() + 1);
        fill.price = fillPrice;
        fill.quantity = order.quantity;
        // A fill stamps a second time, so the filled order's time is one clock second after its
        // working time.
        order.time = NextOrderTime();
        // The fill time comes from the same clock second as the filled order's time, cut to its
        // first 19 characters.
        fill.time = VenueTimeText(clockSeconds_ * 1000000).substr(0, 19);
        order.state = kStateFilled;
        order.filled = order.quantity;
        order.message = "filled";
        fills_.push_back(fill);
        placement.filled = true;
        placement.fill = fill;
        placement.done = order;
    }
    // The stored order ends either working or filled; a placement never leaves it in any other
    // state.
    orders_.push_back(order);
    return placement;
}

TradeVenue::Cancellation TradeVenue::Cancel(const CancelOrderRecord& record) {
    Cancellation cancellation;
    const std::string number = ReadCharArray(record.OrderNumber);
    std::lock_guard<std::mutex> lock(mutex_);
    for (VenueOrder& order : orders_) {
        // Only a working order with a matching number and the venue's own flag can be cancelled; a
        // filled or already cancelled order gives kCodeNoWorkingOrder.
        if (record.ServerFlag == kServerFlag && order.number == number &&
            order.state == kStateWorking) {
            order.state = kStateCancelled;
            order.time = NextOrderTime();
            order.message = "cancelled";
            cancellation.order = order;
            return cancellation;
        }
    }
    cancellation.code = kCodeNoWorkingOrder;
    return cancellation;
}

std::vector<VenueOrder> TradeVenue::Orders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return orders_;
}

std::vector<VenueFill> TradeVenue::Fills() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fills_;
}

// Positions are valued at the contract's first mid price: the venue's book
// does not move for trading, so neither do its marks.
VenueFund TradeVenue::Fund() const {
    std::lock_guard<std::mutex> lock(mutex_);
    VenueFund fund;
    fund.preBalance = kPreBalance;
    std::map<std::string, std::pair<ContractCodes, int64_t>> netByContract;
    for (const VenueFill& fill : fills_) {
        const double sign = fill.direction == 'S' ? -1.0 : 1.0;
        const double size = ContractSize(fill.codes);
        fund.fee += kFeePerLot * fill.quantity;
        // Each fill's profit is signed by side at the fixed mark: buying 2 lots at 100 with mark
        // 101 and size 10 gives +20, selling them gives -20.
        fund.positionProfit += sign * (MarkPrice(fill.codes) - fill.price) * fill.quantity * size;
        auto& net = netByContract[ContractKey(fill.codes)];
        net.first = fill.codes;
        // Sells net against buys per contract: buy 3 and sell 1 leave 2 lots, and margin is
        // charged on the absolute net at the mark.
        net.second += fill.direction == 'S' ? -int64_t{fill.quantity} : int64_t{fill.quantity};
    }
    for (const auto& entry : netByContract) {
        const ContractCodes& codes = entry.second.first;
        const double lots = std::fabs(static_cast<double>(entry.second.second));
        fund.initialMargin += lots * MarkPrice(codes) * ContractSize(codes) * kMarginRate;
    }
    // Maintenance margin is taken as equal to initial margin.
    fund.maintenanceMargin = fund.initialMargin;
    for (const VenueOrder& order : orders_) {
        // Only working orders freeze fee and margin, and the margin uses the order's own price
        // rather than the mark.
        if (order.state == kStateWorking) {
            fund.frozenFee += kFeePerLot * order.quantity;
            fund.frozenMargin +=
                order.price * order.quantity * ContractSize(order.codes) * kMarginRate;
        }
    }
    fund.balance = fund.preBalance + fund.cashIn - fund.cashOut - fund.fee + fund.positionProfit;
    // Available is the balance less initial margin and everything frozen by working orders.
    fund.available = fund.balance - fund.initialMargin - fund.frozenMargin - fund.frozenFee;
    return fund;
}

// After Reset, order and fill numbers restart at 1 and order times at second 1.
void TradeVenue::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    orders_.clear();
    fills_.clear();
    clockSeconds_ = 0;
}

}  // namespace StandIn
}  // namespace Norvane
