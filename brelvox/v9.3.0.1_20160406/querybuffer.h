// QueryBuffer: the rows of one query kind, gathered until the answer's last
// row hands them over as a set.
//
// The vendor sends the rows of one answer on one thread, and the adapter
// assumes that answers of one kind come one after the other. A vendor that
// breaks that, with two answers of one kind at once on two threads, may get
// their rows mixed in one set, but never broken memory: every touch of the
// rows is under the buffer's lock, and a set leaves the buffer whole.
#ifndef NORVANE_BRELVOX_QUERYBUFFER_H_
#define NORVANE_BRELVOX_QUERYBUFFER_H_

#include <mutex>

namespace Norvane {
namespace TradeApi {

template <typename Rows>
class QueryBuffer {
public:
    // Runs `add(rows)` on the rows gathered so far.
    template <typename Body>
    void Add(Body&& add) {
        std::lock_guard<std::mutex> lock(mutex_);
        add(rows_);
    }

    // The rows gathered so far; the buffer starts again empty, with no memory
    // kept (clear() would keep the largest set's).
    Rows Take() {
        Rows set;
        std::lock_guard<std::mutex> lock(mutex_);
        set.swap(rows_);
        return set;
    }

    // Drops the rows gathered so far and their memory.
    void Forget() { Take(); }

private:
    std::mutex mutex_;
    Rows rows_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_QUERYBUFFER_H_
