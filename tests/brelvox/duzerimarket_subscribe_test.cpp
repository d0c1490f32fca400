// Subscribing and unsubscribing as a host does it: through the export, with
// the stand-in quote library recording every request and the tests firing
// the vendor's answers. Both directions share one code path in the adapter,
// so every test runs for both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "marketfixture.h"

namespace Norvane {
namespace Testing {
namespace {

using TradeApi::NotifyAction;
using TradeApi::ProductKind;

// What tells the two directions apart, as a host and the vendor see it.
struct Direction {
    // Used as the gtest parameter name by DirectionName and as part of the NotOpened test names,
    // so it may hold only letters, digits and underscores.
    const char* name;
    // SubscriptionTest::Request calls this member function on the adapter, so one test body can
    // issue either Subscribe or Unsubscribe.
    void (IMarket::*request)(const QueryParams&);
    const char* action;  // the action name in reports
    // Serves two purposes: SentRecords reads back the request records kept under it, and
    // TapStandIn_SetNextResult uses it to make the next request of this direction fail.
    int32_t operation;   // the stand-in's record of the vendor request
    // Calls the adapter's answer callback with a vendor code, the last-answer flag and raw record
    // bytes; the tests assert that it returns STANDIN_OK before they deliver.
    int32_t (*fireAnswer)(int32_t errorCode, char isLast, const void* record, uint32_t length);
    // Replaces "{call}" in expected lines, so it must match the prefix that Trace writes for
    // kSubscribed and kUnsubscribed events.
    const char* listenerCall;
};

// kSubscribe and kUnsubscribe are the only values given to either parameterised suite, so every
// TEST_P below runs once per direction.
const Direction kSubscribe = {"Subscribe",
                              &IMarket::Subscribe,
                              "Subscribe",
                              TAPSTANDIN_OP_REQUEST_SUBSCRIBE,
                              &TapStandIn_FireSubscribeAnswer,
                              "OnSubscribed"};
const Direction kUnsubscribe = {"Unsubscribe",
                                &IMarket::Unsubscribe,
                                "Unsubscribe",
                                TAPSTANDIN_OP_REQUEST_UNSUBSCRIBE,
                                &TapStandIn_FireUnsubscribeAnswer,
                                "OnUnsubscribed"};

// Names the direction in failure messages instead of dumping its bytes.
void PrintTo(const Direction& direction, std::ostream* out) {
    *out << direction.name;
}

// SendsTheContractKey asserts that every sent record has exactly this size, and ExpectedKey builds
// its comparison string at this size.
constexpr size_t kKeySize = 69;
// The codes start at 0, 12 and 23 and are at most 10 bytes each, so byte 33 always stays zero. For
// example, "CONTRACT10" fills bytes 23 to 32.
constexpr size_t kAnswerRecordSize = 34;

// The three codes of a subscription answer, as "exchange/commodity/contract";
// a member that the answer must leave at its default marks the text.
std::string DescribeQuery(const QueryParams& query) {
    // The reference values come from a default-constructed object, so the check follows whatever
    // defaults QueryParams declares.
    const QueryParams defaults;
    // The codes are joined even when they are empty, so an answer without a record gives "//", as
    // the no-record answer cases expect.
    std::string text = query.ExchangeID + "/" + query.ProductID + "/" + query.InstrumentID;
    // ProductType is compared as well, so a reported query whose type was read from the record's
    // byte 11 gets the suffix and fails the string comparison.
    bool othersDefault = query.AccountID == defaults.AccountID &&
                         query.ReservedText1 == defaults.ReservedText1 &&
                         query.ReservedText2 == defaults.ReservedText2 &&
                         query.ProductType == defaults.ProductType &&
                         query.ReservedText3 == defaults.ReservedText3 &&
                         query.ReservedText4 == defaults.ReservedText4 &&
                         query.ReservedText5 == defaults.ReservedText5 &&
                         query.ReservedText6 == defaults.ReservedText6 &&
                         query.ReservedText7 == defaults.ReservedText7 &&
                         query.ReservedText8 == defaults.ReservedText8 &&
                         query.ReservedText9 == defaults.ReservedText9 &&
                         query.ReservedInt1 == defaults.ReservedInt1;
    // For example, a query with AccountID "ACCOUNT" gives "SHFE/cu/cu1812 (other members set)".
    return othersDefault ? text : text + " (other members set)";
}

// Everything the listener heard, one line each: reports as Describe() gives
// them, answers as "OnSubscribed SHFE/cu/cu1812".
std::vector<std::string> Trace(const RecordingMarketListener& listener) {
    std::vector<std::string> lines;
    for (const MarketEvent& event : listener.Events()) {
        // Ticks are reduced to a bare "OnTick" because these tests compare order, not tick
        // content. A kind outside these four cases adds no line.
        switch (event.kind) {
            case MarketEvent::kNotify:
                // Describe gives lines such as "Subscribe/Failure ErrNotOpened()", which is the
                // form every expected report here uses.
                lines.push_back(Describe(event));
                break;
            case MarketEvent::kSubscribed:
                lines.push_back("OnSubscribed " + DescribeQuery(event.query));
                break;
            case MarketEvent::kUnsubscribed:
                lines.push_back("OnUnsubscribed " + DescribeQuery(event.query));
                break;
            case MarketEvent::kTick:
                lines.push_back("OnTick");
                break;
        }
    }
    return lines;
}

// Expected lines are written once for both directions: "{action}" stands for
// the direction's action name and "{call}" for its listener operation.
std::vector<std::string> ForDirection(const Direction& direction,
                                      const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    // The line is taken by value, so the replacements below edit a copy that is then pushed.
    for (std::string line : lines) {
        // Only the first occurrence of each token is replaced. That is enough here, because every
        // expected line holds at most one of each token.
        for (const auto& [token, value] :
             {std::pair<std::string, std::string>{"{action}", direction.action},
              std::pair<std::string, std::string>{"{call}", direction.listenerCall}}) {
            size_t at = line.find(token);
            if (at != std::string::npos) {
                // For example, "{action}/Failure ErrNotOpened()" with kUnsubscribe becomes
                // "Unsubscribe/Failure ErrNotOpened()".
                line.replace(at, token.size(), value);
            }
        }
        result.push_back(line);
    }
    return result;
}

// Only the three codes and the product type are set; everything else keeps its default, so
// DescribeQuery adds no suffix for such a query.
QueryParams Instrument(const std::string& exchange, const std::string& product,
                       const std::string& instrument, int32_t productType = ProductKind::Future) {
    QueryParams query;
    query.ExchangeID = exchange;
    query.ProductID = product;
    query.InstrumentID = instrument;
    query.ProductType = productType;
    return query;
}

// The accepted request that is used wherever the codes themselves do not matter.
QueryParams ValidInstrument() {
    return Instrument("SHFE", "cu", "cu1812");
}

// The request records of one operation that the stand-in kept, as bytes.
std::vector<std::string> SentRecords(int32_t operation) {
    std::vector<std::string> records;
    // The count is fetched again on each pass, and records are read by index from 0. With nothing
    // kept, the result is empty, which the validation test relies on.
    for (uint32_t i = 0; i < TapStandIn_GetRecordCount(operation); ++i) {
        std::vector<char> bytes = StandIn::QuoteRecord(operation, i);
        // The bytes are copied into a std::string, so embedded zeros are kept and the key can be
        // compared with ExpectedKey byte for byte.
        records.emplace_back(bytes.begin(), bytes.end());
    }
    return records;
}

// An answer record: the three codes at their places; byte 11 (the commodity
// type of the key) is set so that reading it by mistake would show.
std::string AnswerRecord(const std::string& exchange, const std::string& product,
                         const std::string& instrument) {
    // Starts zero-filled. Every caller passes codes of at most 10 bytes, which keeps the gaps
    // between the fields zero.
    std::string record(kAnswerRecordSize, '\0');
    record.replace(0, exchange.size(), exchange);
    record[11] = 'F';
    record.replace(12, product.size(), product);
    record.replace(23, instrument.size(), instrument);
    return record;
}

// The common base of both parameterised fixtures. MarketTest supplies market_, listener_, Deliver
// and OpenReady.
class SubscriptionTest : public MarketTest {
protected:
    // The ->* operator needs a raw pointer, hence the call to get().
    void Request(const Direction& direction, const QueryParams& query) {
        (market_.get()->*direction.request)(query);
    }
};

class SubscriptionDirectionTest : public SubscriptionTest,
                                  public ::testing::WithParamInterface<Direction> {
protected:
    // This overload hides the base Request by C++ name lookup, so the base version has to be
    // called with its qualified name.
    void Request(const QueryParams& query) { SubscriptionTest::Request(GetParam(), query); }
    std::vector<std::string> Expected(const std::vector<std::string>& lines) const {
        return ForDirection(GetParam(), lines);
    }
    // Returns every record kept so far for this operation, not only the current case's. For that
    // reason the tests compare sizes taken before and after a request.
    std::vector<std::string> Sent() const { return SentRecords(GetParam().operation); }
};

// Gives instance names that end in "/Subscribe" or "/Unsubscribe".
std::string DirectionName(const ::testing::TestParamInfo<Direction>& info) {
    return info.param.name;
}

// --- Not opened ---

// The states in which a request must be refused before it reaches the vendor.
enum class NotOpened {
    kNeverOpened,            // no API object has ever existed
    kRefusedByValidation,    // Opening, without an API object
    kOpeningLoggedIn,        // Opening, logged in, ready notice not yet received
    kAfterDisconnectNotice,  // Closed, the API object still held
    kAfterClose,             // Closed, the API object freed
};

// Supplies both the printed value in failure messages and the second half of each generated test
// name.
const char* NotOpenedName(NotOpened state) {
    switch (state) {
        case NotOpened::kNeverOpened:
            return "NeverOpened";
        case NotOpened::kRefusedByValidation:
            return "RefusedByValidation";
        case NotOpened::kOpeningLoggedIn:
            return "OpeningLoggedIn";
        case NotOpened::kAfterDisconnectNotice:
            return "AfterDisconnectNotice";
        case NotOpened::kAfterClose:
            return "AfterClose";
    }
    // Reached only when state holds a value outside the enumerators, because the switch returns
    // for each of them.
    return "?";
}

void PrintTo(NotOpened state, std::ostream* out) {
    *out << NotOpenedName(state);
}

// Parameterised over every pair of direction and state: two directions times five states gives ten
// instances.
class NotOpenedSubscriptionTest
    : public SubscriptionTest,
      public ::testing::WithParamInterface<std::tuple<Direction, NotOpened>> {
protected:
    // Drives the adapter into the given state, delivers what it queued, checks that it is not
    // opened, and clears the listener so that only the request's own report remains.
    void Reach(NotOpened state) {
        switch (state) {
            case NotOpened::kNeverOpened:
                break;
            // The braces are needed because this case declares a local variable.
            case NotOpened::kRefusedByValidation: {
                TradeApi::OpenParams params = ValidParams();
                // An empty UserID makes Open refuse the parameters before an API object is
                // created.
                params.UserID.clear();
                market_->Open(params);
                break;
            }
            case NotOpened::kOpeningLoggedIn:
                market_->Open(ValidParams());
                // The login is answered but no ready notice follows, so the adapter stays in
                // Opening.
                ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
                break;
            case NotOpened::kAfterDisconnectNotice:
                ASSERT_NO_FATAL_FAILURE(OpenReady());
                // The disconnect notice closes a fully opened adapter while the API object is
                // still held.
                ASSERT_EQ(TapStandIn_FireDisconnectNotice(0), STANDIN_OK);
                break;
            case NotOpened::kAfterClose:
                ASSERT_NO_FATAL_FAILURE(OpenReady());
                market_->Close();
                break;
        }
        // Deliver runs after the switch, so reports produced while reaching the state are flushed
        // and then dropped by Clear instead of showing up in the trace. A failed ASSERT above
        // leaves only Reach; the caller stops through ASSERT_NO_FATAL_FAILURE.
        Deliver();
        ASSERT_FALSE(market_->IsOpened());
        listener_.Clear();
    }
};

TEST_P(NotOpenedSubscriptionTest, IsRefusedWithoutCallingTheVendor) {
    const Direction& direction = std::get<0>(GetParam());
    const NotOpened state = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(Reach(state));
    // The snapshot lets the later comparison show that the request itself added no vendor call,
    // whatever calls the steps into the state made.
    const std::vector<std::string> callsBefore = StandIn::QuoteCallNames();
    if (state == NotOpened::kNeverOpened) {
        EXPECT_TRUE(callsBefore.empty()) << "the export alone calls nothing in the vendor library";
    }

    Request(direction, ValidInstrument());
    Deliver();

    EXPECT_EQ(StandIn::QuoteCallNames(), callsBefore);
    // A refused request gives exactly one line and no listener answer.
    EXPECT_EQ(Trace(listener_), ForDirection(direction, {"{action}/Failure ErrNotOpened()"}));
    EXPECT_FALSE(market_->IsOpened());
}

INSTANTIATE_TEST_SUITE_P(
    States, NotOpenedSubscriptionTest,
    ::testing::Combine(::testing::Values(kSubscribe, kUnsubscribe),
                       ::testing::Values(NotOpened::kNeverOpened, NotOpened::kRefusedByValidation,
                                         NotOpened::kOpeningLoggedIn,
                                         NotOpened::kAfterDisconnectNotice,
                                         NotOpened::kAfterClose)),
    [](const ::testing::TestParamInfo<std::tuple<Direction, NotOpened>>& info) {
        // Produces names such as "Unsubscribe_AfterClose".
        return std::string(std::get<0>(info.param).name) + "_" +
               NotOpenedName(std::get<1>(info.param));
    });

// --- Validation ---

TEST_P(SubscriptionDirectionTest, EmptyCodesAreReportedTogetherInOrderAndNothingIsSent) {
    struct Case {
        const char* name;
        QueryParams query;
        std::string report;
    };
    // Every empty code is reported in one failure line, always in the order exchange, product,
    // instrument, whichever of them are empty.
    const Case cases[] = {
        {"all three empty", Instrument("", "", ""),
         "{action}/Failure ErrExchangeID() ErrProductID() ErrInstrumentID()"},
        {"exchange empty", Instrument("", "cu", "cu1812"), "{action}/Failure ErrExchangeID()"},
        {"product empty", Instrument("SHFE", "", "cu1812"), "{action}/Failure ErrProductID()"},
        {"instrument empty", Instrument("SHFE", "cu", ""), "{action}/Failure ErrInstrumentID()"},
        {"exchange and instrument empty", Instrument("", "cu", ""),
         "{action}/Failure ErrExchangeID() ErrInstrumentID()"},
    };
    // The adapter is opened first, so the refusal here comes from validation and not from the
    // not-opened check.
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the listener is cleared between cases. Sent() is never reset, but it stays empty
        // because no case sends anything.
        listener_.Clear();
        Request(c.query);
        Deliver();
        EXPECT_EQ(Trace(listener_), Expected({c.report}));
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(market_->IsOpened()) << "a refused request changes no state";
    }
}

// --- The contract key sent ---

// The 69 bytes a key must hold: every byte not named here is zero.
std::string ExpectedKey(const std::string& exchange, char commodityType, const std::string& product,
                        const std::string& instrument) {
    std::string key(kKeySize, '\0');
    // Each code is cut to 10 bytes. For example, "CONTRACT_LONGEST" becomes "CONTRACT_L" at bytes
    // 23 to 32, and bytes 10 and 22 stay zero between the fields.
    key.replace(0, std::min<size_t>(exchange.size(), 10), exchange.substr(0, 10));
    key[11] = commodityType;
    key.replace(12, std::min<size_t>(product.size(), 10), product.substr(0, 10));
    key.replace(23, std::min<size_t>(instrument.size(), 10), instrument.substr(0, 10));
    // Bytes 45 and 68 are the only fixed non-zero bytes; everything from 33 to 67 apart from byte
    // 45 is zero.
    key[45] = 'N';
    key[68] = 'N';
    return key;
}

TEST_P(SubscriptionDirectionTest, SendsTheContractKey) {
    struct Case {
        const char* name;
        std::string exchange;
        std::string product;
        std::string instrument;
        int32_t productType;
        char commodityType;
    };
    // The product type picks byte 11: Future gives 'F', Option 'O', Spot 'T', and any other value,
    // whether 7 or -1, gives 0xFF. The bytes of a code are copied unchanged even above 0x7F.
    const Case cases[] = {
        {"future", "SHFE", "cu", "cu1812", ProductKind::Future, 'F'},
        {"option", "CFFEX", "IO", "IO1812-C-3000", ProductKind::Option, 'O'},
        {"spot", "SGE", "Au", "Au99.99", ProductKind::Spot, 'T'},
        {"unknown product type", "DCE", "m", "m1901", 7, static_cast<char>(0xFF)},
        {"negative product type", "DCE", "m", "m1901", -1, static_cast<char>(0xFF)},
        {"instrument of 12 bytes", "SHFE", "cu", "ABCDEFGHIJKL", ProductKind::Future, 'F'},
        {"codes of exactly 10 bytes", "EXCHANGE10", "PRODUCT_10", "CONTRACT10", ProductKind::Future,
         'F'},
        {"every code too long", "EXCHANGE_LONG", "PRODUCT_LONGER", "CONTRACT_LONGEST",
         ProductKind::Option, 'O'},
        {"bytes above 0x7F unchanged", "\xD6\xA3\xC9\xCC", "\xC3\xDE",
         "\xC3\xDE"
         "1901",
         ProductKind::Future, 'F'},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        QueryParams query = Instrument(c.exchange, c.product, c.instrument, c.productType);
        // Members the key does not hold must not leak into it.
        query.AccountID = "ACCOUNT";
        query.ReservedText1 = "R1";
        query.ReservedText2 = "R2";
        query.ReservedInt1 = 99;
        // Records pile up across cases within one opened adapter, so only the newest record
        // belongs to this case.
        const size_t sentBefore = Sent().size();

        Request(query);
        Deliver();

        std::vector<std::string> sent = Sent();
        // This is an ASSERT so that a missing record ends the case before back() reads an older
        // one.
        ASSERT_EQ(sent.size(), sentBefore + 1);
        const std::string& key = sent.back();
        EXPECT_EQ(key, ExpectedKey(c.exchange, c.commodityType, c.product, c.instrument));
        // The fixed part of every key, stated on its own for a clearer failure.
        ASSERT_EQ(key.size(), kKeySize);
        EXPECT_EQ(key[45], 'N');
        EXPECT_EQ(key[68], 'N');
        // These two ranges are the zero gaps on either side of byte 45, checked apart from the
        // full comparison.
        EXPECT_EQ(key.substr(34, 11), std::string(11, '\0'));
        EXPECT_EQ(key.substr(46, 22), std::string(22, '\0'));
        // Acceptance by the vendor call produces no report; only the later answer does.
        EXPECT_TRUE(Trace(listener_).empty()) << "an accepted request is answered later";
    }
}

// --- The vendor's result of the request ---

TEST_P(SubscriptionDirectionTest, RefusedRequestIsReportedOnceWithTheVendorCode) {
    struct Case {
        int32_t code;
        std::string report;
    };
    // Known codes map to named errors. Unknown codes, including INT32_MIN, map to ErrUndefined and
    // print the code as a signed decimal.
    const Case cases[] = {
        {-1, "{action}/Failure ErrConnectFailed(-1)"},
        {-3, "{action}/Failure ErrHostAddress(-3)"},
        {80003, "{action}/Failure ErrInstrumentID(80003)"},
        {12345, "{action}/Failure ErrUndefined(12345)"},
        {INT32_MIN, "{action}/Failure ErrUndefined(-2147483648)"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        listener_.Clear();
        const size_t sentBefore = Sent().size();
        // Makes the next request of this direction's operation return c.code instead of success.
        ASSERT_EQ(TapStandIn_SetNextResult(GetParam().operation, c.code), STANDIN_OK);

        Request(ValidInstrument());
        Deliver();

        EXPECT_EQ(Trace(listener_), Expected({c.report}));
        // The request is recorded even when the vendor refuses it.
        EXPECT_EQ(Sent().size(), sentBefore + 1) << "sent once and not retried";
        EXPECT_TRUE(market_->IsOpened());
    }
}

// --- The vendor's answer ---

TEST_P(SubscriptionDirectionTest, AnswerIsReportedByItsCodeAndLastAnswerFlag) {
    const std::string record = AnswerRecord("SHFE", "cu", "cu1812");
    const std::string fullRecord = AnswerRecord("EXCHANGE10", "PRODUCT_10", "CONTRACT10");
    struct Case {
        const char* name;
        int32_t code;
        char isLast;
        const std::string* record;  // null: no record
        std::vector<std::string> trace;
    };
    // Code 0 adds "{action}/Success" only when isLast is non-zero, and any non-zero value counts,
    // including 'N' and 0xFF. The listener call follows every accepted answer. A non-zero code
    // gives a single failure line and no listener call, whatever the flag.
    const Case cases[] = {
        {"accepted, more to come", 0, 0, &record, {"{call} SHFE/cu/cu1812"}},
        {"accepted, last 'Y'", 0, 'Y', &record, {"{action}/Success", "{call} SHFE/cu/cu1812"}},
        {"accepted, last 'N'", 0, 'N', &record, {"{action}/Success", "{call} SHFE/cu/cu1812"}},
        {"accepted, last 1", 0, 1, &record, {"{action}/Success", "{call} SHFE/cu/cu1812"}},
        {"accepted, last 0xFF",
         0,
         static_cast<char>(0xFF),
         &record,
         {"{action}/Success", "{call} SHFE/cu/cu1812"}},
        {"codes filling their fields",
         0,
         'Y',
         &fullRecord,
         {"{action}/Success", "{call} EXCHANGE10/PRODUCT_10/CONTRACT10"}},
        {"accepted without a record", 0, 'Y', nullptr, {"{action}/Success", "{call} //"}},
        {"accepted without a record, more to come", 0, 0, nullptr, {"{call} //"}},
        {"refused, flag 0", 80003, 0, &record, {"{action}/Failure ErrInstrumentID(80003)"}},
        {"refused, last 'Y'", -1, 'Y', &record, {"{action}/Failure ErrConnectFailed(-1)"}},
        {"refused, last 'N'", 10002, 'N', &record, {"{action}/Failure ErrUserIDOrPassword(10002)"}},
        {"refused with an unknown code", 777, 'Y', &record, {"{action}/Failure ErrUndefined(777)"}},
        {"refused without a record", -3, 'Y', nullptr, {"{action}/Failure ErrHostAddress(-3)"}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        // A case without a record passes a null pointer together with length 0.
        const void* bytes = c.record != nullptr ? c.record->data() : nullptr;
        const uint32_t length = c.record != nullptr ? static_cast<uint32_t>(c.record->size()) : 0;

        ASSERT_EQ(GetParam().fireAnswer(c.code, c.isLast, bytes, length), STANDIN_OK);
        Deliver();

        EXPECT_EQ(Trace(listener_), Expected(c.trace));
        // Answers are reported without changing the open state.
        EXPECT_TRUE(market_->IsOpened()) << "an answer changes no state";
    }
}

TEST_P(SubscriptionDirectionTest, AnswersAreReportedInAnyState) {
    const std::string record = AnswerRecord("SHFE", "cu", "cu1812");
    const std::vector<std::string> accepted = {"{action}/Success", "{call} SHFE/cu/cu1812"};
    const std::vector<std::string> refused = {"{action}/Failure ErrConnectFailed(-1)"};
    // An ASSERT failure inside the lambda only leaves the lambda. The accepted answer is fired
    // before the refused one, and the lines are expected in that order.
    auto fireBoth = [&] {
        listener_.Clear();
        ASSERT_EQ(GetParam().fireAnswer(0, 'Y', record.data(), kAnswerRecordSize), STANDIN_OK);
        ASSERT_EQ(GetParam().fireAnswer(-1, 'Y', record.data(), kAnswerRecordSize), STANDIN_OK);
        Deliver();
        std::vector<std::string> expected = Expected(accepted);
        for (const std::string& line : Expected(refused)) {
            expected.push_back(line);
        }
        EXPECT_EQ(Trace(listener_), expected);
    };

    // After the login answer with no ready notice, the adapter stays in Opening for the first
    // check.
    market_->Open(ValidParams());
    ASSERT_EQ(TapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    {
        SCOPED_TRACE("opening, logged in");
        ASSERT_FALSE(market_->IsOpened());
        fireBoth();
        EXPECT_FALSE(market_->IsOpened());
    }

    // The ready notice opens the adapter and the disconnect notice closes it again. Their reports
    // are discarded by the Clear at the start of fireBoth.
    ASSERT_EQ(TapStandIn_FireReadyNotice(), STANDIN_OK);
    ASSERT_EQ(TapStandIn_FireDisconnectNotice(0), STANDIN_OK);
    Deliver();
    {
        SCOPED_TRACE("closed by the vendor's disconnect notice");
        ASSERT_FALSE(market_->IsOpened());
        fireBoth();
        EXPECT_FALSE(market_->IsOpened());
    }
}

// --- Requests from the listener while Close releases the API object ---

// On the ApiReleased and Close reports IsOpened() may still be true, yet the
// vendor API object is gone: a request made there must not reach the vendor.
TEST_P(SubscriptionDirectionTest, RequestFromTheListenerDuringReleaseCallsNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenReady());
    bool openedAtRelease = false;
    // The request is made from inside the reports sent while Close tears down the adapter, which
    // is where the API object is already freed.
    listener_.OnEachNotify([&](const NotifyParams& params) {
        if (params.Action == NotifyAction::ApiReleased || params.Action == NotifyAction::Close) {
            if (params.Action == NotifyAction::ApiReleased) {
                openedAtRelease = market_->IsOpened();
            }
            Request(ValidInstrument());
        }
    });

    market_->Close();
    // The hook is removed before Deliver so that reports delivered later cannot make further
    // requests.
    listener_.OnEachNotify(nullptr);
    Deliver();

    EXPECT_TRUE(Sent().empty());
    const std::vector<std::string> calls = StandIn::QuoteCallNames();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "FreeTapQuoteAPI") << "nothing is called after the object is freed";
    // Each refusal appears directly after the report during which it was requested.
    EXPECT_EQ(Trace(listener_),
              Expected({"Closing/Success", "ApiReleased/Success", "{action}/Failure ErrNotOpened()",
                        "Close/Success", "{action}/Failure ErrNotOpened()"}));
    // The case this guards is the one where the state still says Opened.
    EXPECT_TRUE(openedAtRelease);
    EXPECT_FALSE(market_->IsOpened());
}

// Runs every SubscriptionDirectionTest body once with kSubscribe and once with kUnsubscribe.
INSTANTIATE_TEST_SUITE_P(Directions, SubscriptionDirectionTest,
                         ::testing::Values(kSubscribe, kUnsubscribe), DirectionName);

}  // namespace
}  // namespace Testing
}  // namespace Norvane
