#include "utils/threadindex.h"

namespace Norvane {
namespace Utils {
namespace {

ThreadIndex processThreadIndex;

}  // namespace

int32_t ThreadIndex::IndexOf(std::thread::id id) {
    // Held across lookup and insert: two new threads asking at once would
    // otherwise rehash the map under each other or share one number.
    std::lock_guard<std::mutex> guard(lock);
    auto found = indexes.find(id);
    if (found != indexes.end()) {
        return found->second;
    }
    const int32_t index = next++;
    indexes.emplace(id, index);
    return index;
}

int32_t GetThreadIndex(std::thread::id id) {
    return processThreadIndex.IndexOf(id);
}

int32_t GetThreadIndex(const std::thread& thread) {
    return GetThreadIndex(thread.get_id());
}

int32_t GetCurrentThreadIndex() {
    return GetThreadIndex(std::this_thread::get_id());
}

uint32_t GetProcessorCount() {
    static const uint32_t count = std::thread::hardware_concurrency();
    return count;
}

}  // namespace Utils
}  // namespace Norvane
