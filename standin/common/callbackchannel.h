// CallbackChannel: the callback object an API object was given, and the worker
// that calls it.
//
// Every answer and notice of an API object goes through Deliver: the call is
// queued and later made on the worker thread with the callback object set at
// that moment, so a callback set after a notice was queued still receives it,
// and a notice queued before SetCallback is simply dropped.
#ifndef NORVANE_STANDIN_COMMON_CALLBACKCHANNEL_H_
#define NORVANE_STANDIN_COMMON_CALLBACKCHANNEL_H_

#include <atomic>
#include <memory>
#include <utility>

#include "standin/common/worker.h"

namespace Norvane {
namespace StandIn {

template <typename Notify>
class CallbackChannel {
public:
    CallbackChannel() : target_(std::make_shared<std::atomic<Notify*>>(nullptr)) {}

    void SetNotify(Notify* notify) { target_->store(notify); }

    // Queues `call(notify)`. What `call` captures (the records passed to the
    // callback) lives in the queued item until the call has returned.
    template <typename Call>
    void Deliver(Call call) {
        worker_.Post([target = target_, call = std::move(call)]() mutable {
            if (Notify* notify = target->load()) {
                call(*notify);
            }
        });
    }

    Worker& GetWorker() { return worker_; }

private:
    // Shared with the queued items, which may outlive the channel when the
    // API object is freed from inside one of its own callbacks.
    std::shared_ptr<std::atomic<Notify*>> target_;
    // Declared last, so it stops (and joins) before anything else goes.
    Worker worker_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_CALLBACKCHANNEL_H_
