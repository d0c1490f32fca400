// Order and fill reports as a host receives them: the tests build the vendor's
// records byte by byte at the vendor's offsets, the stand-in trade library
// delivers them on its callback thread, and the listener records the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tradefixture.h"

namespace Norvane {
namespace Testing {
namespace {

using Names = std::vector<std::string>;
using Bytes = std::vector<char>;

// Exact record sizes the builders allocate. Every offset and width used below must end inside
// them. The state message at 842 with width 51 ends at 893, and the fill's double at 357 (8 bytes)
// plus the uint32 at 365 (4 bytes) end at 369.
constexpr size_t kOrderInfoSize = 893;
constexpr size_t kFillSize = 369;

// An order report with every field read set to something other than the
// default it fills, and vendor characters where the product members that a
// report leaves alone (product type, time condition, hedge) lie in a new order.
Bytes BaseOrderInfo() {
    // Starting from all zeros gives every field not written here a zero value or an empty text, so
    // only the bytes set below differ from an empty record.
    Bytes bytes(kOrderInfoSize, 0);
    PutText(bytes, 0, "acct01");
    PutText(bytes, 21, "NVX");
    bytes[32] = 'O';  // commodity type in a new order: not read
    PutText(bytes, 33, "CU");
    PutText(bytes, 44, "1809");
    // Order type character '9' maps to OrderKind::Iceberg with a limit price condition, as the
    // first test expects.
    bytes[90] = '9';
    bytes[92] = '1';  // time condition in a new order: not read
    bytes[114] = 'B';
    bytes[115] = 'C';
    bytes[168] = 'L';  // hedge in a new order: not read
    PutDouble(bytes, 169, 3101.75);
    // Quantity 10 with the filled count 4 written at 830 yields RemainingVolume 6 (10 - 4).
    PutUint32(bytes, 193, 10);
    // Server flag 'A' at 323 and the number "123" at 324 are joined into OrderRef "A_123".
    bytes[323] = 'A';
    PutText(bytes, 324, "123");
    // The text at 532 comes out as VendorText2 and the one at 557 as VendorText1. The offsets run
    // opposite to the member numbers.
    PutText(bytes, 532, "second");
    PutText(bytes, 557, "first");
    // In the vendor's YYMMDDhhmmss form, this is rearranged into "2018-03-02 10:20:30".
    PutText(bytes, 731, "180302102030");
    // State character '5' maps to OrderStatus::PartlyFilled.
    bytes[813] = '5';
    PutUint32(bytes, 830, 4);
    PutText(bytes, 842, "ok");
    return bytes;
}

// A fill record with the largest uint32 as its volume, so the test can check that Volume keeps
// 4294967295 instead of turning negative. Its time is already formatted because fill times are
// passed on unchanged.
Bytes BaseFill() {
    Bytes bytes(kFillSize, 0);
    PutText(bytes, 21, "NVX");
    bytes[32] = 'F';
    PutText(bytes, 33, "CU");
    PutText(bytes, 44, "1809");
    bytes[68] = 'B';
    bytes[69] = 'C';
    PutText(bytes, 92, "ORD-1");
    PutText(bytes, 143, "FILL-9");
    PutText(bytes, 306, "2018-07-16 09:00:01");
    PutDouble(bytes, 357, 3100.5);
    PutUint32(bytes, 365, 4294967295u);
    return bytes;
}

// Replaces a whole text field, so a shorter text leaves no old bytes behind.
void SetText(Bytes& bytes, size_t offset, size_t width, const std::string& text) {
    // Zeroing the full width first means a shorter text is followed by zeros up to the field's
    // end. Writing "" at 731 with width 82 leaves 82 zeros, and OrderTime reads "". offset + width
    // must stay within the record, or the iterators run past its end.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
              bytes.begin() + static_cast<std::ptrdiff_t>(offset + width), '\0');
    PutText(bytes, offset, text);
}

class TradeReportTest : public TradeTest {
protected:
    // ASSERT_EQ may only be used in a void function. On failure it returns from this helper alone,
    // and the test goes on to inspect whatever the listener got.
    void FireOrder(const Bytes& bytes) {
        ASSERT_EQ(ITapStandIn_FireOrderNotice(bytes.data(), static_cast<uint32_t>(bytes.size())),
                  STANDIN_OK);
    }
    void FireFill(const Bytes& bytes) {
        ASSERT_EQ(ITapStandIn_FireFillNotice(bytes.data(), static_cast<uint32_t>(bytes.size())),
                  STANDIN_OK);
    }
    // Delivers what was fired and returns the orders the listener received;
    // the tests expect no notify among them.
    std::vector<Order> DeliveredOrders() {
        // Reports are fired first and read only after Deliver(), so everything fired since the
        // last call is present when the listener is queried.
        Deliver();
        EXPECT_TRUE(listener_.Reports().empty());
        std::vector<Order> orders;
        for (const TradeEvent& event : listener_.OfKind(TradeEvent::kOrder)) {
            orders.push_back(event.order);
        }
        // Clearing lets the next call in a case loop start empty. Without it, earlier cases'
        // orders would pile up and the size check in OneOrder would fail.
        listener_.Clear();
        return orders;
    }
    std::vector<TradeOrder> DeliveredFills() {
        Deliver();
        EXPECT_TRUE(listener_.Reports().empty());
        std::vector<TradeOrder> fills;
        for (const TradeEvent& event : listener_.OfKind(TradeEvent::kTradeOrder)) {
            fills.push_back(event.tradeOrder);
        }
        listener_.Clear();
        return fills;
    }
    // Fires one record and returns what the listener received for it; the
    // tests expect exactly one report.
    Order OneOrder(const Bytes& bytes) {
        FireOrder(bytes);
        std::vector<Order> orders = DeliveredOrders();
        // EXPECT rather than ASSERT, since this helper returns a value. Falling back to a default
        // Order keeps the indexing valid when nothing arrived.
        EXPECT_EQ(orders.size(), 1u);
        return orders.empty() ? Order() : orders[0];
    }
    TradeOrder OneFill(const Bytes& bytes) {
        FireFill(bytes);
        std::vector<TradeOrder> fills = DeliveredFills();
        EXPECT_EQ(fills.size(), 1u);
        return fills.empty() ? TradeOrder() : fills[0];
    }
    // IsUtf8 is an open parameter, so changing it means starting over and opening again. The
    // conversion test does this for each case.
    void Reopen(bool isUtf8) {
        StartOver(Absolute("") + "/");
        TradeApi::OpenParams params = ValidParams();
        params.IsUtf8 = isUtf8;
        OpenReady(params);
    }
};

// The differing-members list leaves out PriceCond even though it is checked as Limit, which shows
// Limit is already Order()'s default. Any member set by mistake would show up in that list.
TEST_F(TradeReportTest, OrderNoticeFillsItsMembersFromTheRecord) {
    OpenReady();
    const Order order = OneOrder(BaseOrderInfo());
    EXPECT_EQ(order.AccountID, "acct01");
    EXPECT_EQ(order.ExchangeID, "NVX");
    EXPECT_EQ(order.ProductID, "CU");
    EXPECT_EQ(order.InstrumentID, "1809");
    EXPECT_EQ(order.OrderType, OrderKind::Iceberg);
    EXPECT_EQ(order.PriceCond, PriceCondition::Limit);
    EXPECT_EQ(order.Direction, Side::Buy);
    EXPECT_EQ(order.OpenCloseType, OpenCloseKind::Close);
    EXPECT_EQ(order.Price, 3101.75);
    EXPECT_EQ(order.Volume, 10);
    EXPECT_EQ(order.RemainingVolume, 6);
    EXPECT_EQ(order.OrderRef, "A_123");
    EXPECT_EQ(order.VendorText1, "first");
    EXPECT_EQ(order.VendorText2, "second");
    EXPECT_EQ(order.OrderTime, "2018-03-02 10:20:30");
    EXPECT_EQ(order.Status, OrderStatus::PartlyFilled);
    EXPECT_EQ(order.StatusMessage, "ok");
    // Product type, time condition, hedge and action keep their defaults
    // (future, good for the day, speculation, place) whatever the record holds
    // where a new order has them.
    EXPECT_EQ(DifferingMembers(order, Order()),
              (Names{"AccountID", "ExchangeID", "ProductID", "InstrumentID", "OrderTime",
                     "StatusMessage", "OrderRef", "VendorText1", "VendorText2", "Price", "Volume",
                     "RemainingVolume", "Status", "Direction", "OpenCloseType", "OrderType"}));
}

// Only '1' gives a market price condition. Every other character, listed or not, gives Limit, and
// unlisted characters including zero give OrderKind::Other.
TEST_F(TradeReportTest, OrderTypeCharacterGivesTypeAndPriceCondition) {
    OpenReady();
    struct Case {
        char vendor;
        int32_t orderType;
        int32_t priceCond;
    };
    const int32_t market = PriceCondition::Market;
    const int32_t limit = PriceCondition::Limit;
    const Case cases[] = {
        {'1', OrderKind::Normal, market}, {'2', OrderKind::Normal, limit},
        {'9', OrderKind::Iceberg, limit}, {'A', OrderKind::Ghost, limit},
        {'3', OrderKind::Other, limit},   {'B', OrderKind::Other, limit},
        {'\0', OrderKind::Other, limit},
    };
    for (const Case& c : cases) {
        // The character is traced as an int so that a zero byte shows up readably in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.vendor));
        Bytes bytes = BaseOrderInfo();
        bytes[90] = c.vendor;
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.OrderType, c.orderType);
        EXPECT_EQ(order.PriceCond, c.priceCond);
    }
}

// Unknown or zero characters fall back: direction to Buy and open-close to Open.
TEST_F(TradeReportTest, DirectionAndOpenCloseCharactersOfAnOrder) {
    OpenReady();
    struct Case {
        size_t offset;
        char vendor;
        // A pointer to member lets one table check two different members, each at its own offset
        // (114 for direction, 115 for open-close).
        int32_t Order::*member;
        int32_t expected;
    };
    const Case cases[] = {
        {114, 'B', &Order::Direction, Side::Buy},
        {114, 'S', &Order::Direction, Side::Sell},
        {114, 'X', &Order::Direction, Side::Buy},
        {114, '\0', &Order::Direction, Side::Buy},
        {115, 'O', &Order::OpenCloseType, OpenCloseKind::Open},
        {115, 'C', &Order::OpenCloseType, OpenCloseKind::Close},
        {115, 'T', &Order::OpenCloseType, OpenCloseKind::CloseToday},
        {115, 'N', &Order::OpenCloseType, OpenCloseKind::Neither},
        {115, 'X', &Order::OpenCloseType, OpenCloseKind::Open},
        {115, '\0', &Order::OpenCloseType, OpenCloseKind::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(static_cast<int>(c.vendor)));
        Bytes bytes = BaseOrderInfo();
        bytes[c.offset] = c.vendor;
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.*c.member, c.expected);
    }
}

// Four characters ('9', 'A', 'B', 'E') all map to Cancelled, and every unlisted character
// including zero maps to Sent.
TEST_F(TradeReportTest, StateCharacterGivesStatus) {
    OpenReady();
    struct Case {
        char vendor;
        int32_t status;
    };
    const Case cases[] = {
        {'1', OrderStatus::Accepted},      {'4', OrderStatus::Working},
        {'5', OrderStatus::PartlyFilled},  {'6', OrderStatus::Filled},
        {'7', OrderStatus::CancelPending}, {'9', OrderStatus::Cancelled},
        {'A', OrderStatus::Cancelled},     {'B', OrderStatus::Cancelled},
        {'E', OrderStatus::Cancelled},     {'0', OrderStatus::Sent},
        {'2', OrderStatus::Sent},          {'3', OrderStatus::Sent},
        {'8', OrderStatus::Sent},          {'C', OrderStatus::Sent},
        {'D', OrderStatus::Sent},          {'F', OrderStatus::Sent},
        {'\0', OrderStatus::Sent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.vendor));
        Bytes bytes = BaseOrderInfo();
        bytes[813] = c.vendor;
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.Status, c.status);
    }
}

// What is left to fill never goes below zero: a fill report beyond the
// order's quantity leaves 0, not a wrapped count.
TEST_F(TradeReportTest, RemainingVolumeIsQuantityLessFilled) {
    OpenReady();
    struct Case {
        uint32_t quantity;
        uint32_t filled;
        // Signed 64-bit fields hold both the full uint32 range and the zero floor, so the expected
        // values compare directly with the members.
        int64_t volume;
        int64_t remaining;
    };
    const Case cases[] = {
        {10, 4, 10, 6},
        {4, 10, 4, 0},
        {10, 10, 10, 0},
        {0, 0, 0, 0},
        {0, 1, 0, 0},
        {4294967295u, 0, 4294967295, 4294967295},
        {4294967295u, 1, 4294967295, 4294967294},
        {1, 4294967295u, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quantity) + " - " + std::to_string(c.filled));
        Bytes bytes = BaseOrderInfo();
        PutUint32(bytes, 193, c.quantity);
        PutUint32(bytes, 830, c.filled);
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.Volume, c.volume);
        EXPECT_EQ(order.RemainingVolume, c.remaining);
    }
}

// The reference is the flag byte, an underscore, then the number text. An empty number still keeps
// the underscore ("S_"), and underscores inside the number are kept as they stand.
TEST_F(TradeReportTest, ReferenceIsServerFlagUnderscoreOrderNumber) {
    OpenReady();
    struct Case {
        char flag;
        std::string number;
        std::string ref;
    };
    const Case cases[] = {
        {'A', "123", "A_123"},
        {'S', "", "S_"},
        {'S', "1_2", "S_1_2"},
        {'\0', "77", std::string(1, '\0') + "_77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        Bytes bytes = BaseOrderInfo();
        bytes[323] = c.flag;
        // The number field spans 208 bytes, from 324 up to 532 where VendorText2 begins.
        SetText(bytes, 324, 208, c.number);
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.OrderRef, c.ref);
    }
}

// The vendor's "YYMMDDhhmmss" is rearranged piece by piece; a text too short
// to hold the minutes is passed on as it stands.
TEST_F(TradeReportTest, OrderTimeIsRearrangedIntoDateAndTime) {
    OpenReady();
    struct Case {
        std::string vendor;
        std::string orderTime;
    };
    const Case cases[] = {
        {"180302102030", "2018-03-02 10:20:30"},
        {"1803021020305", "2018-03-02 10:20:30"},
        {"180302102030999999", "2018-03-02 10:20:30"},
        {"1803021020", "2018-03-02 10:20:"},
        {"18030210203", "2018-03-02 10:20:3"},
        {"ab-cd-ef-gh-", "20ab--c-d- ef:-g:h-"},
        {"180302102", "180302102"},
        {"1", "1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        Bytes bytes = BaseOrderInfo();
        SetText(bytes, 731, 82, c.vendor);
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.OrderTime, c.orderTime);
    }
}

// Only the state message is converted, and only for a host that asked for
// UTF-8; the other texts always pass as the vendor wrote them.
TEST_F(TradeReportTest, StateMessageIsConvertedFromGbkOnlyForUtf8Hosts) {
    const std::string gbk = "\xd6\xd0\xce\xc4";          // U+4E2D U+6587 in GBK
    const std::string utf8 = "\xe4\xb8\xad\xe6\x96\x87";  // the same in UTF-8
    struct Case {
        bool isUtf8;
        std::string message;
        std::string expected;
    };
    const Case cases[] = {
        {true, gbk, utf8},
        {false, gbk, gbk},
        {true, "Rejected " + gbk, "Rejected " + utf8},
        {true, "plain", "plain"},
        {false, "plain", "plain"},
        {true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isUtf8 ? "utf-8 " : "bytes ") + c.expected);
        // Each case opens afresh, because whether conversion happens depends on the IsUtf8 value
        // given at open.
        Reopen(c.isUtf8);
        Bytes bytes = BaseOrderInfo();
        SetText(bytes, 842, 51, c.message);
        // The account and both vendor texts get the same GBK bytes as the message. Their unchanged
        // values show that conversion touches the state message alone.
        SetText(bytes, 0, 21, gbk);
        SetText(bytes, 557, 174, gbk);
        SetText(bytes, 532, 25, gbk);
        Order order = OneOrder(bytes);
        EXPECT_EQ(order.StatusMessage, c.expected);
        EXPECT_EQ(order.AccountID, gbk);
        EXPECT_EQ(order.VendorText1, gbk);
        EXPECT_EQ(order.VendorText2, gbk);
    }
}

// A text that fills its field to the last byte has no terminator: it is read
// up to the field's end and no further, whatever the bytes behind it hold.
TEST_F(TradeReportTest, OrderTextsFillingTheirFieldsAreReadToTheFieldsEnd) {
    OpenReady();
    // With no zero byte in the record, a reader that ran past a field's end would pick up 'z'
    // bytes and fail the comparison.
    Bytes bytes(kOrderInfoSize, 'z');  // no zero byte anywhere
    struct Case {
        const char* member;
        size_t offset;
        size_t width;
        char letter;
        std::string Order::*field;
        std::string expected;
    };
    const Case cases[] = {
        {"AccountID", 0, 21, 'a', &Order::AccountID, std::string(21, 'a')},
        {"ExchangeID", 21, 11, 'e', &Order::ExchangeID, std::string(11, 'e')},
        {"ProductID", 33, 11, 'p', &Order::ProductID, std::string(11, 'p')},
        {"InstrumentID", 44, 11, 'i', &Order::InstrumentID, std::string(11, 'i')},
        {"OrderRef", 324, 208, 'n', &Order::OrderRef, "z_" + std::string(208, 'n')},
        {"VendorText2", 532, 25, 'v', &Order::VendorText2, std::string(25, 'v')},
        {"VendorText1", 557, 174, 'w', &Order::VendorText1, std::string(174, 'w')},
        {"OrderTime", 731, 82, '1', &Order::OrderTime, "2011-11-11 11:11:11"},
        {"StatusMessage", 842, 51, 'm', &Order::StatusMessage, std::string(51, 'm')},
    };
    for (const Case& c : cases) {
        // All fields are written into one record. They do not overlap, so writing them in any
        // order leaves each field intact.
        PutText(bytes, c.offset, std::string(c.width, c.letter));
    }
    const Order order = OneOrder(bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(order.*c.field, c.expected);
    }
}

TEST_F(TradeReportTest, FillNoticeFillsItsMembersFromTheRecord) {
    // Only TradeID is set to non-ASCII bytes, and it must come back byte for byte even for a host
    // that asked for UTF-8.
    Reopen(true);  // fill texts are never converted, whatever the host asked for
    Bytes bytes = BaseFill();
    SetText(bytes, 143, 163, "\xd6\xd0\xce\xc4");
    const TradeOrder fill = OneFill(bytes);
    EXPECT_EQ(fill.ExchangeID, "NVX");
    EXPECT_EQ(fill.ProductID, "CU");
    EXPECT_EQ(fill.InstrumentID, "1809");
    EXPECT_EQ(fill.Direction, Side::Buy);
    EXPECT_EQ(fill.OpenCloseType, OpenCloseKind::Close);
    EXPECT_EQ(fill.OrderID, "ORD-1");
    EXPECT_EQ(fill.TradeID, "\xd6\xd0\xce\xc4");
    EXPECT_EQ(fill.TradeTime, "2018-07-16 09:00:01");
    EXPECT_EQ(fill.Price, 3100.5);
    // The full uint32 maximum comes through as the volume.
    EXPECT_EQ(fill.Volume, 4294967295);
    // Members not listed keep their default values. A default Buy or Open would not appear here,
    // but the base fill's 'B' and 'C' give Close, which does.
    EXPECT_EQ(DifferingMembers(fill, TradeOrder()),
              (Names{"ExchangeID", "ProductID", "InstrumentID", "TradeTime", "OrderID", "TradeID",
                     "Price", "Volume", "Direction", "OpenCloseType"}));
}

TEST_F(TradeReportTest, FillTimeIsDeliveredAsTheVendorWroteIt) {
    OpenReady();
    // Formatted, compact, partial and empty texts all come back exactly as written.
    for (const std::string time :
         {"2018-07-16 09:00:01", "180302102030", "1803021020", "x", ""}) {
        SCOPED_TRACE(time);
        Bytes bytes = BaseFill();
        SetText(bytes, 306, 51, time);
        TradeOrder fill = OneFill(bytes);
        EXPECT_EQ(fill.TradeTime, time);
    }
}

TEST_F(TradeReportTest, DirectionAndOpenCloseCharactersOfAFill) {
    OpenReady();
    struct Case {
        size_t offset;
        char vendor;
        int32_t TradeOrder::*member;
        int32_t expected;
    };
    const Case cases[] = {
        {68, 'S', &TradeOrder::Direction, Side::Sell},
        {68, 'B', &TradeOrder::Direction, Side::Buy},
        {68, 'X', &TradeOrder::Direction, Side::Buy},
        {68, '\0', &TradeOrder::Direction, Side::Buy},
        {69, 'O', &TradeOrder::OpenCloseType, OpenCloseKind::Open},
        {69, 'C', &TradeOrder::OpenCloseType, OpenCloseKind::Close},
        {69, 'T', &TradeOrder::OpenCloseType, OpenCloseKind::CloseToday},
        {69, 'N', &TradeOrder::OpenCloseType, OpenCloseKind::Neither},
        {69, 'X', &TradeOrder::OpenCloseType, OpenCloseKind::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(static_cast<int>(c.vendor)));
        Bytes bytes = BaseFill();
        bytes[c.offset] = c.vendor;
        TradeOrder fill = OneFill(bytes);
        EXPECT_EQ(fill.*c.member, c.expected);
    }
}

TEST_F(TradeReportTest, FillTextsFillingTheirFieldsAreReadToTheFieldsEnd) {
    OpenReady();
    // Each expected value has exactly the field's width in letters, so any trailing 'z' would show
    // that the read ran past the field's end.
    Bytes bytes(kFillSize, 'z');  // no zero byte anywhere
    struct Case {
        const char* member;
        size_t offset;
        size_t width;
        char letter;
        std::string TradeOrder::*field;
    };
    const Case cases[] = {
        {"ExchangeID", 21, 11, 'e', &TradeOrder::ExchangeID},
        {"ProductID", 33, 11, 'p', &TradeOrder::ProductID},
        {"InstrumentID", 44, 11, 'i', &TradeOrder::InstrumentID},
        {"OrderID", 92, 51, 'o', &TradeOrder::OrderID},
        {"TradeID", 143, 163, 'f', &TradeOrder::TradeID},
        {"TradeTime", 306, 51, 't', &TradeOrder::TradeTime},
    };
    for (const Case& c : cases) {
        PutText(bytes, c.offset, std::string(c.width, c.letter));
    }
    const TradeOrder fill = OneFill(bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(fill.*c.field, std::string(c.width, c.letter));
    }
}

// An order notice with a null pointer, a null order notice and a fill notice with a null pointer
// must all produce no event, and the adapter must stay opened.
TEST_F(TradeReportTest, MissingRecordsDeliverNothing) {
    OpenReady();
    ASSERT_EQ(ITapStandIn_FireOrderNotice(nullptr, 0), STANDIN_OK);  // null order pointer
    ASSERT_EQ(ITapStandIn_FireNullOrderNotice(), STANDIN_OK);
    ASSERT_EQ(ITapStandIn_FireFillNotice(nullptr, 0), STANDIN_OK);
    Deliver();
    EXPECT_TRUE(listener_.Events().empty());
    EXPECT_TRUE(trade_->IsOpened());
}

TEST_F(TradeReportTest, ReportsWithoutListenerAreDropped) {
    OpenReady();
    // With no listener, the reports are dropped rather than kept for later. After the listener is
    // set again, only the two new reports arrive, not four.
    trade_->SetListener(nullptr);
    FireOrder(BaseOrderInfo());
    FireFill(BaseFill());
    Deliver();
    EXPECT_TRUE(listener_.Events().empty());
    // The same reports reach a listener set again.
    trade_->SetListener(&listener_);
    FireOrder(BaseOrderInfo());
    FireFill(BaseFill());
    Deliver();
    EXPECT_EQ(listener_.Sequence(), (Names{"Order", "TradeOrder"}));
}

// Reports must reach the listener both before the ready notice completes an open and after a
// disconnect notice.
TEST_F(TradeReportTest, ReportsReachTheHostWhileTheAdapterIsNotOpened) {
    struct Case {
        const char* name;
        bool disconnect;
    };
    const Case cases[] = {{"still opening", false}, {"after a disconnect notice", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(Absolute("") + "/");
        trade_->Open(ValidParams());
        ASSERT_EQ(ITapStandIn_FireLoginAnswer(0), STANDIN_OK);
        if (c.disconnect) {
            ASSERT_EQ(ITapStandIn_FireReadyNotice(), STANDIN_OK);
            // The disconnect is fired after a ready notice and a commodity answer, so the adapter
            // has got past login before it is told of the disconnect.
            FireRow<ITapTrade::TapAPICommodityInfo>(ITAPSTANDIN_ANSWER_COMMODITY, 0, 'Y', nullptr);
            ASSERT_EQ(ITapStandIn_FireDisconnectNotice(5), STANDIN_OK);
        }
        Deliver();
        // This is a precondition of the case: the adapter must not be opened when the reports are
        // fired.
        ASSERT_FALSE(trade_->IsOpened());
        // Login and disconnect events are cleared first, so the sequence below holds only the two
        // reports.
        listener_.Clear();
        FireOrder(BaseOrderInfo());
        FireFill(BaseFill());
        Deliver();
        EXPECT_EQ(listener_.Sequence(), (Names{"Order", "TradeOrder"}));
        std::vector<TradeEvent> events = listener_.Events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].order.OrderRef, "A_123");
        EXPECT_EQ(events[1].tradeOrder.OrderID, "ORD-1");
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Norvane
