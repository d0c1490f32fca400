/*
 * Turns an adapter report into the one line the demo prints, and decides whether a report ends an
 * open. NotifyLine names the action, marks the result and appends each error; PrintNotify writes
 * that line and flushes. OpenOutcome lets the waiting code treat a refused login like a failed
 * open.
 */
#include "examples/notify_line.h"

#include <cstdio>

using namespace Norvane::TradeApi;

namespace {

// Any code outside the fifteen listed prints as Other.
const char* ActionName(int32_t action) {
    switch (action) {
        case NotifyAction::Close:
            return "Close";
        case NotifyAction::ApiCreated:
            return "ApiCreated";
        case NotifyAction::Login:
            return "Login";
        case NotifyAction::Open:
            return "Open";
        case NotifyAction::Closing:
            return "Closing";
        case NotifyAction::Disconnect:
            return "Disconnect";
        case NotifyAction::ApiReleased:
            return "ApiReleased";
        case NotifyAction::Subscribe:
            return "Subscribe";
        case NotifyAction::Unsubscribe:
            return "Unsubscribe";
        case NotifyAction::OrderAction:
            return "OrderAction";
        case NotifyAction::QueryOrder:
            return "QueryOrder";
        case NotifyAction::QueryTradeOrder:
            return "QueryTradeOrder";
        case NotifyAction::QueryInstrument:
            return "QueryInstrument";
        case NotifyAction::QueryPosition:
            return "QueryPosition";
        case NotifyAction::QueryAccount:
            return "QueryAccount";
        default:
            return "Other";
    }
}

}  // namespace

std::string NotifyLine(const NotifyParams& params) {
    // Every result other than Success, UnsetInt32 included, reads as Failure.
    std::string line = std::string("notify ") + ActionName(params.Action) +
                       (params.Result == NotifyResult::Success ? " Success" : " Failure");
    for (const ErrorInfo& error : params.Errors) {
        // An error named N with code C adds ' N(C)'; an error without a code adds just ' N'.
        line += " " + error.Name + (error.Code.empty() ? "" : "(" + error.Code + ")");
    }
    return line;
}

int32_t OpenOutcome(const NotifyParams& params) {
    if (params.Action == NotifyAction::Open) {
        return params.Result;
    }
    // A successful Login is not an outcome, so the wait goes on for Open.
    if (params.Action == NotifyAction::Login && params.Result != NotifyResult::Success) {
        return NotifyResult::Failure;
    }
    return UnsetInt32;
}

void PrintNotify(const NotifyParams& params) {
    std::printf("%s\n", NotifyLine(params).c_str());
    std::fflush(stdout);
}
