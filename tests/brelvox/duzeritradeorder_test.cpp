// Placing and cancelling orders as a host does it: through the export, with
// the stand-in trade library recording every request byte for byte and the
// tests firing the vendor's answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Norvane::StandIn::TradeCallNames;
using Norvane::StandIn::TradeRecord;
using Names = std::vector<std::string>;
using Bytes = std::vector<char>;

// Sizes of the new-order and cancel records. ByteDifferences checks the size before any byte, so a
// record of another length gives a single "size" line.
constexpr size_t kNewOrderSize = 287;
constexpr size_t kCancelSize = 85;
// The smallest int64 stands for a volume that was never set. The validator refuses it with
// ErrVolume, alone or beside other faults.
constexpr int64_t kUnsetVolume = std::numeric_limits<int64_t>::min();
// A NaN price is refused with ErrPrice, as the validation cases show.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An order that passes every check: three codes, a price and a volume.
Order PlaceableOrder() {
    // Every member set here matches a default of Placed, so ExpectedNewOrder(Placed()) is the
    // record this order must produce under the plain OpenReady.
    Order order;
    order.ExchangeID = "NVX";
    order.ProductID = "CU";
    order.InstrumentID = "1809";
    order.Price = 3100.5;
    order.Volume = 2;
    // Seven characters, within the 10 the account field holds, so nothing is cut.
    order.AccountID = "acc-7";
    return order;
}

// What a placed order must carry, field by field; the bytes follow from it
// through the new-order table alone.
struct Placed {
    // The user id that the plain OpenReady logs on with. Tests that keep OpenReady's parameters
    // compare against this default, while PlacedRecordHoldsEveryByteOfTheTable sets its own
    // through params.UserID.
    std::string user = "u1";
    std::string exchange = "NVX";
    // Defaults that a test does not change must equal what the converters make of PlaceableOrder
    // and of Order's own defaults, because each test sets only the member it exercises.
    char commodityType = 'F';
    std::string product = "CU";
    std::string instrument = "1809";
    char orderType = '2';  // a normal limit order (the defaults)
    char timeCond = '0';   // good for the day (the default)
    char direction = 'S';  // a sell (the default)
    char openClose = 'O';
    char hedge = 'T';
    double price = 3100.5;
    // Written twice into the record, at 193 and at 205, so a wrong quantity shows up as two
    // differing offsets.
    uint32_t quantity = 2;
    std::string account = "acc-7";
};

// Truncates to at most width characters and leaves shorter texts as they are. For example, the
// 25-character "user-abcdefghijklmnopqrst" cut to 20 becomes "user-abcdefghijklmno".
std::string Cut(const std::string& text, size_t width) {
    return text.substr(0, width);
}

// Builds the record from zeros in two passes. The placing pass must come second, because it
// overwrites initial bytes: 91 goes from '6' to 'A', 92 from '0' to the time condition, 115 from
// 'N' to open/close, 168 from 'N' to hedge, and 197 is set to 1 both times.
Bytes ExpectedNewOrder(const Placed& placed) {
    Bytes bytes(kNewOrderSize, 0);
    // The initial column.
    const size_t initialN[] = {66, 89, 113, 115, 116, 168, 283, 284, 285};
    // Of these offsets, 66, 89, 113, 116 and 283 to 285 keep their 'N', since no placed member
    // overwrites them.
    for (size_t offset : initialN) {
        bytes[offset] = 'N';
    }
    bytes[91] = '6';
    bytes[92] = '0';
    PutUint32(bytes, 197, 1);
    bytes[286] = 'Y';
    // The placing column.
    PutText(bytes, 0, Cut(placed.user, 20));
    PutText(bytes, 21, Cut(placed.exchange, 10));
    bytes[32] = placed.commodityType;
    PutText(bytes, 33, Cut(placed.product, 10));
    PutText(bytes, 44, Cut(placed.instrument, 10));
    bytes[90] = placed.orderType;
    bytes[91] = 'A';
    bytes[92] = placed.timeCond;
    bytes[114] = placed.direction;
    bytes[115] = placed.openClose;
    bytes[168] = placed.hedge;
    PutDouble(bytes, 169, placed.price);
    PutUint32(bytes, 193, placed.quantity);
    PutUint32(bytes, 197, 1);
    PutUint32(bytes, 201, 1);
    PutUint32(bytes, 205, placed.quantity);
    // The account's 10 bytes at 272 run to 281, so 282 stays zero just before the 'N' bytes at 283
    // to 285 and the 'Y' at 286.
    PutText(bytes, 272, Cut(placed.account, 10));
    return bytes;
}

// Everything but the flag and the number stays zero. A flag of '\0', as a reference starting with
// "_" gives, leaves offset 63 zero too. The number's 20 bytes from 64 to 83 leave byte 84, the
// last one, zero.
Bytes ExpectedCancel(char serverFlag, const std::string& orderNumber) {
    Bytes bytes(kCancelSize, 0);
    bytes[63] = serverFlag;
    PutText(bytes, 64, Cut(orderNumber, 20));
    return bytes;
}

// "offset 90: 0x32, expected 0x31" for each byte that differs, so a failure
// names the field instead of dumping two arrays.
Names ByteDifferences(const Bytes& actual, const Bytes& expected) {
    // An empty result means the two records are equal, which is why callers compare it against
    // Names{}.
    Names lines;
    if (actual.size() != expected.size()) {
        lines.push_back("size " + std::to_string(actual.size()) + ", expected " +
                        std::to_string(expected.size()));
        return lines;
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            // The size_t offset prints in at most 20 digits, so each line fits well inside 64
            // bytes.
            char line[64];
            // Casting through unsigned char makes a byte such as 0xFF print as "0xff" instead of a
            // sign-extended negative value.
            std::snprintf(line, sizeof(line), "offset %zu: 0x%02x, expected 0x%02x", i,
                          static_cast<unsigned char>(actual[i]),
                          static_cast<unsigned char>(expected[i]));
            lines.push_back(line);
        }
    }
    return lines;
}

uint32_t RecordCount(int32_t operation) {
    return ITapStandIn_GetRecordCount(operation);
}

Bytes LastRecord(int32_t operation) {
    uint32_t count = RecordCount(operation);
    // With no record, count - 1 would wrap to the largest uint32. Returning an empty vector
    // instead lets ByteDifferences report a size mismatch, and at() throw, rather than read a
    // record that does not exist.
    return count == 0 ? Bytes() : TradeRecord(operation, count - 1);
}

class TradeOrderTest : public TradeTest {
protected:
    // Every kind of order action an adapter that is not open may be given:
    // each must answer one ErrNotOpened and reach no vendor function.
    void ExpectNotOpenedForEveryOrder() {
        // A cancel that would pass validation once the adapter is open, so only the open check can
        // refuse it.
        Order cancel;
        cancel.ActionType = ActionKind::Cancel;
        cancel.OrderRef = "S_1";
        Order badType = PlaceableOrder();
        badType.OrderType = 9;
        Order badAction = PlaceableOrder();
        badAction.ActionType = 5;
        // An Order with its volume unset as well, so every placing check would fail. The expected
        // single ErrNotOpened shows that the open check comes before validation.
        Order empty;
        empty.Volume = kUnsetVolume;
        struct Case {
            const char* name;
            Order order;
        };
        const Case cases[] = {{"placeable", PlaceableOrder()},
                              {"cancel", cancel},
                              {"bad order type", badType},
                              {"bad action type", badAction},
                              {"nothing set", empty}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Cleared per case, so each case must produce exactly one notify.
            listener_.Clear();
            // Snapshot of every vendor function called so far. Any call made during the case, not
            // only a new-order or cancel request, makes the comparison fail.
            Names callsBefore = TradeCallNames();
            trade_->OrderAction(c.order);
            Deliver();
            EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Failure ErrNotOpened()"}));
            EXPECT_EQ(TradeCallNames(), callsBefore);
        }
    }

    void Reopen(const TradeApi::OpenParams& params) {
        // Starts a fresh adapter before opening with the given parameters.
        // PlacedRecordHoldsEveryByteOfTheTable relies on this to find exactly one new-order record
        // per case, at index 0.
        StartOver(Absolute("") + "/");
        OpenReady(params);
    }
};

TEST_F(TradeOrderTest, NewAdapterAnswersNotOpened) {
    ExpectNotOpenedForEveryOrder();
}

TEST_F(TradeOrderTest, OpeningAdapterAnswersNotOpenedWithItsVendorObjectHeld) {
    // A login answer with code 0 alone does not open the adapter, as the IsOpened check shows. The
    // vendor object exists, yet orders must still be refused.
    trade_->Open(ValidParams());
    ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
    Deliver();
    ASSERT_FALSE(trade_->IsOpened());
    ExpectNotOpenedForEveryOrder();
}

TEST_F(TradeOrderTest, ClosedAdapterAnswersNotOpened) {
    OpenReady();
    trade_->Close();
    Deliver();
    ExpectNotOpenedForEveryOrder();
}

TEST_F(TradeOrderTest, DisconnectedAdapterAnswersNotOpened) {
    OpenReady();
    // Once a disconnect notice arrives, the adapter is no longer open and must refuse orders
    // again.
    ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
    Deliver();
    ASSERT_FALSE(trade_->IsOpened());
    ExpectNotOpenedForEveryOrder();
}

TEST_F(TradeOrderTest, OnlyPlaceAndCancelAreActedOn) {
    OpenReady();
    // Modify, Activate, Suspend and the out-of-range -1 and 5 all get ErrActionType, though the
    // order itself would pass. Neither a new-order nor a cancel request is recorded.
    for (int32_t actionType :
         {ActionKind::Modify, ActionKind::Activate, ActionKind::Suspend, -1, 5}) {
        SCOPED_TRACE(actionType);
        listener_.Clear();
        Order order = PlaceableOrder();
        order.OrderRef = "S_1";
        order.ActionType = actionType;
        trade_->OrderAction(order);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Failure ErrActionType()"}));
        EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 0u);
        EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER), 0u);
    }
}

// The order type and price condition are judged before anything else; a sent
// order carries the type character at 90.
TEST_F(TradeOrderTest, OrderTypeAndPriceConditionComeFirst) {
    OpenReady();
    // Has no codes, no price and an unset volume. The cases using it get only the type or
    // condition error, which shows those two are judged first and end the checks.
    Order nothing;  // empty codes, unset price
    nothing.Volume = kUnsetVolume;
    struct Case {
        const char* name;
        Order base;
        int32_t orderType;
        int32_t priceCond;
        Names reports;  // empty: sent
        char sentType;
    };
    // Only a Normal order's price condition is judged: Market sends '1' and Limit sends '2', and
    // any other value is refused. Iceberg always sends '9' and Ghost always sends 'A', whatever
    // the condition, even 99 or -7.
    const int32_t market = PriceCondition::Market;
    const int32_t limit = PriceCondition::Limit;
    const Case cases[] = {
        {"type 5, nothing else set", nothing, 5, market, {"OrderAction/Failure ErrOrderType()"}, 0},
        {"type 3", PlaceableOrder(), 3, market, {"OrderAction/Failure ErrOrderType()"}, 0},
        {"type -1", PlaceableOrder(), -1, limit, {"OrderAction/Failure ErrOrderType()"}, 0},
        // The kind that only reports carry.
        {"other",
         PlaceableOrder(),
         OrderKind::Other,
         limit,
         {"OrderAction/Failure ErrOrderType()"},
         0},
        {"normal, condition 2, nothing else set",
         nothing,
         OrderKind::Normal,
         2,
         {"OrderAction/Failure ErrPriceCond()"},
         0},
        {"normal, condition -1",
         PlaceableOrder(),
         OrderKind::Normal,
         -1,
         {"OrderAction/Failure ErrPriceCond()"},
         0},
        {"normal, market", PlaceableOrder(), OrderKind::Normal, market, {}, '1'},
        {"normal, limit", PlaceableOrder(), OrderKind::Normal, limit, {}, '2'},
        {"iceberg, condition 2", PlaceableOrder(), OrderKind::Iceberg, 2, {}, '9'},
        {"iceberg, condition -7", PlaceableOrder(), OrderKind::Iceberg, -7, {}, '9'},
        {"ghost, condition 99", PlaceableOrder(), OrderKind::Ghost, 99, {}, 'A'},
        {"ghost, market", PlaceableOrder(), OrderKind::Ghost, market, {}, 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        // A count taken before the call, since records pile up across the cases of one test.
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER);
        Order order = c.base;
        order.OrderType = c.orderType;
        order.PriceCond = c.priceCond;
        trade_->OrderAction(order);
        Deliver();
        // Reports() must be empty for the cases that are sent, and equal to the single failure for
        // the others.
        EXPECT_EQ(listener_.Reports(), c.reports);
        if (c.reports.empty()) {
            ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore + 1);
            // at() throws on a record shorter than 91 bytes instead of reading past it.
            EXPECT_EQ(LastRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER).at(90), c.sentType);
        } else {
            EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore);
            // A refused order is never echoed back as an Order event.
            EXPECT_TRUE(listener_.OfKind(TradeEvent::kOrder).empty());
        }
    }
}

// Every failed test of the validator is reported, in the validator's order,
// in one notify, and nothing is sent; the volume's range is judged in the
// volume's place, a text too long for its field in its member's, the
// account's after the volume's.
TEST_F(TradeOrderTest, ValidationCollectsEveryFaultInOrder) {
    OpenReady();
    // Eleven characters, one more than the 10 the code and account fields hold.
    const std::string eleven = "ELEVEN-CHAR";  // one more than its field holds
    struct Case {
        const char* name;
        std::string exchange;
        std::string product;
        std::string instrument;
        double price;
        int64_t volume;
        std::string account;
        const char* report;
    };
    // The fixed order of errors is exchange, product, instrument, price, volume. Volumes -1 and
    // 2^32 fail like an unset one. An 11-character exchange, product or instrument adds its
    // member's error, while an 11-character account never adds any error.
    const Case cases[] = {
        {"all five", "", "", "", kNaN, kUnsetVolume, "",
         "OrderAction/Failure ErrExchangeID() ErrProductID() ErrInstrumentID() ErrPrice() "
         "ErrVolume()"},
        {"exchange", "", "CU", "1809", 1.0, 1, "", "OrderAction/Failure ErrExchangeID()"},
        {"product", "NVX", "", "1809", 1.0, 1, "", "OrderAction/Failure ErrProductID()"},
        {"instrument", "NVX", "CU", "", 1.0, 1, "", "OrderAction/Failure ErrInstrumentID()"},
        {"price", "NVX", "CU", "1809", kNaN, 1, "", "OrderAction/Failure ErrPrice()"},
        {"volume", "NVX", "CU", "1809", 1.0, kUnsetVolume, "", "OrderAction/Failure ErrVolume()"},
        {"product and volume", "NVX", "", "1809", 1.0, -1, "",
         "OrderAction/Failure ErrProductID() ErrVolume()"},
        {"exchange, price and volume", "", "CU", "1809", kNaN, int64_t{1} << 32, "",
         "OrderAction/Failure ErrExchangeID() ErrPrice() ErrVolume()"},
        {"every text too long (the account is cut, not refused)", eleven, eleven, eleven, 1.0, 1,
         eleven, "OrderAction/Failure ErrExchangeID() ErrProductID() ErrInstrumentID()"},
        {"all five, texts too long", eleven, "", eleven, kNaN, kUnsetVolume, eleven,
         "OrderAction/Failure ErrExchangeID() ErrProductID() ErrInstrumentID() ErrPrice() "
         "ErrVolume()"},
        {"a long account beside a bad volume", "NVX", "CU", "1809", 1.0, -1, eleven,
         "OrderAction/Failure ErrVolume()"},
        {"product too long, instrument empty, account too long", "NVX", eleven, "", 1.0, 1, eleven,
         "OrderAction/Failure ErrProductID() ErrInstrumentID()"},
        {"exchange too long, price", eleven, "CU", "1809", kNaN, 1, "",
         "OrderAction/Failure ErrExchangeID() ErrPrice()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        Names callsBefore = TradeCallNames();
        // Starts from a default Order, so any member these cases leave alone keeps its default.
        // DefaultOrderWithCodesLacksOnlyItsPrice shows those defaults pass.
        Order order;
        order.ExchangeID = c.exchange;
        order.ProductID = c.product;
        order.InstrumentID = c.instrument;
        order.Price = c.price;
        order.Volume = c.volume;
        order.AccountID = c.account;
        trade_->OrderAction(order);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{c.report}));
        EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 0u);
        // Refused orders reach no vendor function at all, not merely no new-order request.
        EXPECT_EQ(TradeCallNames(), callsBefore);
    }
}

TEST_F(TradeOrderTest, DefaultOrderWithCodesLacksOnlyItsPrice) {
    OpenReady();
    Order order;
    order.ExchangeID = "NVX";
    order.ProductID = "CU";
    order.InstrumentID = "1809";
    trade_->OrderAction(order);
    Deliver();
    // A default Order with its three codes set fails only on price. Its default volume and empty
    // account both pass.
    EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Failure ErrPrice()"}));
    EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 0u);

    listener_.Clear();
    order.Price = 3100.0;
    trade_->OrderAction(order);
    Deliver();
    // Once a price is set the same order is sent. The default volume goes out as quantity 0 and
    // the default account as an empty field.
    EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
    Placed placed;
    placed.price = 3100.0;
    placed.quantity = 0;
    placed.account = "";
    EXPECT_EQ(
        ByteDifferences(LastRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), ExpectedNewOrder(placed)),
        Names{});
}

// The record carries the quantity in 32 unsigned bits: what does not fit is
// refused rather than sent as another number.
TEST_F(TradeOrderTest, VolumeMustFitTheRecordsQuantity) {
    OpenReady();
    struct Case {
        int64_t volume;
        bool accepted;
    };
    // The accepted range is 0 to 4294967295 (2^32 - 1). 2^32 is refused, and so is 2^32 + 5, which
    // must not go out as its low 32 bits, 5.
    const Case cases[] = {
        {-1, false},
        {kUnsetVolume, false},
        {int64_t{1} << 32, false},
        {(int64_t{1} << 32) + 5, false},
        {std::numeric_limits<int64_t>::max(), false},
        {0, true},
        {1, true},
        {4294967295, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        listener_.Clear();
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER);
        Order order = PlaceableOrder();
        order.Volume = c.volume;
        trade_->OrderAction(order);
        Deliver();
        if (!c.accepted) {
            EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Failure ErrVolume()"}));
            EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore);
            continue;
        }
        EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
        ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore + 1);
        Placed placed;
        // The cast cannot change the value here, because only volumes inside the uint32 range
        // reach this line.
        placed.quantity = static_cast<uint32_t>(c.volume);
        EXPECT_EQ(
            ByteDifferences(LastRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), ExpectedNewOrder(placed)),
            Names{});
    }
}

// The whole record, from the table: the user id of the open at 0, the codes,
// the characters, the price, the quantity twice and the order's own account
// at 272. The user id is cut to its field as the logon record cut it; the
// order's texts fill theirs at most, and go whole.
TEST_F(TradeOrderTest, PlacedRecordHoldsEveryByteOfTheTable) {
    struct Case {
        const char* name;
        std::string user;
        Order order;
        Placed expected;
    };
    Order full = PlaceableOrder();
    // Ten characters fill the account field, with the zero at 282 behind it.
    full.AccountID = "ACCT-01234";  // 10 characters, the most its field holds
    full.ProductType = ProductKind::Spot;
    full.OrderType = OrderKind::Ghost;
    full.PriceCond = PriceCondition::Market;
    full.TimeCond = TimeCondition::GoodTillDate;
    full.Direction = Side::Buy;
    full.OpenCloseType = OpenCloseKind::CloseToday;
    full.HedgeType = HedgeKind::Hedge;
    full.Price = 12345.678;
    // 4000000000 exceeds the int32 range but not the uint32 one, so it goes out unchanged.
    full.Volume = 4000000000;
    full.OrderRef = "S_99";          // not read by placing
    full.StatusMessage = "ignored";  // neither
    Placed fullPlaced;
    // Twenty-five characters. The record carries the first 20, "user-abcdefghijklmno", through Cut
    // in ExpectedNewOrder.
    fullPlaced.user = "user-abcdefghijklmnopqrst";  // 25 characters
    // These expected characters come from the converters: Spot gives 'T', Ghost 'A' (even with a
    // Market condition), GoodTillDate '2', Buy 'B', CloseToday 'T' and Hedge 'B'.
    fullPlaced.commodityType = 'T';
    fullPlaced.orderType = 'A';
    fullPlaced.timeCond = '2';
    fullPlaced.direction = 'B';
    fullPlaced.openClose = 'T';
    fullPlaced.hedge = 'B';
    fullPlaced.price = 12345.678;
    fullPlaced.quantity = 4000000000u;
    fullPlaced.account = full.AccountID;

    Order longCodes = PlaceableOrder();
    longCodes.ExchangeID = "EXCHANGE-1";  // 10 characters each
    longCodes.ProductID = "PRODUCT-12";
    longCodes.InstrumentID = "1809C50000";
    longCodes.AccountID = "";
    longCodes.ProductType = ProductKind::Option;
    longCodes.OrderType = OrderKind::Iceberg;
    // A negative price passes validation and is written as given.
    longCodes.Price = -0.25;
    longCodes.Volume = 1;
    Placed longPlaced;
    // Exactly 20 characters, so no byte of the user id is cut.
    longPlaced.user = "exactly-twenty-chars";
    longPlaced.exchange = longCodes.ExchangeID;
    // Option gives 'O' and Iceberg gives '9', the same character the order-type cases expect.
    longPlaced.commodityType = 'O';
    longPlaced.product = longCodes.ProductID;
    longPlaced.instrument = longCodes.InstrumentID;
    longPlaced.orderType = '9';
    longPlaced.price = -0.25;
    longPlaced.quantity = 1;
    longPlaced.account = "";

    const Case cases[] = {
        {"every field set", fullPlaced.user, full, fullPlaced},
        {"codes filling their fields", longPlaced.user, longCodes, longPlaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TradeApi::OpenParams params = ValidParams();
        // Each case opens with its own user id, because the record takes the user id from the open
        // and not from the order.
        params.UserID = c.user;
        // A short cache folder: a long user name must not push it past 75
        // characters, wherever the temporary folder lies (Wine's is long).
        params.Configs["CacheFolder"] = "orders";
        // Reopening drops the records of earlier cases, so each case finds a single new-order
        // record at index 0.
        Reopen(params);
        trade_->OrderAction(c.order);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
        ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 1u);
        EXPECT_EQ(ByteDifferences(TradeRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER, 0),
                                  ExpectedNewOrder(c.expected)),
                  Names{});
    }
}

// A text the record takes from the order goes into its field whole, or the
// order is refused with that member's error and nothing reaches the vendor:
// cut, the contract "1809C500000" would leave as "1809C50000", another one.
// Each of the four fields holds 10 bytes and the zero behind them.
// A code cut short would name another contract, so a code too long for its
// field refuses the order. The order's own AccountID is cut to its 10
// characters instead: a reported order carries the login's account of up to
// 20, and placing it again must work.
TEST_F(TradeOrderTest, OrderCodesGoWholeOrTheOrderIsRefusedAndTheAccountIsCut) {
    OpenReady();
    struct Case {
        const char* name;
        // Member pointers let one loop put a text into any string member of Order and state where
        // Placed expects it.
        std::string Order::*member;
        std::string Placed::*placed;
        std::string text;
        const char* report;  // null: sent
        const char* sentAs;  // null: the text whole
    };
    // At 10 characters every field is sent whole. At 11 or 40, exchange, product and instrument
    // are refused with their own error. Accounts of 11 and 20 go out cut to "ACCOUNT-01", and an
    // empty account is sent as zeros.
    const Case cases[] = {
        {"exchange of 10", &Order::ExchangeID, &Placed::exchange, "EXCHANGE10", nullptr,
         nullptr},
        {"exchange of 11", &Order::ExchangeID, &Placed::exchange, "EXCHANGE-11",
         "OrderAction/Failure ErrExchangeID()", nullptr},
        {"exchange of 40", &Order::ExchangeID, &Placed::exchange, std::string(40, 'X'),
         "OrderAction/Failure ErrExchangeID()", nullptr},
        {"product of 10", &Order::ProductID, &Placed::product, "PRODUCT-10", nullptr, nullptr},
        {"product of 11", &Order::ProductID, &Placed::product, "PRODUCT-011",
         "OrderAction/Failure ErrProductID()", nullptr},
        {"instrument of 10", &Order::InstrumentID, &Placed::instrument, "1809C50000", nullptr,
         nullptr},
        {"instrument of 11", &Order::InstrumentID, &Placed::instrument, "1809C500000",
         "OrderAction/Failure ErrInstrumentID()", nullptr},
        {"account of 10", &Order::AccountID, &Placed::account, "ACCOUNT-10", nullptr, nullptr},
        {"account of 11", &Order::AccountID, &Placed::account, "ACCOUNT-011", nullptr,
         "ACCOUNT-01"},
        {"account of 20, as an order report carries it", &Order::AccountID, &Placed::account,
         "ACCOUNT-012345678901", nullptr, "ACCOUNT-01"},
        {"empty account", &Order::AccountID, &Placed::account, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        Names callsBefore = TradeCallNames();
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER);
        Order order = PlaceableOrder();
        // Only the one member under test differs from PlaceableOrder, so a refusal can come from
        // nothing else.
        order.*c.member = c.text;
        trade_->OrderAction(order);
        Deliver();
        if (c.report != nullptr) {
            EXPECT_EQ(listener_.Sequence(), (Names{c.report}));
            EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore);
            EXPECT_EQ(TradeCallNames(), callsBefore);
            continue;
        }
        EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
        ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore + 1);
        Placed placed;
        // A null sentAs means the text went out unchanged.
        placed.*c.placed = c.sentAs != nullptr ? c.sentAs : c.text;
        EXPECT_EQ(
            ByteDifferences(LastRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), ExpectedNewOrder(placed)),
            Names{});
    }
}

// Each converter to a vendor character, seen in the sent record; a value
// without a character is sent as 0xFF, without an error from the adapter.
TEST_F(TradeOrderTest, OrderValuesBecomeVendorCharacters) {
    OpenReady();
    struct Case {
        const char* member;
        int32_t Order::*field;
        int32_t value;
        char Placed::*placed;
        // Kept unsigned because 0xFF is out of range for a signed char. It becomes a char again
        // only when stored into Placed.
        unsigned char expected;
    };
    // ImmediateOrCancel and FillAndKill both give '3'. Any value with no character, such as
    // TimeCond 4, Direction 2, OpenCloseType 4 to 6 or ProductType -1, goes out as 0xFF and the
    // order is still sent.
    const Case cases[] = {
        {"TimeCond", &Order::TimeCond, TimeCondition::ImmediateOrCancel, &Placed::timeCond, '3'},
        {"TimeCond", &Order::TimeCond, TimeCondition::FillOrKill, &Placed::timeCond, '4'},
        {"TimeCond", &Order::TimeCond, TimeCondition::FillAndKill, &Placed::timeCond, '3'},
        {"TimeCond", &Order::TimeCond, TimeCondition::GoodForDay, &Placed::timeCond, '0'},
        {"TimeCond", &Order::TimeCond, 4, &Placed::timeCond, 0xFF},
        {"TimeCond", &Order::TimeCond, TimeCondition::GoodTillDate, &Placed::timeCond, '2'},
        {"TimeCond", &Order::TimeCond, TimeCondition::GoodTillCancel, &Placed::timeCond, '1'},
        {"TimeCond", &Order::TimeCond, 99, &Placed::timeCond, 0xFF},
        {"TimeCond", &Order::TimeCond, -1, &Placed::timeCond, 0xFF},
        {"Direction", &Order::Direction, Side::Buy, &Placed::direction, 'B'},
        {"Direction", &Order::Direction, Side::Sell, &Placed::direction, 'S'},
        {"Direction", &Order::Direction, 2, &Placed::direction, 0xFF},
        {"Direction", &Order::Direction, -1, &Placed::direction, 0xFF},
        {"OpenCloseType", &Order::OpenCloseType, OpenCloseKind::Open, &Placed::openClose, 'O'},
        {"OpenCloseType", &Order::OpenCloseType, OpenCloseKind::Close, &Placed::openClose, 'C'},
        {"OpenCloseType", &Order::OpenCloseType, 2, &Placed::openClose, 0xFF},
        {"OpenCloseType", &Order::OpenCloseType, OpenCloseKind::CloseToday, &Placed::openClose,
         'T'},
        {"OpenCloseType", &Order::OpenCloseType, 4, &Placed::openClose, 0xFF},
        {"OpenCloseType", &Order::OpenCloseType, 5, &Placed::openClose, 0xFF},
        {"OpenCloseType", &Order::OpenCloseType, 6, &Placed::openClose, 0xFF},
        {"OpenCloseType", &Order::OpenCloseType, OpenCloseKind::Neither, &Placed::openClose, 'N'},
        {"OpenCloseType", &Order::OpenCloseType, 8, &Placed::openClose, 0xFF},
        {"HedgeType", &Order::HedgeType, HedgeKind::Speculation, &Placed::hedge, 'T'},
        {"HedgeType", &Order::HedgeType, HedgeKind::Arbitrage, &Placed::hedge, 'L'},
        {"HedgeType", &Order::HedgeType, HedgeKind::Hedge, &Placed::hedge, 'B'},
        {"HedgeType", &Order::HedgeType, 3, &Placed::hedge, 0xFF},
        {"ProductType", &Order::ProductType, ProductKind::Future, &Placed::commodityType, 'F'},
        {"ProductType", &Order::ProductType, ProductKind::Option, &Placed::commodityType, 'O'},
        {"ProductType", &Order::ProductType, ProductKind::Spot, &Placed::commodityType, 'T'},
        {"ProductType", &Order::ProductType, 3, &Placed::commodityType, 0xFF},
        {"ProductType", &Order::ProductType, -1, &Placed::commodityType, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.value));
        listener_.Clear();
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER);
        Order order = PlaceableOrder();
        order.*c.field = c.value;
        trade_->OrderAction(order);
        Deliver();
        // Sent even when a converter found no character, since "Order" is the only event.
        EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
        ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), sentBefore + 1);
        Placed placed;
        placed.*c.placed = static_cast<char>(c.expected);
        EXPECT_EQ(
            ByteDifferences(LastRecord(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), ExpectedNewOrder(placed)),
            Names{});
    }
}

// The host sees its own order, every member as it passed it, inside its own
// call: the scripted stand-in fires nothing by itself, so whatever the
// listener holds on return came from the call.
TEST_F(TradeOrderTest, AcceptedOrderIsEchoedUnchangedBeforeTheCallReturns) {
    OpenReady();
    Order order = PlaceableOrder();
    order.OrderRef = "X_5";
    order.StatusMessage = "host text";
    order.VendorText1 = "v1";
    order.ReservedText3 = "r3";
    order.ReservedLong1 = 17;
    order.ReservedDouble2 = 2.5;
    order.RemainingVolume = 9;
    order.Status = OrderStatus::Working;
    order.VolumeCond = 3;
    order.TimeCond = TimeCondition::GoodTillCancel;
    order.HedgeType = HedgeKind::Arbitrage;
    order.Direction = Side::Buy;
    trade_->OrderAction(order);
    // Read before Deliver, so the echo must already be in the listener when OrderAction returns.
    std::vector<TradeEvent> events = listener_.Events();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].kind, TradeEvent::kOrder);
    // An empty list means no member changed, including reserved, vendor and status members that
    // placing does not put into the record.
    EXPECT_EQ(DifferingMembers(events[0].order, order), Names{});
    Deliver();
    // After Deliver the sequence still holds only that echo, so accepting the order adds no later
    // notify.
    EXPECT_EQ(listener_.Sequence(), (Names{"Order"}));
}

// Remembers where the echoed order lives, to tell the caller's own object
// from a copy of it.
class AddressListener : public RecordingTradeListener {
public:
    void OnUpdateOrder(const Order& order) override {
        // The pointer is valid only while the caller's object lives. The test only compares it,
        // right after the call.
        echoed = &order;
        RecordingTradeListener::OnUpdateOrder(order);
    }
    const Order* echoed = nullptr;
};

TEST_F(TradeOrderTest, EchoPassesTheCallersOwnObject) {
    OpenReady();
    AddressListener listener;
    trade_->SetListener(&listener);
    Order order = PlaceableOrder();
    trade_->OrderAction(order);
    // An equal address shows the echo hands the listener the caller's own object by reference.
    EXPECT_EQ(listener.echoed, &order);
    Deliver();
    EXPECT_EQ(listener.Sequence(), (Names{"Order"}));
    // Puts the fixture's listener back, so the adapter holds no pointer to this local listener
    // once the test body ends.
    trade_->SetListener(&listener_);
}

TEST_F(TradeOrderTest, AcceptedOrderWithoutListenerIsSentSilently) {
    OpenReady();
    trade_->SetListener(nullptr);
    // Without a listener the order is still sent, and the fixture's listener, no longer attached,
    // gets nothing.
    trade_->OrderAction(PlaceableOrder());
    Deliver();
    EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 1u);
    EXPECT_TRUE(listener_.Events().empty());
}

// A request the vendor library refuses at once is reported with its signed
// code; nothing is echoed.
TEST_F(TradeOrderTest, RefusedRequestIsReportedWithItsSignedCode) {
    OpenReady();
    Order cancel;
    cancel.ActionType = ActionKind::Cancel;
    cancel.OrderRef = "S_12";
    struct Case {
        const char* name;
        int32_t operation;
        Order order;
        int32_t code;
        const char* report;
    };
    // The request is recorded even when refused, and the notify carries the signed code: 60001
    // gives ErrAccount, -1 gives ErrConnectFailed, and an unlisted code gives ErrUndefined. No
    // Order event follows.
    const Case cases[] = {
        {"new order, 60001", ITAPSTANDIN_OP_REQUEST_NEW_ORDER, PlaceableOrder(), 60001,
         "OrderAction/Failure ErrAccount(60001)"},
        {"new order, -1", ITAPSTANDIN_OP_REQUEST_NEW_ORDER, PlaceableOrder(), -1,
         "OrderAction/Failure ErrConnectFailed(-1)"},
        {"new order, unknown code", ITAPSTANDIN_OP_REQUEST_NEW_ORDER, PlaceableOrder(), 424242,
         "OrderAction/Failure ErrUndefined(424242)"},
        {"cancel, 60001", ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER, cancel, 60001,
         "OrderAction/Failure ErrAccount(60001)"},
        {"cancel, -1", ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER, cancel, -1,
         "OrderAction/Failure ErrConnectFailed(-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_.Clear();
        uint32_t sentBefore = RecordCount(c.operation);
        // Only the next request of this operation returns the code, so each case sets it again.
        ASSERT_EQ(ITapStandIn_SetNextResult(c.operation, c.code), STANDIN_OK);
        trade_->OrderAction(c.order);
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{c.report}));
        EXPECT_EQ(RecordCount(c.operation), sentBefore + 1);
    }
}

// The reference is split at its first "_": the first character before it is
// the server flag, everything after it the order number, cut to 20 bytes.
TEST_F(TradeOrderTest, CancelRecordSplitsTheReference) {
    OpenReady();
    const std::string thirty = "123456789012345678901234567890";
    struct Case {
        std::string ref;
        char serverFlag;
        std::string orderNumber;
    };
    // Only the first character before the first "_" counts: "AB_123" sends 'A'. "_123" leaves the
    // flag zero, "A_1_2" sends "1_2", and "A_" sends an empty number. Thirty digits are cut to
    // their first 20, and exactly 20 go whole.
    const Case cases[] = {
        {"A_123", 'A', "123"},
        {"AB_123", 'A', "123"},
        {"_123", '\0', "123"},
        {"A_1_2", 'A', "1_2"},
        {"A_", 'A', ""},
        {"S_" + thirty, 'S', thirty.substr(0, 20)},
        {"S_12345678901234567890", 'S', "12345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        listener_.Clear();
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER);
        Order order;  // a cancel reads nothing but the reference and the status
        order.ActionType = ActionKind::Cancel;
        order.OrderRef = c.ref;
        trade_->OrderAction(order);
        Deliver();
        // An accepted cancel is not echoed. Only the vendor's answer produces a notify.
        EXPECT_TRUE(listener_.Events().empty());
        ASSERT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER), sentBefore + 1);
        EXPECT_EQ(ByteDifferences(LastRecord(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER),
                                  ExpectedCancel(c.serverFlag, c.orderNumber)),
                  Names{});
    }
    // Cancels never produce a new-order request.
    EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_NEW_ORDER), 0u);
}

TEST_F(TradeOrderTest, AcceptedCancelReportsNothingUntilTheAnswer) {
    OpenReady();
    Order order;
    order.ActionType = ActionKind::Cancel;
    order.OrderRef = "S_7";
    order.Status = OrderStatus::Working;
    trade_->OrderAction(order);
    Deliver();
    EXPECT_TRUE(listener_.Events().empty());
    EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER), 1u);
    const char action = '3';
    // Code 0 with a one-byte action record of '3' is a success, and it yields only the success
    // notify, with no Order.
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(0, &action, 1), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Success"}));
}

TEST_F(TradeOrderTest, CancelValidationCollectsReferenceThenStatus) {
    OpenReady();
    struct Case {
        std::string ref;
        int32_t status;
        const char* report;  // null: sent
    };
    // A reference with no "_", like "A123", fails just as an empty one does. Filled and Cancelled
    // statuses fail. When both fail, the reference's error comes first. Sent, Refused,
    // CancelPending and Accepted pass.
    const Case cases[] = {
        {"", OrderStatus::Filled, "OrderAction/Failure ErrOrderRef() ErrOrderStatus()"},
        {"", OrderStatus::Cancelled, "OrderAction/Failure ErrOrderRef() ErrOrderStatus()"},
        {"", OrderStatus::Sent, "OrderAction/Failure ErrOrderRef()"},
        {"A123", OrderStatus::Sent, "OrderAction/Failure ErrOrderRef()"},
        {"A123", OrderStatus::Cancelled, "OrderAction/Failure ErrOrderRef() ErrOrderStatus()"},
        {"A_1", OrderStatus::Cancelled, "OrderAction/Failure ErrOrderStatus()"},
        {"A_1", OrderStatus::Filled, "OrderAction/Failure ErrOrderStatus()"},
        {"A_1", OrderStatus::Refused, nullptr},
        {"A_1", OrderStatus::CancelPending, nullptr},
        {"A_1", OrderStatus::Accepted, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref + " status " + std::to_string(c.status));
        listener_.Clear();
        uint32_t sentBefore = RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER);
        Order order;
        order.ActionType = ActionKind::Cancel;
        order.OrderRef = c.ref;
        order.Status = c.status;
        trade_->OrderAction(order);
        Deliver();
        if (c.report != nullptr) {
            EXPECT_EQ(listener_.Sequence(), (Names{c.report}));
            EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER), sentBefore);
        } else {
            EXPECT_TRUE(listener_.Events().empty());
            EXPECT_EQ(RecordCount(ITAPSTANDIN_OP_REQUEST_CANCEL_ORDER), sentBefore + 1);
        }
    }
}

TEST_F(TradeOrderTest, SuccessfulAnswerIsOneNotifyAndNoOrder) {
    OpenReady();
    const char action = '1';
    // Code 0 gives one success notify with no errors, whether an action record comes with it or
    // not. No Order event follows.
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(0, &action, 1), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(0, nullptr, 0), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Success", "OrderAction/Success"}));
    for (const TradeEvent& event : listener_.Events()) {
        EXPECT_TRUE(event.errors.empty());
    }
}

// A refused action: the failure notify with the code as unsigned text, then a
// default order carrying only the kind of action and the error name.
TEST_F(TradeOrderTest, RefusedAnswerReportsThenSendsTheRefusedOrder) {
    OpenReady();
    struct Case {
        uint32_t code;
        const char* report;
        const char* name;
    };
    // The code prints as unsigned: 0xFFFFFFFF is still ErrConnectFailed, shown as 4294967295, and
    // 0x80000000 prints as 2147483648 rather than a negative number.
    const Case cases[] = {
        {60001, "OrderAction/Failure ErrAccount(60001)", "ErrAccount"},
        {0xFFFFFFFFu, "OrderAction/Failure ErrConnectFailed(4294967295)", "ErrConnectFailed"},
        {424242, "OrderAction/Failure ErrUndefined(424242)", "ErrUndefined"},
        {0x80000000u, "OrderAction/Failure ErrUndefined(2147483648)", "ErrUndefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        listener_.Clear();
        const char action = '3';
        ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(c.code, &action, 1), STANDIN_OK);
        Deliver();
        ASSERT_EQ(listener_.Sequence(), (Names{c.report, "Order"}));
        // The second event is the refused order, which arrives after the failure notify.
        const Order order = listener_.Events()[1].order;
        EXPECT_EQ(order.ActionType, ActionKind::Cancel);
        EXPECT_EQ(order.Status, OrderStatus::Refused);
        EXPECT_EQ(order.StatusMessage, c.name);
        // Exactly three members differ from a default Order: the action type taken from the
        // record's character, Refused as the status, and the error name as the status message.
        EXPECT_EQ(DifferingMembers(order, Order()),
                  (Names{"StatusMessage", "Status", "ActionType"}));
    }
}

TEST_F(TradeOrderTest, RefusedAnswerWithoutRecordIsOnlyTheNotify) {
    OpenReady();
    // With no action record, no order can be built, so only the notify is sent.
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(60001, nullptr, 0), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"OrderAction/Failure ErrAccount(60001)"}));
}

TEST_F(TradeOrderTest, RefusedAnswerWithoutListenerIsDropped) {
    OpenReady();
    trade_->SetListener(nullptr);
    const char action = '3';
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(60001, &action, 1), STANDIN_OK);
    Deliver();
    EXPECT_TRUE(listener_.Events().empty());
    // Dropping the answer for lack of a listener leaves the adapter open.
    EXPECT_TRUE(trade_->IsOpened());
}

// The same -1 is written signed when the request is refused at once and
// unsigned when the vendor's later answer carries it.
TEST_F(TradeOrderTest, MinusOneIsSignedOnTheRequestAndUnsignedInTheAnswer) {
    OpenReady();
    ASSERT_EQ(ITapStandIn_SetNextResult(ITAPSTANDIN_OP_REQUEST_NEW_ORDER, -1), STANDIN_OK);
    // The immediate refusal's notify comes first. The later answer then adds its own notify and a
    // refused Order.
    trade_->OrderAction(PlaceableOrder());
    const char action = '1';
    // The same bits as -1, shown unsigned in the answer's notify.
    ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(static_cast<uint32_t>(-1), &action, 1), STANDIN_OK);
    Deliver();
    EXPECT_EQ(listener_.Sequence(),
              (Names{"OrderAction/Failure ErrConnectFailed(-1)",
                     "OrderAction/Failure ErrConnectFailed(4294967295)", "Order"}));
}

TEST_F(TradeOrderTest, AnswerActionCharacterBecomesActionType) {
    OpenReady();
    struct Case {
        unsigned char action;
        int32_t actionType;
    };
    // Characters '1' to '5' map to their own action, and '6' also means Cancel. Everything else,
    // including '0', '7', 'A', 0 and 0xFF, falls back to Place.
    const Case cases[] = {
        {'1', ActionKind::Place},   {'2', ActionKind::Modify},   {'3', ActionKind::Cancel},
        {'4', ActionKind::Suspend}, {'5', ActionKind::Activate}, {'6', ActionKind::Cancel},
        {'0', ActionKind::Place},   {'7', ActionKind::Place},    {'A', ActionKind::Place},
        {0, ActionKind::Place},     {0xFF, ActionKind::Place},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        listener_.Clear();
        const char action = static_cast<char>(c.action);
        // A nonzero code is used because only refused answers with a record produce an Order
        // event, the one that carries the action type.
        ASSERT_EQ(ITapStandIn_FireOrderActionAnswer(60001, &action, 1), STANDIN_OK);
        Deliver();
        std::vector<TradeEvent> orders = listener_.OfKind(TradeEvent::kOrder);
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].order.ActionType, c.actionType);
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
