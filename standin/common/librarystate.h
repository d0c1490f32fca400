// LibraryState: what one stand-in library keeps once per process: the call
// recorder, the request log and the settings, and the steps every request of
// every API object shares.
//
// Both libraries number their first operations alike (CommonOperation), so
// the connection requests are written once, in SessionCore.
#ifndef NORVANE_STANDIN_COMMON_LIBRARYSTATE_H_
#define NORVANE_STANDIN_COMMON_LIBRARYSTATE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "standin/common/callrecorder.h"
#include "standin/common/requestlog.h"
#include "standin/common/settings.h"

namespace Norvane {
namespace StandIn {

enum CommonOperation : int32_t {
    OpCreate = 0,
    OpFree = 1,
    OpSetDataPath = 2,
    OpSetLogLevel = 3,
    OpSetCallback = 4,
    OpSetServer = 5,
    OpRequestLogin = 6,
    OpRequestDisconnect = 7,
};

// The stand-in's own codes (mirrored in the control headers).
const int32_t kCodeHostAddress = -3;
const int32_t kCodeUserOrPassword = 10002;
const int32_t kCodeBadAuthCode = 20001;
const int32_t kCodeNotLoggedIn = 20002;
const int32_t kCodeNoWorkingOrder = 20003;
const int32_t kCodeBadQuantity = 20004;
const int32_t kCodeUnsupported = 20005;

class LibraryState {
public:
    LibraryState(const char* const* names, int32_t operationCount, const char* logFileName);

    CallRecorder& Recorder() { return recorder_; }
    RequestLog& Log() { return log_; }
    Settings& GetSettings() { return settings_; }

    // The start of every request: records it with its record. True when the
    // request must not do its own work: a result was scripted for it (`code`
    // is that result) or the library is in scripted mode (`code` is 0).
    bool Intercept(int32_t operation, const void* record, size_t length, int32_t& code);

    // Logs "<name> <details> -> <code>" (debug level when accepted, error
    // level when refused), runs the operation's hook, if a test set one, and
    // returns `code`. Details never hold a password or an authorisation code.
    int32_t Finish(int32_t operation, const std::string& details, int32_t code);

    // Frees under way: begun and not yet returned, a free that waits for a
    // running callback among them.
    void FreeBegins() { frees_.fetch_add(1); }
    void FreeEnds() { frees_.fetch_sub(1); }
    int32_t FreesUnderWay() const { return frees_.load(); }

    // The two process-wide exports beside Create and Free.
    int32_t SetDataPath(const char* path);
    int32_t SetLogLevel(char level);

    // Recorder, log and settings back to their start.
    void Reset();

private:
    const char* const* names_;
    const int32_t operationCount_;
    CallRecorder recorder_;
    RequestLog log_;
    Settings settings_;
    std::atomic<int32_t> frees_{0};
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_LIBRARYSTATE_H_
