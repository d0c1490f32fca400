// The commodity list that trade adapters load while they open, kept once per
// process: instrument answers take each commodity's name and sizes from it.
#ifndef NORVANE_BRELVOX_COMMODITYCACHE_H_
#define NORVANE_BRELVOX_COMMODITYCACHE_H_

#include <mutex>
#include <vector>

#include "vendorapi/iTapTradeAPI.h"

namespace Norvane {
namespace TradeApi {

// One entry per (exchange code, commodity type, commodity code): a row equal
// in those three replaces the entry it matches, so the latest row decides and
// a host that reconnects all day does not grow the list. Commodity answers of
// any trade adapter and instrument answers of another may run at once on
// vendor threads, hence the lock.
class CommodityCache {
public:
    void Store(const ITapTrade::TapAPICommodityInfo& row);
    // Copies the entry for the three codes into `entry`; false when none.
    bool Find(const char (&exchangeCode)[11], char commodityType,
              const char (&commodityCode)[11], ITapTrade::TapAPICommodityInfo& entry) const;

private:
    mutable std::mutex Mutex_;
    std::vector<ITapTrade::TapAPICommodityInfo> Entries_;
};

// The process-wide cache shared by every trade adapter.
CommodityCache& SharedCommodityCache();

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_BRELVOX_COMMODITYCACHE_H_
