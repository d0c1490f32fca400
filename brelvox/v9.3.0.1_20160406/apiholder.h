// ApiHolder: the vendor API object an adapter holds, with the values of the
// session it was made for, and the requests under way on it.
//
// A request uses the object only through Use(), which counts it; Take() clears
// the object first, so no request starts on it afterwards, and then blocks
// until those under way have returned. The object is freed only after that,
// so no request runs on a freed object.
#ifndef NORVANE_BRELVOX_APIHOLDER_H_
#define NORVANE_BRELVOX_APIHOLDER_H_

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

namespace Norvane {
namespace TradeApi {

// What a request of a session reads besides the object: fixed when the object
// is made, so a later Open cannot change it under a request.
struct SessionValues {
    std::string UserID;
};

template <typename Api>
class ApiHolder {
public:
    // Holds the object of a new session. Nothing is held then: Take() ran
    // before, and no request can have started since. Throws nothing, so an
    // object the vendor has just made is always held.
    void Hold(Api* api, SessionValues values) noexcept {
        std::lock_guard<std::mutex> lock(mutex_);
        api_ = api;
        values_ = std::move(values);
    }

    bool Holds() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return api_ != nullptr;
    }

    // Runs `request(api, values)` with the object held; false, without
    // running it, when no object is held. `request` must not call the
    // host's listener: a listener may close the adapter, and the close waits
    // for the request to end.
    template <typename Request>
    bool Use(Request&& request) {
        Api* api = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (api_ == nullptr) {
                return false;
            }
            api = api_;
            ++users_;
        }
        struct Done {
            ApiHolder& holder;
            ~Done() { holder.EndUse(); }
        } done{*this};
        request(*api, values_);
        return true;
    }

    // Takes the object out (null when none is held) once no request uses it.
    Api* Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        Api* api = api_;
        api_ = nullptr;
        ended_.wait(lock, [this] { return users_ == 0; });
        return api;
    }

private:
    void EndUse() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--users_ == 0) {
            ended_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    Api* api_ = nullptr;
    // Read by requests without the lock: written only by Hold(), when no
    // request can be under way.
    SessionValues values_;
    int32_t users_ = 0;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_APIHOLDER_H_
