#include "Worksheet.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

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

// Slots for cells, in one allocation. A large block is laid on huge pages where the system offers them: a
// big sheet fills hundreds of megabytes of slots, and faulting them in page by page costs more than
// writing them.
class SlotBlock {
public:
    explicit SlotBlock(int n) : m_n(n) {
        const std::size_t bytes = sizeof(CellSlot) * static_cast<std::size_t>(n);
        if (bytes >= HugePage) {
            m_bytes = (bytes + HugePage - 1) / HugePage * HugePage;
            m_p = std::aligned_alloc(HugePage, m_bytes);
            if (m_p)
                ::madvise(m_p, m_bytes, MADV_HUGEPAGE);
        }
        if (!m_p)
            m_p = ::operator new(bytes, std::align_val_t(alignof(CellSlot)));
        else
            m_aligned = true;
        m_slots = static_cast<CellSlot*>(m_p);
        std::uninitialized_value_construct_n(m_slots, n);
    }
    ~SlotBlock() {
        std::destroy_n(m_slots, m_n);
        if (m_aligned)
            std::free(m_p);
        else
            ::operator delete(m_p, std::align_val_t(alignof(CellSlot)));
    }
    SlotBlock(const SlotBlock&) = delete;
    SlotBlock& operator=(const SlotBlock&) = delete;
    CellSlot* data() const { return m_slots; }

private:
    static constexpr std::size_t HugePage = 2u << 20;
    int m_n;
    std::size_t m_bytes = 0;
    void* m_p = nullptr;
    bool m_aligned = false;
    CellSlot* m_slots = nullptr;
};

Worksheet::Worksheet(std::string name) : m_name(std::move(name)) {}
Worksheet::Worksheet(const Worksheet& o) { *this = o; }
Worksheet::Worksheet(Worksheet&& o) noexcept { *this = std::move(o); }
Worksheet::~Worksheet() = default;

Worksheet& Worksheet::operator=(const Worksheet& o) {
    if (this == &o)
        return *this;
    m_name = o.m_name;
    copyCells(o);
    m_merges = o.m_merges;
    m_mergedCells = o.m_mergedCells;
    m_colWidths = o.m_colWidths;
    m_rowHeights = o.m_rowHeights;
    m_freeze = o.m_freeze;
    m_hideGridlines = o.m_hideGridlines;
    m_page = o.m_page;
    m_refused = o.m_refused;
    m_width = o.m_width;
    m_lastIndex = -1;
    m_last = nullptr;
    return *this;
}

Worksheet& Worksheet::operator=(Worksheet&& o) noexcept {
    if (this == &o)
        return *this;
    m_name = std::move(o.m_name);
    m_rows = std::move(o.m_rows);
    m_blocks = std::move(o.m_blocks);
    m_blockFree = o.m_blockFree;
    m_blockSize = o.m_blockSize;
    o.m_blocks.clear();
    o.m_blockFree = 0;
    o.m_blockSize = 0;
    m_merges = std::move(o.m_merges);
    m_mergedCells = std::move(o.m_mergedCells);
    m_colWidths = std::move(o.m_colWidths);
    m_rowHeights = std::move(o.m_rowHeights);
    m_freeze = o.m_freeze;
    m_hideGridlines = o.m_hideGridlines;
    m_page = std::move(o.m_page);
    m_refused = o.m_refused;
    m_width = o.m_width;
    m_lastIndex = -1;
    m_last = nullptr;
    o.m_rows.clear();
    o.m_lastIndex = -1;
    o.m_last = nullptr;
    return *this;
}

CellRow& Worksheet::rowAt(int row) {
    if (row != m_lastIndex || !m_last) {
        m_last = &m_rows[row];
        m_lastIndex = row;
    }
    return *m_last;
}

void Worksheet::copyCells(const Worksheet& o) {
    m_rows.clear();
    m_blocks.clear();
    m_blockFree = 0;
    m_blockSize = 0;
    m_width = o.m_width;
    for (const auto& [row, cells] : o.m_rows) {
        CellRow& r = m_rows[row];
        if (cells.m_size == 0)
            continue;
        r.m_slots = slots(cells.m_size);
        r.m_room = r.m_size = cells.m_size;
        r.m_count = cells.m_count;
        std::copy(cells.m_slots, cells.m_slots + cells.m_size, r.m_slots);
    }
}

CellSlot* Worksheet::slots(int n) {
    if (n > m_blockFree) {
        // A new block, twice the last up to a limit: small sheets stay small. What the previous block had
        // left stays unused.
        m_blockSize = std::max(n, std::clamp(2 * m_blockSize, 256, 65536));
        m_blocks.push_back(std::make_unique<SlotBlock>(m_blockSize));
        m_blockFree = m_blockSize;
    }
    CellSlot* first = m_blocks.back()->data() + (m_blockSize - m_blockFree);
    m_blockFree -= n;
    return first;
}

Cell& Worksheet::take(int row, int col) {
    // Rows of the sheets written here are a few dozen columns wide; a far column does not widen every row.
    if (col < 256)
        m_width = std::max(m_width, col + 1);
    CellRow& r = rowAt(row);
    if (col >= r.m_room) {
        const int room = std::max({col + 1, m_width, 2 * r.m_room});
        CellSlot* moved = slots(room);
        for (int c = 0; c < r.m_size; ++c) {
            moved[c] = std::move(r.m_slots[c]);
            r.m_slots[c].reset();
        }
        r.m_slots = moved;
        r.m_room = room;
    }
    r.m_size = std::max(r.m_size, col + 1);
    CellSlot& c = r.m_slots[col];
    if (!c) {
        c.emplace();
        ++r.m_count;
    }
    return *c;
}

const CellRow* Worksheet::findRow(int row) const {
    if (row == m_lastIndex && m_last)
        return m_last;
    auto it = m_rows.find(row);
    if (it == m_rows.end())
        return nullptr;
    m_last = const_cast<CellRow*>(&it->second);
    m_lastIndex = row;
    return m_last;
}

template <class Value>
bool Worksheet::store(int row, int col, const Value& value, int format) {
    if (!inRange(row, col))
        return false;
    Cell& c = take(row, col);
    c.value = value;
    if (format >= 0)
        c.format = format;
    return true;
}

bool Worksheet::setNumber(int row, int col, double value, int format) { return store(row, col, value, format); }

bool Worksheet::setText(int row, int col, const std::string& value, int format) {
    return store(row, col, value, format);
}

bool Worksheet::setFormat(int row, int col, int format) {
    if (!inRange(row, col))
        return false;
    take(row, col).format = format;
    return true;
}

bool Worksheet::clear(int row, int col) {
    CellRow* r = const_cast<CellRow*>(findRow(row));
    if (!r || col < 0 || col >= r->m_size || !r->m_slots[col])
        return false;
    r->m_slots[col].reset();
    --r->m_count;
    return true;
}

template <class Value>
bool Worksheet::store(const std::string& a1, const Value& value, int format) {
    auto rc = cellAddress(a1);
    if (!rc) {
        ++m_refused;
        return false;
    }
    return store(rc->first, rc->second, value, format);
}

bool Worksheet::setNumber(const std::string& a1, double value, int format) { return store(a1, value, format); }

bool Worksheet::setText(const std::string& a1, const std::string& value, int format) {
    return store(a1, value, format);
}

const Cell* Worksheet::cell(int row, int col) const {
    const CellRow* r = findRow(row);
    return r ? r->at(col) : nullptr;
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

int Worksheet::lastRow() const {
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it)
        if (it->second.count() > 0)
            return it->first;
    return -1;
}

} // namespace xlsx
