// Quote snapshots for tests: the bytes of a QuoteSnapshot written at the
// vendor's offsets, the table of which Tick member each offset fills, and
// checks of a delivered Tick against the bytes it came from. The offsets are
// written out here rather than taken from the vendor record declaration, so a
// wrong declaration shows too.
#ifndef NORVANE_TESTS_BRELVOX_QUOTESNAPSHOT_H_
#define NORVANE_TESTS_BRELVOX_QUOTESNAPSHOT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "standin/control/tapquote_control.h"
#include "tradeapi/tick.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace Testing {

using TradeApi::Tick;

inline constexpr size_t kSnapshotSize = 1049;
inline constexpr int kLevels = 20;

// --- Where each Tick member comes from ---
// A Tick has 50 members: 8 texts, 4 reserved int32s, 4 book arrays, and the
// 34 numbers below (24 doubles, 2 open interests, 8 volumes).

struct DoubleField {
    size_t offset;
    double Tick::*member;
    const char* name;
};
inline const DoubleField kDoubleFields[] = {
    {105, &Tick::PreClosePrice, "PreClosePrice"},
    {113, &Tick::PreSettlePrice, "PreSettlePrice"},
    {129, &Tick::OpenPrice, "OpenPrice"},
    {137, &Tick::LastPrice, "LastPrice"},
    {145, &Tick::HighPrice, "HighPrice"},
    {153, &Tick::LowPrice, "LowPrice"},
    {177, &Tick::UpperLimitPrice, "UpperLimitPrice"},
    {185, &Tick::LowerLimitPrice, "LowerLimitPrice"},
    {201, &Tick::Turnover, "Turnover"},
    {217, &Tick::AveragePrice, "AveragePrice"},
    {225, &Tick::ClosePrice, "ClosePrice"},
    {233, &Tick::SettlePrice, "SettlePrice"},
    {889, &Tick::ImpliedBidPrice, "ImpliedBidPrice"},
    {905, &Tick::ImpliedAskPrice, "ImpliedAskPrice"},
    {921, &Tick::PreDelta, "PreDelta"},
    {929, &Tick::CurrDelta, "CurrDelta"},
    {953, &Tick::TurnoverRate, "TurnoverRate"},
    {969, &Tick::PERatio, "PERatio"},
    {977, &Tick::TotalValue, "TotalValue"},
    {985, &Tick::NegotiableValue, "NegotiableValue"},
    {1001, &Tick::ChangeSpeed, "ChangeSpeed"},
    {1009, &Tick::ChangeRate, "ChangeRate"},
    {1017, &Tick::ChangeValue, "ChangeValue"},
    {1025, &Tick::Swing, "Swing"},
};

// Unsigned 64-bit counts that the Tick holds as doubles.
inline const DoubleField kCountFields[] = {
    {121, &Tick::PreOpenInterest, "PreOpenInterest"},
    {209, &Tick::OpenInterest, "OpenInterest"},
};

struct Int64Field {
    size_t offset;
    int64_t Tick::*member;
    const char* name;
};
inline const Int64Field kInt64Fields[] = {
    {193, &Tick::Volume, "Volume"},
    {241, &Tick::LastVolume, "LastVolume"},
    {897, &Tick::ImpliedBidVolume, "ImpliedBidVolume"},
    {913, &Tick::ImpliedAskVolume, "ImpliedAskVolume"},
    {937, &Tick::InsideVolume, "InsideVolume"},
    {945, &Tick::OutsideVolume, "OutsideVolume"},
    {1033, &Tick::TotalBidVolume, "TotalBidVolume"},
    {1041, &Tick::TotalAskVolume, "TotalAskVolume"},
};

struct PriceBook {
    size_t offset;  // of level 0; level i at offset + 8i
    double (Tick::*member)[kLevels];
    const char* name;
};
inline const PriceBook kPriceBooks[] = {
    {249, &Tick::BidPrice, "BidPrice"},
    {569, &Tick::AskPrice, "AskPrice"},
};

struct VolumeBook {
    size_t offset;
    int64_t (Tick::*member)[kLevels];
    const char* name;
};
inline const VolumeBook kVolumeBooks[] = {
    {409, &Tick::BidVolume, "BidVolume"},
    {729, &Tick::AskVolume, "AskVolume"},
};

using TextMember = std::string Tick::*;
inline const TextMember kTextMembers[] = {
    &Tick::InstrumentID, &Tick::ExchangeID, &Tick::ExchangeInstrumentID, &Tick::ProductID,
    &Tick::TradeDate,    &Tick::UpdateTime, &Tick::ReservedText,         &Tick::QuoteDate};
using Int32Member = int32_t Tick::*;
inline const Int32Member kInt32Members[] = {&Tick::ReservedInt1, &Tick::ReservedInt2,
                                            &Tick::ReservedInt3, &Tick::ReservedInt4};

inline uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The bytes of one QuoteSnapshot, written at the vendor's offsets.
class Snapshot {
public:
    Snapshot() : bytes_(kSnapshotSize, '\0') {}

    // Writes the text's bytes only; the caller leaves room for a terminator
    // where the field needs one.
    void Text(size_t offset, const std::string& text) {
        std::memcpy(&bytes_[offset], text.data(), text.size());
    }
    void Fill(size_t offset, size_t width, char value) {
        std::memset(&bytes_[offset], value, width);
    }
    void Double(size_t offset, double value) {
        VendorApi::internal::StoreDouble(&bytes_[offset], value);
    }
    void Int64(size_t offset, int64_t value) {
        VendorApi::internal::StoreInt64(&bytes_[offset], value);
    }
    void Uint64(size_t offset, uint64_t value) {
        VendorApi::internal::StoreUint64(&bytes_[offset], value);
    }

    double DoubleAt(size_t offset) const {
        return VendorApi::internal::LoadDouble(&bytes_[offset]);
    }
    int64_t Int64At(size_t offset) const { return VendorApi::internal::LoadInt64(&bytes_[offset]); }
    uint64_t Uint64At(size_t offset) const {
        return VendorApi::internal::LoadUint64(&bytes_[offset]);
    }

    // Every number of the snapshot a value of its own, derived from `seed` and
    // its offset, so that a value read from a neighbouring field shows.
    void SetDistinctNumbers(int64_t seed) {
        for (const DoubleField& field : kDoubleFields) {
            Double(field.offset, static_cast<double>(seed * 10000) + field.offset + 0.25);
        }
        for (const DoubleField& field : kCountFields) {
            Uint64(field.offset, static_cast<uint64_t>(seed) * 1000003u + field.offset);
        }
        for (const Int64Field& field : kInt64Fields) {
            Int64(field.offset, -(seed * 100000 + static_cast<int64_t>(field.offset)));
        }
        for (int level = 0; level < kLevels; ++level) {
            for (const PriceBook& book : kPriceBooks) {
                size_t offset = book.offset + 8 * level;
                Double(offset, static_cast<double>(seed * 10000) + offset + 0.5);
            }
            for (const VolumeBook& book : kVolumeBooks) {
                size_t offset = book.offset + 8 * level;
                Int64(offset, seed * 100000 + static_cast<int64_t>(offset));
            }
        }
    }

    void SetCodes(const std::string& exchange, char commodityType, const std::string& product,
                  const std::string& contract) {
        Fill(0, 34, '\0');
        Text(0, exchange);
        bytes_[11] = commodityType;
        Text(12, product);
        Text(23, contract);
    }

    // The stamp field is 24 bytes wide: a longer text is cut to 24 bytes,
    // which then carry no terminator.
    void SetStamp(const std::string& text) {
        Fill(81, 24, '\0');
        Text(81, text.substr(0, 24));
    }

    int32_t Fire() const {
        return TapStandIn_FireQuote(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
    }
    const char* Data() const { return bytes_.data(); }

private:
    std::vector<char> bytes_;
};

// Every number of `tick` against the bytes of `snapshot`, bit for bit.
inline void ExpectNumbersOf(const Snapshot& snapshot, const Tick& tick) {
    for (const DoubleField& field : kDoubleFields) {
        EXPECT_EQ(Bits(tick.*field.member), Bits(snapshot.DoubleAt(field.offset))) << field.name;
    }
    for (const DoubleField& field : kCountFields) {
        EXPECT_EQ(tick.*field.member, static_cast<double>(snapshot.Uint64At(field.offset)))
            << field.name;
    }
    for (const Int64Field& field : kInt64Fields) {
        EXPECT_EQ(tick.*field.member, snapshot.Int64At(field.offset)) << field.name;
    }
    for (int level = 0; level < kLevels; ++level) {
        for (const PriceBook& book : kPriceBooks) {
            EXPECT_EQ(Bits((tick.*book.member)[level]),
                      Bits(snapshot.DoubleAt(book.offset + 8 * level)))
                << book.name << "[" << level << "]";
        }
        for (const VolumeBook& book : kVolumeBooks) {
            EXPECT_EQ((tick.*book.member)[level], snapshot.Int64At(book.offset + 8 * level))
                << book.name << "[" << level << "]";
        }
    }
}

// All 50 members equal, doubles bit for bit (so unset NaNs compare equal).
inline void ExpectSameTick(const Tick& actual, const Tick& expected) {
    for (TextMember member : kTextMembers) {
        EXPECT_EQ(actual.*member, expected.*member);
    }
    for (Int32Member member : kInt32Members) {
        EXPECT_EQ(actual.*member, expected.*member);
    }
    for (const DoubleField& field : kDoubleFields) {
        EXPECT_EQ(Bits(actual.*field.member), Bits(expected.*field.member)) << field.name;
    }
    for (const DoubleField& field : kCountFields) {
        EXPECT_EQ(Bits(actual.*field.member), Bits(expected.*field.member)) << field.name;
    }
    for (const Int64Field& field : kInt64Fields) {
        EXPECT_EQ(actual.*field.member, expected.*field.member) << field.name;
    }
    for (int level = 0; level < kLevels; ++level) {
        for (const PriceBook& book : kPriceBooks) {
            EXPECT_EQ(Bits((actual.*book.member)[level]), Bits((expected.*book.member)[level]))
                << book.name << "[" << level << "]";
        }
        for (const VolumeBook& book : kVolumeBooks) {
            EXPECT_EQ((actual.*book.member)[level], (expected.*book.member)[level])
                << book.name << "[" << level << "]";
        }
    }
}

// The members no quote writes hold what a new Tick holds.
inline void ExpectReservedDefaults(const Tick& tick) {
    EXPECT_EQ(tick.ReservedText, "");
    EXPECT_EQ(tick.ReservedInt1, INT32_MIN);
    EXPECT_EQ(tick.ReservedInt2, INT32_MIN);
    EXPECT_EQ(tick.ReservedInt3, INT32_MIN);
    EXPECT_EQ(tick.ReservedInt4, 14);
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_QUOTESNAPSHOT_H_
