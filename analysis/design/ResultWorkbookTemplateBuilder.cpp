/*
 * Turns cell formats and A1 ranges into styled cells, merged blocks, border lines and page set-ups
 * on the template's sheets. The format functions return plain CellFormat values that a caller may
 * still alter; a format reaches a cell only as the index that m_styles gives for it. The filling
 * functions set whole formats, while the border functions read a cell's format back and change one
 * side of it. Borders therefore come after the fill, since a later style, mergedText or header
 * call over the same cells replaces them.
 */
#include "ResultWorkbookTemplateBuilder.h"

namespace kp::design {

using xlsx::Border;
using xlsx::CellFormat;
using xlsx::HAlign;
using xlsx::VAlign;
using xlsx::Worksheet;

// Base of the other formats: whatever is not set here stays as CellFormat starts it, so callers
// add fill, borders and vertical alignment themselves.
CellFormat ResultWorkbookTemplateBuilder::font(const std::string& name, double size, bool bold, HAlign align) {
    CellFormat f;
    f.fontName = name;
    f.fontSize = size;
    f.bold = bold;
    f.hAlign = align;
    return f;
}

CellFormat ResultWorkbookTemplateBuilder::header(bool top, bool bottom, bool left, bool right) {
    CellFormat f = font("Arial", 10, false, HAlign::Center);
    f.vAlign = VAlign::Center;
    f.fill = ColourLightGreen;
    f.top = top ? Border::Thin : Border::None;
    f.bottom = bottom ? Border::Thin : Border::None;
    f.left = left ? Border::Thin : Border::None;
    f.right = right ? Border::Thin : Border::None;
    return f;
}

CellFormat ResultWorkbookTemplateBuilder::data(HAlign align, const std::string& numberFormat) {
    CellFormat f = font("Arial", 9, false, align);
    f.fontColor = ColourBlack;
    f.vAlign = VAlign::Center;
    f.left = f.right = f.top = f.bottom = Border::Hair;
    f.numberFormat = numberFormat;
    return f;
}

// Works on a copy, so the caller's format stays as it was, and alignment, borders and number
// format carry over into the flagged one.
CellFormat ResultWorkbookTemplateBuilder::flagged(CellFormat f) {
    f.fontColor = ColourRed;
    f.fill = ColourYellow;
    return f;
}

CellFormat ResultWorkbookTemplateBuilder::frameHeader(VAlign valign) {
    CellFormat f = font("Arial", 9, false, HAlign::Left);
    f.fontColor = ColourBlack;
    f.vAlign = valign;
    f.top = Border::Thin;
    f.bottom = Border::Hair;
    return f;
}

void ResultWorkbookTemplateBuilder::text(Worksheet& ws, const std::string& a1, const std::string& value,
                                         const CellFormat& f) {
    ws.setText(a1, value, m_styles.use(f));
}

void ResultWorkbookTemplateBuilder::number(Worksheet& ws, const std::string& a1, double value, const CellFormat& f) {
    ws.setNumber(a1, value, m_styles.use(f));
}

// Both ends of the range are included: "A5:C5" formats three cells. One index serves them all, so
// it is asked for once before the loops.
void ResultWorkbookTemplateBuilder::style(Worksheet& ws, const std::string& range, const CellFormat& f) {
    CellRange r = parseRange(range);
    int index = m_styles.use(f);
    for (int row = r.firstRow; row <= r.lastRow; ++row)
        for (int col = r.firstCol; col <= r.lastCol; ++col)
            ws.setFormat(row, col, index);
}

void ResultWorkbookTemplateBuilder::mergedText(Worksheet& ws, const std::string& range, const std::string& value,
                                               const CellFormat& f) {
    // Every cell is formatted, not just the first, because the border of a merged area is drawn
    // from the cells along its edges.
    style(ws, range, f);
    CellRange r = parseRange(range);
    if (!value.empty())
        ws.setText(r.firstRow, r.firstCol, value);
    // A single cell counts as one row and one column and stays unmerged, so callers may pass
    // either a cell or a range.
    if (r.rows() > 1 || r.cols() > 1)
        ws.merge(r.firstRow, r.firstCol, r.lastRow, r.lastCol);
}

// Changes a copy of the cell's format and gives the cell the index of the result, so other cells
// sharing the former index keep their look. `change` is a plain function pointer: the lambdas
// passed cannot capture, which is why the border travels as an argument.
void ResultWorkbookTemplateBuilder::edit(Worksheet& ws, int row, int col, void (*change)(CellFormat&, Border),
                                         Border b) {
    CellFormat f = m_styles.formatOf(ws, row, col);
    change(f, b);
    ws.setFormat(row, col, m_styles.use(f));
}

// Only the outer sides change. For "A5:C5", A5 gets top, bottom and left, B5 top and bottom, C5
// top, bottom and right. Corner cells are edited more than once, which works because edit reads
// the format back each time.
void ResultWorkbookTemplateBuilder::outline(Worksheet& ws, const std::string& range, Border b) {
    CellRange r = parseRange(range);
    for (int col = r.firstCol; col <= r.lastCol; ++col) {
        edit(
            ws, r.firstRow, col, [](CellFormat& f, Border x) { f.top = x; }, b);
        edit(
            ws, r.lastRow, col, [](CellFormat& f, Border x) { f.bottom = x; }, b);
    }
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        edit(
            ws, row, r.firstCol, [](CellFormat& f, Border x) { f.left = x; }, b);
        edit(
            ws, row, r.lastCol, [](CellFormat& f, Border x) { f.right = x; }, b);
    }
}

// Lines between the columns inside the range are left alone; in a range one column wide the same
// cell gets both sides.
void ResultWorkbookTemplateBuilder::thinSides(Worksheet& ws, const std::string& range) {
    CellRange r = parseRange(range);
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        edit(
            ws, row, r.firstCol, [](CellFormat& f, Border x) { f.left = x; }, Border::Thin);
        edit(
            ws, row, r.lastCol, [](CellFormat& f, Border x) { f.right = x; }, Border::Thin);
    }
}

void ResultWorkbookTemplateBuilder::topLine(Worksheet& ws, const std::string& range, Border b) {
    CellRange r = parseRange(range);
    for (int col = r.firstCol; col <= r.lastCol; ++col)
        edit(
            ws, r.firstRow, col, [](CellFormat& f, Border x) { f.top = x; }, b);
}

// Touches the last row of the range only, as topLine does the first, whatever the range's height.
void ResultWorkbookTemplateBuilder::bottomLine(Worksheet& ws, const std::string& range, Border b) {
    CellRange r = parseRange(range);
    for (int col = r.firstCol; col <= r.lastCol; ++col)
        edit(
            ws, r.lastRow, col, [](CellFormat& f, Border x) { f.bottom = x; }, b);
}

void ResultWorkbookTemplateBuilder::widths(Worksheet& ws, const std::string& first, const std::string& last, double w) {
    // Letters become column numbers with both ends included: "B" to "D" sets three columns, and a
    // `last` before `first` sets none.
    for (int c = columnOf(first); c <= columnOf(last); ++c)
        ws.setColumnWidth(c, w);
}

const std::vector<std::string>& loadCaseHeader() {
    static const std::vector<std::string> h{"Số tt", "Tên tải", "Kiểu tải", "THCB1", "THCB2", "THCB3", "THCB4"};
    return h;
}

// Each entry is one column, its two texts standing one above the other as header2 writes them.
const std::vector<HeaderColumn>& longTermHeader() {
    static const std::vector<HeaderColumn> h{{"Tên thanh", "Vị trí"},  {"Tải dài", "hạn"},   {"Mô men M3", "(M3)"},
                                             {"Lực cắt Q2", "(V2)"}, {"Lực dọc N", "(P)"}, {"Mô men M2", "(M2)"},
                                             {"Lực cắt Q3", "(V3)"}, {"MM xoắn G", "(T)"}};
    return h;
}

void ResultWorkbookTemplateBuilder::widths(Worksheet& ws, std::initializer_list<ColumnWidths> runs) {
    for (const ColumnWidths& r : runs)
        widths(ws, r.first, r.last, r.width);
}

void ResultWorkbookTemplateBuilder::header2(Worksheet& ws, const std::string& firstA1,
                                            const std::vector<HeaderColumn>& columns,
                                            const std::vector<std::string>& merged) {
    CellRange start = parseRange(firstA1);
    const int row = start.firstRow;
    // The upper cell has no bottom line and the lower one no top line, so the two texts read as
    // one heading without a merge. Eight columns starting at "A8" fill A8:H9.
    const int topIndex = m_styles.use(header(true, false, true, true));
    const int bottomIndex = m_styles.use(header(false, true, true, true));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int col = start.firstCol + static_cast<int>(i);
        ws.setFormat(row, col, topIndex);
        ws.setFormat(row + 1, col, bottomIndex);
        if (!columns[i].top.empty())
            ws.setText(row, col, columns[i].top);
        if (!columns[i].bottom.empty())
            ws.setText(row + 1, col, columns[i].bottom);
    }
    const int allIndex = m_styles.use(header(true, true, true, true));
    // Must follow the loop above, which would otherwise put the open-sided formats back. A merged
    // area shows only its first cell, so its text belongs in the `top` of its first column.
    for (const std::string& m : merged) {
        CellRange r = parseRange(m);
        for (int rr = r.firstRow; rr <= r.lastRow; ++rr)
            for (int cc = r.firstCol; cc <= r.lastCol; ++cc)
                ws.setFormat(rr, cc, allIndex);
        ws.merge(r.firstRow, r.firstCol, r.lastRow, r.lastCol);
    }
}

// One row, closed on all four sides; the seven texts of loadCaseHeader starting at "A8" would fill
// A8:G8.
void ResultWorkbookTemplateBuilder::header1(Worksheet& ws, const std::string& firstA1,
                                            const std::vector<std::string>& texts) {
    CellRange start = parseRange(firstA1);
    const int index = m_styles.use(header(true, true, true, true));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ws.setText(start.firstRow, start.firstCol + static_cast<int>(i), texts[i], index);
}

void ResultWorkbookTemplateBuilder::topBlock(Worksheet& ws) {
    CellFormat maker = font("Calibri", 11, false, HAlign::Center);
    maker.fontColor = ColourBlue;
    mergedText(ws, "A5:C5", TemplateMakerLine, maker);
    mergedText(ws, "A6:C6", TemplateProductName, font("Times New Roman", 11, true, HAlign::Center));
}

void ResultWorkbookTemplateBuilder::unitLabel(Worksheet& ws, const std::string& range) {
    CellFormat f = font("Arial", 10, false, HAlign::Center);
    // mergedText gives this format to each cell of the range, so the line runs under its whole
    // width.
    f.bottom = Border::Thin;
    mergedText(ws, range, TemplateUnitLabel, f);
}

void ResultWorkbookTemplateBuilder::title(Worksheet& ws, const std::string& where, const std::string& value) {
    mergedText(ws, where, value, font("Times New Roman", 12, true));
}

void ResultWorkbookTemplateBuilder::codeLine(Worksheet& ws, const std::string& range, const std::string& value) {
    mergedText(ws, range, value, font("Times New Roman", 9, true, HAlign::Center));
}

namespace {

// Portrait A4 with the given margins (cm) and footer, printed one page wide (the columns of a sheet never
// run onto a second page across).
void portraitA4(Worksheet& ws, double left, double right, double top, double bottom, const std::string& footer) {
    xlsx::PageSetup& p = ws.page();
    p.stored = true;
    p.paper = xlsx::Paper::A4;
    p.landscape = false;
    p.fitPagesWide = 1;
    // Zero leaves the number of pages down open, so long sheets run on over further pages instead
    // of being shrunk onto one.
    p.fitPagesTall = 0;
    p.left = left;
    p.right = right;
    p.top = top;
    p.bottom = bottom;
    p.footer = footer;
}

} // namespace

// Margins of 2.5 and 1.2 cm leave 17.3 cm of the 21 cm A4 width for the columns; steelPage leaves
// 18 cm.
void ResultWorkbookTemplateBuilder::forcePage(Worksheet& ws, bool footer) {
    portraitA4(ws, 2.5, 1.2, 1.5, 1.0, footer ? TemplateFooter : "");
}

void ResultWorkbookTemplateBuilder::steelPage(Worksheet& ws) {
    portraitA4(ws, 2.0, 1.0, 1.0, 1.0, TemplateFooter);
}

} // namespace kp::design
