/*
 * Lays a rectangular block of one sheet onto another at a shifted place. The format route reads
 * the block into a pattern held relative to its top-left cell, then writes that pattern out, so
 * one reading serves many destinations. The whole-copy route reads source cells as it writes, then
 * carries over the merged areas and finally the column widths.
 */
#include "WorkbookRangeCopy.h"

namespace kp::design {
namespace {

// The shift is the destination corner less the block's corner: a block starting at row 4, column 2
// and laid at row 10, column 0 moves by +6 and -2, so a merge over rows 4-5, columns 2-3 lands on
// rows 10-11, columns 0-1.
void copyMerges(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    const int dr = dstRow - from.firstRow;
    const int dc = dstCol - from.firstCol;
    for (const xlsx::MergedRange& m : src.merges()) {
        // An area that reaches outside the block is left out whole, not clipped to it.
        bool inside = m.firstRow >= from.firstRow && m.lastRow <= from.lastRow && m.firstCol >= from.firstCol &&
                      m.lastCol <= from.lastCol;
        if (inside)
            dst.merge(m.firstRow + dr, m.firstCol + dc, m.lastRow + dr, m.lastCol + dc);
    }
}

} // namespace

FormatPattern::FormatPattern(const xlsx::Worksheet& src, const CellRange& from)
    : m_rows(from.rows()), m_cols(from.cols()) {
    m_formats.reserve(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
            // Every position gets an entry, even without a cell: apply() finds a row by its
            // offset, so a skipped entry would shift all the formats after it.
            const xlsx::Cell* s = src.cell(from.firstRow + r, from.firstCol + c);
            m_formats.push_back(s ? s->format() : xlsx::Worksheet::KeepMissing);
        }
    for (const xlsx::MergedRange& m : src.merges())
        if (m.firstRow >= from.firstRow && m.lastRow <= from.lastRow && m.firstCol >= from.firstCol &&
            m.lastCol <= from.lastCol)
            m_merges.push_back({m.firstRow - from.firstRow, m.firstCol - from.firstCol, m.lastRow - from.firstRow,
                                m.lastCol - from.firstCol});
}

// Patterns taken from different places can be equal, since merges are stored relative to the
// block; they must also stand in the same order.
bool FormatPattern::sameAs(const FormatPattern& o) const {
    return m_rows == o.m_rows && m_cols == o.m_cols && m_formats == o.m_formats && m_merges == o.m_merges;
}

void FormatPattern::apply(xlsx::Worksheet& dst, int dstRow, int dstCol) const {
    // Row r starts at entry r * m_cols: with 5 columns, row 2 is entries 10 to 14.
    for (int r = 0; r < m_rows; ++r)
        dst.setFormats(dstRow + r, dstCol, m_formats.data() + static_cast<std::size_t>(r) * m_cols, m_cols);
    for (const xlsx::MergedRange& m : m_merges)
        dst.merge(m.firstRow + dstRow, m.firstCol + dstCol, m.lastRow + dstRow, m.lastCol + dstCol);
}

void copyFormats(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    FormatPattern(src, from).apply(dst, dstRow, dstCol);
}

void copyAll(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    for (int r = 0; r < from.rows(); ++r) {
        for (int c = 0; c < from.cols(); ++c) {
            const xlsx::Cell* s = src.cell(from.firstRow + r, from.firstCol + c);
            const int row = dstRow + r;
            const int col = dstCol + c;
            // Unlike copyFormats, a missing source cell wipes the value already at the
            // destination.
            if (!s) {
                dst.clear(row, col);
                continue;
            }
            if (s->isNumber())
                dst.setNumber(row, col, s->number());
            else if (s->isText())
                dst.setText(row, col, s->text());
            else
                dst.clear(row, col);
            dst.setFormat(row, col, s->format());
        }
    }
    copyMerges(src, from, dst, dstRow, dstCol);
    // A column without an entry in the source leaves the destination's width as it was.
    const auto& widths = src.columnWidths();
    for (int c = 0; c < from.cols(); ++c) {
        auto it = widths.find(from.firstCol + c);
        if (it != widths.end())
            dst.setColumnWidth(dstCol + c, it->second);
    }
}

} // namespace kp::design
