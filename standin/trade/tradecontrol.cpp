// The control functions of the stand-in trade library
// (standin/control/itaptrade_control.h).
#include <memory>

#include "standin/common/controlhelpers.h"
#include "standin/common/fields.h"
#include "standin/control/itaptrade_control.h"
#include "standin/trade/tradelibrary.h"
#include "standin/trade/tradesession.h"

namespace Norvane {
namespace StandIn {
namespace {

using Notify = ITapTrade::ITapTradeAPINotify;

TradeLibrary& Library() {
    return TradeLibrary::Get();
}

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

void ITapStandIn_Reset(void) {
    Library().state.Reset();
    Library().venue.Reset();
}

int32_t ITapStandIn_SetMode(int32_t mode) {
    return Library().state.GetSettings().SetMode(mode) ? STANDIN_OK : STANDIN_BAD_ARGUMENT;
}

void ITapStandIn_SetCredentials(const char* user, const char* password) {
    Library().state.GetSettings().SetCredentials(user, password);
}

int32_t ITapStandIn_SetNextResult(int32_t operation, int32_t code) {
    return SetNextResult(Library().state, operation, code);
}

int32_t ITapStandIn_WaitIdle(void) {
    return WaitIdle(Library().sessions.All());
}

int32_t ITapStandIn_FireLoginAnswer(int32_t errorCode) {
    return Fire([errorCode](Notify& notify) { notify.LoginAnswer(errorCode, nullptr); });
}

int32_t ITapStandIn_FireReadyNotice(void) {
    return Fire([](Notify& notify) { notify.ReadyNotice(); });
}

int32_t ITapStandIn_FireDisconnectNotice(int32_t reasonCode) {
    return Fire([reasonCode](Notify& notify) { notify.DisconnectNotice(reasonCode); });
}

int32_t ITapStandIn_FireQueryAnswer(int32_t kind, int32_t errorCode, char isLast, const void* row,
                                    uint32_t length) {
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
    session->DeliverOrderNotice(CopyRecord<OrderInfoRecord>(orderInfo, length));
    return STANDIN_OK;
}

int32_t ITapStandIn_FireNullOrderNotice(void) {
    return Fire([](Notify& notify) { notify.OrderNotice(nullptr); });
}

int32_t ITapStandIn_FireFillNotice(const void* fill, uint32_t length) {
    auto copy = CopyRecord<FillRecord>(fill, length);
    return Fire([copy](Notify& notify) { notify.FillNotice(copy.get()); });
}

uint32_t ITapStandIn_GetCallCount(void) {
    return static_cast<uint32_t>(Library().state.Recorder().CallCount());
}

const char* ITapStandIn_GetCallName(uint32_t index) {
    return Library().state.Recorder().CallName(index);
}

int32_t ITapStandIn_GetCallOperation(uint32_t index) {
    return Library().state.Recorder().CallOperation(index);
}

uint32_t ITapStandIn_GetRecordCount(int32_t operation) {
    return static_cast<uint32_t>(Library().state.Recorder().RecordCount(operation));
}

uint32_t ITapStandIn_GetRecord(int32_t operation, uint32_t index, void* out, uint32_t capacity) {
    return CopyRecordOut(Library().state, operation, index, out, capacity);
}

uint32_t ITapStandIn_GetServerHost(char* out, uint32_t capacity) {
    return CopyTextOut(Library().state.Recorder().ServerHost(), out, capacity);
}

int32_t ITapStandIn_GetServerPort(void) {
    return Library().state.Recorder().ServerPort();
}

uint32_t ITapStandIn_GetDataPath(char* out, uint32_t capacity) {
    return CopyTextOut(Library().state.Recorder().DataPath(), out, capacity);
}

char ITapStandIn_GetLogLevel(void) {
    return Library().state.Recorder().LogLevel();
}

}  // extern "C"
