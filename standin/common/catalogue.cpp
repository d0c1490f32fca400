/*
 * Holds the venue's fixed list of commodities and looks them up by exchange, type and commodity
 * code. When nothing matches, it falls back to the unlisted contract size.
 */
#include "standin/common/catalogue.h"

namespace Norvane {
namespace StandIn {

const std::vector<CatalogueCommodity>& Commodities() {
    // Built once on the first call and kept for the program's life, so the pointers FindCommodity
    // returns stay valid.
    static const std::vector<CatalogueCommodity> commodities = {
        {"NVX",
         'F',
         "CU",
         "Copper",
         5.0,
         10.0,
         50000.0,
         {{"1809", "2018-09-17"}, {"1812", "2018-12-17"}}},
        {"NVX",
         'O',
         "CU",
         "Copper option",
         5.0,
         1.0,
         900.0,
         {{"1809C50000", "2018-08-27"}, {"1809P50000", "2018-08-27"}}},
        {"NVX", 'T', "AU", "Gold spot", 1000.0, 0.05, 270.0, {{"AUTD", ""}}},
    };
    return commodities;
}

const CatalogueCommodity* FindCommodity(const std::string& exchange, char type,
                                        const std::string& code) {
    for (const CatalogueCommodity& commodity : Commodities()) {
        // All three keys must match exactly; the scan is linear and the first match wins.
        if (exchange == commodity.exchange && type == commodity.type && code == commodity.code) {
            return &commodity;
        }
    }
    return nullptr;
}

double ContractSizeOf(const std::string& exchange, char type, const std::string& code) {
    const CatalogueCommodity* commodity = FindCommodity(exchange, type, code);
    return commodity ? commodity->contractSize : kUnlistedContractSize;
}

}  // namespace StandIn
}  // namespace Norvane
