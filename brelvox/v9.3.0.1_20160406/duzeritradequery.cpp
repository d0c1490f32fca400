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
    }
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
    SendQuery(NotifyAction::QueryInstrument, [&params] { return MakeContractQueryRecord(params); },
              &ITapTrade::ITapTradeAPI::RequestContractQuery);
}

void DUZEriTrade::QueryPosition(const QueryParams&) {
    SendQuery(NotifyAction::QueryPosition, ZeroRecord<PositionQueryRecord>,
              &ITapTrade::ITapTradeAPI::RequestPositionQuery);
}

void DUZEriTrade::QueryAccount(const QueryParams& params) {
    SendQuery(NotifyAction::QueryAccount, [&params] { return MakeFundQueryRecord(params); },
              &ITapTrade::ITapTradeAPI::RequestFundQuery);
}

void DUZEriTrade::ForgetUnfinishedQueries() {
    Orders_.clear();
    TradeOrders_.clear();
    Positions_.clear();
    Instruments_.clear();
}

template <typename Row, typename Add, typename Deliver, typename Clear>
void DUZEriTrade::AnswerSet(NotifyAction action, int32_t errorCode, char isLast, const Row* row,
                            Add add, Deliver deliver, Clear clear) {
    AtVendorBoundary([&] {
        if (errorCode != 0) {
            clear();
            Notify(action, NotifyResult::Failure, {VendorError(errorCode)});
            return;
        }
        if (row != nullptr) {
            add(*row);
        }
        if (isLast != 'Y') {
            return;
        }
        // The set is emptied even when the listener throws, so that a new
        // query starts from nothing.
        struct ClearOnExit {
            Clear& clear;
            ~ClearOnExit() { clear(); }
        } clearOnExit{clear};
        Notify(action, NotifyResult::Success);
        TradeListener* listener = Listener_.load();
        if (listener != nullptr) {
            deliver(*listener);
        }
    });
}

void DUZEriTrade::OrderQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                   const OrderInfoRecord* row) {
    AnswerSet(
        NotifyAction::QueryOrder, errorCode, isLast, row,
        [this](const OrderInfoRecord& r) { Orders_.push_back(ToOrder(r, IsUtf8())); },
        [this](TradeListener& listener) { listener.OnQueryOrder(Orders_); },
        [this] { Orders_.clear(); });
}

void DUZEriTrade::FillQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                  const FillRecord* row) {
    AnswerSet(
        NotifyAction::QueryTradeOrder, errorCode, isLast, row,
        [this](const FillRecord& r) { TradeOrders_.push_back(ToTradeOrder(r)); },
        [this](TradeListener& listener) { listener.OnQueryTradeOrder(TradeOrders_); },
        [this] { TradeOrders_.clear(); });
}

void DUZEriTrade::ContractQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                      const ContractRecord* row) {
    AnswerSet(
        NotifyAction::QueryInstrument, errorCode, isLast, row,
        [this](const ContractRecord& r) {
            // The commodity list loaded at the open gives the instrument its
            // sizes and its full name.
            Instrument instrument = ToInstrument(r, IsUtf8());
            CompleteFromCache(SharedCommodityCache(), r, IsUtf8(), instrument);
            Instruments_.push_back(std::move(instrument));
        },
        [this](TradeListener& listener) { listener.OnQueryInstrument(Instruments_); },
        [this] { Instruments_.clear(); });
}

// Netting happens only at delivery: the map holds gross sums while rows come.
void DUZEriTrade::PositionQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                      const PositionRecord* row) {
    AnswerSet(
        NotifyAction::QueryPosition, errorCode, isLast, row,
        [this](const PositionRecord& r) { AccumulatePosition(Positions_, r); },
        [this](TradeListener& listener) {
            std::vector<Position> positions;
            positions.reserve(Positions_.size());
            for (auto& entry : Positions_) {
                NetPosition(entry.second);
                positions.push_back(entry.second);
            }
            listener.OnQueryPosition(positions);
        },
        [this] { Positions_.clear(); });
}

// Fund rows are not gathered: each goes to the listener as it comes, and the
// success report follows the last one.
void DUZEriTrade::FundQueryAnswer(uint32_t, int32_t errorCode, char isLast,
                                  const FundRecord* row) {
    AtVendorBoundary([&] {
        if (errorCode != 0) {
            Notify(NotifyAction::QueryAccount, NotifyResult::Failure, {VendorError(errorCode)});
            return;
        }
        // A last answer without a row still ends the query.
        TradeListener* listener = Listener_.load();
        if (row != nullptr && listener != nullptr) {
            listener->OnQueryAccount(ToAccount(*row));
        }
        if (isLast == 'Y') {
            Notify(NotifyAction::QueryAccount, NotifyResult::Success);
        }
    });
}

}  // namespace TradeApi
}  // namespace Norvane
