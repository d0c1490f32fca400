// The five queries: their requests, and the answers that gather rows until the
// last one and then hand the set to the listener.
#include <cstring>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/commoditycache.h"
#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"

namespace Norvane {
namespace TradeApi {

namespace {

// A record the vendor is sent as it comes: all zero, no field written.
template <typename Record>
Record ZeroRecord() {
    Record record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

}  // namespace

template <typename Record, typename MakeRecord>
void DUZEriTrade::SendQuery(NotifyAction action, MakeRecord make,
                            int32_t (ITapTrade::ITapTradeAPI::*request)(uint32_t*, const Record*)) {
    AtBoundary(action, [&] { SendQueryInside(action, make, request); });
}

template <typename Record, typename MakeRecord>
void DUZEriTrade::SendQueryInside(NotifyAction action, MakeRecord make,
                                  int32_t (ITapTrade::ITapTradeAPI::*request)(uint32_t*,
                                                                              const Record*)) {
    if (!IsOpened()) {
        NotifyNotOpened(action);
        return;
    }
    Record record = make();
    int32_t code = 0;
    // Without an API object (released by a Close meanwhile) the adapter is
    // no longer open, whatever the state still says.
    if (!WithApi([&](ITapTrade::ITapTradeAPI& api) {
            uint32_t requestId = 0;
            code = (api.*request)(&requestId, &record);
        })) {
        NotifyNotOpened(action);
        return;
    }
    if (code != 0) {
        Notify(action, NotifyResult::Failure, {VendorError(code)});
        return;
    }
    CallOutcome::Settle();  // the vendor's answer reports it
}

void DUZEriTrade::QueryOrder(const QueryParams&) {
    SendQuery(NotifyAction::QueryOrder, ZeroRecord<OrderQueryRecord>,
              &ITapTrade::ITapTradeAPI::RequestOrderQuery);
}

void DUZEriTrade::QueryTradeOrder(const QueryParams&) {
    SendQuery(NotifyAction::QueryTradeOrder, ZeroRecord<FillQueryRecord>,
              &ITapTrade::ITapTradeAPI::RequestFillQuery);
}

void DUZEriTrade::QueryInstrument(const QueryParams& params) {
    SendQuery(
        NotifyAction::QueryInstrument, [&params] { return MakeContractQueryRecord(params); },
        &ITapTrade::ITapTradeAPI::RequestContractQuery);
}

void DUZEriTrade::QueryPosition(const QueryParams&) {
    SendQuery(NotifyAction::QueryPosition, ZeroRecord<PositionQueryRecord>,
              &ITapTrade::ITapTradeAPI::RequestPositionQuery);
}

void DUZEriTrade::QueryAccount(const QueryParams& params) {
    SendQuery(
        NotifyAction::QueryAccount, [&params] { return MakeFundQueryRecord(params); },
        &ITapTrade::ITapTradeAPI::RequestFundQuery);
}

void DUZEriTrade::ForgetUnfinishedQueries() {
    Orders_.Forget();
    TradeOrders_.Forget();
    Positions_.Forget();
    Instruments_.Forget();
    CommodityRows_.Take();
}

namespace {

// The `finish` of a set the listener gets as it was gathered.
struct AsGathered {
    template <typename Rows>
    Rows& operator()(Rows& rows) const {
        return rows;
    }
};

}  // namespace

template <typename Row, typename Rows, typename Add, typename Finish, typename Deliver>
void DUZEriTrade::AnswerSet(NotifyAction action, int32_t errorCode, char isLast, const Row* row,
                            QueryBuffer<Rows>& buffer, Add add, Finish finish, Deliver deliver) {
    AtVendorAnswer(action, errorCode != 0 || isLast == 'Y', [&] {
        if (errorCode != 0) {
            buffer.Forget();
            Notify(action, NotifyResult::Failure, {VendorError(errorCode)});
            return;
        }
        if (row != nullptr) {
            buffer.Add([&](Rows& rows) { add(rows, *row); });
        }
        if (isLast != 'Y') {
            return;
        }
        // The set leaves the buffer, and is made into what the listener gets,
        // before the listener hears anything: the buffer starts the next
        // query empty, and the set reaches the listener whole after its
        // Success, whatever the listener or another thread does in between
        // (a new query, a Close, an Open). Nothing after the Success can
        // fail.
        typename QueryBuffer<Rows>::Set set = buffer.Take();
        if (!set.whole) {
            Notify(action, NotifyResult::Failure, {AdapterError(ErrDllException)});
            return;
        }
        auto&& delivered = finish(set.rows);
        Notify(action, NotifyResult::Success);
        CallListener([&](TradeListener& listener) { deliver(listener, delivered); });
    });
}

void DUZEriTrade::OrderQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                   const OrderInfoRecord* row) {
    AnswerSet(
        NotifyAction::QueryOrder, errorCode, isLast, row, Orders_,
        [this](std::vector<Order>& set, const OrderInfoRecord& r) {
            set.push_back(ToOrder(r, IsUtf8()));
        },
        AsGathered(),
        [](TradeListener& listener, const std::vector<Order>& set) { listener.OnQueryOrder(set); });
}

void DUZEriTrade::FillQueryAnswer(uint32_t, int32_t errorCode, char isLast, const FillRecord* row) {
    AnswerSet(
        NotifyAction::QueryTradeOrder, errorCode, isLast, row, TradeOrders_,
        [](std::vector<TradeOrder>& set, const FillRecord& r) { set.push_back(ToTradeOrder(r)); },
        AsGathered(),
        [](TradeListener& listener, const std::vector<TradeOrder>& set) {
            listener.OnQueryTradeOrder(set);
        });
}

void DUZEriTrade::ContractQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                      const ContractRecord* row) {
    AnswerSet(
        NotifyAction::QueryInstrument, errorCode, isLast, row, Instruments_,
        [this](std::vector<Instrument>& set, const ContractRecord& r) {
            // The commodity list loaded at the open gives the instrument its
            // sizes and its full name.
            Instrument instrument = ToInstrument(r, IsUtf8());
            CompleteFromCache(SharedCommodityCache(), r, IsUtf8(), instrument);
            set.push_back(std::move(instrument));
        },
        AsGathered(),
        [](TradeListener& listener, const std::vector<Instrument>& set) {
            listener.OnQueryInstrument(set);
        });
}

// Netting happens only at delivery: the map holds gross sums while rows come.
void DUZEriTrade::PositionQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                      const PositionRecord* row) {
    AnswerSet(
        NotifyAction::QueryPosition, errorCode, isLast, row, Positions_,
        [](PositionMap& set, const PositionRecord& r) { AccumulatePosition(set, r); },
        [](PositionMap& set) {
            std::vector<Position> positions;
            positions.reserve(set.size());
            for (auto& entry : set) {
                NetPosition(entry.second);
                positions.push_back(entry.second);
            }
            return positions;
        },
        [](TradeListener& listener, const std::vector<Position>& positions) {
            listener.OnQueryPosition(positions);
        });
}

// Fund rows are not gathered: each goes to the listener as it comes, and the
// success report follows the last one.
void DUZEriTrade::FundQueryAnswer(uint32_t, int32_t errorCode, char isLast, const FundRecord* row) {
    AtVendorAnswer(NotifyAction::QueryAccount, errorCode != 0 || isLast == 'Y', [&] {
        if (errorCode != 0) {
            Notify(NotifyAction::QueryAccount, NotifyResult::Failure, {VendorError(errorCode)});
            return;
        }
        // Each row, then the success after the last one (a last answer
        // without a row still ends the query), whatever the listener does
        // with the row: the answer is the vendor's, delivered whole. A fund
        // row holds only numbers, so reading it allocates nothing that could
        // fail.
        if (row != nullptr) {
            const Account account = ToAccount(*row);
            CallListener([&](TradeListener& listener) { listener.OnQueryAccount(account); });
        }
        if (isLast == 'Y') {
            Notify(NotifyAction::QueryAccount, NotifyResult::Success);
        }
    });
}

}  // namespace TradeApi
}  // namespace Norvane
