// Gate and HeldCall: a test holds one call at a point it names (a listener
// hook calls Gate::Hold) while it runs another, so that every thread order a
// test asserts is one it made itself.
#ifndef NORVANE_TESTS_BRELVOX_HELDCALL_H_
#define NORVANE_TESTS_BRELVOX_HELDCALL_H_

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Norvane {
namespace Testing {

// Holds the call that a HeldCall runs once it reaches Hold() (from a listener
// hook), until the HeldCall lets it go. Only the first arrival waits: a call
// that should have been refused but got through passes at once instead of
// waiting for a release that only its own thread could give.
class Gate {
public:
    void Hold() {
        if (!armed_.load() || arrived_.exchange(true)) {
            return;
        }
        held_.store(true);
        arrival_.set_value();
        released_.wait();
    }
    bool WasHeld() const { return held_.load(); }

private:
    friend class HeldCall;
    void Arm() { armed_.store(true); }
    // The call ended without reaching Hold(): nothing is left to wait for.
    void Missed() {
        if (!arrived_.exchange(true)) {
            arrival_.set_value();
        }
    }
    void Release() {
        if (!releasedOnce_.exchange(true)) {
            release_.set_value();
        }
    }

    std::atomic<bool> armed_{false};
    std::atomic<bool> arrived_{false};
    std::atomic<bool> held_{false};
    std::atomic<bool> releasedOnce_{false};
    std::promise<void> arrival_;
    std::shared_future<void> arrivalSeen_ = arrival_.get_future().share();
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
};

// Runs `call` on a thread of its own and returns once the gate holds it (or
// once it ended without reaching the gate); going out of scope lets it go and
// joins it, also when an assertion ends the test early.
class HeldCall {
public:
    template <typename Call>
    HeldCall(Gate& gate, Call call) : gate_(gate) {
        gate_.Arm();
        thread_ = std::thread([&gate, call] {
            call();
            gate.Missed();
        });
        gate_.arrivalSeen_.wait();
    }
    ~HeldCall() {
        gate_.Release();
        thread_.join();
    }
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;

private:
    Gate& gate_;
    std::thread thread_;
};

// A one-shot event between threads: Set() from one, Wait() on others.
class Signal {
public:
    void Set() {
        if (!set_.exchange(true)) {
            promise_.set_value();
        }
    }
    void Wait() const { future_.wait(); }
    // Wait() with a bound that only guards against a hung test, never a
    // clock to test against: false when the bound passed first.
    template <typename Rep, typename Period>
    bool WaitFor(const std::chrono::duration<Rep, Period>& bound) const {
        return future_.wait_for(bound) == std::future_status::ready;
    }
    bool IsSet() const { return set_.load(); }

private:
    std::atomic<bool> set_{false};
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_HELDCALL_H_
