#pragma once
// Copies of a block of cells from one sheet onto another, the two ways the results workbook uses them:
// the format rows of the sheet "temp" are laid onto the rows a writer fills (formats and merged areas
// only, the values already written stay), and header blocks are copied whole (texts, formats, merged
// areas and the widths of the source columns).

#include "WorkbookStyles.h"

#include "platform/xlsx/Worksheet.h"

namespace kp::design {

// Formats and merged areas of `from` on `src` onto the block of the same shape whose top-left cell is
// (dstRow, dstCol) of `dst` (0-based). Values of `dst` are kept; a cell that has no format in the source
// loses its format in the destination. Merged areas lying wholly inside `from` are merged at their new
// place. Writes beyond the sheet's limits are refused and counted by `dst`.
void copyFormats(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol = 0);

// Everything: values, formats, merged areas, and the widths that `src` sets for the source columns.
void copyAll(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol = 0);

} // namespace kp::design
