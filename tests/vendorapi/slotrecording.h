// What the quote and trade interface tests share: the promises a vendor
// interface makes about its lifetime, and fakes that record which slot each
// call through the interface landed in and what it carried.
#ifndef NORVANE_TESTS_VENDORAPI_SLOTRECORDING_H_
#define NORVANE_TESTS_VENDORAPI_SLOTRECORDING_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

// What one call through the interface delivered: the slot it landed in and the
// arguments as they arrived.
struct Call {
    Call(int slot, int64_t number = 0, int64_t code = 0, char flag = 0,
         const void* record = nullptr, std::string text = "")
        : slot(slot),
          number(number),
          code(code),
          flag(flag),
          record(record),
          text(std::move(text)) {}

    int slot;
    int64_t number;
    int64_t code;
    char flag;
    const void* record;
    std::string text;
};

// The arguments a callback is expected to deliver to its slot.
struct ExpectedCall {
    int slot;
    int64_t number;
    int64_t code;
    char flag;
    const void* record;
};

inline void ExpectDelivered(const Call& call, const ExpectedCall& expected) {
    EXPECT_EQ(call.slot, expected.slot);
    EXPECT_EQ(call.number, expected.number);
    EXPECT_EQ(call.code, expected.code);
    EXPECT_EQ(call.flag, expected.flag);
    EXPECT_EQ(call.record, expected.record);
}

// An API object as the library would hand it out, recording the six slots
// both vendor APIs open with; the test's own fake adds the rest. Each override
// names its exact parameter list, so a changed signature in the header stops
// the test from compiling.
template <class Api, class Notify, class Logon>
class RecordingApi : public Api {
public:
    std::vector<Call> Calls;
    int32_t Result = 0;

    int32_t SetCallback(Notify* notify) override { return Record({0, 0, 0, 0, notify, ""}); }
    int32_t SetServer(const char* host, int32_t port) override {
        return Record({1, port, 0, 0, nullptr, host});
    }
    int32_t RequestLogin(const Logon* logon) override { return Record({2, 0, 0, 0, logon, ""}); }
    int32_t RequestDisconnect() override { return Record({3}); }
    int32_t UnusedSlot4() override { return Record({4}); }
    int32_t UnusedSlot5() override { return Record({5}); }

protected:
    int32_t Record(const Call& call) {
        Calls.push_back(call);
        return Result;
    }
};

}  // namespace Testing
}  // namespace VendorApi
}  // namespace Norvane

#endif  // NORVANE_TESTS_VENDORAPI_SLOTRECORDING_H_
