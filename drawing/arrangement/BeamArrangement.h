#pragma once
// The arrangement of one continuous beam: top bars, bottom bars, side bars, hanger stirrups and stirrup zones
// from its required steel areas and its arrangement parameters, around a temporary completion of its supports.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

#include <string>
#include <vector>

namespace kp::drawing {

// Arranges Dam in place, for each design section's area the larger of DTThepMCTren/Duoi and the current design's
// (DTThepMCTrenTK/DuoiTK, where the span knows them at the same sections). The error state is the beam's own:
// state.LoiBoTriThep is cleared on entry and set when
// a step could not arrange the beam as asked; the steps' messages are not shown but kept in
// state.ThongBaoBoTriDam under the beam's name (Ten, else TenDam_Don), with one line for every span and face
// whose bars carry less than one of its design sections asks (those sections get ThieuThep; the free end of a
// short span whose design kept one area, dauTuDoMotGiaTri, asks nothing there). Bars drawn above "Đường kính thép
// lớn nhất", layers whose bars lie closer than the clear distance of their face (where not even the pair of
// "Đường kính thép nhỏ nhất" fits the width) and bars whose cover is smaller than their diameter are noted in
// state.GhiChuBoTriDam under the beam's name, a face a line. Supports with one width
// get it on both sides and a free first or last end borrows its first qualifying secondary beam as support while the
// bars are made; the supports are exactly as on entry when the stirrup zones are made and on return. The bottom bars
// are left as they were when the top-bar step stops before it has chosen its diameter. Top-bar legs are shortened by
// the cover at the end.
void TuDongBoTriThepDam(LibraryState& state, Kdamlt& Dam);

// The bars of Dam, as they stand, against the current design results where the spans know them (DTThepMCTrenTK,
// DTThepMCDuoiTK): every span and face with design sections whose bars carry what they were arranged for
// (DTThepMCTren, DTThepMCDuoi at the same sections) but less than the current design asks, one line each as the
// arrangement's report names a face left short ("Dầm …, nhịp …, thép trên: thiếu … mm² (cần …, bố trí …, cách gối …;
// mặt cắt …)"). Those sections are marked in each span's ThieuThepTK (cleared first) for the elevation; the bars
// are not changed. Empty when the current design is not known or asks no more.
std::vector<std::string> KiemTraThepDamTheoThietKeMoi(Kdamlt& Dam);

// Starts a run of the beam arrangement: clears the error flag, the report and its notes.
void XoaLoiBoTriDam(LibraryState& state);

// The run's report for the user, empty when every beam was arranged as its design asks: one line per beam that
// could not be arranged and why, and per beam, span and face left short ("thiếu … mm²"); then, under a heading of
// their own, the notes of bars above the largest diameter, of layers closer than their clear distance or of bars
// with a cover smaller than their diameter. Empties
// the report and the notes.
std::string ThongBaoBoTriDam(LibraryState& state);

} // namespace kp::drawing
