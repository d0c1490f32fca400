// TradeSession: the API object the stand-in trade library hands out. In venue
// mode its requests go to the process's one TradeVenue, and the venue's
// answers come back as rows and notices on the object's worker.
#ifndef NORVANE_STANDIN_TRADE_TRADESESSION_H_
#define NORVANE_STANDIN_TRADE_TRADESESSION_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "standin/common/sessioncore.h"
#include "standin/trade/tradelibrary.h"
#include "vendorapi/iTapTradeAPI.h"

namespace Norvane {
namespace StandIn {

class TradeSession final : public ITapTrade::ITapTradeAPI {
public:
    using Notify = ITapTrade::ITapTradeAPINotify;
    template <typename Row>
    using RowAnswer = void (Notify::*)(uint32_t, int32_t, char, const Row*);

    explicit TradeSession(TradeLibrary& library);
    ~TradeSession();

    TradeSession(const TradeSession&) = delete;
    TradeSession& operator=(const TradeSession&) = delete;

    ITapTrade::ITapTradeAPI* Api() { return this; }
    SessionCore<Notify>& Core() { return core_; }
    uint32_t LastRequestId() const { return lastRequestId_; }

    // Queues one row of `answer`.
    template <typename Row>
    void DeliverRow(RowAnswer<Row> answer, uint32_t requestId, int32_t code, char isLast,
                    std::shared_ptr<Row> row) {
        core_.Channel().Deliver(
            [=](Notify& notify) { (notify.*answer)(requestId, code, isLast, row.get()); });
    }

    // Queues a whole set, 'Y' on the last row; an empty set is one null row.
    template <typename Row>
    void DeliverRows(RowAnswer<Row> answer, uint32_t requestId,
                     std::vector<std::shared_ptr<Row>> rows) {
        if (rows.empty()) {
            rows.push_back(nullptr);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            DeliverRow(answer, requestId, 0, i + 1 == rows.size() ? 'Y' : 'N', rows[i]);
        }
    }

    // Queues an OrderNotice pointing at a copy of `info` (a null pointer
    // inside the notice when `info` is null).
    void DeliverOrderNotice(std::shared_ptr<OrderInfoRecord> info);

    int32_t SetCallback(Notify* notify) override;
    int32_t SetServer(const char* host, int32_t port) override;
    int32_t RequestLogin(const TradeLogonRecord* logon) override;
    int32_t RequestDisconnect() override;
    int32_t UnusedSlot4() override;
    int32_t UnusedSlot5() override;
    int32_t UnusedSlot6() override;
    int32_t UnusedSlot7() override;
    int32_t RequestFundQuery(uint32_t* requestId, const FundQueryRecord* query) override;
    int32_t UnusedSlot9() override;
    int32_t RequestCommodityQuery(uint32_t* requestId) override;
    int32_t RequestContractQuery(uint32_t* requestId, const ContractQueryRecord* query) override;
    int32_t RequestNewOrder(uint32_t* requestId, const NewOrderRecord* order) override;
    int32_t RequestCancelOrder(uint32_t* requestId, const CancelOrderRecord* cancel) override;
    int32_t RequestOrderQuery(uint32_t* requestId, const OrderQueryRecord* query) override;
    int32_t UnusedSlot15() override;
    int32_t RequestFillQuery(uint32_t* requestId, const FillQueryRecord* query) override;
    int32_t RequestPositionQuery(uint32_t* requestId, const PositionQueryRecord* query) override;

private:
    // Numbers and records the request; true when the venue is to act, else
    // `code` is what the request returns.
    bool Admit(int32_t operation, uint32_t* requestId, const void* record, size_t length,
               const std::string& details, uint32_t& id, int32_t& code);
    // A query whose request carries nothing the venue reads: admitted, then
    // every row that makeRows() gives, in one answer set.
    template <typename Row, typename MakeRows>
    int32_t AnswerList(int32_t operation, uint32_t* requestId, const void* query, size_t length,
                       RowAnswer<Row> answer, MakeRows makeRows);
    int32_t Unused(const char* name);
    void DeliverActionAnswer(uint32_t requestId, int32_t code, char action);

    TradeLibrary& library_;
    std::atomic<uint32_t> lastRequestId_{0};
    // Keeps the answers of one request together in the queue.
    std::mutex answerMutex_;
    SessionCore<Notify> core_;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_TRADE_TRADESESSION_H_
