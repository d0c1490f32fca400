// What the market and trade interface tests share: the compile-time promises
// an adapter interface and its listener make to a host, and the recording
// adapter both tests implement the interface with.
#ifndef NORVANE_TESTS_TRADEAPI_RECORDINGADAPTER_H_
#define NORVANE_TESTS_TRADEAPI_RECORDINGADAPTER_H_

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "tradeapi/params.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Instantiated with sizeof, so the checks run for the pair named.
template <class Adapter, class Listener>
struct AdapterInterfaceChecks {
    static_assert(std::is_abstract<Adapter>::value, "the adapter is an interface");
    static_assert(std::has_virtual_destructor<Adapter>::value,
                  "hosts delete through the interface");
    static_assert(std::is_abstract<Listener>::value, "the host implements the listener");
    // The library never deletes the host's listener, and neither can anyone
    // else through the interface.
    static_assert(!std::is_destructible<Listener>::value, "listener is not deleted by pointer");
};

// The operations every adapter has, each recorded in the log under its name;
// the test's own adapter adds the rest. The log outlives the adapter, so the
// destructor's entry can be checked after delete.
template <class Adapter, class Listener>
class RecordingAdapter : public Adapter {
public:
    RecordingAdapter(std::vector<std::string>* log, std::string name)
        : log_(log), name_(std::move(name)) {}
    ~RecordingAdapter() override { Record("~" + name_); }

    void Open(const OpenParams& params) override {
        Record("Open");
        params_ = params;
    }
    void Close() override { Record("Close"); }
    void SetListener(Listener* listener) override {
        Record(listener == nullptr ? "SetListener null" : "SetListener");
    }
    const OpenParams& GetOpenParams() const override { return params_; }

protected:
    void Record(const std::string& entry) { log_->push_back(entry); }

private:
    std::vector<std::string>* log_;
    std::string name_;
    OpenParams params_;
};

// The first slot is only there to keep the slot order; a host need not
// override it, and calling it reaches none of the other operations.
template <class Listener, class MockListener>
void ExpectReservedSlotIsHarmless() {
    ::testing::StrictMock<MockListener> mock;
    static_cast<Listener&>(mock).OnReserved();
}

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_TRADEAPI_RECORDINGADAPTER_H_
