#include "tradefixture.h"

namespace Norvane {
namespace Testing {

std::string Describe(const TradeEvent& event) {
    switch (event.kind) {
        case TradeEvent::kNotify:
            return DescribeReport(event.action, event.result, event.errors);
        case TradeEvent::kOrder:
            return "Order";
        case TradeEvent::kTradeOrder:
            return "TradeOrder";
        case TradeEvent::kOrders:
            return "Orders[" + std::to_string(event.orders.size()) + "]";
        case TradeEvent::kTradeOrders:
            return "TradeOrders[" + std::to_string(event.tradeOrders.size()) + "]";
        case TradeEvent::kInstruments:
            return "Instruments[" + std::to_string(event.instruments.size()) + "]";
        case TradeEvent::kPositions:
            return "Positions[" + std::to_string(event.positions.size()) + "]";
        case TradeEvent::kAccount:
            return "Account";
    }
    return "?";
}

void RecordingTradeListener::OnNotify(const NotifyParams& params) {
    TradeEvent event{TradeEvent::kNotify};
    event.action = params.Action;
    event.result = params.Result;
    event.errors = params.Errors;
    event.openedAtReport = trade_ != nullptr && trade_->IsOpened();
    Add(std::move(event));
    if (hook_) {
        hook_(params);
    }
}

void RecordingTradeListener::OnUpdateOrder(const Order& order) {
    TradeEvent event{TradeEvent::kOrder};
    event.order = order;
    Add(std::move(event));
}

void RecordingTradeListener::OnUpdateTradeOrder(const TradeOrder& tradeOrder) {
    TradeEvent event{TradeEvent::kTradeOrder};
    event.tradeOrder = tradeOrder;
    Add(std::move(event));
}

void RecordingTradeListener::OnQueryOrder(const std::vector<Order>& orders) {
    TradeEvent event{TradeEvent::kOrders};
    event.orders = orders;
    Add(std::move(event));
}

void RecordingTradeListener::OnQueryTradeOrder(const std::vector<TradeOrder>& tradeOrders) {
    TradeEvent event{TradeEvent::kTradeOrders};
    event.tradeOrders = tradeOrders;
    Add(std::move(event));
}

void RecordingTradeListener::OnQueryInstrument(const std::vector<Instrument>& instruments) {
    TradeEvent event{TradeEvent::kInstruments};
    event.instruments = instruments;
    Add(std::move(event));
}

void RecordingTradeListener::OnQueryPosition(const std::vector<Position>& positions) {
    TradeEvent event{TradeEvent::kPositions};
    event.positions = positions;
    Add(std::move(event));
}

void RecordingTradeListener::OnQueryAccount(const Account& account) {
    TradeEvent event{TradeEvent::kAccount};
    event.account = account;
    Add(std::move(event));
}

void RecordingTradeListener::Add(TradeEvent event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
}

std::vector<TradeEvent> RecordingTradeListener::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<TradeEvent> RecordingTradeListener::OfKind(TradeEvent::Kind kind) const {
    std::vector<TradeEvent> matching;
    for (TradeEvent& event : Events()) {
        if (event.kind == kind) {
            matching.push_back(std::move(event));
        }
    }
    return matching;
}

std::vector<std::string> RecordingTradeListener::Reports() const {
    std::vector<std::string> reports;
    for (const TradeEvent& event : OfKind(TradeEvent::kNotify)) {
        reports.push_back(Describe(event));
    }
    return reports;
}

std::vector<std::string> RecordingTradeListener::Sequence() const {
    std::vector<std::string> sequence;
    for (const TradeEvent& event : Events()) {
        sequence.push_back(Describe(event));
    }
    return sequence;
}

void RecordingTradeListener::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

void TradeTest::SetUp() {
    TemporaryDirectoryTest::SetUp();
    StartOver(Absolute("") + "/");
}

void TradeTest::StartOver(const std::string& folder) {
    Recreate(folder);  // before the reset: the old adapter's close calls the vendor
    ITapStandIn_Reset();
    ASSERT_EQ(ITapStandIn_SetMode(STANDIN_MODE_SCRIPTED), STANDIN_OK);
}

void TradeTest::TearDown() {
    trade_.reset();
    Deliver();
    ITapStandIn_Reset();
    TemporaryDirectoryTest::TearDown();
}

void TradeTest::Recreate(const std::string& folder) {
    trade_.reset();  // its closing reports belong to the old adapter
    listener_.Clear();
    trade_.reset(Norvane_CreateTradeInstance(folder.c_str(), nullptr));
    listener_.Attach(trade_.get());
    trade_->SetListener(&listener_);
}

TradeApi::OpenParams TradeTest::ValidParams() {
    TradeApi::OpenParams params;
    params.UserID = "u1";
    params.Password = "secret";
    params.HostAddress = "tcp://10.0.0.1:7171";
    return params;
}

void TradeTest::OpenReady(const TradeApi::OpenParams& params) {
    trade_->Open(params);
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
    FireRow<ITapTrade::TapAPICommodityInfo>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
    Deliver();
    ASSERT_TRUE(trade_->IsOpened());
    listener_.Clear();
}

void TradeTest::Deliver() {
    ASSERT_EQ(ITapStandIn_WaitIdle(), STANDIN_OK);
}

const std::vector<std::string> kTradeOpenCalls = {"SetITapTradeAPIDataPath",
                                                  "SetITapTradeAPILogLevel",
                                                  "CreateITapTradeAPI",
                                                  "SetCallback",
                                                  "SetServer",
                                                  "RequestLogin"};

void ExpectCloseReleasesTheVendorObject(ITrade& trade, RecordingTradeListener& listener) {
    listener.Clear();
    size_t before = StandIn::TradeCallNames().size();
    trade.Close();
    EXPECT_EQ(listener.Reports(), kClosedReports);
    EXPECT_EQ(Since(StandIn::TradeCallNames(), before),
              (std::vector<std::string>{"RequestDisconnect", "FreeITapTradeAPI"}));
    EXPECT_FALSE(trade.IsOpened());
}

}  // namespace Testing
}  // namespace Norvane
