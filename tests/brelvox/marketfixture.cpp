#include "marketfixture.h"

namespace Norvane {
namespace Testing {

std::string Describe(const MarketEvent& event) {
    return DescribeReport(event.action, event.result, event.errors);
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

std::vector<Tick> RecordingMarketListener::Ticks() const {
    std::vector<Tick> ticks;
    for (MarketEvent& event : OfKind(MarketEvent::kTick)) {
        ticks.push_back(std::move(event.tick));
    }
    return ticks;
}

}  // namespace Testing
}  // namespace Norvane
