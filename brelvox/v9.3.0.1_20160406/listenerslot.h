// ListenerSlot: the host's listener of one adapter, and the calls into it.
//
// Every call into the listener goes through Call(), which is an exception
// boundary: what the listener throws is dropped there, and the adapter goes on
// as if the listener had returned. Nothing thrown by the host's code crosses
// the library's frames (the 32-bit Windows build cannot unwind through them).
//
// Replace() returns only after every call into the previous listener on other
// threads has returned, so the host may delete that listener then. Calls are
// counted in two buckets by the generation they started in; a Replace moves
// the generation on and waits for the old bucket only, so a steady stream of
// new calls (quotes) cannot hold it up. A call from inside a listener call of
// this slot on the replacing thread is left out: it cannot end first.
#ifndef NORVANE_BRELVOX_LISTENERSLOT_H_
#define NORVANE_BRELVOX_LISTENERSLOT_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Norvane {
namespace TradeApi {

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
        Frame frame{this, bucket, top_};
        top_ = &frame;
        if (Listener* listener = listener_.load()) {
            try {
                call(*listener);
            } catch (...) {
                // A listener must not throw; the library goes on without it.
            }
        }
        top_ = frame.next;
        Leave(bucket);
    }

    void Replace(Listener* listener) {
        listener_.store(listener);
        const uint32_t bucket = generation_.fetch_add(1) & 1;
        const int32_t own = OwnCallsIn(bucket);
        waiters_.fetch_add(1);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ended_.wait(lock, [&] { return calls_[bucket].load() <= own; });
        }
        waiters_.fetch_sub(1);
    }

private:
    // A listener call under way on this thread: the chain lets Replace() find
    // the calls it must not wait for.
    struct Frame {
        const ListenerSlot* slot;
        uint32_t bucket;
        Frame* next;
    };

    // Counts the call in the bucket of the generation it sees, checked once
    // more after counting: a Replace() between the two would not see it.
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

    void Leave(uint32_t bucket) {
        if (calls_[bucket].fetch_sub(1) == 1 && waiters_.load() != 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_.notify_all();
        }
    }

    int32_t OwnCallsIn(uint32_t bucket) const {
        int32_t own = 0;
        for (const Frame* frame = top_; frame != nullptr; frame = frame->next) {
            if (frame->slot == this && frame->bucket == bucket) {
                ++own;
            }
        }
        return own;
    }

    static inline thread_local Frame* top_ = nullptr;

    std::atomic<Listener*> listener_{nullptr};
    std::atomic<uint32_t> generation_{0};
    std::atomic<int32_t> calls_[2] = {};
    std::atomic<int32_t> waiters_{0};
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_LISTENERSLOT_H_
