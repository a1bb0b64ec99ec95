#pragma once
// Building blocks of the results workbook's template (internal to the template files): the styles of the
// template, cell and range writers over A1-style addresses, header rows, the common top block and the
// page set-ups.

#include "WorkbookStyles.h"

#include "platform/xlsx/Workbook.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace kp::design {

// One column of a two-row header: its first-row and second-row texts (empty for none).
struct HeaderColumn {
    std::string top;
    std::string bottom;
};

// Headers that more than one sheet carries: the load case list and the long-term member forces.
const std::vector<std::string>& loadCaseHeader();
const std::vector<HeaderColumn>& longTermHeader();

class ResultWorkbookTemplateBuilder {
public:
    explicit ResultWorkbookTemplateBuilder(xlsx::Workbook& wb) : m_wb(wb), m_styles(wb) {}

    xlsx::Workbook& workbook() { return m_wb; }
    WorkbookStyles& styles() { return m_styles; }

    // --- styles ---
    static xlsx::CellFormat font(const std::string& name, double size, bool bold = false,
                                 xlsx::HAlign align = xlsx::HAlign::General);
    // Header style: Arial 10, centred, light-green fill, thin lines on the sides given.
    static xlsx::CellFormat header(bool top, bool bottom, bool left, bool right);
    // Data style: Arial 9 black, hairlines all round; `numberFormat` empty for General.
    static xlsx::CellFormat data(xlsx::HAlign align, const std::string& numberFormat);
    // Flagged data: as data, red text on yellow.
    static xlsx::CellFormat flagged(xlsx::CellFormat f);
    // Frame header style: Arial 9 black, left-aligned, thin top line, hairline bottom line.
    static xlsx::CellFormat frameHeader(xlsx::VAlign valign);

    // --- cells (addresses are fixed texts of the template) ---
    void text(xlsx::Worksheet& ws, const std::string& a1, const std::string& value, const xlsx::CellFormat& f);
    void number(xlsx::Worksheet& ws, const std::string& a1, double value, const xlsx::CellFormat& f);
    // Gives every cell of the range the format.
    void style(xlsx::Worksheet& ws, const std::string& range, const xlsx::CellFormat& f);
    // Formats and merges the range and writes the text into its first cell.
    void mergedText(xlsx::Worksheet& ws, const std::string& range, const std::string& value, const xlsx::CellFormat& f);
    // Sets borders on the edges of the range: only the outer sides, keeping each cell's other settings.
    void outline(xlsx::Worksheet& ws, const std::string& range, xlsx::Border b);
    // Thin outer left edge on the first column and outer right edge on the last column of the range.
    void thinSides(xlsx::Worksheet& ws, const std::string& range);
    // Thin or hair line along the top or bottom of the range.
    void topLine(xlsx::Worksheet& ws, const std::string& range, xlsx::Border b);
    void bottomLine(xlsx::Worksheet& ws, const std::string& range, xlsx::Border b);
    // Widths (characters) of the columns `first` to `last`.
    void widths(xlsx::Worksheet& ws, const std::string& first, const std::string& last, double w);
    // Several runs of columns: first letters, last letters, width.
    struct ColumnWidths {
        const char* first;
        const char* last;
        double width;
    };
    void widths(xlsx::Worksheet& ws, std::initializer_list<ColumnWidths> runs);

    // --- blocks ---
    // A two-row header from the cell `firstA1` rightwards; `merged` names ranges (inside the header) that are
    // merged and closed with thin lines all round, their text taken from their first column's top text.
    void header2(xlsx::Worksheet& ws, const std::string& firstA1, const std::vector<HeaderColumn>& columns,
                 const std::vector<std::string>& merged = {});
    // A one-row header from `firstA1` rightwards, thin lines all round every cell.
    void header1(xlsx::Worksheet& ws, const std::string& firstA1, const std::vector<std::string>& texts);
    // The maker's line in A5:C5 and the product name in A6:C6.
    void topBlock(xlsx::Worksheet& ws);
    // The unit label "(Đơn vị: Tấn-m)" over `range`.
    void unitLabel(xlsx::Worksheet& ws, const std::string& range);
    // Title (Times New Roman 12 bold) in a cell or merged range.
    void title(xlsx::Worksheet& ws, const std::string& where, const std::string& value);
    // Code line (Times New Roman 9 bold, centred) over a merged range.
    void codeLine(xlsx::Worksheet& ws, const std::string& range, const std::string& value);

    // Page set-ups: A4 portrait, one page wide, with the margins of the force sheets (2.5/1.2/1.5/1.0 cm)
    // or of the steel sheets (2.0/1.0/1.0/1.0 cm); with or without the page-number footer.
    static void forcePage(xlsx::Worksheet& ws, bool footer);
    static void steelPage(xlsx::Worksheet& ws);

private:
    void edit(xlsx::Worksheet& ws, int row, int col, void (*change)(xlsx::CellFormat&, xlsx::Border), xlsx::Border b);

    xlsx::Workbook& m_wb;
    WorkbookStyles m_styles;
};

// The template's text in A6 (the product name that the export replaces with the run's version text) and in
// A5 (the maker's line).
inline constexpr const char* TemplateProductName = "KelvanePro";
inline constexpr const char* TemplateMakerLine = "ZRM - KelvanePro";
// The unit label of the result sheets.
inline constexpr const char* TemplateUnitLabel = "(Đơn vị: Tấn-m)";
// The page footer: centred, Arial regular 8 pt, "Trang " and the page number.
inline constexpr const char* TemplateFooter = "&C&\"Arial,Regular\"&8Trang &P";

// Builders of the sheets, each filling a sheet already added to the workbook.
void buildCoverSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildLongTermSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildCombinationSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildReactionSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildCombinedReactionSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildSteelSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);
void buildTempSheet(ResultWorkbookTemplateBuilder& b, xlsx::Worksheet& ws);

} // namespace kp::design
