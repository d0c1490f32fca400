// Registry: the live API objects of one stand-in library. The control
// functions act on the newest one (the "current" object) or wait for all.
#ifndef NORVANE_STANDIN_COMMON_REGISTRY_H_
#define NORVANE_STANDIN_COMMON_REGISTRY_H_

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Norvane {
namespace StandIn {

template <typename Session>
class Registry {
public:
    void Add(std::shared_ptr<Session> session) {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.push_back(std::move(session));
    }

    // Takes the object out of the registry and hands it over; null when it
    // is not (or no longer) registered.
    std::shared_ptr<Session> Remove(const void* address) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found =
            std::find_if(sessions_.begin(), sessions_.end(),
                         [&](const std::shared_ptr<Session>& s) { return Is(s, address); });
        if (found == sessions_.end()) {
            return nullptr;
        }
        std::shared_ptr<Session> session = std::move(*found);
        sessions_.erase(found);
        return session;
    }

    // The newest live object; null when there is none.
    std::shared_ptr<Session> Current() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sessions_.empty() ? nullptr : sessions_.back();
    }

    size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sessions_.size();
    }

    std::vector<std::shared_ptr<Session>> All() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return sessions_;
    }

private:
    // Compared as the interface pointer the library handed out.
    static bool Is(const std::shared_ptr<Session>& session, const void* address) {
        return static_cast<const void*>(session->Api()) == address;
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Session>> sessions_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_REGISTRY_H_
