/*
 * Implements the shared control steps by checking arguments and forwarding to the library's call
 * recorder, and copies texts out into the caller's buffers.
 */
#include "standin/common/controlhelpers.h"

#include <algorithm>
#include <cstring>

namespace Norvane {
namespace StandIn {

uint32_t CopyTextOut(const std::string& text, char* out, uint32_t capacity) {
    // A null buffer or zero capacity writes nothing, yet the full length is still returned; for
    // example, "abcdef" with capacity 4 writes "abc" and a NUL and returns 6.
    if (out != nullptr && capacity > 0) {
        const size_t length = std::min<size_t>(text.size(), capacity - 1);
        std::memcpy(out, text.data(), length);
        out[length] = '\0';
    }
    return static_cast<uint32_t>(text.size());
}

int32_t SetNextResult(LibraryState& library, int32_t operation, int32_t code) {
    // Free is refused here, before the recorder sees it, so a test cannot script its result.
    if (operation == OpFree) {
        return STANDIN_BAD_ARGUMENT;
    }
    return library.Recorder().SetNextResult(operation, code) ? STANDIN_OK : STANDIN_BAD_ARGUMENT;
}

int32_t SetNextCallHook(LibraryState& library, int32_t operation, void (*hook)(void*),
                        void* context) {
    if (hook == nullptr) {
        return STANDIN_BAD_ARGUMENT;
    }
    return library.Recorder().SetNextHook(operation, hook, context) ? STANDIN_OK
                                                                    : STANDIN_BAD_ARGUMENT;
}

uint32_t CopyRecordOut(LibraryState& library, int32_t operation, uint32_t index, void* out,
                       uint32_t capacity) {
    return static_cast<uint32_t>(library.Recorder().CopyRecord(operation, index, out, capacity));
}

}  // namespace StandIn
}  // namespace Norvane
