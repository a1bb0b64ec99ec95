#include "Worksheet.h"

#include <algorithm>

namespace xlsx {

std::optional<std::pair<int, int>> cellAddress(const std::string& a1) {
    std::size_t i = 0;
    long long col = 0;
    while (i < a1.size() && ((a1[i] >= 'A' && a1[i] <= 'Z') || (a1[i] >= 'a' && a1[i] <= 'z'))) {
        char c = static_cast<char>(a1[i] & ~0x20);
        col = col * 26 + (c - 'A' + 1);
        if (col > MaxCols)
            return std::nullopt;
        ++i;
    }
    if (i == 0 || i == a1.size())
        return std::nullopt;
    long long row = 0;
    for (; i < a1.size(); ++i) {
        if (a1[i] < '0' || a1[i] > '9')
            return std::nullopt;
        row = row * 10 + (a1[i] - '0');
        if (row > MaxRows)
            return std::nullopt;
    }
    if (row == 0)
        return std::nullopt;
    return std::make_pair(static_cast<int>(row - 1), static_cast<int>(col - 1));
}

bool Worksheet::inRange(int row, int col) {
    if (row >= 0 && row < MaxRows && col >= 0 && col < MaxCols)
        return true;
    ++m_refused;
    return false;
}

bool Worksheet::setNumber(int row, int col, double value, int format) {
    if (!inRange(row, col))
        return false;
    Cell& c = m_cells[{row, col}];
    c.value = value;
    if (format >= 0)
        c.format = format;
    return true;
}

bool Worksheet::setText(int row, int col, const std::string& value, int format) {
    if (!inRange(row, col))
        return false;
    Cell& c = m_cells[{row, col}];
    c.value = value;
    if (format >= 0)
        c.format = format;
    return true;
}

bool Worksheet::setFormat(int row, int col, int format) {
    if (!inRange(row, col))
        return false;
    m_cells[{row, col}].format = format;
    return true;
}

bool Worksheet::clear(int row, int col) { return m_cells.erase({row, col}) > 0; }

bool Worksheet::setNumber(const std::string& a1, double value, int format) {
    auto rc = cellAddress(a1);
    if (!rc) {
        ++m_refused;
        return false;
    }
    return setNumber(rc->first, rc->second, value, format);
}

bool Worksheet::setText(const std::string& a1, const std::string& value, int format) {
    auto rc = cellAddress(a1);
    if (!rc) {
        ++m_refused;
        return false;
    }
    return setText(rc->first, rc->second, value, format);
}

const Cell* Worksheet::cell(int row, int col) const {
    auto it = m_cells.find({row, col});
    return it == m_cells.end() ? nullptr : &it->second;
}

const Cell* Worksheet::cell(const std::string& a1) const {
    auto rc = cellAddress(a1);
    return rc ? cell(rc->first, rc->second) : nullptr;
}

bool Worksheet::merge(int firstRow, int firstCol, int lastRow, int lastCol) {
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    if (firstCol > lastCol)
        std::swap(firstCol, lastCol);
    if (!inRange(firstRow, firstCol) || !inRange(lastRow, lastCol))
        return false;
    if (firstRow == lastRow && firstCol == lastCol)
        return false;
    // Merged ranges are small and a sheet may hold very many of them: overlap is checked cell by cell
    // against the cells already merged, not range by range.
    const auto key = [](int r, int c) { return static_cast<long long>(r) * MaxCols + c; };
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            if (m_mergedCells.count(key(r, c)))
                return false;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            m_mergedCells.insert(key(r, c));
    m_merges.push_back({firstRow, firstCol, lastRow, lastCol});
    return true;
}

bool Worksheet::merge(const std::string& firstA1, const std::string& lastA1) {
    auto a = cellAddress(firstA1);
    auto b = cellAddress(lastA1);
    if (!a || !b)
        return false;
    return merge(a->first, a->second, b->first, b->second);
}

int Worksheet::lastRow() const { return m_cells.empty() ? -1 : m_cells.rbegin()->first.first; }

} // namespace xlsx
