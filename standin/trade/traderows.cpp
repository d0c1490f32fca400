/*
 * Turns the trade venue's orders, fills and fund, and the catalogue's commodities and contracts,
 * into the vendor API's answer records. Each writer zeroes the whole record first and then sets
 * only the fields it knows, copying strings into the fixed character arrays and writing numbers
 * through the unaligned store helpers instead of plain assignment. The trade session calls these
 * while building the rows and notices it queues for its callbacks.
 */
#include "standin/trade/traderows.h"

#include <cstring>
#include <string>

#include "standin/common/fields.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

using VendorApi::internal::StoreDouble;
using VendorApi::internal::StoreUint32;

// Order, fill and position rows name the contract at the same offsets.
template <typename Row>
void WriteContractCodes(const ContractCodes& codes, Row& out) {
    // Only the three codes are copied; these rows get no commodity type from here, so that field
    // stays zero.
    CopyToCharArray(out.ExchangeCode, codes.exchange);
    CopyToCharArray(out.CommodityCode, codes.commodity);
    CopyToCharArray(out.ContractCode, codes.contract);
}

}  // namespace

void WriteOrderRow(const VenueOrder& order, OrderInfoRecord& out) {
    // Zeroing first is what gives every field these writers skip, such as unset flags and padding,
    // a defined value of zero.
    std::memset(&out, 0, sizeof(out));
    CopyToCharArray(out.Account, order.account);
    WriteContractCodes(order.codes, out);
    out.OrderType = order.orderType;
    out.Direction = order.direction;
    out.OpenClose = order.openClose;
    StoreDouble(out.Price, order.price);
    StoreUint32(out.Quantity, order.quantity);
    // This is the same flag TradeVenue::Cancel demands, so a cancel that echoes this row's
    // ServerFlag and OrderNumber can find the order.
    out.ServerFlag = kServerFlag;
    CopyToCharArray(out.OrderNumber, order.number);
    CopyToCharArray(out.OrderTime, order.time);
    out.OrderState = order.state;
    StoreUint32(out.FilledQuantity, order.filled);
    CopyToCharArray(out.StateMessage, order.message);
}

void WriteFillRow(const VenueFill& fill, FillRecord& out) {
    std::memset(&out, 0, sizeof(out));
    WriteContractCodes(fill.codes, out);
    out.Direction = fill.direction;
    out.OpenClose = fill.openClose;
    // OrderID carries the venue order number, tying the fill to the OrderNumber of its order row.
    CopyToCharArray(out.OrderID, fill.orderNumber);
    CopyToCharArray(out.FillID, fill.number);
    CopyToCharArray(out.FillTime, fill.time);
    StoreDouble(out.Price, fill.price);
    StoreUint32(out.Quantity, fill.quantity);
}

// Positions are not netted: a buy of 3 and a sell of 1 in one contract give two rows, 3 on side
// 'B' and 1 on side 'S'.
void WritePositionRow(const VenueFill& fill, PositionRecord& out) {
    std::memset(&out, 0, sizeof(out));
    WriteContractCodes(fill.codes, out);
    out.Side = fill.direction;
    StoreUint32(out.Quantity, fill.quantity);
}

// Only the money fields are set; the account fields stay zero.
void WriteFundRow(const VenueFund& fund, FundRecord& out) {
    std::memset(&out, 0, sizeof(out));
    StoreDouble(out.PreBalance, fund.preBalance);
    StoreDouble(out.CashIn, fund.cashIn);
    StoreDouble(out.CashOut, fund.cashOut);
    StoreDouble(out.FrozenFee, fund.frozenFee);
    StoreDouble(out.FrozenMargin, fund.frozenMargin);
    StoreDouble(out.Fee, fund.fee);
    StoreDouble(out.PositionProfit, fund.positionProfit);
    StoreDouble(out.InitialMargin, fund.initialMargin);
    StoreDouble(out.MaintenanceMargin, fund.maintenanceMargin);
    StoreDouble(out.Balance, fund.balance);
    StoreDouble(out.Available, fund.available);
}

void WriteCommodityRow(const CatalogueCommodity& commodity, ITapTrade::TapAPICommodityInfo& out) {
    std::memset(&out, 0, sizeof(out));
    CopyToCharArray(out.ExchangeCode, commodity.exchange);
    out.CommodityType = commodity.type;
    CopyToCharArray(out.CommodityCode, commodity.code);
    CopyToCharArray(out.CommodityName, commodity.name);
    StoreDouble(out.ContractSize, commodity.contractSize);
    StoreDouble(out.TickSize, commodity.tickSize);
}

void WriteContractRow(const CatalogueCommodity& commodity, const CatalogueContract& contract,
                      ContractRecord& out) {
    std::memset(&out, 0, sizeof(out));
    CopyToCharArray(out.ExchangeCode, commodity.exchange);
    out.CommodityType = commodity.type;
    CopyToCharArray(out.CommodityCode, commodity.code);
    CopyToCharArray(out.ContractCode, contract.code);
    // The name joins the commodity's name and the contract code with one space, so name "X" and
    // code "Y" give "X Y".
    CopyToCharArray(out.ContractName, std::string(commodity.name) + " " + contract.code);
    CopyToCharArray(out.ExpiryDate, contract.expiry);
}

}  // namespace StandIn
}  // namespace Norvane
