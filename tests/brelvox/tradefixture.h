// A host's view of the trade adapter for tests: the adapter comes from the
// export, the stand-in trade library answers as scripted, and a recording
// listener keeps every report, order, fill and query set in order.
#ifndef NORVANE_TESTS_BRELVOX_TRADEFIXTURE_H_
#define NORVANE_TESTS_BRELVOX_TRADEFIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adapterfixture.h"
#include "reports.h"
#include "standin/control/itaptrade_control.h"
#include "tradeapi/exports.h"
#include "tradeapi/tradeapi.h"

namespace Norvane {
namespace Testing {

using TradeApi::Account;
using TradeApi::ErrorInfo;
using TradeApi::Instrument;
using TradeApi::ITrade;
using TradeApi::NotifyParams;
using TradeApi::Order;
using TradeApi::Position;
using TradeApi::QueryParams;
using TradeApi::TradeOrder;
// The names of the records' codes.
using TradeApi::ActionKind;
using TradeApi::HedgeKind;
using TradeApi::OpenCloseKind;
using TradeApi::OrderKind;
using TradeApi::OrderStatus;
using TradeApi::PriceCondition;
using TradeApi::ProductKind;
using TradeApi::Side;
using TradeApi::TimeCondition;

// One thing the listener was told, in arrival order.
struct TradeEvent {
    enum Kind {
        kNotify,
        kOrder,        // OnUpdateOrder
        kTradeOrder,   // OnUpdateTradeOrder
        kOrders,       // OnQueryOrder
        kTradeOrders,  // OnQueryTradeOrder
        kInstruments,  // OnQueryInstrument
        kPositions,    // OnQueryPosition
        kAccount,      // OnQueryAccount
    };
    Kind kind;
    int32_t action = 0;
    int32_t result = 0;
    std::vector<ErrorInfo> errors;
    bool openedAtReport = false;  // IsOpened() while the listener handled it
    Order order;
    TradeOrder tradeOrder;
    std::vector<Order> orders;
    std::vector<TradeOrder> tradeOrders;
    std::vector<Instrument> instruments;
    std::vector<Position> positions;
    Account account;
};

// "Open/Failure ErrHostAddress()" for a report; the kind's name otherwise
// ("Order", "TradeOrder", "Orders[2]", "TradeOrders[0]", "Instruments[1]",
// "Positions[3]", "Account").
std::string Describe(const TradeEvent& event);

class RecordingTradeListener
    : public RecordingListener<TradeApi::TradeListener, ITrade, TradeEvent> {
public:
    void OnUpdateOrder(const Order& order) override {
        AddAs(TradeEvent::kOrder, &TradeEvent::order, order);
    }
    void OnUpdateTradeOrder(const TradeOrder& tradeOrder) override {
        AddAs(TradeEvent::kTradeOrder, &TradeEvent::tradeOrder, tradeOrder);
    }
    void OnQueryOrder(const std::vector<Order>& orders) override {
        AddAs(TradeEvent::kOrders, &TradeEvent::orders, orders);
    }
    void OnQueryTradeOrder(const std::vector<TradeOrder>& tradeOrders) override {
        AddAs(TradeEvent::kTradeOrders, &TradeEvent::tradeOrders, tradeOrders);
    }
    void OnQueryInstrument(const std::vector<Instrument>& instruments) override {
        AddAs(TradeEvent::kInstruments, &TradeEvent::instruments, instruments);
    }
    void OnQueryPosition(const std::vector<Position>& positions) override {
        AddAs(TradeEvent::kPositions, &TradeEvent::positions, positions);
    }
    void OnQueryAccount(const Account& account) override {
        AddAs(TradeEvent::kAccount, &TradeEvent::account, account);
    }

    // Describe() of everything, in order.
    std::vector<std::string> Sequence() const;
};

// The trade adapter and the trade stand-in, for AdapterTest.
struct TradeSide {
    using Adapter = ITrade;
    using Listener = RecordingTradeListener;
    static ITrade* Create(const char* folder) { return Norvane_CreateTradeInstance(folder, nullptr); }
    static constexpr auto ResetStandIn = &ITapStandIn_Reset;
    static constexpr auto SetMode = &ITapStandIn_SetMode;
    static constexpr auto WaitIdle = &ITapStandIn_WaitIdle;
    static constexpr auto FireLoginAnswer = &ITapStandIn_FireLoginAnswer;
    static constexpr auto FireReadyNotice = &ITapStandIn_FireReadyNotice;
    // The trade adapter is opened by the last commodity row: one without a
    // record.
    static void CompleteOpen() {
        ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr, 0),
                  STANDIN_OK);
    }
};

// A trade adapter through the export, see AdapterTest; OpenReady ends with
// the last commodity row.
class TradeTest : public AdapterTest<TradeSide> {
protected:
    // One answer row of `kind` (ITAPSTANDIN_ANSWER_...); a null row is sent
    // as null.
    template <typename Row>
    static void FireRow(int32_t kind, int32_t errorCode, char isLast, const Row* row) {
        ASSERT_EQ(ITapStandIn_FireQueryAnswer(kind, errorCode, isLast, row,
                                              row != nullptr ? sizeof(Row) : 0),
                  STANDIN_OK);
    }

    std::unique_ptr<ITrade>& trade_ = adapter_;
};

// A vendor record with every byte 0, ready to have fields written.
template <typename Record>
Record Zeroed() {
    Record record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// The names of the members in which two records differ, in declaration order;
// two unset (NaN) doubles count as equal. Against a default record it names
// exactly the members that were filled with something else.
std::vector<std::string> DifferingMembers(const Order& left, const Order& right);
std::vector<std::string> DifferingMembers(const TradeOrder& left, const TradeOrder& right);

// Writers of vendor record bytes at the offsets the records' tables give:
// the text's bytes alone (the zero after it comes from a zero-filled record),
// an unsigned 32-bit count and a double, both little-endian.
void PutText(std::vector<char>& bytes, size_t offset, const std::string& text);
void PutUint32(std::vector<char>& bytes, size_t offset, uint32_t value);
void PutDouble(std::vector<char>& bytes, size_t offset, double value);

// The vendor calls of a trade open that reaches the logon request, in order.
extern const std::vector<std::string> kTradeOpenCalls;

// Closes `trade`, which holds a vendor object: the closing reports, and of
// the vendor exactly the disconnect request and the free.
void ExpectCloseReleasesTheVendorObject(ITrade& trade, RecordingTradeListener& listener);

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_BRELVOX_TRADEFIXTURE_H_
