/*
 * Reads the command line into Options for the demo: the valued flags, the --market and --trade
 * choices, and bare arguments, which are taken as instruments. Each value is checked by its own
 * parser (ParseWhole for counts, then ParsePrice, ParseInstrument and AsFolder). The first problem
 * found is returned as a message, which leaves Options partly filled. SetDefaults runs only after
 * every argument has parsed and fills in the instruments and the trade contract the user did not
 * give. InstrumentText writes an instrument back in the form ParseInstrument reads.
 */
#include "examples/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using Norvane::TradeApi::ProductKind;
using Norvane::TradeApi::QueryParams;

// This text is shown after the program name, both for --help and after a parse problem.
const char* const kUsage =
    "[--market] [--trade] [--ticks N] [EXCHANGE:COMMODITY:CONTRACT[:TYPE]]...\n"
    "    [--order EXCHANGE:COMMODITY:CONTRACT[:TYPE]] [--fill-price P] [--rest-price P]\n"
    "    [--wait SECONDS] [--folder DIR] [--host ADDRESS] [--user ID] [--password TEXT]\n"
    "  --market, --trade  run that part alone; without either both run, the market first\n"
    "  --ticks N          ticks the market part prints (20; 1 to 1000000000)\n"
    "  EXCHANGE:COMMODITY:CONTRACT[:TYPE]\n"
    "                     instruments the market part subscribes (SHFE:cu:1809 DCE:m:1809);\n"
    "                     TYPE 0 futures (the default), 1 options, 2 spots\n"
    "  --order ...        the trade part's contract (NVX:CU:1809)\n"
    "  --fill-price P     the price of the order that fills (50010)\n"
    "  --rest-price P     the price of the order that rests until it is cancelled (49900)\n"
    "  --wait SECONDS     how long the open, each subscription, the next tick, each order\n"
    "                     report and each query may take (10; 1 to 86400)\n"
    "  --folder DIR       the folder of the vendor libraries' caches (brelvox-demo)\n"
    "  --host ADDRESS     the venue (tcp://127.0.0.1:7171)\n"
    "  --user ID, --password TEXT  the login (demo, demo)\n"
    "  --help             this text";

namespace {

const char* const kInstrumentForm = "EXCHANGE:COMMODITY:CONTRACT[:TYPE] with TYPE 0, 1 or 2";

// "SHFE:cu:1809" or "SHFE:cu:1809:0" (the ProductKind: 0 futures, 1 options,
// 2 spots). Empty fields are taken as they are, for the adapter to refuse.
bool ParseInstrument(const std::string& text, QueryParams& params) {
    // 'SHFE:cu:1809:' yields four parts with an empty fourth, which the type check refuses; 'a:b'
    // yields two parts and is refused.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos) {
            break;
        }
        start = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4) {
        return false;
    }
    // Without a fourth part the kind is futures; with one, only a single digit from 0 to 2 is
    // accepted, so '01' and '3' fail.
    int32_t kind = ProductKind::Future;
    if (parts.size() == 4) {
        const std::string& type = parts[3];
        if (type.size() != 1 || type[0] < '0' || type[0] > '2') {
            return false;
        }
        kind = type[0] - '0';
    }
    params.ExchangeID = parts[0];
    params.ProductID = parts[1];
    params.InstrumentID = parts[2];
    params.ProductType = kind;
    return true;
}

// Decimal digits only, read no further than `max`: neither a sign nor a
// fraction nor a number past the range wraps around into it.
bool ParseWhole(const std::string& text, long min, long max, long& value) {
    // Example with max 86400: '90000' reaches 90000 on its fifth digit and is refused there, while
    // '007' reads as 7.
    if (text.empty()) {
        return false;
    }
    long read = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        read = read * 10 + (c - '0');
        // Checking after each digit refuses the text as soon as read passes max, so read never
        // grows far beyond it.
        if (read > max) {
            return false;
        }
    }
    if (read < min) {
        return false;
    }
    value = read;
    return true;
}

bool ParsePrice(const std::string& text, double& price) {
    char* end = nullptr;
    // strtod skips leading spaces and stops at the first character it cannot read. '12abc' leaves
    // end at 'a' and is refused, '1e400' gives infinity and fails isfinite, and '0' and '-5' fail
    // the positive test.
    double read = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(read) || !(read > 0.0)) {
        return false;
    }
    price = read;
    return true;
}

// The library appends "c/<user>_m/" to whatever it is given, so a folder
// named without its last '/' would become part of the next name.
std::string AsFolder(const std::string& text) {
    // 'brelvox-demo' becomes 'brelvox-demo/'; an empty text stays empty, and a text that already
    // ends in either separator is left as it is.
    if (text.empty() || text.back() == '/' || text.back() == '\\') {
        return text;
    }
    return text + '/';
}

void SetDefaults(Options& options, bool marketChosen, bool tradeChosen) {
    // Naming either part runs only the parts named; naming neither keeps the run flags Options
    // already holds.
    if (marketChosen || tradeChosen) {
        options.runMarket = marketChosen;
        options.runTrade = tradeChosen;
    }
    // Instruments given on the command line replace the two defaults entirely.
    if (options.market.instruments.empty()) {
        for (const char* text : {"SHFE:cu:1809", "DCE:m:1809"}) {
            QueryParams params;
            ParseInstrument(text, params);
            options.market.instruments.push_back(params);
        }
    }
    // The trade contract counts as given when its InstrumentID is non-empty.
    if (options.trade.instrument.InstrumentID.empty()) {
        ParseInstrument("NVX:CU:1809", options.trade.instrument);
    }
}

// An option and its value, for the messages.
std::string Named(const std::string& option, const std::string& value) {
    return option + " " + value + ": ";
}

}  // namespace

std::string ParseOptions(int argc, const char* const* argv, Options& options) {
    // These options take the next argument as their value; any other argument that starts with a
    // dash is unknown.
    const std::vector<std::string> valued = {"--ticks",      "--folder",     "--host",
                                             "--user",       "--password",   "--order",
                                             "--fill-price", "--rest-price", "--wait"};
    bool marketChosen = false;
    bool tradeChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help returns at once, so later arguments are never checked.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return "";
        }
        if (arg == "--market") {
            marketChosen = true;
            continue;
        }
        if (arg == "--trade") {
            tradeChosen = true;
            continue;
        }
        if (std::find(valued.begin(), valued.end(), arg) == valued.end()) {
            QueryParams params;
            // This is checked before ParseInstrument, so a mistyped flag gets its own message
            // rather than the instrument one.
            if (!arg.empty() && arg[0] == '-') {
                return "unknown option " + arg;
            }
            if (!ParseInstrument(arg, params)) {
                return arg + ": neither an option nor an instrument " + kInstrumentForm;
            }
            options.market.instruments.push_back(params);
            continue;
        }
        // A valued option as the last argument is an error, not a silent skip.
        if (i + 1 == argc) {
            return arg + " needs a value";
        }
        const std::string value = argv[++i];
        if (arg == "--ticks") {
            if (!ParseWhole(value, kMinTicks, kMaxTicks, options.market.ticks)) {
                return Named(arg, value) + "the count is a whole number from " +
                       std::to_string(kMinTicks) + " to " + std::to_string(kMaxTicks);
            }
        } else if (arg == "--wait") {
            long seconds = 0;
            if (!ParseWhole(value, kMinWaitSeconds, kMaxWaitSeconds, seconds)) {
                return Named(arg, value) + "the wait is a whole number of seconds from " +
                       std::to_string(kMinWaitSeconds) + " to " + std::to_string(kMaxWaitSeconds);
            }
            options.connection.wait = std::chrono::seconds(seconds);
        } else if (arg == "--fill-price" || arg == "--rest-price") {
            // One branch handles both prices: the reference picks which field ParsePrice writes on
            // success.
            double& price =
                arg == "--fill-price" ? options.trade.fillPrice : options.trade.restPrice;
            if (!ParsePrice(value, price)) {
                return Named(arg, value) + "the price is a number above 0";
            }
        } else if (arg == "--order") {
            if (!ParseInstrument(value, options.trade.instrument)) {
                return Named(arg, value) + "the contract is " + kInstrumentForm;
            }
        } else if (arg == "--folder") {
            // --folder always ends with a separator unless it is empty.
            options.connection.folder = AsFolder(value);
        } else if (arg == "--host") {
            options.connection.host = value;
        } else if (arg == "--user") {
            options.connection.user = value;
        } else if (arg == "--password") {
            options.connection.password = value;
        }
    }
    // The defaults come last, so they fill only what no argument set.
    SetDefaults(options, marketChosen, tradeChosen);
    return "";
}

std::string InstrumentText(const QueryParams& instrument) {
    std::string text =
        instrument.ExchangeID + ":" + instrument.ProductID + ":" + instrument.InstrumentID;
    // Futures are written without their kind, so 'SHFE:cu:1809:0' comes back as 'SHFE:cu:1809';
    // kind 1 adds ':1'.
    if (instrument.ProductType != ProductKind::Future) {
        text += ":" + std::to_string(instrument.ProductType);
    }
    return text;
}
