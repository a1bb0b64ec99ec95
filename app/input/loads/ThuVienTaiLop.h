#pragma once
// The layered wall and slab libraries of the system database (tables TVTuong and TVSan) and the floor
// live-load table (BangTraHoatTaiSan), without a window: reading, whole-table rewriting in one
// transaction, the entries of a library, the display-unit conversion of the entry editors and the
// writing of an edited entry.
//
// Library values are in tons and metres: thickness m, unit weight T/m3, loads T/m2. An entry is a maximal
// run of consecutive rows with the same Ten. The database written is the user's copy of the system
// database; every value reaches SQL as a bound parameter.

#include "shared/model/TThuVienTaiSan.h"
#include "shared/model/TThuVienTaiTuong.h"

#include <string>
#include <vector>

namespace kp::input {

// ---- reading and writing -----------------------------------------------------------------------------

// Reads a whole library in stored order, for the list dialogs. False, with `out` empty and one message shown,
// when the database cannot be opened ("Có lỗi khi mở tệp hệ thống: " + the file, then the cause and "Vui lòng
// kiểm tra lại" on lines of their own) or the table cannot be read ("Có lỗi khi mở bảng thư viện tường" /
// "Vui lòng kiểm tra lại", slab: "... sàn").
bool docThuVienTuong(const std::string& heThongFile, std::vector<TThuVienTaiTuong>& out);
bool docThuVienSan(const std::string& heThongFile, std::vector<TThuVienTaiSan>& out);

// Replaces every row of TVTuong (TVSan) with `list`, in its order, in one transaction. On failure the
// table keeps its old rows, the cause has been shown once (a database that cannot be opened as for the
// reading above, "Không tồn tại bảng thư viện tường trong tệp hệ thống", or the database layer's text) and
// false is returned.
bool ghiThuVienTuong(const std::string& heThongFile, const std::vector<TThuVienTaiTuong>& list);
bool ghiThuVienSan(const std::string& heThongFile, const std::vector<TThuVienTaiSan>& list);

// ---- entries -----------------------------------------------------------------------------------------

// The entry names of a library in order: one per run of consecutive rows with the same Ten.
template <class Row>
std::vector<std::string> tenCacMuc(const std::vector<Row>& rows) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i].Ten != rows[i - 1].Ten) names.push_back(rows[i].Ten);
    return names;
}

// Removes the rows of the entry at `position` (counted as tenCacMuc counts); the other rows keep their
// order. A position outside the entries changes nothing.
template <class Row>
void xoaMuc(std::vector<Row>& rows, int position) {
    int entry = -1;
    std::size_t first = rows.size(), last = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].Ten != rows[i - 1].Ten) ++entry;
        if (entry == position) {
            if (first == rows.size()) first = i;
            last = i + 1;
        }
    }
    if (first < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first),
                                        rows.begin() + static_cast<std::ptrdiff_t>(last));
}

// ---- display units -----------------------------------------------------------------------------------

// The factors of the entry editors (Unit_convert_ThuVien): DVForce multiplies a force in the "from" unit
// to give it in the "to" unit, DVLength likewise for lengths. Units are the program's codes ("Ton", "KGF",
// "KN", "N"; "M", "CM", "MM"), compared upper-cased, with the program's factors (1 T = 1000 kG = 9.8 kN).
// A pair outside the lists keeps the previous factor.
struct HeSoThuVien {
    double DVForce = 1;
    double DVLength = 1;
    void doi(const std::string& oldF, const std::string& oldL, const std::string& newF, const std::string& newL);
};

// Texts of a number in the grid and the layer fields: up to 15 significant digits, "." decimal point.
std::string soLop(double value);

// One layer of the editor's grid, its texts as shown: name, unit weight, thickness, overload factor,
// standard and design load.
struct LopHienThi {
    std::string LopVL, TLRieng, ChieuDay, HSVT, TTTC, TTTT;
};

// Converts every layer by the factors F and L (Chuyendoidonvi): unit weight x F / L^3, thickness x L, the
// standard load recomputed as thickness x unit weight and the design load as standard x overload factor.
// False, with nothing changed, when a unit weight, thickness or overload factor is no number.
bool doiDonViLop(std::vector<LopHienThi>& layers, double F, double L);

// The standard and design totals of the layers (unrounded sums); false when a load is no number.
bool tongLop(const std::vector<LopHienThi>& layers, double& tongTC, double& tongTT);

// ---- writing an edited entry -------------------------------------------------------------------------

// Writes the entry `ten` made of `layers` (display units; F and L convert them to tons and metres) into
// the working copy `rows`: with a non-empty `tenCu` the rows of that entry are removed first and the entry
// keeps their ID, otherwise it gets the last row's ID + 1 (1 in an empty copy). The entry's rows go to the
// end. Names are kept as typed, layer names trimmed. False, with `rows` unchanged, when a cell holds no
// number.
bool ghiMucTuong(std::vector<TThuVienTaiTuong>& rows, const std::string& tenCu, const std::string& ten,
                 const std::vector<LopHienThi>& layers, double F, double L, double hsCua);
bool ghiMucSan(std::vector<TThuVienTaiSan>& rows, const std::string& tenCu, const std::string& ten,
               const std::vector<LopHienThi>& layers, double F, double L);

// ---- presets -----------------------------------------------------------------------------------------

// A preset layer: thickness m, unit weight T/m3, overload factor.
struct LopMau {
    const char* Ten;
    double ChieuDay;
    double TLRieng;
    double HSVT;
};
const std::vector<LopMau>& mauTuong();
const std::vector<LopMau>& mauSan();

// ---- floor live loads --------------------------------------------------------------------------------

// One room function of the live-load table, kG/m2.
struct HoatTaiSan {
    int STT = 0;
    std::string Ten;
    double TaiTCDH = 0;
    double TaiTC = 0;
    double HSVT = 0;
    double TaiTT = 0;
};

// The thirteen room functions shown when the system database cannot be opened.
const std::vector<HoatTaiSan>& hoatTaiMacDinh();

// Reads BangTraHoatTaiSan in STT order into `out`. False when the database cannot be opened, with nothing
// shown and `loi` the one message for the caller to show: "Có lỗi khi mở tệp hệ thống: " + the file, the
// cause, and "Chương trình sẽ lấy dữ liệu hoạt tải sàn mặc định" (the caller then takes the built-in list).
// A table that cannot be read has been reported by the database layer; `out` then holds the rows read
// before the error and the result is true.
bool docHoatTai(const std::string& heThongFile, std::vector<HoatTaiSan>& out, std::string& loi);

// Replaces every row of BangTraHoatTaiSan with `list` (an empty list empties the table), in one
// transaction. On failure the table keeps its old rows, the cause has been shown once (a database that
// cannot be opened as for the library reading, or the database layer's text) and false is returned.
bool ghiHoatTai(const std::string& heThongFile, const std::vector<HoatTaiSan>& list);

// Deletes the entry named `ten` (the first one) and renumbers the list 1, 2, 3 ... in STT order.
void xoaHoatTai(std::vector<HoatTaiSan>& list, const std::string& ten);

} // namespace kp::input
