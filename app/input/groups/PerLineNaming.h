#pragma once
// Naming of one column line, one line of beams, the inclined beams or the tie beams, with the tidying of
// the groups that follows. The whole-model naming (DanhTenTuDong) is what the program runs; these
// operations name in another form ("C B-3-T2", "DS A-2-T3", "DX 7-T1", "DG A-1", "DGX 7") and keep the
// groups in step as they go.
//
// Common to all: HSmm is the number of millimetres in one project length unit and tol = 1/HSmm; points
// within tol of an axis, a storey level or each other count as on it (the bound included). The members
// gathered are split into chains of collinear members that meet end to end (Chaining.h). A member whose
// end node lies above the top storey or below the lowest gets no storey part ("-T..." is left out), as a
// brace between storeys does. Name comparisons with the groups ignore letter case. A position that is not
// one of MangThanh names nothing; the tidying of the groups still runs.

#include "shared/groups/GroupLists.h"
#include "shared/model/Model.h"

namespace kp {

// One column line: the vertical members standing on the spot (x, y) of member IDCot's start node. Each
// piece gets TenTD "C " + y part + "-" + x part + "-T" + storey of its top (axisPart; a top between two
// storeys i and i+1 gives "i_i+1"), each column the parent "C Py-Px-k" (k-th column on the spot) when
// both parts are axis names, otherwise "C " + the next DemCotDanhSo (the program's running count, which
// this call advances). New parents get single column groups; then the column groups are tidied: single
// groups no column carries are removed, a new parent alone on its spot takes the short name ("C B-3"),
// duplicates are removed, and the members of a real group's parents take its name (entries no column
// carries leave the list).
void DanhTenCot(Model& model, GroupLists& groups, int IDCot, double HSmm, int& DemCotDanhSo);

// One line of beams along X (DanhTenDamX) or Y (DanhTenDamY): the members of that direction whose start
// node lies on the line and level of member IDThanh's start node. TenTD "DS " + axis + "-" + span number
// + "-T" + storey, parent "DS " + axis + "-T" + storey + "-" + k ("DS Y"/"DS X" + the axis part when no
// named axis lies on the line); single groups with the level CaoDo for new parents, then the beam groups
// are tidied as the column groups are, the members along the direction taking the name of a real group
// that lists their parent.
void DanhTenDamX(Model& model, GroupLists& groups, int IDThanhX, double HSmm);
void DanhTenDamY(Model& model, GroupLists& groups, int IDThanhY, double HSmm);

// Every member along neither axis reaching more than 0.001 (project length unit) above the first storey
// level: TenTD "DX " + position in MangThanh + "-T" + storey of its end (level within 0.001), parent
// "DX k" per chain; a single group per new parent; single groups no member carries are removed. IDThanh
// is not used. Without storeys the first storey level is taken as 0.
void DanhTenDamXien(Model& model, GroupLists& groups, int IDThanh, double HSmm);

// Tie beams with member IDThanh: along X or Y, its line and level as DanhTenDamX/Y gathers them, named
// "DG " + axis + "-" + span number under "DG " + axis + "-" + k; along neither axis, every such member
// whose start node lies less than 0.001 above the first storey level (0 without storeys), named
// "DGX " + position under "DGX k"; vertical, nothing is named. Then the beam groups are tidied (unused
// single groups, short names, duplicates).
void DanhTenGiang(Model& model, GroupLists& groups, int IDThanh, double HSmm);

} // namespace kp
