// CallOutcome: the one outcome a call owes: a host call its caller, a vendor
// answer the request it answers.
//
// Each host call and each vendor callback keeps one on its thread's stack
// while it runs; calls nest when a listener calls the adapter. The innermost
// one is settled by a report of its action, by the vendor taking its request
// (the vendor's answer brings the outcome), or by a Close handed to the
// opening thread (which reports it). When an exception ends the call first
// (memory ran out, in the library or in the vendor library), the place that
// catches it reports what the innermost call still owes: its action's
// Failure with "ErrDllException" (DUZEriCommon::ReportOwedFailure).
#ifndef NORVANE_BRELVOX_CALLOUTCOME_H_
#define NORVANE_BRELVOX_CALLOUTCOME_H_

#include <cstdint>

namespace Norvane {
namespace TradeApi {

class CallOutcome {
public:
    // The action of a call that owes no report: SetListener, a notice, a
    // row of an answer whose last row is still to come.
    static constexpr int32_t kNone = 0;

    explicit CallOutcome(int32_t action) noexcept : action_(action), outer_(innermost_) {
        innermost_ = this;
    }
    ~CallOutcome() { innermost_ = outer_; }
    CallOutcome(const CallOutcome&) = delete;
    CallOutcome& operator=(const CallOutcome&) = delete;

    // A report of `action` is on its way to the listener: it is the outcome
    // of the innermost call when that call is of the same action.
    static void Reporting(int32_t action) noexcept {
        if (innermost_ != nullptr && innermost_->action_ == action) {
            innermost_->settled_ = true;
        }
    }

    // The innermost call's outcome comes from elsewhere.
    static void Settle() noexcept {
        if (innermost_ != nullptr) {
            innermost_->settled_ = true;
        }
    }

    // The action whose outcome the innermost call still owes; kNone when it
    // owes nothing.
    static int32_t Owed() noexcept {
        return innermost_ != nullptr && !innermost_->settled_ ? innermost_->action_ : kNone;
    }

private:
    const int32_t action_;
    bool settled_ = false;
    CallOutcome* const outer_;
    static inline thread_local CallOutcome* innermost_ = nullptr;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_CALLOUTCOME_H_
