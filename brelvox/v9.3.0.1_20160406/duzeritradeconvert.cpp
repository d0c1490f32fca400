/*
 * Translates between the product's enumerations and records and the trade library's character
 * codes and fixed byte records. Outbound, the To…Char functions feed FillNewOrderRecord, which
 * must be given a record first built by MakeNewOrderRecord. The other Make… functions build
 * zero-filled logon, cancel and query records. Inbound, vendor rows become Order, TradeOrder,
 * Account and Instrument values, and position rows are summed per contract into a PositionMap that
 * NetPosition then reduces. No function fails on an unknown input: product values without a vendor
 * code map to kNoCharacter or kNoOrderType, and unknown vendor characters map to a fixed default.
 */
#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"

#include <cstring>

#include "brelvox/v9.3.0.1_20160406/commoditytype.h"
#include "brelvox/v9.3.0.1_20160406/vendorfields.h"
#include "utils/encodingconvert.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace TradeApi {

using VendorApi::internal::LoadDouble;
using VendorApi::internal::LoadUint32;
using VendorApi::internal::StoreDouble;
using VendorApi::internal::StoreUint32;

// --- Product values to vendor characters.

char ToOrderTypeChar(int32_t orderType, int32_t priceCond) {
    // Normal orders take their character from the price condition: Normal with Market gives '1',
    // and Normal with Limit gives '2'. Normal with any other condition gives kNoCharacter, not
    // kNoOrderType.
    switch (orderType) {
        case OrderKind::Normal:
            return ToPriceCondChar(priceCond);
        case OrderKind::Iceberg:
            return '9';
        case OrderKind::Ghost:
            return 'A';
        default:
            return kNoOrderType;
    }
}

char ToPriceCondChar(int32_t priceCond) {
    // These two characters are also what ToPriceCond and ToOrderType read back, so Normal orders
    // round-trip.
    switch (priceCond) {
        case PriceCondition::Market:
            return '1';
        case PriceCondition::Limit:
            return '2';
        default:
            return kNoCharacter;
    }
}

char ToTimeCondChar(int32_t timeCond) {
    // ImmediateOrCancel and FillAndKill share '3', so the mapping cannot be inverted for those
    // two.
    switch (timeCond) {
        case TimeCondition::ImmediateOrCancel:
        case TimeCondition::FillAndKill:
            return '3';
        case TimeCondition::FillOrKill:
            return '4';
        case TimeCondition::GoodForDay:
            return '0';
        case TimeCondition::GoodTillDate:
            return '2';
        case TimeCondition::GoodTillCancel:
            return '1';
        default:  // 4 has no character either
            return kNoCharacter;
    }
}

char ToDirectionChar(int32_t direction) {
    // Only Buy and Sell have characters. On the way back, ToDirection reads anything other than
    // 'S' as Buy.
    switch (direction) {
        case Side::Buy:
            return 'B';
        case Side::Sell:
            return 'S';
        default:
            return kNoCharacter;
    }
}

char ToOpenCloseTypeChar(int32_t openCloseType) {
    // This is the inverse of ToOpenCloseType for the four listed kinds.
    switch (openCloseType) {
        case OpenCloseKind::Open:
            return 'O';
        case OpenCloseKind::Close:
            return 'C';
        case OpenCloseKind::CloseToday:
            return 'T';
        case OpenCloseKind::Neither:
            return 'N';
        default:
            return kNoCharacter;
    }
}

char ToHedgeTypeChar(int32_t hedgeType) {
    switch (hedgeType) {
        case HedgeKind::Speculation:
            return 'T';
        case HedgeKind::Arbitrage:
            return 'L';
        case HedgeKind::Hedge:
            return 'B';
        default:
            return kNoCharacter;
    }
}

// --- Vendor characters to product values.

int32_t ToActionType(char vendorAction) {
    // Both '3' and '6' read as Cancel. Any character not listed, including '1', reads as Place.
    switch (vendorAction) {
        case '2':
            return ActionKind::Modify;
        case '3':
        case '6':
            return ActionKind::Cancel;
        case '4':
            return ActionKind::Suspend;
        case '5':
            return ActionKind::Activate;
        default:  // '1' and everything else
            return ActionKind::Place;
    }
}

int32_t ToOrderType(char vendorOrderType) {
    // This reads the same vendor character as ToPriceCond: '1' gives Normal and Market, '2' gives
    // Normal and Limit, while '9' and 'A' give Iceberg or Ghost paired with Limit.
    switch (vendorOrderType) {
        case '1':
        case '2':
            return OrderKind::Normal;
        case '9':
            return OrderKind::Iceberg;
        case 'A':
            return OrderKind::Ghost;
        default:
            return OrderKind::Other;
    }
}

int32_t ToPriceCond(char vendorOrderType) {
    // Every character other than '1' reads as Limit, including the iceberg and ghost characters.
    return vendorOrderType == '1' ? PriceCondition::Market : PriceCondition::Limit;
}

int32_t ToDirection(char vendorDirection) {
    return vendorDirection == 'S' ? Side::Sell : Side::Buy;
}

int32_t ToOpenCloseType(char vendorOpenClose) {
    switch (vendorOpenClose) {
        case 'C':
            return OpenCloseKind::Close;
        case 'T':
            return OpenCloseKind::CloseToday;
        case 'N':
            return OpenCloseKind::Neither;
        default:  // 'O' and everything else
            return OpenCloseKind::Open;
    }
}

int32_t ToOrderStatus(char vendorState) {
    // Unlisted states, for example '2', '3' and '8', read as Sent, as does any unknown character.
    switch (vendorState) {
        case '1':
            return OrderStatus::Accepted;
        case '4':
            return OrderStatus::Working;
        case '5':
            return OrderStatus::PartlyFilled;
        case '6':
            return OrderStatus::Filled;
        case '7':
            return OrderStatus::CancelPending;
        case '9':
        case 'A':
        case 'B':
        case 'E':
            return OrderStatus::Cancelled;
        default:
            return OrderStatus::Sent;
    }
}

// --- Request records.

TradeLogonRecord MakeTradeLogonRecord(const OpenParams& params) {
    TradeLogonRecord record;
    // The record is zeroed, so the user id and password end in zero bytes when shorter than their
    // arrays.
    std::memset(&record, 0, sizeof(record));
    CopyToCharArray(record.UserID, params.UserID);
    record.Flag21 = 'N';
    CopyToCharArray(record.Password, params.Password);
    return record;
}

NewOrderRecord MakeNewOrderRecord() {
    // These are the defaults of a new order. FillNewOrderRecord later overwrites Flag91,
    // TimeCondition, OpenClose, Hedge and Count197, so only the remaining flags keep the values
    // set here.
    NewOrderRecord record;
    std::memset(&record, 0, sizeof(record));
    record.Flag66 = 'N';
    record.Flag89 = 'N';
    record.Flag91 = '6';
    record.TimeCondition = '0';
    record.Flag113 = 'N';
    record.OpenClose = 'N';
    record.Flag116 = 'N';
    record.Hedge = 'N';
    StoreUint32(record.Count197, 1);
    record.Flag283 = 'N';
    record.Flag284 = 'N';
    record.Flag285 = 'N';
    record.Flag286 = 'Y';
    return record;
}

void FillNewOrderRecord(NewOrderRecord& record, const Order& order, const std::string& account,
                        char orderTypeChar) {
    // Precondition: `record` comes from MakeNewOrderRecord, and `orderTypeChar` comes from
    // ToOrderTypeChar. Fields not written here keep those defaults.
    CopyToCharArray(record.Account, account);
    CopyToCharArray(record.ExchangeCode, order.ExchangeID);
    record.CommodityType = ToCommodityType(order.ProductType);
    CopyToCharArray(record.CommodityCode, order.ProductID);
    CopyToCharArray(record.ContractCode, order.InstrumentID);
    record.OrderType = orderTypeChar;
    record.Flag91 = 'A';
    record.TimeCondition = ToTimeCondChar(order.TimeCond);
    record.Direction = ToDirectionChar(order.Direction);
    record.OpenClose = ToOpenCloseTypeChar(order.OpenCloseType);
    record.Hedge = ToHedgeTypeChar(order.HedgeType);
    StoreDouble(record.Price, order.Price);
    // Placing refuses a volume outside the uint32 range before this point.
    uint32_t quantity = static_cast<uint32_t>(order.Volume);
    // Quantity and QuantityCopy always carry the same value.
    StoreUint32(record.Quantity, quantity);
    StoreUint32(record.Count197, 1);
    StoreUint32(record.Count201, 1);
    StoreUint32(record.QuantityCopy, quantity);
    CopyToCharArray(record.OrderAccountID, order.AccountID);
}

CancelOrderRecord MakeCancelOrderRecord(const std::string& orderRef) {
    CancelOrderRecord record;
    std::memset(&record, 0, sizeof(record));
    size_t underscore = orderRef.find('_');
    // The order reference is split as ServerFlag '_' OrderNumber, the inverse of ToOrder. For
    // example, "A_123" gives 'A' and "123", "_5" gives '\0' and "5", and "A123", which has no
    // underscore, gives 'A' with an empty number.
    record.ServerFlag = underscore != 0 && !orderRef.empty() ? orderRef[0] : '\0';
    CopyToCharArray(record.OrderNumber,
                    underscore == std::string::npos ? std::string() : orderRef.substr(underscore + 1));
    return record;
}

FundQueryRecord MakeFundQueryRecord(const QueryParams& params) {
    FundQueryRecord record;
    std::memset(&record, 0, sizeof(record));
    // Only the account number is set; every other byte of the query stays zero.
    CopyToCharArray(record.AccountNumber, params.AccountID);
    return record;
}

ContractQueryRecord MakeContractQueryRecord(const QueryParams& params) {
    ContractQueryRecord record;
    std::memset(&record, 0, sizeof(record));
    // No contract code is written, so the query names an exchange, a commodity type and a
    // commodity only.
    CopyToCharArray(record.ExchangeCode, params.ExchangeID);
    record.CommodityType = ToCommodityType(params.ProductType);
    CopyToCharArray(record.CommodityCode, params.ProductID);
    return record;
}

// --- Rows.

namespace {

std::string VendorText(const std::string& bytes, bool isUtf8) {
    // The vendor bytes are treated as GBK and converted only when the caller wants UTF-8;
    // otherwise they are passed on unchanged.
    return isUtf8 ? Utils::GbkToUtf8(bytes.c_str()) : bytes;
}

}  // namespace

Order ToOrder(const OrderInfoRecord& record, bool isUtf8) {
    Order order;
    order.AccountID = ReadCharArray(record.Account);
    order.ExchangeID = ReadCharArray(record.ExchangeCode);
    order.ProductID = ReadCharArray(record.CommodityCode);
    order.InstrumentID = ReadCharArray(record.ContractCode);
    // OrderRef is ServerFlag, '_' and OrderNumber; for example, 'A' and "123" give "A_123". A zero
    // flag still takes one character, and MakeCancelOrderRecord reads it back as '\0'.
    order.OrderRef.assign(1, record.ServerFlag);
    order.OrderRef += '_';
    order.OrderRef += ReadCharArray(record.OrderNumber);
    order.OrderType = ToOrderType(record.OrderType);
    order.PriceCond = ToPriceCond(record.OrderType);
    order.VendorText1 = ReadCharArray(record.VendorText1);
    order.VendorText2 = ReadCharArray(record.VendorText2);
    order.Price = LoadDouble(record.Price);
    uint32_t quantity = LoadUint32(record.Quantity);
    uint32_t filled = LoadUint32(record.FilledQuantity);
    // For example, a quantity of 10 with 3 filled leaves 7; with 12 filled it leaves 0.
    order.Volume = quantity;
    // A fill report beyond the order's quantity leaves nothing to fill; the
    // unsigned difference would wrap to four billion lots.
    order.RemainingVolume = filled <= quantity ? quantity - filled : 0;
    order.Direction = ToDirection(record.Direction);
    order.OpenCloseType = ToOpenCloseType(record.OpenClose);
    order.Status = ToOrderStatus(record.OrderState);
    order.StatusMessage = VendorText(ReadCharArray(record.StateMessage), isUtf8);
    // The vendor's order time is reformatted by ToDateTimeText, so texts shorter than ten
    // characters pass through unchanged.
    order.OrderTime = ToDateTimeText(ReadCharArray(record.OrderTime).c_str());
    return order;
}

TradeOrder ToTradeOrder(const FillRecord& record) {
    TradeOrder fill;
    fill.ExchangeID = ReadCharArray(record.ExchangeCode);
    fill.ProductID = ReadCharArray(record.CommodityCode);
    fill.InstrumentID = ReadCharArray(record.ContractCode);
    fill.OrderID = ReadCharArray(record.OrderID);
    fill.TradeID = ReadCharArray(record.FillID);
    fill.TradeTime = ReadCharArray(record.FillTime);
    fill.Price = LoadDouble(record.Price);
    // The unsigned 32-bit quantity is widened without a remaining-volume check, unlike ToOrder.
    fill.Volume = LoadUint32(record.Quantity);
    fill.Direction = ToDirection(record.Direction);
    fill.OpenCloseType = ToOpenCloseType(record.OpenClose);
    return fill;
}

std::string ToDateTimeText(const char* text) {
    if (text == nullptr) {
        return std::string();
    }
    // The characters are never checked to be digits; only the length decides the layout.
    size_t length = std::strlen(text);
    if (length < 10) {
        // Too short to hold even the minutes: rearranging would invent a
        // date, so the vendor's text is passed on as it stands.
        return std::string(text, length);
    }
    // Only the first twelve characters count, so anything past the seconds is dropped.
    std::string digits(text, length < 12 ? length : 12);
    auto piece = [&digits](size_t start) { return digits.substr(start, 2); };
    // Ten characters give a text ending in ':' with no seconds, and eleven give a single seconds
    // digit. For example, "abcdefghij" becomes "20ab-cd-ef gh:ij:".
    return "20" + piece(0) + "-" + piece(2) + "-" + piece(4) + " " + piece(6) + ":" + piece(8) +
           ":" + (digits.size() > 10 ? piece(10) : std::string());
}

Account ToAccount(const FundRecord& record) {
    Account account;
    // Each field is a straight unaligned load; nothing is derived or checked.
    account.PreBalance = LoadDouble(record.PreBalance);
    account.CashIn = LoadDouble(record.CashIn);
    account.CashOut = LoadDouble(record.CashOut);
    account.FrozenFee = LoadDouble(record.FrozenFee);
    account.FrozenMargin = LoadDouble(record.FrozenMargin);
    account.Fee = LoadDouble(record.Fee);
    account.PositionProfit = LoadDouble(record.PositionProfit);
    account.InitialMargin = LoadDouble(record.InitialMargin);
    account.MaintenanceMargin = LoadDouble(record.MaintenanceMargin);
    account.Balance = LoadDouble(record.Balance);
    account.Available = LoadDouble(record.Available);
    return account;
}

Instrument ToInstrument(const ContractRecord& record, bool isUtf8) {
    // ContractSize and TickSize keep their defaults here; only CompleteFromCache sets them.
    Instrument instrument;
    instrument.InstrumentID = ReadCharArray(record.ContractCode);
    instrument.ProductID = ReadCharArray(record.CommodityCode);
    instrument.ExchangeID = ReadCharArray(record.ExchangeCode);
    instrument.InstrumentName = VendorText(ReadCharArray(record.ContractName), isUtf8);
    instrument.ExpireDate = ReadCharArray(record.ExpiryDate);
    return instrument;
}

void CompleteFromCache(const CommodityCache& cache, const ContractRecord& record, bool isUtf8,
                       Instrument& instrument) {
    ITapTrade::TapAPICommodityInfo entry;
    // On a cache miss, the instrument stays exactly as ToInstrument made it.
    if (!cache.Find(record.ExchangeCode, record.CommodityType, record.CommodityCode, entry)) {
        return;
    }
    instrument.ContractSize = LoadDouble(entry.ContractSize);
    instrument.TickSize = LoadDouble(entry.TickSize);
    // The commodity name plus the contract code replaces the contract name; for example, "ABC" and
    // "01" give "ABC01".
    instrument.InstrumentName =
        VendorText(ReadCharArray(entry.CommodityName), isUtf8) + instrument.InstrumentID;
}

void AccumulatePosition(PositionMap& positions, const PositionRecord& record) {
    std::string exchange = ReadCharArray(record.ExchangeCode);
    std::string commodity = ReadCharArray(record.CommodityCode);
    std::string contract = ReadCharArray(record.ContractCode);
    // The key joins the three codes with single spaces, so rows for the same contract add into one
    // entry.
    std::string key = exchange + " " + commodity + " " + contract;
    auto entry = positions.find(key);
    // A row whose side is neither 'B' nor 'S' still creates the entry, with zero volumes.
    if (entry == positions.end()) {
        Position position;
        position.ExchangeID = exchange;
        position.ProductID = commodity;
        position.InstrumentID = contract;
        position.BuyVolume = 0;
        position.SellVolume = 0;
        entry = positions.emplace(std::move(key), std::move(position)).first;
    }
    // Widening to 64 bits keeps the sums of many 32-bit quantities from overflowing.
    int64_t quantity = LoadUint32(record.Quantity);
    if (record.Side == 'B') {
        entry->second.BuyVolume += quantity;
    } else if (record.Side == 'S') {
        entry->second.SellVolume += quantity;
    }
}

void NetPosition(Position& position) {
    // Call this after all rows are accumulated, since it overwrites both sides. For example, Buy 5
    // and Sell 3 give Net 2, Buy 2 and Sell 0; Buy 3 and Sell 5 give Net −2, Buy 0 and Sell 2.
    int64_t net = position.BuyVolume - position.SellVolume;
    position.NetVolume = net;
    position.BuyVolume = net > 0 ? net : 0;
    position.SellVolume = net < 0 ? -net : 0;
}

}  // namespace TradeApi
}  // namespace Norvane
