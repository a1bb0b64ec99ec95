// The sheet "temp" of the results workbook's template: the format rows and header blocks that the sheet
// writers copy onto the rows they fill, and a few blocks that no writer copies.

#include "ResultWorkbookTemplateBuilder.h"

#include <string>

namespace kp::design {

namespace {

using B = ResultWorkbookTemplateBuilder;
using xlsx::Border;
using xlsx::CellFormat;
using xlsx::HAlign;

// 1234.5 shows as 1,234.50 where the comma is the thousands separator.
const char* const Money = "#,##0.00"; // two decimals with thousands separators
// No decimals: 149.6 shows as 150, while the cell keeps its full value.
const char* const Integer = "0";

// Turns a column index counted from 0 into letters: 0 gives "A", 25 "Z", 26 "AA" and 38 "AM".
std::string columnName(int col) {
    std::string s;
    // The letters have no zero digit, so the index is first raised to count from 1 and 1 is taken
    // off again at each step. For 26: col becomes 27, 26 % 26 gives 'A', col becomes 26 / 26 = 1,
    // which gives the second 'A', and then 0 ends the loop.
    for (++col; col > 0; col = (col - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

// Lays the formats `cells` on row `row` from column `first`, then the thin outer sides.
void dataRow(B& b, xlsx::Worksheet& ws, int row, const std::string& first, const std::vector<CellFormat>& cells) {
    // Goes back through columnName below, so both must count columns from 0.
    const int c0 = columnOf(first);
    const std::string r = std::to_string(row);
    for (std::size_t i = 0; i < cells.size(); ++i)
        b.style(ws, columnName(c0 + static_cast<int>(i)) + r, cells[i]);
    // Follows the styles because it changes borders of cells already formatted. Ten cells from "R"
    // end at "AA". `cells` must not be empty, or the range would end one column before `first`.
    b.thinSides(ws, first + r + ":" + columnName(c0 + static_cast<int>(cells.size()) - 1) + r);
}

// Takes the row by value, so the caller's plain formats stay as they are and can be used for the
// unflagged row too.
std::vector<CellFormat> flaggedRow(std::vector<CellFormat> cells) {
    for (CellFormat& f : cells)
        f = B::flagged(f);
    return cells;
}

// A frame header row over `range` (merged), thin outer sides.
void frameRow(B& b, xlsx::Worksheet& ws, const std::string& range, xlsx::VAlign valign) {
    // The merge formats the whole range first, and the thin sides then replace the outer borders.
    b.mergedText(ws, range, "", B::frameHeader(valign));
    b.thinSides(ws, range);
}

// Nine columns, in the order of the nine formats that forceRows lays on row 5.
const std::vector<HeaderColumn> ExtremesHeader = {
    {"Tên thanh", "Vị trí"}, {"Tên", "tổ hợp"},   {"Mô men", "(M3)"}, {"Lực cắt", "(Q2)"},         {"Lực dọc", "(N)"},
    {"Mô men", "(M2)"},      {"Lực cắt", "(Q3)"}, {"MM xoắn", "(T)"}, {"Kiểu tổ hợp", "(Max/Min)"}};

const std::vector<HeaderColumn> NodeHeader = {{"Tên nút", "Vị trí"}, {"Tên", "tổ hợp"},   {"Mô men", "(My)"},
                                              {"Lực cắt", "(Qx)"},   {"Lực dọc", "(Nz)"}, {"Mô men", "(Mx)"},
                                              {"Lực cắt", "(Qy)"},   {"MM xoắn", "(Mz)"}, {"Kiểu tổ hợp", "(Max/Min)"}};

// Lays the same seven formats, A to G, three times with different closing lines: row 12 has none,
// row 14 a thin line below, row 16 thin lines above and below. The lines must follow dataRow,
// which would otherwise format over them.
void loadCaseRows(B& b, xlsx::Worksheet& ws) {
    // The factors show as typed (General: 0.9, 1.1, 1).
    std::vector<CellFormat> row = {B::data(HAlign::Center, ""), B::data(HAlign::Left, ""),
                                   B::data(HAlign::Left, ""),   B::data(HAlign::Center, ""),
                                   B::data(HAlign::Center, ""), B::data(HAlign::Center, ""),
                                   B::data(HAlign::Center, "")};
    dataRow(b, ws, 12, "A", row);
    dataRow(b, ws, 14, "A", row);
    b.bottomLine(ws, "A14:G14", Border::Thin);
    dataRow(b, ws, 16, "A", row);
    b.topLine(ws, "A16:G16", Border::Thin);
    b.bottomLine(ws, "A16:G16", Border::Thin);
}

void combinationRows(B& b, xlsx::Worksheet& ws) {
    b.text(ws, "A19", "Danh sách tổ hợp tải trọng", B::font("Arial", 11));
    const CellFormat head = B::header(true, true, true, true);
    b.text(ws, "A20", "Số tt", head);
    b.text(ws, "B20", "Tổ hợp", head);
    b.mergedText(ws, "C20:I20", "Thành phần tải trọng trong tổ hợp", head);

    std::vector<CellFormat> row = {B::data(HAlign::Center, ""), B::data(HAlign::Left, "")};
    // Seven cells for C to I, the width of the merge below. Each gets its format because the
    // borders of a merged area come from its single cells, the right one from column I.
    for (int i = 0; i < 7; ++i)
        row.push_back(B::data(HAlign::Left, ""));
    for (int r : {21, 23, 25, 27}) {
        dataRow(b, ws, r, "A", row);
        const std::string n = std::to_string(r);
        ws.merge("C" + n, "I" + n);
    }
    // Rows 21 and 27 stay without thin lines across, row 23 is closed above and below, and row 25
    // only below.
    b.topLine(ws, "A23:I23", Border::Thin);
    b.bottomLine(ws, "A23:I23", Border::Thin);
    b.bottomLine(ws, "A25:I25", Border::Thin);
}

// Formats the force rows in two widths: nine columns from A, ending in a text column for the kind,
// and eight columns from J without it.
void forceRows(B& b, xlsx::Worksheet& ws) {
    // Combination extremes and combined reactions.
    std::vector<CellFormat> extreme = {B::data(HAlign::Right, Money), B::data(HAlign::Left, "")};
    for (int i = 0; i < 6; ++i)
        extreme.push_back(B::data(HAlign::Right, Money));
    CellFormat kind = B::data(HAlign::Center, "");
    // Lets a long text break into several lines inside its column.
    kind.wrap = true;
    extreme.push_back(kind);
    dataRow(b, ws, 5, "A", extreme);

    // Long-term forces and reactions.
    std::vector<CellFormat> longTerm = {B::data(HAlign::Right, Money), B::data(HAlign::Left, "")};
    for (int i = 0; i < 6; ++i)
        longTerm.push_back(B::data(HAlign::Right, Money));
    // Eight formats from J end at Q. Row 31 has no closing line, row 44 gets one below and row 46
    // one above.
    dataRow(b, ws, 31, "J", longTerm);
    dataRow(b, ws, 44, "J", longTerm);
    b.bottomLine(ws, "J44:Q44", Border::Thin);
    dataRow(b, ws, 46, "J", longTerm);
    b.topLine(ws, "J46:Q46", Border::Thin);

    frameRow(b, ws, "J29:Q29", xlsx::VAlign::Center);
    frameRow(b, ws, "A33:I33", xlsx::VAlign::Center);
}

void steelRows(B& b, xlsx::Worksheet& ws) {
    // Areas, ratios and forces to two decimals ("#,##0.00"), stirrup spacings in whole millimetres ("0").
    // Beams and columns by direction (station, As, μ, As, μ, spacing, three forces, note): R, T, V, W, AA
    // centred; S, U, X, Y, Z right.
    const CellFormat c = B::data(HAlign::Center, Money);
    const CellFormat r = B::data(HAlign::Right, Money);
    const CellFormat spacing = B::data(HAlign::Center, Integer);
    // The order is the column order: ten formats from R to AA, with the spacing sixth, in W.
    const std::vector<CellFormat> member = {c, r, c, r, c, spacing, r, r, r, c};
    frameRow(b, ws, "R37:AA37", xlsx::VAlign::Bottom);
    dataRow(b, ws, 39, "R", member);
    frameRow(b, ws, "R41:AA41", xlsx::VAlign::Bottom);
    // Same columns and number formats as row 39, so a flagged row differs from a plain one only in
    // its colours.
    dataRow(b, ws, 51, "R", flaggedRow(member));

    // Columns by their total area (station, As, μ, spacing, five forces, note).
    const std::vector<CellFormat> total = {c, r, c, spacing, r, r, r, r, r, c};
    // Also R to AA, but the spacing is fourth here, in U instead of W, so the member formats can't
    // serve for these rows.
    dataRow(b, ws, 55, "R", total);
    dataRow(b, ws, 57, "R", flaggedRow(total));

    // Column summary (station, ΣAs, μ, ΣAs, μ, spacing, five forces, note).
    std::vector<CellFormat> summary = {r, r, r, r, r, B::data(HAlign::Right, Integer)};
    // Five forces, AH to AL, after the six formats from AB to AG. The note then falls in AM, the
    // last column of the frame row AB47:AM47.
    for (int i = 0; i < 5; ++i)
        summary.push_back(r);
    summary.push_back(B::data(HAlign::Center, ""));
    frameRow(b, ws, "AB47:AM47", xlsx::VAlign::Bottom);
    dataRow(b, ws, 49, "AB", summary);
    dataRow(b, ws, 53, "AB", flaggedRow(summary));
}

void unusedBlocks(B& b, xlsx::Worksheet& ws) {
    b.text(ws, "A8", "Danh sách trường hợp tải trọng", B::font("Arial", 11));
    b.header1(ws, "A9", loadCaseHeader());
    b.header2(ws, "J13", longTermHeader());
    b.header2(ws, "R34",
              {{"Tên thanh", "Vị trí"},
               {"Fa trên", "(cm²)"},
               {"HL trên", "m (%)"},
               {"Fa dưới", "(cm²)"},
               {"HL dưới", "m (%)"},
               {"K.c đai", "(mm)"},
               {"Mô men", "(M3-)"},
               {"Mô men", "(M3+)"},
               {"Lực cắt", "(Q2)"},
               {"Ghi chú", ""}},
              {"AA34:AA35"});
    // Twelve columns from AB to AM. The seventh is AH, so the empty top texts of AI and AK lie
    // under the merges that begin in AH and AJ.
    b.header2(ws, "AB43",
              {{"Tên thanh", "Vị trí"},
               {"Σ Fa3", "(cm²)"},
               {"Muy-3", "m (%)"},
               {"Σ Fa2", "(cm²)"},
               {"Muy-2", "m (%)"},
               {"K.c đai", "(mm)"},
               {"M.men/Lực dọc", "(M3)"},
               {"", "(N)"},
               {"M.men/Lực dọc", "(M2)"},
               {"", "(N)"},
               {"Lực cắt", "(Q)"},
               {"Ghi chú", ""}},
              {"AH43:AI43", "AJ43:AK43", "AM43:AM44"});
    const CellFormat note = B::font("Calibri", 11);
    b.text(ws, "M26", "nội lực dài hạn", note);
    b.number(ws, "Y27", 45, note);
    b.text(ws, "U32", "Thiết kế dầm-Thép cột 2,3- thép cột lệch tâm xiên- thép cột tròn", note);
    b.text(ws, "AF41", "Thép tổng hợp 2 phương", note);
}

} // namespace

// Every block sits at a fixed address, and whatever copies one has to use the same address. Moving
// a block therefore means changing its readers too, and keeping it clear of its neighbours.
void buildTempSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.header2(ws, "A2", ExtremesHeader);
    forceRows(b, ws);
    loadCaseRows(b, ws);
    combinationRows(b, ws);
    b.header2(ws, "A38", NodeHeader);
    steelRows(b, ws);
    unusedBlocks(b, ws);

    // The widths follow the blocks above them: R and AB, where the steel rows begin, are as wide
    // as column A of the steel sheets. K is not listed and keeps its default width.
    b.widths(ws, {
                     {"A", "A", 9.29},
                     {"B", "H", 8.71},
                     {"I", "I", 16.00},
                     {"J", "J", 11.00},
                     {"L", "Q", 10.71},
                     {"R", "R", 9.29},
                     {"S", "AA", 8.71},
                     {"AB", "AB", 9.29},
                     {"AC", "AM", 7.29},
                 });
    B::forcePage(ws, false);
}

} // namespace kp::design
