/*
 * Tests the Worker, which runs posted items one at a time on its own thread. It can also
 * repeatedly call a producer at a pace built from a rate per second. Post, WaitIdle, Kick and Stop
 * are called from both the test thread and inside items, and Gate, promises and atomics let the
 * two threads meet at fixed points. The tests pin down ordering, how Stop drops queued items, that
 * calls made from the worker thread refuse instead of deadlocking, and when the producer runs.
 */
#include "standin/common/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Norvane {
namespace StandIn {
namespace {

// A gate an item waits at until the test opens it.
class Gate {
public:
    // The flag is set under the lock before notifying, so a waiter cannot check it and then sleep
    // through the wake-up.
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate lets Wait return at once when Open came first, and it absorbs spurious
        // wake-ups.
        changed_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// The vectors are unguarded because every item runs on the same worker thread, and they are only
// read after WaitIdle returns.
TEST(WorkerTest, RunsItemsInQueueOrderOnOneThreadOfItsOwn) {
    Worker worker;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(worker.Post([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    }
    ASSERT_TRUE(worker.WaitIdle());

    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(order[i], i);
    }
    for (const std::thread::id& thread : threads) {
        EXPECT_EQ(thread, threads.front());
    }
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    // IsWorkerThread answers false from the test thread.
    EXPECT_FALSE(worker.IsWorkerThread());
}

TEST(WorkerTest, ItemsMayQueueItemsWithoutDeadlock) {
    Worker worker;
    std::vector<int> order;
    // The first item waits until the second is queued, so what it queues
    // itself comes after the second, however the threads are scheduled.
    Gate secondQueued;
    // The first item blocks until the test has queued the second, so the Post it makes from inside
    // lands third. That Post must not block on the worker's own thread.
    ASSERT_TRUE(worker.Post([&] {
        secondQueued.Wait();
        order.push_back(1);
        worker.Post([&] { order.push_back(3); });
    }));
    ASSERT_TRUE(worker.Post([&] { order.push_back(2); }));
    secondQueued.Open();
    // The first wait covers the first two items; the third is queued by then,
    // so the second wait covers it.
    ASSERT_TRUE(worker.WaitIdle());
    // A second wait is needed because the first may return before the item posted from inside has
    // run.
    ASSERT_TRUE(worker.WaitIdle());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The first item holds the worker until the test releases it. Meanwhile Stop, started on another
// thread, has to wait for that item but discards the ten queued behind it.
TEST(WorkerTest, StopWaitsForTheRunningItemAndDropsTheQueuedOnes) {
    Worker worker;
    Gate started;
    Gate release;
    std::atomic<bool> firstFinished{false};
    std::atomic<int> laterRan{0};
    worker.Post([&] {
        started.Open();
        release.Wait();
        firstFinished = true;
    });
    for (int i = 0; i < 10; ++i) {
        worker.Post([&] { ++laterRan; });
    }
    started.Wait();
    std::future<void> stopped = std::async(std::launch::async, [&] { worker.Stop(); });
    // Post answers false once Stop has taken the queue away.
    while (worker.Post([&] { ++laterRan; })) {
    }
    // Release happens only after Post has returned false, so Stop has already taken the queue when
    // the first item finishes.
    release.Open();
    stopped.get();

    EXPECT_TRUE(firstFinished);
    EXPECT_EQ(laterRan, 0);
    EXPECT_FALSE(worker.Post([] {}));
}

TEST(WorkerTest, StopFromInsideAnItemEndsTheWorkerWithoutWaitingForItself) {
    auto worker = std::make_unique<Worker>();
    std::atomic<int> laterRan{0};
    std::atomic<bool> postAfterStop{true};
    Gate itemDone;
    worker->Post([&] {
        worker->Stop();
        postAfterStop = worker->Post([&] { ++laterRan; });
        itemDone.Open();
    });
    worker->Post([&] { ++laterRan; });
    // WaitIdle still answers true after the worker stopped itself, and the item queued behind the
    // stopping item never runs.
    EXPECT_TRUE(worker->WaitIdle());
    itemDone.Wait();
    EXPECT_FALSE(postAfterStop);
    // The object may go while its thread still unwinds: the thread keeps
    // what it shares with it.
    worker.reset();
    EXPECT_EQ(laterRan, 0);
}

TEST(WorkerTest, WaitIdleFromTheWorkerThreadRefusesInsteadOfWaitingForItself) {
    Worker worker;
    std::atomic<int> answer{-1};
    std::atomic<bool> onWorker{false};
    worker.Post([&] {
        onWorker = worker.IsWorkerThread();
        // Inside an item, WaitIdle answers false at once rather than waiting for the very item
        // that called it.
        answer = worker.WaitIdle() ? 1 : 0;
    });
    worker.WaitIdle();
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(answer, 0);
}

// A rate of 0 gives the manual pace, under which neither Post nor Kick calls the producer.
TEST(WorkerTest, ManualPaceNeverRunsTheProducerOnItsOwn) {
    Worker worker;
    std::atomic<int> rounds{0};
    worker.SetProducer(
        [&] {
            ++rounds;
            return size_t{0};
        },
        Worker::Pace::FromRate(0));
    worker.Post([] {});
    worker.Kick();
    worker.Post([] {});
    worker.WaitIdle();
    EXPECT_EQ(rounds, 0);
}

// With the unlimited pace, the producer is called again and again while it reports work done. A
// return of 0 makes it wait until Kick. Exactly two starved rounds show that it does not spin
// between the starving and the Kick.
TEST(WorkerTest, UnlimitedPaceProducesUntilStarvedAndAgainWhenKicked) {
    Worker worker;
    std::vector<int> delivered;
    int produced = 0;
    std::promise<void> starved;
    std::promise<void> kickedRound;
    std::atomic<int> starvedRounds{0};
    worker.SetProducer(
        [&] {
            if (produced == 50) {
                const int round = ++starvedRounds;
                if (round == 1) {
                    starved.set_value();
                } else if (round == 2) {
                    kickedRound.set_value();
                }
                return size_t{0};
            }
            const int value = produced++;
            // Each value is posted as an item from the producer, and the items still arrive in the
            // order produced.
            worker.Post([&, value] { delivered.push_back(value); });
            return size_t{1};
        },
        Worker::Pace::FromRate(-1));
    starved.get_future().wait();
    worker.Kick();
    kickedRound.get_future().wait();
    worker.Stop();

    ASSERT_EQ(delivered.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(delivered[i], i);
    }
    EXPECT_EQ(starvedRounds, 2);
}

// A Post that comes while the producer runs must not be taken for nothing to
// do: a subscription made then would never be streamed.
TEST(WorkerTest, AWakeUpDuringAnEmptyRoundIsNotLost) {
    // Without this guarantee, a Kick that arrives while a round is finding nothing would be lost,
    // and the worker would wait forever.
    Worker worker;
    std::atomic<bool> hasWork{false};
    std::promise<void> worked;
    std::atomic<int> rounds{0};
    worker.SetProducer(
        [&] {
            if (++rounds == 1) {
                // Work arrives while this round still finds none.
                std::thread([&] {
                    // The join makes the Kick complete before this round returns 0, so only a
                    // remembered wake-up can start round 2.
                    hasWork = true;
                    worker.Kick();
                }).join();
                return size_t{0};
            }
            if (hasWork.exchange(false)) {
                worked.set_value();
                return size_t{1};
            }
            return size_t{0};
        },
        Worker::Pace::FromRate(-1));
    worked.get_future().wait();
    worker.Stop();
    EXPECT_GE(rounds, 2);
}

// 1000 per second is a 1 ms interval, so the producer keeps being called even though every round
// returns 0.
TEST(WorkerTest, IntervalPaceKeepsProducing) {
    Worker worker;
    std::atomic<int> rounds{0};
    std::promise<void> fiveRounds;
    worker.SetProducer(
        [&] {
            if (++rounds == 5) {
                fiveRounds.set_value();
            }
            return size_t{0};
        },
        Worker::Pace::FromRate(1000));
    fiveRounds.get_future().wait();
    worker.Stop();
    EXPECT_GE(rounds, 5);
}

// The interval is 10^9 nanoseconds divided by the rate with integer division: 3 per second gives
// 333333333, and 10^9 per second gives 1. A rate of 0 gives the manual pace, and any negative rate
// gives the unlimited pace, each with a zero interval.
TEST(WorkerTest, PaceFromRate) {
    struct Case {
        int32_t perSecond;
        Worker::Pace::Kind kind;
        int64_t intervalNanoseconds;
    } cases[] = {
        {10, Worker::Pace::Interval, 100000000}, {3, Worker::Pace::Interval, 333333333},
        {1000000000, Worker::Pace::Interval, 1}, {0, Worker::Pace::Manual, 0},
        {-1, Worker::Pace::Unlimited, 0},        {-20, Worker::Pace::Unlimited, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perSecond);
        const Worker::Pace pace = Worker::Pace::FromRate(c.perSecond);
        EXPECT_EQ(pace.kind, c.kind);
        EXPECT_EQ(pace.interval.count(), c.intervalNanoseconds);
    }
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane
