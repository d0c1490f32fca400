// FailingAllocator: this test program's global operator new and delete, which
// a test arms to throw std::bad_alloc once, at the allocation it picks. On ELF
// platforms the executable's operator new is the one every library of the
// process calls, so the allocation may be the adapter library's or a stand-in
// vendor library's as well as the test's own.
//
// Everything else is malloc and free, which the sanitizers watch as usual.
// Arming, checking and firing take no lock and go through no operator new
// (the C++ run-time makes the thrown std::bad_alloc with malloc), so they
// may run on any thread: inside a stand-in's call hook, or while another
// thread allocates.
#ifndef NORVANE_TESTS_BRELVOX_ALLOCATION_FAILINGALLOCATOR_H_
#define NORVANE_TESTS_BRELVOX_ALLOCATION_FAILINGALLOCATOR_H_

#include <cstddef>
#include <cstdint>

namespace Norvane {
namespace Testing {
namespace FailingAllocator {

// The next allocation on the calling thread fails, whatever its size.
void FailNextOnThisThread() noexcept;

// The next allocation of exactly `size` bytes fails, on whichever thread
// makes it; of two threads that race for it, one fails. 0 arms nothing.
void FailNextOfSize(size_t size) noexcept;

// Takes back what is still armed: the size, and the calling thread's next
// allocation (another thread's stays armed).
void Disarm() noexcept;

// How many armed allocations failed since the last Reset.
uint32_t Fired() noexcept;

// Disarm, and the count back to 0.
void Reset() noexcept;

}  // namespace FailingAllocator
}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_ALLOCATION_FAILINGALLOCATOR_H_
