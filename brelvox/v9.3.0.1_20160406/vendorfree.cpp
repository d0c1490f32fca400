#include "brelvox/v9.3.0.1_20160406/vendorfree.h"

#include <mutex>

namespace Norvane {
namespace TradeApi {

namespace {

// The registrations of the process, across both adapter kinds.
struct Registry {
    std::mutex mutex;
    VendorFree* first = nullptr;
    int32_t count = 0;
};

Registry& Frees() {
    static Registry registry;
    return registry;
}

}  // namespace

VendorFree::VendorFree(const void* adapter, Kind kind) noexcept : adapter_(adapter) {
    if (adapter_ == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(Frees().mutex);
    if (kind == Kind::Refusable && ClosesCycleLocked()) {
        refused_ = true;
        return;
    }
    LinkLocked();
}

VendorFree::~VendorFree() {
    End();
}

void VendorFree::End() noexcept {
    if (!registered_) {
        return;
    }
    std::lock_guard<std::mutex> lock(Frees().mutex);
    UnlinkLocked();
}

int32_t VendorFree::UnderWay() noexcept {
    std::lock_guard<std::mutex> lock(Frees().mutex);
    return Frees().count;
}

bool VendorFree::WaitsFor(const VendorFree& waiting, const VendorFree& other) noexcept {
    return other.thread_ != waiting.thread_ && CallbackFrame::Holds(other.inside_, waiting.adapter_);
}

// Walks the frees this one would wait for, directly and through others; the
// cycle closes at one that waits for this thread: this thread is inside a
// callback of the adapter whose object it frees. (A free this thread
// registered earlier is no further link: its frames are the outer part of
// this thread's frames now, so whatever waits for it is caught one step
// before.)
bool VendorFree::ClosesCycleLocked() const noexcept {
    for (VendorFree* free = Frees().first; free != nullptr; free = free->next_) {
        free->seen_ = false;
    }
    const VendorFree* pending = this;
    pending_ = nullptr;
    while (pending != nullptr) {
        const VendorFree& waiting = *pending;
        pending = waiting.pending_;
        for (VendorFree* other = Frees().first; other != nullptr; other = other->next_) {
            if (other->seen_ || !WaitsFor(waiting, *other)) {
                continue;
            }
            if (CallbackFrame::Holds(inside_, other->adapter_)) {
                return true;
            }
            other->seen_ = true;
            other->pending_ = pending;
            pending = other;
        }
    }
    return false;
}

void VendorFree::LinkLocked() noexcept {
    Registry& frees = Frees();
    next_ = frees.first;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    frees.first = this;
    ++frees.count;
    registered_ = true;
}

void VendorFree::UnlinkLocked() noexcept {
    Registry& frees = Frees();
    if (previous_ != nullptr) {
        previous_->next_ = next_;
    } else {
        frees.first = next_;
    }
    if (next_ != nullptr) {
        next_->previous_ = previous_;
    }
    --frees.count;
    registered_ = false;
}

}  // namespace TradeApi
}  // namespace Norvane
