/*
 * Generates a reproducible price walk for one contract and writes each step into a zero-filled
 * quote snapshot. The constructor takes tick size, contract size and base price from the
 * catalogue, or random ones for an unlisted contract. It seeds the generator from the contract's
 * codes, so each contract always gets the same sequence. Next advances one step, then fills in the
 * statistics and the book. Every value comes from Random in a fixed order, so adding or moving a
 * draw shifts all later values. OpeningBook replays a fresh walk's first step.
 */
#include "standin/common/quotewalk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "standin/common/catalogue.h"
#include "standin/common/fields.h"
#include "standin/common/venueclock.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

using VendorApi::internal::StoreDouble;
using VendorApi::internal::StoreInt64;
using VendorApi::internal::StoreUint64;

uint64_t Fnv1a(uint64_t hash, const std::string& text) {
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001B3ull;
    }
    return (hash ^ 0xFF) * 0x100000001B3ull;  // a separator between the codes
}

// The separator after each code keeps differently split codes, such as "AB" then "C" against "A"
// then "BC", from hashing alike.
uint64_t SeedOf(const ContractCodes& codes) {
    uint64_t hash = 0xCBF29CE484222325ull;
    hash = Fnv1a(hash, codes.exchange);
    hash = Fnv1a(hash, std::string(1, codes.commodityType));
    hash = Fnv1a(hash, codes.commodity);
    return Fnv1a(hash, codes.contract);
}

}  // namespace

QuoteWalk::QuoteWalk(const ContractCodes& codes) : codes_(codes), random_(SeedOf(codes)) {
    const CatalogueCommodity* commodity =
        FindCommodity(codes.exchange, codes.commodityType, codes.commodity);
    if (commodity != nullptr) {
        tickSize_ = commodity->tickSize;
        contractSize_ = commodity->contractSize;
        // Copper, for example, gives 50000 / 10 = 5000 ticks.
        baseTicks_ = std::llround(commodity->basePrice / commodity->tickSize);
    } else {
        tickSize_ = kUnlistedTickSize;
        contractSize_ = kUnlistedContractSize;
        // This draw is the first taken from the generator, so every later value of an unlisted
        // contract comes one draw further along.
        baseTicks_ = Between(1000, 5000);
    }
    preOpenInterest_ = static_cast<uint64_t>(Between(10000, 60000));
    openInterest_ = preOpenInterest_;
}

// splitmix64: small, fast and the same on every compiler, unlike the
// standard library's distributions.
uint64_t QuoteWalk::Random() {
    uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Both ends are included and high must be at least low; Between(-2, 2) maps Random() % 5 onto
// -2..2.
int64_t QuoteWalk::Between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(Random() % static_cast<uint64_t>(high - low + 1));
}

void QuoteWalk::Next(QuoteSnapshot& out) {
    ++steps_;
    // The first step does not move, so the first last price is the base price unless the floor
    // below lifts it.
    const int64_t move = steps_ == 1 ? 0 : Between(-2, 2);
    // The book below the last price never reaches zero.
    lastTicks_ = std::max<int64_t>(kLevels + 1, (steps_ == 1 ? baseTicks_ : lastTicks_) + move);
    highTicks_ = steps_ == 1 ? lastTicks_ : std::max(highTicks_, lastTicks_);
    lowTicks_ = steps_ == 1 ? lastTicks_ : std::min(lowTicks_, lastTicks_);
    const int64_t lastVolume = Between(1, 20);
    volume_ += lastVolume;
    turnover_ += static_cast<double>(lastVolume) * Price(lastTicks_) * contractSize_;
    const int64_t interestChange = Between(-lastVolume, lastVolume);
    // Interest never goes below zero: 3 with a change of -5 gives 0. The step's volume then counts
    // as outside on a rise and as inside otherwise.
    openInterest_ = interestChange < 0 && static_cast<uint64_t>(-interestChange) > openInterest_
                        ? 0
                        : openInterest_ + static_cast<uint64_t>(interestChange);
    (move > 0 ? outsideVolume_ : insideVolume_) += lastVolume;

    // Zeroing first leaves every field that is not written below at zero.
    std::memset(&out, 0, sizeof(out));
    CopyToCharArray(out.ExchangeCode, codes_.exchange);
    out.CommodityType = codes_.commodityType;
    CopyToCharArray(out.CommodityCode, codes_.commodity);
    CopyToCharArray(out.ContractCode, codes_.contract);
    // The field holds 23 characters: the stamp keeps its milliseconds.
    CopyToCharArray(out.DateTimeStamp, VenueTimeText((steps_ - 1) * kStepMicros));
    WriteStatistics(out, lastVolume, move);
    WriteBook(out);
}

void QuoteWalk::WriteStatistics(QuoteSnapshot& out, int64_t lastVolume, int64_t move) const {
    const double preSettle = Price(baseTicks_);
    const double last = Price(lastTicks_);
    StoreDouble(out.PreClosePrice, preSettle);
    StoreDouble(out.PreSettlePrice, preSettle);
    StoreUint64(out.PreOpenInterest, preOpenInterest_);
    StoreDouble(out.OpenPrice, preSettle);
    StoreDouble(out.LastPrice, last);
    StoreDouble(out.HighPrice, Price(highTicks_));
    StoreDouble(out.LowPrice, Price(lowTicks_));
    // The limits are 10% of the base in whole ticks: 5000 ticks give 5500 and 4500.
    StoreDouble(out.UpperLimitPrice, Price(baseTicks_ + baseTicks_ / 10));
    StoreDouble(out.LowerLimitPrice, Price(baseTicks_ - baseTicks_ / 10));
    StoreInt64(out.Volume, volume_);
    StoreDouble(out.Turnover, turnover_);
    StoreUint64(out.OpenInterest, openInterest_);
    // volume_ is at least 1 after any step, so this never divides by zero.
    StoreDouble(out.AveragePrice, turnover_ / (static_cast<double>(volume_) * contractSize_));
    StoreInt64(out.LastVolume, lastVolume);
    StoreInt64(out.InsideVolume, insideVolume_);
    StoreInt64(out.OutsideVolume, outsideVolume_);
    StoreDouble(out.ChangeSpeed, Price(move));
    StoreDouble(out.ChangeValue, last - preSettle);
    StoreDouble(out.ChangeRate, (last - preSettle) / preSettle * 100.0);
    StoreDouble(out.Swing, (Price(highTicks_) - Price(lowTicks_)) / preSettle * 100.0);
}

// Best bid at the last price, best ask one tick above; each further level
// one tick away from the one before.
void QuoteWalk::WriteBook(QuoteSnapshot& out) {
    // With the floor of kLevels + 1 ticks, the deepest bid sits at least 2 ticks above zero.
    int64_t totalBid = 0;
    int64_t totalAsk = 0;
    for (int level = 0; level < kLevels; ++level) {
        const int64_t bidVolume = Between(1, 200);
        const int64_t askVolume = Between(1, 200);
        StoreDouble(out.BidPrice[level], Price(lastTicks_ - level));
        StoreInt64(out.BidVolume[level], bidVolume);
        StoreDouble(out.AskPrice[level], Price(lastTicks_ + 1 + level));
        StoreInt64(out.AskVolume[level], askVolume);
        totalBid += bidVolume;
        totalAsk += askVolume;
    }
    StoreInt64(out.TotalBidVolume, totalBid);
    StoreInt64(out.TotalAskVolume, totalAsk);
}

TopOfBook OpeningBook(const ContractCodes& codes) {
    // The walk is fresh and seeded from the codes alone, so this always matches the first book of
    // any new walk of these codes.
    QuoteWalk walk(codes);
    QuoteSnapshot first;
    walk.Next(first);
    return {VendorApi::internal::LoadDouble(first.BidPrice[0]),
            VendorApi::internal::LoadDouble(first.AskPrice[0])};
}

}  // namespace StandIn
}  // namespace Norvane
