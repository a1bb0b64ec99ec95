#pragma once
// Registry of the cell formats of one workbook: equal formats share one entry, so that building a sheet
// cell by cell does not multiply formats in the file. Also the colours of the standard 56-colour palette
// that the results workbook uses, and 1-based cell helpers over A1-style addresses.

#include "platform/xlsx/Workbook.h"

#include <cstdint>
#include <string>

namespace kp::design {

// Colours of the standard palette, 0xRRGGBB.
inline constexpr std::uint32_t ColourBlack = 0x000000;      // palette 8
inline constexpr std::uint32_t ColourRed = 0xFF0000;        // palette 10
inline constexpr std::uint32_t ColourBlue = 0x0000FF;       // palette 12
inline constexpr std::uint32_t ColourYellow = 0xFFFF00;     // palette 13
inline constexpr std::uint32_t ColourLightGreen = 0xCCFFCC; // palette 42

class WorkbookStyles {
public:
    explicit WorkbookStyles(xlsx::Workbook& wb) : m_wb(wb) {}

    // Index of a format equal to `f`, registered when the workbook has none yet.
    int use(const xlsx::CellFormat& f);
    // The format of a cell, or the workbook default when the cell has none.
    xlsx::CellFormat formatOf(const xlsx::Worksheet& ws, int row, int col) const;

private:
    xlsx::Workbook& m_wb;
};

// A rectangle of cells, 0-based and inclusive.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;
    int rows() const { return lastRow - firstRow + 1; }
    int cols() const { return lastCol - firstCol + 1; }
};

// "R37:AA37" or "D2" as a range; throws std::invalid_argument on a malformed address (the addresses are
// fixed texts of the code).
CellRange parseRange(const std::string& a1Range);

// 0-based column of a column's letters ("A" -> 0, "AA" -> 26).
int columnOf(const std::string& letters);

} // namespace kp::design
