// The library's two exports: a host creates its adapters with these and owns
// what they return (delete through the interface closes the adapter first).
#ifndef NORVANE_TRADEAPI_EXPORTS_H_
#define NORVANE_TRADEAPI_EXPORTS_H_

#include "tradeapi/market.h"
#include "tradeapi/trade.h"

// `folder` is a NUL-terminated text (may be empty) that replaces the base
// folder of the vendor cache for every later open of a market adapter in the
// process; "C:/data/" gives "C:/data/c/<name>/". `err` is neither read nor
// written. The result is a new, closed adapter; null when memory ran out,
// the base folder then perhaps unchanged.
extern "C" Norvane::TradeApi::IMarket* Norvane_CreateMarketInstance(const char* folder, int* err);

// The same for trade adapters, whose base folder is their own: a market
// export does not change it, nor this one the market's.
extern "C" Norvane::TradeApi::ITrade* Norvane_CreateTradeInstance(const char* folder, int* err);

#endif  // NORVANE_TRADEAPI_EXPORTS_H_
