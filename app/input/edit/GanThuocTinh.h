#pragma once
// What the support, spring, station, local-axis and snap dialogs change after OK. Steps without a window.

#include "shared/model/Model.h"
#include "shared/settings/THeThong.h"

#include <array>
#include <cstdint>
#include <string>

namespace kp::input {

// The restraint code of six flags in the order translation X, Y, Z, rotation about X, Y, Z: "1" restrained,
// "0" free.
std::string MaLienKet(const std::array<bool, 6>& co);
// The four presets of the restraint dialog.
inline constexpr const char* MaNgam = "111111";
inline constexpr const char* MaGoiCoDinh = "111000";
inline constexpr const char* MaGoiDiDong = "001000";
inline constexpr const char* MaKhop = "000000";
// The six flags of a code (a character other than '1' is free; missing characters are free).
std::array<bool, 6> CoLienKet(const std::string& ma);

// Every selected node gets the restraint code `ma` and loses its selection. Returns how many nodes changed.
int GanLienKetCung(Model& model, const std::string& ma);
// Every selected node gets the springs `dh` (fx, fy, fz, mx, my, mz, as entered) and loses its selection;
// its restraint code stays. Returns how many nodes changed.
int GanLienKetDanHoi(Model& model, const TTaiNut& dh);
// Every selected member gets the station count (as given, 0 included) and loses its selection.
int GanSoMatCat(Model& model, int SoMC);
// Every selected member gets the local-axis angle (degrees, signed) and loses its selection.
int GanGocBeta(Model& model, double beta);

// The snap codes: node 1, midpoint 2, perpendicular 16, intersection 1024.
inline constexpr std::int16_t BatNut = 1, BatTrungDiem = 2, BatVuongGoc = 16, BatGiaoDiem = 1024;
// Sets the four flags and SnapMode, the sum of the codes of the snaps that are on (0 when none).
void DatBatDiem(TSnap& snap, bool TheoNut, bool TrungDiem, bool VuongGoc, bool GiaoDiem);

} // namespace kp::input
