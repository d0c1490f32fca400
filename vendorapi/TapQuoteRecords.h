// The byte records of the TAP quote library (TapQuoteAPI).
//
// These are the library's wire formats: packed to single bytes, offsets
// counted from the record's start, texts 8-bit and NUL-terminated inside their
// field. Every multi-byte number is declared as a byte array and read or
// written only through vendorapi/internal/unaligned.h, so nothing can take a
// misaligned reference to it. Each offset and size is pinned below, so a 32-bit
// and a 64-bit build lay the records out byte for byte alike.
//
// Gaps the adapter neither writes nor reads are named ReservedNNN after their
// offset. Flag fields whose content never changes keep their fixed character
// in the comment beside them.
#ifndef NORVANE_VENDORAPI_TAPQUOTERECORDS_H_
#define NORVANE_VENDORAPI_TAPQUOTERECORDS_H_

#include <cstddef>

#pragma pack(push, 1)

// Given to CreateTapQuoteAPI. Only the two texts and their terminators are
// ever written; the bytes behind a terminator carry no meaning.
struct QuoteStartupRecord {
    char AuthCode[513];  // application authorisation code
    char LogPath[301];   // "\log"
};

// Given to ITapQuoteAPI::RequestLogin; zero-filled before use.
struct QuoteLogonRecord {
    char UserID[21];
    char Flag21;  // 'N'
    char Password[21];
    char Reserved43[42];
    char Flag85;  // 'N'
    char Reserved86[31];
};

// Names one contract in a subscribe or unsubscribe request; zero-filled before
// use.
struct QuoteContractKey {
    char ExchangeCode[11];
    char CommodityType;  // 'F', 'O', 'T' or 0xFF
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved34[11];
    char Flag45;  // 'N'
    char Reserved46[22];
    char Flag68;  // 'N'
};

// Passed to the subscribe and unsubscribe answers. It begins with the three
// codes of the key at the key's places; nothing behind them is read, so the
// record is declared only that far.
struct QuoteSubscribeAnswerRecord {
    char ExchangeCode[11];
    char Reserved11[1];
    char CommodityCode[11];
    char ContractCode[11];
};

// One quote snapshot, passed to ITapQuoteAPINotify::QuoteNotice. Declared as
// far as it is read (bytes 0 to 1048). Prices and rates are doubles, volumes
// signed 64-bit integers, open interests unsigned 64-bit integers; the book
// arrays hold level i at element i.
struct QuoteSnapshot {
    char ExchangeCode[11];
    char CommodityType;
    char CommodityCode[11];
    char ContractCode[11];
    char Reserved34[47];
    char DateTimeStamp[24];  // "YYYY-MM-DD hh:mm:ss.f..."; never read past the field
    char PreClosePrice[8];
    char PreSettlePrice[8];
    char PreOpenInterest[8];  // uint64
    char OpenPrice[8];
    char LastPrice[8];
    char HighPrice[8];
    char LowPrice[8];
    char Reserved161[16];
    char UpperLimitPrice[8];
    char LowerLimitPrice[8];
    char Volume[8];
    char Turnover[8];
    char OpenInterest[8];  // uint64
    char AveragePrice[8];
    char ClosePrice[8];
    char SettlePrice[8];
    char LastVolume[8];
    char BidPrice[20][8];
    char BidVolume[20][8];
    char AskPrice[20][8];
    char AskVolume[20][8];
    char ImpliedBidPrice[8];
    char ImpliedBidVolume[8];
    char ImpliedAskPrice[8];
    char ImpliedAskVolume[8];
    char PreDelta[8];
    char CurrDelta[8];
    char InsideVolume[8];
    char OutsideVolume[8];
    char TurnoverRate[8];
    char Reserved961[8];
    char PERatio[8];
    char TotalValue[8];
    char NegotiableValue[8];
    char Reserved993[8];
    char ChangeSpeed[8];
    char ChangeRate[8];
    char ChangeValue[8];
    char Swing[8];
    char TotalBidVolume[8];
    char TotalAskVolume[8];
};

#pragma pack(pop)

static_assert(offsetof(QuoteStartupRecord, AuthCode) == 0, "");
static_assert(offsetof(QuoteStartupRecord, LogPath) == 513, "");
static_assert(sizeof(QuoteStartupRecord) == 814, "");

static_assert(offsetof(QuoteLogonRecord, UserID) == 0, "");
static_assert(offsetof(QuoteLogonRecord, Flag21) == 21, "");
static_assert(offsetof(QuoteLogonRecord, Password) == 22, "");
static_assert(offsetof(QuoteLogonRecord, Reserved43) == 43, "");
static_assert(offsetof(QuoteLogonRecord, Flag85) == 85, "");
static_assert(offsetof(QuoteLogonRecord, Reserved86) == 86, "");
static_assert(sizeof(QuoteLogonRecord) == 117, "");

static_assert(offsetof(QuoteContractKey, ExchangeCode) == 0, "");
static_assert(offsetof(QuoteContractKey, CommodityType) == 11, "");
static_assert(offsetof(QuoteContractKey, CommodityCode) == 12, "");
static_assert(offsetof(QuoteContractKey, ContractCode) == 23, "");
static_assert(offsetof(QuoteContractKey, Reserved34) == 34, "");
static_assert(offsetof(QuoteContractKey, Flag45) == 45, "");
static_assert(offsetof(QuoteContractKey, Reserved46) == 46, "");
static_assert(offsetof(QuoteContractKey, Flag68) == 68, "");
static_assert(sizeof(QuoteContractKey) == 69, "");

static_assert(offsetof(QuoteSubscribeAnswerRecord, ExchangeCode) == 0, "");
static_assert(offsetof(QuoteSubscribeAnswerRecord, Reserved11) == 11, "");
static_assert(offsetof(QuoteSubscribeAnswerRecord, CommodityCode) == 12, "");
static_assert(offsetof(QuoteSubscribeAnswerRecord, ContractCode) == 23, "");
static_assert(sizeof(QuoteSubscribeAnswerRecord) == 34, "");

static_assert(offsetof(QuoteSnapshot, ExchangeCode) == 0, "");
static_assert(offsetof(QuoteSnapshot, CommodityType) == 11, "");
static_assert(offsetof(QuoteSnapshot, CommodityCode) == 12, "");
static_assert(offsetof(QuoteSnapshot, ContractCode) == 23, "");
static_assert(offsetof(QuoteSnapshot, Reserved34) == 34, "");
static_assert(offsetof(QuoteSnapshot, DateTimeStamp) == 81, "");
static_assert(offsetof(QuoteSnapshot, PreClosePrice) == 105, "");
static_assert(offsetof(QuoteSnapshot, PreSettlePrice) == 113, "");
static_assert(offsetof(QuoteSnapshot, PreOpenInterest) == 121, "");
static_assert(offsetof(QuoteSnapshot, OpenPrice) == 129, "");
static_assert(offsetof(QuoteSnapshot, LastPrice) == 137, "");
static_assert(offsetof(QuoteSnapshot, HighPrice) == 145, "");
static_assert(offsetof(QuoteSnapshot, LowPrice) == 153, "");
static_assert(offsetof(QuoteSnapshot, Reserved161) == 161, "");
static_assert(offsetof(QuoteSnapshot, UpperLimitPrice) == 177, "");
static_assert(offsetof(QuoteSnapshot, LowerLimitPrice) == 185, "");
static_assert(offsetof(QuoteSnapshot, Volume) == 193, "");
static_assert(offsetof(QuoteSnapshot, Turnover) == 201, "");
static_assert(offsetof(QuoteSnapshot, OpenInterest) == 209, "");
static_assert(offsetof(QuoteSnapshot, AveragePrice) == 217, "");
static_assert(offsetof(QuoteSnapshot, ClosePrice) == 225, "");
static_assert(offsetof(QuoteSnapshot, SettlePrice) == 233, "");
static_assert(offsetof(QuoteSnapshot, LastVolume) == 241, "");
static_assert(offsetof(QuoteSnapshot, BidPrice) == 249, "");
static_assert(offsetof(QuoteSnapshot, BidVolume) == 409, "");
static_assert(offsetof(QuoteSnapshot, AskPrice) == 569, "");
static_assert(offsetof(QuoteSnapshot, AskVolume) == 729, "");
static_assert(sizeof(QuoteSnapshot::BidPrice) == 160, "");
static_assert(sizeof(QuoteSnapshot::BidVolume) == 160, "");
static_assert(sizeof(QuoteSnapshot::AskPrice) == 160, "");
static_assert(sizeof(QuoteSnapshot::AskVolume) == 160, "");
static_assert(offsetof(QuoteSnapshot, ImpliedBidPrice) == 889, "");
static_assert(offsetof(QuoteSnapshot, ImpliedBidVolume) == 897, "");
static_assert(offsetof(QuoteSnapshot, ImpliedAskPrice) == 905, "");
static_assert(offsetof(QuoteSnapshot, ImpliedAskVolume) == 913, "");
static_assert(offsetof(QuoteSnapshot, PreDelta) == 921, "");
static_assert(offsetof(QuoteSnapshot, CurrDelta) == 929, "");
static_assert(offsetof(QuoteSnapshot, InsideVolume) == 937, "");
static_assert(offsetof(QuoteSnapshot, OutsideVolume) == 945, "");
static_assert(offsetof(QuoteSnapshot, TurnoverRate) == 953, "");
static_assert(offsetof(QuoteSnapshot, Reserved961) == 961, "");
static_assert(offsetof(QuoteSnapshot, PERatio) == 969, "");
static_assert(offsetof(QuoteSnapshot, TotalValue) == 977, "");
static_assert(offsetof(QuoteSnapshot, NegotiableValue) == 985, "");
static_assert(offsetof(QuoteSnapshot, Reserved993) == 993, "");
static_assert(offsetof(QuoteSnapshot, ChangeSpeed) == 1001, "");
static_assert(offsetof(QuoteSnapshot, ChangeRate) == 1009, "");
static_assert(offsetof(QuoteSnapshot, ChangeValue) == 1017, "");
static_assert(offsetof(QuoteSnapshot, Swing) == 1025, "");
static_assert(offsetof(QuoteSnapshot, TotalBidVolume) == 1033, "");
static_assert(offsetof(QuoteSnapshot, TotalAskVolume) == 1041, "");
static_assert(sizeof(QuoteSnapshot) == 1049, "");

#endif  // NORVANE_VENDORAPI_TAPQUOTERECORDS_H_
