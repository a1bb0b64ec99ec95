#pragma once
// What switching the project's design code does to its materials: every concrete material takes the grade
// (TCVN 5574-91) or strength class (TCVN 356-2005, shown as "TCVN 5574-2012") equivalent to its own, with the
// design values of that grade or class from the strength table TVBetong, so that the next design run reads
// the strengths, the modulus and the coefficient α of the code it designs by.

#include "app/input/HeThongTables.h"
#include "shared/model/Model.h"
#include "shared/model/TVatLieu.h"

#include <functional>
#include <string>
#include <utility>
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

// A material as one switch of the code left it and as it was before: the switch back gives a material still as
// the switch left it its values of before, so that a switch and back gives the original materials exactly.
using VatLieuTruocDoi = std::pair<TVatLieu, TVatLieu>; // (before the switch, after it)

// A concrete material given a grade or class that is the equivalent of other grades too: the way back from it
// leads to another one than the material's own ("B10" gives "150", whose equivalent is "B12,5").
struct VatLieuGanDung {
    std::string TenVatLieu;
    std::string tu;  // its grade before
    std::string sang; // the grade chosen
};

// A concrete material converted by the table (no record of it before the last switch: a project saved before
// those were kept) whose grade is the equivalent of several grades of the new code: the one chosen may not be
// the one it had before ("150" comes from "B10" and "B12,5").
struct VatLieuNhieuLuaChon {
    std::string TenVatLieu;
    std::string tu;                      // its grade before
    std::string sang;                    // the grade chosen
    std::vector<std::string> luaChon;    // every grade of the new code whose equivalent is its grade
};

// A concrete material the run of the new code cannot design: TCVN 5574-91 has no α0 for its grade with the
// longitudinal steel group of a design type it is used with.
struct VatLieuKhongTinhDuoc {
    std::string TenVatLieu;
    std::string mac;
    std::string nhomThep;
};

struct DoiTieuChuanVatLieu {
    std::vector<VatLieuGiuNguyen> giuNguyen;      // in use, without an equivalent: kept
    std::vector<VatLieuGanDung> ganDung;          // in use, converted to a grade that is not its own way back
    std::vector<VatLieuNhieuLuaChon> nhieuLuaChon; // in use, converted to one of several grades it may have had
    std::vector<VatLieuKhongTinhDuoc> khongTinh;  // in use, that the new code's run cannot design
    std::vector<VatLieuTruocDoi> nho;             // every material this switch changed, for the way back
};

// Whether TCVN 5574-91 has α0 for concrete grade `mac` with longitudinal steel group `nhomThep`.
using CoHeSoAlpha0 = std::function<bool(const std::string& mac, const std::string& nhomThep)>;

// Switches the concrete materials of `model` to the other code (toClass: TCVN 5574-91 to TCVN 356-2005). A
// material still exactly as the last switch the other way left it (`lanTruoc`, that switch's `nho`) takes back
// its values of before that switch; every other one is converted as quyDoiVatLieuTheoTieuChuan does. Of the
// materials a member or slab panel uses, those kept, those given a grade that does not lead back to their own,
// those converted to one of several grades whose equivalent is their grade, and (switching to TCVN 5574-91, `coAlpha0` given) those whose grade has no α0 with the steel of a design type
// of a member using them are told; materials nothing uses are converted without a word.
DoiTieuChuanVatLieu doiTieuChuanVatLieu(Model& model, bool toClass, const std::vector<MacBeTong>& rows,
                                        const std::vector<VatLieuTruocDoi>& lanTruoc,
                                        const CoHeSoAlpha0& coAlpha0 = {});

// The warning of the switch: thongBaoQuyDoiVatLieu, then the materials given a grade that does not lead back to
// their own with the grade chosen, those given one of several grades their own may have come from with the
// grade chosen, and the materials the new code's run cannot design.
std::string thongBaoDoiTieuChuan(const std::string& tenTieuChuan, const DoiTieuChuanVatLieu& doi);

} // namespace kp::input
