/*
 * Tests ThreadIndex, which gives each std::thread::id a number counting up from 1 in the order
 * identifiers are first asked about. It also tests the process-wide thread index and processor
 * count functions. ParkedThreads keeps a group of threads alive until joined, so no identifier can
 * be reused during a test. The tests ask about those identifiers from one or many threads. They
 * check that numbers are distinct, that repeated questions and ended threads keep their numbers,
 * and that concurrent first questions produce one numbering that every asker sees.
 */
#include "utils/threadindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>
#include <thread>
#include <vector>

namespace Norvane {
namespace Utils {
namespace {

// Threads that stay alive until released, so their identifiers are distinct
// (an ended thread's identifier may be handed to the next new thread).
class ParkedThreads {
public:
    // Every thread waits on its own copy of one shared future, so setting the promise in Join
    // releases them all at once.
    explicit ParkedThreads(size_t count) {
        std::shared_future<void> released = release_.get_future().share();
        for (size_t i = 0; i < count; ++i) {
            threads_.emplace_back([released] { released.wait(); });
        }
    }
    // Join also runs here so that threads are released and joined when a test leaves early;
    // destroying a joinable std::thread would call std::terminate.
    ~ParkedThreads() { Join(); }

    std::thread::id Id(size_t i) const { return threads_[i].get_id(); }

    // A second call does nothing: joined_ keeps the promise from being set twice, which would
    // throw std::future_error.
    void Join() {
        if (!joined_) {
            joined_ = true;
            release_.set_value();
            for (std::thread& thread : threads_) {
                thread.join();
            }
        }
    }

private:
    std::promise<void> release_;
    std::vector<std::thread> threads_;
    bool joined_ = false;
};

TEST(ThreadIndexTest, NumbersIdentifiersInTheOrderTheyAsk) {
    ParkedThreads threads(4);
    ThreadIndex index;
    EXPECT_EQ(index.IndexOf(threads.Id(0)), 1);
    EXPECT_EQ(index.IndexOf(threads.Id(1)), 2);
    EXPECT_EQ(index.IndexOf(threads.Id(2)), 3);
    // Asking again returns the number already given instead of taking a new one.
    EXPECT_EQ(index.IndexOf(threads.Id(0)), 1);
    EXPECT_EQ(index.IndexOf(threads.Id(1)), 2);
    // The repeated questions took no number: the next new identifier gets 4.
    EXPECT_EQ(index.IndexOf(threads.Id(3)), 4);
}

TEST(ThreadIndexTest, EndedThreadKeepsItsIndex) {
    ThreadIndex index;
    // The identifier is taken before join, because get_id returns a default identifier once the
    // thread is joined.
    std::thread worker([] {});
    const std::thread::id id = worker.get_id();
    EXPECT_EQ(index.IndexOf(std::this_thread::get_id()), 1);
    EXPECT_EQ(index.IndexOf(id), 2);
    // After join the identifier belongs to no running thread, yet the index still answers 2 for it
    // rather than forgetting or renumbering it.
    worker.join();
    EXPECT_EQ(index.IndexOf(id), 2);
    EXPECT_EQ(index.IndexOf(std::this_thread::get_id()), 1);
}

TEST(ThreadIndexTest, ConcurrentFirstRequestsAgreeOnOneNumbering) {
    constexpr size_t kThreads = 16;
    constexpr int kRounds = 20;
    // Each round uses fresh threads and a fresh index, so the race between first requests gets
    // twenty chances to show.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ParkedThreads subjects(kThreads);
        std::vector<std::thread::id> ids;
        for (size_t i = 0; i < kThreads; ++i) {
            ids.push_back(subjects.Id(i));
        }
        ThreadIndex index;
        std::promise<void> start;
        std::shared_future<void> started = start.get_future().share();
        // Every asker asks for every identifier, each from a different first one,
        // all released at once, so new identifiers arrive from many threads together.
        std::vector<std::vector<int32_t>> answers(kThreads, std::vector<int32_t>(kThreads));
        std::vector<std::thread> askers;
        for (size_t asker = 0; asker < kThreads; ++asker) {
            askers.emplace_back([&, asker] {
                started.wait();
                for (size_t k = 0; k < kThreads; ++k) {
                    // With kThreads 16, asker 3 asks about subjects 3, 4, ..., 15, 0, 1, 2, so
                    // each identifier is new to several askers at nearly the same moment.
                    const size_t subject = (asker + k) % kThreads;
                    answers[asker][subject] = index.IndexOf(ids[subject]);
                }
            });
        }
        start.set_value();
        for (std::thread& asker : askers) {
            asker.join();
        }
        // Asker 0's answers must be a permutation of 1 to 16: sixteen distinct values whose
        // smallest is 1 and largest is 16.
        std::set<int32_t> numbers(answers[0].begin(), answers[0].end());
        EXPECT_EQ(numbers.size(), kThreads) << "two identifiers shared a number";
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int32_t>(kThreads));
        // Every other asker must have got exactly the same number for each subject.
        for (size_t asker = 1; asker < kThreads; ++asker) {
            EXPECT_EQ(answers[asker], answers[0]) << "asker " << asker << " saw another number";
        }
    }
}

TEST(ThreadIndexTest, ProcessWideIndexIsStableAndDistinctPerThread) {
    const int32_t mine = GetCurrentThreadIndex();
    EXPECT_GE(mine, 1);
    EXPECT_EQ(GetCurrentThreadIndex(), mine);
    EXPECT_EQ(GetThreadIndex(std::this_thread::get_id()), mine);

    std::promise<void> asked;
    std::shared_future<void> askedFuture = asked.get_future().share();
    int32_t seenInside = 0;
    std::thread worker([&] {
        askedFuture.wait();
        seenInside = GetCurrentThreadIndex();
    });
    // The worker's number is asked for from outside while the worker is still blocked, so it is
    // fixed before the worker asks for itself, and the worker's own answer must match it.
    const int32_t fromOutside = GetThreadIndex(worker);
    asked.set_value();
    worker.join();
    EXPECT_EQ(seenInside, fromOutside);
    EXPECT_NE(fromOutside, mine);
    EXPECT_GE(fromOutside, 1);
}

TEST(ThreadIndexTest, ProcessWideIndexFromManyThreadsAtOnce) {
    constexpr size_t kThreads = 12;
    std::promise<void> start;
    std::shared_future<void> started = start.get_future().share();
    std::vector<int32_t> first(kThreads), second(kThreads);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            started.wait();
            first[i] = GetCurrentThreadIndex();
            second[i] = GetCurrentThreadIndex();
        });
    }
    start.set_value();
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(first, second);
    const std::set<int32_t> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), kThreads);
    EXPECT_GE(*distinct.begin(), 1);
    // The main thread's index must not be among the workers', since all of those threads were
    // alive alongside it.
    EXPECT_EQ(distinct.count(GetCurrentThreadIndex()), 0u);
}

TEST(ProcessorCountTest, SameValueOnEveryCallAndThread) {
    const uint32_t count = GetProcessorCount();
    // The count must be exactly what hardware_concurrency reports, and another thread must see the
    // same value.
    EXPECT_EQ(count, std::thread::hardware_concurrency());
    EXPECT_EQ(GetProcessorCount(), count);
    uint32_t fromThread = 0;
    std::thread worker([&] { fromThread = GetProcessorCount(); });
    worker.join();
    EXPECT_EQ(fromThread, count);
}

}  // namespace
}  // namespace Utils
}  // namespace Norvane
