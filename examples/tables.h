// Small aligned text tables: a header line and one line per row, each column
// as wide as its widest cell, numbers aligned on the right.
#ifndef NORVANE_EXAMPLES_TABLES_H_
#define NORVANE_EXAMPLES_TABLES_H_

#include <cstdint>
#include <string>
#include <vector>

enum class Align { Left, Right };

struct Column {
    std::string header;
    Align align;
};

class Table {
public:
    explicit Table(std::vector<Column> columns);

    // A row with fewer cells than columns leaves the last ones empty; extra
    // cells are dropped.
    void AddRow(std::vector<std::string> cells);

    // The header and the rows, columns two spaces apart, every line ending in
    // "\n" and none in spaces.
    std::string Text() const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Cell texts: a price or amount with two decimals, a whole number.
std::string Amount(double value);
std::string Whole(int64_t value);

#endif  // NORVANE_EXAMPLES_TABLES_H_
