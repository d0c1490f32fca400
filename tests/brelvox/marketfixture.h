// A host's view of the market adapter for tests: the adapter comes from the
// export, the stand-in quote library answers as scripted, and a recording
// listener keeps every report, subscription answer and tick in order.
#ifndef NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_
#define NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adapterfixture.h"
#include "reports.h"
#include "standin/control/tapquote_control.h"
#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"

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

class RecordingMarketListener
    : public RecordingListener<TradeApi::MarketListener, IMarket, MarketEvent> {
public:
    void OnSubscribed(const QueryParams& params) override {
        AddAs(MarketEvent::kSubscribed, &MarketEvent::query, params);
    }
    void OnUnsubscribed(const QueryParams& params) override {
        AddAs(MarketEvent::kUnsubscribed, &MarketEvent::query, params);
    }
    void OnTick(const Tick& tick) override { AddAs(MarketEvent::kTick, &MarketEvent::tick, tick); }

    std::vector<MarketEvent> Notifies() const { return OfKind(MarketEvent::kNotify); }
    std::vector<Tick> Ticks() const;
};

// The market adapter and the quote stand-in, for AdapterTest.
struct MarketSide {
    using Adapter = IMarket;
    using Listener = RecordingMarketListener;
    static IMarket* Create(const char* folder) { return Norvane_CreateMarketInstance(folder, nullptr); }
    static constexpr auto ResetStandIn = &TapStandIn_Reset;
    static constexpr auto SetMode = &TapStandIn_SetMode;
    static constexpr auto WaitIdle = &TapStandIn_WaitIdle;
    static constexpr auto FireLoginAnswer = &TapStandIn_FireLoginAnswer;
    static constexpr auto FireReadyNotice = &TapStandIn_FireReadyNotice;
    // The market adapter is opened by the ready notice itself.
    static void CompleteOpen() {}
};

// A market adapter through the export, see AdapterTest; OpenReady ends with
// the ready notice.
class MarketTest : public AdapterTest<MarketSide> {
protected:
    std::unique_ptr<IMarket>& market_ = adapter_;
};

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_MARKETFIXTURE_H_
