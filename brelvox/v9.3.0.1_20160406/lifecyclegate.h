// LifecycleGate: which thread runs an Open or a Close of an adapter.
//
// States and who moves them:
// - Idle: no step runs. Any thread's Open or Close may start one.
// - Releasing: an Open frees the vendor object a disconnect notice left
//   behind. Callbacks of that object may still run and call in, and the free
//   waits for them: a Close from inside one of them is refused at once (the
//   adapter is closed).
// - Opening: the Open makes the new object and sends the login.
// - Closing: a Close runs. Another thread's Close is refused at once: this
//   one may be waiting in the vendor's free for that very callback. A
//   listener that opens again from inside the Close's reports makes the step
//   an opening one for other threads' Closes (`reopened_`).
// Another thread's Open is refused while any step runs. The destructor holds
// the gate for good once the steps of other threads have ended; from the
// moment it asks, every Open is refused, the owner's nested ones too, so that
// deleting never makes a vendor object that nothing would free.
// The owner's own re-entrant calls (a listener closing or reopening inside a
// report of the step) pass as nested steps and never wait for themselves.
// The owner catches what its step's own work throws and still ends the step
// through EndUnlessCloseHandedOver, so a Close handed over is run whatever
// became of the Open. The Scope ends a step on any other way out too, so no
// later call waits for a step that is gone.
//
// A Close on another thread while an Open runs (Releasing, Opening, or a
// reopened Closing) closes what that Open makes:
// - made outside every listener call, it waits for the step to end and then
//   closes. The waiting thread holds nothing of the adapter's, so nothing
//   the step does (its listener calls included) can wait for it;
// - made inside a listener call, it must not wait (the step makes listener
//   calls, and the host's code there may wait for this one): it hands the
//   Close to the step's owner, which runs it as its outermost step ends
//   (Scope::EndUnlessCloseHandedOver: the last look and the end are one
//   step under the lock, so no Close is handed over too late to be run).
//   A second such Close while one waits is refused.
// The destructor waits for any step of another thread; it is never made from
// inside a listener call. Nothing else here waits.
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
    // What EnterClose did.
    enum class CloseEntry { Entered, Refused, HandedOver };

    // Ends the step entered last on this thread, at the latest when it goes
    // out of scope.
    class Scope {
    public:
        explicit Scope(LifecycleGate& gate) : gate_(gate) {}
        ~Scope() {
            if (!ended_) {
                gate_.Exit();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Ends the step, unless it is the owner's outermost one and a Close
        // was handed over: then that Close is taken, the step stays, and
        // the owner runs the Close and asks again.
        bool EndUnlessCloseHandedOver() {
            if (gate_.ExitUnlessCloseHandedOver()) {
                return true;
            }
            ended_ = true;
            return false;
        }

    private:
        LifecycleGate& gate_;
        bool ended_ = false;
    };

    // Starts an Open (as Releasing): false when another thread runs a step,
    // or once the destructor has asked for the gate.
    bool EnterOpen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return !final_ && EnterLocked(Step::Releasing);
    }

    // The Open's release is done. A nested Open inside a Close's reports
    // marks that step as one that opens again.
    void Opening() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ == 1) {
            step_ = Step::Opening;
        } else if (step_ == Step::Closing) {
            reopened_ = true;
        }
    }

    // Starts a Close, as the rules above say. `insideCallback`: the caller
    // is inside one of the adapter's vendor callbacks, which an Open's
    // release may be waiting for. `insideListener`: the caller is inside a
    // listener call of any adapter.
    CloseEntry EnterClose(bool insideCallback, bool insideListener) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!IsOwner() && OpenRuns() && !(step_ == Step::Releasing && insideCallback)) {
            if (insideListener) {
                if (closeRequested_) {
                    return CloseEntry::Refused;
                }
                closeRequested_ = true;
                return CloseEntry::HandedOver;
            }
            // Until the Open has ended; a Close that another thread started
            // meanwhile refuses this one below, as any second Close.
            WaitLocked(lock, [this] { return !OpenRuns(); });
        }
        return EnterLocked(Step::Closing) ? CloseEntry::Entered : CloseEntry::Refused;
    }

    // For the destructor: refuses every Open from now on, waits until no
    // other thread runs a step, then holds the gate for good.
    void EnterLast() {
        std::unique_lock<std::mutex> lock(mutex_);
        final_ = true;
        WaitLocked(lock, [this] { return IsOwner() || step_ == Step::Idle; });
        EnterLocked(Step::Closing);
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

    // Ends the step entered last on this thread (through its Scope).
    void Exit() {
        std::lock_guard<std::mutex> lock(mutex_);
        ExitLocked();
    }

    void ExitLocked() {
        if (--depth_ == 0) {
            step_ = Step::Idle;
            owner_ = std::thread::id();
            reopened_ = false;
            closeRequested_ = false;  // left only when the step's Scope ended it
            ended_.notify_all();
        }
    }

    bool ExitUnlessCloseHandedOver() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ == 1 && closeRequested_) {
            closeRequested_ = false;
            return true;
        }
        ExitLocked();
        return false;
    }

    bool IsOwner() const { return depth_ > 0 && owner_ == std::this_thread::get_id(); }

    // Whether the step of the owner makes a new vendor object.
    bool OpenRuns() const {
        return step_ == Step::Releasing || step_ == Step::Opening ||
               (step_ == Step::Closing && reopened_);
    }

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
    std::thread::id owner_;
    int32_t depth_ = 0;
    int32_t waiters_ = 0;
    bool reopened_ = false;
    bool closeRequested_ = false;
    bool final_ = false;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_LIFECYCLEGATE_H_
