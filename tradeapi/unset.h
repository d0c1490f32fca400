// The markers a numeric member of a product record holds while no value was
// delivered for it. Each is the value a real quote or order can never carry:
// NaN for prices and the smallest value of the type for integers. Copying a
// record keeps them as they are, so a host can always tell "not delivered"
// from zero.
#ifndef NORVANE_TRADEAPI_UNSET_H_
#define NORVANE_TRADEAPI_UNSET_H_

#include <cstdint>
#include <limits>

namespace Norvane {
namespace TradeApi {

constexpr double UnsetDouble = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t UnsetInt32 = std::numeric_limits<int32_t>::min();  // -2^31
constexpr int64_t UnsetInt64 = std::numeric_limits<int64_t>::min();  // -2^63

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_UNSET_H_
