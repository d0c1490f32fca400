// The compact form of a report both adapter fixtures compare with:
// "Open/Failure ErrHostAddress()", the vendor code inside the brackets.
#ifndef NORVANE_TESTS_BRELVOX_REPORTS_H_
#define NORVANE_TESTS_BRELVOX_REPORTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace Testing {

std::string DescribeReport(int32_t action, int32_t result,
                           const std::vector<TradeApi::ErrorInfo>& errors);

// The reports of a Close that runs to its end without a refused disconnect.
extern const std::vector<std::string> kClosedReports;

// How often `name` stands in `names`.
size_t CountOf(const std::vector<std::string>& names, const std::string& name);

// What `names` holds after its first `before` entries: a stand-in's calls
// since a moment the test marked.
std::vector<std::string> Since(const std::vector<std::string>& names, size_t before);

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_REPORTS_H_
