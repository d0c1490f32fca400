// DUZEriTrade: the trading adapter, ITrade over the iTap trade library. One
// object is both the host's ITrade and the trade library's callback.
#ifndef NORVANE_BRELVOX_DUZERITRADE_H_
#define NORVANE_BRELVOX_DUZERITRADE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzeriadapter.h"
#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"
#include "brelvox/v9.3.0.1_20160406/querybuffer.h"
#include "brelvox/v9.3.0.1_20160406/rowloss.h"
#include "tradeapi/tradeapi.h"
#include "vendorapi/iTapTradeAPI.h"

namespace Norvane {
namespace TradeApi {

// The trade's vendor-code names: TradeErrorCodes, "ErrUndefined" for a code
// the table lacks.
template <>
std::string VendorErrorNames<ITapTrade::ITapTradeAPI>::Name(int32_t code);

// Replaced by every Norvane_CreateTradeInstance; the raw prefix of the vendor
// cache folder at each later open of any trade adapter.
void SetTradeBaseFolder(const char* folder);

using TradeAdapter =
    DUZEriAdapter<ITrade, ITapTrade::ITapTradeAPI, ITapTrade::ITapTradeAPINotify, TradeListener>;

class DUZEriTrade : public TradeAdapter {
public:
    DUZEriTrade() = default;
    ~DUZEriTrade() override;

    // ITrade, besides what every adapter answers alike
    void OrderAction(const Order& order) override;
    void QueryOrder(const QueryParams& params) override;
    void QueryTradeOrder(const QueryParams& params) override;
    void QueryInstrument(const QueryParams& params) override;
    void QueryPosition(const QueryParams& params) override;
    void QueryAccount(const QueryParams& params) override;

    // ITapTrade::ITapTradeAPINotify, called on the trade library's threads.
    void LoginAnswer(int32_t errorCode, const void* info) override;
    void ReadyNotice() override;
    void DisconnectNotice(int32_t reasonCode) override;
    void FundQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FundRecord* row) override;
    void CommodityQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                              const ITapTrade::TapAPICommodityInfo* row) override;
    void ContractQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const ContractRecord* row) override;
    void OrderNotice(const OrderNoticeRecord* notice) override;
    void OrderActionAnswer(uint32_t requestId, uint32_t errorCode,
                           const OrderActionRecord* action) override;
    void OrderQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                          const OrderInfoRecord* row) override;
    void FillQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                         const FillRecord* row) override;
    void FillNotice(const FillRecord* fill) override;
    void PositionQueryAnswer(uint32_t requestId, int32_t errorCode, char isLast,
                             const PositionRecord* row) override;
    // The 25 slots the adapter ignores.
    void IgnoredCallback0() override {}
    void IgnoredCallback2() override {}
    void IgnoredCallback5() override {}
    void IgnoredCallback6() override {}
    void IgnoredCallback7() override {}
    void IgnoredCallback9() override {}
    void IgnoredCallback10() override {}
    void IgnoredCallback13() override {}
    void IgnoredCallback17() override {}
    void IgnoredCallback21() override {}
    void IgnoredCallback22() override {}
    void IgnoredCallback23() override {}
    void IgnoredCallback24() override {}
    void IgnoredCallback25() override {}
    void IgnoredCallback26() override {}
    void IgnoredCallback27() override {}
    void IgnoredCallback28() override {}
    void IgnoredCallback29() override {}
    void IgnoredCallback30() override {}
    void IgnoredCallback31() override {}
    void IgnoredCallback32() override {}
    void IgnoredCallback33() override {}
    void IgnoredCallback34() override {}
    void IgnoredCallback35() override {}
    void IgnoredCallback36() override {}

    // The base's steps.
    void FreeApi(ITapTrade::ITapTradeAPI* api) override;
    void Login() override;
    bool CreateApi(std::vector<ErrorInfo>& errors) override;

    static bool ValidatePlaceOrder(const Order& order, std::vector<ErrorInfo>& errors);
    static bool ValidateCancelOrder(const Order& order, std::vector<ErrorInfo>& errors);

private:
    void PlaceOrder(const Order& order);
    void CancelOrder(const Order& order);

    // A query request: refused unless opened, else the vendor call with the
    // record `make` builds; a refusal is reported with the vendor's code.
    template <typename Record, typename MakeRecord>
    void SendQuery(NotifyAction action, MakeRecord make,
                   int32_t (ITapTrade::ITapTradeAPI::*request)(uint32_t*, const Record*));
    template <typename Record, typename MakeRecord>
    void SendQueryInside(NotifyAction action, MakeRecord make,
                         int32_t (ITapTrade::ITapTradeAPI::*request)(uint32_t*, const Record*));
    // A row of a set answer: `add` gathers the row into `buffer`; on the last
    // row the set is taken out of the buffer, made into what the listener
    // gets by `finish`, reported and handed to `deliver`, whatever the
    // listener does in between. A set that lost a row is reported as failed.
    template <typename Row, typename Rows, typename Add, typename Finish, typename Deliver>
    void AnswerSet(NotifyAction action, int32_t errorCode, char isLast, const Row* row,
                   QueryBuffer<Rows>& buffer, Add add, Finish finish, Deliver deliver);
    // Rows of queries whose last row never came belong to a session that is
    // gone: a new session starts with empty buffers.
    void ForgetUnfinishedQueries();

    // Rows of the queries under way, gathered until their last row. Touched
    // only by the vendor's callbacks, never after a callback called the
    // listener (which may have closed or reopened meanwhile); the ready
    // notice of a session empties them before any query is sent.
    QueryBuffer<std::vector<Order>> Orders_;
    QueryBuffer<std::vector<TradeOrder>> TradeOrders_;
    QueryBuffer<PositionMap> Positions_;
    QueryBuffer<std::vector<Instrument>> Instruments_;
    // Whether the commodity list of the open under way lost a row.
    RowLoss CommodityRows_;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_DUZERITRADE_H_
