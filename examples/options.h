// The demo's command line: which parts run, the venue to use and what each
// part asks of it.
#ifndef NORVANE_EXAMPLES_OPTIONS_H_
#define NORVANE_EXAMPLES_OPTIONS_H_

#include <chrono>
#include <string>
#include <vector>

#include "tradeapi/params.h"

// The limits the parser holds the numbers to. A day of waiting is more than
// any venue takes to answer; a larger count would only overflow somewhere.
constexpr long kMinWaitSeconds = 1;
constexpr long kMaxWaitSeconds = 86400;
constexpr long kMinTicks = 1;
constexpr long kMaxTicks = 1000000000;

struct Connection {
    // The folder the vendor libraries keep their caches under (c/<user>_m/ for
    // the market adapter, c/<user>_t/ for the trade adapter); always ends in
    // '/' unless empty, which means the working folder.
    std::string folder = "brelvox-demo/";
    std::string host = "tcp://127.0.0.1:7171";
    std::string user = "demo";
    std::string password = "demo";
    // How long any one answer of the venue may take before the demo gives up:
    // an open, a subscription, the next tick, an order report, a query.
    std::chrono::seconds wait{10};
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
};

struct Options {
    bool help = false;
    bool runMarket = true;
    bool runTrade = true;
    Connection connection;
    MarketOptions market;
    TradeOptions trade;
};

// The synopsis and one line per option, for --help and after a malformed
// argument.
extern const char* const kUsage;

// Reads the command line into `options`. Returns what is wrong with it, naming
// the argument ("--ticks 0: ..."), or an empty text when nothing is. --help
// sets options.help and ends the reading.
std::string ParseOptions(int argc, const char* const* argv, Options& options);

// The instrument as the command line names it: "SHFE:cu:1809", with ":TYPE"
// after it unless it is a future ("NVX:CU:1809C50000:1").
std::string InstrumentText(const Norvane::TradeApi::QueryParams& instrument);

#endif  // NORVANE_EXAMPLES_OPTIONS_H_
