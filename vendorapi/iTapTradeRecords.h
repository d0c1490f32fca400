// The byte records that the trade adapter sends to the iTap trade library
// (iTapTradeAPI): start-up, logon, new order, cancel and the five query
// requests. The records the library sends back are in
// vendorapi/iTapTradeAnswerRecords.h.
//
// These are the library's wire formats: packed to single bytes, offsets
// counted from the record's start, texts 8-bit and NUL-terminated inside their
// field, numbers little-endian. Every multi-byte number is declared as a byte
// array and read or written only through vendorapi/internal/unaligned.h. Each
// offset and size is pinned below, so a 32-bit and a 64-bit build lay the
// records out byte for byte alike.
//
// Gaps the adapter leaves at zero are named ReservedNNN after their offset.
// Flag fields whose content never changes keep their fixed character in the
// comment beside them.
#ifndef NORVANE_VENDORAPI_ITAPTRADERECORDS_H_
#define NORVANE_VENDORAPI_ITAPTRADERECORDS_H_

#include <cstddef>

#pragma pack(push, 1)

// Given to CreateITapTradeAPI. Only the two texts and their terminators are
// ever written; the bytes behind a terminator carry no meaning.
struct TradeStartupRecord {
    char AuthCode[513];  // application authorisation code
    char LogPath[301];   // "\log"
};

// Given to ITapTrade::ITapTradeAPI::RequestLogin; zero-filled before use.
struct TradeLogonRecord {
    char UserID[21];
    char Flag21;  // 'N'
    char Password[21];
    char Reserved43[21];
};

// Given to ITapTrade::ITapTradeAPI::RequestNewOrder. The comments give the
// content every sent order carries in the fixed fields; all other bytes the
// adapter does not write stay zero.
struct NewOrderRecord {
    char Account[21];  // the logged-in user id
    char ExchangeCode[11];
    char CommodityType;  // 'F', 'O', 'T' or 0xFF
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved55[11];
    char Flag66;  // 'N'
    char Reserved67[22];
    char Flag89;     // 'N'
    char OrderType;  // vendor order type character
    char Flag91;     // 'A'
    char TimeCondition;
    char Reserved93[20];
    char Flag113;  // 'N'
    char Direction;
    char OpenClose;
    char Flag116;  // 'N'
    char Reserved117[51];
    char Hedge;
    char Price[8];  // double
    char Reserved177[16];
    char Quantity[4];      // uint32
    char Count197[4];      // uint32, 1
    char Count201[4];      // uint32, 1
    char QuantityCopy[4];  // uint32, the quantity again
    char Reserved209[63];
    char OrderAccountID[11];  // the order's own account id
    char Flag283;             // 'N'
    char Flag284;             // 'N'
    char Flag285;             // 'N'
    char Flag286;             // 'Y'
};

// Given to ITapTrade::ITapTradeAPI::RequestCancelOrder; zero-filled before use.
struct CancelOrderRecord {
    char Reserved0[63];
    char ServerFlag;  // first character of the order reference
    char OrderNumber[21];
};

// Given to ITapTrade::ITapTradeAPI::RequestFundQuery; zero-filled before use.
struct FundQueryRecord {
    char AccountNumber[21];
};

// Given to ITapTrade::ITapTradeAPI::RequestContractQuery; zero-filled before
// use. It names a commodity, never a single contract.
struct ContractQueryRecord {
    char ExchangeCode[11];
    char CommodityType;  // 'F', 'O', 'T' or 0xFF
    char CommodityCode[11];
};

// The order, fill and position queries ask for everything: their records go
// out all zero.
struct OrderQueryRecord {
    char Reserved0[93];
};

struct FillQueryRecord {
    char Reserved0[93];
};

struct PositionQueryRecord {
    char Reserved0[21];
};

#pragma pack(pop)

static_assert(offsetof(TradeStartupRecord, AuthCode) == 0, "");
static_assert(offsetof(TradeStartupRecord, LogPath) == 513, "");
static_assert(sizeof(TradeStartupRecord) == 814, "");

static_assert(offsetof(TradeLogonRecord, UserID) == 0, "");
static_assert(offsetof(TradeLogonRecord, Flag21) == 21, "");
static_assert(offsetof(TradeLogonRecord, Password) == 22, "");
static_assert(offsetof(TradeLogonRecord, Reserved43) == 43, "");
static_assert(sizeof(TradeLogonRecord) == 64, "");

static_assert(offsetof(NewOrderRecord, Account) == 0, "");
static_assert(offsetof(NewOrderRecord, ExchangeCode) == 21, "");
static_assert(offsetof(NewOrderRecord, CommodityType) == 32, "");
static_assert(offsetof(NewOrderRecord, CommodityCode) == 33, "");
static_assert(offsetof(NewOrderRecord, ContractCode) == 44, "");
static_assert(offsetof(NewOrderRecord, Reserved55) == 55, "");
static_assert(offsetof(NewOrderRecord, Flag66) == 66, "");
static_assert(offsetof(NewOrderRecord, Reserved67) == 67, "");
static_assert(offsetof(NewOrderRecord, Flag89) == 89, "");
static_assert(offsetof(NewOrderRecord, OrderType) == 90, "");
static_assert(offsetof(NewOrderRecord, Flag91) == 91, "");
static_assert(offsetof(NewOrderRecord, TimeCondition) == 92, "");
static_assert(offsetof(NewOrderRecord, Reserved93) == 93, "");
static_assert(offsetof(NewOrderRecord, Flag113) == 113, "");
static_assert(offsetof(NewOrderRecord, Direction) == 114, "");
static_assert(offsetof(NewOrderRecord, OpenClose) == 115, "");
static_assert(offsetof(NewOrderRecord, Flag116) == 116, "");
static_assert(offsetof(NewOrderRecord, Reserved117) == 117, "");
static_assert(offsetof(NewOrderRecord, Hedge) == 168, "");
static_assert(offsetof(NewOrderRecord, Price) == 169, "");
static_assert(offsetof(NewOrderRecord, Reserved177) == 177, "");
static_assert(offsetof(NewOrderRecord, Quantity) == 193, "");
static_assert(offsetof(NewOrderRecord, Count197) == 197, "");
static_assert(offsetof(NewOrderRecord, Count201) == 201, "");
static_assert(offsetof(NewOrderRecord, QuantityCopy) == 205, "");
static_assert(offsetof(NewOrderRecord, Reserved209) == 209, "");
static_assert(offsetof(NewOrderRecord, OrderAccountID) == 272, "");
static_assert(offsetof(NewOrderRecord, Flag283) == 283, "");
static_assert(offsetof(NewOrderRecord, Flag284) == 284, "");
static_assert(offsetof(NewOrderRecord, Flag285) == 285, "");
static_assert(offsetof(NewOrderRecord, Flag286) == 286, "");
static_assert(sizeof(NewOrderRecord) == 287, "");

static_assert(offsetof(CancelOrderRecord, Reserved0) == 0, "");
static_assert(offsetof(CancelOrderRecord, ServerFlag) == 63, "");
static_assert(offsetof(CancelOrderRecord, OrderNumber) == 64, "");
static_assert(sizeof(CancelOrderRecord) == 85, "");

static_assert(offsetof(FundQueryRecord, AccountNumber) == 0, "");
static_assert(sizeof(FundQueryRecord) == 21, "");

static_assert(offsetof(ContractQueryRecord, ExchangeCode) == 0, "");
static_assert(offsetof(ContractQueryRecord, CommodityType) == 11, "");
static_assert(offsetof(ContractQueryRecord, CommodityCode) == 12, "");
static_assert(sizeof(ContractQueryRecord) == 23, "");

static_assert(offsetof(OrderQueryRecord, Reserved0) == 0, "");
static_assert(sizeof(OrderQueryRecord) == 93, "");
static_assert(offsetof(FillQueryRecord, Reserved0) == 0, "");
static_assert(sizeof(FillQueryRecord) == 93, "");
static_assert(offsetof(PositionQueryRecord, Reserved0) == 0, "");
static_assert(sizeof(PositionQueryRecord) == 21, "");

#endif  // NORVANE_VENDORAPI_ITAPTRADERECORDS_H_
