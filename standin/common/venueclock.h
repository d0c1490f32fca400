// The simulated venue's clock. It does not follow the wall clock: every
// quote step and every order event moves it by a fixed amount from the
// opening of one trading day, so two runs produce the same bytes.
#ifndef NORVANE_STANDIN_COMMON_VENUECLOCK_H_
#define NORVANE_STANDIN_COMMON_VENUECLOCK_H_

#include <cstdint>
#include <string>

namespace Norvane {
namespace StandIn {

// The venue opens at 2018-07-16 09:00:00.000000.
// "YYYY-MM-DD hh:mm:ss.ffffff", `micros` after the opening.
std::string VenueTimeText(uint64_t micros);
// "YYMMDDhhmmss", `seconds` after the opening: the order time of the trade
// library's order records.
std::string VenueCompactTimeText(uint64_t seconds);

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_VENUECLOCK_H_
