#pragma once
// How each member steel sheet of the results workbook is laid out: its source table, sheet, first data
// row, the format rows of "temp" it copies, the fields of its columns and the header texts that a
// project designed by "TCVN 5574-91" gets.

#include <string>
#include <utility>
#include <vector>

namespace kp::design {

struct SteelSheetLayout {
    const char* sheet;     // sheet name
    const char* table;     // result table (fixed list)
    int firstRow;          // first data row, 1-based
    const char* memberRow; // format rows of "temp"
    const char* dataRow;
    const char* flaggedRow;
    bool flagX; // the note "X" selects the flagged row as "P/H" does
    // Fields of columns B onwards; the last is the note, written as text, the others as numbers.
    std::vector<const char*> columns;
    // Fields whose cell stays empty (still formatted) when the field is null.
    std::vector<const char*> skipWhenNull;
    // Cells rewritten for a project designed by "TCVN 5574-91".
    std::vector<std::pair<const char*, const char*>> code91Texts;
};

const SteelSheetLayout& beamSteelLayout();
const SteelSheetLayout& columnDirection2Layout();
const SteelSheetLayout& columnDirection3Layout();
const SteelSheetLayout& columnSummaryLayout();
const SteelSheetLayout& columnBiaxialLayout();
const SteelSheetLayout& columnRoundLayout();

} // namespace kp::design
