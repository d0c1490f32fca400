/*
 * Converts between the adapter's product records and the quote library's fixed-layout records.
 * Logon and contract-key records are zero-filled, then filled from the product's text fields. A
 * subscription answer becomes a QueryParams. A quote snapshot is copied field by field into a
 * caller-owned Tick, with numbers read through the unaligned loaders, because the vendor fields
 * are byte arrays rather than aligned values. ToTick runs the plain copy (ToTickExceptTime) first
 * and then writes the three time texts, so a caller can reuse one Tick across quotes.
 */
#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"

#include <cstring>

#include "brelvox/v9.3.0.1_20160406/commoditytype.h"
#include "brelvox/v9.3.0.1_20160406/vendorfields.h"
#include "utils/datetime.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace TradeApi {

namespace {

using VendorApi::internal::LoadDouble;
using VendorApi::internal::LoadInt64;
using VendorApi::internal::LoadUint64;

// The format every DateTimeStamp is parsed with; it is shared by all conversions, so it is built
// once rather than on each quote.
const std::string kStampFormat = Utils::DateTime::QuoteFormat;

// Open interests travel as unsigned counts; the Tick holds them as doubles.
double LoadCount(const char* field) {
    // Counts above 2^53 lose precision in the double; for example, 2^53 + 1 arrives as 2^53.
    return static_cast<double>(LoadUint64(field));
}

void ToBook(const QuoteSnapshot& quote, Tick& tick) {
    // Each book side has twenty levels, and the Tick's arrays and the snapshot's arrays must both
    // hold at least that many.
    for (size_t level = 0; level < 20; ++level) {
        tick.BidPrice[level] = LoadDouble(quote.BidPrice[level]);
        tick.BidVolume[level] = LoadInt64(quote.BidVolume[level]);
        tick.AskPrice[level] = LoadDouble(quote.AskPrice[level]);
        tick.AskVolume[level] = LoadInt64(quote.AskVolume[level]);
    }
}

// The texts of DateTime(stamp, kStampFormat).ToString("%Y%m%d") and
// ToString("%H:%M:%S"), written into the Tick's own strings: eight bytes each,
// which their short-string buffers hold without allocating.
void ToTimeTexts(const QuoteSnapshot& quote, Tick& tick) {
    // The stamp's array size is passed alongside the bytes, so the parse is given the field's
    // length rather than a terminator.
    Utils::DateTime::StampTexts(quote.DateTimeStamp, ArraySize(quote.DateTimeStamp), kStampFormat,
                                tick.TradeDate, tick.UpdateTime);
    // QuoteDate follows TradeDate. The comparison means quotes of the same day compare equal and
    // skip the copy, so only the first quote of a new date writes it.
    if (tick.QuoteDate != tick.TradeDate) {
        tick.QuoteDate = tick.TradeDate;  // a new date; quote after quote it stays the same
    }
}

}  // namespace

QuoteLogonRecord MakeQuoteLogonRecord(const OpenParams& params) {
    QuoteLogonRecord record;
    // Zero-filling leaves every unset byte zero, so a text shorter than its array stays terminated
    // and no stack bytes reach the vendor.
    std::memset(&record, 0, sizeof(record));
    CopyToCharArray(record.UserID, params.UserID);
    record.Flag21 = 'N';
    CopyToCharArray(record.Password, params.Password);
    record.Flag85 = 'N';
    return record;
}

QuoteContractKey MakeContractKey(const QueryParams& params) {
    QuoteContractKey key;
    // Zero-filling first matters for the same reason: codes shorter than their arrays must end in
    // zero bytes.
    std::memset(&key, 0, sizeof(key));
    CopyToCharArray(key.ExchangeCode, params.ExchangeID);
    key.CommodityType = ToCommodityType(params.ProductType);
    CopyToCharArray(key.CommodityCode, params.ProductID);
    CopyToCharArray(key.ContractCode, params.InstrumentID);
    key.Flag45 = 'N';
    key.Flag68 = 'N';
    return key;
}

QueryParams ToQueryParams(const QuoteSubscribeAnswerRecord* answer) {
    QueryParams params;
    // A null answer yields a default QueryParams with empty codes. ProductType is never taken from
    // the record, even when one is present.
    if (answer != nullptr) {
        params.ExchangeID = ReadCharArray(answer->ExchangeCode);
        params.ProductID = ReadCharArray(answer->CommodityCode);
        params.InstrumentID = ReadCharArray(answer->ContractCode);
    }
    return params;
}

void ToTick(const QuoteSnapshot& quote, Tick& tick) {
    // The copying part and the time part write disjoint members, so the order between them changes
    // nothing in the result.
    ToTickExceptTime(quote, tick);
    ToTimeTexts(quote, tick);
}

void ToTickExceptTime(const QuoteSnapshot& quote, Tick& tick) {
    // The contract code feeds both InstrumentID and ExchangeInstrumentID, so the two are always
    // equal in a converted Tick.
    AssignCharArray(tick.InstrumentID, quote.ContractCode);
    AssignCharArray(tick.ProductID, quote.CommodityCode);
    AssignCharArray(tick.ExchangeID, quote.ExchangeCode);
    AssignCharArray(tick.ExchangeInstrumentID, quote.ContractCode);

    tick.PreClosePrice = LoadDouble(quote.PreClosePrice);
    tick.PreSettlePrice = LoadDouble(quote.PreSettlePrice);
    // Both open interests go through LoadCount, unlike the volumes, which are signed 64-bit loads.
    tick.PreOpenInterest = LoadCount(quote.PreOpenInterest);
    tick.OpenPrice = LoadDouble(quote.OpenPrice);
    tick.LastPrice = LoadDouble(quote.LastPrice);
    tick.HighPrice = LoadDouble(quote.HighPrice);
    tick.LowPrice = LoadDouble(quote.LowPrice);
    tick.UpperLimitPrice = LoadDouble(quote.UpperLimitPrice);
    tick.LowerLimitPrice = LoadDouble(quote.LowerLimitPrice);
    tick.Volume = LoadInt64(quote.Volume);
    tick.Turnover = LoadDouble(quote.Turnover);
    tick.OpenInterest = LoadCount(quote.OpenInterest);
    tick.AveragePrice = LoadDouble(quote.AveragePrice);
    tick.ClosePrice = LoadDouble(quote.ClosePrice);
    tick.SettlePrice = LoadDouble(quote.SettlePrice);
    tick.LastVolume = LoadInt64(quote.LastVolume);
    ToBook(quote, tick);
    tick.ImpliedBidPrice = LoadDouble(quote.ImpliedBidPrice);
    tick.ImpliedBidVolume = LoadInt64(quote.ImpliedBidVolume);
    tick.ImpliedAskPrice = LoadDouble(quote.ImpliedAskPrice);
    tick.ImpliedAskVolume = LoadInt64(quote.ImpliedAskVolume);
    tick.PreDelta = LoadDouble(quote.PreDelta);
    tick.CurrDelta = LoadDouble(quote.CurrDelta);
    tick.InsideVolume = LoadInt64(quote.InsideVolume);
    tick.OutsideVolume = LoadInt64(quote.OutsideVolume);
    tick.TurnoverRate = LoadDouble(quote.TurnoverRate);
    tick.PERatio = LoadDouble(quote.PERatio);
    tick.TotalValue = LoadDouble(quote.TotalValue);
    tick.NegotiableValue = LoadDouble(quote.NegotiableValue);
    tick.ChangeSpeed = LoadDouble(quote.ChangeSpeed);
    tick.ChangeRate = LoadDouble(quote.ChangeRate);
    tick.ChangeValue = LoadDouble(quote.ChangeValue);
    tick.Swing = LoadDouble(quote.Swing);
    tick.TotalBidVolume = LoadInt64(quote.TotalBidVolume);
    tick.TotalAskVolume = LoadInt64(quote.TotalAskVolume);
}

}  // namespace TradeApi
}  // namespace Norvane
