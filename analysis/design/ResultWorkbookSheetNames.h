#pragma once
// Names of the sheets of the results workbook, in the order of its template.

#include <array>

namespace kp::design {

inline constexpr const char* SheetBia = "Bìa";
inline constexpr const char* SheetNoiLucDaiHan = "Nội lực dài hạn";
inline constexpr const char* SheetToHopNoiLuc = "Tổ hợp nội lực";
inline constexpr const char* SheetThepDam = "Thép dầm";
inline constexpr const char* SheetThepCotM2 = "Thép cột-M2";
inline constexpr const char* SheetThepCotM3 = "Thép cột-M3";
inline constexpr const char* SheetThepCotTongHop = "Thép Cột tổng hợp";
inline constexpr const char* SheetThepCotLechTamXien = "Thép Cột lệch tâm xiên";
inline constexpr const char* SheetThepCotTron = "Thép Cột tròn";
inline constexpr const char* SheetTemp = "temp";
inline constexpr const char* SheetPhanLuc = "Phản lực";
inline constexpr const char* SheetPhanLucToHop = "Phản Lực TH";

// The template's sheets; template position p (1-based) is entry p - 1.
inline constexpr std::array<const char*, 12> TemplateSheets = {
    SheetBia,         SheetNoiLucDaiHan, SheetToHopNoiLuc,    SheetThepDam,
    SheetThepCotM2,   SheetThepCotM3,    SheetThepCotTongHop, SheetThepCotLechTamXien,
    SheetThepCotTron, SheetTemp,         SheetPhanLuc,        SheetPhanLucToHop};

} // namespace kp::design
