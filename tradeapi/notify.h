// The report record. No interface operation returns an outcome; every outcome
// (a refused or accepted request, a vendor answer, a change of the connection)
// reaches the host as one NotifyParams handed to the listener's OnNotify.
#ifndef NORVANE_TRADEAPI_NOTIFY_H_
#define NORVANE_TRADEAPI_NOTIFY_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tradeapi/unset.h"

namespace Norvane {
namespace TradeApi {

// What a report is about. Unscoped on purpose: NotifyParams::Action is a plain
// int32, and hosts compare it with these values directly. 3 is not assigned.
enum NotifyAction : int32_t {
    Close = 1,
    ApiCreated = 2,
    Login = 4,
    Open = 5,
    Closing = 6,
    Disconnect = 7,
    ApiReleased = 8,
    Subscribe = 9,
    Unsubscribe = 10,
    OrderAction = 11,
    QueryOrder = 12,
    QueryTradeOrder = 13,
    QueryInstrument = 14,
    QueryPosition = 15,
    QueryAccount = 16,
};

// A Success report has no errors; a Failure report has at least one.
enum NotifyResult : int32_t {
    Success = 0,
    Failure = 1,
};

// One error of a failed operation.
//   Name:    one of the error names of tradeapi/errors.h.
//   Code:    the vendor library's return code as decimal text; empty when the
//            adapter found the error itself.
//   Message: always empty.
struct ErrorInfo {
    ErrorInfo(std::string name, std::string code, std::string message)
        : Name(std::move(name)), Code(std::move(code)), Message(std::move(message)) {}

    std::string Name;
    std::string Code;
    std::string Message;
};

// Lives for one listener call only: a listener that wants to keep anything
// copies it. Both integers start unset; the library always sets them before a
// report leaves it.
struct NotifyParams {
    int32_t Action = UnsetInt32;    // a NotifyAction
    int32_t Result = UnsetInt32;    // a NotifyResult
    std::vector<ErrorInfo> Errors;  // in the order the errors were found
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_NOTIFY_H_
