// What the quote and trade interface tests share: the promises a vendor
// interface makes about its lifetime.
#ifndef NORVANE_TESTS_VENDORAPI_INTERFACECHECKS_H_
#define NORVANE_TESTS_VENDORAPI_INTERFACECHECKS_H_

#include <type_traits>

namespace Norvane {
namespace VendorApi {
namespace Testing {

// A virtual destructor would take a slot and shift every callback and
// operation behind it; a public one would let someone delete a library object
// that only the library's own free function may free.
template <class Interface>
struct SlotOnlyInterfaceChecks {
    static_assert(std::is_abstract<Interface>::value, "");
    static_assert(!std::has_virtual_destructor<Interface>::value, "");
    static_assert(!std::is_destructible<Interface>::value, "");
};

}  // namespace Testing
}  // namespace VendorApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_VENDORAPI_INTERFACECHECKS_H_
