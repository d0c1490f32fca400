// The virtual-table slot of a virtual member function, for the tests that pin
// the slots of the interfaces a host or a vendor library binds by slot. The
// adapter, the stand-ins and the tests are all compiled from the same header,
// so a reordered declaration moves every one of them alike and no call through
// the interface can see it; only the slot numbers written down here can.
//
// Under the Itanium C++ ABI, which GCC, Clang and MinGW-w64 share (every build
// of this project), a pointer to member function is two words {ptr, adj}: for
// a virtual function ptr holds 1 plus the byte offset of its slot in the
// virtual table, and adj is 0 for a member of the class itself. The pointer's
// bits cannot be read in a constant expression (std::bit_cast refuses pointers
// to members), so the slots are checked when the tests run.
#ifndef NORVANE_TESTS_VTABLESLOT_H_
#define NORVANE_TESTS_VTABLESLOT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#ifdef _MSC_VER
#error "vtableslot.h reads Itanium C++ ABI member pointers; MSVC lays them out otherwise"
#endif

namespace Norvane {
namespace Testing {

// What SlotOf answers for a member that is not virtual.
constexpr size_t kNotVirtual = static_cast<size_t>(-1);

// The slot index of `member`. Naming the function type pins the member's
// parameter list as well: SlotOf<void(int)>(&Class::Member) compiles only
// while Member is declared exactly so.
template <class Function, class Class>
size_t SlotOf(Function Class::*member) {
    static_assert(std::is_function<Function>::value, "a pointer to member function");
    struct Words {
        uintptr_t ptr;
        ptrdiff_t adj;
    };
    static_assert(sizeof(member) == sizeof(Words), "an Itanium pointer to member function");
    Words words;
    std::memcpy(&words, &member, sizeof(words));
    if ((words.ptr & 1u) == 0 || words.adj != 0) {
        return kNotVirtual;
    }
    return static_cast<size_t>((words.ptr - 1) / sizeof(void*));
}

// How many slots the virtual table of `Class` holds: a class derived from it
// alone puts its own first virtual function in the slot right behind them.
template <class Class>
size_t SlotCountOf() {
    struct Probe : Class {
        virtual void FirstSlotBehind() = 0;

    protected:
        ~Probe() = default;
    };
    return SlotOf(&Probe::FirstSlotBehind);
}

// One virtual operation: its name, the slot it holds, the slot it must hold.
struct SlotRow {
    const char* name;
    size_t slot;
    size_t expected;
};

// Every operation of `Class` in its slot. The rows are written in slot order
// from `firstSlot` on (the slots before it belong to a virtual destructor), and
// there is a row for every slot the class has, so a new operation needs its
// row too.
template <class Class, size_t N>
void ExpectSlots(const SlotRow (&rows)[N], size_t firstSlot = 0) {
    for (size_t i = 0; i < N; ++i) {
        EXPECT_EQ(rows[i].expected, firstSlot + i)
            << "table row " << i << " (" << rows[i].name << ") out of slot order";
        EXPECT_EQ(rows[i].slot, rows[i].expected) << rows[i].name << " left its slot";
    }
    EXPECT_EQ(SlotCountOf<Class>(), firstSlot + N) << "slots without a row, or rows too many";
}

}  // namespace Testing
}  // namespace Norvane

#endif  // NORVANE_TESTS_VTABLESLOT_H_
