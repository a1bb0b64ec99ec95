#pragma once
// One sheet of an in-memory workbook: cells, merged ranges, column widths, row heights, frozen panes and
// page set-up. Rows and columns are 0-based here; cellAddress() converts "D17"-style addresses.

#include "SheetMemory.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xlsx {

inline constexpr int MaxRows = 1048576; // rows of an .xlsx sheet
inline constexpr int MaxCols = 16384;   // columns of an .xlsx sheet
// Rows a continued sheet (Worksheet::setContinued) holds in memory before it is split for writing.
inline constexpr int ContinuedMaxRows = 1 << 30;

// Converts an A1-style address ("D17", "AA3") to 0-based (row, column); nullopt when malformed.
std::optional<std::pair<int, int>> cellAddress(const std::string& a1);

// One cell: a number, a text or no value, and a format. A sheet holds millions of cells, so a cell is
// kept small: a text of up to ShortText bytes is held in the cell itself, a longer one lives in the sheet
// that holds the cell.
class Cell {
public:
    static constexpr std::size_t ShortText = 8;
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text || m_kind == Kind::Short; }
    double number() const { return isNumber() ? m_number : 0.0; }
    // The text of a text cell (possibly empty); an empty text for a cell that holds none. Valid while the
    // cell is neither written nor moved.
    std::string_view text() const {
        if (m_kind == Kind::Short)
            return std::string_view(m_short, m_length);
        return m_kind == Kind::Text ? std::string_view(*m_text) : std::string_view();
    }
    int format() const { return m_format; } // index into the workbook's formats, -1 for the default

private:
    friend class Worksheet;
    friend class CellRow;
    // A slot of a row with no cell is Missing. All-zero bytes are a Missing slot, so fresh zeroed memory
    // holds empty rows without being written. Short: a text held in m_short (m_length bytes).
    enum class Kind : std::uint8_t { Missing = 0, Blank, Number, Text, Short };
    union {
        double m_number;
        std::string* m_text; // owned by the sheet
        char m_short[ShortText];
    };
    int m_format;
    Kind m_kind;
    std::uint8_t m_length;
};

// The cells of one row, indexed by column; a column without a cell holds nothing. The slots live in
// blocks that the sheet owns (a sheet holds millions of cells; one allocation per row or per cell would
// cost more than the cells).
class CellRow {
public:
    const Cell* at(int col) const {
        return col >= 0 && col < m_size && m_slots[col].m_kind != Cell::Kind::Missing ? &m_slots[col] : nullptr;
    }
    int size() const { return m_size; }   // one past the last column ever used
    int count() const { return m_count; } // cells held

private:
    friend class Worksheet;
    Cell* m_slots = nullptr;
    int m_size = 0;
    int m_room = 0;
    int m_count = 0;
};

struct MergedRange {
    int firstRow, firstCol, lastRow, lastCol;
    bool operator==(const MergedRange&) const = default;
};
// A sheet's merged ranges: hundreds of thousands on a very large sheet, in whole huge pages.
using MergedRanges = std::vector<MergedRange, ScratchAllocator<MergedRange>>;

enum class Paper { Default, A4, Letter };

struct PageSetup {
    bool stored = true; // false: no printer settings stored, the reader's defaults apply
    Paper paper = Paper::A4;
    bool landscape = false;
    // Margins in centimetres.
    double left = 2.0, right = 1.0, top = 1.0, bottom = 1.0;
    std::string footer; // Excel header/footer codes ("&C&P")
    // Printed scaled to fit this many pages across and down; 0 leaves that direction unscaled (as many
    // pages as the sheet needs). Both 0: printed at full size.
    int fitPagesWide = 0;
    int fitPagesTall = 0;
};

class SlotBlock;
struct SharedStore;
class RowPageStore;

// Texts of a sheet's cells, each at an address that stays while the store lives: a sheet holds millions of
// texts, kept in blocks of thousands (a deque's blocks hold sixteen, one allocation each). A store that has
// grown large takes blocks of 65,536 texts (2 MB) mapped for huge pages, as the sheet's cell slots do
// (SlotBlock): page by page, first writing the memory of millions of texts costs more than the texts.
class TextStore {
public:
    TextStore() = default;
    TextStore(TextStore&& o) noexcept { *this = std::move(o); }
    TextStore& operator=(TextStore&& o) noexcept {
        if (this != &o) {
            release();
            m_blocks = std::move(o.m_blocks);
            o.m_blocks.clear();
        }
        return *this;
    }
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    ~TextStore() { release(); }

    // A new text holding `text`.
    std::string& add(std::string_view text) {
        if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().size)
            grow();
        Block& b = m_blocks.back();
        std::string* s = ::new (static_cast<void*>(b.texts + b.used)) std::string(text);
        ++b.used;
        return *s;
    }
    bool empty() const { return m_blocks.empty(); }
    void clear() { release(); }

private:
    struct Block {
        std::string* texts = nullptr;
        std::size_t size = 0; // texts the block has room for
        std::size_t used = 0; // texts made in it, from its start
        bool mapped = false;
    };
    void grow();
    void release() noexcept;
    std::vector<Block> m_blocks;
};
class Worksheet;

// The rows of a sheet that hold or held a cell, in ascending order, as (index, row) pairs; a row may hold
// no cell once its cells are cleared. A view of the sheet: valid while the sheet is not written to.
class RowRange {
public:
    class iterator {
    public:
        std::pair<int, const CellRow&> operator*() const;
        iterator& operator++();
        bool operator==(const iterator& o) const { return m_row == o.m_row; }
        bool operator!=(const iterator& o) const { return m_row != o.m_row; }

    private:
        friend class RowRange;
        iterator(const Worksheet* sheet, int row) : m_sheet(sheet), m_row(row) {}
        const Worksheet* m_sheet;
        int m_row;
    };

    explicit RowRange(const Worksheet& sheet) : m_sheet(&sheet) {}
    iterator begin() const;
    iterator end() const;
    bool empty() const { return begin() == end(); }
    std::size_t size() const;
    // The row `row`; std::out_of_range when the sheet has none there.
    const CellRow& at(int row) const;
    // Index of the last row, -1 when there is none.
    int last() const;

private:
    const Worksheet* m_sheet;
};

class Worksheet {
public:
    explicit Worksheet(std::string name);
    Worksheet(const Worksheet& o);
    Worksheet(Worksheet&& o) noexcept;
    ~Worksheet();
    Worksheet& operator=(const Worksheet& o);
    Worksheet& operator=(Worksheet&& o) noexcept;

    const std::string& name() const { return m_name; }
    void rename(std::string name) { m_name = std::move(name); }

    // Setters return false, and store nothing, when the address lies outside the sheet's limits.
    bool setNumber(int row, int col, double value, int format = -1);
    bool setText(int row, int col, std::string_view value, int format = -1);
    bool setFormat(int row, int col, int format);
    // Formats `n` cells of one row from column `firstCol` on: formats[i] goes to column firstCol + i as
    // setFormat would put it, except KeepMissing, which leaves a missing cell missing and takes the format
    // of a present one away (-1). Each refused cell counts as one refused write.
    static constexpr int KeepMissing = -2;
    void setFormats(int row, int firstCol, const int* formats, int n);
    bool clear(int row, int col);
    // A1-style variants.
    bool setNumber(const std::string& a1, double value, int format = -1);
    bool setText(const std::string& a1, std::string_view value, int format = -1);

    const Cell* cell(int row, int col) const;
    const Cell* cell(const std::string& a1) const;
    // Rows by index, in ascending order; a row may hold no cell once its cells are cleared.
    RowRange rows() const { return RowRange(*this); }
    // The row `row`, nullptr when the sheet has none there.
    const CellRow* row(int row) const { return findRow(row); }

    // Merges a rectangle (inclusive); the value lives in its top-left cell. False when out of range
    // or when it overlaps an existing merged range.
    bool merge(int firstRow, int firstCol, int lastRow, int lastCol);
    bool merge(const std::string& firstA1, const std::string& lastA1);
    const MergedRanges& merges() const { return m_merges; }

    void setColumnWidth(int col, double widthChars) { m_colWidths[col] = widthChars; }
    const std::map<int, double>& columnWidths() const { return m_colWidths; }
    void setRowHeight(int row, double points) { m_rowHeights[row] = points; }
    const std::map<int, double>& rowHeights() const { return m_rowHeights; }

    // Freezes the rows above `rows` and the columns left of `cols`.
    void freeze(int rows, int cols) { m_freeze = {rows, cols}; }
    std::pair<int, int> frozen() const { return m_freeze; }

    void setHideGridlines(bool hide) { m_hideGridlines = hide; }
    bool hideGridlines() const { return m_hideGridlines; }

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }

    // A continued sheet takes rows past the last row of the format (up to ContinuedMaxRows);
    // Workbook::continueLongSheets moves them onto sheets of their own, each headed by a copy of the
    // `count` rows from `first` (0-based): the headings of the table that runs on.
    void setContinued(int first, int count);
    bool continued() const { return m_rowLimit > MaxRows; }
    // The heading rows given to setContinued: first row and count.
    std::pair<int, int> headingRows() const { return m_headings; }
    // Moves every row from `firstRow` on (cells, heights, merged ranges) into `to`, row `firstRow` becoming
    // row `toRow` there; a merged range across `firstRow` is cut in two. `to` must hold no row from `toRow`
    // on, and take the rows moved (setContinued). The cells keep their memory, which both sheets then share,
    // and so do most rows: `to` takes each whole page of its rows that lies in this sheet's row memory
    // as it stands (copying the rows of millions into fresh memory would cost more than the rest of the
    // move); the rows at the ends of the range and where that memory breaks are copied.
    void moveRowsFrom(int firstRow, Worksheet& to, int toRow);
    // Copies the `count` rows from `first` of `from` (cells, heights and the merged ranges wholly within them)
    // to the rows from `to` of this sheet, which must be empty there.
    void copyRows(const Worksheet& from, int first, int count, int to);

    // Index of the last row that holds a cell, -1 when the sheet is empty.
    int lastRow() const;
    // Number of writes refused because they fell outside the sheet's limits.
    long long refusedWrites() const { return m_refused; }

private:
    friend class RowRange;
    // Rows live in pages of PageRows, each made when one of its rows is first written: a sheet holds
    // millions of rows, which one allocation each would cost more than their cells. A row exists once
    // it has slots (size() > 0).
    static constexpr int PageShift = 10;
    static constexpr int PageRows = 1 << PageShift;
    bool inRange(int row, int col);
    // The row, its page made when missing.
    CellRow& rowAt(int row);
    struct PageDelete;
    // A new page of empty rows for page index `page` (from the heap for the first pages, else from
    // m_pageStore).
    std::unique_ptr<CellRow[], PageDelete> newPage(std::size_t page);
    // The page's memory as the sheet holds it from row `row` on, for a whole page of rows taken by another
    // sheet: nullptr unless rows row .. row + PageRows - 1 lie in pages of the sheet's row store that follow
    // one another in memory.
    CellRow* pageSpan(int row) const;
    // The row when it exists, else nullptr.
    const CellRow* findRow(int row) const {
        if (row < 0 || row >= m_rowEnd)
            return nullptr;
        const CellRow* page = m_pages[static_cast<std::size_t>(row >> PageShift)].get();
        const CellRow* r = page ? page + (row & (PageRows - 1)) : nullptr;
        return r && r->m_size > 0 ? r : nullptr;
    }
    // The first row that exists from `row` on; m_rowEnd when none.
    int nextRow(int row) const;
    // One past the last row that exists, found again from `bound` down after rows went.
    void settleRowEnd(int bound);
    // The cell, created when missing.
    Cell& take(int row, int col);
    // Writes a value, and the format when one is given, through the sheet's limits.
    template <class Value>
    bool store(int row, int col, const Value& value, int format);
    template <class Value>
    bool store(const std::string& a1, const Value& value, int format);
    // `n` free slots of the sheet's blocks, Missing.
    Cell* takeSlots(int n);
    void setCellText(Cell& c, std::string_view value);
    void copyCells(const Worksheet& o);
    // Starts the per-row index of the merged ranges again from m_merges (indexed when next needed).
    void indexMerges();
    // Adds the merged ranges not yet in the per-row index to it.
    void indexPendingMerges();

    // A page of rows either comes from the heap (deleted with its entry) or is cut from m_pageStore.
    struct PageDelete {
        bool heap = true;
        void operator()(CellRow* p) const {
            if (heap)
                delete[] p;
        }
    };
    using Page = std::unique_ptr<CellRow[], PageDelete>;

    std::string m_name;
    std::shared_ptr<RowPageStore> m_pageStore; // declared before m_pages: outlives its pages
    // Row stores of other sheets whose pages this sheet took (moveRowsFrom), kept while any sheet holds them.
    std::vector<std::shared_ptr<RowPageStore>> m_sharedPageStores;
    std::vector<Page> m_pages;
    int m_rowEnd = 0; // one past the last row that exists
    std::vector<std::unique_ptr<SlotBlock>> m_blocks;
    TextStore m_texts;                     // texts of the cells
    // Slots and texts of cells that moved between this sheet and others (moveRowsFrom), kept while any of
    // the sheets lives.
    std::vector<std::shared_ptr<SharedStore>> m_sharedStores;
    int m_blockSize = 0; // slots of the last block
    int m_blockFree = 0; // free slots at its end
    int m_width = 0; // columns of the widest row
    MergedRanges m_merges;
    // The merged ranges over each row, for the overlap test: m_mergeHead[row] is the first entry of the
    // row's list in m_mergeLinks (-1 for none); rows past the end of m_mergeHead have none.
    struct MergeLink {
        int merge; // index into m_merges
        int next;  // next entry of the same row, -1 at the end
    };
    std::vector<int, ScratchAllocator<int>> m_mergeHead;
    std::vector<MergeLink, ScratchAllocator<MergeLink>> m_mergeLinks;
    // The index holds the first m_indexed merged ranges only. Writers mostly merge row after row, each range
    // below every range before it, where no overlap can be: such ranges go into the index only once a range
    // comes that may overlap one (a very large sheet's index would otherwise take more memory and time than
    // its ranges).
    std::size_t m_indexed = 0;
    int m_mergeEnd = 0; // one past the last row of every merged range, 0 for none
    std::map<int, double> m_colWidths;
    std::map<int, double> m_rowHeights;
    std::pair<int, int> m_freeze{0, 0};
    bool m_hideGridlines = false;
    PageSetup m_page;
    long long m_refused = 0;
    int m_rowLimit = MaxRows;
    std::pair<int, int> m_headings{0, 0};
};

} // namespace xlsx
