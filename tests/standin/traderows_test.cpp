/*
 * Tests the functions that lay out venue orders, fills, positions, funds and catalogue entries in
 * the raw records the trade adapter reads. Each check reads bytes at fixed offsets through At,
 * TextAt, LoadDouble and LoadUint32, not through field names, so the test pins the byte layout
 * itself. The last tests check the commodity catalogue: one commodity per type F, O and T, lookup
 * by exchange, type and code, and the contract-size fallback for unlisted entries.
 */
#include "standin/trade/traderows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vendorapi/internal/unaligned.h"

namespace Norvane {
namespace StandIn {
namespace {

using VendorApi::internal::LoadDouble;
using VendorApi::internal::LoadUint32;

// Every check reads the adapter's offsets, not the declarations.
template <typename Record>
const char* At(const Record& record, size_t offset) {
    // Plain byte arithmetic from the record's start, with no alignment needed; the multi-byte
    // values are read with the unaligned loads.
    return reinterpret_cast<const char*>(&record) + offset;
}

template <typename Record>
std::string TextAt(const Record& record, size_t offset) {
    // Reads up to the first null, so the field at that offset must be null-terminated inside the
    // record.
    return std::string(At(record, offset));
}

// The sample's values differ from one another, so a field written to the wrong offset shows as a
// wrong value.
VenueOrder SampleOrder() {
    VenueOrder order;
    order.account = "demo";
    order.codes = {"NVX", 'F', "CU", "1809"};
    order.orderType = '2';
    order.direction = 'S';
    order.openClose = 'C';
    order.price = 50010.0;
    order.quantity = 10;
    order.number = "42";
    order.time = "180716090007";
    order.state = kStateFilled;
    order.filled = 4;
    order.message = "filled";
    return order;
}

VenueFill SampleFill() {
    VenueFill fill;
    fill.account = "demo";
    fill.codes = {"NVX", 'F', "CU", "1812"};
    fill.direction = 'B';
    fill.openClose = 'O';
    fill.orderNumber = "42";
    fill.number = "7";
    fill.time = "2018-07-16 09:00:08";
    fill.price = 50020.0;
    fill.quantity = 6;
    return fill;
}

TEST(TradeRowsTest, OrderRowHoldsWhatTheAdapterReads) {
    OrderInfoRecord row;
    // The row is filled with 0x77 first. The zero checks at the end then show the writer clears
    // the whole row and not only its fields.
    std::memset(&row, 0x77, sizeof(row));
    WriteOrderRow(SampleOrder(), row);
    EXPECT_EQ(TextAt(row, 0), "demo");
    EXPECT_EQ(TextAt(row, 21), "NVX");
    EXPECT_EQ(TextAt(row, 33), "CU");
    EXPECT_EQ(TextAt(row, 44), "1809");
    EXPECT_EQ(*At(row, 90), '2');
    EXPECT_EQ(*At(row, 114), 'S');
    EXPECT_EQ(*At(row, 115), 'C');
    EXPECT_EQ(LoadDouble(At(row, 169)), 50010.0);
    EXPECT_EQ(LoadUint32(At(row, 193)), 10u);
    // The sample sets no server flag, yet the writer puts 'S' here, as the session test's
    // ServerFlag check also expects.
    EXPECT_EQ(*At(row, 323), 'S');
    EXPECT_EQ(TextAt(row, 324), "42");
    EXPECT_EQ(TextAt(row, 532), "");
    EXPECT_EQ(TextAt(row, 557), "");
    EXPECT_EQ(TextAt(row, 731), "180716090007");
    // kStateFilled is written as the state character '6'.
    EXPECT_EQ(*At(row, 813), '6');
    EXPECT_EQ(LoadUint32(At(row, 830)), 4u);
    EXPECT_EQ(TextAt(row, 842), "filled");
    // Everything else is zero.
    EXPECT_EQ(*At(row, 32), 0);
    EXPECT_EQ(*At(row, 91), 0);
}

// These records are not pre-filled, so only the written fields are checked.
TEST(TradeRowsTest, FillAndPositionRowsHoldWhatTheAdapterReads) {
    FillRecord fill;
    WriteFillRow(SampleFill(), fill);
    EXPECT_EQ(TextAt(fill, 21), "NVX");
    EXPECT_EQ(TextAt(fill, 33), "CU");
    EXPECT_EQ(TextAt(fill, 44), "1812");
    EXPECT_EQ(*At(fill, 68), 'B');
    EXPECT_EQ(*At(fill, 69), 'O');
    EXPECT_EQ(TextAt(fill, 92), "42");
    // The time text is copied as given, dashes and spaces included.
    EXPECT_EQ(TextAt(fill, 143), "7");
    EXPECT_EQ(TextAt(fill, 306), "2018-07-16 09:00:08");
    EXPECT_EQ(LoadDouble(At(fill, 357)), 50020.0);
    EXPECT_EQ(LoadUint32(At(fill, 365)), 6u);

    PositionRecord position;
    // A position row is written from a fill: its side goes to offset 67 and its quantity to 202.
    WritePositionRow(SampleFill(), position);
    EXPECT_EQ(TextAt(position, 21), "NVX");
    EXPECT_EQ(TextAt(position, 33), "CU");
    EXPECT_EQ(TextAt(position, 44), "1812");
    EXPECT_EQ(*At(position, 67), 'B');
    EXPECT_EQ(LoadUint32(At(position, 202)), 6u);
}

TEST(TradeRowsTest, FundRowPutsEachAmountAtItsOffset) {
    VenueFund fund;
    fund.preBalance = 1.0;
    fund.cashIn = 2.0;
    fund.cashOut = 3.0;
    fund.frozenFee = 4.0;
    fund.frozenMargin = 5.0;
    fund.fee = 6.0;
    fund.positionProfit = 7.0;
    fund.initialMargin = 8.0;
    fund.maintenanceMargin = 9.0;
    fund.balance = 10.0;
    fund.available = 11.0;
    FundRecord row;
    WriteFundRow(fund, row);
    // Each amount i holds i + 1, so offset 53 must read 1.0 (preBalance) and offset 301 must read
    // 11.0 (available).
    const size_t offsets[] = {53, 101, 109, 133, 141, 149, 221, 245, 253, 285, 301};
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(offsets[i]);
        EXPECT_EQ(LoadDouble(At(row, offsets[i])), static_cast<double>(i + 1));
    }
}

TEST(TradeRowsTest, CommodityAndContractRowsDescribeTheCatalogue) {
    for (const CatalogueCommodity& commodity : Commodities()) {
        SCOPED_TRACE(commodity.name);
        ITapTrade::TapAPICommodityInfo info;
        WriteCommodityRow(commodity, info);
        EXPECT_EQ(TextAt(info, 0), commodity.exchange);
        EXPECT_EQ(*At(info, 11), commodity.type);
        EXPECT_EQ(TextAt(info, 12), commodity.code);
        EXPECT_EQ(TextAt(info, 23), commodity.name);
        EXPECT_EQ(LoadDouble(At(info, 143)), commodity.contractSize);
        EXPECT_EQ(LoadDouble(At(info, 160)), commodity.tickSize);

        for (const CatalogueContract& contract : commodity.contracts) {
            ContractRecord row;
            WriteContractRow(commodity, contract, row);
            EXPECT_EQ(TextAt(row, 0), commodity.exchange);
            EXPECT_EQ(*At(row, 11), commodity.type);
            EXPECT_EQ(TextAt(row, 12), commodity.code);
            EXPECT_EQ(TextAt(row, 23), contract.code);
            // The contract's name field joins the commodity name, a space and the contract code.
            EXPECT_EQ(TextAt(row, 81), std::string(commodity.name) + " " + contract.code);
            EXPECT_EQ(TextAt(row, 152), contract.expiry);
        }
    }
}

// The types, joined in catalogue order, must be exactly "FOT". FindCommodity must return a pointer
// into the catalogue itself, compared by identity.
TEST(TradeRowsTest, TheCatalogueListsOneCommodityOfEachType) {
    std::string types;
    for (const CatalogueCommodity& commodity : Commodities()) {
        types += commodity.type;
        EXPECT_EQ(FindCommodity(commodity.exchange, commodity.type, commodity.code), &commodity);
        EXPECT_FALSE(commodity.contracts.empty());
    }
    EXPECT_EQ(types, "FOT");
    // "AU" is listed only under type 'T'. An unknown commodity gives null, and an unknown exchange
    // falls back to kUnlistedContractSize.
    EXPECT_EQ(FindCommodity("NVX", 'O', "AU"), nullptr);
    EXPECT_EQ(ContractSizeOf("NVX", 'T', "AU"), 1000.0);
    EXPECT_EQ(ContractSizeOf("XYZ", 'F', "AU"), kUnlistedContractSize);
}

}  // namespace
}  // namespace StandIn
}  // namespace Norvane
