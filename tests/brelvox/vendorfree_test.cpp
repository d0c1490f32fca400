// VendorFree: a refusable free is refused exactly when the frees registered
// before it and its own would wait for one another for good; a required
// free is never refused, and frees that only wait one way pass. Each free
// runs on a thread of its own inside the callbacks its case names, and stays
// registered until the case ends, so the registry holds what the case says
// when the next one registers.
#include "brelvox/v9.3.0.1_20160406/vendorfree.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/callbackframe.h"
#include "heldcall.h"

namespace Norvane {
namespace TradeApi {
namespace {

// Adapters, by the addresses the library uses to tell them apart.
const int kA = 0, kB = 0, kC = 0;
const void* const A = &kA;
const void* const B = &kB;
const void* const C = &kC;

struct Free {
    std::vector<const void*> inside;  // the callbacks its thread is in, outermost first
    const void* frees;
    VendorFree::Kind kind = VendorFree::Kind::Refusable;
};

// One free on a thread of its own, registered until Finish().
class FreeThread {
public:
    explicit FreeThread(const Free& free)
        : thread_([this, free] {
              std::vector<std::unique_ptr<CallbackFrame>> frames;
              for (const void* adapter : free.inside) {
                  frames.push_back(std::make_unique<CallbackFrame>(adapter));
              }
              {
                  VendorFree registration(free.frees, free.kind);
                  refused_ = registration.Refused();
                  registered_.Set();
                  finish_.Wait();
              }
              while (!frames.empty()) {
                  frames.pop_back();  // innermost first
              }
          }) {
        registered_.Wait();
    }
    ~FreeThread() {
        finish_.Set();
        thread_.join();
    }
    bool Refused() const { return refused_; }

private:
    bool refused_ = false;
    Testing::Signal registered_;
    Testing::Signal finish_;
    std::thread thread_;
};

TEST(VendorFreeTest, ARefusableFreeIsRefusedExactlyWhenItClosesACycleOfWaits) {
    using Kind = VendorFree::Kind;
    struct Case {
        const char* name;
        std::vector<Free> frees;  // registered in this order
        std::vector<bool> refused;
    };
    const Case cases[] = {
        {"two adapters closing each other from their vendor threads",
         {{{B}, A}, {{A}, B}},
         {false, true}},
        {"one way only: the second waits for the first, not back",
         {{{B}, A}, {{C}, B}},
         {false, false}},
        {"three adapters in a ring", {{{C}, A}, {{A}, B}, {{B}, C}}, {false, false, true}},
        {"a ring of three, but the last thread is not in the first's callbacks",
         {{{C}, A}, {{A}, B}, {{}, C}},
         {false, false, false}},
        {"a free from inside its own adapter's callback: the vendor never waits for it",
         {{{A}, A}, {{A}, B}},
         {false, false}},
        {"a thread inside several callbacks, one of them the cycle's",
         {{{C, B}, A}, {{A}, B}},
         {false, true}},
        {"a required free closes the cycle and is not refused",
         {{{B}, A}, {{A}, B, Kind::Required}},
         {false, false}},
        {"a host thread frees: nothing waits for it", {{{}, A}, {{A}, B}}, {false, false}},
        {"nothing to free", {{{B}, A}, {{A}, nullptr}}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FreeThread>> threads;
        for (size_t i = 0; i < c.frees.size(); ++i) {
            threads.push_back(std::make_unique<FreeThread>(c.frees[i]));
            EXPECT_EQ(threads.back()->Refused(), c.refused[i]) << "free " << i;
        }
        int32_t registered = 0;
        for (size_t i = 0; i < c.frees.size(); ++i) {
            registered += !c.refused[i] && c.frees[i].frees != nullptr;
        }
        EXPECT_EQ(VendorFree::UnderWay(), registered);
        threads.clear();
        EXPECT_EQ(VendorFree::UnderWay(), 0);
    }
}

// Once the first free has returned, the crosswise one waits for nothing.
TEST(VendorFreeTest, AFreeThatEndedIsNoLongerWaitedFor) {
    auto first = std::make_unique<FreeThread>(Free{{B}, A});
    EXPECT_TRUE(FreeThread(Free{{A}, B}).Refused());
    first.reset();
    EXPECT_FALSE(FreeThread(Free{{A}, B}).Refused());
}

// End() ends the registration before the object goes out of scope.
TEST(VendorFreeTest, EndLeavesTheRegistryAtOnce) {
    CallbackFrame insideB(B);
    VendorFree free(A, VendorFree::Kind::Refusable);
    ASSERT_FALSE(free.Refused());
    EXPECT_EQ(VendorFree::UnderWay(), 1);
    free.End();
    EXPECT_EQ(VendorFree::UnderWay(), 0);
    EXPECT_FALSE(FreeThread(Free{{A}, B}).Refused());
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
