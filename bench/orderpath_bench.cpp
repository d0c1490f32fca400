// What ITrade::OrderAction adds to placing an order beyond building the
// vendor's 287-byte new-order record: the open test, the order-type and price
// checks, the five validations and the vendor call. The vendor here accepts
// every request at once, so only the adapter's own work is measured.
#include <benchmark/benchmark.h>

#include <cstring>

#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "brelvox/v9.3.0.1_20160406/duzeritradeconvert.h"

namespace {

using Norvane::TradeApi::AdapterState;
using Norvane::TradeApi::DUZEriTrade;
using Norvane::TradeApi::ITrade;
using Norvane::TradeApi::OpenCloseKind;
using Norvane::TradeApi::Order;
using Norvane::TradeApi::OrderKind;
using Norvane::TradeApi::PriceCondition;
using Norvane::TradeApi::ProductKind;
using Norvane::TradeApi::Side;
using Norvane::TradeApi::TimeCondition;

// Accepts every request; keeps the last order so the record is not optimised
// away.
class AcceptingApi : public ITapTrade::ITapTradeAPI {
public:
    int32_t SetCallback(ITapTrade::ITapTradeAPINotify*) override { return 0; }
    int32_t SetServer(const char*, int32_t) override { return 0; }
    int32_t RequestLogin(const TradeLogonRecord*) override { return 0; }
    int32_t RequestDisconnect() override { return 0; }
    int32_t UnusedSlot4() override { return 0; }
    int32_t UnusedSlot5() override { return 0; }
    int32_t UnusedSlot6() override { return 0; }
    int32_t UnusedSlot7() override { return 0; }
    int32_t RequestFundQuery(uint32_t*, const FundQueryRecord*) override { return 0; }
    int32_t UnusedSlot9() override { return 0; }
    int32_t RequestCommodityQuery(uint32_t*) override { return 0; }
    int32_t RequestContractQuery(uint32_t*, const ContractQueryRecord*) override { return 0; }
    int32_t RequestNewOrder(uint32_t* requestId, const NewOrderRecord* order) override {
        *requestId = 1;
        benchmark::DoNotOptimize(order->Quantity[0]);
        return 0;
    }
    int32_t RequestCancelOrder(uint32_t*, const CancelOrderRecord*) override { return 0; }
    int32_t RequestOrderQuery(uint32_t*, const OrderQueryRecord*) override { return 0; }
    int32_t UnusedSlot15() override { return 0; }
    int32_t RequestFillQuery(uint32_t*, const FillQueryRecord*) override { return 0; }
    int32_t RequestPositionQuery(uint32_t*, const PositionQueryRecord*) override { return 0; }
};

// An opened trade adapter over the accepting vendor, without a listener.
class OpenedTrade : public DUZEriTrade {
public:
    explicit OpenedTrade(ITapTrade::ITapTradeAPI* api) {
        OpenParams_.UserID = "u1";
        MakeApi([api] { return api; });
        SetState(static_cast<int32_t>(AdapterState::Opened));
    }
    // Closed while this class's FreeApi still answers: the vendor object is
    // not the vendor library's and must not be freed through it.
    ~OpenedTrade() override { Close(); }
    void FreeApi(ITapTrade::ITapTradeAPI*) override {}
};

Order CopperBuy() {
    Order order;
    order.ExchangeID = "SHFE";
    order.ProductType = ProductKind::Future;
    order.ProductID = "cu";
    order.InstrumentID = "1812";
    order.AccountID = "acct01";
    order.Price = 51230.0;
    order.Volume = 3;
    order.Direction = Side::Buy;
    order.OpenCloseType = OpenCloseKind::Open;
    order.OrderType = OrderKind::Normal;
    order.PriceCond = PriceCondition::Market;
    order.TimeCond = TimeCondition::ImmediateOrCancel;
    return order;
}

void BM_OrderActionPlace(benchmark::State& state) {
    AcceptingApi api;
    OpenedTrade adapter(&api);
    ITrade& trade = adapter;
    Order order = CopperBuy();
    for (auto _ : state) {
        trade.OrderAction(order);
    }
}
BENCHMARK(BM_OrderActionPlace);

void BM_NewOrderRecordFill(benchmark::State& state) {
    Order order = CopperBuy();
    std::string account = "u1";
    for (auto _ : state) {
        NewOrderRecord record = Norvane::TradeApi::MakeNewOrderRecord();
        Norvane::TradeApi::FillNewOrderRecord(record, order, account, '1');
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_NewOrderRecordFill);

}  // namespace
