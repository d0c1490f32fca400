// CallbackFrame: the vendor callbacks under way on this thread, of every
// adapter of the library, innermost first.
//
// Each vendor callback keeps a frame on its stack while it runs. The vendor's
// free of an object waits for that object's callbacks running on other
// threads, never for the thread that frees it; so the adapters whose
// callbacks a thread is inside tell whom a free made there keeps waiting
// (vendorfree.h), and a Close made inside a callback of its own adapter knows
// not to wait for an Open's release, which waits for that callback.
#ifndef NORVANE_BRELVOX_CALLBACKFRAME_H_
#define NORVANE_BRELVOX_CALLBACKFRAME_H_

namespace Norvane {
namespace TradeApi {

class CallbackFrame {
public:
    explicit CallbackFrame(const void* adapter) noexcept : adapter_(adapter), next_(top_) {
        top_ = this;
    }
    ~CallbackFrame() { top_ = next_; }
    CallbackFrame(const CallbackFrame&) = delete;
    CallbackFrame& operator=(const CallbackFrame&) = delete;

    // The innermost frame of this thread; null outside every callback.
    static const CallbackFrame* Innermost() noexcept { return top_; }

    // Whether the chain from `frame` outwards holds a callback of `adapter`.
    // The frames below a frame outlive it, and none of them changes while it
    // lives: another thread may walk a chain that a thread registered under
    // a lock, for as long as that thread keeps it registered.
    static bool Holds(const CallbackFrame* frame, const void* adapter) noexcept {
        for (; frame != nullptr; frame = frame->next_) {
            if (frame->adapter_ == adapter) {
                return true;
            }
        }
        return false;
    }

    // Whether this thread is inside a callback of `adapter`.
    static bool Inside(const void* adapter) noexcept { return Holds(top_, adapter); }

private:
    const void* const adapter_;
    CallbackFrame* const next_;
    static inline thread_local CallbackFrame* top_ = nullptr;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_CALLBACKFRAME_H_
