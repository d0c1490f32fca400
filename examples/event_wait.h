// A state shared between a listener, which changes it on vendor threads, and
// the demo's own thread, which waits for it to reach what it needs.
#ifndef NORVANE_EXAMPLES_EVENT_WAIT_H_
#define NORVANE_EXAMPLES_EVENT_WAIT_H_

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

template <typename State>
class Guarded {
public:
    // Runs `change` on the state under the lock and wakes every waiter.
    template <typename Changer>
    void Change(Changer change) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            change(state_);
        }
        changed_.notify_all();
    }

    // Blocks until `reached` holds for the state; false when `limit` passed
    // first, so that a venue that never answers cannot hang the demo.
    template <typename Reached>
    bool WaitUntil(Reached reached, std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return reached(state_); });
    }

    // A copy taken under the lock, for reading at leisure.
    State Snapshot() {
        std::lock_guard<std::mutex> lock(mutex_);
        return state_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_;
};

// The one message both parts end with when a wait ran out; `what` names what
// never came.
inline void PrintGaveUp(const std::string& what, std::chrono::seconds wait) {
    std::fprintf(stderr, "gave up waiting for %s after %lld s\n", what.c_str(),
                 static_cast<long long>(wait.count()));
}

#endif  // NORVANE_EXAMPLES_EVENT_WAIT_H_
