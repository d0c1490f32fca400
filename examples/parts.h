// The demo's two parts, each opening its own adapter on the simulated venue.
#ifndef NORVANE_EXAMPLES_PARTS_H_
#define NORVANE_EXAMPLES_PARTS_H_

#include "examples/options.h"

enum class RunResult { Done, Interrupted, Failed };

// Subscribes the instruments and prints reports and ticks until enough ticks
// came or Ctrl-C; fails, naming the instrument, when every subscription is
// refused or no tick comes within the wait.
RunResult RunMarket(const Connection& connection, const MarketOptions& options);

// Places an order that fills and one that it cancels, prints their reports,
// then the five queries as tables.
RunResult RunTrade(const Connection& connection, const TradeOptions& options);

// True once Ctrl-C was pressed.
bool Interrupted();

#endif  // NORVANE_EXAMPLES_PARTS_H_
