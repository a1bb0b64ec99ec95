#pragma once
// What the single-section steel calculators read from the strength tables of the system database
// (TVBetong, TVCotthep): the material lists of a design code, the design values of one concrete and one
// steel group, ξR and α0. Every value reaches SQL as a bound parameter; names are compared without regard
// to letter case, as the tables have always been searched.
//
// Strengths and moduli are in T/m2 as the tables hold them. Database failures raise db::DbError (the
// database layer shows them unless the caller has installed another notifier).

#include "analysis/design/RunState.h"
#include "app/reinforcement/CalculationInput.h"

#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace kp {

// The design code chosen in a calculator.
enum class TieuChuanTinh {
    TCVN2012, // "TCVN 5574-2012": the rows of "TCVN 356-2005" and the routines ending in 356
    TCVN1991  // "TCVN 5574-1991": the rows of "TCVN 5574-91" and the routines ending in 5574
};

// The caption the calculators show for the code ("TCVN 5574-2012", "TCVN 5574-1991").
const char* tenTieuChuanTinh(TieuChuanTinh tc);
// The code of the strength tables' rows (TieuChuan: "TCVN 356-2005", "TCVN 5574-91").
const char* tieuChuanBangVatLieu(TieuChuanTinh tc);

// The concrete kind the calculators design with.
inline constexpr const char* LoaiBTTinhToan = "Bê tông nặng - Đông rắn tự nhiên";

// The grades (Mac) of concrete kind LoaiBTTinhToan and the steel groups (Nhomct) of the code, each name
// once, in ascending order of the name.
struct DanhSachVatLieu {
    std::vector<std::string> betong;
    std::vector<std::string> thep;
};
DanhSachVatLieu docDanhSachVatLieu(db::Connection& c, TieuChuanTinh tc);

// The concrete `mac` of kind `loaiBT` under the code: Rn and Rk times `heSo` (the working-condition factor),
// E and Anpha as stored. When several rows match, the last stored one is taken. False when none matches
// (`out` is then left as it was).
bool docBeTong(db::Connection& c, TieuChuanTinh tc, const std::string& mac, const std::string& loaiBT, double heSo,
               design::BetongInfor& out);
// The steel group `nhom` under the code: Ra = Rk, Rn, Rd, E. The last of several matching rows; false when
// none matches.
bool docThep(db::Connection& c, TieuChuanTinh tc, const std::string& nhom, design::ThepInfor& out);

// ξR of TCVN 356-2005 for concrete `Mac` of kind `LoaiBT` and a steel strength `Rs` (T/m2; the steel's Rn,
// the value the design run uses): α = Anpha of the first TVBetong row of that grade and kind (0.85 when
// Null) and Rb = its Rn rounded to a whole number, through design::xiRFromMaterials. Nothing when no row
// has the grade and kind or the formula gives no value; `loi`, when given, then says why.
std::optional<double> TinhXiRTheoMac(db::Connection& c, const std::string& Mac, const std::string& LoaiBT, double Rs,
                                     std::string* loi = nullptr);

// α0 of TCVN 5574-91 for steel group `Nhomct` and concrete grade `Mac` (a whole number, "250"): the Rk of
// the group's "TCVN 5574-91" row, as stored (T/m2), against the bands of design::alpha0FromTable. Nothing,
// with `loi` saying why, when Mac is not a whole number (checked before any database work), the group has
// no row, or the table has no value for the grade and strength.
std::optional<double> TraHeSoAnpha0(db::Connection& c, const std::string& Nhomct, const std::string& Mac,
                                    std::string* loi = nullptr);

// What one calculation designs with: the concrete (Rn, Rk times the working factor), the main and the
// stirrup steel, and k: α0 (TCVN 5574-1991, from the main steel's stored strength) or ξR (TCVN 5574-2012,
// with σsR = the main steel's Rn, as the design run takes it).
struct VatLieuTinhToan {
    design::BetongInfor betong;
    design::ThepInfor thep;
    design::ThepInfor dai;
    double k = 0;
};

// The controls of a calculator's three material lists, where a failure puts the focus.
struct OVatLieu {
    const char* betong;
    const char* thep;
    const char* dai;
};

// Reads what the calculation of code `tc` needs from the system database `heThongFile`. False with `loi`
// (nothing shown) when a material is not chosen ("Bạn hãy chọn ..."), the file cannot be opened, a material
// has no row of the code, α0 or ξR has no value, or the database fails.
bool docVatLieuTinhToan(const std::string& heThongFile, TieuChuanTinh tc, const std::string& betong,
                        const std::string& thep, const std::string& dai, double heSoBT, const OVatLieu& o,
                        VatLieuTinhToan& out, LoiTinhToan& loi);

} // namespace kp
