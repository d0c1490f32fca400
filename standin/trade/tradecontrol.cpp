// The control functions of the stand-in trade library
// (standin/control/itaptrade_control.h).
#include <memory>

#include "standin/common/controlexports.h"
#include "standin/common/controlhelpers.h"
#include "standin/common/fields.h"
#include "standin/control/itaptrade_control.h"
#include "standin/trade/tradelibrary.h"
#include "standin/trade/tradesession.h"

namespace Norvane {
namespace StandIn {
namespace {

using Notify = ITapTrade::ITapTradeAPINotify;

// Every control function reaches the process's one TradeLibrary through this, the same object the
// exported API functions and the sessions use.
TradeLibrary& Library() {
    return TradeLibrary::Get();
}

// Queues `call` on the current session's worker channel, where it later runs against that
// session's callback object; when no session is current nothing is queued and STANDIN_NO_API comes
// back.
template <typename Call>
int32_t Fire(Call call) {
    std::shared_ptr<TradeSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    session->Core().Channel().Deliver(std::move(call));
    return STANDIN_OK;
}

template <typename Row>
int32_t FireRow(TradeSession::RowAnswer<Row> answer, int32_t errorCode, char isLast,
                const void* row, uint32_t length) {
    // The row is copied out of the caller's buffer before queuing, so the buffer may be reused as
    // soon as this returns; the answer carries the session's last request id, so it answers the
    // most recent request.
    std::shared_ptr<TradeSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    session->DeliverRow(answer, session->LastRequestId(), errorCode, isLast,
                        CopyRecord<Row>(row, length));
    return STANDIN_OK;
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane

using namespace Norvane::StandIn;

extern "C" {

// Clears the library state, then the venue's orders, fills and clock; sessions that already exist
// are left as they are.
void ITapStandIn_Reset(void) {
    Library().state.Reset();
    Library().venue.Reset();
}

int32_t ITapStandIn_SetMode(int32_t mode) {
    // A mode the settings refuse becomes STANDIN_BAD_ARGUMENT, and nothing is changed.
    return Library().state.GetSettings().SetMode(mode) ? STANDIN_OK : STANDIN_BAD_ARGUMENT;
}

int32_t ITapStandIn_FireQueryAnswer(int32_t kind, int32_t errorCode, char isLast, const void* row,
                                    uint32_t length) {
    // `kind` only picks which answer callback the row goes to; an unknown kind returns
    // STANDIN_BAD_ARGUMENT without queuing anything.
    switch (kind) {
        case ITAPSTANDIN_ANSWER_FUND:
            return FireRow(&Notify::FundQueryAnswer, errorCode, isLast, row, length);
        case ITAPSTANDIN_ANSWER_COMMODITY:
            return FireRow(&Notify::CommodityQueryAnswer, errorCode, isLast, row, length);
        case ITAPSTANDIN_ANSWER_CONTRACT:
            return FireRow(&Notify::ContractQueryAnswer, errorCode, isLast, row, length);
        case ITAPSTANDIN_ANSWER_ORDER:
            return FireRow(&Notify::OrderQueryAnswer, errorCode, isLast, row, length);
        case ITAPSTANDIN_ANSWER_FILL:
            return FireRow(&Notify::FillQueryAnswer, errorCode, isLast, row, length);
        case ITAPSTANDIN_ANSWER_POSITION:
            return FireRow(&Notify::PositionQueryAnswer, errorCode, isLast, row, length);
        default:
            return STANDIN_BAD_ARGUMENT;
    }
}

int32_t ITapStandIn_FireOrderActionAnswer(uint32_t errorCode, const void* record, uint32_t length) {
    std::shared_ptr<TradeSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    // The id and the copied record are captured by value, so the callback still has them when the
    // worker runs it after this function has returned.
    const uint32_t id = session->LastRequestId();
    auto copy = CopyRecord<OrderActionRecord>(record, length);
    return Fire([id, errorCode, copy](Notify& notify) {
        notify.OrderActionAnswer(id, errorCode, copy.get());
    });
}

int32_t ITapStandIn_FireOrderNotice(const void* orderInfo, uint32_t length) {
    std::shared_ptr<TradeSession> session = Library().sessions.Current();
    if (session == nullptr) {
        return STANDIN_NO_API;
    }
    // The notice record itself is built on the worker around this copy, so the host sees an
    // OrderNotice whose OrderInfo points at the copy.
    session->DeliverOrderNotice(CopyRecord<OrderInfoRecord>(orderInfo, length));
    return STANDIN_OK;
}

int32_t ITapStandIn_FireNullOrderNotice(void) {
    // Unlike ITapStandIn_FireOrderNotice, this passes a null notice pointer rather than a notice
    // whose OrderInfo is null.
    return Fire([](Notify& notify) { notify.OrderNotice(nullptr); });
}

int32_t ITapStandIn_FireFillNotice(const void* fill, uint32_t length) {
    auto copy = CopyRecord<FillRecord>(fill, length);
    return Fire([copy](Notify& notify) { notify.FillNotice(copy.get()); });
}

// The remaining controls come from this shared macro, given this library's export prefix, accessor
// and callback type.
NORVANE_STANDIN_SHARED_CONTROLS(ITapStandIn_, Library, Notify)

}  // extern "C"
