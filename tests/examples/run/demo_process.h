// Runs the built norvane-demo as a program of its own, as a person runs it,
// and keeps what it printed and how it ended.
#ifndef NORVANE_TESTS_EXAMPLES_RUN_DEMO_PROCESS_H_
#define NORVANE_TESTS_EXAMPLES_RUN_DEMO_PROCESS_H_

#include <string>
#include <vector>

struct DemoRun {
    // The exit status, or 128 plus the signal that ended the demo.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the demo with `arguments`, each run with a cache folder of its own
// (so that runs side by side share nothing) and no input, and waits for it
// to end. Should the test program die first, the demo dies with it.
DemoRun RunDemo(const std::vector<std::string>& arguments);

// The lines of `text` that begin with `prefix`.
size_t LinesStartingWith(const std::string& text, const std::string& prefix);

#endif  // NORVANE_TESTS_EXAMPLES_RUN_DEMO_PROCESS_H_
