// Allocations that fail inside the adapter library and the stand-ins, made by
// this program's own operator new (failingallocator.h) at the allocation a
// test picks: the first one after the vendor made its object, the first one
// of an export, and the copy of one row's text while an answer is read on the
// vendor's thread. The vendor
// object is held from the moment the vendor returns it, so the Open's
// Failure leaves it to the Close and nothing outlives the adapter; an answer
// that lost a row ends with its action's Failure "ErrDllException" instead of
// passing for whole, and the next answer of its kind is whole again.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "brelvox/marketfixture.h"
#include "brelvox/tradefixture.h"
#include "failingallocator.h"
#include "vendorapi/internal/charfields.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;
using VendorApi::internal::CopyToCharArray;

const char kDllException[] = "ErrDllException()";

// --- The vendor object, right after the vendor made it ---

// The reports a listener heard, kept without allocating: a listener that
// allocates would take the failure meant for the adapter, and drop it. Each
// report claims a slot and marks it written, so a reader on another thread
// sees only whole ones.
class QuietReports {
public:
    void Add(const NotifyParams& params) noexcept {
        const size_t at = count_.fetch_add(1);
        if (at >= heard_.size()) {
            return;
        }
        Heard& heard = heard_[at];
        heard.action = params.Action;
        heard.result = params.Result;
        heard.errors = params.Errors.size();
        heard.dllException =
            !params.Errors.empty() && params.Errors[0].Name == TradeApi::ErrDllException;
        heard.written.store(true);
    }

    // "Open/Failure ErrDllException()" for each report, in order; a report
    // with other errors says so, without naming them.
    Names Reports() const {
        Names reports;
        const size_t count = count_.load();
        for (size_t at = 0; at < count && at < heard_.size(); ++at) {
            const Heard& heard = heard_[at];
            if (!heard.written.load()) {
                reports.push_back("(a report still being written)");
                continue;
            }
            std::string report = DescribeReport(heard.action, heard.result, {});
            if (heard.errors == 1 && heard.dllException) {
                report += std::string(" ") + kDllException;
            } else if (heard.errors != 0) {
                report += " (" + std::to_string(heard.errors) + " errors, not ErrDllException)";
            }
            reports.push_back(report);
        }
        if (count > heard_.size()) {
            reports.push_back("(" + std::to_string(count - heard_.size()) + " more reports)");
        }
        return reports;
    }

    // Only while no report comes.
    void Clear() {
        for (Heard& heard : heard_) {
            heard.written.store(false);
        }
        count_.store(0);
    }

private:
    struct Heard {
        int32_t action = 0;
        int32_t result = 0;
        size_t errors = 0;
        bool dllException = false;
        std::atomic<bool> written{false};
    };
    std::array<Heard, 16> heard_;
    std::atomic<size_t> count_{0};
};

class QuietMarketListener : public TradeApi::MarketListener {
public:
    void OnNotify(const NotifyParams& params) override { reports.Add(params); }
    void OnSubscribed(const QueryParams&) override {}
    void OnUnsubscribed(const QueryParams&) override {}
    void OnTick(const Tick&) override {}
    QuietReports reports;
};

class QuietTradeListener : public TradeApi::TradeListener {
public:
    void OnNotify(const NotifyParams& params) override { reports.Add(params); }
    void OnUpdateOrder(const Order&) override {}
    void OnUpdateTradeOrder(const TradeOrder&) override {}
    void OnQueryOrder(const std::vector<Order>&) override {}
    void OnQueryTradeOrder(const std::vector<TradeOrder>&) override {}
    void OnQueryInstrument(const std::vector<Instrument>&) override {}
    void OnQueryPosition(const std::vector<Position>&) override {}
    void OnQueryAccount(const Account&) override {}
    QuietReports reports;
};

// What the test needs of each adapter's stand-in beyond AdapterTest's.
struct MarketVendor {
    using Side = MarketSide;
    using QuietListener = QuietMarketListener;
    static constexpr int32_t kCreate = TAPSTANDIN_OP_CREATE;
    static constexpr auto SetNextCallHook = &TapStandIn_SetNextCallHook;
    static constexpr auto CallNames = &StandIn::QuoteCallNames;
    static constexpr auto LiveObjectCount = &TapStandIn_GetLiveObjectCount;
    static constexpr const char* kFree = "FreeTapQuoteAPI";
};

struct TradeVendor {
    using Side = TradeSide;
    using QuietListener = QuietTradeListener;
    static constexpr int32_t kCreate = ITAPSTANDIN_OP_CREATE;
    static constexpr auto SetNextCallHook = &ITapStandIn_SetNextCallHook;
    static constexpr auto CallNames = &StandIn::TradeCallNames;
    static constexpr auto LiveObjectCount = &ITapStandIn_GetLiveObjectCount;
    static constexpr const char* kFree = "FreeITapTradeAPI";
};

// The adapter's listener is the quiet one; the allocator is disarmed around
// every test.
template <typename Vendor>
class VendorObjectTest : public AdapterTest<typename Vendor::Side> {
protected:
    void SetUp() override {
        FailingAllocator::Reset();
        AdapterTest<typename Vendor::Side>::SetUp();
        if (this->adapter_ != nullptr) {
            this->adapter_->SetListener(&quiet_);
        }
    }
    void TearDown() override {
        FailingAllocator::Reset();
        AdapterTest<typename Vendor::Side>::TearDown();  // deletes the adapter while quiet_ lives
    }

    typename Vendor::QuietListener quiet_;
};

using Vendors = ::testing::Types<MarketVendor, TradeVendor>;

// Names the typed cases "Market" and "Trade" rather than 0 and 1.
class VendorName {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same<T, MarketVendor>::value ? "Market" : "Trade";
    }
};

TYPED_TEST_SUITE(VendorObjectTest, Vendors, VendorName);

// The stand-in's Create hook: runs once the object is made, just before
// Create returns it.
void FailNextAllocationHere(void*) {
    FailingAllocator::FailNextOnThisThread();
}

// The first allocation after the vendor's Create fails, on the opening
// thread. A user id of more than 15 characters is kept on the heap, so an
// adapter that copied it only after the Create would lose the object there.
TYPED_TEST(VendorObjectTest, AnAllocationThatFailsRightAfterTheCreateLeavesTheObjectToTheClose) {
    TradeApi::OpenParams params = this->ValidParams();
    params.UserID = std::string(40, 'u');
    params.Configs["CacheFolder"] = "alloc";  // the user id would make the path too long
    ASSERT_EQ(TypeParam::SetNextCallHook(TypeParam::kCreate, &FailNextAllocationHere, nullptr),
              STANDIN_OK);
    this->adapter_->Open(params);
    const uint32_t fired = FailingAllocator::Fired();
    FailingAllocator::Disarm();  // in case nothing allocated after the hook
    ASSERT_EQ(fired, 1u);

    // Whatever the failing allocation cut short, the Open ends with exactly
    // one Failure, after ApiCreated at most.
    Names reports = this->quiet_.reports.Reports();
    if (!reports.empty() && reports.front() == "ApiCreated/Success") {
        reports.erase(reports.begin());
    }
    EXPECT_EQ(reports, Names{std::string("Open/Failure ") + kDllException});

    this->quiet_.reports.Clear();
    const size_t before = TypeParam::CallNames().size();
    this->adapter_->Close();
    EXPECT_EQ(this->quiet_.reports.Reports(), kClosedReports);
    EXPECT_EQ(Since(TypeParam::CallNames(), before),
              (Names{"RequestDisconnect", TypeParam::kFree}));
    this->adapter_.reset();
    EXPECT_EQ(TypeParam::LiveObjectCount(), 0u);
}

// --- The exports ---

// Memory that runs out inside an export makes it return null; nothing is
// thrown into the host, and the next call makes an adapter.
TEST(ExportAllocationTest, AnExportWhoseAllocationFailsReturnsNull) {
    struct Case {
        const char* name;
        bool (*createAndDelete)();  // whether the export made an adapter
    };
    const Case cases[] = {
        {"market",
         [] {
             std::unique_ptr<IMarket> market(Norvane_CreateMarketInstance("", nullptr));
             return market != nullptr;
         }},
        {"trade",
         [] {
             std::unique_ptr<ITrade> trade(Norvane_CreateTradeInstance("", nullptr));
             return trade != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingAllocator::Reset();
        FailingAllocator::FailNextOnThisThread();
        bool made = true;
        EXPECT_NO_THROW(made = c.createAndDelete());
        const uint32_t fired = FailingAllocator::Fired();
        FailingAllocator::Reset();
        EXPECT_EQ(fired, 1u);
        EXPECT_FALSE(made);
        EXPECT_TRUE(c.createAndDelete());
    }
}

// --- Answers cut short on the vendor's thread ---
//
// Rows whose reading allocates: those of the sets and the commodity list. A
// fund row holds only numbers and a subscription answer only codes of at
// most 11 characters, which are kept in place, so no allocation can cut
// those short.

// The text that marks the row to lose. A vendor text read into an empty
// std::string of libstdc++ takes length + 1 bytes once it has 30 characters
// or more (from 16 to 29 it takes 31), and nothing else of these flows
// allocates that odd a size: the stand-in's shared copies of the rows (more
// than 160 bytes) and its queued calls, the other texts of the rows (at most
// 15 characters, kept in place), the sets, and the recording listener's
// events and error lists (arrays of records that hold pointers, so of even
// sizes). The other rows carry a short text.
constexpr size_t kLostTextLength = 52;
constexpr size_t kLostTextAllocation = kLostTextLength + 1;
const std::string kLostText(kLostTextLength, 'L');
const std::string kKeptText = "kept";

template <typename Record>
std::vector<char> BytesOf(const Record& record) {
    const char* first = reinterpret_cast<const char*>(&record);
    return std::vector<char>(first, first + sizeof(Record));
}

// Rows naming `contract`, with `text` in the field the adapter copies as it
// stands into a text of the set: the order's VendorText1, the fill's id, the
// contract's name (read as the vendor's bytes: the adapter is not opened for
// UTF-8, and the exchange is in no commodity list).
std::vector<char> OrderRow(const std::string& contract, const std::string& text) {
    OrderInfoRecord row = Zeroed<OrderInfoRecord>();
    CopyToCharArray(row.ContractCode, contract);
    CopyToCharArray(row.VendorText1, text);
    return BytesOf(row);
}

std::vector<char> FillRow(const std::string& contract, const std::string& text) {
    FillRecord row = Zeroed<FillRecord>();
    CopyToCharArray(row.ContractCode, contract);
    CopyToCharArray(row.FillID, text);
    return BytesOf(row);
}

std::vector<char> ContractRow(const std::string& contract, const std::string& text) {
    ContractRecord row = Zeroed<ContractRecord>();
    CopyToCharArray(row.ExchangeCode, "ZZALLOC");
    row.CommodityType = 'F';
    CopyToCharArray(row.CommodityCode, "zz");
    CopyToCharArray(row.ContractCode, contract);
    CopyToCharArray(row.ContractName, text);
    return BytesOf(row);
}

Names OrderTexts(const TradeEvent& event) {
    Names texts;
    for (const Order& order : event.orders) {
        texts.push_back(order.VendorText1);
    }
    return texts;
}

Names FillTexts(const TradeEvent& event) {
    Names texts;
    for (const TradeOrder& fill : event.tradeOrders) {
        texts.push_back(fill.TradeID);
    }
    return texts;
}

Names ContractTexts(const TradeEvent& event) {
    Names texts;
    for (const Instrument& instrument : event.instruments) {
        texts.push_back(instrument.InstrumentName);
    }
    return texts;
}

// The answers of the trade adapter's queries and of its open, read with an
// allocation armed to fail on the vendor's thread; disarmed around every test,
// so one that stops early leaves nothing armed for the next.
class AnswerAllocationTest : public TradeTest {
protected:
    void SetUp() override {
        FailingAllocator::Reset();
        TradeTest::SetUp();
    }
    void TearDown() override {
        FailingAllocator::Reset();
        TradeTest::TearDown();
    }
};

// A query whose rows are gathered into a set.
struct SetQuery {
    const char* action;
    const char* set;  // the set's name in Describe()
    void (ITrade::*query)(const QueryParams&);
    int32_t answer;  // ITAPSTANDIN_ANSWER_...
    std::vector<char> (*row)(const std::string& contract, const std::string& text);
    Names (*texts)(const TradeEvent& set);  // the marked field of each row delivered
};

const SetQuery kSetQueries[] = {
    {"QueryOrder", "Orders", &ITrade::QueryOrder, ITAPSTANDIN_ANSWER_ORDER, &OrderRow, &OrderTexts},
    {"QueryTradeOrder", "TradeOrders", &ITrade::QueryTradeOrder, ITAPSTANDIN_ANSWER_FILL, &FillRow,
     &FillTexts},
    {"QueryInstrument", "Instruments", &ITrade::QueryInstrument, ITAPSTANDIN_ANSWER_CONTRACT,
     &ContractRow, &ContractTexts},
};

// The answer of a set query loses its first or its last row: its last row
// reports the query's Failure and no set, where a set without that row would
// pass for the vendor's whole answer. The same rows again are a whole set.
TEST_F(AnswerAllocationTest, ASetThatLostARowEndsWithTheQuerysFailureAndTheNextIsWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetQuery& q : kSetQueries) {
        for (size_t lost = 0; lost < 2; ++lost) {
            SCOPED_TRACE(std::string(q.action) +
                         (lost == 0 ? ", first row lost" : ", last row lost"));
            const std::vector<char> rows[2] = {q.row("1809", lost == 0 ? kLostText : kKeptText),
                                               q.row("1812", lost == 1 ? kLostText : kKeptText)};
            auto fire = [&](size_t at) {
                return ITapStandIn_FireQueryAnswer(q.answer, 0, at == 1 ? 'Y' : 'N',
                                                   rows[at].data(),
                                                   static_cast<uint32_t>(rows[at].size()));
            };
            listener_.Clear();
            (trade_.get()->*q.query)(QueryParams());
            FailingAllocator::Reset();
            FailingAllocator::FailNextOfSize(kLostTextAllocation);
            ASSERT_EQ(fire(0), STANDIN_OK);
            ASSERT_EQ(fire(1), STANDIN_OK);
            Deliver();
            const uint32_t fired = FailingAllocator::Fired();
            FailingAllocator::Reset();
            EXPECT_EQ(fired, 1u);
            EXPECT_EQ(listener_.Sequence(),
                      Names{std::string(q.action) + "/Failure " + kDllException});

            listener_.Clear();
            (trade_.get()->*q.query)(QueryParams());
            ASSERT_EQ(fire(0), STANDIN_OK);
            ASSERT_EQ(fire(1), STANDIN_OK);
            Deliver();
            EXPECT_EQ(listener_.Sequence(),
                      (Names{std::string(q.action) + "/Success", std::string(q.set) + "[2]"}));
            const std::vector<TradeEvent> events = listener_.Events();
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(q.texts(events[1]),
                      (lost == 0 ? Names{kLostText, kKeptText} : Names{kKeptText, kLostText}));
        }
    }
}

// The commodity list of an open loses a row: the open fails rather than
// complete with a list that instruments would be completed from, and the
// adapter stays opening. The vendor's next session loads the list again and
// completes the open.
//
// The list is kept once per process and a row is stored in a new entry, so
// the first row ever stored takes exactly one record's bytes. No test of this
// program stores a commodity row (the lost one never is, and the other rows
// here and in OpenReady are null), so that row is the one that fails.
TEST_F(AnswerAllocationTest, ACommodityRowLostWhileOpeningFailsTheOpenUntilTheNextSession) {
    const std::vector<char> commodity = [] {
        ITapTrade::TapAPICommodityInfo row = Zeroed<ITapTrade::TapAPICommodityInfo>();
        CopyToCharArray(row.ExchangeCode, "ZZALLOC");
        row.CommodityType = 'F';
        CopyToCharArray(row.CommodityCode, "zz");
        CopyToCharArray(row.CommodityName, "lost");
        return BytesOf(row);
    }();
    struct Case {
        const char* name;
        bool lostIsLast;  // the lost row is the last one; else a null last row follows it
    };
    const Case cases[] = {{"first of two rows lost", false}, {"last row lost", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        trade_->Open(ValidParams());
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        Deliver();  // the commodity list is asked for
        listener_.Clear();

        FailingAllocator::Reset();
        FailingAllocator::FailNextOfSize(sizeof(ITapTrade::TapAPICommodityInfo));
        const uint32_t length = static_cast<uint32_t>(commodity.size());
        if (c.lostIsLast) {
            ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', nullptr, 0),
                      STANDIN_OK);
            ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y',
                                                  commodity.data(), length),
                      STANDIN_OK);
        } else {
            ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N',
                                                  commodity.data(), length),
                      STANDIN_OK);
            ASSERT_EQ(ITapStandIn_FireQueryAnswer(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr, 0),
                      STANDIN_OK);
        }
        Deliver();
        const uint32_t fired = FailingAllocator::Fired();
        FailingAllocator::Reset();
        EXPECT_EQ(fired, 1u);
        EXPECT_EQ(listener_.Reports(), Names{std::string("Open/Failure ") + kDllException});
        EXPECT_FALSE(trade_->IsOpened());

        listener_.Clear();
        trade_->Open(ValidParams());
        EXPECT_EQ(listener_.Reports(), Names{"Open/Failure ErrAlreadyOpened()"});

        listener_.Clear();
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        ASSERT_NO_FATAL_FAILURE(TradeSide::CompleteOpen());
        Deliver();
        EXPECT_EQ(listener_.Reports(), Names{"Open/Success"});
        EXPECT_TRUE(trade_->IsOpened());
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
