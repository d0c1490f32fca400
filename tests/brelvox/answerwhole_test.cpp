// An answer the vendor delivered reaches the listener whole: a query set
// after its success, the success after the last fund row, the refused order
// after the failure of its action, OnSubscribed after the subscription's
// success. A Close on another thread comes after all of it; a Close or a
// reopen by the listener inside the answer comes first, and the rest follows.
// Every thread order is made here: the vendor thread held in the listener,
// a report the listener heard, a joined thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/duzeritrade.h"
#include "heldcall.h"
#include "marketfixture.h"
#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;

// The fixture's recording listener, with a hook that runs after each event
// was recorded, on the thread that delivered it, with the event's name in
// Trace().
template <typename Recording>
class Traced : public Recording {
public:
    std::function<void(const std::string&)> onEvent;

    void OnNotify(const NotifyParams& params) override {
        Recording::OnNotify(params);
        Reached(DescribeReport(params.Action, params.Result, params.Errors));
    }

protected:
    void Reached(const std::string& name) {
        if (onEvent) {
            onEvent(name);
        }
    }
    template <typename Set>
    void ReachedSet(const char* kind, const Set& set) {
        Reached(std::string(kind) + "[" + std::to_string(set.size()) + "]");
    }
};

class TracedTradeListener : public Traced<RecordingTradeListener> {
public:
    void OnUpdateOrder(const Order& order) override {
        RecordingTradeListener::OnUpdateOrder(order);
        Reached("Order");
    }
    void OnQueryOrder(const std::vector<Order>& set) override {
        RecordingTradeListener::OnQueryOrder(set);
        ReachedSet("Orders", set);
    }
    void OnQueryTradeOrder(const std::vector<TradeOrder>& set) override {
        RecordingTradeListener::OnQueryTradeOrder(set);
        ReachedSet("TradeOrders", set);
    }
    void OnQueryInstrument(const std::vector<Instrument>& set) override {
        RecordingTradeListener::OnQueryInstrument(set);
        ReachedSet("Instruments", set);
    }
    void OnQueryPosition(const std::vector<Position>& set) override {
        RecordingTradeListener::OnQueryPosition(set);
        ReachedSet("Positions", set);
    }
    void OnQueryAccount(const Account& account) override {
        RecordingTradeListener::OnQueryAccount(account);
        Reached("Account");
    }
    Names Trace() const { return Sequence(); }
};

class TracedMarketListener : public Traced<RecordingMarketListener> {
public:
    void OnSubscribed(const QueryParams& params) override {
        RecordingMarketListener::OnSubscribed(params);
        Reached("OnSubscribed");
    }
    void OnUnsubscribed(const QueryParams& params) override {
        RecordingMarketListener::OnUnsubscribed(params);
        Reached("OnUnsubscribed");
    }
    Names Trace() const {
        Names names;
        for (const MarketEvent& event : Events()) {
            switch (event.kind) {
                case MarketEvent::kNotify:
                    names.push_back(Describe(event));
                    break;
                case MarketEvent::kSubscribed:
                    names.push_back("OnSubscribed");
                    break;
                case MarketEvent::kUnsubscribed:
                    names.push_back("OnUnsubscribed");
                    break;
                case MarketEvent::kTick:
                    names.push_back("OnTick");
                    break;
            }
        }
        return names;
    }
};

// One answer whose last callback tells the listener two things: what it
// hears first, and the rest that must follow whole. `fire` queues the answer's
// callbacks on the vendor thread and says whether the stand-in took them.
struct Answer {
    const char* name;
    bool (*fire)();
    const char* heardFirst;  // as Trace() names it
    Names rest;
};

Names Join(std::initializer_list<Names> pieces) {
    Names joined;
    for (const Names& piece : pieces) {
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    return joined;
}

// `rows` as one answer of `kind`, the last flagged 'Y'.
template <typename Row>
bool FireSet(int32_t kind, const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const char flag = i + 1 == rows.size() ? 'Y' : 'N';
        if (ITapStandIn_FireQueryAnswer(kind, 0, flag, &rows[i], sizeof(Row)) != STANDIN_OK) {
            return false;
        }
    }
    return true;
}

// A position row of one bought lot in `contract`.
PositionRecord OneLotOf(const std::string& contract) {
    PositionRecord row{};
    std::memcpy(row.ContractCode, contract.data(), contract.size());
    row.Side = 'B';
    const uint32_t one = 1;  // little-endian, as the vendor sends it
    std::memcpy(row.Quantity, &one, sizeof(one));
    return row;
}

const Answer kTradeAnswers[] = {
    {"order set",
     [] { return FireSet(ITAPSTANDIN_ANSWER_ORDER, std::vector<OrderInfoRecord>(2)); },
     "QueryOrder/Success",
     {"Orders[2]"}},
    {"fill set",
     [] { return FireSet(ITAPSTANDIN_ANSWER_FILL, std::vector<FillRecord>(3)); },
     "QueryTradeOrder/Success",
     {"TradeOrders[3]"}},
    {"instrument set",
     [] { return FireSet(ITAPSTANDIN_ANSWER_CONTRACT, std::vector<ContractRecord>(2)); },
     "QueryInstrument/Success",
     {"Instruments[2]"}},
    {"position set",
     [] {
         return FireSet(ITAPSTANDIN_ANSWER_POSITION,
                        std::vector<PositionRecord>{OneLotOf("c1"), OneLotOf("c2")});
     },
     "QueryPosition/Success",
     {"Positions[2]"}},
    {"last fund row",
     [] {
         const FundRecord row{};
         return ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_FUND, 0, 'Y', &row, sizeof(row)) ==
                STANDIN_OK;
     },
     "Account",
     {"QueryAccount/Success"}},
    {"refused cancel",
     [] {
         const char action = '3';
         return ITapStandIn_FireOrderActionAnswer(60001, &action, 1) == STANDIN_OK;
     },
     "OrderAction/Failure ErrAccount(60001)",
     {"Order"}},
};

const Answer kMarketAnswers[] = {
    {"subscription",
     [] {
         const QuoteSubscribeAnswerRecord record{};
         return TapStandIn_FireSubscribeAnswer(0, 'Y', &record, sizeof(record)) == STANDIN_OK;
     },
     "Subscribe/Success",
     {"OnSubscribed"}},
    {"unsubscription",
     [] {
         const QuoteSubscribeAnswerRecord record{};
         return TapStandIn_FireUnsubscribeAnswer(0, 'Y', &record, sizeof(record)) == STANDIN_OK;
     },
     "Unsubscribe/Success",
     {"OnUnsubscribed"}},
};

// What the listener does inside what it hears first of the answer, and what
// it hears of that after the Close's reports.
struct Nested {
    const char* name;
    bool reopen;
    Names afterClose;
};

const Nested kNested[] = {
    {"close", false, {}},
    {"close and reopen", true, {"ApiCreated/Success"}},
};

// What the listener's hook waits for and signals. A hook lives in the
// listener until the next case replaces it, so it holds these, not the test's
// frame.
struct Steps {
    Signal atHeardFirst;
    Signal letGo;
    Signal closing;
    Signal restCame;
};

template <typename Fixture, typename Listener>
class AnswerWholeTest : public Fixture {
protected:
    // A fresh adapter with the traced listener, opened, nothing recorded.
    // Deleting the last one waited until its vendor threads had left it, so
    // no thread still runs the hook replaced here.
    void Restart() {
        ASSERT_NO_FATAL_FAILURE(this->StartOver(this->Absolute("") + "/"));
        traced_.onEvent = nullptr;
        traced_.Attach(this->adapter_.get());
        this->adapter_->SetListener(&traced_);
        ASSERT_NO_FATAL_FAILURE(this->OpenReady());
        traced_.Clear();
    }

    // The vendor thread is held where the listener hears the start of
    // `answer`; a host thread closes, and the vendor thread goes on once the
    // listener heard that Close's Closing/Success, when the Close is well
    // under way. The trace once the Close has returned.
    Names CloseFromAHostThreadDuring(const Answer& answer) {
        auto steps = std::make_shared<Steps>();
        traced_.onEvent = [steps, first = std::string(answer.heardFirst)](const std::string& name) {
            if (name == first && !steps->atHeardFirst.IsSet()) {
                steps->atHeardFirst.Set();
                steps->letGo.Wait();
            } else if (name == "Closing/Success") {
                steps->closing.Set();
            }
        };
        if (!answer.fire()) {
            ADD_FAILURE() << "the stand-in took no answer";
            return {};
        }
        steps->atHeardFirst.Wait();
        std::thread closer([this] { this->adapter_->Close(); });
        steps->closing.Wait();
        steps->letGo.Set();
        closer.join();  // its Free waited for the vendor thread's callback
        return traced_.Trace();
    }

    // The listener closes (and reopens) from inside the start of `answer`,
    // on the vendor thread. The trace once the listener heard the
    // last of the rest.
    Names CloseFromInside(const Answer& answer, const Nested& nested) {
        auto steps = std::make_shared<Steps>();
        traced_.onEvent = [this, steps, nested, first = std::string(answer.heardFirst),
                           last = answer.rest.back(),
                           params = this->ValidParams()](const std::string& name) {
            if (name == first && !steps->atHeardFirst.IsSet()) {
                steps->atHeardFirst.Set();
                this->adapter_->Close();
                if (nested.reopen) {
                    this->adapter_->Open(params);
                }
            } else if (name == last) {
                steps->restCame.Set();
            }
        };
        if (!answer.fire()) {
            ADD_FAILURE() << "the stand-in took no answer";
            return {};
        }
        // The Close freed the vendor object from inside its own callback, so
        // the stand-in's WaitIdle no longer waits for that thread: the
        // listener says when the rest came. The bound only ends a test whose
        // rest never comes.
        EXPECT_TRUE(steps->restCame.WaitFor(std::chrono::minutes(1))) << "the rest never came";
        return traced_.Trace();
    }

    Listener traced_;
};

using TradeAnswerTest = AnswerWholeTest<TradeTest, TracedTradeListener>;
using MarketAnswerTest = AnswerWholeTest<MarketTest, TracedMarketListener>;

TEST_F(TradeAnswerTest, AHostCloseComesAfterTheWholeAnswerUnderWay) {
    for (const Answer& answer : kTradeAnswers) {
        SCOPED_TRACE(answer.name);
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_EQ(CloseFromAHostThreadDuring(answer),
                  Join({{answer.heardFirst, "Closing/Success"},
                        answer.rest,
                        {"ApiReleased/Success", "Close/Success"}}));
    }
}

TEST_F(MarketAnswerTest, AHostCloseComesAfterTheWholeAnswerUnderWay) {
    for (const Answer& answer : kMarketAnswers) {
        SCOPED_TRACE(answer.name);
        ASSERT_NO_FATAL_FAILURE(Restart());
        EXPECT_EQ(CloseFromAHostThreadDuring(answer),
                  Join({{answer.heardFirst, "Closing/Success"},
                        answer.rest,
                        {"ApiReleased/Success", "Close/Success"}}));
    }
}

TEST_F(TradeAnswerTest, TheRestOfAnAnswerFollowsAListenerThatClosesInsideIt) {
    for (const Nested& nested : kNested) {
        for (const Answer& answer : kTradeAnswers) {
            SCOPED_TRACE(std::string(nested.name) + " inside the " + answer.name);
            ASSERT_NO_FATAL_FAILURE(Restart());
            EXPECT_EQ(CloseFromInside(answer, nested),
                      Join({{answer.heardFirst}, kClosedReports, nested.afterClose, answer.rest}));
        }
    }
}

TEST_F(MarketAnswerTest, TheRestOfAnAnswerFollowsAListenerThatClosesInsideIt) {
    for (const Nested& nested : kNested) {
        for (const Answer& answer : kMarketAnswers) {
            SCOPED_TRACE(std::string(nested.name) + " inside the " + answer.name);
            ASSERT_NO_FATAL_FAILURE(Restart());
            EXPECT_EQ(CloseFromInside(answer, nested),
                      Join({{answer.heardFirst}, kClosedReports, nested.afterClose, answer.rest}));
        }
    }
}

// Row `index` of a set answer sent straight into the adapter, as a vendor
// that answers one query kind on two threads at once would; `count` tells how
// many rows (or lots) a delivered set holds.
struct SetKind {
    const char* success;
    void (*answer)(TradeApi::DUZEriTrade& adapter, int index, char isLast);
    TradeEvent::Kind set;
    int64_t (*count)(const TradeEvent& event);
};

const SetKind kSetKinds[] = {
    {"QueryOrder/Success",
     [](TradeApi::DUZEriTrade& adapter, int, char isLast) {
         const OrderInfoRecord row{};
         adapter.OrderQueryAnswer(0, 0, isLast, &row);
     },
     TradeEvent::kOrders,
     [](const TradeEvent& e) { return static_cast<int64_t>(e.orders.size()); }},
    {"QueryTradeOrder/Success",
     [](TradeApi::DUZEriTrade& adapter, int, char isLast) {
         const FillRecord row{};
         adapter.FillQueryAnswer(0, 0, isLast, &row);
     },
     TradeEvent::kTradeOrders,
     [](const TradeEvent& e) { return static_cast<int64_t>(e.tradeOrders.size()); }},
    {"QueryInstrument/Success",
     [](TradeApi::DUZEriTrade& adapter, int, char isLast) {
         const ContractRecord row{};
         adapter.ContractQueryAnswer(0, 0, isLast, &row);
     },
     TradeEvent::kInstruments,
     [](const TradeEvent& e) { return static_cast<int64_t>(e.instruments.size()); }},
    // Row i of either answer is one lot of contract i: the lots of one
    // contract in one set net into one position, and the volumes count the
    // rows.
    {"QueryPosition/Success",
     [](TradeApi::DUZEriTrade& adapter, int index, char isLast) {
         const PositionRecord row = OneLotOf("c" + std::to_string(index));
         adapter.PositionQueryAnswer(0, 0, isLast, &row);
     },
     TradeEvent::kPositions,
     [](const TradeEvent& e) {
         int64_t lots = 0;
         for (const Position& position : e.positions) {
             lots += position.NetVolume;
         }
         return lots;
     }},
};

// Rows of the two answers may mix between the two sets; none is lost, and
// memory never breaks (the sanitizer builds would tell).
TEST_F(TradeAnswerTest, TwoAnswersOfOneKindAtOnceLoseNoRow) {
    constexpr int kRowsBeforeTheLast = 2000;
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.success);
        ASSERT_NO_FATAL_FAILURE(Restart());
        auto* adapter = static_cast<TradeApi::DUZEriTrade*>(trade_.get());
        Signal start;
        auto answer = [&] {
            start.Wait();
            for (int i = 0; i < kRowsBeforeTheLast; ++i) {
                kind.answer(*adapter, i, 'N');
            }
            kind.answer(*adapter, kRowsBeforeTheLast, 'Y');
        };
        std::thread first(answer);
        std::thread second(answer);
        start.Set();
        first.join();
        second.join();

        EXPECT_EQ(CountOf(traced_.Reports(), kind.success), 2u);
        const std::vector<TradeEvent> sets = traced_.OfKind(kind.set);
        EXPECT_EQ(sets.size(), 2u);
        int64_t delivered = 0;
        for (const TradeEvent& set : sets) {
            delivered += kind.count(set);
        }
        EXPECT_EQ(delivered, 2 * (kRowsBeforeTheLast + 1));
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
