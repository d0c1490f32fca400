// The five queries as a host runs them: the request records the stand-in
// trade library receives, the refusals, and the answer rows the tests fire,
// gathered into sets, netted into positions, completed from the commodity
// list of the open, or handed over one fund row at a time.
//
// The commodity list is kept once per process, so every test that loads
// commodities uses exchange codes of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;
using TradeApi::OpenParams;

// "铜" (copper) and "黄金" (gold), as the vendor sends them and in UTF-8.
const std::string kGbkCopper = "\xCD\xAD";
const std::string kUtf8Copper = "\xE9\x93\x9C";
const std::string kGbkGold = "\xBB\xC6\xBD\xF0";
const std::string kUtf8Gold = "\xE9\xBB\x84\xE9\x87\x91";

// A vendor row as the vendor lays it out: every byte 0, then texts, characters
// and little-endian numbers written at the offsets the vendor documents.
class RowBytes {
public:
    // Starts with every byte zero, so a text shorter than its field ends in zero bytes and every
    // offset a test does not write reads as zero.
    explicit RowBytes(size_t size) : bytes_(size, '\0') {}

    // Copies the text's bytes without a terminator; the zero fill from the constructor ends a
    // shorter text, and the caller keeps the offset plus the text's length inside the row.
    RowBytes& Text(size_t at, const std::string& text) {
        std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
    RowBytes& Char(size_t at, char value) {
        bytes_[at] = value;
        return *this;
    }
    // Writes the low byte first, so 7 becomes the bytes 07 00 00 00 at `at`.
    RowBytes& Uint32(size_t at, uint32_t value) { return Little(at, value, 4); }
    // Takes the double's bit pattern through memcpy rather than a pointer cast, then writes its
    // eight bytes low byte first, so the row's layout does not depend on the host's byte order.
    RowBytes& Double(size_t at, double value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return Little(at, bits, 8);
    }

    const char* Data() const { return bytes_.data(); }
    // Narrowed to 32 bits because Fire hands the size to ITapStandIn_FireQueryAnswer as that type.
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }

private:
    // Byte i takes bits 8i to 8i+7 of `value`; for 0x01020304 at width 4 the bytes read 04 03 02
    // 01.
    RowBytes& Little(size_t at, uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            bytes_[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return *this;
    }

    std::vector<char> bytes_;
};

// One answer row of `answer` (ITAPSTANDIN_ANSWER_...); null when `row` is.
void Fire(int32_t answer, int32_t errorCode, char isLast, const RowBytes* row) {
    // A failed ASSERT_EQ here only returns from Fire, so the calling test goes on. A null `row`
    // passes a null pointer with size 0, which the tests use as an answer that carries no row.
    ASSERT_EQ(ITapStandIn_FireQueryAnswer(answer, errorCode, isLast,
                                          row != nullptr ? row->Data() : nullptr,
                                          row != nullptr ? row->Size() : 0),
              STANDIN_OK);
}

// `text` cut to `width` - 1 bytes and padded with zero bytes to `width`.
std::string Field(const std::string& text, size_t width) {
    // `width` must be at least 1. For "EXCHANGE-ELEVEN" at width 11 this keeps "EXCHANGE-E" and
    // adds one zero byte, so the field always ends in zero.
    std::string field = text.substr(0, width - 1);
    field.resize(width, '\0');
    return field;
}

// Copies the bytes that the library recorded for the `index`-th call of `operation` into a string,
// so EXPECT_EQ compares the embedded zero bytes too and prints them on a mismatch.
std::string SentRecord(int32_t operation, uint32_t index) {
    std::vector<char> bytes = StandIn::TradeRecord(operation, index);
    return std::string(bytes.begin(), bytes.end());
}

// Every query, for what all five share: the refusals.
struct QueryKind {
    const char* action;  // the action name in reports
    // Member pointer called as (trade->*query)(params), so one loop can drive all five queries.
    void (ITrade::*query)(const QueryParams&);
    int32_t operation;  // the stand-in's record of the vendor request
};

// The first four entries follow the order of kSetKinds; RefusedRequestLeavesTheRowsGatheredSoFar
// pairs the two arrays by index and relies on it.
const QueryKind kAllQueries[] = {
    {"QueryOrder", &ITrade::QueryOrder, ITAPSTANDIN_OP_REQUEST_ORDER_QUERY},
    {"QueryTradeOrder", &ITrade::QueryTradeOrder, ITAPSTANDIN_OP_REQUEST_FILL_QUERY},
    {"QueryInstrument", &ITrade::QueryInstrument, ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY},
    {"QueryPosition", &ITrade::QueryPosition, ITAPSTANDIN_OP_REQUEST_POSITION_QUERY},
    {"QueryAccount", &ITrade::QueryAccount, ITAPSTANDIN_OP_REQUEST_FUND_QUERY},
};

// The four queries whose rows are gathered into a set. Every row of them
// names a contract, by which the tests tell rows from each other.
struct SetKind {
    const char* action;
    const char* set;  // the set's name in Describe()
    int32_t answer;   // ITAPSTANDIN_ANSWER_...
    // Byte length of one answer row of this kind; MarkedRow allocates exactly this many bytes.
    size_t rowSize;
    size_t contractAt;  // offset of the contract code in the row
};

// Orders, fills and positions all carry the contract code at 44; contract rows carry it at 23.
const SetKind kOrders = {"QueryOrder", "Orders", ITAPSTANDIN_ANSWER_ORDER, 893, 44};
const SetKind kFills = {"QueryTradeOrder", "TradeOrders", ITAPSTANDIN_ANSWER_FILL, 369, 44};
const SetKind kInstruments = {"QueryInstrument", "Instruments", ITAPSTANDIN_ANSWER_CONTRACT, 163,
                              23};
const SetKind kPositions = {"QueryPosition", "Positions", ITAPSTANDIN_ANSWER_POSITION, 206, 44};
// Copies of the four kinds, in the order of the first four entries of kAllQueries.
const SetKind kSetKinds[] = {kOrders, kFills, kInstruments, kPositions};

// A row of the kind that names `contract`. A contract row names an exchange
// no test lists as a commodity; a position row buys one lot.
RowBytes MarkedRow(const SetKind& kind, const std::string& contract) {
    // The zero fill leaves every field except the contract code, and the few set below, empty.
    RowBytes row(kind.rowSize);
    row.Text(kind.contractAt, contract);
    if (kind.answer == ITAPSTANDIN_ANSWER_CONTRACT) {
        // Exchange "ZZROW" at 0, type 'F' at 11 and commodity "zz" at 12, the same layout
        // ContractRow writes, so the contract row has a full set of codes to look up.
        row.Text(0, "ZZROW").Char(11, 'F').Text(12, "zz");
    }
    if (kind.answer == ITAPSTANDIN_ANSWER_POSITION) {
        // Side 'B' at 67 and quantity 1 at 202, as PositionRow lays them out, so each marked
        // position row nets to one lot bought.
        row.Char(67, 'B').Uint32(202, 1);
    }
    return row;
}

// The contract codes of a delivered set, sorted (positions come in no
// promised order).
Names ContractsOf(const TradeEvent& event) {
    // Takes the contract codes from all four vectors, so one helper serves every set kind
    // whichever vector the event fills.
    Names contracts;
    for (const Order& order : event.orders)
        contracts.push_back(order.InstrumentID);
    for (const TradeOrder& fill : event.tradeOrders)
        contracts.push_back(fill.InstrumentID);
    for (const Instrument& instrument : event.instruments) {
        contracts.push_back(instrument.InstrumentID);
    }
    for (const Position& position : event.positions)
        contracts.push_back(position.InstrumentID);
    // Sorted so that the comparisons do not depend on the order in which rows were delivered.
    std::sort(contracts.begin(), contracts.end());
    return contracts;
}

// "A/Success" for the kind's action, "Orders[2]" for its set.
std::string Ok(const SetKind& kind) {
    // For kOrders this gives "QueryOrder/Success".
    return std::string(kind.action) + "/Success";
}
// SetOf(kPositions, 3) gives "Positions[3]", the name the recorder lists for a delivered set.
std::string SetOf(const SetKind& kind, size_t size) {
    return std::string(kind.set) + "[" + std::to_string(size) + "]";
}

// A commodity row of the open's list.
RowBytes CommodityRow(const std::string& exchange, char type, const std::string& code,
                      const std::string& name, double contractSize, double tickSize) {
    // 191-byte commodity row: exchange at 0, type at 11, commodity code at 12, name at 23,
    // contract size at 143, tick size at 160.
    RowBytes row(191);
    row.Text(0, exchange).Char(11, type).Text(12, code).Text(23, name);
    row.Double(143, contractSize).Double(160, tickSize);
    return row;
}

// A contract row of an instrument answer.
RowBytes ContractRow(const std::string& exchange, char type, const std::string& commodity,
                     const std::string& contract, const std::string& name,
                     const std::string& expiry) {
    // 163-byte contract row. The first three fields sit where a commodity row has them, the
    // contract code takes offset 23, the row's own name is at 81 and the expiry at 152.
    RowBytes row(163);
    row.Text(0, exchange).Char(11, type).Text(12, commodity).Text(23, contract);
    row.Text(81, name).Text(152, expiry);
    return row;
}

// A position row: the three codes, the side and the quantity.
RowBytes PositionRow(const std::string& exchange, const std::string& commodity,
                     const std::string& contract, char side, uint32_t quantity) {
    // 206-byte row: exchange at 21, commodity at 33, contract at 44, side at 67, and the quantity
    // in the last four bytes at 202.
    RowBytes row(206);
    row.Text(21, exchange).Text(33, commodity).Text(44, contract);
    row.Char(67, side).Uint32(202, quantity);
    return row;
}

// Adds open-with-commodity-list, contract answer and last-event helpers to the TradeTest fixture
// the tests build on.
class TradeQueryTest : public TradeTest {
protected:
    // Opens with `commodities` as the vendor's commodity list, the last one
    // flagged 'Y'; the reports cleared.
    void OpenWithCommodities(const std::vector<RowBytes>& commodities,
                             const OpenParams& params = ValidParams()) {
        // An empty list would send no row flagged 'Y', so the commodity list would never finish
        // and the open would never complete.
        ASSERT_FALSE(commodities.empty());
        // Order matters: Open, login answer with code 0, ready notice, then the commodity rows.
        // Only the 'Y' on the last row finishes the list and lets IsOpened turn true.
        trade_->Open(params);
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
        for (size_t i = 0; i < commodities.size(); ++i) {
            Fire(ITAPSTANDIN_ANSWER_COMMODITY, 0, i + 1 == commodities.size() ? 'Y' : 'N',
                 &commodities[i]);
        }
        Deliver();
        ASSERT_TRUE(trade_->IsOpened());
        // Drops the reports of the open, so a test's sequence holds only what its own queries
        // caused.
        listener_.Clear();
    }

    // Sends `rows` as an instrument answer, then a null last row; the set.
    std::vector<Instrument> AnswerContracts(const std::vector<RowBytes>& rows) {
        for (const RowBytes& row : rows) {
            Fire(ITAPSTANDIN_ANSWER_CONTRACT, 0, 'N', &row);
        }
        // A null last row ends the set without adding a row, so the set holds exactly `rows`.
        Fire(ITAPSTANDIN_ANSWER_CONTRACT, 0, 'Y', nullptr);
        Deliver();
        std::vector<TradeEvent> sets = listener_.OfKind(TradeEvent::kInstruments);
        listener_.Clear();
        return sets.empty() ? std::vector<Instrument>{} : sets.back().instruments;
    }

    // With no events yet it returns a kNotify event whose vectors are empty, so ContractsOf yields
    // an empty list and .at(0) throws, which gtest reports as a failure instead of crashing.
    TradeEvent LastSet() const {
        std::vector<TradeEvent> events = listener_.Events();
        if (events.empty()) {
            TradeEvent none;
            none.kind = TradeEvent::kNotify;
            return none;
        }
        return events.back();
    }

    // Every field gets a non-default value, so a request record shows which of them reach the
    // library and which do not.
    static QueryParams EverythingSet() {
        QueryParams params;
        params.AccountID = "acct-7";
        params.ExchangeID = "SHFE";
        params.ProductType = ProductKind::Option;
        params.ProductID = "cu";
        params.InstrumentID = "cu1809";
        params.ReservedText1 = "r1";
        params.ReservedText2 = "r2";
        params.ReservedInt1 = 9;
        return params;
    }
};

// --- Request records ---

TEST_F(TradeQueryTest, OrderFillAndPositionRequestsAreAllZeroWhateverTheParamsHold) {
    // Each case issues two calls, one with default params and one with every field set, and
    // expects both records to be the same run of zero bytes: 93 for orders and fills, 21 for
    // positions.
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        void (ITrade::*query)(const QueryParams&);
        int32_t operation;
        size_t size;
    };
    const Case cases[] = {
        {&ITrade::QueryOrder, ITAPSTANDIN_OP_REQUEST_ORDER_QUERY, 93},
        {&ITrade::QueryTradeOrder, ITAPSTANDIN_OP_REQUEST_FILL_QUERY, 93},
        {&ITrade::QueryPosition, ITAPSTANDIN_OP_REQUEST_POSITION_QUERY, 21},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels each failure with the operation number, because the case has no name
        // of its own.
        SCOPED_TRACE(c.operation);
        (trade_.get()->*c.query)(QueryParams());
        (trade_.get()->*c.query)(EverythingSet());
        // Each case uses a different operation, so the count of 2 covers only this iteration's two
        // calls.
        ASSERT_EQ(ITapStandIn_GetRecordCount(c.operation), 2u);
        EXPECT_EQ(SentRecord(c.operation, 0), std::string(c.size, '\0'));
        EXPECT_EQ(SentRecord(c.operation, 1), std::string(c.size, '\0'));
    }
    // An accepted request reports nothing to the listener until answers arrive.
    EXPECT_EQ(listener_.Sequence(), Names{});
}

// The fund request is 21 bytes: the account id cut to 20 characters, then zero padding. A
// 25-character id keeps its first 20, and an empty id gives 21 zero bytes.
TEST_F(TradeQueryTest, FundRequestCarriesTheAccountIdCutToTwentyCharacters) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        std::string accountId;
        std::string sent;  // before the zero padding to 21 bytes
    };
    const Case cases[] = {
        {"", ""},
        {"acct-7", "acct-7"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
    };
    // Records pile up across the cases, so `index` follows the case number to read back the record
    // of this call.
    uint32_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accountId);
        QueryParams params = EverythingSet();
        params.AccountID = c.accountId;
        trade_->QueryAccount(params);
        ASSERT_EQ(ITapStandIn_GetRecordCount(ITAPSTANDIN_OP_REQUEST_FUND_QUERY), index + 1);
        std::string expected = c.sent;
        // Pads to the record's 21 bytes, so the expected string always includes the closing zero.
        expected.resize(21, '\0');
        EXPECT_EQ(SentRecord(ITAPSTANDIN_OP_REQUEST_FUND_QUERY, index++), expected);
    }
    EXPECT_EQ(listener_.Sequence(), Names{});
}

// The contract request is 23 bytes: exchange field of 11, one type character, commodity field of
// 11. Future, Option and Spot map to 'F', 'O' and 'T'; both 7 and -1 give '\xFF'. Texts longer
// than 10 characters are cut, and the instrument id is left out.
TEST_F(TradeQueryTest, ContractRequestCarriesExchangeCommodityTypeAndCommodityButNoContract) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        std::string exchange;
        int32_t productType;
        std::string product;
        std::string instrument;
        std::string sentExchange;
        char sentType;
        std::string sentProduct;
    };
    const Case cases[] = {
        {"SHFE", ProductKind::Future, "cu", "cu1809", "SHFE", 'F', "cu"},
        {"SHFE", ProductKind::Option, "cu", "cu1809C50000", "SHFE", 'O', "cu"},
        {"SGE", ProductKind::Spot, "AU", "AUTD", "SGE", 'T', "AU"},
        {"DCE", 7, "m", "m1809", "DCE", '\xFF', "m"},
        {"DCE", -1, "m", "", "DCE", '\xFF', "m"},
        {"", ProductKind::Future, "", "", "", 'F', ""},
        {"EXCHANGE-ELEVEN", ProductKind::Future, "COMMODITY-12", "x", "EXCHANGE-E", 'F',
         "COMMODITY-"},
    };
    uint32_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exchange + "/" + std::to_string(c.productType) + "/" + c.product);
        QueryParams params = EverythingSet();
        params.ExchangeID = c.exchange;
        params.ProductType = c.productType;
        params.ProductID = c.product;
        params.InstrumentID = c.instrument;
        trade_->QueryInstrument(params);
        // Built with Field, so "COMMODITY-12" is expected as "COMMODITY-" plus one zero byte.
        std::string expected =
            Field(c.sentExchange, 11) + std::string(1, c.sentType) + Field(c.sentProduct, 11);
        ASSERT_EQ(ITapStandIn_GetRecordCount(ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY), index + 1);
        EXPECT_EQ(SentRecord(ITAPSTANDIN_OP_REQUEST_CONTRACT_QUERY, index++), expected);
    }
    EXPECT_EQ(listener_.Sequence(), Names{});
}

// --- Refusals before the vendor answers ---

TEST_F(TradeQueryTest, EveryQueryBeforeTheOpenCompletesIsRefusedWithoutAVendorCall) {
    struct Stage {
        const char* name;
        // Both stages run on the fixture's one trade object, so the second stage opens the object
        // the first stage never opened.
        bool open;  // Open, login answer, ready notice and a commodity row not flagged 'Y'
    };
    const Stage stages[] = {{"never opened", false}, {"commodity list under way", true}};
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        if (stage.open) {
            trade_->Open(ValidParams());
            ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
            ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
            RowBytes commodity = CommodityRow("QNO", 'F', "cu", "Copper", 5.0, 10.0);
            Fire(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'N', &commodity);
            Deliver();
            // The only commodity row is flagged 'N', so the list is still under way and the object
            // is not opened yet.
            ASSERT_FALSE(trade_->IsOpened());
        }
        for (const QueryKind& kind : kAllQueries) {
            SCOPED_TRACE(kind.action);
            // Cleared per query, so each refusal is checked as the only report.
            listener_.Clear();
            (trade_.get()->*kind.query)(EverythingSet());
            EXPECT_EQ(listener_.Sequence(),
                      Names{std::string(kind.action) + "/Failure ErrNotOpened()"});
            // A refused query leaves no record, so the refusal happens before any request is sent.
            EXPECT_EQ(ITapStandIn_GetRecordCount(kind.operation), 0u);
        }
    }
}

// Library result codes map to named errors: 60001 to ErrAccount, -1 to ErrConnectFailed, any other
// to ErrUndefined, each carrying the signed code.
TEST_F(TradeQueryTest, RefusedRequestIsReportedWithTheSignedVendorCode) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        int32_t code;
        std::string error;
    };
    const Case cases[] = {
        {60001, "ErrAccount(60001)"},
        {-1, "ErrConnectFailed(-1)"},
        {5, "ErrUndefined(5)"},
        {-2147483647 - 1, "ErrUndefined(-2147483648)"},
    };
    for (const QueryKind& kind : kAllQueries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.action) + " " + std::to_string(c.code));
            listener_.Clear();
            // Makes the next call of this operation return the code, so the query is refused by
            // the library rather than by the open state.
            ASSERT_EQ(ITapStandIn_SetNextResult(kind.operation, c.code), STANDIN_OK);
            (trade_.get()->*kind.query)(EverythingSet());
            EXPECT_EQ(listener_.Sequence(),
                      Names{std::string(kind.action) + "/Failure " + c.error});
        }
    }
}

TEST_F(TradeQueryTest, RefusedRequestLeavesTheRowsGatheredSoFar) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    // The first four queries are the set queries, in the order of kSetKinds.
    for (size_t i = 0; i < 4; ++i) {
        // kSetKinds[i] and kAllQueries[i] name the same query, so the refused request and the
        // answered set belong together.
        const SetKind& kind = kSetKinds[i];
        const QueryKind& query = kAllQueries[i];
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        // One row flagged 'N' is gathered before the refusal; the null 'Y' after it must still
        // deliver that row.
        RowBytes row = MarkedRow(kind, "before");
        Fire(kind.answer, 0, 'N', &row);
        Deliver();
        ASSERT_EQ(ITapStandIn_SetNextResult(query.operation, -1), STANDIN_OK);
        (trade_.get()->*query.query)(QueryParams());
        Fire(kind.answer, 0, 'Y', nullptr);
        Deliver();
        // The refusal is reported on its own; the set that follows still holds the one row
        // gathered before it, so a refused request leaves gathered rows alone.
        EXPECT_EQ(listener_.Sequence(),
                  (Names{std::string(kind.action) + "/Failure ErrConnectFailed(-1)", Ok(kind),
                         SetOf(kind, 1)}));
        EXPECT_EQ(ContractsOf(LastSet()), Names{"before"});
    }
}

// Close reports Closing, then ApiReleased; the callback issues all five queries during that
// report. Each must be refused as ErrNotOpened with no record, and Close/Success comes after the
// five refusals.
TEST_F(TradeQueryTest, QueryFromInsideTheCloseAfterTheReleaseIsRefusedAsNotOpened) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    // While the close reports the release the state still reads Opened, but
    // the vendor object is gone.
    listener_.OnEachNotify([this](const NotifyParams& params) {
        if (params.Action == static_cast<int32_t>(TradeApi::NotifyAction::ApiReleased)) {
            for (const QueryKind& kind : kAllQueries) {
                (trade_.get()->*kind.query)(EverythingSet());
            }
        }
    });
    trade_->Close();
    // Removed so that no later notice, including those of the fixture's teardown, triggers the
    // queries again.
    listener_.OnEachNotify(nullptr);
    Names expected = {"Closing/Success", "ApiReleased/Success"};
    for (const QueryKind& kind : kAllQueries) {
        expected.push_back(std::string(kind.action) + "/Failure ErrNotOpened()");
        EXPECT_EQ(ITapStandIn_GetRecordCount(kind.operation), 0u) << kind.action;
    }
    expected.push_back("Close/Success");
    EXPECT_EQ(listener_.Sequence(), expected);
}

// --- Gathering sets ---

TEST_F(TradeQueryTest, LoneNullLastRowCompletesAnEmptySet) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        Fire(kind.answer, 0, 'Y', nullptr);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 0)}));
    }
}

// Rows flagged 'N' report nothing; the 'Y' row is added as well, so three rows give a set of 3,
// with the success report ahead of the set.
TEST_F(TradeQueryTest, RowsAreGatheredUntilTheLastAndReportedBeforeTheSet) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        RowBytes a = MarkedRow(kind, "a");
        RowBytes b = MarkedRow(kind, "b");
        RowBytes c = MarkedRow(kind, "c");
        Fire(kind.answer, 0, 'N', &a);
        Fire(kind.answer, 0, 'N', &b);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), Names{});
        Fire(kind.answer, 0, 'Y', &c);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 3)}));
        EXPECT_EQ(ContractsOf(LastSet()), (Names{"a", "b", "c"}));
    }
}

// The 'Y' row fired with no listener still ends and empties the set, so after the listener returns
// a null 'Y' yields a set of 0, not 1.
TEST_F(TradeQueryTest, LastRowEmptiesTheSetAlsoWithoutAListener) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        // With the listener removed, the reports of this answer go nowhere.
        trade_->SetListener(nullptr);
        RowBytes unheard = MarkedRow(kind, "unheard");
        Fire(kind.answer, 0, 'Y', &unheard);
        Deliver();
        trade_->SetListener(&listener_);
        Fire(kind.answer, 0, 'Y', nullptr);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 0)}));
    }
}

// An error answer reports the failure and drops a, b and c; its own row and its 'Y' are ignored,
// so the next 'Y' answer starts a new set holding only "after".
TEST_F(TradeQueryTest, ErrorAnswerDropsTheGatheredRowsAndALaterSetHoldsOnlyWhatFollowed) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        int32_t code;
        std::string error;
    };
    const Case cases[] = {{60001, "ErrAccount(60001)"}, {-1, "ErrConnectFailed(-1)"}};
    for (const SetKind& kind : kSetKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.action) + " " + c.error);
            listener_.Clear();
            for (const char* contract : {"a", "b", "c"}) {
                RowBytes row = MarkedRow(kind, contract);
                Fire(kind.answer, 0, 'N', &row);
            }
            // Neither the row nor the flag of an error answer counts.
            RowBytes ignored = MarkedRow(kind, "ignored");
            Fire(kind.answer, c.code, 'Y', &ignored);
            RowBytes after = MarkedRow(kind, "after");
            Fire(kind.answer, 0, 'Y', &after);
            Deliver();
            EXPECT_EQ(listener_.Sequence(), (Names{std::string(kind.action) + "/Failure " + c.error,
                                                   Ok(kind), SetOf(kind, 1)}));
            EXPECT_EQ(ContractsOf(LastSet()), Names{"after"});
        }
    }
}

// Only 'Y' counts as last: 'y', 'N', a zero byte and '1' keep gathering, and the null 'Y' that
// follows delivers the one row.
TEST_F(TradeQueryTest, OnlyACapitalYFlagEndsTheSet) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    const char flags[] = {'y', 'N', '\0', '1'};
    for (const SetKind& kind : kSetKinds) {
        for (char flag : flags) {
            // std::to_string takes the char as an int, so the trace shows the flag's number, such
            // as 121 for 'y'.
            SCOPED_TRACE(std::string(kind.action) + " flag " + std::to_string(flag));
            listener_.Clear();
            RowBytes row = MarkedRow(kind, "open");
            Fire(kind.answer, 0, flag, &row);
            Deliver();
            EXPECT_EQ(listener_.Sequence(), Names{});
            Fire(kind.answer, 0, 'Y', nullptr);
            Deliver();
            EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 1)}));
            EXPECT_EQ(ContractsOf(LastSet()), Names{"open"});
        }
    }
}

// Records what it is told, and throws from every set it receives.
class ThrowingSetListener : public RecordingTradeListener {
public:
    void OnQueryOrder(const std::vector<Order>& orders) override {
        RecordingTradeListener::OnQueryOrder(orders);
        throw std::runtime_error("host fault");
    }
    void OnQueryTradeOrder(const std::vector<TradeOrder>& tradeOrders) override {
        RecordingTradeListener::OnQueryTradeOrder(tradeOrders);
        throw std::runtime_error("host fault");
    }
    void OnQueryInstrument(const std::vector<Instrument>& instruments) override {
        RecordingTradeListener::OnQueryInstrument(instruments);
        throw std::runtime_error("host fault");
    }
    void OnQueryPosition(const std::vector<Position>& positions) override {
        RecordingTradeListener::OnQueryPosition(positions);
        throw std::runtime_error("host fault");
    }
};

// Two sets flagged 'Y' back to back must each hold one row, both with the recording listener and
// with one that throws from every set.
TEST_F(TradeQueryTest, DeliveredSetIsEmptiedForTheNextQueryEvenWhenTheListenerThrows) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    ThrowingSetListener throwing;
    // The fixture's listener is back before `throwing` goes, however the test ends.
    struct Restore {
        ITrade* trade;
        TradeApi::TradeListener* listener;
        ~Restore() { trade->SetListener(listener); }
    } restore{trade_.get(), &listener_};
    // The recording listener runs the same checks first, as the baseline for the throwing one.
    RecordingTradeListener* const listeners[] = {&listener_, &throwing};
    for (RecordingTradeListener* listener : listeners) {
        trade_->SetListener(listener);
        for (const SetKind& kind : kSetKinds) {
            SCOPED_TRACE(std::string(kind.action) +
                         (listener == &throwing ? " throwing" : " recording"));
            listener->Clear();
            RowBytes first = MarkedRow(kind, "first");
            RowBytes second = MarkedRow(kind, "second");
            Fire(kind.answer, 0, 'Y', &first);
            Fire(kind.answer, 0, 'Y', &second);
            Deliver();
            // A throw from the first set stops neither the vendor thread nor
            // the emptying of the set.
            ASSERT_EQ(listener->Sequence(),
                      (Names{Ok(kind), SetOf(kind, 1), Ok(kind), SetOf(kind, 1)}));
            // The last event is the second set, which holds only "second"; the first row was not
            // carried over into it.
            EXPECT_EQ(ContractsOf(listener->Events().back()), Names{"second"});
        }
    }
}

// --- Orders ---

TEST_F(TradeQueryTest, OrderRowsConvertTheirStateMessageAsTheOpenSaid) {
    struct Case {
        bool isUtf8;
        std::string message;
    };
    const Case cases[] = {{false, kGbkCopper}, {true, kUtf8Copper}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isUtf8);
        ASSERT_NO_FATAL_FAILURE(Recreate(Absolute("") + "/"));
        OpenParams params = ValidParams();
        params.IsUtf8 = c.isUtf8;
        ASSERT_NO_FATAL_FAILURE(OpenReady(params));
        RowBytes row(893);
        row.Text(21, "SHFE").Text(33, "cu").Text(44, "cu1809").Char(90, '2');
        row.Char(114, 'S').Char(115, 'C').Double(169, 50010.0).Uint32(193, 7);
        // 'S' at 323 and "12" at 324 come back joined as the order reference "S_12". The time text
        // "180716090001" comes back as "2018-07-16 09:00:01".
        row.Char(323, 'S').Text(324, "12").Text(731, "180716090001").Char(813, '4');
        // The row carries 7 at 193 and 3 at 830, and the order is expected with a volume of 7 and
        // a remaining volume of 4.
        row.Uint32(830, 3).Text(842, kGbkCopper);
        Fire(ITAPSTANDIN_ANSWER_ORDER, 0, 'Y', &row);
        Deliver();
        ASSERT_EQ(listener_.Sequence(), (Names{"QueryOrder/Success", "Orders[1]"}));
        const Order order = LastSet().orders.at(0);
        EXPECT_EQ(order.StatusMessage, c.message);
        EXPECT_EQ(order.InstrumentID, "cu1809");
        EXPECT_EQ(order.OrderRef, "S_12");
        EXPECT_EQ(order.Volume, 7);
        EXPECT_EQ(order.RemainingVolume, 4);
        EXPECT_EQ(order.Status, OrderStatus::Working);
        EXPECT_EQ(order.Direction, Side::Sell);
        EXPECT_EQ(order.OpenCloseType, OpenCloseKind::Close);
        EXPECT_EQ(order.OrderTime, "2018-07-16 09:00:01");
        EXPECT_DOUBLE_EQ(order.Price, 50010.0);
    }
}

// --- Positions ---

TEST_F(TradeQueryTest, PositionRowsOfOneInstrumentAreSummedAndNetted) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Row {
        char side;
        uint32_t quantity;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int64_t net;
        int64_t buy;
        int64_t sell;
    };
    const Case cases[] = {
        {"B5 S8", {{'B', 5}, {'S', 8}}, -3, 0, 3},
        {"B4 B6", {{'B', 4}, {'B', 6}}, 10, 10, 0},
        {"B5 S5", {{'B', 5}, {'S', 5}}, 0, 0, 0},
        {"S2", {{'S', 2}}, -2, 0, 2},
        {"unknown side", {{'X', 7}}, 0, 0, 0},
        {"side 0 and lower-case b beside B3", {{'\0', 9}, {'b', 4}, {'B', 3}}, 3, 3, 0},
        {"B 4e9 S1", {{'B', 4000000000u}, {'S', 1}}, 3999999999, 3999999999, 0},
        {"B 4e9 B 4e9", {{'B', 4000000000u}, {'B', 4000000000u}}, 8000000000, 8000000000, 0},
        {"S 4e9 S 4e9", {{'S', 4000000000u}, {'S', 4000000000u}}, -8000000000, 0, 8000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        for (const Row& r : c.rows) {
            RowBytes row = PositionRow("SHFE", "cu", "cu1809", r.side, r.quantity);
            Fire(ITAPSTANDIN_ANSWER_POSITION, 0, 'N', &row);
        }
        // A null last row, so the set holds exactly the case's rows.
        Fire(ITAPSTANDIN_ANSWER_POSITION, 0, 'Y', nullptr);
        Deliver();
        ASSERT_EQ(listener_.Sequence(), (Names{"QueryPosition/Success", "Positions[1]"}));
        const Position position = LastSet().positions.at(0);
        EXPECT_EQ(position.ExchangeID, "SHFE");
        EXPECT_EQ(position.ProductID, "cu");
        EXPECT_EQ(position.InstrumentID, "cu1809");
        EXPECT_EQ(position.NetVolume, c.net);
        EXPECT_EQ(position.BuyVolume, c.buy);
        EXPECT_EQ(position.SellVolume, c.sell);
    }
}

// Positions are keyed by exchange, commodity and contract separately: "KX|A|B", "KX||AB" and
// "KXA||B" all read "KXAB" when joined, yet stay apart. The two c1 rows net to 1, and all-empty
// codes form a position of their own, so eight rows give seven positions.
TEST_F(TradeQueryTest, PositionsAreSeparatedByAllThreeCodesEmptyOnesIncluded) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    const RowBytes rows[] = {
        PositionRow("KX", "", "c1", 'B', 2),  PositionRow("KX", "", "c1", 'S', 1),
        PositionRow("KX", "A", "B", 'B', 4),  PositionRow("KX", "", "AB", 'B', 8),
        PositionRow("KXA", "", "B", 'B', 16), PositionRow("KY", "A", "B", 'S', 32),
        PositionRow("KX", "A", "C", 'B', 64), PositionRow("", "", "", 'B', 128),
    };
    for (const RowBytes& row : rows) {
        Fire(ITAPSTANDIN_ANSWER_POSITION, 0, 'N', &row);
    }
    Fire(ITAPSTANDIN_ANSWER_POSITION, 0, 'Y', nullptr);
    Deliver();
    ASSERT_EQ(listener_.Sequence(), (Names{"QueryPosition/Success", "Positions[7]"}));
    Names positions;
    for (const Position& p : LastSet().positions) {
        positions.push_back(p.ExchangeID + "|" + p.ProductID + "|" + p.InstrumentID + " " +
                            std::to_string(p.NetVolume) + " " + std::to_string(p.BuyVolume) + " " +
                            std::to_string(p.SellVolume));
    }
    // Both lists are sorted, because the order of positions in the set is not promised.
    std::sort(positions.begin(), positions.end());
    const Names expected = {"KX|A|B 4 4 0",   "KX|A|C 64 64 0",  "KX||AB 8 8 0", "KX||c1 1 1 0",
                            "KXA||B 16 16 0", "KY|A|B -32 0 32", "|| 128 128 0"};
    Names sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(positions, sortedExpected);
}

// --- Instruments and the commodity list ---

TEST_F(TradeQueryTest, InstrumentTakesNameAndSizesFromTheCommodityOfItsExchangeTypeAndCode) {
    ASSERT_NO_FATAL_FAILURE(OpenWithCommodities({
        CommodityRow("QM1", 'F', "cu", "Copper", 5.0, 10.0),
        CommodityRow("QM1", 'O', "cu", "CopperOpt", 7.0, 0.5),
        CommodityRow("QM1", 'F', "al", "Alu", 3.0, 2.5),
    }));
    struct Case {
        const char* name;
        std::string exchange;
        char type;
        std::string commodity;
        std::string contract;
        std::string expectedName;
        double contractSize;
        double tickSize;
    };
    const Case cases[] = {
        {"future", "QM1", 'F', "cu", "1809", "Copper1809", 5.0, 10.0},
        {"option of the same code", "QM1", 'O', "cu", "C100", "CopperOptC100", 7.0, 0.5},
        {"other commodity", "QM1", 'F', "al", "1812", "Alu1812", 3.0, 2.5},
        {"type listed for no commodity", "QM1", 'T', "cu", "1809", "own name", 0.0, 0.0},
        {"other exchange", "QM2", 'F', "cu", "1809", "own name", 0.0, 0.0},
        {"exchange a prefix of the listed one", "QM", 'F', "cu", "1809", "own name", 0.0, 0.0},
        {"commodity a prefix of the listed one", "QM1", 'F', "c", "1809", "own name", 0.0, 0.0},
        {"commodity longer than the listed one", "QM1", 'F', "cux", "1809", "own name", 0.0, 0.0},
        {"type 0", "QM1", '\0', "cu", "1809", "own name", 0.0, 0.0},
    };
    // The query asks for spot commodities: only each row's own type counts.
    QueryParams params;
    params.ExchangeID = "QM1";
    params.ProductType = ProductKind::Spot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sends its own query and completes it through AnswerContracts, so each case
        // reads a set of one.
        trade_->QueryInstrument(params);
        std::vector<Instrument> instruments = AnswerContracts(
            {ContractRow(c.exchange, c.type, c.commodity, c.contract, "own name", "2018-09-17")});
        ASSERT_EQ(instruments.size(), 1u);
        const Instrument& instrument = instruments[0];
        EXPECT_EQ(instrument.ExchangeID, c.exchange);
        EXPECT_EQ(instrument.ProductID, c.commodity);
        EXPECT_EQ(instrument.InstrumentID, c.contract);
        EXPECT_EQ(instrument.ExpireDate, "2018-09-17");
        EXPECT_EQ(instrument.InstrumentName, c.expectedName);
        EXPECT_EQ(instrument.ContractSize, c.contractSize);
        EXPECT_EQ(instrument.TickSize, c.tickSize);
    }
}

// A later commodity row for the same exchange, type and code replaces the earlier one. This holds
// within one open, for QL2 and QL4, and across opens, for QL1, while QL3, listed only by the first
// open, is still found after the second.
TEST_F(TradeQueryTest, LatestCommodityRowDecides) {
    // A first open lists the commodities, a second one lists them anew.
    ASSERT_NO_FATAL_FAILURE(OpenWithCommodities({
        CommodityRow("QL1", 'F', "cu", "Old", 5.0, 10.0),
        CommodityRow("QL2", 'F', "cu", "First", 1.0, 1.0),
        CommodityRow("QL2", 'F', "cu", "Second", 2.0, 0.2),
        CommodityRow("QL3", 'F', "zn", "Zinc", 5.0, 5.0),
    }));
    // Closed between the two opens; the commodity list outlives the close, which is why QL3 is
    // still expected.
    trade_->Close();
    ASSERT_NO_FATAL_FAILURE(OpenWithCommodities({
        CommodityRow("QL1", 'F', "cu", "New", 6.0, 20.0),
        CommodityRow("QL4", 'F', "ni", "Nickel", 1.0, 10.0),
        CommodityRow("QL4", 'F', "ni", "Nickel2", 2.0, 20.0),
    }));
    struct Case {
        const char* name;
        std::string exchange;
        std::string commodity;
        std::string expectedName;
        double contractSize;
        double tickSize;
    };
    const Case cases[] = {
        {"listed again by the second open", "QL1", "cu", "New1809", 6.0, 20.0},
        {"listed twice in the first open", "QL2", "cu", "Second1809", 2.0, 0.2},
        {"listed only by the first open", "QL3", "zn", "Zinc1809", 5.0, 5.0},
        {"listed twice in the second open", "QL4", "ni", "Nickel21809", 2.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trade_->QueryInstrument(QueryParams());
        std::vector<Instrument> instruments =
            AnswerContracts({ContractRow(c.exchange, 'F', c.commodity, "1809", "own", "")});
        ASSERT_EQ(instruments.size(), 1u);
        EXPECT_EQ(instruments[0].InstrumentName, c.expectedName);
        EXPECT_EQ(instruments[0].ContractSize, c.contractSize);
        EXPECT_EQ(instruments[0].TickSize, c.tickSize);
    }
}

// The commodity is named in the vendor's encoding and the contract rows carry a name in it too.
// "cu" takes the commodity's name plus "1809", "au" finds no commodity and keeps the row's name,
// and either is converted to UTF-8 only when the open asked for it.
TEST_F(TradeQueryTest, InstrumentNamesAreConvertedFromGbkOnlyWhenTheOpenAskedForUtf8) {
    struct Case {
        bool isUtf8;
        std::string commodity;
        std::string expectedName;
    };
    // The commodity lists copper; the contract rows are named gold.
    const Case cases[] = {
        {false, "cu", kGbkCopper + "1809"},
        {false, "au", kGbkGold},
        {true, "cu", kUtf8Copper + "1809"},
        {true, "au", kUtf8Gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isUtf8 ? "utf-8 " : "gbk ") + c.commodity);
        // Recreated per case, because IsUtf8 is fixed by the open of a fresh object.
        ASSERT_NO_FATAL_FAILURE(Recreate(Absolute("") + "/"));
        OpenParams params = ValidParams();
        params.IsUtf8 = c.isUtf8;
        ASSERT_NO_FATAL_FAILURE(
            OpenWithCommodities({CommodityRow("QG1", 'F', "cu", kGbkCopper, 5.0, 10.0)}, params));
        trade_->QueryInstrument(QueryParams());
        std::vector<Instrument> instruments =
            AnswerContracts({ContractRow("QG1", 'F', c.commodity, "1809", kGbkGold, "")});
        ASSERT_EQ(instruments.size(), 1u);
        EXPECT_EQ(instruments[0].InstrumentName, c.expectedName);
    }
}

// --- Funds ---

// The eleven doubles of a fund row, with the member each one fills.
struct FundField {
    const char* name;
    size_t at;
    // Member pointer read back as account.*member, so one loop checks all eleven values.
    double Account::*member;
};

// Offsets of the eleven doubles in the 309-byte fund row; each takes 8 bytes.
const FundField kFundFields[] = {
    {"PreBalance", 53, &Account::PreBalance},
    {"CashIn", 101, &Account::CashIn},
    {"CashOut", 109, &Account::CashOut},
    {"FrozenFee", 133, &Account::FrozenFee},
    {"FrozenMargin", 141, &Account::FrozenMargin},
    {"Fee", 149, &Account::Fee},
    {"PositionProfit", 221, &Account::PositionProfit},
    {"InitialMargin", 245, &Account::InitialMargin},
    {"MaintenanceMargin", 253, &Account::MaintenanceMargin},
    {"Balance", 285, &Account::Balance},
    {"Available", 301, &Account::Available},
};

// Field i of row r holds r * 1000 + i + 0.25; the bytes between hold 0x7F so
// that a read beside a field would show.
RowBytes FundRow(int r) {
    // Every byte starts as 0x7F, then the eleven doubles are written. Row 2's field 3, FrozenFee,
    // holds 2003.25, and the fraction .25 is exact in binary, so EXPECT_EQ can compare exactly.
    RowBytes row(309);
    for (size_t at = 0; at < 309; ++at) {
        row.Char(at, '\x7F');
    }
    for (size_t i = 0; i < sizeof(kFundFields) / sizeof(kFundFields[0]); ++i) {
        row.Double(kFundFields[i].at, r * 1000.0 + static_cast<double>(i) + 0.25);
    }
    return row;
}

// Each fund row reaches the listener as an "Account" report when it arrives, without waiting for
// the last; the success report follows the last row's own account.
TEST_F(TradeQueryTest, FundRowsReachTheListenerOneByOneAndSuccessFollowsTheLast) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    RowBytes first = FundRow(1);
    RowBytes second = FundRow(2);
    RowBytes third = FundRow(3);
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'N', &first);
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'N', &second);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"Account", "Account"}));
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'Y', &third);
    Deliver();
    ASSERT_EQ(listener_.Sequence(),
              (Names{"Account", "Account", "Account", "QueryAccount/Success"}));
    // Taken in arrival order, so entry r - 1 is the account of FundRow(r).
    std::vector<TradeEvent> accounts = listener_.OfKind(TradeEvent::kAccount);
    // Default-constructed values to compare the reserved members against: the fund row leaves them
    // untouched.
    const Account defaults;
    for (int r = 1; r <= 3; ++r) {
        const Account& account = accounts[static_cast<size_t>(r - 1)].account;
        for (size_t i = 0; i < sizeof(kFundFields) / sizeof(kFundFields[0]); ++i) {
            SCOPED_TRACE(std::string(kFundFields[i].name) + " of row " + std::to_string(r));
            EXPECT_EQ(account.*kFundFields[i].member, r * 1000.0 + static_cast<double>(i) + 0.25);
        }
        EXPECT_EQ(account.ReservedText1, defaults.ReservedText1);
        EXPECT_EQ(account.ReservedText2, defaults.ReservedText2);
        EXPECT_EQ(account.ReservedDouble1, defaults.ReservedDouble1);
        EXPECT_EQ(account.ReservedDouble5, defaults.ReservedDouble5);
        EXPECT_EQ(account.ReservedDouble8, defaults.ReservedDouble8);
    }
}

// A fund query without rows still reports its outcome: the last answer
// without a row is the success, and no account goes to the listener.
TEST_F(TradeQueryTest, LastFundAnswerWithoutARowReportsTheSuccessAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'Y', nullptr);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), Names{"QueryAccount/Success"});

    // A row flagged 'N' followed by a null 'Y' gives one account, then the success.
    listener_.Clear();
    RowBytes row = FundRow(1);
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'N', &row);
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'Y', nullptr);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"Account", "QueryAccount/Success"}));

    // Without a listener the success report goes nowhere, and nothing breaks.
    listener_.Clear();
    // Without a listener, the success report of the null 'Y' goes nowhere; the object stays
    // opened, and the restored listener has heard nothing.
    trade_->SetListener(nullptr);
    Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'Y', nullptr);
    Deliver();
    trade_->SetListener(&listener_);
    EXPECT_EQ(listener_.Sequence(), Names{});
    EXPECT_TRUE(trade_->IsOpened());
}

// Only the last answer ends the query: one without a row that is not marked
// 'Y' reports nothing.
TEST_F(TradeQueryTest, FundAnswerWithoutARowNorTheLastMarkDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    const char flags[] = {'N', 'y', '\0', '1'};
    for (char flag : flags) {
        SCOPED_TRACE(std::to_string(flag));
        listener_.Clear();
        Fire(ITAPSTANDIN_ANSWER_FUND, 0, flag, nullptr);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), Names{});
    }
}

// The 'N' row gives its account. The error answer is reported as a failure only, with the row it
// carries dropped, and the codes map as for refused requests.
TEST_F(TradeQueryTest, FundErrorAnswerIsReportedAloneWithItsSignedCode) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    struct Case {
        int32_t code;
        std::string report;
    };
    const Case cases[] = {
        {60001, "QueryAccount/Failure ErrAccount(60001)"},
        {-1, "QueryAccount/Failure ErrConnectFailed(-1)"},
        {5, "QueryAccount/Failure ErrUndefined(5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        listener_.Clear();
        RowBytes row = FundRow(1);
        Fire(ITAPSTANDIN_ANSWER_FUND, 0, 'N', &row);
        Fire(ITAPSTANDIN_ANSWER_FUND, c.code, 'Y', &row);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{"Account", c.report}));
    }
}

// --- Rows across sessions ---

TEST_F(TradeQueryTest, RowsOfAQueryCutShortAreNotDeliveredInTheNextSession) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        RowBytes stale = MarkedRow(kind, "stale");
        Fire(kind.answer, 0, 'N', &stale);
    }
    Deliver();
    trade_->Close();
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        RowBytes fresh = MarkedRow(kind, "fresh");
        Fire(kind.answer, 0, 'N', &fresh);
        Fire(kind.answer, 0, 'Y', nullptr);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 1)}));
        EXPECT_EQ(ContractsOf(LastSet()), Names{"fresh"});
    }
}

// A refused second Open and a disconnect notice both keep the gathered rows. After the notice a
// 'Y' answer still completes each set with "kept" and "more", a set of 2.
TEST_F(TradeQueryTest, RowsStayThroughARefusedOpenAndADisconnectNotice) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const SetKind& kind : kSetKinds) {
        RowBytes kept = MarkedRow(kind, "kept");
        Fire(kind.answer, 0, 'N', &kept);
    }
    Deliver();
    trade_->Open(ValidParams());
    // The second Open is refused as already opened and, as the later sets show, clears no gathered
    // rows.
    EXPECT_EQ(listener_.Sequence(), Names{"Open/Failure ErrAlreadyOpened()"});
    for (const SetKind& kind : kSetKinds) {
        RowBytes more = MarkedRow(kind, "more");
        Fire(kind.answer, 0, 'N', &more);
    }
    // The disconnect notice takes the object out of the opened state, checked below, while the
    // gathered rows stay.
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(0), STANDIN_OK);
    Deliver();
    ASSERT_FALSE(trade_->IsOpened());
    // Answers do not look at the state: rows after the notice still count.
    for (const SetKind& kind : kSetKinds) {
        SCOPED_TRACE(kind.action);
        listener_.Clear();
        Fire(kind.answer, 0, 'Y', nullptr);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{Ok(kind), SetOf(kind, 2)}));
        EXPECT_EQ(ContractsOf(LastSet()), (Names{"kept", "more"}));
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
