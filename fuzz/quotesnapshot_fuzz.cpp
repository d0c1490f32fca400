// Any record bytes as the vendor's packed quote snapshot, converted to a Tick
// as the market adapter converts each quote. Properties: every number of the
// Tick is the number at its offset, bit for bit; the texts are bounded reads
// of their fields; and a conversion into a reused Tick equals a fresh one.
// The offsets and checks are the adapter tests' own (tests/brelvox).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "brelvox/v9.3.0.1_20160406/duzerimarketconvert.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/traderecords_fuzz.h"
#include "fuzz/utczone.h"
#include "tests/brelvox/quotesnapshot.h"

namespace {

using Norvane::Testing::Snapshot;
using Norvane::TradeApi::Tick;

// The checks report through GoogleTest; outside a running test a failure
// lands in the ad hoc result, which is looked at after each input.
bool ChecksFailed() {
    return ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    // The record alone in a block of its own size, so a read past it shows.
    const Fuzzing::RecordOf<::QuoteSnapshot> record(data, size);
    static_assert(sizeof(::QuoteSnapshot) == Testing::kSnapshotSize, "");
    const ::QuoteSnapshot& quote = record.Get();
    Snapshot snapshot;
    snapshot.Text(0, std::string(record.At(0), Testing::kSnapshotSize));

    Tick fresh;
    TradeApi::ToTick(quote, fresh);
    Testing::ExpectNumbersOf(snapshot, fresh);
    Testing::ExpectReservedDefaults(fresh);

    // The adapter keeps one Tick and converts each quote into it.
    static Tick reused;
    TradeApi::ToTick(quote, reused);
    Testing::ExpectSameTick(reused, fresh);
    FUZZ_CHECK(!ChecksFailed());

    FUZZ_CHECK(fresh.ExchangeID == Fuzzing::FieldText(quote.ExchangeCode, sizeof(quote.ExchangeCode)));
    FUZZ_CHECK(fresh.ProductID == Fuzzing::FieldText(quote.CommodityCode, sizeof(quote.CommodityCode)));
    FUZZ_CHECK(fresh.InstrumentID == Fuzzing::FieldText(quote.ContractCode, sizeof(quote.ContractCode)));
    FUZZ_CHECK(fresh.ExchangeInstrumentID == fresh.InstrumentID);
    FUZZ_CHECK(fresh.QuoteDate == fresh.TradeDate);
    return 0;
}
