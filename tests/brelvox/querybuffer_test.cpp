// QueryBuffer and RowLoss: a row lost to an exception leaves its answer not
// whole, the rows gathered still come out, and the next answer starts whole.
#include "brelvox/v9.3.0.1_20160406/querybuffer.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "brelvox/v9.3.0.1_20160406/rowloss.h"

namespace Norvane {
namespace TradeApi {
namespace {

TEST(QueryBufferTest, ARowThatThrowsLeavesTheSetNotWholeUntilItIsTaken) {
    QueryBuffer<std::vector<int>> buffer;
    buffer.Add([](std::vector<int>& rows) { rows.push_back(1); });
    // Add catches the throw itself, since the test goes on to the next Add and still sees rows 1
    // and 3.
    buffer.Add([](std::vector<int>&) { throw std::bad_alloc(); });
    buffer.Add([](std::vector<int>& rows) { rows.push_back(3); });
    QueryBuffer<std::vector<int>>::Set set = buffer.Take();
    EXPECT_EQ(set.rows, (std::vector<int>{1, 3}));
    EXPECT_FALSE(set.whole);

    // Take cleared both the rows and the loss mark, so only row 4 is gathered and the set reads
    // whole.
    buffer.Add([](std::vector<int>& rows) { rows.push_back(4); });
    set = buffer.Take();
    EXPECT_EQ(set.rows, std::vector<int>{4});
    EXPECT_TRUE(set.whole);
}

TEST(QueryBufferTest, ForgettingStartsTheNextSetEmptyAndWhole) {
    QueryBuffer<std::vector<int>> buffer;
    buffer.Add([](std::vector<int>& rows) { rows.push_back(1); });
    buffer.Add([](std::vector<int>&) { throw std::bad_alloc(); });
    // Forget drops the loss mark along with row 1; if the mark were kept, the empty set taken next
    // would read not whole.
    buffer.Forget();
    const QueryBuffer<std::vector<int>>::Set set = buffer.Take();
    EXPECT_TRUE(set.rows.empty());
    EXPECT_TRUE(set.whole);
}

TEST(RowLossTest, KeepSaysWhetherTheRowMadeItAndTakeEndsTheAnswer) {
    RowLoss loss;
    int kept = 0;
    EXPECT_TRUE(loss.Keep([&] { ++kept; }));
    // Take answers whether a row was lost since the last Take and clears that: false before the
    // throw, true after it, false on the immediate second call.
    EXPECT_FALSE(loss.Take());
    // Keep swallows the exception and returns false; the next Keep still runs, so kept ends at 2.
    EXPECT_FALSE(loss.Keep([] { throw std::bad_alloc(); }));
    EXPECT_TRUE(loss.Keep([&] { ++kept; }));
    EXPECT_TRUE(loss.Take());
    EXPECT_FALSE(loss.Take());
    EXPECT_EQ(kept, 2);
}

}  // namespace
}  // namespace TradeApi
}  // namespace Norvane
