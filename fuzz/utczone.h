// Including this header makes a fuzz target run in UTC: it is libFuzzer's
// initialiser. Date-time properties are stated in UTC, while the conversions
// themselves read the process's zone.
#ifndef NORVANE_FUZZ_UTCZONE_H_
#define NORVANE_FUZZ_UTCZONE_H_

#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC0", 1);
    tzset();
    return 0;
}

#endif  // NORVANE_FUZZ_UTCZONE_H_
