// Small process-wide thread numbers (the first thread to ask gets 1), and the
// count of hardware threads.
#ifndef NORVANE_UTILS_THREADINDEX_H_
#define NORVANE_UTILS_THREADINDEX_H_

#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Norvane {
namespace Utils {

// Numbers threads in the order they first ask, from 1. A number is never
// taken back: a thread that has ended keeps its entry. Safe to call from any
// number of threads at once.
class ThreadIndex {
public:
    ThreadIndex() = default;
    ThreadIndex(const ThreadIndex&) = delete;
    ThreadIndex& operator=(const ThreadIndex&) = delete;

    int32_t IndexOf(std::thread::id id);

private:
    std::mutex lock;
    std::unordered_map<std::thread::id, int32_t> indexes;
    int32_t next = 1;
};

// Through the one process-wide ThreadIndex.
int32_t GetThreadIndex(std::thread::id id);
int32_t GetThreadIndex(const std::thread& thread);
int32_t GetCurrentThreadIndex();

// Hardware threads, read once; 0 when the platform cannot tell.
uint32_t GetProcessorCount();

}  // namespace Utils
}  // namespace Norvane

#endif  // NORVANE_UTILS_THREADINDEX_H_
