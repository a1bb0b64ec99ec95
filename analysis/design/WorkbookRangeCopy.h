#pragma once
// Copies of a block of cells from one sheet onto another, the two ways the results workbook uses them:
// the format rows of the sheet "temp" are laid onto the rows a writer fills (formats and merged areas
// only, the values already written stay), and header blocks are copied whole (texts, formats, merged
// areas and the widths of the source columns).

#include "WorkbookStyles.h"

#include "platform/xlsx/Worksheet.h"

#include <vector>

namespace kp::design {

// Formats and merged areas of `from` on `src` onto the block of the same shape whose top-left cell is
// (dstRow, dstCol) of `dst` (0-based). Values of `dst` are kept; a cell that has no format in the source
// loses its format in the destination. Merged areas lying wholly inside `from` are merged at their new
// place. Writes beyond the sheet's limits are refused and counted by `dst`.
void copyFormats(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol = 0);

// The formats and merged areas of a block of `src`, read once and laid onto many places: apply() does what
// copyFormats(src, from, ...) does there. Writers that format every row of a long list alike use it.
class FormatPattern {
public:
    FormatPattern(const xlsx::Worksheet& src, const CellRange& from);
    void apply(xlsx::Worksheet& dst, int dstRow, int dstCol = 0) const;
    // Whether `o` lays the same formats and merged areas.
    bool sameAs(const FormatPattern& o) const;

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<int> m_formats;              // row by row; KeepMissing where the source has no cell
    std::vector<xlsx::MergedRange> m_merges; // merged areas inside the block, relative to its top-left cell
};

// Everything: values, formats, merged areas, and the widths that `src` sets for the source columns.
void copyAll(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol = 0);

} // namespace kp::design
