// The funds of an account, one record per fund row of the account query. Every
// amount starts at 0, not unset. Reserved* members travel with every copy but
// the library never reads or writes them. The member order, the member types
// and the virtual destructor are part of the interface the host is built
// against.
#ifndef NORVANE_TRADEAPI_ACCOUNT_H_
#define NORVANE_TRADEAPI_ACCOUNT_H_

#include <string>

namespace Norvane {
namespace TradeApi {

struct Account {
    Account() = default;
    Account(const Account&) = default;
    Account& operator=(const Account&) = default;
    virtual ~Account() = default;

    std::string ReservedText1;
    double PreBalance = 0.0;
    double ReservedDouble1 = 0.0;
    double ReservedDouble2 = 0.0;
    double ReservedDouble3 = 0.0;
    double CashOut = 0.0;
    double CashIn = 0.0;
    double ReservedDouble4 = 0.0;
    double ReservedDouble5 = 0.0;
    double PositionProfit = 0.0;
    double Fee = 0.0;
    double Balance = 0.0;
    double InitialMargin = 0.0;
    double MaintenanceMargin = 0.0;
    double ReservedDouble6 = 0.0;
    double FrozenMargin = 0.0;
    double FrozenFee = 0.0;
    double ReservedDouble7 = 0.0;
    double ReservedDouble8 = 0.0;
    double Available = 0.0;
    std::string ReservedText2;
};

}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TRADEAPI_ACCOUNT_H_
