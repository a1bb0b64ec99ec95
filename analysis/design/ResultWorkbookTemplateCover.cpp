// The cover sheet "Bìa" of the results workbook's template.

#include "ResultWorkbookTemplateBuilder.h"

namespace kp::design {

using xlsx::HAlign;

void buildCoverSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    using B = ResultWorkbookTemplateBuilder;
    const xlsx::CellFormat heading = B::font("Times New Roman", 11, true, HAlign::Center);
    const xlsx::CellFormat plain = B::font("Times New Roman", 11);
    const xlsx::CellFormat label = B::font("Times New Roman", 11, false, HAlign::Right);
    const xlsx::CellFormat field = B::font("Times New Roman", 11, false, HAlign::Center);

    // Goes in before the outline: A5:C5 and A6:C6 begin in column A, the left edge of the frame,
    // and formatting them afterwards could wipe out part of its line.
    b.topBlock(ws);
    b.mergedText(ws, "D2:I2", "CỘNG HÒA XÃ HỘI CHỦ NGHĨA VIỆT NAM", heading);
    b.mergedText(ws, "D3:I3", "Độc lập - Tự do - Hạnh phúc", heading);
    b.mergedText(ws, "D4:I4", "---o0o---", heading);
    b.mergedText(ws, "B12:I12", "THUYẾT MINH TÍNH TOÁN KẾT CẤU", heading);

    const char* labels[] = {"CÔNG TRÌNH :", "CHỦ ĐẦU TƯ:", "CÁN BỘ TK :", ""};
    // One pass per label, rows 17 to 20: i = 0 merges B17:C17 for the caption and D17:I17 for its
    // value. The last label is empty, so row 20 gets the same merged cells without a caption. The
    // bound must match the number of labels.
    for (int i = 0; i < 4; ++i) {
        const std::string row = std::to_string(17 + i);
        b.mergedText(ws, "B" + row + ":C" + row, labels[i], label);
        b.mergedText(ws, "D" + row + ":I" + row, "", field);
    }

    b.text(ws, "B25", "CÁC TIÊU CHUẨN -  QUY PHẠM ĐƯỢC ÁP DỤNG", B::font("Times New Roman", 11, true));
    b.text(ws, "B27", "* TCVN 2737 - 95:", plain);
    b.text(ws, "D27", "Tải trọng và tác động. Tiêu chuẩn thiết kế.", plain);
    b.text(ws, "B28", "* TCVN 5574-2012:", plain);
    b.text(ws, "D28", "Kết cấu BTCT. Tiêu chuẩn thiết kế.", plain);
    b.text(ws, "B29", "* TCVN 5575-2012:", plain);
    b.text(ws, "D29", "Kết cấu Thép. Tiêu chuẩn thiết kế.", plain);
    b.text(ws, "E50", "Hà nội ", label);
    b.number(ws, "F50", 2015, B::font("Times New Roman", 11, false, HAlign::Left));

    // The double-line frame round A1:J51, laid over the cells' own styles.
    b.outline(ws, "A1:J51", xlsx::Border::Double);

    b.widths(ws, {
                     {"A", "D", 9.14},
                     {"E", "E", 15.29},
                     {"F", "H", 9.14},
                     {"I", "I", 0.14},
                     {"J", "J", 11.57},
                     {"K", "K", 6.43},
                     {"M", "M", 10.71},
                 });
    ws.setHideGridlines(true);
    B::forcePage(ws, false);
    // Set after forcePage, so that this height is the last value written.
    ws.page().fitPagesTall = 1; // the framed cover is one page
}

} // namespace kp::design
