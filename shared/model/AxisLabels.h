#pragma once
// Axis names and axis kinds of the architectural grid: the one label rule every caller uses (the grid
// generator, the span grid editor and its callers, the view engine's axis renaming), the naming settings
// it reads, and the kind and relabelling step over the X and Y axis lists.

#include "shared/model/KTrucKT.h"
#include "shared/model/Model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kp {

// Start labels and counting directions of the axis names. Only the first character of a start label is
// used. They live for the program's run (the axis-naming dialog sets them), not in the project.
struct CaiDatTenTruc {
    std::string TenTrucXBatDau = "1";
    std::string TenTrucYBatDau = "A";
    bool TrucXTangDan = true; // X labels count upwards along X
    bool TrucYTangDan = true; // Y labels count upwards along Y
};

// The label of the k-th named axis (k from 0) of N axes. A start label whose first character is a digit s
// gives numbers: s + k counting upwards, s + N - 1 - k counting downwards. Anything else (an empty start
// label included) gives letters whatever the letter and the direction: 'A' + k for k < 25, then the
// letter 'A' + (k mod 25) followed by k div 25 ("A1" for 25, "Y1" for 49, "A2" for 50); "Z" never occurs.
std::string TenTrucTheoQuyTac(std::string_view batDau, bool tangDan, int k, int N);

// Names the main axes of `truc` in list order by the rule (k counts main axes only, N is the number of
// all axes of the list) and empties the names of the secondary axes.
void DanhLaiTenTruc(std::vector<KTrucKT>& truc, std::string_view batDau, bool tangDan);

// Names the unnamed axes of `truc` whose ID is above `idTruoc`: the secondary axes that an edit of the model
// appended for node coordinates off the grid. Each takes the name of the nearest named main axis at a lower
// coordinate (else at a higher one) followed by primes, as few as keep it apart from every name of the list:
// "2'", then "2''" for a second one after axis 2. A list without a named main axis is left as it is. The
// list is taken in array order, which the grid keeps sorted by coordinate.
void DatTenTrucPhuMoi(std::vector<KTrucKT>& truc, int idTruoc);

// The largest ID of an axis list (0 when empty), to tell the axes appended afterwards.
int IDTrucLonNhat(const std::vector<KTrucKT>& truc);

// Axis kinds and names of an X and a Y axis list. Mode 1: every axis becomes a shown main axis. Mode 2:
// every axis becomes secondary, then an axis becomes a shown main axis when the start node of some
// vertical member (Parallel 3) of `model` lies within one millimetre (1 / HSmm) of its coordinate (x for
// X axes, y for Y axes); the visibility of the others is left. Mode 0 (and any other): kinds unchanged.
// Then, with `danhLaiTen`, both lists are relabelled by DanhLaiTenTruc with the settings.
void NapToaDoluoi(std::vector<KTrucKT>& trucX, std::vector<KTrucKT>& trucY, const Model& model, int cheDo,
                  bool danhLaiTen, double HSmm, const CaiDatTenTruc& caiDat);

} // namespace kp
