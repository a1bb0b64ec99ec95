#pragma once
// What switching the project's design code does to its materials: every concrete material takes the grade
// (TCVN 5574-91) or strength class (TCVN 356-2005, shown as "TCVN 5574-2012") equivalent to its own, with the
// design values of that grade or class from the strength table TVBetong, so that the next design run reads
// the strengths, the modulus and the coefficient α of the code it designs by.

#include "app/input/HeThongTables.h"
#include "shared/model/TVatLieu.h"

#include <string>
#include <vector>

namespace kp::input {

// The grade or class of the other code equivalent to `grade` (toClass: a TCVN 5574-91 grade to a TCVN 356-2005
// class, else the reverse); the text unchanged where the conversion knows none. The grade/class table of
// DoiMacCapDoBeTong, with the pair 300 / B22.5 that the strength table has and that table lacks; a grade may
// be written with a leading "M" ("M250").
std::string macTuongDuong(const std::string& grade, bool toClass);

// A concrete material that keeps its grade and values, with the grade it has.
struct VatLieuGiuNguyen {
    std::string TenVatLieu;
    std::string LoaiVatLieu;
};

// Converts every concrete material (Kieuthietke 0) of `list` to the code of `rows`: its grade text becomes the
// table's spelling of the equivalent grade or class and its Rn, Rk, E and Anpha that row's values. `rows` are
// the TVBetong rows of naturally hardened heavy concrete of the new code (docMacBeTong); toClass tells which
// way the switch goes. A material whose grade has no equivalent row with usable values (Rn, Rk, E above 0, and
// α above 0 for a class) keeps everything and is returned, in list order; steel materials are left alone.
std::vector<VatLieuGiuNguyen> quyDoiVatLieuTheoTieuChuan(std::vector<TVatLieu>& list, bool toClass,
                                                         const std::vector<MacBeTong>& rows);

// The warning of the switch: the sentence that the materials are converted to `tenTieuChuan` (the code's name
// as the menu shows it), followed, when some are not, by the materials kept with their grades and what to do.
std::string thongBaoQuyDoiVatLieu(const std::string& tenTieuChuan, const std::vector<VatLieuGiuNguyen>& giuNguyen);

} // namespace kp::input
