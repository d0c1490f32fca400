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

#include "brelvox/v9.3.0.1_20160406/rowloss.h"

namespace Norvane {
namespace TradeApi {

template <typename Rows>
class QueryBuffer {
public:
    // What the last row takes out: the rows, and whether one was lost.
    struct Set {
        Rows rows;
        bool whole = true;
    };

    // Runs `add(rows)` on the rows gathered so far; a row it fails to add
    // (an exception) leaves the set not whole (see rowloss.h).
    template <typename Body>
    void Add(Body&& add) noexcept {
        std::lock_guard<std::mutex> lock(mutex_);
        loss_.Keep([&] { add(rows_); });
    }

    // The set gathered so far; the buffer starts again empty and whole, with
    // no memory kept (clear() would keep the largest set's).
    Set Take() {
        Set set;
        std::lock_guard<std::mutex> lock(mutex_);
        set.rows.swap(rows_);
        set.whole = !loss_.Take();
        return set;
    }

    // Drops the rows gathered so far and their memory.
    void Forget() { Take(); }

private:
    std::mutex mutex_;
    Rows rows_;
    RowLoss loss_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_QUERYBUFFER_H_
