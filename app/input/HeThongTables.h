#pragma once
// The tables of the system database (the user's copy, THeThong::Files.TepHeThong) that the definition
// dialogs read, and the section library they rewrite. Every value reaches SQL as a bound parameter; rows
// are read in their stored order, on which the default choices of the dialogs depend.
//
// A missing file is reported ("File không tồn tại !"), a database error is shown once by the database
// layer; the functions then return false.

#include "shared/model/TTietDien.h"

#include <string>
#include <vector>

namespace kp::input {

// The concrete kind whose grades the material editor offers.
inline constexpr const char* LoaiBTMacDinh = "Bê tông nặng - Đông rắn tự nhiên";

// The design code whose tables a project uses: "TCVN 5574-91" when the project's beam code is that code,
// otherwise "TCVN 356-2005".
std::string tieuChuanBang(const std::string& TCTKDam);

// Steel groups (Nhomct of TVCotthep) of the design code `tieuChuan`, each group once (letter case
// ignored), in the order the rows are stored.
bool docNhomCotThep(const std::string& heThongFile, const std::string& tieuChuan, std::vector<std::string>& out);

// One grade of TVBetong with its constants (T/m2).
struct MacBeTong {
    std::string Mac;
    double E = 0;
    double Rn = 0;
    double Rk = 0;
    double Anpha = 0;
};

// The grades of naturally hardened heavy concrete of the design code `tieuChuan`, in stored order.
bool docMacBeTong(const std::string& heThongFile, const std::string& tieuChuan, std::vector<MacBeTong>& out);

// The section library BangTietDienZRM in stored order. Ordinary sections give their offsets, CanMatDam
// and GocXoay; tie-beam sections their steps and offset b1. A read failure (an empty value in a column
// that is read included) shows "Có lỗi khi lấy thông số tiết diện" and leaves what was read before it.
bool docThuVienTietDien(const std::string& heThongFile, std::vector<TTietDien>& out);

// The names of the library's materials (TenVatLieu of VatLieuZRM356) in stored order. A failure shows
// "Có lỗi khi lấy thông số vật liệu".
bool docVatLieuThuVien(const std::string& heThongFile, std::vector<std::string>& out);

// Replaces every row of BangTietDienZRM with `list`, in its order, in one transaction: on any failure the
// table keeps its old rows and false is returned (the cause has been shown). Texts are stored as given,
// double quotes included.
bool ghiThuVienTietDien(const std::string& heThongFile, const std::vector<TTietDien>& list);

} // namespace kp::input
