// The read-back and set-up steps of the control functions, written once for
// both libraries; their exported C functions are thin wrappers.
#ifndef NORVANE_STANDIN_COMMON_CONTROLHELPERS_H_
#define NORVANE_STANDIN_COMMON_CONTROLHELPERS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "standin/common/librarystate.h"
#include "standin/control/standin_common.h"

namespace Norvane {
namespace StandIn {

// Copies `text` NUL-terminated into `out`, cut to `capacity` - 1 characters;
// returns the text's whole length.
uint32_t CopyTextOut(const std::string& text, char* out, uint32_t capacity);

int32_t SetNextResult(LibraryState& library, int32_t operation, int32_t code);
int32_t SetNextCallHook(LibraryState& library, int32_t operation, void (*hook)(void*),
                        void* context);
uint32_t CopyRecordOut(LibraryState& library, int32_t operation, uint32_t index, void* out,
                       uint32_t capacity);

// Waits for every session's worker; STANDIN_ON_CALLBACK_THREAD when called
// on one of them.
template <typename Session>
int32_t WaitIdle(const std::vector<std::shared_ptr<Session>>& sessions) {
    int32_t result = STANDIN_OK;
    for (const auto& session : sessions) {
        if (!session->Core().Channel().GetWorker().WaitIdle()) {
            result = STANDIN_ON_CALLBACK_THREAD;
        }
    }
    return result;
}

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_CONTROLHELPERS_H_
