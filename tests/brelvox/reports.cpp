/*
 * Formats adapter reports as compact text and gives tests small helpers for lists of such texts:
 * counting one name and dropping a marked prefix.
 */
#include "reports.h"

#include <algorithm>

namespace Norvane {
namespace Testing {

namespace {

std::string ActionName(int32_t action) {
    static const char* const kNames[] = {
        "?",           "Close",       "ApiCreated",      "?",
        "Login",       "Open",        "Closing",         "Disconnect",
        "ApiReleased", "Subscribe",   "Unsubscribe",     "OrderAction",
        "QueryOrder",  "QueryTradeOrder", "QueryInstrument", "QueryPosition",
        "QueryAccount"};
    // Actions outside the 17-entry table, negative or too large, come out as their number, so -1
    // gives "-1" and 17 gives "17".
    if (action >= 0 && action < static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0]))) {
        return kNames[action];
    }
    return std::to_string(action);
}

}  // namespace

std::string DescribeReport(int32_t action, int32_t result,
                           const std::vector<TradeApi::ErrorInfo>& errors) {
    std::string text = ActionName(action) + (result == 0 ? "/Success" : "/Failure");
    for (const TradeApi::ErrorInfo& error : errors) {
        // Each error adds its name and code, plus a bracketed message only when there is one; with
        // no errors the text is just action and outcome.
        text += " " + error.Name + "(" + error.Code + ")";
        if (!error.Message.empty()) {
            text += "[" + error.Message + "]";
        }
    }
    return text;
}

const std::vector<std::string> kClosedReports = {"Closing/Success", "ApiReleased/Success",
                                                 "Close/Success"};

size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

std::vector<std::string> Since(const std::vector<std::string>& names, size_t before) {
    // A mark at or past the end yields an empty list instead of an out-of-range iterator.
    if (before >= names.size()) {
        return {};
    }
    return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before),
                                    names.end());
}

}  // namespace Testing
}  // namespace Norvane
