// What every fuzz target uses to state a property: a broken one prints what
// it saw and aborts, which libFuzzer keeps as a crash with its input.
#ifndef NORVANE_FUZZ_FUZZCHECK_H_
#define NORVANE_FUZZ_FUZZCHECK_H_

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                        \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, \
                         #condition);                                                \
            std::abort();                                                            \
        }                                                                            \
    } while (false)

#endif  // NORVANE_FUZZ_FUZZCHECK_H_
