// The library's only exports: the two functions a host creates adapters with.
#include "tradeapi/exports.h"
#include "brelvox/v9.3.0.1_20160406/duzerimarket.h"
#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "brelvox_export.h"

using Norvane::TradeApi::DUZEriMarket;
using Norvane::TradeApi::DUZEriTrade;
using Norvane::TradeApi::IMarket;
using Norvane::TradeApi::ITrade;

namespace {

// Replaces the base folder and makes the adapter; null when memory ran out on
// the way: nothing thrown leaves the library.
template <typename Adapter>
Adapter* Create(void (*setBaseFolder)(const char*), const char* folder) noexcept {
    try {
        setBaseFolder(folder);
        return new Adapter();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// `err` is neither read nor written. The folder replaces the process-wide base
// folder of every market adapter's next open.
extern "C" BRELVOX_EXPORT IMarket* Norvane_CreateMarketInstance(const char* folder, int* err) {
    (void)err;
    return Create<DUZEriMarket>(Norvane::TradeApi::SetMarketBaseFolder, folder);
}

// The same for trade adapters, with their own base folder.
extern "C" BRELVOX_EXPORT ITrade* Norvane_CreateTradeInstance(const char* folder, int* err) {
    (void)err;
    return Create<DUZEriTrade>(Norvane::TradeApi::SetTradeBaseFolder, folder);
}
