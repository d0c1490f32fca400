// The control functions of the stand-in quote library
// (standin/control/tapquote_control.h).
#include <chrono>
#include <memory>

#include "standin/common/controlhelpers.h"
#include "standin/common/fields.h"
#include "standin/control/tapquote_control.h"
#include "standin/quote/quotelibrary.h"
#include "standin/quote/quotesession.h"

namespace Norvane {
namespace StandIn {
namespace {

QuoteLibrary& Library() {
    return QuoteLibrary::Get();
}

// Queues `call(notify)` on the current API object.
template <typename Call>
int32_t Fire(Call call) {
    std::shared_ptr<QuoteSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    session->Core().Channel().Deliver(std::move(call));
    return STANDIN_OK;
}

int32_t FireAnswer(bool subscribe, int32_t errorCode, char isLast, const void* record,
                   uint32_t length) {
    std::shared_ptr<QuoteSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    const uint32_t id = session->LastRequestId();
    auto answer = CopyRecord<QuoteSubscribeAnswerRecord>(record, length);
    session->Core().Channel().Deliver([=](ITapQuoteAPINotify& notify) {
        if (subscribe) {
            notify.SubscribeAnswer(id, errorCode, isLast, answer.get());
        } else {
            notify.UnsubscribeAnswer(id, errorCode, isLast, answer.get());
        }
    });
    return STANDIN_OK;
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane

using namespace Norvane::StandIn;

extern "C" {

void TapStandIn_Reset(void) {
    Library().state.Reset();
    Library().quotes.Reset();
    for (const auto& session : Library().sessions.All()) {
        session->SetPace(Library().state.GetSettings().QuotePace());
    }
}

int32_t TapStandIn_SetMode(int32_t mode) {
    if (!Library().state.GetSettings().SetMode(mode)) {
        return STANDIN_BAD_ARGUMENT;
    }
    // A stream held back in scripted mode may run again.
    for (const auto& session : Library().sessions.All()) {
        session->Core().Channel().GetWorker().Kick();
    }
    return STANDIN_OK;
}

void TapStandIn_SetCredentials(const char* user, const char* password) {
    Library().state.GetSettings().SetCredentials(user, password);
}

int32_t TapStandIn_SetNextResult(int32_t operation, int32_t code) {
    return SetNextResult(Library().state, operation, code);
}

void TapStandIn_SetQuotePace(int32_t perSecond) {
    Library().state.GetSettings().SetQuotePace(perSecond);
    for (const auto& session : Library().sessions.All()) {
        session->SetPace(perSecond);
    }
}

int32_t TapStandIn_StepQuotes(uint32_t steps) {
    std::shared_ptr<QuoteSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    for (uint32_t i = 0; i < steps; ++i) {
        session->ProduceRound();
    }
    return STANDIN_OK;
}

uint64_t TapStandIn_GetQuoteCount(void) {
    return Library().quotes.Count();
}

int32_t TapStandIn_WaitQuoteCount(uint64_t count, uint32_t timeoutMilliseconds) {
    return Library().quotes.WaitFor(count, std::chrono::milliseconds(timeoutMilliseconds)) ? 1 : 0;
}

int32_t TapStandIn_WaitIdle(void) {
    return WaitIdle(Library().sessions.All());
}

int32_t TapStandIn_FireLoginAnswer(int32_t errorCode) {
    return Fire(
        [errorCode](ITapQuoteAPINotify& notify) { notify.LoginAnswer(errorCode, nullptr); });
}

int32_t TapStandIn_FireReadyNotice(void) {
    return Fire([](ITapQuoteAPINotify& notify) { notify.ReadyNotice(); });
}

int32_t TapStandIn_FireDisconnectNotice(int32_t reasonCode) {
    return Fire([reasonCode](ITapQuoteAPINotify& notify) { notify.DisconnectNotice(reasonCode); });
}

int32_t TapStandIn_FireSubscribeAnswer(int32_t errorCode, char isLast, const void* record,
                                       uint32_t length) {
    return FireAnswer(true, errorCode, isLast, record, length);
}

int32_t TapStandIn_FireUnsubscribeAnswer(int32_t errorCode, char isLast, const void* record,
                                         uint32_t length) {
    return FireAnswer(false, errorCode, isLast, record, length);
}

int32_t TapStandIn_FireQuote(const void* snapshot, uint32_t length) {
    auto copy = CopyRecord<QuoteSnapshot>(snapshot, length);
    DeliveryCounter* counter = &Library().quotes;
    return Fire([copy, counter](ITapQuoteAPINotify& notify) {
        notify.QuoteNotice(copy.get());
        counter->Add();
    });
}

uint32_t TapStandIn_GetCallCount(void) {
    return static_cast<uint32_t>(Library().state.Recorder().CallCount());
}

const char* TapStandIn_GetCallName(uint32_t index) {
    return Library().state.Recorder().CallName(index);
}

int32_t TapStandIn_GetCallOperation(uint32_t index) {
    return Library().state.Recorder().CallOperation(index);
}

uint32_t TapStandIn_GetRecordCount(int32_t operation) {
    return static_cast<uint32_t>(Library().state.Recorder().RecordCount(operation));
}

uint32_t TapStandIn_GetRecord(int32_t operation, uint32_t index, void* out, uint32_t capacity) {
    return CopyRecordOut(Library().state, operation, index, out, capacity);
}

uint32_t TapStandIn_GetServerHost(char* out, uint32_t capacity) {
    return CopyTextOut(Library().state.Recorder().ServerHost(), out, capacity);
}

int32_t TapStandIn_GetServerPort(void) {
    return Library().state.Recorder().ServerPort();
}

uint32_t TapStandIn_GetDataPath(char* out, uint32_t capacity) {
    return CopyTextOut(Library().state.Recorder().DataPath(), out, capacity);
}

char TapStandIn_GetLogLevel(void) {
    return Library().state.Recorder().LogLevel();
}

}  // extern "C"
