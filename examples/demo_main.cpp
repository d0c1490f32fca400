// norvane-demo: runs the market part and then the trade part against the
// simulated venue (or one of them; see kUsage).
#include <csignal>
#include <cstdio>

#include "examples/options.h"
#include "examples/parts.h"

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

}  // namespace

bool Interrupted() {
    return g_interrupted != 0;
}

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], kUsage);
        return 2;
    }
    std::signal(SIGINT, OnInterrupt);

    RunResult result = RunResult::Done;
    if (options.runMarket) {
        result = RunMarket(options.connection, options.market);
    }
    if (options.runTrade && result == RunResult::Done) {
        result = RunTrade(options.connection, options.trade);
    }
    switch (result) {
        case RunResult::Done:
            std::printf("done\n");
            return 0;
        case RunResult::Interrupted:
            std::printf("interrupted\n");
            return 0;
        case RunResult::Failed:
        default:
            return 1;
    }
}
