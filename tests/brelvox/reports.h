// The compact form of a report both adapter fixtures compare with:
// "Open/Failure ErrHostAddress()", the vendor code inside the brackets.
#ifndef NORVANE_TESTS_BRELVOX_REPORTS_H_
#define NORVANE_TESTS_BRELVOX_REPORTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace Testing {

std::string DescribeReport(int32_t action, int32_t result,
                           const std::vector<TradeApi::ErrorInfo>& errors);

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_REPORTS_H_
