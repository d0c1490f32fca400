// Any bytes as a few commodity rows followed by one contract row: the rows go
// into a commodity cache as an open stores them, the contract becomes an
// instrument completed from that cache. Properties: the latest row with the
// contract's exchange, commodity type and commodity decides the sizes and the
// name (its name followed by the contract code); without one the contract
// keeps its own name and sizes of 0.0.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "brelvox/v9.3.0.1_20160406/commoditycache.h"
#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/traderecords_fuzz.h"
#include "utils/encodingconvert.h"
#include "vendorapi/internal/unaligned.h"

namespace {

using Norvane::Fuzzing::FieldText;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Norvane;
    using Commodity = ITapTrade::TapAPICommodityInfo;
    if (size == 0) {
        return 0;
    }
    const bool isUtf8 = (data[0] & 0x80) != 0;
    const size_t rows = data[0] & 0x07;
    ++data;
    --size;

    TradeApi::CommodityCache cache;
    const Commodity* latest = nullptr;
    std::unique_ptr<Fuzzing::RecordOf<Commodity>> kept[8];
    for (size_t i = 0; i < rows && size >= sizeof(Commodity); ++i) {
        kept[i].reset(new Fuzzing::RecordOf<Commodity>(data, sizeof(Commodity)));
        cache.Store(kept[i]->Get());
        data += sizeof(Commodity);
        size -= sizeof(Commodity);
    }
    Fuzzing::RecordOf<ContractRecord> contractBytes(data, size);
    const ContractRecord& contract = contractBytes.Get();
    for (const auto& row : kept) {
        if (row && row->Get().CommodityType == contract.CommodityType &&
            FieldText(row->Get().ExchangeCode, 11) == FieldText(contract.ExchangeCode, 11) &&
            FieldText(row->Get().CommodityCode, 11) == FieldText(contract.CommodityCode, 11)) {
            latest = &row->Get();
        }
    }

    TradeApi::Instrument instrument = TradeApi::ToInstrument(contract, isUtf8);
    const std::string ownName = instrument.InstrumentName;
    TradeApi::CompleteFromCache(cache, contract, isUtf8, instrument);

    FUZZ_CHECK(instrument.InstrumentID == FieldText(contract.ContractCode, 11));
    if (latest == nullptr) {
        FUZZ_CHECK(instrument.InstrumentName == ownName);
        FUZZ_CHECK(SameBits(instrument.ContractSize, 0.0) && SameBits(instrument.TickSize, 0.0));
        return 0;
    }
    std::string name = FieldText(latest->CommodityName, sizeof(latest->CommodityName));
    if (isUtf8) {
        name = Utils::GbkToUtf8(name.c_str());
    }
    FUZZ_CHECK(instrument.InstrumentName == name + instrument.InstrumentID);
    FUZZ_CHECK(SameBits(instrument.ContractSize,
                        VendorApi::internal::LoadDouble(latest->ContractSize)));
    FUZZ_CHECK(SameBits(instrument.TickSize, VendorApi::internal::LoadDouble(latest->TickSize)));
    return 0;
}
