// Any record bytes as the vendor's packed quote snapshot, converted to a Tick
// as the market adapter converts each quote. Properties: every number of the
// Tick is the number at its offset, bit for bit; the texts are bounded reads
// of their fields; and a conversion into a reused Tick equals a fresh one.
// The offsets and checks are the adapter tests' own (tests/brelvox).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"
#include "fuzz/fuzzcheck.h"
#include "tests/brelvox/quotesnapshot.h"

namespace {

using Norvane::Testing::Snapshot;
using Norvane::TradeApi::Tick;

// The checks report through GoogleTest; outside a running test a failure
// lands in the ad hoc result, which is looked at after each input.
bool ChecksFailed() {
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
}

std::string Bounded(const char* field, size_t width) {
    return std::string(field, strnlen(field, width));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC0", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    const size_t used = size < Testing::kSnapshotSize ? size : Testing::kSnapshotSize;
    Snapshot snapshot;
    snapshot.Text(0, std::string(reinterpret_cast<const char*>(data), used));
    // The record alone in a block of its own size, so a read past it shows.
    std::unique_ptr<char[]> record(new char[sizeof(::QuoteSnapshot)]);
    static_assert(sizeof(::QuoteSnapshot) == Testing::kSnapshotSize, "");
    std::memcpy(record.get(), snapshot.Data(), Testing::kSnapshotSize);
    const auto& quote = *reinterpret_cast<const ::QuoteSnapshot*>(record.get());

    Tick fresh;
    TradeApi::ToTick(quote, fresh);
    Testing::ExpectNumbersOf(snapshot, fresh);
    Testing::ExpectReservedDefaults(fresh);

    // The adapter keeps one Tick and converts each quote into it.
    static Tick reused;
    TradeApi::ToTick(quote, reused);
    Testing::ExpectSameTick(reused, fresh);
    FUZZ_CHECK(!ChecksFailed());

    FUZZ_CHECK(fresh.ExchangeID == Bounded(quote.ExchangeCode, sizeof(quote.ExchangeCode)));
    FUZZ_CHECK(fresh.ProductID == Bounded(quote.CommodityCode, sizeof(quote.CommodityCode)));
    FUZZ_CHECK(fresh.InstrumentID == Bounded(quote.ContractCode, sizeof(quote.ContractCode)));
    FUZZ_CHECK(fresh.ExchangeInstrumentID == fresh.InstrumentID);
    FUZZ_CHECK(fresh.QuoteDate == fresh.TradeDate);
    return 0;
}
