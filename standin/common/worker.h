// Worker: the one thread of an API object that delivers its callbacks.
//
// Callers queue items; the worker runs them one at a time in the order they
// were queued, never on a caller's thread. Besides the queue it can run a
// producer at a pace (the quote stream): whenever the queue is empty and the
// producer is due, the worker asks it to queue the next round of items.
//
// Nothing the worker runs holds its lock, so an item may queue more items,
// and a caller may wait for the queue from any thread but the worker's own.
#ifndef NORVANE_STANDIN_COMMON_WORKER_H_
#define NORVANE_STANDIN_COMMON_WORKER_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace Norvane {
namespace StandIn {

class Worker {
public:
    using Item = std::function<void()>;
    // Queues the next round of items; returns how many it queued.
    using Producer = std::function<size_t()>;

    // How often the producer runs. Manual: never on its own (items are queued
    // by the callers alone). Unlimited: again as soon as the queue is empty.
    struct Pace {
        enum Kind { Manual, Unlimited, Interval } kind = Manual;
        std::chrono::nanoseconds interval{0};

        static Pace FromRate(int32_t perSecond);
    };

    Worker();
    // Stops (see Stop).
    ~Worker();

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues one item; false (and the item dropped) once the worker stopped.
    bool Post(Item item);
    // Runs `producer` on the worker at `pace` while the queue is empty.
    void SetProducer(Producer producer, Pace pace);
    void SetPace(Pace pace);
    // Makes an idle worker look at its producer again (new work may be there).
    void Kick();

    // Returns when every item queued before the call has run, or when the
    // worker stops. Returns at once when called on the worker thread, which
    // would otherwise wait for itself: false then, true otherwise.
    bool WaitIdle();

    // Discards what is queued, lets the item that runs now finish and ends
    // the thread: joined, or left to end on its own when Stop is called from
    // the worker thread itself (from inside an item). No item starts after
    // Stop returns.
    void Stop();

    bool IsWorkerThread() const;

private:
    struct State;
    static void Run(std::shared_ptr<State> state);

    // Shared with the thread, so a thread left to end on its own keeps it.
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_WORKER_H_
