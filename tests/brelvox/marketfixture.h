// A host's view of the market adapter for tests: the adapter comes from the
// export, the stand-in quote library answers as scripted, and a recording
// listener keeps every report, subscription answer and tick in order.
#ifndef NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_
#define NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "reports.h"
#include "standin/control/tapquote_control.h"
#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"
#include "utils/temporary_directory.h"

namespace Norvane {
namespace Testing {

using TradeApi::ErrorInfo;
using TradeApi::IMarket;
using TradeApi::NotifyParams;
using TradeApi::QueryParams;
using TradeApi::Tick;

// One thing the listener was told, in arrival order.
struct MarketEvent {
    enum Kind { kNotify, kSubscribed, kUnsubscribed, kTick };
    Kind kind;
    int32_t action = 0;
    int32_t result = 0;
    std::vector<ErrorInfo> errors;
    bool openedAtReport = false;  // IsOpened() while the listener handled it
    QueryParams query;
    Tick tick;
};

// Compact form of a report for comparisons: "Open/Failure ErrHostAddress()".
std::string Describe(const MarketEvent& event);

class RecordingMarketListener : public TradeApi::MarketListener {
public:
    void Attach(IMarket* market) { market_ = market; }
    // Runs inside OnNotify, after the report was recorded.
    void OnEachNotify(std::function<void(const NotifyParams&)> hook) { hook_ = std::move(hook); }

    void OnNotify(const NotifyParams& params) override;
    void OnSubscribed(const QueryParams& params) override;
    void OnUnsubscribed(const QueryParams& params) override;
    void OnTick(const Tick& tick) override;

    std::vector<MarketEvent> Events() const;
    std::vector<MarketEvent> Notifies() const;
    // Describe() of every report, in order.
    std::vector<std::string> Reports() const;
    std::vector<Tick> Ticks() const;
    void Clear();

private:
    void Add(MarketEvent event);

    mutable std::mutex mutex_;
    std::vector<MarketEvent> events_;
    IMarket* market_ = nullptr;
    std::function<void(const NotifyParams&)> hook_;
};

// Each test runs in a fresh temporary working directory with a new market
// adapter whose base folder is that directory, against the stand-in in
// scripted mode.
class MarketTest : public TemporaryDirectoryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a new adapter with `folder` as base folder, replacing the old one
    // and forgetting what the listener was told so far.
    void Recreate(const std::string& folder);
    // Recreate(folder) with the stand-in back to a clean scripted state.
    void StartOver(const std::string& folder);
    static TradeApi::OpenParams ValidParams();
    // Open, login answer 0 and ready notice, delivered; the reports cleared.
    void OpenReady();
    static void Deliver();

    RecordingMarketListener listener_;
    std::unique_ptr<IMarket> market_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_
