#include "standin/trade/tradevenue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "standin/common/fields.h"
#include "standin/common/librarystate.h"
#include "standin/orderrecords.h"
#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

using Testing::kCopper;
using Testing::MakeCancel;
using Testing::MakeOrder;

// In the fund checks, every margin and profit figure is price times quantity times this size.
const double kCopperSize = 5.0;

// A limit buy fills when its price reaches the ask and a limit sell when it reaches the bid, at
// the order's own price. A market order (type '1' in the table) fills at the opposite side of the
// book. Anything else stays working.
TEST(TradeVenueTest, OrdersThatMeetTheBookFillAtOnce) {
    const TopOfBook book = OpeningBook(kCopper);
    struct Case {
        const char* name;
        char direction;
        double price;
        char orderType;
        bool fills;
        double fillPrice;
    } cases[] = {
        {"buy at the ask", 'B', book.ask, '2', true, book.ask},
        {"buy above the ask fills at its own price", 'B', book.ask + 30, '2', true, book.ask + 30},
        {"buy at the bid works", 'B', book.bid, '2', false, 0},
        {"sell at the bid", 'S', book.bid, '2', true, book.bid},
        {"sell below the bid fills at its own price", 'S', book.bid - 20, '2', true, book.bid - 20},
        {"sell at the ask works", 'S', book.ask, '2', false, 0},
        {"market buy fills at the ask", 'B', 0.0, '1', true, book.ask},
        {"market sell fills at the bid", 'S', 0.0, '1', true, book.bid},
        {"no side never fills", '\xFF', book.ask + 1000, '1', false, 0},
    };
    // Each case gets a fresh venue, so the order is always number 1 and no earlier order is there
    // to match against.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TradeVenue venue;
        const TradeVenue::Placement placement =
            venue.Place(MakeOrder(kCopper, c.direction, c.price, 3, c.orderType));
        ASSERT_EQ(placement.code, 0);
        EXPECT_EQ(placement.working.state, kStateWorking);
        EXPECT_EQ(placement.working.number, "1");
        EXPECT_EQ(placement.working.filled, 0u);
        EXPECT_EQ(placement.filled, c.fills);
        const std::vector<VenueOrder> orders = venue.Orders();
        ASSERT_EQ(orders.size(), 1u);
        // The placement's working record is the snapshot taken before matching, while Orders()
        // holds the order's state after it.
        EXPECT_EQ(orders[0].state, c.fills ? kStateFilled : kStateWorking);
        if (c.fills) {
            EXPECT_EQ(placement.fill.price, c.fillPrice);
            EXPECT_EQ(placement.fill.quantity, 3u);
            EXPECT_EQ(placement.fill.orderNumber, "1");
            EXPECT_EQ(placement.done.state, kStateFilled);
            EXPECT_EQ(placement.done.filled, 3u);
            EXPECT_EQ(venue.Fills().size(), 1u);
        } else {
            EXPECT_TRUE(venue.Fills().empty());
        }
    }
}

// Each event takes the next second of the venue clock. The first order works at second 1, and the
// second works at second 2. The second order then fills at second 3, shown compact on the done
// record and long on the fill.
TEST(TradeVenueTest, NumbersAndTimesAdvanceWithEveryOrder) {
    TradeVenue venue;
    const TopOfBook book = OpeningBook(kCopper);
    const auto first = venue.Place(MakeOrder(kCopper, 'B', book.bid, 1));
    const auto second = venue.Place(MakeOrder(kCopper, 'B', book.ask, 1));
    EXPECT_EQ(first.working.number, "1");
    EXPECT_EQ(first.working.time, "180716090001");
    EXPECT_EQ(second.working.number, "2");
    EXPECT_EQ(second.working.time, "180716090002");
    EXPECT_EQ(second.done.time, "180716090003");
    EXPECT_EQ(second.fill.time, "2018-07-16 09:00:03");
    // Fills are numbered apart from orders, so this first fill is number 1 although it belongs to
    // order 2.
    EXPECT_EQ(second.fill.number, "1");
}

TEST(TradeVenueTest, AnOrderOfNothingIsRefused) {
    TradeVenue venue;
    // A zero quantity is refused before the order is recorded, so it takes no number and leaves
    // the list empty.
    EXPECT_EQ(venue.Place(MakeOrder(kCopper, 'B', 1.0, 0)).code, kCodeBadQuantity);
    EXPECT_TRUE(venue.Orders().empty());
}

TEST(TradeVenueTest, OnlyAWorkingOrderCanBeCancelled) {
    TradeVenue venue;
    const TopOfBook book = OpeningBook(kCopper);
    venue.Place(MakeOrder(kCopper, 'B', book.bid, 1));  // 1 works
    venue.Place(MakeOrder(kCopper, 'B', book.ask, 1));  // 2 fills
    struct Case {
        const char* name;
        CancelOrderRecord record;
        int32_t code;
    } cases[] = {
        {"wrong server flag", MakeCancel('A', "1"), kCodeNoWorkingOrder},
        {"unknown number", MakeCancel(kServerFlag, "9"), kCodeNoWorkingOrder},
        {"filled order", MakeCancel(kServerFlag, "2"), kCodeNoWorkingOrder},
        {"working order", MakeCancel(kServerFlag, "1"), 0},
        {"already cancelled", MakeCancel(kServerFlag, "1"), kCodeNoWorkingOrder},
    };
    // The cases share one venue and run in table order. The already-cancelled case fails only
    // because the working-order case has just cancelled order 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TradeVenue::Cancellation cancellation = venue.Cancel(c.record);
        EXPECT_EQ(cancellation.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(cancellation.order.state, kStateCancelled);
            EXPECT_EQ(cancellation.order.number, "1");
        }
    }
    EXPECT_EQ(venue.Orders()[0].state, kStateCancelled);
    EXPECT_EQ(venue.Orders()[1].state, kStateFilled);
}

TEST(TradeVenueTest, FundsFollowFillsAndWorkingOrders) {
    TradeVenue venue;
    const TopOfBook book = OpeningBook(kCopper);
    const double mark = (book.bid + book.ask) / 2;

    VenueFund fund = venue.Fund();
    EXPECT_EQ(fund.preBalance, 1000000.0);
    EXPECT_EQ(fund.balance, 1000000.0);
    EXPECT_EQ(fund.available, 1000000.0);
    EXPECT_EQ(fund.initialMargin, 0.0);

    // A working order freezes its fee and margin.
    venue.Place(MakeOrder(kCopper, 'B', book.bid, 2));
    fund = venue.Fund();
    EXPECT_DOUBLE_EQ(fund.frozenFee, 2 * 2.0);
    // The fee frozen is 2.0 per lot. The margin frozen is 10 percent of price × lots × size, so
    // for 2 lots of size 5 it equals the bid itself.
    EXPECT_DOUBLE_EQ(fund.frozenMargin, book.bid * 2 * kCopperSize * 0.1);
    EXPECT_DOUBLE_EQ(fund.available, 1000000.0 - fund.frozenFee - fund.frozenMargin);
    venue.Cancel(MakeCancel(kServerFlag, "1"));
    // Cancelling the working order releases what it froze.
    EXPECT_EQ(venue.Fund().frozenMargin, 0.0);

    // A fill of 3 bought at the ask: fee, margin at the mark, and the loss
    // against the mark.
    venue.Place(MakeOrder(kCopper, 'B', book.ask, 3));
    fund = venue.Fund();
    EXPECT_DOUBLE_EQ(fund.fee, 3 * 2.0);
    // Margin is taken at the mid price, not the fill price: 3 × mark × 5 × 0.1, that is 1.5 ×
    // mark.
    EXPECT_DOUBLE_EQ(fund.initialMargin, 3 * mark * kCopperSize * 0.1);
    EXPECT_EQ(fund.maintenanceMargin, fund.initialMargin);
    // Bought at the ask, which lies above the mid, the position is marked at a loss of (mark −
    // ask) × 15.
    EXPECT_DOUBLE_EQ(fund.positionProfit, (mark - book.ask) * 3 * kCopperSize);
    EXPECT_LT(fund.positionProfit, 0.0);
    EXPECT_DOUBLE_EQ(fund.balance, 1000000.0 - fund.fee + fund.positionProfit);
    EXPECT_DOUBLE_EQ(fund.available, fund.balance - fund.initialMargin);

    // Selling the 3 back flattens the position: no margin is left.
    venue.Place(MakeOrder(kCopper, 'S', book.bid, 3));
    fund = venue.Fund();
    // Buying 3 and then selling 3 leaves no position, so no margin remains. The fees add up to 6
    // lots at 2.0, and the spread is lost on all 15 units.
    EXPECT_EQ(fund.initialMargin, 0.0);
    EXPECT_DOUBLE_EQ(fund.fee, 6 * 2.0);
    EXPECT_DOUBLE_EQ(fund.positionProfit, (book.bid - book.ask) * 3 * kCopperSize);
}

TEST(TradeVenueTest, ResetEmptiesTheAccount) {
    TradeVenue venue;
    venue.Place(MakeOrder(kCopper, 'B', OpeningBook(kCopper).ask, 1));
    venue.Reset();
    EXPECT_TRUE(venue.Orders().empty());
    EXPECT_TRUE(venue.Fills().empty());
    // After Reset, order numbering starts again at 1.
    EXPECT_EQ(venue.Place(MakeOrder(kCopper, 'B', 1.0, 1)).working.number, "1");
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane
