/*
 * Runs one thread per Worker that takes queued items first and calls the producer only when the
 * queue is empty and the pace makes it due, sleeping otherwise. Shared State, guarded by one
 * mutex, is unlocked around every item and producer call. WaitIdle compares the queued and
 * finished counters, and Stop marks stopping, counts discarded items as finished and joins or
 * detaches the thread.
 */
#include "standin/common/worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace Norvane {
namespace StandIn {

struct Worker::State {
    std::mutex mutex;
    std::condition_variable wake;  // the worker waits here for work
    std::condition_variable idle;  // WaitIdle waits here for `finished`
    std::deque<Item> queue;
    uint64_t queued = 0;    // items ever accepted
    uint64_t finished = 0;  // items run or discarded
    bool stopping = false;

    Producer producer;
    Pace pace;
    std::chrono::steady_clock::time_point due;
    // An unlimited producer that found nothing to queue waits for a Post or a
    // Kick instead of spinning; `wakeups` counts those, so one that comes
    // while the producer runs is not lost.
    bool producerStarved = false;
    uint64_t wakeups = 0;
    std::thread::id threadId;

    bool ProducerDue(std::chrono::steady_clock::time_point now) const {
        if (!producer) {
            return false;
        }
        switch (pace.kind) {
            case Pace::Unlimited:
                return !producerStarved;
            case Pace::Interval:
                return now >= due;
            case Pace::Manual:
                break;
        }
        return false;
    }

    void WakeUp() {
        ++wakeups;
        producerStarved = false;
        wake.notify_one();
    }

    void Schedule(size_t produced, uint64_t wakeupsBefore,
                  std::chrono::steady_clock::time_point now) {
        // Starved only when the round queued nothing and no WakeUp happened while it ran; a Post
        // or Kick during the call keeps the producer eligible.
        producerStarved = produced == 0 && wakeups == wakeupsBefore;
        if (pace.kind == Pace::Interval) {
            // At 10 per second, due moves by 100 ms; if that is still at or before the time this
            // round was checked, the next due becomes that time plus 100 ms.
            due += pace.interval;
            // A worker that fell behind (a slow listener) starts a fresh
            // cadence rather than firing the missed rounds back to back.
            if (due <= now) {
                due = now + pace.interval;
            }
        }
    }
};

Worker::Pace Worker::Pace::FromRate(int32_t perSecond) {
    Pace pace;
    if (perSecond > 0) {
        pace.kind = Interval;
        // Integer nanoseconds: 3 per second gives 333,333,333. A rate of 0 stays Manual with a
        // zero interval.
        pace.interval = std::chrono::nanoseconds(1000000000LL / perSecond);
    } else if (perSecond < 0) {
        pace.kind = Unlimited;
    }
    return pace;
}

Worker::Worker() : state_(std::make_shared<State>()) {
    thread_ = std::thread(&Worker::Run, state_);
    state_->threadId = thread_.get_id();
}

Worker::~Worker() {
    Stop();
}

bool Worker::Post(Item item) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->stopping) {
        return false;
    }
    state_->queue.push_back(std::move(item));
    ++state_->queued;
    state_->WakeUp();
    return true;
}

void Worker::SetProducer(Producer producer, Pace pace) {
    Producer previous;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // The old producer is destroyed only when this function returns, after the lock is
        // released; once the worker is stopping, the new producer is not installed and is dropped
        // too.
        previous = std::move(state_->producer);
        if (!state_->stopping) {
            state_->producer = std::move(producer);
        }
    }
    SetPace(pace);
}

void Worker::SetPace(Pace pace) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->pace = pace;
    // Restarts the cadence: the next interval round comes a full interval after this call; for the
    // other kinds the zero interval makes due simply now.
    state_->due = std::chrono::steady_clock::now() + pace.interval;
    state_->WakeUp();
}

void Worker::Kick() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->WakeUp();
}

bool Worker::WaitIdle() {
    if (IsWorkerThread()) {
        return false;
    }
    std::unique_lock<std::mutex> lock(state_->mutex);
    // Only items queued before the call count; items posted during the wait do not lengthen it.
    const uint64_t target = state_->queued;
    state_->idle.wait(lock, [&] { return state_->finished >= target || state_->stopping; });
    return true;
}

void Worker::Stop() {
    std::deque<Item> discarded;
    Producer producer;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
        // Discarded items count as finished, so a WaitIdle target can still be reached.
        state_->finished += state_->queue.size();
        discarded.swap(state_->queue);
        producer = std::move(state_->producer);
        state_->producer = nullptr;
        state_->wake.notify_all();
        state_->idle.notify_all();
    }
    // The discarded items and the producer are destroyed here, outside the
    // lock: what they hold may lead back to this worker.
    discarded.clear();
    producer = nullptr;
    if (!thread_.joinable()) {
        return;
    }
    if (IsWorkerThread()) {
        // A thread cannot join itself; the detached thread keeps State alive through its
        // shared_ptr.
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool Worker::IsWorkerThread() const {
    return std::this_thread::get_id() == state_->threadId;
}

void Worker::Run(std::shared_ptr<State> state) {
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->stopping) {
        if (!state->queue.empty()) {
            Item item = std::move(state->queue.front());
            state->queue.pop_front();
            lock.unlock();
            item();
            item = nullptr;
            lock.lock();
            ++state->finished;
            state->idle.notify_all();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (state->ProducerDue(now)) {
            // A copy is called, so a SetProducer or Stop during the call cannot destroy the
            // running producer; the copy is released before relocking.
            Producer producer = state->producer;
            const uint64_t wakeups = state->wakeups;
            lock.unlock();
            const size_t produced = producer();
            producer = nullptr;
            lock.lock();
            state->Schedule(produced, wakeups, now);
            continue;
        }
        // With an interval producer it sleeps until due; otherwise only a WakeUp or Stop ends the
        // wait. A spurious return just loops.
        if (state->producer && state->pace.kind == Pace::Interval) {
            state->wake.wait_until(lock, state->due);
        } else {
            state->wake.wait(lock);
        }
    }
}

}  // namespace StandIn
}  // namespace Norvane
