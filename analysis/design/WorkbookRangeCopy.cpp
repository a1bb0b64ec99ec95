#include "WorkbookRangeCopy.h"

namespace kp::design {
namespace {

void copyMerges(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    const int dr = dstRow - from.firstRow;
    const int dc = dstCol - from.firstCol;
    for (const xlsx::MergedRange& m : src.merges()) {
        bool inside = m.firstRow >= from.firstRow && m.lastRow <= from.lastRow && m.firstCol >= from.firstCol &&
                      m.lastCol <= from.lastCol;
        if (inside)
            dst.merge(m.firstRow + dr, m.firstCol + dc, m.lastRow + dr, m.lastCol + dc);
    }
}

} // namespace

void copyFormats(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    for (int r = 0; r < from.rows(); ++r) {
        for (int c = 0; c < from.cols(); ++c) {
            const xlsx::Cell* s = src.cell(from.firstRow + r, from.firstCol + c);
            if (s)
                dst.setFormat(dstRow + r, dstCol + c, s->format);
            else if (dst.cell(dstRow + r, dstCol + c))
                dst.setFormat(dstRow + r, dstCol + c, -1);
        }
    }
    copyMerges(src, from, dst, dstRow, dstCol);
}

void copyAll(const xlsx::Worksheet& src, const CellRange& from, xlsx::Worksheet& dst, int dstRow, int dstCol) {
    for (int r = 0; r < from.rows(); ++r) {
        for (int c = 0; c < from.cols(); ++c) {
            const xlsx::Cell* s = src.cell(from.firstRow + r, from.firstCol + c);
            const int row = dstRow + r;
            const int col = dstCol + c;
            if (!s) {
                dst.clear(row, col);
                continue;
            }
            if (const double* d = std::get_if<double>(&s->value))
                dst.setNumber(row, col, *d);
            else if (const std::string* t = std::get_if<std::string>(&s->value))
                dst.setText(row, col, *t);
            else
                dst.clear(row, col);
            dst.setFormat(row, col, s->format);
        }
    }
    copyMerges(src, from, dst, dstRow, dstCol);
    const auto& widths = src.columnWidths();
    for (int c = 0; c < from.cols(); ++c) {
        auto it = widths.find(from.firstCol + c);
        if (it != widths.end())
            dst.setColumnWidth(dstCol + c, it->second);
    }
}

} // namespace kp::design
