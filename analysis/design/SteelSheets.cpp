// The member steel sheets of the results workbook: one writer for six layouts.

#include "SteelSheets.h"

#include "ResultWorkbookExport.h"
#include "ResultWorkbookSheetNames.h"
#include "WorkbookRangeCopy.h"

#include "platform/xlsx/Workbook.h"
#include "shared/db/DataSet.h"

#include <algorithm>
#include <cstring>

namespace kp::design {

namespace {

constexpr const char* Code91 = "TÍNH TOÁN THEO TCVN 5574-1991";
// Stands for the current member before the first row; no member is named so.
constexpr const char* InitialMarker = "Cực kỳ chuối 123456";

} // namespace

const SteelSheetLayout& beamSteelLayout() {
    static const SteelSheetLayout l{
        SheetThepDam,
        "Bangkqthepdam",
        12,
        "R37:AA37",
        "R39:AA39",
        "R51:AA51",
        false,
        {"Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3min", "m3max", "v2max", "Ghichu"},
        {"m3min", "m3max"},
        {{"D4", Code91}, {"B10", "Fa trên"}, {"D10", "Fa dưới"}}};
    return l;
}

const SteelSheetLayout& columnDirection2Layout() {
    static const SteelSheetLayout l{SheetThepCotM2,
                                    "Bangkqthepcotp2",
                                    12,
                                    "R37:AA37",
                                    "R39:AA39",
                                    "R51:AA51",
                                    true,
                                    {"Fa2t", "Muy2t", "Fa2p", "Muy2p", "Kctd", "M2", "P2", "Q", "Ghichu"},
                                    {},
                                    {{"D4", Code91}, {"B10", "Fa trên"}, {"D10", "Fa dưới"}}};
    return l;
}

const SteelSheetLayout& columnDirection3Layout() {
    static const SteelSheetLayout l{SheetThepCotM3,
                                    "Bangkqthepcotp3",
                                    12,
                                    "R37:AA37",
                                    "R39:AA39",
                                    "R51:AA51",
                                    true,
                                    {"Fa3t", "Muy3t", "Fa3p", "Muy3p", "Kctd", "M3", "P3", "Q", "Ghichu"},
                                    {},
                                    {{"D4", Code91}, {"B10", "Fa trên"}, {"D10", "Fa dưới"}}};
    return l;
}

const SteelSheetLayout& columnSummaryLayout() {
    static const SteelSheetLayout l{SheetThepCotTongHop,
                                    "Bangkqthepcottonghop",
                                    11,
                                    "AB47:AM47",
                                    "AB49:AM49",
                                    "AB53:AM53",
                                    true,
                                    {"Fa3", "Muy3", "Fa2", "Muy2", "Kctd", "M3", "P3", "M2", "P2", "V", "Ghichu"},
                                    {},
                                    {{"D4", Code91}, {"B9", "Σ Fa3"}, {"D9", "Σ Fa2"}}};
    return l;
}

const SteelSheetLayout& columnBiaxialLayout() {
    static const SteelSheetLayout l{SheetThepCotLechTamXien,
                                    "Bangkqthepcotlechtamxien",
                                    11,
                                    "R37:AA37",
                                    "R39:AA39",
                                    "R51:AA51",
                                    true,
                                    {"Fa", "Muy", "Kctd", "M3", "Q2", "M2", "Q3", "N", "Ghichu"},
                                    {},
                                    {{"D4", Code91}, {"B9", "Tổng Fa"}}};
    return l;
}

const SteelSheetLayout& columnRoundLayout() {
    static const SteelSheetLayout l{SheetThepCotTron,
                                    "Bangkqthepcottron",
                                    11,
                                    "R37:AA37",
                                    "R39:AA39",
                                    "R51:AA51",
                                    true,
                                    {"Fa", "Muy", "Kctd", "M3", "Q2", "M2", "Q3", "N", "Ghichu"},
                                    {},
                                    {{"D4", Code91}, {"B9", "Tổng Fa"}}};
    return l;
}

bool ResultWorkbookExport::writeSteelSheet(const SteelSheetLayout& layout, bool removeOnError) {
    if (!m_open)
        return false;
    // A failing beam writer removes the column sheets and "temp"; a failing column writer removes none.
    return guarded(removeOnError ? 5 : 0, 10, [&]() -> int {
        db::DataSet q;
        q.open(*m_conn, std::string("select * from ") + layout.table + " order by ID,STATION");
        if (q.recordCount() == 0)
            return 0; // headers only: the sheet stays as the template has it
        xlsx::Worksheet& ws = sheet(layout.sheet);
        const long long refused = ws.refusedWrites();
        const xlsx::Worksheet& t = temp();
        const CellRange memberRow = parseRange(layout.memberRow);
        const CellRange dataRow = parseRange(layout.dataRow);
        const CellRange flaggedRow = parseRange(layout.flaggedRow);

        ws.setText("A6", m_versionText);
        if (m_codeFlag == 0)
            for (const auto& [a1, text] : layout.code91Texts)
                ws.setText(a1, text);

        auto skip = [&](const char* field) {
            return std::any_of(layout.skipWhenNull.begin(), layout.skipWhenNull.end(),
                               [&](const char* f) { return std::strcmp(f, field) == 0; });
        };
        auto writeData = [&](int row) { // row 0-based
            const std::string noteText = q.text("Ghichu");
            const bool flagged = noteText == "P/H" || (layout.flagX && noteText == "X");
            copyFormats(t, flagged ? flaggedRow : dataRow, ws, row);
            ws.setNumber(row, 0, q.number("Station"));
            const std::size_t last = layout.columns.size() - 1;
            for (std::size_t i = 0; i < last; ++i) {
                const char* field = layout.columns[i];
                if (skip(field) && q.fieldByName(field).isNull())
                    continue;
                ws.setNumber(row, static_cast<int>(i) + 1, q.number(field));
            }
            ws.setText(row, static_cast<int>(last) + 1, noteText);
        };

        std::string current = InitialMarker;
        int r = layout.firstRow - 1;
        for (; !q.eof(); q.next()) {
            const std::string frame = q.text("Frame");
            if (frame != current) {
                current = frame;
                copyFormats(t, memberRow, ws, r);
                ws.setText(r, 0, frame);
                writeData(r + 1);
                r += 2;
            } else {
                writeData(r);
                r += 1;
            }
        }
        reportCut(ws, refused);
        return 0;
    });
}

bool ResultWorkbookExport::XuatThepDamXLS() {
    return writeSteelSheet(beamSteelLayout(), true);
}
bool ResultWorkbookExport::XuatThepCotP2XLS() {
    return writeSteelSheet(columnDirection2Layout(), false);
}
bool ResultWorkbookExport::XuatThepCotP3XLS() {
    return writeSteelSheet(columnDirection3Layout(), false);
}
bool ResultWorkbookExport::XuatThepCotTongHopXLS() {
    return writeSteelSheet(columnSummaryLayout(), false);
}
bool ResultWorkbookExport::XuatThepCotLechTamXienXLS() {
    return writeSteelSheet(columnBiaxialLayout(), false);
}
bool ResultWorkbookExport::XuatThepCotTronXLS() {
    return writeSteelSheet(columnRoundLayout(), false);
}

} // namespace kp::design
