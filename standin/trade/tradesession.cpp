/*
 * Serves TradeSession's requests. Each request first goes through Admit, which numbers it, records
 * it, lets the library state intercept it and checks login; an admitted request then asks the
 * catalogue or the process's TradeVenue, builds rows with the traderows writers and queues
 * callbacks on the core's channel. answerMutex_ is held while one request's callbacks are queued,
 * so answer rows, action answers and notices from different threads do not interleave. Records go
 * into shared_ptrs that the queued lambdas capture, keeping them alive until the worker has made
 * the call.
 */
#include "standin/trade/tradesession.h"

#include <cstring>

#include "standin/common/catalogue.h"
#include "standin/common/fields.h"
#include "standin/control/itaptrade_control.h"
#include "standin/trade/traderows.h"

namespace Norvane {
namespace StandIn {
namespace {

// The Action values put into the action answers for placements and for cancellations.
const char kActionNew = '1';
const char kActionCancel = '3';

// Makes one heap row per source, in source order; an empty source gives an empty vector, which
// DeliverRows turns into a single null row.
template <typename Row, typename Source, typename Writer>
std::vector<std::shared_ptr<Row>> RowsOf(const std::vector<Source>& sources, Writer write) {
    std::vector<std::shared_ptr<Row>> rows;
    for (const Source& source : sources) {
        auto row = std::make_shared<Row>();
        write(source, *row);
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<OrderInfoRecord> OrderRow(const VenueOrder& order) {
    auto row = std::make_shared<OrderInfoRecord>();
    WriteOrderRow(order, *row);
    return row;
}

std::string Describe(const VenueOrder& order) {
    return order.codes.exchange + " " + order.codes.commodity + " " + order.codes.contract + " " +
           std::string(1, order.direction) + " " + std::to_string(order.quantity) + "@" +
           std::to_string(order.price);
}

}  // namespace

TradeSession::TradeSession(TradeLibrary& library) : library_(library), core_(library.state) {}

// The destructor body runs before any member is destroyed, so the core is shut down while library_
// and answerMutex_ still exist.
TradeSession::~TradeSession() {
    core_.Shutdown();
}

void TradeSession::DeliverOrderNotice(std::shared_ptr<OrderInfoRecord> info) {
    // The notice is a local built on the worker when the callback runs, so its pointer is valid
    // only during OrderNotice; the captured `info` keeps the order row alive that long.
    core_.Channel().Deliver([info](Notify& notify) {
        OrderNoticeRecord notice;
        std::memset(&notice, 0, sizeof(notice));
        notice.OrderInfo = info.get();
        notify.OrderNotice(&notice);
    });
}

void TradeSession::DeliverActionAnswer(uint32_t requestId, int32_t code, char action) {
    auto record = std::make_shared<OrderActionRecord>();
    record->Action = action;
    // The callback takes an unsigned code, so the venue's code is converted to uint32_t (modulo
    // 2^32 if it were negative).
    const uint32_t unsignedCode = static_cast<uint32_t>(code);
    core_.Channel().Deliver([requestId, unsignedCode, record](Notify& notify) {
        notify.OrderActionAnswer(requestId, unsignedCode, record.get());
    });
}

bool TradeSession::Admit(int32_t operation, uint32_t* requestId, const void* record, size_t length,
                         const std::string& details, uint32_t& id, int32_t& code) {
    // The id is taken and published as the last request id before any check, so even a rejected
    // request becomes the one that ITapStandIn_Fire* answers.
    id = core_.NextRequestId(requestId);
    lastRequestId_ = id;
    // Interception comes before the login check, so an intercepted request returns the intercepted
    // code whether or not the session is logged in.
    if (library_.state.Intercept(operation, record, length, code)) {
        code = library_.state.Finish(operation, details, code);
        return false;
    }
    if (!core_.LoggedIn()) {
        code = library_.state.Finish(operation, details, kCodeNotLoggedIn);
        return false;
    }
    // What Finish returns is what the request returns, even when the venue later rejects the
    // order; a venue rejection reaches the host only through the action answer.
    code = library_.state.Finish(operation, details, 0);
    return true;
}

int32_t TradeSession::SetCallback(Notify* notify) {
    return core_.SetCallback(notify);
}

int32_t TradeSession::SetServer(const char* host, int32_t port) {
    return core_.SetServer(host, port);
}

int32_t TradeSession::RequestLogin(const TradeLogonRecord* logon) {
    return core_.RequestLogin(logon);
}

int32_t TradeSession::RequestDisconnect() {
    // The disconnect hook is empty because this session keeps no state of its own that a
    // disconnect should clear.
    return core_.RequestDisconnect([] {});
}

int32_t TradeSession::Unused(const char* name) {
    // The slot is recorded with no request bytes and its own name as the detail, then finished
    // with kCodeUnsupported whatever the mode.
    library_.state.Recorder().Record(ITAPSTANDIN_OP_UNUSED_SLOT, nullptr, 0, name);
    return library_.state.Finish(ITAPSTANDIN_OP_UNUSED_SLOT, name, kCodeUnsupported);
}

int32_t TradeSession::UnusedSlot4() {
    return Unused("UnusedSlot4");
}
int32_t TradeSession::UnusedSlot5() {
    return Unused("UnusedSlot5");
}
int32_t TradeSession::UnusedSlot6() {
    return Unused("UnusedSlot6");
}
int32_t TradeSession::UnusedSlot7() {
    return Unused("UnusedSlot7");
}
int32_t TradeSession::UnusedSlot9() {
    return Unused("UnusedSlot9");
}
int32_t TradeSession::UnusedSlot15() {
    return Unused("UnusedSlot15");
}

template <typename Row, typename MakeRows>
int32_t TradeSession::AnswerList(int32_t operation, uint32_t* requestId, const void* query,
                                 size_t length, RowAnswer<Row> answer, MakeRows makeRows) {
    uint32_t id = 0;
    int32_t code = 0;
    // A refused request queues nothing and returns the code that Admit set.
    if (!Admit(operation, requestId, query, length, "", id, code)) {
        return code;
    }
    // makeRows runs under the lock, so the rows are taken and queued without another request's
    // callbacks getting in between.
    std::lock_guard<std::mutex> lock(answerMutex_);
    DeliverRows(answer, id, makeRows());
    return code;
}

int32_t TradeSession::RequestCommodityQuery(uint32_t* requestId) {
    return AnswerList(
        ITAPSTANDIN_OP_REQUEST_COMMODITY_QUERY, requestId, nullptr, 0,
        &Notify::CommodityQueryAnswer,
        [] { return RowsOf<ITapTrade::TapAPICommodityInfo>(Commodities(), WriteCommodityRow); });
}

int32_t TradeSession::RequestContractQuery(uint32_t* requestId, const ContractQueryRecord* query) {
    ContractQueryRecord filter;
    std::memset(&filter, 0, sizeof(filter));
    // A null query leaves the zeroed filter in place, so it matches on empty codes and a zero
    // commodity type.
    if (query != nullptr) {
        filter = *query;
    }
    const std::string exchange = ReadCharArray(filter.ExchangeCode);
    const std::string commodity = ReadCharArray(filter.CommodityCode);
    uint32_t id = 0;
    int32_t code = 0;
    // The recorded length is 0 for a null query, so nothing is read through a null pointer.
    if (!Admit(ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY, requestId, query, query ? sizeof(*query) : 0,
               exchange + " " + commodity, id, code)) {
        return code;
    }
    std::vector<std::shared_ptr<ContractRecord>> rows;
    for (const CatalogueCommodity& listed : Commodities()) {
        // Empty exchange or commodity codes match everything, but the commodity type has no
        // wildcard: it must equal the listed type exactly.
        if ((!exchange.empty() && exchange != listed.exchange) ||
            filter.CommodityType != listed.type ||
            (!commodity.empty() && commodity != listed.code)) {
            continue;
        }
        for (const CatalogueContract& contract : listed.contracts) {
            auto row = std::make_shared<ContractRecord>();
            WriteContractRow(listed, contract, *row);
            rows.push_back(row);
        }
    }
    std::lock_guard<std::mutex> lock(answerMutex_);
    DeliverRows(&Notify::ContractQueryAnswer, id, rows);
    return code;
}

int32_t TradeSession::RequestNewOrder(uint32_t* requestId, const NewOrderRecord* order) {
    NewOrderRecord record;
    std::memset(&record, 0, sizeof(record));
    // A null order leaves a zeroed record, which TradeVenue::Place rejects for its zero quantity
    // with kCodeBadQuantity.
    if (order != nullptr) {
        record = *order;
    }
    TradeVenue& venue = library_.venue;
    uint32_t id = 0;
    int32_t code = 0;
    if (!Admit(ITAPSTANDIN_OP_REQUEST_NEW_ORDER, requestId, order, order ? sizeof(*order) : 0, "",
               id, code)) {
        return code;
    }
    std::lock_guard<std::mutex> lock(answerMutex_);
    // Callbacks are queued in this order: the action answer, the working order notice, then for a
    // fill the FillNotice and the filled order notice.
    const TradeVenue::Placement placement = venue.Place(record);
    DeliverActionAnswer(id, placement.code, kActionNew);
    if (placement.code != 0) {
        // A venue rejection still returns Admit's code; only the action answer carries
        // placement.code.
        return code;
    }
    library_.state.Log().Write(
        'I', "order " + placement.working.number + " " + Describe(placement.working));
    DeliverOrderNotice(OrderRow(placement.working));
    if (placement.filled) {
        auto fill = std::make_shared<FillRecord>();
        WriteFillRow(placement.fill, *fill);
        core_.Channel().Deliver([fill](Notify& notify) { notify.FillNotice(fill.get()); });
        DeliverOrderNotice(OrderRow(placement.done));
    }
    return code;
}

int32_t TradeSession::RequestCancelOrder(uint32_t* requestId, const CancelOrderRecord* cancel) {
    CancelOrderRecord record;
    std::memset(&record, 0, sizeof(record));
    if (cancel != nullptr) {
        record = *cancel;
    }
    uint32_t id = 0;
    int32_t code = 0;
    // The detail is the flag, an underscore and the order number, so flag F and number "7" give
    // "F_7".
    if (!Admit(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER, requestId, cancel, cancel ? sizeof(*cancel) : 0,
               std::string(1, record.ServerFlag) + "_" + ReadCharArray(record.OrderNumber), id,
               code)) {
        return code;
    }
    std::lock_guard<std::mutex> lock(answerMutex_);
    const TradeVenue::Cancellation cancellation = library_.venue.Cancel(record);
    // A cancel that matches no working order gets kCodeNoWorkingOrder in its action answer and no
    // order notice.
    DeliverActionAnswer(id, cancellation.code, kActionCancel);
    if (cancellation.code == 0) {
        DeliverOrderNotice(OrderRow(cancellation.order));
    }
    return code;
}

int32_t TradeSession::RequestOrderQuery(uint32_t* requestId, const OrderQueryRecord* query) {
    // The query's contents are recorded but not used as a filter: every venue order is returned,
    // taken from a copy made under the venue's lock.
    return AnswerList(ITAPSTANDIN_OP_REQUEST_ORDER_QUERY, requestId, query,
                      query ? sizeof(*query) : 0, &Notify::OrderQueryAnswer, [this] {
                          return RowsOf<OrderInfoRecord>(library_.venue.Orders(), WriteOrderRow);
                      });
}

int32_t TradeSession::RequestFillQuery(uint32_t* requestId, const FillQueryRecord* query) {
    return AnswerList(ITAPSTANDIN_OP_REQUEST_FILL_QUERY, requestId, query,
                      query ? sizeof(*query) : 0, &Notify::FillQueryAnswer,
                      [this] { return RowsOf<FillRecord>(library_.venue.Fills(), WriteFillRow); });
}

int32_t TradeSession::RequestPositionQuery(uint32_t* requestId, const PositionQueryRecord* query) {
    return AnswerList(ITAPSTANDIN_OP_REQUEST_POSITION_QUERY, requestId, query,
                      query ? sizeof(*query) : 0, &Notify::PositionQueryAnswer, [this] {
                          // One position row per fill, built by WritePositionRow, not one per
                          // contract.
                          return RowsOf<PositionRecord>(library_.venue.Fills(), WritePositionRow);
                      });
}

int32_t TradeSession::RequestFundQuery(uint32_t* requestId, const FundQueryRecord* query) {
    uint32_t id = 0;
    int32_t code = 0;
    // The account only goes into the recorded details; the fund row does not depend on it.
    const std::string account = query ? ReadCharArray(query->AccountNumber) : "";
    if (!Admit(ITAPSTANDIN_OP_REQUEST_FUND_QUERY, requestId, query, query ? sizeof(*query) : 0,
               account, id, code)) {
        return code;
    }
    auto row = std::make_shared<FundRecord>();
    // The fund is computed before the lock is taken; the answer is always exactly one row, marked
    // last.
    WriteFundRow(library_.venue.Fund(), *row);
    std::lock_guard<std::mutex> lock(answerMutex_);
    DeliverRows(&Notify::FundQueryAnswer, id, std::vector<std::shared_ptr<FundRecord>>{row});
    return code;
}

}  // namespace StandIn
}  // namespace Norvane
