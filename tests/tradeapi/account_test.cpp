// Account: the funds of an account; every amount starts at 0, not unset.
// Included first so the header is known to compile on its own.
#include "tradeapi/account.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recordcontract.h"

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Describes Account to the shared record contract suite: each member, its type and the value a new
// record must hold.
template <>
struct RecordTraits<Account> {
    // The member count lets the contract check that the list below names every member of the
    // record.
    static constexpr size_t kMemberCount = 21;
    // The order follows the members, and each amount starts at 0.0 and each text at empty.
    static std::vector<Field<Account>> Fields() {
        return {
            NORVANE_FIELD(Account, ReservedText1, std::string, ""),
            NORVANE_FIELD(Account, PreBalance, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble1, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble2, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble3, double, 0.0),
            NORVANE_FIELD(Account, CashOut, double, 0.0),
            NORVANE_FIELD(Account, CashIn, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble4, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble5, double, 0.0),
            NORVANE_FIELD(Account, PositionProfit, double, 0.0),
            NORVANE_FIELD(Account, Fee, double, 0.0),
            NORVANE_FIELD(Account, Balance, double, 0.0),
            NORVANE_FIELD(Account, InitialMargin, double, 0.0),
            NORVANE_FIELD(Account, MaintenanceMargin, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble6, double, 0.0),
            NORVANE_FIELD(Account, FrozenMargin, double, 0.0),
            NORVANE_FIELD(Account, FrozenFee, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble7, double, 0.0),
            NORVANE_FIELD(Account, ReservedDouble8, double, 0.0),
            NORVANE_FIELD(Account, Available, double, 0.0),
            NORVANE_FIELD(Account, ReservedText2, std::string, ""),
        };
    }
};

// Runs every typed test of the record contract against Account.
INSTANTIATE_TYPED_TEST_SUITE_P(Account, RecordContract, ::testing::Types<Account>);

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane
