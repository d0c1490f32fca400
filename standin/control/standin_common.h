// Values shared by the control surfaces of both stand-in libraries
// (standin/control/tapquote_control.h and itaptrade_control.h).
//
// The stand-in libraries take the place of the broker's quote and trade
// libraries in builds and tests. Each runs in one of two modes:
//
// - Venue mode (the default): a small simulated venue inside the process.
//   Requests are answered as a broker would answer them.
// - Scripted mode: no request is judged or answered on its own; each returns
//   0 (or the result a test scripted for it) and the test fires every
//   callback itself.
//
// In both modes every call is recorded and can be read back, and a result
// scripted with ..._SetNextResult replaces the next call of that operation
// (its work included) once.
//
// The adapter never includes these headers; only tests and tools do.
#ifndef NORVANE_STANDIN_CONTROL_STANDIN_COMMON_H_
#define NORVANE_STANDIN_CONTROL_STANDIN_COMMON_H_

#include <cstdint>
#include <string>
#include <vector>

// Modes, for ..._SetMode.
enum StandInMode : int32_t {
    STANDIN_MODE_VENUE = 0,
    STANDIN_MODE_SCRIPTED = 1,
};

// What the control functions return.
enum StandInControlResult : int32_t {
    STANDIN_OK = 0,
    // No live API object to act on (none created, or all freed).
    STANDIN_NO_API = -1,
    // An operation, mode or query kind outside the lists.
    STANDIN_BAD_ARGUMENT = -2,
    // A wait called from inside a callback, which would wait for itself.
    STANDIN_ON_CALLBACK_THREAD = -3,
};

// Quote pace (snapshots per second per subscription) besides a positive rate.
enum StandInPace : int32_t {
    // Nothing is pushed on its own; ..._StepQuotes pushes.
    STANDIN_PACE_MANUAL = 0,
    // The next round is pushed as soon as the previous one was delivered.
    STANDIN_PACE_UNLIMITED = -1,
};

// Codes the venue answers with. The first two are the broker's own codes;
// the others are the stand-in's and appear in no adapter table.
enum StandInCode : int32_t {
    // SetServer with an empty host.
    STANDIN_CODE_HOST_ADDRESS = -3,
    // Login answer for an unknown user or a wrong password.
    STANDIN_CODE_USER_OR_PASSWORD = 10002,
    // Create result for an empty or non-hexadecimal authorisation code.
    STANDIN_CODE_BAD_AUTH_CODE = 20001,
    // A subscription, order or query request before a successful login.
    STANDIN_CODE_NOT_LOGGED_IN = 20002,
    // Order action answer to a cancel of an order that is unknown or no
    // longer working.
    STANDIN_CODE_NO_WORKING_ORDER = 20003,
    // Order action answer to a new order of quantity 0.
    STANDIN_CODE_BAD_QUANTITY = 20004,
    // Returned by the interface slots the adapter never calls.
    STANDIN_CODE_UNSUPPORTED = 20005,
};

// For ..._SetNextResult: the next call of the operation is recorded and then
// throws std::bad_alloc instead of returning, as a library call whose memory
// ran out may. Lets a test see what an exception inside an adapter's Open or
// Close leaves behind. The value is one no vendor code in the tests takes.
enum StandInScriptedThrow : int32_t {
    STANDIN_THROW_BAD_ALLOC = 0x0BADA110,
};

// Readers behind the C++ conveniences of both control headers, over the
// library's own read-back functions.
namespace Norvane {
namespace StandIn {
namespace internal {

inline std::vector<std::string> CallNames(uint32_t (*count)(), const char* (*name)(uint32_t)) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < count(); ++i) {
        const char* text = name(i);
        names.push_back(text ? text : "");
    }
    return names;
}

inline std::vector<char> Record(uint32_t (*get)(int32_t, uint32_t, void*, uint32_t),
                                int32_t operation, uint32_t index) {
    std::vector<char> bytes(get(operation, index, nullptr, 0));
    get(operation, index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return bytes;
}

inline std::string Text(uint32_t (*get)(char*, uint32_t)) {
    std::string text(get(nullptr, 0), '\0');
    get(&text[0], static_cast<uint32_t>(text.size() + 1));
    return text;
}

}  // namespace internal
}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_CONTROL_STANDIN_COMMON_H_
