// VendorFree: a free of an adapter's vendor object that is under way, known
// to every other free in the process, so that no set of frees waits for one
// another for good.
//
// Who waits for whom. The vendor's free of an object waits for the object's
// callbacks running on other threads. A thread inside callbacks of other
// adapters (a listener on a vendor thread that opens or closes an adapter)
// keeps those callbacks running until its free returns. So a free F of
// adapter A's object on thread t waits for every thread inside a callback of
// A; when such a thread is itself in a free G whose object t is inside a
// callback of (directly, or through a chain of such frees), F waits for G and
// G for F, and neither returns.
//
// Besides the frees, the library makes no wait that a thread inside a vendor
// callback can be in, but for the destructor's, which the interface headers
// forbid the host to make where it could close a cycle. Such a thread
// reaches the adapters only from inside a listener call, and there a Close
// does not wait for another thread's step, nor SetListener for listener
// calls (lifecyclegate.h, listenerslot.h); the requests a free waits for
// never wait.
//
// A VendorFree is registered from the start of the step that frees until the
// free has returned, and the registration checks first whether the waits it
// adds would close a cycle with the frees registered already. The check and
// the registration are one step under one lock: of frees that would wait for
// one another, the last to register sees the others. A refusable free is then
// refused, and its Open or Close reports that instead of hanging. A required
// free (the destructor's) registers all the same and goes on: it waits for
// good only where the host broke the interface headers' rule.
//
// Nothing here allocates: the registrations are the VendorFree objects on
// the freeing threads' stacks, and their chains of callback frames.
#ifndef NORVANE_BRELVOX_VENDORFREE_H_
#define NORVANE_BRELVOX_VENDORFREE_H_

#include <cstdint>
#include <thread>

#include "brelvox/v9.3.0.1_20160406/callbackframe.h"

namespace Norvane {
namespace TradeApi {

class VendorFree {
public:
    enum class Kind { Refusable, Required };

    // Registers a free of `adapter`'s object on this thread, unless it is
    // refusable and would close a cycle of waits (Refused()). A null
    // `adapter` frees nothing: it registers nothing and is never refused.
    VendorFree(const void* adapter, Kind kind) noexcept;
    // Ends the registration, if it has not ended yet.
    ~VendorFree();
    VendorFree(const VendorFree&) = delete;
    VendorFree& operator=(const VendorFree&) = delete;

    bool Refused() const { return refused_; }
    // The free has returned: this thread waits for nothing more.
    void End() noexcept;

    // Frees registered in the process (for tests that hold one).
    static int32_t UnderWay() noexcept;

private:
    bool ClosesCycleLocked() const noexcept;
    // Whether `waiting`'s free waits for `other`'s thread.
    static bool WaitsFor(const VendorFree& waiting, const VendorFree& other) noexcept;
    void LinkLocked() noexcept;
    void UnlinkLocked() noexcept;

    const void* const adapter_;
    const std::thread::id thread_ = std::this_thread::get_id();
    const CallbackFrame* const inside_ = CallbackFrame::Innermost();
    bool registered_ = false;
    bool refused_ = false;
    // The registry: a list through the registrations themselves.
    VendorFree* previous_ = nullptr;
    VendorFree* next_ = nullptr;
    // The check's own bookkeeping, under the registry's lock.
    mutable bool seen_ = false;
    mutable const VendorFree* pending_ = nullptr;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_VENDORFREE_H_
