// What the stand-in quote library keeps once per process.
#ifndef NORVANE_STANDIN_QUOTE_QUOTELIBRARY_H_
#define NORVANE_STANDIN_QUOTE_QUOTELIBRARY_H_

#include "standin/common/deliverycounter.h"
#include "standin/common/librarystate.h"
#include "standin/common/registry.h"

namespace Norvane {
namespace StandIn {

class QuoteSession;

struct QuoteLibrary {
    QuoteLibrary();

    LibraryState state;
    Registry<QuoteSession> sessions;
    DeliveryCounter quotes;  // QuoteNotice callbacks delivered

    static QuoteLibrary& Get();
};

}  // namespace StandIn
}  // namespace Norvane

#endif  // NORVANE_STANDIN_QUOTE_QUOTELIBRARY_H_
