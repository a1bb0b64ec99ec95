#pragma once
// The steps of the new-project command that need no window, run on a fresh ProjectTables: the project's
// version, the program's default load cases, combination and wind zone, the definition libraries of the
// system database chosen by the beam design code, and the conversion of the library lengths (the system
// database is in tons and metres) into the project's units. The open project is never touched: the
// caller puts the new project in place only after every step and the generation succeeded.

#include "app/project/io/ProjectTables.h"

#include <string>

namespace kp {

// PhienBan := the program's layout version, TrucKTTheoGridline := 0.
void DatPhienBanCongTrinhMoi(ProjectTables& p);

// The program defaults: the six load cases ("TINHTAI" "TT" with self-weight factor 1.1, "HOATTAI1" "HT1",
// "GXDuong" "GX+", "GXAm" "GX-", "GYDuong" "GY+", "GYAm" "GY-"), SoTHTai 6, CoTruongHopTai true,
// CoSoLieuToHop false, current case 0; the one combination "THTD1" chosen, "1.00 [TINHTAI]"; the wind
// zone "Hà Nội", "Nội thành", "II.BA", 1.2.
void GanMacDinhCongTrinhMoi(ProjectTables& p);

// The definition libraries of the system database `heThongFile`, read only: materials (VatLieuZRM5574
// for "TCVN 5574-91", VatLieuZRM356 otherwise), design types (BangSLTK5574 / BangSLTK356), member
// sections (given the concrete "BTB200" / "BTB20" of the code in memory), slab sections, the slab and
// wall load libraries and, for a layout version above 41, the footing, pile, stirrup and strip-footing
// types. Every list is emptied first, so nothing of another project remains. False with `loi` naming
// what failed: a database that cannot be opened is not shown here, `loi` names the file and the cause
// (moTepHeThong); after a table step the database layer or the step has also told the user.
bool DocThuVienHeThongCongTrinhMoi(ProjectTables& p, const std::string& heThongFile, std::string& loi);

// Multiplies every library length by the factor from metres to the project's length unit: member and
// tie-beam section sizes and offsets, the "@" step lists Hbac and BBac part by part, slab thicknesses,
// and the footing, pile-cap, pile, stirrup and strip-footing lengths. Sets p.HS from ("Ton", "m") to the
// project's units.
void DoiDonViThuVien(ProjectTables& p);

// The template path: the libraries of an existing project file `tepMau` (extracted into `thuMucLamViec`,
// only read, the copy removed on every path): its version (ProjInfors.PhienBan, 4.0 without the column),
// load cases, combinations (not yet confirmed), wind zone (the last row), materials, design types,
// member sections (six columns up to version 41), slab sections and, above version 41, the foundation
// lists; the slab and wall load libraries come from the system database. The template's lengths are
// brought to metres (DoiDonViThuVien then gives the project's unit) and the materials' concrete names
// to the new project's code. Every list is emptied first. False with `loi` naming what failed; an
// existing system file that cannot be opened is not shown here either (`loi` names it and the cause).
// `tieuChuanMau`, when given, receives the template's beam design code (ProjInfors.TCTKDam; empty when the
// file does not say): the caller converts the materials' strengths when it differs from the new project's.
bool DocThuVienTepMauCongTrinhMoi(ProjectTables& p, const std::string& heThongFile, const std::string& tepMau,
                                  const std::string& thuMucLamViec, std::string& loi,
                                  std::string* tieuChuanMau = nullptr);

// A "@" list of numbers with each part multiplied by `k` ("0.3@0.5" by 100 gives "30@50").
std::string NhanDanhSachBac(const std::string& s, double k);

} // namespace kp
