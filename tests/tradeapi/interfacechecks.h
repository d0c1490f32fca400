// What the market and trade interface tests share: the compile-time promises
// an adapter interface and its listener make to a host, and the check of the
// listener's reserved first slot.
#ifndef NORVANE_TESTS_TRADEAPI_INTERFACECHECKS_H_
#define NORVANE_TESTS_TRADEAPI_INTERFACECHECKS_H_

#include <type_traits>

#include <gmock/gmock.h>

namespace Norvane {
namespace TradeApi {
namespace Testing {

// Instantiated with sizeof, so the checks run for the pair named.
template <class Adapter, class Listener>
struct AdapterInterfaceChecks {
    static_assert(std::is_abstract<Adapter>::value, "the adapter is an interface");
    static_assert(std::has_virtual_destructor<Adapter>::value,
                  "hosts delete through the interface");
    static_assert(std::is_abstract<Listener>::value, "the host implements the listener");
    // The library never deletes the host's listener, and neither can anyone
    // else through the interface.
    static_assert(!std::is_destructible<Listener>::value, "listener is not deleted by pointer");
};

// The first slot is only there to keep the slot order; a host need not
// override it, and calling it reaches none of the other operations.
template <class Listener, class MockListener>
void ExpectReservedSlotIsHarmless() {
    ::testing::StrictMock<MockListener> mock;
    static_cast<Listener&>(mock).OnReserved();
}

}  // namespace Testing
}  // namespace TradeApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_TRADEAPI_INTERFACECHECKS_H_
