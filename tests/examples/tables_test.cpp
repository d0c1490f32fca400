/*
 * Tests Table, which lays out rows of text in columns, and the Amount and Whole number formatters.
 * Each column is as wide as its widest cell, header included, with two spaces between columns and
 * alignment as declared. Rows are cut or padded to the column count, and trailing spaces are
 * trimmed from each line.
 */
#include "examples/tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(TablesTest, ColumnsTakeTheirWidestCellAndAlignAsDeclared) {
    Table table({{"name", Align::Left}, {"qty", Align::Right}, {"note", Align::Left}});
    table.AddRow({"copper", "2", "a"});
    table.AddRow({"au", "1250", "longer note"});
    // "copper" sets the first width to 6 and "1250" the second to 4. So the header is "name"
    // padded to 6, two spaces, then "qty" right-aligned in 4, which gives five spaces between the
    // words.
    EXPECT_EQ(table.Text(),
              "name     qty  note\n"
              "copper     2  a\n"
              "au      1250  longer note\n");
}

TEST(TablesTest, RowsAreCutOrFilledToTheColumnsAndNoLineEndsInSpaces) {
    struct Case {
        const char* label;
        std::vector<std::string> cells;
        std::string text;
    };
    // Missing cells are blank and extra ones are dropped. In the last case "wider-than" widens the
    // right column to 10, so the header pads "right" with 5 spaces after the 4 + 2 of "left".
    const Case cases[] = {
        {"short row", {"x"}, "left  right\nx\n"},
        {"empty row", {}, "left  right\n\n"},
        {"long row", {"x", "y", "dropped"}, "left  right\nx         y\n"},
        {"wide right cell", {"", "wider-than"}, "left       right\n      wider-than\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Table table({{"left", Align::Left}, {"right", Align::Right}});
        table.AddRow(c.cells);
        EXPECT_EQ(table.Text(), c.text);
    }
}

TEST(TablesTest, AHeaderAloneIsOneLine) {
    Table table({{"a", Align::Right}, {"bb", Align::Left}});
    EXPECT_EQ(table.Text(), "a  bb\n");
}

TEST(TablesTest, CellTextsOfNumbers) {
    struct Case {
        double amount;
        const char* text;
    };
    // Amounts always show two decimals, with no thousands separators.
    const Case amounts[] = {
        {0.0, "0.00"},         {50010.0, "50010.00"},     {-50.0, "-50.00"},
        {49900.5, "49900.50"}, {1000000.0, "1000000.00"},
    };
    for (const Case& c : amounts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Amount(c.amount), c.text);
    }
    EXPECT_EQ(Whole(0), "0");
    EXPECT_EQ(Whole(-2), "-2");
    // Whole covers the full int64 range.
    EXPECT_EQ(Whole(INT64_MAX), "9223372036854775807");
}

}  // namespace
