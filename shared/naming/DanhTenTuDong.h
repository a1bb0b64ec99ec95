#pragma once
// Automatic naming of every member from the axis grid.
//
// A virtual grid is built first: one line through every distinct node coordinate in each direction
// (coordinates closer than one millimetre, 1/HSmm, share a line), labelled with the name of the
// architectural axis on it or, where none is, with a running number of its own. Beams along X or Y are
// named after the line and level of their start node ("DS A-T1", spans "-1", "-2" ..., a separate beam on
// the same line "_1"), columns after the two lines through them ("C 1A", "CKT 13", "CKT A3", "CKT n") with
// their storey piece ("-T1" ...), and the other members by chains of collinear members ("DX k").
// Only TenDamMe, TenTD, TenCotMe and, for the chains, TenNhomDam are written; the groups are not touched.

#include "shared/naming/Naming.h"
#include "shared/model/Model.h"

namespace kp {

// Names every member of the model. `IDThanh` is not used: every call names the whole model. With `All`
// false nothing changes. HSmm: millimetres per project length unit. Members must have Parallel, xm, ym
// and zm current (GanParallelVaTinhTrungDiem); a member whose start node is missing is left as it is.
void DanhTenTuDong(Model& model, int IDThanh, bool All, double HSmm);

// The naming the project reader and the grid editors install: DanhTenTuDong above. The object is
// stateless and lives for the whole run, so `settings.naming = &automaticNaming();` is all it takes.
Naming& automaticNaming();

} // namespace kp
