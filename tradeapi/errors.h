// The error names that ErrorInfo::Name carries. Each constant holds exactly its
// own name ("ErrHostAddress" holds "ErrHostAddress"); callers compare them as
// text, never by address.
//
// They are namespace-scope `const std::string`, so every unit that includes
// this header owns its own copy, built at load time in the order below before
// anything in that unit that is initialised later (the adapters' code maps are
// built from them). The order is part of the interface: hosts and the adapters
// share this one vocabulary.
#ifndef NORVANE_TRADEAPI_ERRORS_H_
#define NORVANE_TRADEAPI_ERRORS_H_

#include <string>

// The single list of names; both the constants and ErrorNames are made from it
// so they cannot drift apart.
#define NORVANE_TRADEAPI_ERROR_NAMES(X) \
    X(ErrUndefined)                     \
    X(ErrNullResponce)                  \
    X(ErrApiCreateFailed)               \
    X(ErrApiIncompatible)               \
    X(ErrCreateCacheDir)                \
    X(ErrNetwork)                       \
    X(ErrTooManyUnhandledReqs)          \
    X(ErrTooManyRequests)               \
    X(ErrNotOpened)                     \
    X(ErrAlreadyOpened)                 \
    X(ErrAlreadyClosed)                 \
    X(ErrLoginAddress)                  \
    X(ErrHostAddress)                   \
    X(ErrQueryAddress)                  \
    X(ErrBrokerID)                      \
    X(ErrUserID)                        \
    X(ErrPassword)                      \
    X(ErrUserIDOrPassword)              \
    X(ErrHostPort)                      \
    X(ErrLoginPort)                     \
    X(ErrAppID)                         \
    X(ErrParams)                        \
    X(ErrInstrumentID)                  \
    X(ErrExchangeID)                    \
    X(ErrProductID)                     \
    X(ErrProductType)                   \
    X(ErrPrice)                         \
    X(ErrVolume)                        \
    X(ErrDirection)                     \
    X(ErrOpenCloseType)                 \
    X(ErrPriceCond)                     \
    X(ErrTimeCond)                      \
    X(ErrVolumeCond)                    \
    X(ErrHedgeType)                     \
    X(ErrOrderRef)                      \
    X(ErrOrderID)                       \
    X(ErrFrontID)                       \
    X(ErrSessionID)                     \
    X(ErrOrderType)                     \
    X(ErrActionType)                    \
    X(ErrOrderStatus)                   \
    X(ErrNoTradedVolume)                \
    X(ErrUserNotLogouted)               \
    X(ErrRelease)                       \
    X(ErrConnect)                       \
    X(ErrConnectFailed)                 \
    X(ErrUserNotLogged)                 \
    X(ErrDataEmpty)                     \
    X(ErrDllException)                  \
    X(ErrCloseInitiative)               \
    X(ErrClosePassive)                  \
    X(ErrProviderOnlyOneUser)           \
    X(ErrCallOneTimeOnly)               \
    X(ErrAccount)                       \
    X(ErrSubAccount)                    \
    X(ErrSocket)                        \
    X(ErrWSARecvFrom)                   \
    X(ErrAccountStatus)                 \
    X(ErrInstrumentStatus)              \
    X(ErrLoggedInElsewhere)             \
    X(ErrInvestorID)                    \
    X(ErrPricePrecision)                \
    X(ErrSendQueueSize)                 \
    X(ErrNewPacker)                     \
    X(ErrNewUnPacker)                   \
    X(ErrCacheFolderTooLong)            \
    X(ErrExchangeRejectOrder)           \
    X(ErrExchangeRejectCancelOrder)     \
    X(ErrAuthCode)                      \
    X(ErrOrderCounterNo)                \
    X(ErrNotSupport)

namespace Norvane {
namespace TradeApi {

#define NORVANE_TRADEAPI_ERROR_CONSTANT(name) const std::string name = #name;
NORVANE_TRADEAPI_ERROR_NAMES(NORVANE_TRADEAPI_ERROR_CONSTANT)
#undef NORVANE_TRADEAPI_ERROR_CONSTANT

// Every error name, in declaration order.
#define NORVANE_TRADEAPI_ERROR_TEXT(name) #name,
constexpr const char* ErrorNames[] = {NORVANE_TRADEAPI_ERROR_NAMES(NORVANE_TRADEAPI_ERROR_TEXT)};
#undef NORVANE_TRADEAPI_ERROR_TEXT

}  // namespace TradeApi
}  // namespace Norvane

#undef NORVANE_TRADEAPI_ERROR_NAMES

#endif  // NORVANE_TRADEAPI_ERRORS_H_
