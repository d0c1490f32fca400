#include "marketfixture.h"

namespace Norvane {
namespace Testing {

std::string Describe(const MarketEvent& event) {
    return DescribeReport(event.action, event.result, event.errors);
}

void RecordingMarketListener::OnNotify(const NotifyParams& params) {
    MarketEvent event{MarketEvent::kNotify};
    event.action = params.Action;
    event.result = params.Result;
    event.errors = params.Errors;
    event.openedAtReport = market_ != nullptr && market_->IsOpened();
    Add(std::move(event));
    if (hook_) {
        hook_(params);
    }
}

void RecordingMarketListener::OnSubscribed(const QueryParams& params) {
    MarketEvent event{MarketEvent::kSubscribed};
    event.query = params;
    Add(std::move(event));
}

void RecordingMarketListener::OnUnsubscribed(const QueryParams& params) {
    MarketEvent event{MarketEvent::kUnsubscribed};
    event.query = params;
    Add(std::move(event));
}

void RecordingMarketListener::OnTick(const Tick& tick) {
    MarketEvent event{MarketEvent::kTick};
    event.tick = tick;
    Add(std::move(event));
}

void RecordingMarketListener::Add(MarketEvent event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
}

std::vector<MarketEvent> RecordingMarketListener::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<MarketEvent> RecordingMarketListener::Notifies() const {
    std::vector<MarketEvent> notifies;
    for (MarketEvent& event : Events()) {
        if (event.kind == MarketEvent::kNotify) {
            notifies.push_back(std::move(event));
        }
    }
    return notifies;
}

std::vector<std::string> RecordingMarketListener::Reports() const {
    std::vector<std::string> reports;
    for (const MarketEvent& event : Notifies()) {
        reports.push_back(Describe(event));
    }
    return reports;
}

std::vector<Tick> RecordingMarketListener::Ticks() const {
    std::vector<Tick> ticks;
    for (MarketEvent& event : Events()) {
        if (event.kind == MarketEvent::kTick) {
            ticks.push_back(std::move(event.tick));
        }
    }
    return ticks;
}

void RecordingMarketListener::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

}  // namespace Testing
}  // namespace Norvane
