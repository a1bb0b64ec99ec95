#pragma once
// The axis grid kept in step with the nodes: storeys and axes appended for node coordinates off the grid.
// Headless; the view object applies it after nodes were added or moved (the axis names and kinds follow
// the label rule of app/input/grid).
//
// Units: coordinates in the project length unit; HSmm is the number of millimetres in one unit (1000 "M",
// 10 "CM", 1 "MM"), so 1/HSmm is one millimetre. A factor of 0 or below (an unknown length unit) gives no
// tolerance: nothing is then added.

#include "shared/model/Model.h"

#include <vector>

namespace kp {

// Positions in the grid arrays (the working plane of the views) that follow their entries through a sort.
struct ViTriLuoi {
    int CposX = 0;
    int CposY = 0;
    int CposZ = 0;
};

// Appends a storey, an X axis and a Y axis for every node coordinate that no entry covers (within 1/HSmm,
// strictly), in node order, storey first; then sorts storeys, X axes and Y axes by coordinate with the
// exchange sort. PoiID below 0: every node; otherwise only the node at that array position, and `viTri`
// (when given) is moved so that each index keeps pointing at the entry it pointed at by ID. New entries
// take the highest ID of their array plus 1, are shown, main only with TrucChinh, axes have the bubble at
// the low end and colour 8; names stay empty. Nothing happens when HSmm is 0 or below.
void ThemLuoiTheoNut(Model& model, int PoiID, bool TrucChinh, double HSmm, ViTriLuoi* viTri = nullptr);

// Names the storeys in array order: "Base", "Tầng 1", "Tầng 2" ...
void DatTenTang(std::vector<KTang>& Tang);

} // namespace kp
