#pragma once
// The rows of the soil-profile and sounding dialogs and the records they give back, without widgets. A
// row is the texts of one grid line: a soil layer ("STT", "Tên đất", "Chiều dày", "Dung trọng", "Góc ma
// sát", "Lực dính", "Modul đàn hồi", "Độ chặt (Độ sệt)", "Chỉ số dẻo"; an empty last cell marks a
// cohesionless layer, whose density is a word), a CPT reading ("STT", depth, qc, kc, aps) or an SPT sample
// ("STT", level, blow count, penetration). Stored numbers are shown in their shortest form.

#include "app/foundation/SoundingChart.h"
#include "shared/foundation/TNenDat.h"
#include "shared/foundation/TXuyenTC.h"
#include "shared/foundation/TXuyenTinh.h"

#include <optional>
#include <string>
#include <vector>

namespace kp::foundation {

using DongLuoi = std::vector<std::string>;

// The density words of a cohesionless layer by code (0 "Chặt", 1 "Chặt vừa", 2 "Rời"); empty for another.
std::string tuDoChat(int doChat);

DongLuoi dongLopDat(const TLopDat& l);
DongLuoi dongMuiKhoan(const TMuiKhoan& m);
DongLuoi dongCocDong(const TCocDong& c);

// The records of the rows (numbers as the cells read; STT the row number). None when a cell that must be
// a number is not one (a blow count must be a whole number).
std::optional<TNenDat> taoNenDat(const std::string& ten, const std::vector<DongLuoi>& rows);
std::optional<TXuyenTinh> taoXuyenTinh(const std::string& ten, const std::vector<DongLuoi>& rows);
std::optional<TXuyenTC> taoXuyenTC(const std::string& ten, const std::vector<DongLuoi>& rows);

// The chart readings of the rows: depth (CPT column 1, SPT column 1) × `heSoMM`, and qc (column 2) ×
// `heSoQc` for a CPT sounding or the blow count (column 2) for an SPT sounding. Cells that are no number
// read as 0.
std::vector<DocXuyen> docBieuDo(LoaiXuyen loai, const std::vector<DongLuoi>& rows, double heSoMM, double heSoQc);

// Reads a whole cell as a number ("." decimal point, blanks around allowed).
bool docSoO(const std::string& s, double& v);

} // namespace kp::foundation
