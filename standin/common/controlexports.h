// The control functions both stand-in libraries offer alike, defined once:
// NORVANE_STANDIN_SHARED_CONTROLS(Prefix, Library, Notify) defines
// <Prefix>SetCredentials, SetNextResult, SetNextCallHook, WaitIdle,
// GetFreesUnderWay, GetLiveObjectCount, the three connection callbacks and the
// read-back functions, for a library reached through `Library()` (with its
// Fire()) whose callback interface is `Notify`. Use it inside extern "C" in
// the library's control unit; the declarations stay in the library's control
// header.
#ifndef NORVANE_STANDIN_COMMON_CONTROLEXPORTS_H_
#define NORVANE_STANDIN_COMMON_CONTROLEXPORTS_H_

#include <cstdint>

#include "standin/common/controlhelpers.h"

// Each generated function looks the library up through Library() on every call and forwards to the
// shared helpers or to the recorder, so the exports hold no state of their own. Counts and sizes
// are narrowed to 32 bits for the C interface. The three Fire functions hand Fire a lambda that is
// called with the Notify interface, and LoginAnswer always gets a null second argument.
// GetServerHost and GetDataPath go through CopyTextOut, so they return the whole length even when
// the buffer cut the text, and a caller can detect the cut and retry with a larger buffer.
#define NORVANE_STANDIN_SHARED_CONTROLS(Prefix, Library, Notify)                                  \
    void Prefix##SetCredentials(const char* user, const char* password) {                         \
        Library().state.GetSettings().SetCredentials(user, password);                             \
    }                                                                                             \
    int32_t Prefix##SetNextResult(int32_t operation, int32_t code) {                              \
        return SetNextResult(Library().state, operation, code);                                   \
    }                                                                                             \
    int32_t Prefix##SetNextCallHook(int32_t operation, void (*hook)(void*), void* context) {       \
        return SetNextCallHook(Library().state, operation, hook, context);                        \
    }                                                                                             \
    int32_t Prefix##WaitIdle(void) {                                                              \
        return WaitIdle(Library().sessions.All());                                                \
    }                                                                                             \
    int32_t Prefix##GetFreesUnderWay(void) {                                                      \
        return Library().state.FreesUnderWay();                                                   \
    }                                                                                             \
    uint32_t Prefix##GetLiveObjectCount(void) {                                                   \
        return static_cast<uint32_t>(Library().sessions.Count());                                 \
    }                                                                                             \
    int32_t Prefix##FireLoginAnswer(int32_t errorCode) {                                          \
        return Fire([errorCode](Notify& notify) { notify.LoginAnswer(errorCode, nullptr); });     \
    }                                                                                             \
    int32_t Prefix##FireReadyNotice(void) {                                                       \
        return Fire([](Notify& notify) { notify.ReadyNotice(); });                                \
    }                                                                                             \
    int32_t Prefix##FireDisconnectNotice(int32_t reasonCode) {                                    \
        return Fire([reasonCode](Notify& notify) { notify.DisconnectNotice(reasonCode); });       \
    }                                                                                             \
    uint32_t Prefix##GetCallCount(void) {                                                         \
        return static_cast<uint32_t>(Library().state.Recorder().CallCount());                     \
    }                                                                                             \
    const char* Prefix##GetCallName(uint32_t index) {                                             \
        return Library().state.Recorder().CallName(index);                                        \
    }                                                                                             \
    int32_t Prefix##GetCallOperation(uint32_t index) {                                            \
        return Library().state.Recorder().CallOperation(index);                                   \
    }                                                                                             \
    uint32_t Prefix##GetRecordCount(int32_t operation) {                                          \
        return static_cast<uint32_t>(Library().state.Recorder().RecordCount(operation));          \
    }                                                                                             \
    uint32_t Prefix##GetRecord(int32_t operation, uint32_t index, void* out, uint32_t capacity) { \
        return CopyRecordOut(Library().state, operation, index, out, capacity);                   \
    }                                                                                             \
    uint32_t Prefix##GetServerHost(char* out, uint32_t capacity) {                                \
        return CopyTextOut(Library().state.Recorder().ServerHost(), out, capacity);               \
    }                                                                                             \
    int32_t Prefix##GetServerPort(void) {                                                         \
        return Library().state.Recorder().ServerPort();                                           \
    }                                                                                             \
    uint32_t Prefix##GetDataPath(char* out, uint32_t capacity) {                                  \
        return CopyTextOut(Library().state.Recorder().DataPath(), out, capacity);                 \
    }                                                                                             \
    char Prefix##GetLogLevel(void) {                                                              \
        return Library().state.Recorder().LogLevel();                                             \
    }

#endif  // NORVANE_STANDIN_COMMON_CONTROLEXPORTS_H_
