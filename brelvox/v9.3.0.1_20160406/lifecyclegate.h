// LifecycleGate: which thread runs an Open or a Close of an adapter.
//
// States and who moves them:
// - Idle: no step runs. Any thread's Open or Close may start one.
// - Releasing: an Open frees the vendor object a disconnect notice left
//   behind. Callbacks of that object may still run and call in, and the free
//   waits for them: a Close from inside a callback is refused at once (the
//   adapter is closed), one from a host thread waits for the whole Open.
// - Opening: the Open makes the new object and sends the login. It waits for
//   no vendor answer, so any other thread's Close waits for it to return and
//   then closes what it made.
// - Closing: a Close runs. Another thread's Close is refused at once: this
//   one may be waiting in the vendor's free for that very callback.
// Another thread's Open is refused while any step runs. The destructor waits
// for any step of another thread, then holds the gate for good: from then on
// every Open is refused, the owner's nested ones too, so that deleting never
// makes a vendor object that nothing would free.
// The owner's own re-entrant calls (a listener closing or reopening inside a
// report of the step) pass as nested steps and never wait for themselves.
// A step is ended by its Scope, so an exception out of it (an allocation that
// failed) still ends it and no later call waits for it.
//
// Who waits for whom: a Close waits for an Open of another thread (which
// waits for no vendor answer and for no other thread's listener call), never
// for another Close; the destructor waits for any step of another thread,
// which holds no wait on the destructor's thread. The Open's release, which
// waits for the old object's callbacks, is never waited for by one of them.
#ifndef NORVANE_BRELVOX_LIFECYCLEGATE_H_
#define NORVANE_BRELVOX_LIFECYCLEGATE_H_

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Norvane {
namespace TradeApi {

class LifecycleGate {
public:
    enum class Step { Idle, Releasing, Opening, Closing };

    // Ends the step entered last on this thread when it goes out of scope.
    class Scope {
    public:
        explicit Scope(LifecycleGate& gate) : gate_(gate) {}
        ~Scope() { gate_.Exit(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LifecycleGate& gate_;
    };

    // Starts an Open (as Releasing): false when another thread runs a step,
    // or once the destructor holds the gate.
    bool EnterOpen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return !final_ && EnterLocked(Step::Releasing);
    }

    // The Open's release is done; Closes from other threads now wait for it.
    void Opening() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ == 1) {
            step_ = Step::Opening;
        }
    }

    // Starts a Close once an Open that another thread runs has returned:
    // false when another thread runs a Close. `insideCallback`: the caller is
    // inside one of the adapter's vendor callbacks, which an Open's release
    // may be waiting for; it is refused then instead of waiting.
    bool EnterClose(bool insideCallback) {
        std::unique_lock<std::mutex> lock(mutex_);
        WaitLocked(lock, [&] {
            return IsOwner() || step_ == Step::Idle || step_ == Step::Closing ||
                   (step_ == Step::Releasing && insideCallback);
        });
        return EnterLocked(Step::Closing);
    }

    // For the destructor: waits until no other thread runs a step, then holds
    // the gate for good, so that no step starts while the adapter goes.
    void EnterLast() {
        std::unique_lock<std::mutex> lock(mutex_);
        WaitLocked(lock, [this] { return IsOwner() || step_ == Step::Idle; });
        EnterLocked(Step::Closing);
        final_ = true;
    }

    // Ends the step entered last on this thread.
    void Exit() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--depth_ == 0) {
            step_ = Step::Idle;
            owner_ = std::thread::id();
            ended_.notify_all();
        }
    }

    // Threads waiting for a step of another thread (for tests).
    int32_t Waiters() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiters_;
    }

    // Whether any thread runs a step (for tests).
    bool StepRunning() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return step_ != Step::Idle;
    }

    // Blocks until `count` threads wait for a step of another thread: lets a
    // test release a held step only once the call it races is waiting.
    void AwaitWaiters(int32_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [&] { return waiters_ >= count; });
    }

private:
    template <typename Ready>
    void WaitLocked(std::unique_lock<std::mutex>& lock, Ready ready) {
        if (ready()) {
            return;
        }
        ++waiters_;
        ended_.notify_all();
        ended_.wait(lock, ready);
        --waiters_;
    }

    bool IsOwner() const { return depth_ > 0 && owner_ == std::this_thread::get_id(); }

    bool EnterLocked(Step step) {
        if (IsOwner()) {
            ++depth_;  // nested: the outer step's kind stands
            return true;
        }
        if (step_ != Step::Idle) {
            return false;
        }
        step_ = step;
        owner_ = std::this_thread::get_id();
        depth_ = 1;
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    Step step_ = Step::Idle;
    bool final_ = false;
    std::thread::id owner_;
    int32_t depth_ = 0;
    int32_t waiters_ = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_LIFECYCLEGATE_H_
