#include "reports.h"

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
        text += " " + error.Name + "(" + error.Code + ")";
        if (!error.Message.empty()) {
            text += "[" + error.Message + "]";
        }
    }
    return text;
}

}  // namespace Testing
}  // namespace Norvane
