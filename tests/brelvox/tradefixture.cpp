/*
 * Turns what a trade test records into values that compare with EXPECT_EQ. Describe reduces each
 * TradeEvent to a short label, and RecordingTradeListener::Sequence applies it to the events in
 * arrival order. DifferingMembers checks two records member by member and lists the names that
 * differ, with two NaN doubles counting as equal. The Put writers lay bytes into a record buffer
 * at given offsets. kTradeOpenCalls and ExpectCloseReleasesTheVendorObject give the vendor call
 * order expected when a trade adapter opens and closes.
 */
#include "tradefixture.h"

#include <algorithm>
#include <cstddef>

namespace Norvane {
namespace Testing {

// Reports go to DescribeReport with their action, result and errors. Other kinds show at most a
// container size, so two kOrders events holding different orders but two each both read
// "Orders[2]".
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
    // Every listed kind returns above, so only a kind value outside the enum's named cases reaches
    // this line.
    return "?";
}

// One label per event, so the result has as many entries as Events() and keeps their order.
std::vector<std::string> RecordingTradeListener::Sequence() const {
    std::vector<std::string> sequence;
    for (const TradeEvent& event : Events()) {
        sequence.push_back(Describe(event));
    }
    return sequence;
}

namespace {

// Needs only operator== from T; the name is added when it yields false.
template <typename T>
void Compare(std::vector<std::string>& names, const char* name, const T& left, const T& right) {
    if (!(left == right)) {
        names.push_back(name);
    }
}

void Compare(std::vector<std::string>& names, const char* name, double left, double right) {
    bool bothUnset = left != left && right != right;
    if (!bothUnset && !(left == right)) {
        names.push_back(name);
    }
}

}  // namespace

// The output follows the order of these calls: records that differ only in Price and Status give
// {"Price", "Status"}. A member without a Compare line here is never reported.
std::vector<std::string> DifferingMembers(const Order& left, const Order& right) {
    std::vector<std::string> names;
    Compare(names, "AccountID", left.AccountID, right.AccountID);
    Compare(names, "ReservedText1", left.ReservedText1, right.ReservedText1);
    Compare(names, "ExchangeID", left.ExchangeID, right.ExchangeID);
    Compare(names, "ProductType", left.ProductType, right.ProductType);
    Compare(names, "ProductID", left.ProductID, right.ProductID);
    Compare(names, "InstrumentID", left.InstrumentID, right.InstrumentID);
    Compare(names, "OrderTime", left.OrderTime, right.OrderTime);
    Compare(names, "ReservedText2", left.ReservedText2, right.ReservedText2);
    Compare(names, "ReservedText3", left.ReservedText3, right.ReservedText3);
    Compare(names, "ReservedText4", left.ReservedText4, right.ReservedText4);
    Compare(names, "StatusMessage", left.StatusMessage, right.StatusMessage);
    Compare(names, "OrderRef", left.OrderRef, right.OrderRef);
    Compare(names, "VendorText1", left.VendorText1, right.VendorText1);
    Compare(names, "ReservedLong1", left.ReservedLong1, right.ReservedLong1);
    Compare(names, "ReservedLong2", left.ReservedLong2, right.ReservedLong2);
    Compare(names, "VendorText2", left.VendorText2, right.VendorText2);
    Compare(names, "ReservedText5", left.ReservedText5, right.ReservedText5);
    Compare(names, "Price", left.Price, right.Price);
    Compare(names, "Volume", left.Volume, right.Volume);
    Compare(names, "RemainingVolume", left.RemainingVolume, right.RemainingVolume);
    Compare(names, "Status", left.Status, right.Status);
    Compare(names, "Direction", left.Direction, right.Direction);
    Compare(names, "OpenCloseType", left.OpenCloseType, right.OpenCloseType);
    Compare(names, "PriceCond", left.PriceCond, right.PriceCond);
    Compare(names, "TimeCond", left.TimeCond, right.TimeCond);
    Compare(names, "VolumeCond", left.VolumeCond, right.VolumeCond);
    Compare(names, "HedgeType", left.HedgeType, right.HedgeType);
    Compare(names, "OrderType", left.OrderType, right.OrderType);
    Compare(names, "ActionType", left.ActionType, right.ActionType);
    Compare(names, "ReservedInt1", left.ReservedInt1, right.ReservedInt1);
    Compare(names, "ReservedInt2", left.ReservedInt2, right.ReservedInt2);
    Compare(names, "ReservedDouble1", left.ReservedDouble1, right.ReservedDouble1);
    Compare(names, "ReservedDouble2", left.ReservedDouble2, right.ReservedDouble2);
    Compare(names, "ReservedLong3", left.ReservedLong3, right.ReservedLong3);
    Compare(names, "ReservedLong4", left.ReservedLong4, right.ReservedLong4);
    Compare(names, "ReservedInt3", left.ReservedInt3, right.ReservedInt3);
    return names;
}

// Same scheme as for Order; a TradeOrder member missing from this list is never reported.
std::vector<std::string> DifferingMembers(const TradeOrder& left, const TradeOrder& right) {
    std::vector<std::string> names;
    Compare(names, "ExchangeID", left.ExchangeID, right.ExchangeID);
    Compare(names, "ProductID", left.ProductID, right.ProductID);
    Compare(names, "InstrumentID", left.InstrumentID, right.InstrumentID);
    Compare(names, "TradeTime", left.TradeTime, right.TradeTime);
    Compare(names, "ReservedText1", left.ReservedText1, right.ReservedText1);
    Compare(names, "ReservedText2", left.ReservedText2, right.ReservedText2);
    Compare(names, "OrderID", left.OrderID, right.OrderID);
    Compare(names, "TradeID", left.TradeID, right.TradeID);
    Compare(names, "Price", left.Price, right.Price);
    Compare(names, "Volume", left.Volume, right.Volume);
    Compare(names, "ReservedLong1", left.ReservedLong1, right.ReservedLong1);
    Compare(names, "Direction", left.Direction, right.Direction);
    Compare(names, "OpenCloseType", left.OpenCloseType, right.OpenCloseType);
    Compare(names, "ReservedInt1", left.ReservedInt1, right.ReservedInt1);
    Compare(names, "ReservedFlag1", left.ReservedFlag1, right.ReservedFlag1);
    Compare(names, "ReservedDouble1", left.ReservedDouble1, right.ReservedDouble1);
    Compare(names, "ReservedDouble2", left.ReservedDouble2, right.ReservedDouble2);
    Compare(names, "ReservedDouble3", left.ReservedDouble3, right.ReservedDouble3);
    return names;
}

// Copies the characters alone, with no terminating zero. A failed ASSERT_LE returns from this
// helper only and leaves the buffer untouched; the calling test goes on.
void PutText(std::vector<char>& bytes, size_t offset, const std::string& text) {
    ASSERT_LE(offset + text.size(), bytes.size());
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Writes the lowest byte first whatever the host's order: 0x01020304 at offset 8 puts 04, 03, 02,
// 01 into bytes 8 to 11.
void PutUint32(std::vector<char>& bytes, size_t offset, uint32_t value) {
    ASSERT_LE(offset + 4, bytes.size());
    for (size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// memcpy takes the double's bit pattern into an integer. The bits are then written lowest byte
// first, so 1.0 (bits 0x3FF0000000000000) becomes 00 00 00 00 00 00 F0 3F.
void PutDouble(std::vector<char>& bytes, size_t offset, double value) {
    ASSERT_LE(offset + 8, bytes.size());
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    for (size_t i = 0; i < 8; ++i) {
        bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

// Compared as a whole vector, so both the names and their order have to match the calls made.
const std::vector<std::string> kTradeOpenCalls = {"SetITapTradeAPIDataPath",
                                                  "SetITapTradeAPILogLevel",
                                                  "CreateITapTradeAPI",
                                                  "SetCallback",
                                                  "SetServer",
                                                  "RequestLogin"};

// Clearing the listener first leaves only the closing reports in Reports(). The call count is
// taken before Close() so that Since() sees just the calls Close() made, and these must be exactly
// the disconnect request followed by the free.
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
