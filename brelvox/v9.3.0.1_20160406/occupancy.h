// Occupancy: counts the threads inside an adapter's code, so that its
// destructor can wait until none is left.
//
// Host calls and vendor callbacks each hold an Entry while they run. A thread
// that reported the end of a step (say Close/Success) may still be on its way
// out when the host, told it may, deletes the adapter from another thread:
// the destructor's Drain() blocks until that thread has left.
#ifndef NORVANE_BRELVOX_OCCUPANCY_H_
#define NORVANE_BRELVOX_OCCUPANCY_H_

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Norvane {
namespace TradeApi {

class Occupancy {
    // The count and what a drain waits on. An entry keeps the block alive, so
    // an entry that wakes the drain after its last decrement never touches
    // freed memory, even when the adapter is gone by then.
    struct Block {
        std::atomic<int32_t> inside{0};
        std::atomic<bool> draining{false};
        std::mutex mutex;
        std::condition_variable left;
    };

public:
    class Entry {
    public:
        explicit Entry(const Occupancy& occupancy) : block_(occupancy.block_) {
            block_->inside.fetch_add(1);
        }
        ~Entry() {
            // The decrement comes before the look at `draining`, and Drain
            // sets `draining` before it reads the count: either the drain sees
            // this thread gone, or this thread sees the drain and wakes it.
            if (block_->inside.fetch_sub(1) == 1 && block_->draining.load()) {
                std::lock_guard<std::mutex> lock(block_->mutex);
                block_->left.notify_all();
            }
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        std::shared_ptr<Block> block_;
    };

    // Blocks until no thread holds an Entry. Called from a thread that holds
    // none itself (the destructor), or it would wait for itself.
    void Drain() {
        block_->draining.store(true);
        std::unique_lock<std::mutex> lock(block_->mutex);
        block_->left.wait(lock, [this] { return block_->inside.load() == 0; });
    }

    // Whether a Drain() has begun (for tests that race a deletion).
    bool Draining() const { return block_->draining.load(); }

private:
    std::shared_ptr<Block> block_ = std::make_shared<Block>();
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_OCCUPANCY_H_
