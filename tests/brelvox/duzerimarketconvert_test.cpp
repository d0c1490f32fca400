// Quote snapshots to Ticks as a host receives them: snapshot bytes are built
// here at the vendor's offsets, fired through the stand-in quote library and
// compared with what MarketListener::OnTick is handed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"
#include "marketfixture.h"
#include "quotesnapshot.h"
#include "utils/datetime.h"
#include "utils/scoped_time_zone.h"

namespace Norvane {
namespace Testing {
namespace {

// Matches the stamp layout "YYYY-MM-DD hh:mm:ss.ffffff" and is given to Utils::DateTime, so
// expected texts are worked out the same way the stamps are written.
const std::string kStampFormat = "%4d-%2d-%2d %2d:%2d:%2d.%6d";

// A snapshot as a venue would send it for one contract.
Snapshot QuoteOfCopper() {
    Snapshot snapshot;
    snapshot.SetCodes("SHFE", 'F', "cu", "cu1812");
    snapshot.SetStamp("2018-07-16 21:05:09.123456");
    // ExpectNumbersOf later compares every number this sets with the converted Tick.
    snapshot.SetDistinctNumbers(1);
    return snapshot;
}

// Records where each Tick handed to OnTick lives, besides what the fixture's
// listener records.
class TickAddressListener : public RecordingMarketListener {
public:
    // Records the address under the lock before passing the tick on: OnTick runs on the vendor's
    // callback thread while the test thread reads Addresses().
    void OnTick(const Tick& tick) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            addresses_.push_back(&tick);
        }
        RecordingMarketListener::OnTick(tick);
    }
    // Returns a copy taken under the lock, so callers can walk it while further quotes arrive.
    std::vector<const Tick*> Addresses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return addresses_;
    }

private:
    // Mutable so the const Addresses() can lock it.
    mutable std::mutex mutex_;
    std::vector<const Tick*> addresses_;
};

class QuoteToTickTest : public MarketTest {
protected:
    // Fires one snapshot and returns the Tick it gave, failing when there is
    // not exactly one.
    Tick Convert(const Snapshot& snapshot) {
        // Clears first so the single Tick counted belongs to this snapshot; Deliver() is the wait
        // that lets the callback thread hand it over before the listener is read.
        listener_.Clear();
        EXPECT_EQ(snapshot.Fire(), STANDIN_OK);
        Deliver();
        std::vector<Tick> ticks = listener_.Ticks();
        EXPECT_EQ(ticks.size(), 1u);
        // A default Tick keeps the field checks running after a miscount, so they fail with values
        // instead of reading an empty vector.
        return ticks.empty() ? Tick() : ticks.front();
    }
};

// Tests whose expected texts hold wall-clock fields.
class QuoteTimeTest : public QuoteToTickTest {
protected:
    // As a member it is set before each test body and undone with the fixture, so literal dates
    // such as "20180716" hold whatever zone the host runs in.
    ScopedTimeZone utc_{"UTC0"};
};

TEST_F(QuoteTimeTest, FullSnapshotIsConvertedFieldByField) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    const Snapshot snapshot = QuoteOfCopper();

    const Tick tick = Convert(snapshot);

    EXPECT_EQ(tick.InstrumentID, "cu1812");
    EXPECT_EQ(tick.ExchangeInstrumentID, "cu1812");
    EXPECT_EQ(tick.ExchangeID, "SHFE");
    EXPECT_EQ(tick.ProductID, "cu");
    EXPECT_EQ(tick.TradeDate, "20180716");
    EXPECT_EQ(tick.UpdateTime, "21:05:09");
    EXPECT_EQ(tick.QuoteDate, "20180716");
    // Compares each number written into the snapshot with its Tick field.
    ExpectNumbersOf(snapshot, tick);
    ExpectReservedDefaults(tick);
}

TEST_F(QuoteTimeTest, TimeStampGivesTradeDateUpdateTimeAndQuoteDate) {
    struct Case {
        const char* stamp;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        // 26 characters, of which the field holds the first 24.
        {"2018-07-16 21:05:09.123456", "20180716", "21:05:09"},
        {"2018-07-16 21:05:09.123", "20180716", "21:05:09"},
        {"2018-07-16 21:05:09", "20180716", "21:05:09"},
        // The fraction never carries into the seconds.
        {"1999-12-31 23:59:59.999999", "19991231", "23:59:59"},
        {"2018-07-16", "20180716", "00:00:00"},
        // Fields not read count as 0: day 0 is the last day of June.
        {"2018-07", "20180630", "00:00:00"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    // One snapshot is reused, so only the stamp differs between cases and every difference in the
    // texts comes from it.
    Snapshot snapshot = QuoteOfCopper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        snapshot.SetStamp(c.stamp);
        const Tick tick = Convert(snapshot);
        EXPECT_EQ(tick.TradeDate, c.date);
        EXPECT_EQ(tick.UpdateTime, c.time);
        EXPECT_EQ(tick.QuoteDate, c.date);
    }
}

TEST_F(QuoteTimeTest, EmptyTimeStampStillDeliversTheTextsDateTimeGivesForIt) {
    // Expected texts come from DateTime itself, not from literals, so the test asks only that the
    // adapter give what DateTime gives for an empty stamp.
    const Utils::DateTime empty(std::string(), kStampFormat);
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    snapshot.SetStamp("");

    const Tick tick = Convert(snapshot);

    EXPECT_EQ(tick.TradeDate, empty.ToString("%Y%m%d"));
    EXPECT_EQ(tick.UpdateTime, empty.ToString("%H:%M:%S"));
    EXPECT_EQ(tick.QuoteDate, tick.TradeDate);
    EXPECT_EQ(tick.InstrumentID, "cu1812");
    ExpectNumbersOf(snapshot, tick);
}

// The vendor's callback thread converts the quotes: a zone the host changes
// between two quotes of one date is followed there from the next quote on.
TEST_F(QuoteToTickTest, TimeTextsFollowAZoneChangedBetweenQuotesOfOneDate) {
    struct Case {
        const char* zone;
    };
    // A summer night: with daylight saving the local time is already the next day.
    const Case cases[] = {{"UTC0"}, {"EST5EDT"}, {"CST-8"}, {"EST5EDT"}, {"UTC0"}};
    // Late evening UTC, so zones a few hours east or west can put the local date on a different
    // day.
    const std::string stamp = "2018-07-16 23:30:00.250";
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    snapshot.SetStamp(stamp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Created inside the loop: each case sets its zone and restores the previous one when the
        // iteration ends.
        ScopedTimeZone zone(c.zone);
        // Built after the zone is set, so the expected date and time are those of the zone active
        // while the quote is converted.
        const Utils::DateTime expected(stamp, kStampFormat);
        const Tick tick = Convert(snapshot);
        EXPECT_EQ(tick.TradeDate, expected.ToString("%Y%m%d"));
        EXPECT_EQ(tick.UpdateTime, expected.ToString("%H:%M:%S"));
        EXPECT_EQ(tick.QuoteDate, tick.TradeDate);
    }
}

TEST_F(QuoteToTickTest, CodesAreStoredAsTheVendorSentThem) {
    struct Case {
        const char* name;
        std::string exchange;
        std::string product;
        std::string contract;
    };
    // The 10-byte codes and the empty codes check that neither long nor empty texts are cut or
    // padded on the way into the Tick.
    const Case cases[] = {
        {"short codes", "SHFE", "cu", "cu1812"},
        {"codes of 10 bytes", "EXCHANGE10", "PRODUCT_10", "CONTRACT10"},
        {"empty codes", "", "", ""},
        {"bytes above 0x7F, no code-page conversion", "\xD6\xA3\xC9\xCC", "\xC3\xDE",
         "\xC3\xDE"
         "1901"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The commodity type stays 'F' so only the three codes change from case to case.
        snapshot.SetCodes(c.exchange, 'F', c.product, c.contract);
        const Tick tick = Convert(snapshot);
        EXPECT_EQ(tick.ExchangeID, c.exchange);
        EXPECT_EQ(tick.ProductID, c.product);
        EXPECT_EQ(tick.InstrumentID, c.contract);
        EXPECT_EQ(tick.ExchangeInstrumentID, c.contract);
    }
}

TEST_F(QuoteToTickTest, BytesTheTickDoesNotHoldChangeNothing) {
    struct Range {
        size_t offset;
        size_t width;
    };
    // The commodity type, the rest of the key, and the three gaps among the
    // numbers.
    const Range unread[] = {{11, 1}, {34, 47}, {161, 16}, {961, 8}, {993, 8}};
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    // The baseline against which every filled snapshot must give an identical Tick.
    const Tick plain = Convert(QuoteOfCopper());
    for (char fill : {'\x5A', '\xFF', 'O'}) {
        // The cast through unsigned char makes '\xFF' trace as 255 rather than -1.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(fill)));
        // A fresh snapshot for each fill, so only the listed ranges differ from the baseline.
        Snapshot changed = QuoteOfCopper();
        for (const Range& range : unread) {
            changed.Fill(range.offset, range.width, fill);
        }
        ExpectSameTick(Convert(changed), plain);
    }
}

TEST_F(QuoteToTickTest, LastBookLevelsComeFromTheEndOfEachArray) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    // Built without QuoteOfCopper, so every number other than the two written here stays zero.
    Snapshot snapshot;
    snapshot.SetCodes("SHFE", 'F', "cu", "cu1812");
    // The test expects the double at offset 401 to arrive in BidPrice[19].
    snapshot.Double(401, 51230.5);
    // The test expects the 64-bit value at offset 881 to arrive in AskVolume[19].
    snapshot.Int64(881, 987654321);

    const Tick tick = Convert(snapshot);

    EXPECT_EQ(tick.BidPrice[19], 51230.5);
    EXPECT_EQ(tick.AskVolume[19], 987654321);
    // Their neighbours in the snapshot are zero.
    EXPECT_EQ(tick.BidPrice[18], 0.0);
    EXPECT_EQ(tick.BidVolume[0], 0);
    EXPECT_EQ(tick.AskVolume[18], 0);
    EXPECT_EQ(tick.ImpliedBidPrice, 0.0);
}

TEST_F(QuoteToTickTest, OpenInterestsAreUnsignedCountsMadeDoubles) {
    struct Case {
        uint64_t count;
        double value;
    };
    // 2^53 + 1 has no exact double and rounds to 2^53; 2^63 read as signed would give -2^63;
    // UINT64_MAX rounds up to 2^64.
    const Case cases[] = {
        {0, 0.0},
        {123456789, 123456789.0},
        {(1ull << 53) + 1, std::ldexp(1.0, 53)},  // nearest double
        {1ull << 63, std::ldexp(1.0, 63)},        // not -2^63
        {UINT64_MAX, std::ldexp(1.0, 64)},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Both offsets get the same count, so the test does not tell which offset feeds which of
        // the two open-interest fields.
        snapshot.Uint64(121, c.count);
        snapshot.Uint64(209, c.count);
        const Tick tick = Convert(snapshot);
        EXPECT_EQ(tick.PreOpenInterest, c.value);
        EXPECT_EQ(tick.OpenInterest, c.value);
    }
}

TEST_F(QuoteToTickTest, VolumesAreCopiedBitForBit) {
    const uint64_t patterns[] = {0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull,
                                 0xFEDCBA9876543210ull, 0x7FFFFFFFFFFFFFFFull, 0};
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    for (uint64_t pattern : patterns) {
        SCOPED_TRACE(pattern);
        int64_t value;
        // Copies the bits instead of converting, so 0x8000000000000000 becomes INT64_MIN without
        // any out-of-range conversion.
        std::memcpy(&value, &pattern, sizeof(value));
        for (const Int64Field& field : kInt64Fields) {
            snapshot.Int64(field.offset, value);
        }
        for (const VolumeBook& book : kVolumeBooks) {
            for (int level = 0; level < kLevels; ++level) {
                // Each book is kLevels consecutive 8-byte entries starting at book.offset.
                snapshot.Int64(book.offset + 8 * level, value);
            }
        }
        const Tick tick = Convert(snapshot);
        for (const Int64Field& field : kInt64Fields) {
            EXPECT_EQ(tick.*field.member, value) << field.name;
        }
        for (const VolumeBook& book : kVolumeBooks) {
            for (int level = 0; level < kLevels; ++level) {
                EXPECT_EQ((tick.*book.member)[level], value) << book.name << "[" << level << "]";
            }
        }
    }
}

TEST_F(QuoteToTickTest, PricesAreCopiedWithoutTestOrScaling) {
    // The values include a negative zero, both infinities, TradeApi::UnsetDouble and 1e-308, which
    // lies below the smallest normal double; each must reach the Tick unchanged.
    const double patterns[] = {-0.0, HUGE_VAL, -HUGE_VAL, TradeApi::UnsetDouble, 1e-308, -1.5};
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot snapshot = QuoteOfCopper();
    for (double pattern : patterns) {
        SCOPED_TRACE(pattern);
        for (const DoubleField& field : kDoubleFields) {
            snapshot.Double(field.offset, pattern);
        }
        for (const PriceBook& book : kPriceBooks) {
            for (int level = 0; level < kLevels; ++level) {
                snapshot.Double(book.offset + 8 * level, pattern);
            }
        }
        ExpectNumbersOf(snapshot, Convert(snapshot));
    }
}

TEST_F(QuoteToTickTest, EveryTickKeepsTheReservedDefaults) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot full = QuoteOfCopper();
    Snapshot ones;
    // With every byte 0x01 no text finds a terminator, yet the reserved fields must still keep
    // their defaults.
    ones.Fill(0, kSnapshotSize, '\x01');  // no text terminated, every number non-zero
    for (const Snapshot* snapshot : {&full, &ones}) {
        ExpectReservedDefaults(Convert(*snapshot));
    }
}

TEST_F(QuoteToTickTest, SecondQuoteLeavesNothingOfTheFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot first = QuoteOfCopper();
    // The first quote's codes are longer than the second's, so any bytes left over from it would
    // show in the second Tick's shorter texts.
    first.SetCodes("EXCHANGE10", 'F', "PRODUCT_10", "CONTRACT10");
    Snapshot second;
    second.SetCodes("DCE", 'O', "m", "m1901");
    second.SetStamp("2019-01-02 03:04:05.000006");
    // A seed unlike the first quote's, so the second Tick's numbers can be told apart from the
    // first's.
    second.SetDistinctNumbers(-7);

    listener_.Clear();
    // Both are fired before a single Deliver, so the adapter converts them one right after the
    // other.
    ASSERT_EQ(first.Fire(), STANDIN_OK);
    ASSERT_EQ(second.Fire(), STANDIN_OK);
    Deliver();

    const std::vector<Tick> ticks = listener_.Ticks();
    ASSERT_EQ(ticks.size(), 2u);
    const Tick& tick = ticks[1];
    EXPECT_EQ(tick.ExchangeID, "DCE");
    EXPECT_EQ(tick.ProductID, "m");
    EXPECT_EQ(tick.InstrumentID, "m1901");
    EXPECT_EQ(tick.ExchangeInstrumentID, "m1901");
    const Utils::DateTime stamp("2019-01-02 03:04:05.000006", kStampFormat);
    EXPECT_EQ(tick.TradeDate, stamp.ToString("%Y%m%d"));
    EXPECT_EQ(tick.UpdateTime, stamp.ToString("%H:%M:%S"));
    ExpectNumbersOf(second, tick);
    ExpectReservedDefaults(tick);
}

TEST_F(QuoteToTickTest, QuoteWhileOpeningIsDropped) {
    // Opened without OpenReady: the login answer alone leaves the adapter opening, as the
    // assertion below confirms.
    market_->Open(ValidParams());
    ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    listener_.Clear();
    ASSERT_FALSE(market_->IsOpened());

    ASSERT_EQ(QuoteOfCopper().Fire(), STANDIN_OK);
    Deliver();
    // A dropped quote must raise no event at all, not even a failure report.
    EXPECT_TRUE(listener_.Events().empty()) << "dropped without a report";

    // The ready notice completes the open, after which the same quote is converted.
    ASSERT_EQ(TapStandIn_FireReadyNotice(), STANDIN_OK);
    ASSERT_EQ(QuoteOfCopper().Fire(), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Ticks().size(), 1u) << "once ready, quotes go through";
}

// OnTick is handed the adapter's own last Tick: one object inside the
// adapter, the same on every quote, overwritten by the next one.
class LastTickTest : public QuoteToTickTest {
protected:
    void SetUp() override {
        QuoteToTickTest::SetUp();
        // ticks_ replaces the fixture's listener, so every Tick is recorded here together with its
        // address.
        ticks_.Attach(market_.get());
        market_->SetListener(&ticks_);
    }

    // The Tick that OnTick was last handed, read in place.
    const Tick& Referenced() const { return *ticks_.Addresses().back(); }

    TickAddressListener ticks_;
};

TEST_F(LastTickTest, OnTickIsHandedTheSameTickInsideTheAdapterEveryTime) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Snapshot first = QuoteOfCopper();
    Snapshot second;
    second.SetCodes("DCE", 'O', "m", "m1901");
    second.SetDistinctNumbers(2);
    Snapshot third;
    third.SetCodes("CZCE", 'F', "SR", "SR901");
    third.SetDistinctNumbers(3);

    for (const Snapshot* snapshot : {&first, &second, &third}) {
        ASSERT_EQ(snapshot->Fire(), STANDIN_OK);
    }
    Deliver();

    const std::vector<const Tick*> addresses = ticks_.Addresses();
    ASSERT_EQ(addresses.size(), 3u);
    // All three quotes were handed the same object, each overwriting the last.
    EXPECT_EQ(addresses[1], addresses[0]);
    EXPECT_EQ(addresses[2], addresses[0]);
    // IMarket is the adapter's first base, so the object starts where the
    // export's pointer points; its size is all the test needs of the class.
    const auto* adapter = reinterpret_cast<const char*>(market_.get());
    const auto* tick = reinterpret_cast<const char*>(addresses[0]);
    // The address must fall entirely within the bytes of the adapter object.
    EXPECT_TRUE(tick >= adapter && tick + sizeof(Tick) <= adapter + sizeof(TradeApi::DUZEriMarket))
        << "the Tick lives inside the adapter object";
    // The referenced Tick now holds the last quote.
    EXPECT_EQ(Referenced().InstrumentID, "SR901");
    ExpectNumbersOf(third, Referenced());
}

TEST_F(LastTickTest, DroppedQuotesLeaveTheLastTickAsItWas) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    const Snapshot first = QuoteOfCopper();
    ASSERT_EQ(first.Fire(), STANDIN_OK);
    Deliver();
    ASSERT_EQ(ticks_.Addresses().size(), 1u);
    // A copy, because Referenced() keeps reading the adapter's own Tick; later checks prove it was
    // left as it was.
    const Tick delivered = Referenced();
    Snapshot other;
    other.SetCodes("DCE", 'O', "m", "m1901");
    other.SetDistinctNumbers(5);

    {
        SCOPED_TRACE("null snapshot");
        // A null snapshot with size 0 must be dropped without a Tick.
        ASSERT_EQ(TapStandIn_FireQuote(nullptr, 0), STANDIN_OK);
        Deliver();
        EXPECT_EQ(ticks_.Addresses().size(), 1u);
        ExpectSameTick(Referenced(), delivered);
    }
    {
        SCOPED_TRACE("after the vendor's disconnect notice");
        // After the disconnect notice the adapter is no longer open, so the quote that follows is
        // dropped.
        ASSERT_EQ(TapStandIn_FireDisconnectNotice(0), STANDIN_OK);
        ASSERT_EQ(other.Fire(), STANDIN_OK);
        Deliver();
        EXPECT_EQ(ticks_.Addresses().size(), 1u);
        ExpectSameTick(Referenced(), delivered);
    }
    {
        SCOPED_TRACE("opening again, logged in");
        // Reopened and logged in but with no ready notice, so the adapter is opening again and
        // quotes are still dropped.
        market_->Open(ValidParams());
        ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(other.Fire(), STANDIN_OK);
        Deliver();
        EXPECT_EQ(ticks_.Addresses().size(), 1u);
        ExpectSameTick(Referenced(), delivered);
    }
}

TEST_F(LastTickTest, ConversionRunsWithoutAListener) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ASSERT_EQ(QuoteOfCopper().Fire(), STANDIN_OK);
    Deliver();
    ASSERT_EQ(ticks_.Addresses().size(), 1u);
    Snapshot unheard;
    unheard.SetCodes("DCE", 'O', "m", "m1901");
    unheard.SetDistinctNumbers(9);

    // With no listener the adapter still converts, and the next check reads the result in place.
    market_->SetListener(nullptr);
    ASSERT_EQ(unheard.Fire(), STANDIN_OK);
    Deliver();
    // Restored before the checks so that Referenced() reads from ticks_, which still holds the one
    // address recorded earlier.
    market_->SetListener(&ticks_);

    EXPECT_EQ(ticks_.Addresses().size(), 1u);
    // The adapter's Tick holds the unheard quote even though OnTick was never called for it.
    EXPECT_EQ(Referenced().InstrumentID, "m1901");
    ExpectNumbersOf(unheard, Referenced());
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
