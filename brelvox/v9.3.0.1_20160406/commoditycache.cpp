/*
 * Keeps commodity rows in a vector searched linearly under one mutex: Store overwrites the entry
 * matching exchange code, commodity type and commodity code, or appends one, and Find copies the
 * match out. The shared instance is a function-local static, built on first use.
 */
#include "brelvox/v9.3.0.1_20160406/commoditycache.h"

#include <cstring>

namespace Norvane {
namespace TradeApi {

namespace {

// Texts compare whole, up to their NUL and never past the field.
bool SameText(const char (&a)[11], const char (&b)[11]) {
    // strncmp stops at the first NUL or after all 11 bytes, so a field filled to its end without a
    // NUL is still compared only within the array.
    return std::strncmp(a, b, sizeof(a)) == 0;
}

bool SameCommodity(const ITapTrade::TapAPICommodityInfo& entry, const char (&exchangeCode)[11],
                   char commodityType, const char (&commodityCode)[11]) {
    return entry.CommodityType == commodityType && SameText(entry.ExchangeCode, exchangeCode) &&
           SameText(entry.CommodityCode, commodityCode);
}

}  // namespace

void CommodityCache::Store(const ITapTrade::TapAPICommodityInfo& row) {
    std::lock_guard<std::mutex> lock(Mutex_);
    for (ITapTrade::TapAPICommodityInfo& entry : Entries_) {
        if (SameCommodity(entry, row.ExchangeCode, row.CommodityType, row.CommodityCode)) {
            // Store never appends a row that matches an entry, so this first match is the only
            // one.
            entry = row;
            return;
        }
    }
    Entries_.push_back(row);
}

bool CommodityCache::Find(const char (&exchangeCode)[11], char commodityType,
                          const char (&commodityCode)[11],
                          ITapTrade::TapAPICommodityInfo& entry) const {
    std::lock_guard<std::mutex> lock(Mutex_);
    for (const ITapTrade::TapAPICommodityInfo& candidate : Entries_) {
        if (SameCommodity(candidate, exchangeCode, commodityType, commodityCode)) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

CommodityCache& SharedCommodityCache() {
    static CommodityCache cache;
    return cache;
}

}  // namespace TradeApi
}  // namespace Norvane
