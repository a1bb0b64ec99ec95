#pragma once
// The appearance of a cell: font, alignment, borders, fill and number format.

#include <cstdint>
#include <string>

namespace xlsx {

// Colours are 0xRRGGBB; Automatic leaves the colour to the reader (black text, no fill).
inline constexpr std::uint32_t Automatic = 0xFFFFFFFFu;

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Center, Top };
enum class Border { None, Thin, Hair, Medium, Double };

struct CellFormat {
    std::string fontName = "Calibri";
    double fontSize = 11; // points
    bool bold = false;
    bool italic = false;
    std::uint32_t fontColor = Automatic;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    Border left = Border::None;
    Border right = Border::None;
    Border top = Border::None;
    Border bottom = Border::None;
    std::uint32_t fill = Automatic; // solid fill colour, Automatic for none
    std::string numberFormat;       // Excel number format code, empty for General

    bool operator==(const CellFormat&) const = default;
};

} // namespace xlsx
