/*
 * Shares equal cell formats within a workbook and turns A1-style addresses into 0-based positions.
 */
#include "WorkbookStyles.h"

#include <stdexcept>

namespace kp::design {

int WorkbookStyles::use(const xlsx::CellFormat& f) {
    for (int i = 0; i < m_wb.formatCount(); ++i)
        if (m_wb.format(i) == f)
            return i;
    // The count is taken before adding, so a workbook holding two formats names the next one
    // "style2".
    return m_wb.addFormat("style" + std::to_string(m_wb.formatCount()), f);
}

xlsx::CellFormat WorkbookStyles::formatOf(const xlsx::Worksheet& ws, int row, int col) const {
    const xlsx::Cell* c = ws.cell(row, col);
    // An index outside the workbook's list is treated like a missing cell.
    if (c && c->format() >= 0 && c->format() < m_wb.formatCount())
        return m_wb.format(c->format());
    return {};
}

CellRange parseRange(const std::string& a1Range) {
    auto colon = a1Range.find(':');
    auto first = xlsx::cellAddress(a1Range.substr(0, colon));
    // Without a colon the first corner serves as both: "D2" gives row 1, column 3 twice.
    auto last = colon == std::string::npos ? first : xlsx::cellAddress(a1Range.substr(colon + 1));
    if (!first || !last)
        throw std::invalid_argument("malformed cell range " + a1Range);
    return {first->first, first->second, last->first, last->second};
}

// Row 1 is appended only to form a full address for the parser.
int columnOf(const std::string& letters) {
    auto rc = xlsx::cellAddress(letters + "1");
    if (!rc)
        throw std::invalid_argument("malformed column " + letters);
    return rc->second;
}

} // namespace kp::design
