/*
 * Builds the compact report text of a recorded market event and collects, in arrival order, the
 * ticks among the listener's recorded events.
 */
#include "marketfixture.h"

namespace Norvane {
namespace Testing {

std::string Describe(const MarketEvent& event) {
    return DescribeReport(event.action, event.result, event.errors);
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
