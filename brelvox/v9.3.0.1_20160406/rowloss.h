// RowLoss: whether an answer under way lost a row to an exception (an
// allocation that failed while the row was read or gathered).
//
// A lost row leaves the answer not whole, and the listener must not take it
// for whole: the answer's last row reports the query's Failure
// ("ErrDllException") in place of its Success, and the rows still held go
// with it. The answer's other rows are not held up meanwhile.
#ifndef NORVANE_BRELVOX_ROWLOSS_H_
#define NORVANE_BRELVOX_ROWLOSS_H_

#include <atomic>

namespace Norvane {
namespace TradeApi {

class RowLoss {
public:
    // Runs `keep()`, which reads or gathers one row; false, and the answer
    // marked, when it throws.
    template <typename Body>
    bool Keep(Body&& keep) noexcept {
        try {
            keep();
            return true;
        } catch (...) {
            lost_.store(true);
            return false;
        }
    }

    // Whether the answer that ends now lost a row; the next starts whole.
    bool Take() noexcept { return lost_.exchange(false); }

private:
    std::atomic<bool> lost_{false};
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_ROWLOSS_H_
