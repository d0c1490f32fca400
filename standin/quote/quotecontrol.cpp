// The control functions of the stand-in quote library
// (standin/control/tapquote_control.h).
#include <chrono>
#include <memory>

#include "standin/common/controlexports.h"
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
    // Only the current (newest live) session is targeted. With none, nothing is queued.
    std::shared_ptr<QuoteSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    // The call is queued behind earlier callbacks and runs later on the session's own thread.
    session->Core().Channel().Deliver(std::move(call));
    return STANDIN_OK;
}

int32_t FireAnswer(bool subscribe, int32_t errorCode, char isLast, const void* record,
                   uint32_t length) {
    std::shared_ptr<QuoteSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    // The request number is read when firing, not when the callback is delivered.
    const uint32_t id = session->LastRequestId();
    // The record is copied now, so the caller's buffer may go once this returns. The copy lives as
    // long as the queued callback.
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
    // Settings return to their build defaults, so the loop below reapplies the default pace to
    // sessions that are still live.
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
        // Rounds that returned nothing in scripted mode are tried again once the worker is woken.
        session->Core().Channel().GetWorker().Kick();
    }
    return STANDIN_OK;
}

void TapStandIn_SetQuotePace(int32_t perSecond) {
    // Stored in the settings so that later sessions start at this pace, and applied to the live
    // ones below.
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
    // Rounds are queued at once, regardless of the pace; in scripted mode nothing is queued. With
    // 2 subscriptions, 3 steps queue 6 snapshots.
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
    // The counter is bumped after QuoteNotice returns, so fired quotes are counted like venue
    // quotes.
    return Fire([copy, counter](ITapQuoteAPINotify& notify) {
        notify.QuoteNotice(copy.get());
        counter->Add();
    });
}

NORVANE_STANDIN_SHARED_CONTROLS(TapStandIn_, Library, ITapQuoteAPINotify)

}  // extern "C"
