// The member steel sheets of the results workbook: one writer for six layouts.

#include "SteelSheets.h"

#include "ResultWorkbookExport.h"
#include "ResultWorkbookSheetNames.h"
#include "WorkbookQueryRows.h"
#include "WorkbookRangeCopy.h"

#include "platform/xlsx/Workbook.h"

#include <algorithm>
#include <cstring>

namespace kp::design {

namespace {

constexpr const char* Code91 = "TÍNH TOÁN THEO TCVN 5574-1991";

using HeaderTexts = std::vector<std::pair<const char*, const char*>>;

// Header texts of a sheet with an upper and a lower steel column, and of one with a single total.
const HeaderTexts& twoFaceTexts() {
    static const HeaderTexts t{{"D4", Code91}, {"B10", "Fa trên"}, {"D10", "Fa dưới"}};
    return t;
}
const HeaderTexts& totalTexts() {
    static const HeaderTexts t{{"D4", Code91}, {"B9", "Tổng Fa"}};
    return t;
}

// A column sheet laid out with the format rows R37, R39 and R51 of "temp", where "X" flags a row as
// "P/H" does and no field is skipped when null.
SteelSheetLayout columnLayout(const char* sheet, const char* table, int firstRow, std::vector<const char*> columns,
                              const HeaderTexts& texts) {
    return {sheet, table, firstRow, "R37:AA37", "R39:AA39", "R51:AA51", true, std::move(columns), {}, texts};
}

} // namespace

const SteelSheetLayout& beamSteelLayout() {
    static const SteelSheetLayout l = [] {
        SteelSheetLayout b = columnLayout(SheetThepDam, "Bangkqthepdam", 12,
                                          {"Fat", "hamluongt", "Fad", "hamluongd", "kctd", "m3min", "m3max", "v2max",
                                           "Ghichu"},
                                          twoFaceTexts());
        b.flagX = false;
        b.skipWhenNull = {"m3min", "m3max"};
        return b;
    }();
    return l;
}

const SteelSheetLayout& columnDirection2Layout() {
    static const SteelSheetLayout l =
        columnLayout(SheetThepCotM2, "Bangkqthepcotp2", 12,
                     {"Fa2t", "Muy2t", "Fa2p", "Muy2p", "Kctd", "M2", "P2", "Q", "Ghichu"}, twoFaceTexts());
    return l;
}

const SteelSheetLayout& columnDirection3Layout() {
    static const SteelSheetLayout l =
        columnLayout(SheetThepCotM3, "Bangkqthepcotp3", 12,
                     {"Fa3t", "Muy3t", "Fa3p", "Muy3p", "Kctd", "M3", "P3", "Q", "Ghichu"}, twoFaceTexts());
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

// A column sheet by the total area: its spacing stands in column D, so its data rows are R55 and R57.
static SteelSheetLayout totalAreaLayout(const char* sheet, const char* table) {
    SteelSheetLayout l = columnLayout(sheet, table, 11, {"Fa", "Muy", "Kctd", "M3", "Q2", "M2", "Q3", "N", "Ghichu"},
                                      totalTexts());
    l.dataRow = "R55:AA55";
    l.flaggedRow = "R57:AA57";
    return l;
}

const SteelSheetLayout& columnBiaxialLayout() {
    static const SteelSheetLayout l = totalAreaLayout(SheetThepCotLechTamXien, "Bangkqthepcotlechtamxien");
    return l;
}

const SteelSheetLayout& columnRoundLayout() {
    static const SteelSheetLayout l = totalAreaLayout(SheetThepCotTron, "Bangkqthepcottron");
    return l;
}

int ResultWorkbookExport::buildSteelSheet(const SteelSheetLayout& layout, SheetTarget& target) {
    const std::unique_ptr<WorkbookQueryRows> rows = WorkbookQueryRows::byMember(target.rows, layout.table);
    WorkbookQueryRows& q = *rows;
    if (q.eof())
        return 0; // headers only: the sheet stays as the template has it
    xlsx::Worksheet& ws = target.sheet();
    target.refused = ws.refusedWrites();
    const xlsx::Worksheet& t = target.temp();
    {
        const FormatPattern memberRow(t, parseRange(layout.memberRow));
        const FormatPattern dataRow(t, parseRange(layout.dataRow));
        const FormatPattern flaggedRow(t, parseRange(layout.flaggedRow));

        ws.setText("A6", m_versionText);
        ws.setContinued(layout.firstRow - 4, 3); // the unit label and the two heading rows above the data
        if (m_codeFlag == 0)
            for (const auto& [a1, text] : layout.code91Texts)
                ws.setText(a1, text);

        auto skip = [&](const char* field) {
            return std::any_of(layout.skipWhenNull.begin(), layout.skipWhenNull.end(),
                               [&](const char* f) { return std::strcmp(f, field) == 0; });
        };
        // Fields of columns B onwards and whether a null leaves the cell empty.
        const std::size_t last = layout.columns.size() - 1;
        std::vector<std::pair<int, bool>> fields;
        for (std::size_t i = 0; i < last; ++i)
            fields.emplace_back(q.field(layout.columns[i]), skip(layout.columns[i]));
        const int noteField = q.field("Ghichu");
        const int stationField = q.field("Station");
        const int frameField = q.field("Frame");
        auto writeData = [&](int row) { // row 0-based
            const std::string noteText = q.text(noteField);
            const bool flagged = noteText == "P/H" || (layout.flagX && noteText == "X");
            (flagged ? flaggedRow : dataRow).apply(ws, row);
            ws.setNumber(row, 0, q.number(stationField));
            for (std::size_t i = 0; i < last; ++i) {
                const auto [field, skipNull] = fields[i];
                if (skipNull && q.isNull(field))
                    continue;
                ws.setNumber(row, static_cast<int>(i) + 1, q.number(field));
            }
            ws.setText(row, static_cast<int>(last) + 1, noteText);
        };

        writeByMember(q, frameField, memberRow, ws, layout.firstRow - 1, writeData);
    }
    return 0;
}

bool ResultWorkbookExport::writeSteelSheet(const SteelSheetLayout& layout, bool removeOnError) {
    if (!m_open)
        return false;
    // A failing beam writer removes the column sheets and "temp"; a failing column writer removes none.
    return guarded(removeOnError ? 5 : 0, 10, [&]() -> int {
        return buildOrTake(layout.sheet, [&](SheetTarget& t) { return buildSteelSheet(layout, t); });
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
