// ListenerSlot: the host's listener of one adapter, and the calls into it.
//
// Every call into the listener goes through Call(), which is an exception
// boundary: what the listener throws is dropped there, and the adapter goes on
// as if the listener had returned. Nothing thrown by the host's code crosses
// the library's frames (the 32-bit Windows build cannot unwind through them).
//
// Replace() and who waits for whom:
// - Made on a thread that is inside a listener call of any adapter of this
//   library, it stores the new listener and returns at once. It must not
//   wait: the calls it would wait for may themselves be waiting for the call
//   this thread is in (a Close in the vendor's free waits for the callback
//   that runs this listener call).
// - Made outside every listener call, it returns once every call into any
//   previous listener has returned. Such a thread holds nothing of the
//   adapter's (no lifecycle step, no vendor object, no callback), so nothing
//   the calls it waits for can wait for it; only the host's own locks could
//   close a cycle, which the interface headers forbid.
// - Calls are counted in two buckets by the generation they started in. A
//   waiting Replace() moves the generation on and waits until the old
//   bucket is empty; new calls (quotes) go to the other bucket, so they
//   cannot hold it up. Waiting Replace() calls take turns (`turn_`), so the
//   generation moves again only once the old bucket was seen empty: a bucket
//   never holds calls of two generations a waiter tells apart.
// - A call that leaves a bucket empty wakes the waiter, if any: the waiter's
//   condition is exactly "the old bucket is empty".
#ifndef NORVANE_BRELVOX_LISTENERSLOT_H_
#define NORVANE_BRELVOX_LISTENERSLOT_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Norvane {
namespace TradeApi {

// Listener calls under way on this thread, into the listeners of every
// adapter of the library: a market listener may replace the trade adapter's
// listener, and must not wait for it either.
class ListenerCallDepth {
public:
    static bool Inside() { return depth_ != 0; }

    // Counts one listener call for as long as it lives.
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    static inline thread_local int32_t depth_ = 0;
};

template <typename Listener>
class ListenerSlot {
public:
    Listener* Get() const { return listener_.load(); }
    // Replace() calls waiting for calls into an old listener (for tests).
    int32_t Replacing() const { return waiters_.load(); }

    // Runs `call(listener)` when a listener is set; drops what it throws.
    template <typename Body>
    void Call(Body&& call) noexcept {
        const uint32_t bucket = Enter();
        {
            ListenerCallDepth::Scope inside;
            if (Listener* listener = listener_.load()) {
                try {
                    call(*listener);
                } catch (...) {
                    // A listener must not throw; the library goes on without it.
                }
            }
        }
        Leave(bucket);
    }

    void Replace(Listener* listener) {
        if (ListenerCallDepth::Inside()) {
            listener_.store(listener);
            return;
        }
        std::lock_guard<std::mutex> turn(turn_);
        listener_.store(listener);
        // Calls counted in the old bucket may have read the old listener;
        // calls counted after the move read the new one.
        const uint32_t old = generation_.fetch_add(1) & 1;
        waiters_.fetch_add(1);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ended_.wait(lock, [&] { return calls_[old].load() == 0; });
        }
        waiters_.fetch_sub(1);
    }

private:
    // Counts the call in the bucket of the generation it sees, checked once
    // more after counting: a Replace() between the two would not see it, so
    // the call counts itself again in the new bucket.
    uint32_t Enter() {
        for (;;) {
            const uint32_t generation = generation_.load();
            const uint32_t bucket = generation & 1;
            calls_[bucket].fetch_add(1);
            if (generation_.load() == generation) {
                return bucket;
            }
            Leave(bucket);
        }
    }

    // The decrement comes before the look at `waiters_`, and a waiter counts
    // itself before it reads the bucket: either the waiter sees the bucket
    // empty, or this call sees the waiter and wakes it under its lock.
    void Leave(uint32_t bucket) {
        if (calls_[bucket].fetch_sub(1) == 1 && waiters_.load() != 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_.notify_all();
        }
    }

    std::atomic<Listener*> listener_{nullptr};
    std::atomic<uint32_t> generation_{0};
    std::atomic<int32_t> calls_[2] = {};
    std::atomic<int32_t> waiters_{0};
    std::mutex turn_;
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_LISTENERSLOT_H_
