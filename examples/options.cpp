#include "examples/options.h"

#include <cstdlib>

using Norvane::TradeApi::QueryParams;

const char* const kUsage =
    "[--market] [--trade] [--folder DIR] [--host ADDRESS] [--user ID] [--password TEXT]\n"
    "    [--ticks N] [EXCHANGE:COMMODITY:CONTRACT[:TYPE]]...\n"
    "    [--order EXCHANGE:COMMODITY:CONTRACT[:TYPE]] [--fill-price P] [--rest-price P]\n"
    "    [--wait SECONDS]\n"
    "--market or --trade runs only that part; without either both run, the market first.";

namespace {

// "SHFE:cu:1809" or "SHFE:cu:1809:0" (the ProductKind: 0 futures, 1 options,
// 2 spots).
bool ParseInstrument(const std::string& text, QueryParams& params) {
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
    params.ExchangeID = parts[0];
    params.ProductID = parts[1];
    params.InstrumentID = parts[2];
    params.ProductType =
        parts.size() == 4 ? std::atoi(parts[3].c_str()) : Norvane::TradeApi::ProductKind::Future;
    return true;
}

bool ParsePrice(const char* text, double& price) {
    char* end = nullptr;
    price = std::strtod(text, &end);
    return end != text && *end == '\0' && price > 0.0;
}

void SetDefaults(Options& options, bool marketChosen, bool tradeChosen) {
    if (marketChosen || tradeChosen) {
        options.runMarket = marketChosen;
        options.runTrade = tradeChosen;
    }
    if (options.market.instruments.empty()) {
        for (const char* text : {"SHFE:cu:1809", "DCE:m:1809"}) {
            QueryParams params;
            ParseInstrument(text, params);
            options.market.instruments.push_back(params);
        }
    }
    if (options.trade.instrument.InstrumentID.empty()) {
        ParseInstrument("NVX:CU:1809", options.trade.instrument);
    }
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options) {
    bool marketChosen = false;
    bool tradeChosen = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        bool valid = true;
        if (arg == "--market") {
            marketChosen = true;
        } else if (arg == "--trade") {
            tradeChosen = true;
        } else if (arg == "--ticks" && hasValue) {
            options.market.ticks = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--folder" && hasValue) {
            options.connection.folder = argv[++i];
        } else if (arg == "--host" && hasValue) {
            options.connection.host = argv[++i];
        } else if (arg == "--user" && hasValue) {
            options.connection.user = argv[++i];
        } else if (arg == "--password" && hasValue) {
            options.connection.password = argv[++i];
        } else if (arg == "--order" && hasValue) {
            valid = ParseInstrument(argv[++i], options.trade.instrument);
        } else if (arg == "--fill-price" && hasValue) {
            valid = ParsePrice(argv[++i], options.trade.fillPrice);
        } else if (arg == "--rest-price" && hasValue) {
            valid = ParsePrice(argv[++i], options.trade.restPrice);
        } else if (arg == "--wait" && hasValue) {
            long seconds = std::strtol(argv[++i], nullptr, 10);
            options.trade.wait = std::chrono::seconds(seconds);
            valid = seconds > 0;
        } else {
            QueryParams params;
            valid = ParseInstrument(arg, params);
            options.market.instruments.push_back(params);
        }
        if (!valid) {
            return false;
        }
    }
    SetDefaults(options, marketChosen, tradeChosen);
    return options.market.ticks > 0;
}
