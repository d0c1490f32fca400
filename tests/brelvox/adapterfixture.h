// What the market and the trade fixtures do alike: each test runs in a fresh
// temporary working directory with a new adapter from the export, whose base
// folder is that directory, against its stand-in in scripted mode. `Side`
// names the adapter's interface, its recording listener, its export and the
// stand-in controls this needs.
#ifndef NORVANE_TESTS_BRELVOX_ADAPTERFIXTURE_H_
#define NORVANE_TESTS_BRELVOX_ADAPTERFIXTURE_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "reports.h"
#include "standin/control/standin_common.h"
#include "tradeapi/tradeapi.h"
#include "utils/temporary_directory.h"

namespace Norvane {
namespace Testing {

// The recording half of both adapters' test listeners: every event kept in
// arrival order under a lock, the reports among them, and a hook run inside
// OnNotify. `Event` has a Kind with kNotify first and the report's action,
// result, errors and openedAtReport; the adapter's listener adds the
// callbacks of its own kind.
template <typename ListenerBase, typename Adapter, typename Event>
class RecordingListener : public ListenerBase {
public:
    void Attach(Adapter* adapter) { adapter_ = adapter; }
    // Runs inside OnNotify, after the report was recorded.
    void OnEachNotify(std::function<void(const TradeApi::NotifyParams&)> hook) {
        hook_ = std::move(hook);
    }

    void OnNotify(const TradeApi::NotifyParams& params) override {
        Event event{};
        event.kind = Event::kNotify;
        event.action = params.Action;
        event.result = params.Result;
        event.errors = params.Errors;
        event.openedAtReport = adapter_ != nullptr && adapter_->IsOpened();
        Add(std::move(event));
        if (hook_) {
            hook_(params);
        }
    }

    std::vector<Event> Events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

    std::vector<Event> OfKind(typename Event::Kind kind) const {
        std::vector<Event> matching;
        for (Event& event : Events()) {
            if (event.kind == kind) {
                matching.push_back(std::move(event));
            }
        }
        return matching;
    }

    // The compact form of every report, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const Event& event : OfKind(Event::kNotify)) {
            reports.push_back(DescribeReport(event.action, event.result, event.errors));
        }
        return reports;
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
    }

protected:
    // Records an event of `kind` whose `field` holds `value`.
    template <typename Field, typename Value>
    void AddAs(typename Event::Kind kind, Field Event::*field, const Value& value) {
        Event event{};
        event.kind = kind;
        event.*field = value;
        Add(std::move(event));
    }

    void Add(Event event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(std::move(event));
    }

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    Adapter* adapter_ = nullptr;
    std::function<void(const TradeApi::NotifyParams&)> hook_;
};

template <typename Side>
class AdapterTest : public TemporaryDirectoryTest {
protected:
    using Adapter = typename Side::Adapter;
    using Listener = typename Side::Listener;

    void SetUp() override {
        TemporaryDirectoryTest::SetUp();
        StartOver(Absolute("") + "/");
    }

    void TearDown() override {
        adapter_.reset();
        Deliver();
        Side::ResetStandIn();
        TemporaryDirectoryTest::TearDown();
    }

    // Makes a new adapter with `folder` as base folder, replacing the old one
    // and forgetting what the listener was told so far.
    void Recreate(const std::string& folder) {
        adapter_.reset();  // its closing reports belong to the old adapter
        listener_.Clear();
        adapter_.reset(Side::Create(folder.c_str()));
        listener_.Attach(adapter_.get());
        adapter_->SetListener(&listener_);
    }

    // Recreate(folder) with the stand-in back to a clean scripted state.
    void StartOver(const std::string& folder) {
        Recreate(folder);  // before the reset: the old adapter's close calls the vendor
        Side::ResetStandIn();
        ASSERT_EQ(Side::SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
    }

    static TradeApi::OpenParams ValidParams() {
        TradeApi::OpenParams params;
        params.UserID = "u1";
        params.Password = "secret";
        params.HostAddress = "tcp://10.0.0.1:7171";
        return params;
    }

    // Open with `params`, login answer 0, ready notice and whatever else the
    // adapter waits for before it is opened, delivered; the reports cleared.
    void OpenReady(const TradeApi::OpenParams& params = ValidParams()) {
        adapter_->Open(params);
        ASSERT_EQ(Side::FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(Side::FireReadyNotice(), STANDIN_OK);
        Side::CompleteOpen();
        Deliver();
        ASSERT_TRUE(adapter_->IsOpened());
        listener_.Clear();
    }

    static void Deliver() { ASSERT_EQ(Side::WaitIdle(), STANDIN_OK); }

    Listener listener_;
    std::unique_ptr<Adapter> adapter_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_ADAPTERFIXTURE_H_
