/*
 * Builds aligned text tables. The constructor fixes the columns, and AddRow pads or cuts each row
 * to their count. Text measures each column as its widest cell or header, then writes the header
 * and the rows with the same padding rule. Amount and Whole make the cell texts for numbers.
 */
#include "examples/tables.h"

#include <algorithm>
#include <cstdio>

Table::Table(std::vector<Column> columns) : columns_(std::move(columns)) {}

void Table::AddRow(std::vector<std::string> cells) {
    // Every row is exactly as long as columns_, so Text can index widths and cells by column
    // without a bounds check.
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

std::string Table::Text() const {
    std::vector<size_t> widths;
    for (const Column& column : columns_) {
        widths.push_back(column.header.size());
    }
    for (const std::vector<std::string>& row : rows_) {
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    auto line = [&](auto cellAt) {
        std::string text;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const std::string& cell = cellAt(i);
            // Never negative, since widths[i] is at least this cell's size. Example: width 5 and
            // cell "ab" give three spaces, so "ab   " on the left or "   ab" on the right.
            std::string padding(widths[i] - cell.size(), ' ');
            text += i == 0 ? "" : "  ";
            text += columns_[i].align == Align::Right ? padding + cell : cell + padding;
        }
        // Cuts the spaces that a left-aligned last column or empty cells leave. On an all-space
        // line, npos + 1 wraps to 0 and the whole text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return text + "\n";
    };
    std::string text = line([&](size_t i) -> const std::string& { return columns_[i].header; });
    for (const std::vector<std::string>& row : rows_) {
        text += line([&](size_t i) -> const std::string& { return row[i]; });
    }
    return text;
}

std::string Amount(double value) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

std::string Whole(int64_t value) {
    return std::to_string(value);
}
