// The simulated venue's list of commodities and their contracts, shared by
// the quote library (base price and tick of a contract's walk) and the trade
// library (commodity and contract rows, contract sizes for margins).
#ifndef NORVANE_STANDIN_COMMON_CATALOGUE_H_
#define NORVANE_STANDIN_COMMON_CATALOGUE_H_

#include <string>
#include <vector>

namespace Norvane {
namespace StandIn {

struct CatalogueContract {
    const char* code;
    const char* expiry;  // "YYYY-MM-DD"; empty for a spot contract
};

struct CatalogueCommodity {
    const char* exchange;
    char type;  // 'F' future, 'O' option, 'T' spot
    const char* code;
    const char* name;  // ASCII, so valid GBK as it stands
    double contractSize;
    double tickSize;
    double basePrice;  // yesterday's settlement, where every walk starts
    std::vector<CatalogueContract> contracts;
};

// Contracts of commodities the venue does not list trade with these.
const double kUnlistedContractSize = 10.0;
const double kUnlistedTickSize = 1.0;

// Exactly one commodity of each type, the last one marked last when listed.
const std::vector<CatalogueCommodity>& Commodities();

// The commodity with these codes; null when the venue does not list it.
const CatalogueCommodity* FindCommodity(const std::string& exchange, char type,
                                        const std::string& code);
// The commodity's contract size, or kUnlistedContractSize.
double ContractSizeOf(const std::string& exchange, char type, const std::string& code);

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_COMMON_CATALOGUE_H_
