// DeliveryCounter: how many callbacks of one kind (quote notices) have been
// delivered, and a wait for a given count, so a test of a paced stream needs
// no sleep.
#ifndef NORVANE_STANDIN_COMMON_DELIVERYCOUNTER_H_
#define NORVANE_STANDIN_COMMON_DELIVERYCOUNTER_H_

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Norvane {
namespace StandIn {

class DeliveryCounter {
public:
    void Add() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        reached_.notify_all();
    }

    uint64_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

    // True once the count reaches `count`; false when `timeout` passes first.
    bool WaitFor(uint64_t count, std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return reached_.wait_for(lock, timeout, [&] { return count_ >= count; });
    }

    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        count_ = 0;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable reached_;
    uint64_t count_ = 0;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_DELIVERYCOUNTER_H_
