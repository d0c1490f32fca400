// The byte records that the iTap trade library (iTapTradeAPI) passes to the
// trade adapter's callbacks: order action answers, order and fill reports,
// fund, contract and position rows, and the commodity rows of the open.
//
// The library owns them; they are valid only during the callback. The same
// rules as for the request records hold (vendorapi/iTapTradeRecords.h): packed
// to single bytes, texts NUL-terminated inside their field, numbers as byte
// arrays read through vendorapi/internal/unaligned.h, every offset pinned.
//
// Each record is declared as far as its last field the adapter reads. A text
// whose width the library does not fix for us runs up to the next field that
// is read, so a read bounded by the field never cuts what the library wrote.
#ifndef NORVANE_VENDORAPI_ITAPTRADEANSWERRECORDS_H_
#define NORVANE_VENDORAPI_ITAPTRADEANSWERRECORDS_H_

#include <cstddef>

#pragma pack(push, 1)

// Passed to OrderActionAnswer; only the action character is read.
struct OrderActionRecord {
    char Action;  // '1' to '6'
};

// One order: an order report (through OrderNoticeRecord) or a row of an order
// query. Bytes 0 to 196 lie where NewOrderRecord has them.
struct OrderInfoRecord {
    char Account[21];
    char ExchangeCode[11];
    char Reserved32[1];
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved55[35];
    char OrderType;  // vendor order type character
    char Reserved91[23];
    char Direction;
    char OpenClose;
    char Reserved116[53];
    char Price[8];  // double
    char Reserved177[16];
    char Quantity[4];  // uint32
    char Reserved197[126];
    char ServerFlag;
    char OrderNumber[208];
    char VendorText2[25];
    char VendorText1[174];
    char OrderTime[82];  // "YYMMDDhhmmss..."
    char OrderState;
    char Reserved814[16];
    char FilledQuantity[4];  // uint32
    char Reserved834[8];
    char StateMessage[51];  // GBK
};

// Passed to OrderNotice. The order itself sits behind the pointer at offset 8,
// so the record is 12 bytes long in a 32-bit process and 16 in a 64-bit one.
struct OrderNoticeRecord {
    char Reserved0[8];
    const OrderInfoRecord* OrderInfo;  // may be null
};

// One fill: a fill report or a row of a fill query.
struct FillRecord {
    char Reserved0[21];
    char ExchangeCode[11];
    char Reserved32[1];
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved55[13];
    char Direction;
    char OpenClose;
    char Reserved70[22];
    char OrderID[51];
    char FillID[163];
    char FillTime[51];
    char Price[8];     // double
    char Quantity[4];  // uint32
};

// One row of a fund query; every field is a double.
struct FundRecord {
    char Reserved0[53];
    char PreBalance[8];
    char Reserved61[40];
    char CashIn[8];
    char CashOut[8];
    char Reserved117[16];
    char FrozenFee[8];
    char FrozenMargin[8];
    char Fee[8];
    char Reserved157[64];
    char PositionProfit[8];
    char Reserved229[16];
    char InitialMargin[8];
    char MaintenanceMargin[8];
    char Reserved261[24];
    char Balance[8];
    char Reserved293[8];
    char Available[8];
};

// One row of a contract query.
struct ContractRecord {
    char ExchangeCode[11];
    char CommodityType;
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved34[47];
    char ContractName[71];  // GBK
    char ExpiryDate[11];
};

// One row of a position query; the rows of one contract are summed.
struct PositionRecord {
    char Reserved0[21];
    char ExchangeCode[11];
    char Reserved32[1];
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved55[12];
    char Side;  // 'B' buy, 'S' sell
    char Reserved68[134];
    char Quantity[4];  // uint32
};

namespace ITapTrade {

// One commodity row of the commodity query. The adapter keeps whole copies of
// these rows, so the record is declared to its full 191 bytes.
struct TapAPICommodityInfo {
    char ExchangeCode[11];
    char CommodityType;
    char CommodityCode[11];
    char CommodityName[120];  // GBK
    char ContractSize[8];     // double
    char Reserved151[9];
    char TickSize[8];  // double
    char Reserved168[23];
};

}  // namespace ITapTrade

#pragma pack(pop)

static_assert(offsetof(OrderActionRecord, Action) == 0, "");
static_assert(sizeof(OrderActionRecord) == 1, "");

static_assert(offsetof(OrderInfoRecord, Account) == 0, "");
static_assert(offsetof(OrderInfoRecord, ExchangeCode) == 21, "");
static_assert(offsetof(OrderInfoRecord, Reserved32) == 32, "");
static_assert(offsetof(OrderInfoRecord, CommodityCode) == 33, "");
static_assert(offsetof(OrderInfoRecord, ContractCode) == 44, "");
static_assert(offsetof(OrderInfoRecord, Reserved55) == 55, "");
static_assert(offsetof(OrderInfoRecord, OrderType) == 90, "");
static_assert(offsetof(OrderInfoRecord, Reserved91) == 91, "");
static_assert(offsetof(OrderInfoRecord, Direction) == 114, "");
static_assert(offsetof(OrderInfoRecord, OpenClose) == 115, "");
static_assert(offsetof(OrderInfoRecord, Reserved116) == 116, "");
static_assert(offsetof(OrderInfoRecord, Price) == 169, "");
static_assert(offsetof(OrderInfoRecord, Reserved177) == 177, "");
static_assert(offsetof(OrderInfoRecord, Quantity) == 193, "");
static_assert(offsetof(OrderInfoRecord, Reserved197) == 197, "");
static_assert(offsetof(OrderInfoRecord, ServerFlag) == 323, "");
static_assert(offsetof(OrderInfoRecord, OrderNumber) == 324, "");
static_assert(offsetof(OrderInfoRecord, VendorText2) == 532, "");
static_assert(offsetof(OrderInfoRecord, VendorText1) == 557, "");
static_assert(offsetof(OrderInfoRecord, OrderTime) == 731, "");
static_assert(offsetof(OrderInfoRecord, OrderState) == 813, "");
static_assert(offsetof(OrderInfoRecord, Reserved814) == 814, "");
static_assert(offsetof(OrderInfoRecord, FilledQuantity) == 830, "");
static_assert(offsetof(OrderInfoRecord, Reserved834) == 834, "");
static_assert(offsetof(OrderInfoRecord, StateMessage) == 842, "");
static_assert(sizeof(OrderInfoRecord) == 893, "");

static_assert(offsetof(OrderNoticeRecord, Reserved0) == 0, "");
static_assert(offsetof(OrderNoticeRecord, OrderInfo) == 8, "");
static_assert(sizeof(OrderNoticeRecord) == 8 + sizeof(void*), "");

static_assert(offsetof(FillRecord, Reserved0) == 0, "");
static_assert(offsetof(FillRecord, ExchangeCode) == 21, "");
static_assert(offsetof(FillRecord, Reserved32) == 32, "");
static_assert(offsetof(FillRecord, CommodityCode) == 33, "");
static_assert(offsetof(FillRecord, ContractCode) == 44, "");
static_assert(offsetof(FillRecord, Reserved55) == 55, "");
static_assert(offsetof(FillRecord, Direction) == 68, "");
static_assert(offsetof(FillRecord, OpenClose) == 69, "");
static_assert(offsetof(FillRecord, Reserved70) == 70, "");
static_assert(offsetof(FillRecord, OrderID) == 92, "");
static_assert(offsetof(FillRecord, FillID) == 143, "");
static_assert(offsetof(FillRecord, FillTime) == 306, "");
static_assert(offsetof(FillRecord, Price) == 357, "");
static_assert(offsetof(FillRecord, Quantity) == 365, "");
static_assert(sizeof(FillRecord) == 369, "");

static_assert(offsetof(FundRecord, Reserved0) == 0, "");
static_assert(offsetof(FundRecord, PreBalance) == 53, "");
static_assert(offsetof(FundRecord, Reserved61) == 61, "");
static_assert(offsetof(FundRecord, CashIn) == 101, "");
static_assert(offsetof(FundRecord, CashOut) == 109, "");
static_assert(offsetof(FundRecord, Reserved117) == 117, "");
static_assert(offsetof(FundRecord, FrozenFee) == 133, "");
static_assert(offsetof(FundRecord, FrozenMargin) == 141, "");
static_assert(offsetof(FundRecord, Fee) == 149, "");
static_assert(offsetof(FundRecord, Reserved157) == 157, "");
static_assert(offsetof(FundRecord, PositionProfit) == 221, "");
static_assert(offsetof(FundRecord, Reserved229) == 229, "");
static_assert(offsetof(FundRecord, InitialMargin) == 245, "");
static_assert(offsetof(FundRecord, MaintenanceMargin) == 253, "");
static_assert(offsetof(FundRecord, Reserved261) == 261, "");
static_assert(offsetof(FundRecord, Balance) == 285, "");
static_assert(offsetof(FundRecord, Reserved293) == 293, "");
static_assert(offsetof(FundRecord, Available) == 301, "");
static_assert(sizeof(FundRecord) == 309, "");

static_assert(offsetof(ContractRecord, ExchangeCode) == 0, "");
static_assert(offsetof(ContractRecord, CommodityType) == 11, "");
static_assert(offsetof(ContractRecord, CommodityCode) == 12, "");
static_assert(offsetof(ContractRecord, ContractCode) == 23, "");
static_assert(offsetof(ContractRecord, Reserved34) == 34, "");
static_assert(offsetof(ContractRecord, ContractName) == 81, "");
static_assert(offsetof(ContractRecord, ExpiryDate) == 152, "");
static_assert(sizeof(ContractRecord) == 163, "");

static_assert(offsetof(PositionRecord, Reserved0) == 0, "");
static_assert(offsetof(PositionRecord, ExchangeCode) == 21, "");
static_assert(offsetof(PositionRecord, Reserved32) == 32, "");
static_assert(offsetof(PositionRecord, CommodityCode) == 33, "");
static_assert(offsetof(PositionRecord, ContractCode) == 44, "");
static_assert(offsetof(PositionRecord, Reserved55) == 55, "");
static_assert(offsetof(PositionRecord, Side) == 67, "");
static_assert(offsetof(PositionRecord, Reserved68) == 68, "");
static_assert(offsetof(PositionRecord, Quantity) == 202, "");
static_assert(sizeof(PositionRecord) == 206, "");

static_assert(offsetof(ITapTrade::TapAPICommodityInfo, ExchangeCode) == 0, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, CommodityType) == 11, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, CommodityCode) == 12, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, CommodityName) == 23, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, ContractSize) == 143, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, Reserved151) == 151, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, TickSize) == 160, "");
static_assert(offsetof(ITapTrade::TapAPICommodityInfo, Reserved168) == 168, "");
static_assert(sizeof(ITapTrade::TapAPICommodityInfo) == 191, "");

#endif  // NORVANE_VENDORAPI_ITAPTRADEANSWERRECORDS_H_
