// The demo's command line: which parts run, the venue to use and what each
// part asks of it.
#ifndef NORVANE_EXAMPLES_OPTIONS_H_
#define NORVANE_EXAMPLES_OPTIONS_H_

#include <chrono>
#include <string>
#include <vector>

#include "tradeapi/params.h"

struct Connection {
    std::string folder = "brelvox-demo/";
    std::string host = "tcp://127.0.0.1:7171";
    std::string user = "demo";
    std::string password = "demo";
};

struct MarketOptions {
    long ticks = 20;
    std::vector<Norvane::TradeApi::QueryParams> instruments;
};

// The simulated venue's first book of NVX copper 1809 is 50000.00 bid,
// 50010.00 ask: a buy at the ask fills at once, one below the bid rests.
struct TradeOptions {
    Norvane::TradeApi::QueryParams instrument;
    double fillPrice = 50010.0;
    long fillLots = 2;
    double restPrice = 49900.0;
    long restLots = 1;
    // How long any one report may take before the demo gives up.
    std::chrono::milliseconds wait{10000};
};

struct Options {
    bool runMarket = true;
    bool runTrade = true;
    Connection connection;
    MarketOptions market;
    TradeOptions trade;
};

extern const char* const kUsage;

// False on an unknown option or a malformed value.
bool ParseOptions(int argc, char** argv, Options& options);

#endif  // NORVANE_EXAMPLES_OPTIONS_H_
