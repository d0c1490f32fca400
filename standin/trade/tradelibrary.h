// What the stand-in trade library keeps once per process.
#ifndef NORVANE_STANDIN_TRADE_TRADELIBRARY_H_
#define NORVANE_STANDIN_TRADE_TRADELIBRARY_H_

#include "standin/common/librarystate.h"
#include "standin/common/registry.h"
#include "standin/trade/tradevenue.h"

namespace Norvane {
namespace StandIn {

class TradeSession;

struct TradeLibrary {
    TradeLibrary();

    LibraryState state;
    Registry<TradeSession> sessions;
    TradeVenue venue;

    static TradeLibrary& Get();
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_TRADE_TRADELIBRARY_H_
