// The six member steel sheets of the results workbook's template.

#include "ResultWorkbookSheetNames.h"
#include "ResultWorkbookTemplateBuilder.h"

#include <string>

namespace kp::design {

namespace {

// First column of every header in these sheets, kept in one place so that their captions stay the
// same.
const HeaderColumn NameStation = {"Tên thanh", "Vị trí"};

// Shared layout of the beam sheet and the two column direction sheets. The header fills rows 10
// and 11 from column A, and the merge of J10:J11 is fixed, so `columns` must hold ten entries with
// the note last.
void beamLike(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws, const std::string& title,
              const std::vector<HeaderColumn>& columns) {
    b.title(ws, "D3:H3", title);
    b.codeLine(ws, "D4:H4", "TÍNH THEO TCVN 5574-2012");
    b.unitLabel(ws, "I9:J9");
    b.header2(ws, "A10", columns, {"J10:J11"});
    // Row 11 is the second header row, so the whole header stays in view. The other layouts start
    // their header one row higher and freeze 10 rows.
    ws.freeze(11, 0);
    b.widths(ws, {
                     {"A", "A", 9.29},
                     {"B", "J", 8.71},
                     {"K", "Z", 9.14},
                 });
}

void buildBeam(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    beamLike(b, ws, "KẾT QUẢ TÍNH TOÁN THIẾT KẾ DẦM ",
             {NameStation,
              {"As trên", "(cm²)"},
              {"HL trên", "m (%)"},
              {"As dưới", "(cm²)"},
              {"HL dưới", "m (%)"},
              {"K.c đai", "(mm)"},
              {"Mô men", "(M3-)"},
              {"Mô men", "(M3+)"},
              {"Lực cắt", "(Q2)"},
              {"Ghi chú", ""}});
}

// `d` is the direction digit and is pasted into the title and captions: "2" gives "As2-", "As2+"
// and "(M2)".
void buildDirection(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws, const std::string& d) {
    beamLike(b, ws, "KẾT QUẢ THIẾT KẾ CỘT PHƯƠNG " + d,
             {NameStation,
              {"As" + d + "-", "(cm²)"},
              {"H.Lượng", "m (%)"},
              {"As" + d + "+", "(cm²)"},
              {"H.Lượng", "m (%)"},
              {"K.c đai", "(mm)"},
              {"Mô men", "(M" + d + ")"},
              {"Lực dọc", "(N)"},
              {"Lực cắt", "(Q)"},
              {"Ghi chú", ""}});
}

// Twelve columns, A to L. The moment and axial force pairs share one top caption over G9:H9 and
// I9:J9. A merged range takes its text from its first column, which is why the second column of
// each pair has an empty top text, while the row below still names "(M3)" and "(N)" separately.
void buildSummary(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.title(ws, "D3:L3", "KẾT QUẢ TÍNH TOÁN CỘT TỔNG HỢP");
    b.codeLine(ws, "D4:L4", "TÍNH THEO TCVN 5574-2012");
    b.unitLabel(ws, "K8:L8");
    b.header2(ws, "A9",
              {NameStation,
               {"Σ As3", "(cm²)"},
               {"Muy-3", "m (%)"},
               {"Σ As2", "(cm²)"},
               {"Muy-2", "m (%)"},
               {"K.c đai", "(mm)"},
               {"M.men/Lực dọc", "(M3)"},
               {"", "(N)"},
               {"M.men/Lực dọc", "(M2)"},
               {"", "(N)"},
               {"Lực cắt", "(Q)"},
               {"Ghi chú", ""}},
              {"G9:H9", "I9:J9", "L9:L10"});
    ws.freeze(10, 0);
    b.widths(ws, "A", "A", 9.29);
    b.widths(ws, "B", "L", 7.29);
}

// Layout of the columns designed by their total steel area, with title and code line given by the
// caller. With `biaxial` the run of 8.71 wide columns goes on to L instead of ending at J.
void buildTotalArea(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws, const std::string& title,
                    const std::string& code, bool biaxial) {
    b.title(ws, "D3:J3", title);
    b.codeLine(ws, "D4:J4", code);
    b.unitLabel(ws, "I8:J8");
    std::vector<std::string> merged = {"J9:J10"};
    if (biaxial)
        merged.push_back("L9:L10");
    b.header2(ws, "A9",
              {NameStation,
               {"Tổng As", "(cm²)"},
               {"H.Lượng", "m (%)"},
               {"K.c đai", "(mm)"},
               {"Mô men", "(M3)"},
               {"Lực cắt", "(Q2)"},
               {"Mô men", "(M2)"},
               {"Lực cắt", "(Q3)"},
               {"Lực dọc", "(N)"},
               {"Ghi chú", ""}},
              merged);
    ws.freeze(10, 0);
    b.widths(ws, "A", "A", 9.29);
    b.widths(ws, "B", biaxial ? "L" : "J", 8.71);
}

} // namespace

// The sheet's name picks the layout, so the sheet must already carry its final name. Any name that
// matches none of the tests gets the round column layout, so a new steel sheet needs its own
// branch before the last one.
void buildSteelSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws) {
    b.topBlock(ws);
    const std::string& n = ws.name();
    if (n == SheetThepDam)
        buildBeam(b, ws);
    else if (n == SheetThepCotM2)
        buildDirection(b, ws, "2");
    else if (n == SheetThepCotM3)
        buildDirection(b, ws, "3");
    else if (n == SheetThepCotTongHop)
        buildSummary(b, ws);
    else if (n == SheetThepCotLechTamXien)
        buildTotalArea(b, ws, "KẾT QUẢ TÍNH TOÁN THIẾT KẾ CỘT LỆCH TÂM XIÊN", "TÍNH THEO TCVN 5574-2012 + BS", true);
    else
        buildTotalArea(b, ws, "KẾT QUẢ TÍNH TOÁN THIẾT KẾ CỘT TRÒN", "TÍNH THEO TCVN 5574-2012", false);
    // Common to all the layouts, hence after the choice.
    ws.setHideGridlines(true);
    ResultWorkbookTemplateBuilder::steelPage(ws);
}

} // namespace kp::design
