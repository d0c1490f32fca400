// TradeVenue: the simulated venue's one account: its orders, its fills and
// the funds they add up to. Orders meet the opening book of their contract
// (see QuoteWalk) and fill whole or not at all.
#ifndef NORVANE_STANDIN_TRADE_TRADEVENUE_H_
#define NORVANE_STANDIN_TRADE_TRADEVENUE_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "standin/common/quotewalk.h"
#include "vendorapi/iTapTradeRecords.h"

namespace Norvane {
namespace StandIn {

const char kServerFlag = 'S';
const char kStateWorking = '4';
const char kStateFilled = '6';
const char kStateCancelled = '9';
const char kMarketOrderType = '1';

struct VenueOrder {
    std::string account;
    ContractCodes codes;
    char orderType = 0;
    char direction = 0;
    char openClose = 0;
    double price = 0.0;
    uint32_t quantity = 0;
    std::string number;  // decimal, from 1
    std::string time;    // "YYMMDDhhmmss" of the last change
    char state = kStateWorking;
    uint32_t filled = 0;
    std::string message;
};

struct VenueFill {
    std::string account;
    ContractCodes codes;
    char direction = 0;
    char openClose = 0;
    std::string orderNumber;
    std::string number;  // decimal, from 1
    std::string time;    // "YYYY-MM-DD hh:mm:ss"
    double price = 0.0;
    uint32_t quantity = 0;
};

struct VenueFund {
    double preBalance = 0.0;
    double cashIn = 0.0;
    double cashOut = 0.0;
    double frozenFee = 0.0;
    double frozenMargin = 0.0;
    double fee = 0.0;
    double positionProfit = 0.0;
    double initialMargin = 0.0;
    double maintenanceMargin = 0.0;
    double balance = 0.0;
    double available = 0.0;
};

class TradeVenue {
public:
    static constexpr double kPreBalance = 1000000.0;
    static constexpr double kFeePerLot = 2.0;
    static constexpr double kMarginRate = 0.1;

    struct Placement {
        int32_t code = 0;  // non-zero: refused, nothing else holds
        VenueOrder working;
        bool filled = false;
        VenueFill fill;
        VenueOrder done;  // the order after its fill
    };

    struct Cancellation {
        int32_t code = 0;
        VenueOrder order;  // the cancelled order when code is 0
    };

    Placement Place(const NewOrderRecord& record);
    Cancellation Cancel(const CancelOrderRecord& record);

    std::vector<VenueOrder> Orders() const;
    std::vector<VenueFill> Fills() const;
    VenueFund Fund() const;

    // No orders, no fills, numbers and clock from the start.
    void Reset();

private:
    std::string NextOrderTime();
    bool Marketable(const VenueOrder& order, double& fillPrice) const;

    mutable std::mutex mutex_;
    std::vector<VenueOrder> orders_;
    std::vector<VenueFill> fills_;
    uint64_t clockSeconds_ = 0;
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_TRADE_TRADEVENUE_H_
