// The force and reaction sheets of the results workbook's template: "Nội lực dài hạn", "Tổ hợp nội lực",
// "Phản lực" and "Phản Lực TH".

#include "ResultWorkbookTemplateBuilder.h"

namespace kp::design {

namespace {

// Widths shared by "Tổ hợp nội lực" and "Phản Lực TH" (characters); "K onwards" is set up to column Z.
void combinationWidths(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.widths(ws, {
                     {"A", "A", 9.29},
                     {"B", "H", 8.71},
                     {"I", "I", 16.00},
                     {"J", "J", 10.43},
                     {"K", "Z", 9.14},
                 });
}

} // namespace

void buildLongTermSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.topBlock(ws);
    b.title(ws, "D2", "KẾT QUẢ TÍNH TOÁN NỘI LỰC DÀI HẠN ");
    b.unitLabel(ws, "G8:H8");
    b.header2(ws, "A9", longTermHeader());
    ws.freeze(10, 0);
    b.widths(ws, "A", "A", 11.00);
    b.widths(ws, "C", "H", 10.71);
    ws.setHideGridlines(true);
    ResultWorkbookTemplateBuilder::forcePage(ws, true);
}

void buildCombinationSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.topBlock(ws);
    b.title(ws, "D3", "KẾT QUẢ TÍNH TOÁN TOÁN NỘI LỰC TỔ HỢP ");
    b.codeLine(ws, "D4:H4", "THEO TCVN 5574-2012");
    b.text(ws, "A8", "Danh sách trường hợp tải trọng", ResultWorkbookTemplateBuilder::font("Arial", 11));
    b.header1(ws, "A9", loadCaseHeader());
    ws.freeze(9, 0);
    combinationWidths(b, ws);
    ws.setHideGridlines(true);
    ResultWorkbookTemplateBuilder::forcePage(ws, true);
}

void buildReactionSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.topBlock(ws);
    b.title(ws, "D2", "KẾT QUẢ TÍNH TOÁN PHẢN LỰC NÚT ");
    b.unitLabel(ws, "G8:H8");
    b.header2(ws, "A9",
              {{"Tên nút", ""},
               {"Phương án", "tải"},
               {"Lực cắt Fx", "(Fx)"},
               {"Lực cắt Fy", "(Fy)"},
               {"Lực dọc Fz", "(Fz)"},
               {"Mô men Mx", "(Mx)"},
               {"Mô men My", "(My)"},
               {"Mô men Mz", "(Mz)"}},
              {"A9:A10"});
    b.widths(ws, {
                     {"A", "A", 9.00},
                     {"B", "B", 11.00},
                     {"C", "H", 10.71},
                 });
    ws.setHideGridlines(true);
    ResultWorkbookTemplateBuilder::forcePage(ws, false);
}

void buildCombinedReactionSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.topBlock(ws);
    b.title(ws, "D3", "KẾT QUẢ TÍNH TOÁN PHẢN LỰC TỔ HỢP ");
    b.codeLine(ws, "D4:H4", "THEO TCVN 2737-95");
    b.text(ws, "A8", "Danh sách trường hợp tải trọng", ResultWorkbookTemplateBuilder::font("Arial", 11));
    b.header1(ws, "A9", loadCaseHeader());
    combinationWidths(b, ws);
    ws.setHideGridlines(true);
    // A4 as every other sheet (left to the reader's defaults, it may print on another paper).
    ResultWorkbookTemplateBuilder::forcePage(ws, false);
}

} // namespace kp::design
