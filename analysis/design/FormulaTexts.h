#pragma once
// Result texts of the reinforcement formulas and the test that tells a failed section from the others.
// All texts are UTF-8 constants; callers copy them into their own strings.

#include <string_view>

namespace kp::design {

// Beam bending results.
inline constexpr std::string_view kTextCotDon = "CỐT ĐƠN"; // single reinforcement
inline constexpr std::string_view kTextCotKep = "CỐT KÉP"; // double reinforcement

// Column results.
inline constexpr std::string_view kTextDat = "Đạt"; // section adequate
inline constexpr std::string_view kTextCT = "C.T";  // minimum steel governs
inline constexpr std::string_view kTextX = "X";     // steel ratio above the allowed maximum

// A failed section. The bending, compression and biaxial routines write "P/H"; the tension and round-column
// routines write "P.H". Both mean the same.
inline constexpr std::string_view kTextPH = "P/H";
inline constexpr std::string_view kTextPHDot = "P.H";

// True when text is one of the two spellings of a failed section ("P/H" or "P.H"), exactly as the formulas
// write them; every other text (including an empty one) is false.
constexpr bool isFailureText(std::string_view text) {
    return text == kTextPH || text == kTextPHDot;
}

} // namespace kp::design
