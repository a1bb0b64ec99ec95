#pragma once
// Automatic arrangement of the main bars and stirrups of column sections from their required steel areas:
// around the perimeter (a ring on round sections, four faces on rectangular ones) or in one direction (the
// two faces that run along B, in one or two layers), and the driver that arranges every storey section of
// one column or of all columns, carrying the chosen counts from storey to storey.
//
// Lengths in mm, areas in mm2, diameters in whole mm. Bars and stirrups refer to the section's bar grid by
// row (idh) and grid column (idc) only.

#include "drawing/services/LibraryState.h"
#include "shared/detailing/KDuLieuCot.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// What an arrangement routine did with its section.
enum class KetQuaBoTri {
    DaBoTri,       // a bar set was placed
    KhongCoPhuongAn, // no candidate set carries the requirement: nothing placed, nothing shown
    KhongXet,      // a diameter index above 19 or a section too small for its cover: nothing placed
    LoiSucChua,    // the largest diameter cannot carry the requirement: message shown, error flag set
};

// Arranges one section around its perimeter. Preferred counts of 0 mean no preference; iMin and iMax are
// indices in state.MangDKThep (iMin = iMax tries that one diameter). The chosen counts are written only when
// a bar set is placed (a round section writes only ChonB).
KetQuaBoTri BoTriThepCotChuVi(LibraryState& state, int UuTienH, int UuTienB, std::uint8_t iMax, double TiLeThepP2,
                              double HeSoTangThep, std::uint8_t iMin, KmcThepCot& mc, int& ChonH, int& ChonB,
                              const KThongSoTKCot& p);

// Arranges one section in one direction. A preferred diameter of 0 means no preference. The chosen
// first-layer diameter and the two layer counts (0 for one layer) are written only when a bar set is placed.
KetQuaBoTri BoTriThepCotMotPhuong(LibraryState& state, int UuTienLop1, int UuTienLop2, int UuTienDK,
                                  double HeSoTangThep, std::uint8_t iMax, std::uint8_t iMin, KmcThepCot& mc,
                                  int& ChonDK, int& ChonLop1, int& ChonLop2, const KThongSoTKCot& p);

// Governing area of a one-direction section: the larger of the first and third DTThepMax values.
double DTThepChiPhoi(const KmcThepCot& mc);

// Arranges every section of the column named `TenCot` (the first of that name), or of all columns for "ALL"
// (case-sensitive), in place. Sections for which nothing could be placed, and one-direction sections whose
// direction-2 requirement their side faces do not carry, are listed to the user in one message at the end.
void TuDongBoTriThepCot(LibraryState& state, KDuLieuCot& DuLieu, const std::string& TenCot);

} // namespace kp::drawing
