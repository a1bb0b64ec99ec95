#include "Worksheet.h"
#include "SheetMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>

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
    if (row >= 0 && row < m_rowLimit && col >= 0 && col < MaxCols)
        return true;
    ++m_refused;
    return false;
}

// Slots for cells, in one zeroed allocation: zero bytes are Missing slots. A small block comes from the heap;
// a large one (a sheet of hundreds of thousands of cells) is mapped for huge pages (mapHuge).
class SlotBlock {
public:
    static_assert(std::is_trivially_copyable_v<Cell> && std::is_trivially_destructible_v<Cell>);
    explicit SlotBlock(int n) : m_bytes(static_cast<std::size_t>(n) * sizeof(Cell)) {
        if (m_bytes < HugePage) {
            m_slots = static_cast<Cell*>(std::calloc(static_cast<std::size_t>(n), sizeof(Cell)));
            if (!m_slots)
                throw std::bad_alloc();
            return;
        }
        m_bytes = wholeHugePages(m_bytes);
        m_slots = static_cast<Cell*>(mapHuge(m_bytes));
        m_mapped = true;
    }
    ~SlotBlock() {
        if (m_mapped)
            ::munmap(m_slots, m_bytes);
        else
            std::free(m_slots);
    }
    SlotBlock(const SlotBlock&) = delete;
    SlotBlock& operator=(const SlotBlock&) = delete;
    Cell* data() const { return m_slots; }

private:
    Cell* m_slots = nullptr;
    std::size_t m_bytes;
    bool m_mapped = false;
};

void TextStore::grow() {
    // Blocks double from 16 texts up to 4,096; from the 33rd block on (about 100,000 texts), 65,536 texts a
    // block, mapped.
    constexpr std::size_t HeapBlock = 4096, MappedFrom = 32, MappedBlock = HugePage / sizeof(std::string);
    Block b;
    if (m_blocks.size() >= MappedFrom) {
        b.size = MappedBlock;
        b.texts = static_cast<std::string*>(mapHuge(HugePage));
        b.mapped = true;
    } else {
        b.size = m_blocks.empty() ? 16 : std::min<std::size_t>(2 * m_blocks.back().size, HeapBlock);
        b.texts = static_cast<std::string*>(::operator new(b.size * sizeof(std::string)));
    }
    try {
        m_blocks.push_back(b);
    } catch (...) {
        if (b.mapped)
            ::munmap(b.texts, HugePage);
        else
            ::operator delete(b.texts);
        throw;
    }
}

void TextStore::release() noexcept {
    for (Block& b : m_blocks) {
        for (std::size_t i = 0; i < b.used; ++i)
            b.texts[i].~basic_string();
        if (b.mapped)
            ::munmap(b.texts, HugePage);
        else
            ::operator delete(b.texts);
    }
    m_blocks.clear();
}

// Pages of rows for a sheet of many rows, cut from blocks of 2 MB mapped for huge pages (mapHuge): the rows of
// a very large sheet take tens of megabytes, which a page of the system at a time would fault in.
class RowPageStore {
public:
    static constexpr std::size_t PageBytes = sizeof(CellRow) << 10;
    static_assert(PageBytes <= HugePage);
    RowPageStore() = default;
    RowPageStore(const RowPageStore&) = delete;
    RowPageStore& operator=(const RowPageStore&) = delete;
    ~RowPageStore() {
        for (void* b : m_blocks)
            ::munmap(b, HugePage);
    }
    // `rows` rows, each as a default CellRow.
    CellRow* take(int rows) {
        const std::size_t bytes = sizeof(CellRow) * static_cast<std::size_t>(rows);
        if (m_left < bytes) {
            m_blocks.reserve(m_blocks.size() + 1);
            m_next = static_cast<char*>(mapHuge(HugePage));
            m_blocks.push_back(m_next);
            m_left = HugePage;
        }
        auto* page = reinterpret_cast<CellRow*>(m_next);
        std::uninitialized_value_construct_n(page, rows);
        m_next += bytes;
        m_left -= bytes;
        return page;
    }

private:
    std::vector<void*> m_blocks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
};

// The cell memory of a sheet whose rows moved to another sheet (Worksheet::moveRowsFrom).
struct SharedStore {
    std::vector<std::unique_ptr<SlotBlock>> blocks;
    TextStore texts;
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
    m_mergeHead = o.m_mergeHead;
    m_mergeLinks = o.m_mergeLinks;
    m_indexed = o.m_indexed;
    m_mergeEnd = o.m_mergeEnd;
    m_colWidths = o.m_colWidths;
    m_rowHeights = o.m_rowHeights;
    m_freeze = o.m_freeze;
    m_hideGridlines = o.m_hideGridlines;
    m_page = o.m_page;
    m_refused = o.m_refused;
    m_width = o.m_width;
    m_rowLimit = o.m_rowLimit;
    m_headings = o.m_headings;
    return *this;
}

Worksheet& Worksheet::operator=(Worksheet&& o) noexcept {
    if (this == &o)
        return *this;
    m_name = std::move(o.m_name);
    m_pages = std::move(o.m_pages);
    m_pageStore = std::move(o.m_pageStore);
    m_sharedPageStores = std::move(o.m_sharedPageStores);
    o.m_sharedPageStores.clear();
    m_rowEnd = o.m_rowEnd;
    m_texts = std::move(o.m_texts); // the texts keep their addresses
    m_sharedStores = std::move(o.m_sharedStores);
    m_blocks = std::move(o.m_blocks);
    m_blockFree = o.m_blockFree;
    m_blockSize = o.m_blockSize;
    o.m_blocks.clear();
    o.m_blockFree = 0;
    o.m_blockSize = 0;
    m_merges = std::move(o.m_merges);
    m_mergeHead = std::move(o.m_mergeHead);
    m_mergeLinks = std::move(o.m_mergeLinks);
    m_indexed = o.m_indexed;
    m_mergeEnd = o.m_mergeEnd;
    o.m_merges.clear();
    o.m_mergeHead.clear();
    o.m_mergeLinks.clear();
    o.m_indexed = 0;
    o.m_mergeEnd = 0;
    m_colWidths = std::move(o.m_colWidths);
    m_rowHeights = std::move(o.m_rowHeights);
    m_freeze = o.m_freeze;
    m_hideGridlines = o.m_hideGridlines;
    m_page = std::move(o.m_page);
    m_refused = o.m_refused;
    m_width = o.m_width;
    m_rowLimit = o.m_rowLimit;
    m_headings = o.m_headings;
    o.m_pages.clear();
    o.m_rowEnd = 0;
    return *this;
}

Worksheet::Page Worksheet::newPage(std::size_t page) {
    // The first pages from the heap; a sheet of many rows takes the rest from mapped blocks.
    constexpr std::size_t HeapPages = 16;
    if (page < HeapPages)
        return Page(new CellRow[PageRows](), PageDelete{true});
    if (!m_pageStore)
        m_pageStore = std::make_shared<RowPageStore>();
    return Page(m_pageStore->take(PageRows), PageDelete{false});
}

CellRow& Worksheet::rowAt(int row) {
    const auto page = static_cast<std::size_t>(row >> PageShift);
    if (page >= m_pages.size())
        m_pages.resize(page + 1);
    if (!m_pages[page])
        m_pages[page] = newPage(page);
    m_rowEnd = std::max(m_rowEnd, row + 1);
    return m_pages[page][row & (PageRows - 1)];
}

CellRow* Worksheet::pageSpan(int row) const {
    const auto page = static_cast<std::size_t>(row >> PageShift);
    const int offset = row & (PageRows - 1);
    const auto inStore = [this](std::size_t p) {
        return p < m_pages.size() && m_pages[p] && !m_pages[p].get_deleter().heap;
    };
    if (row < 0 || !inStore(page))
        return nullptr;
    if (offset > 0 && (!inStore(page + 1) || m_pages[page + 1].get() != m_pages[page].get() + PageRows))
        return nullptr;
    return m_pages[page].get() + offset;
}

int Worksheet::nextRow(int row) const {
    row = std::max(row, 0);
    while (row < m_rowEnd) {
        const CellRow* page = m_pages[static_cast<std::size_t>(row >> PageShift)].get();
        if (!page) {
            row = (row | (PageRows - 1)) + 1;
            continue;
        }
        if (page[row & (PageRows - 1)].m_size > 0)
            return row;
        ++row;
    }
    return m_rowEnd;
}

void Worksheet::settleRowEnd(int bound) {
    m_rowEnd = std::min(m_rowEnd, std::max(bound, 0));
    while (m_rowEnd > 0 && !findRow(m_rowEnd - 1)) {
        const int r = m_rowEnd - 1;
        m_rowEnd = m_pages[static_cast<std::size_t>(r >> PageShift)] ? r : r & ~(PageRows - 1);
    }
    m_pages.resize(static_cast<std::size_t>((m_rowEnd + PageRows - 1) >> PageShift));
}

RowRange::iterator RowRange::begin() const {
    return iterator(m_sheet, m_sheet->nextRow(0));
}

RowRange::iterator RowRange::end() const {
    return iterator(m_sheet, m_sheet->m_rowEnd);
}

std::pair<int, const CellRow&> RowRange::iterator::operator*() const {
    return {m_row, *m_sheet->findRow(m_row)};
}

RowRange::iterator& RowRange::iterator::operator++() {
    m_row = m_sheet->nextRow(m_row + 1);
    return *this;
}

std::size_t RowRange::size() const {
    std::size_t n = 0;
    for (auto it = begin(); it != end(); ++it)
        ++n;
    return n;
}

const CellRow& RowRange::at(int row) const {
    const CellRow* r = m_sheet->findRow(row);
    if (!r)
        throw std::out_of_range("no row " + std::to_string(row));
    return *r;
}

int RowRange::last() const {
    int row = m_sheet->m_rowEnd - 1;
    while (row >= 0 && !m_sheet->findRow(row))
        --row;
    return row;
}

void Worksheet::copyCells(const Worksheet& o) {
    m_pages.clear();
    m_pageStore.reset();
    m_sharedPageStores.clear();
    m_rowEnd = 0;
    m_texts.clear();
    m_sharedStores.clear();
    m_blocks.clear();
    m_blockFree = 0;
    m_blockSize = 0;
    m_width = o.m_width;
    for (const auto& [row, cells] : o.rows()) {
        CellRow& r = rowAt(row);
        r.m_slots = takeSlots(cells.m_size);
        r.m_room = r.m_size = cells.m_size;
        r.m_count = cells.m_count;
        std::copy(cells.m_slots, cells.m_slots + cells.m_size, r.m_slots);
        for (int c = 0; c < r.m_size; ++c)
            if (r.m_slots[c].m_kind == Cell::Kind::Text)
                r.m_slots[c].m_text = &m_texts.add(*r.m_slots[c].m_text);
    }
}

Cell* Worksheet::takeSlots(int n) {
    if (n > m_blockFree) {
        // A new block, twice the last up to a limit: small sheets stay small, a very large one takes its
        // memory in blocks of 32 MB (see SlotBlock). What the previous block had left stays unused. Past
        // 128 KB the next block is a whole huge page at once (mapped, see SlotBlock): blocks of the heap from
        // 256 KB to 1 MB were cleared by calloc, in memory mostly faulted in a small page at a time.
        constexpr int HeapSlots = (128 << 10) / static_cast<int>(sizeof(Cell));
        constexpr int HugeSlots = static_cast<int>(HugePage / sizeof(Cell));
        int size = std::clamp(2 * m_blockSize, 256, 1 << 21);
        if (size > HeapSlots)
            size = std::max(size, HugeSlots);
        m_blockSize = std::max(n, size);
        m_blocks.push_back(std::make_unique<SlotBlock>(m_blockSize));
        m_blockFree = m_blockSize;
    }
    Cell* first = m_blocks.back()->data() + (m_blockSize - m_blockFree);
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
        Cell* moved = takeSlots(room);
        std::copy(r.m_slots, r.m_slots + r.m_size, moved); // the old slots are left unused
        r.m_slots = moved;
        r.m_room = room;
    }
    r.m_size = std::max(r.m_size, col + 1);
    Cell& c = r.m_slots[col];
    if (c.m_kind == Cell::Kind::Missing) {
        c.m_kind = Cell::Kind::Blank;
        c.m_format = -1;
        ++r.m_count;
    }
    return c;
}

void Worksheet::setCellText(Cell& c, std::string_view value) {
    if (value.size() <= Cell::ShortText) {
        // Held in the cell: a long text it held before stays in the sheet's store, unused.
        if (!value.empty())
            std::memcpy(c.m_short, value.data(), value.size());
        c.m_length = static_cast<std::uint8_t>(value.size());
        c.m_kind = Cell::Kind::Short;
    } else if (c.m_kind == Cell::Kind::Text) {
        *c.m_text = value;
    } else {
        c.m_text = &m_texts.add(value);
        c.m_kind = Cell::Kind::Text;
    }
}

template <class Value>
bool Worksheet::store(int row, int col, const Value& value, int format) {
    if (!inRange(row, col))
        return false;
    Cell& c = take(row, col);
    if constexpr (std::is_same_v<Value, double>) {
        c.m_number = value;
        c.m_kind = Cell::Kind::Number;
    } else {
        setCellText(c, value);
    }
    if (format >= 0)
        c.m_format = format;
    return true;
}

bool Worksheet::setNumber(int row, int col, double value, int format) { return store(row, col, value, format); }

bool Worksheet::setText(int row, int col, std::string_view value, int format) {
    return store(row, col, value, format);
}

bool Worksheet::setFormat(int row, int col, int format) {
    if (!inRange(row, col))
        return false;
    take(row, col).m_format = format;
    return true;
}

void Worksheet::setFormats(int row, int firstCol, const int* formats, int n) {
    if (n <= 0)
        return;
    const int last = firstCol + n - 1;
    if (row < 0 || row >= m_rowLimit || firstCol < 0 || last >= MaxCols) {
        // Cell by cell, so that what lies inside the sheet is still formatted and each refusal counted.
        for (int i = 0; i < n; ++i) {
            if (formats[i] != KeepMissing)
                setFormat(row, firstCol + i, formats[i]);
            else if (cell(row, firstCol + i))
                setFormat(row, firstCol + i, -1);
        }
        return;
    }
    // The row made wide enough once, when some cell of the run is to be created.
    int lastCreated = -1;
    for (int i = n - 1; i >= 0 && lastCreated < 0; --i)
        if (formats[i] != KeepMissing)
            lastCreated = firstCol + i;
    if (lastCreated >= 0)
        take(row, lastCreated);
    CellRow* r = lastCreated >= 0 ? &rowAt(row) : const_cast<CellRow*>(findRow(row));
    if (!r)
        return;
    // The row holds every column up to lastCreated now: cells are created in place (widening the sheet's
    // rows as take() does).
    for (int i = 0; i < n; ++i) {
        const int col = firstCol + i;
        if (col >= r->m_size)
            break; // only missing cells past the row's end are left: nothing to do
        Cell& c = r->m_slots[col];
        if (formats[i] != KeepMissing) {
            if (col < 256)
                m_width = std::max(m_width, col + 1);
            if (c.m_kind == Cell::Kind::Missing) {
                c.m_kind = Cell::Kind::Blank;
                ++r->m_count;
            }
            c.m_format = formats[i];
        } else if (c.m_kind != Cell::Kind::Missing) {
            c.m_format = -1;
        }
    }
}

bool Worksheet::clear(int row, int col) {
    CellRow* r = const_cast<CellRow*>(findRow(row));
    if (!r || col < 0 || col >= r->m_size || r->m_slots[col].m_kind == Cell::Kind::Missing)
        return false;
    r->m_slots[col].m_kind = Cell::Kind::Missing; // a text stays in the sheet's store, unused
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

bool Worksheet::setText(const std::string& a1, std::string_view value, int format) {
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
    if (firstRow >= m_mergeEnd) {
        // Below every merged range: nothing to overlap.
        m_merges.push_back({firstRow, firstCol, lastRow, lastCol});
        m_mergeEnd = lastRow + 1;
        return true;
    }
    // A sheet may hold very many merged ranges, each over a few rows: overlap is checked against the
    // ranges over each row of the new one, not against every range.
    indexPendingMerges();
    const int known = std::min(lastRow + 1, static_cast<int>(m_mergeHead.size()));
    for (int r = firstRow; r < known; ++r)
        for (int i = m_mergeHead[r]; i >= 0; i = m_mergeLinks[i].next) {
            const MergedRange& m = m_merges[m_mergeLinks[i].merge];
            if (m.firstCol <= lastCol && firstCol <= m.lastCol)
                return false;
        }
    if (static_cast<int>(m_mergeHead.size()) <= lastRow)
        m_mergeHead.resize(static_cast<std::size_t>(lastRow) + 1, -1);
    const int index = static_cast<int>(m_merges.size());
    m_merges.push_back({firstRow, firstCol, lastRow, lastCol});
    for (int r = firstRow; r <= lastRow; ++r) {
        m_mergeLinks.push_back({index, m_mergeHead[r]});
        m_mergeHead[r] = static_cast<int>(m_mergeLinks.size()) - 1;
    }
    m_indexed = m_merges.size();
    m_mergeEnd = std::max(m_mergeEnd, lastRow + 1);
    return true;
}

bool Worksheet::merge(const std::string& firstA1, const std::string& lastA1) {
    auto a = cellAddress(firstA1);
    auto b = cellAddress(lastA1);
    if (!a || !b)
        return false;
    return merge(a->first, a->second, b->first, b->second);
}

void Worksheet::setContinued(int first, int count) {
    m_rowLimit = ContinuedMaxRows;
    m_headings = {std::max(first, 0), std::max(count, 0)};
}

void Worksheet::indexMerges() {
    m_mergeHead.clear();
    m_mergeLinks.clear();
    m_indexed = 0;
    m_mergeEnd = 0;
    for (const MergedRange& m : m_merges)
        m_mergeEnd = std::max(m_mergeEnd, m.lastRow + 1);
}

void Worksheet::indexPendingMerges() {
    if (m_indexed == m_merges.size())
        return;
    if (static_cast<int>(m_mergeHead.size()) < m_mergeEnd)
        m_mergeHead.resize(static_cast<std::size_t>(m_mergeEnd), -1);
    for (std::size_t index = m_indexed; index < m_merges.size(); ++index)
        for (int r = m_merges[index].firstRow; r <= m_merges[index].lastRow; ++r) {
            m_mergeLinks.push_back({static_cast<int>(index), m_mergeHead[r]});
            m_mergeHead[r] = static_cast<int>(m_mergeLinks.size()) - 1;
        }
    m_indexed = m_merges.size();
}

namespace {

// Adds `store` to the stores a sheet keeps alive, unless it is there already.
template <class Store>
void keepOnce(std::vector<std::shared_ptr<Store>>& kept, const std::shared_ptr<Store>& store) {
    if (std::find(kept.begin(), kept.end(), store) == kept.end())
        kept.push_back(store);
}

} // namespace

void Worksheet::moveRowsFrom(int firstRow, Worksheet& to, int toRow) {
    if (&to == this)
        return;
    // The moved rows keep their slots and texts: the memory that holds them becomes a store that both
    // sheets keep, and this sheet's later cells go to fresh memory.
    if (!m_blocks.empty() || !m_texts.empty()) {
        auto store = std::make_shared<SharedStore>();
        store->blocks = std::move(m_blocks);
        store->texts = std::move(m_texts); // the texts keep their addresses
        m_blocks.clear();
        m_texts.clear();
        m_blockFree = 0;
        m_sharedStores.push_back(std::move(store));
    }
    for (const auto& store : m_sharedStores)
        keepOnce(to.m_sharedStores, store);

    const int shift = toRow - firstRow;
    firstRow = std::max(firstRow, 0);
    int last = m_rowEnd - 1; // the last row moved
    while (last >= firstRow && !findRow(last))
        --last;
    bool taken = false; // whether `to` took pages of this sheet's memory
    for (int page = (firstRow + shift) >> PageShift; last >= firstRow && page <= (last + shift) >> PageShift; ++page) {
        const int pageFirst = page << PageShift;
        const auto at = static_cast<std::size_t>(page);
        if (at >= to.m_pages.size())
            to.m_pages.resize(at + 1);
        // A whole page of `to` below toRow's: taken where it lies when its rows follow one another in the
        // row store (rows past the last one moved are empty there, as `to` needs them).
        if (pageFirst >= firstRow + shift && !to.m_pages[at]) {
            if (CellRow* span = pageSpan(pageFirst - shift)) {
                to.m_pages[at] = Page(span, PageDelete{false});
                taken = true;
                continue;
            }
        }
        const int from = std::max(pageFirst - shift, firstRow);
        const int end = std::min(pageFirst + PageRows - shift, last + 1);
        for (int row = nextRow(from); row < end; row = nextRow(row + 1)) {
            CellRow& cells = m_pages[static_cast<std::size_t>(row >> PageShift)][row & (PageRows - 1)];
            to.rowAt(row + shift) = cells;
            cells = CellRow{};
        }
    }
    if (last >= firstRow)
        to.m_rowEnd = std::max(to.m_rowEnd, last + shift + 1);
    if (taken) {
        // The rows taken stay where they are: the page that holds the first of them gets memory of its own
        // for the rows this sheet keeps, and the row stores are kept while either sheet lives.
        const auto page = static_cast<std::size_t>(firstRow >> PageShift);
        if ((firstRow & (PageRows - 1)) > 0 && page < m_pages.size() && m_pages[page] &&
            !m_pages[page].get_deleter().heap) {
            Page own = newPage(page);
            std::copy(m_pages[page].get(), m_pages[page].get() + (firstRow & (PageRows - 1)), own.get());
            m_pages[page] = std::move(own);
        }
        if (m_pageStore)
            keepOnce(to.m_sharedPageStores, m_pageStore);
        for (const auto& store : m_sharedPageStores)
            keepOnce(to.m_sharedPageStores, store);
    }
    settleRowEnd(firstRow);
    for (auto it = m_rowHeights.lower_bound(firstRow); it != m_rowHeights.end(); it = m_rowHeights.erase(it))
        to.m_rowHeights.insert_or_assign(it->first + shift, it->second);

    MergedRanges kept;
    for (const MergedRange& m : m_merges) {
        if (m.lastRow < firstRow) {
            kept.push_back(m);
            continue;
        }
        MergedRange moved = m;
        if (m.firstRow < firstRow) {
            // Across the cut: each side keeps its part (a single cell is no range).
            if (firstRow - 1 > m.firstRow || m.lastCol > m.firstCol)
                kept.push_back({m.firstRow, m.firstCol, firstRow - 1, m.lastCol});
            moved.firstRow = firstRow;
        }
        to.merge(moved.firstRow + shift, moved.firstCol, moved.lastRow + shift, moved.lastCol);
    }
    m_merges = std::move(kept);
    indexMerges();

    to.m_width = std::max(to.m_width, m_width);
}

void Worksheet::copyRows(const Worksheet& from, int first, int count, int to) {
    if (count <= 0)
        return;
    const int end = first + count;
    for (int at = from.nextRow(first); at < std::min(end, from.m_rowEnd); at = from.nextRow(at + 1)) {
        const CellRow& cells = *from.findRow(at);
        const int row = to + (at - first);
        for (int col = 0; col < cells.size(); ++col) {
            const Cell* c = cells.at(col);
            if (!c || !inRange(row, col))
                continue;
            Cell& d = take(row, col);
            if (c->isText()) {
                setCellText(d, c->text());
            } else if (c->isNumber()) {
                d.m_number = c->number();
                d.m_kind = Cell::Kind::Number;
            }
            d.m_format = c->format();
        }
    }
    for (auto it = from.m_rowHeights.lower_bound(first); it != from.m_rowHeights.end() && it->first < end; ++it)
        m_rowHeights[to + (it->first - first)] = it->second;
    for (const MergedRange& m : from.m_merges)
        if (m.firstRow >= first && m.lastRow < end)
            merge(to + (m.firstRow - first), m.firstCol, to + (m.lastRow - first), m.lastCol);
}

int Worksheet::lastRow() const {
    for (int row = m_rowEnd - 1; row >= 0; --row)
        if (const CellRow* r = findRow(row); r && r->count() > 0)
            return row;
    return -1;
}

} // namespace xlsx
