// norvane-demo: runs the market part and then the trade part against the
// simulated venue (or one of them; see kUsage).
#include <csignal>
#include <cstdio>
#include <string>

#include "examples/options.h"
#include "examples/parts.h"

namespace {

// Only the Ctrl-C handler writes this flag, and other code only reads it; volatile sig_atomic_t is
// the type a signal handler may write.
volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) {
    g_interrupted = 1;
}

}  // namespace

// The parts call this to check for Ctrl-C, because the handler does nothing but set the flag.
bool Interrupted() {
    return g_interrupted != 0;
}

int main(int argc, char** argv) {
    Options options;
    const std::string problem = ParseOptions(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\nusage: %s %s\n", argv[0], problem.c_str(), argv[0], kUsage);
        return 2;
    }
    if (options.help) {
        std::printf("usage: %s %s\n", argv[0], kUsage);
        return 0;
    }
    std::signal(SIGINT, OnInterrupt);

    RunResult result = RunResult::Done;
    if (options.runMarket) {
        result = RunMarket(options.connection, options.market);
    }
    // The trade part runs only when the market part ended Done, or did not run at all.
    if (options.runTrade && result == RunResult::Done) {
        result = RunTrade(options.connection, options.trade);
    }
    // An interrupted run also exits 0; Failed exits 1, and a parse problem exits 2.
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
