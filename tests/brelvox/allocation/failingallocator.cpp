#include "failingallocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Norvane {
namespace Testing {
namespace FailingAllocator {

namespace {

// Only a thread-local of a trivial type: one with a constructor or a
// destructor is set up by the C++ run-time on a thread's first use, which may
// allocate, here inside operator new.
thread_local bool failHere = false;
// The size whose next allocation fails; 0 when none is armed.
std::atomic<size_t> failSize{0};
std::atomic<uint32_t> fired{0};

static_assert(std::atomic<size_t>::is_always_lock_free, "the allocator must not lock");
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the allocator must not lock");

}  // namespace

void FailNextOnThisThread() noexcept {
    failHere = true;
}

void FailNextOfSize(size_t size) noexcept {
    failSize.store(size);
}

void Disarm() noexcept {
    failHere = false;
    failSize.store(0);
}

uint32_t Fired() noexcept {
    return fired.load();
}

void Reset() noexcept {
    Disarm();
    fired.store(0);
}

namespace {

// Whether the allocation of `size` bytes is the armed one; the one that is
// takes the arming with it, so each arming fails exactly one allocation.
bool TakeArmed(size_t size) noexcept {
    if (failHere) {
        failHere = false;
        return true;
    }
    size_t armed = size;
    return size != 0 && failSize.load(std::memory_order_relaxed) == size &&
           failSize.compare_exchange_strong(armed, 0);
}

void* Allocate(size_t size) {
    if (TakeArmed(size)) {
        fired.fetch_add(1);
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* memory = std::malloc(size != 0 ? size : 1)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

}  // namespace

}  // namespace FailingAllocator
}  // namespace Testing
}  // namespace Norvane

// The replaceable forms the libraries call. The nothrow forms of the C++
// run-time call these, and the aligned ones keep to their own aligned_alloc
// and free, which are right as they are.
void* operator new(std::size_t size) {
    return Norvane::Testing::FailingAllocator::Allocate(size);
}

void* operator new[](std::size_t size) {
    return Norvane::Testing::FailingAllocator::Allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
