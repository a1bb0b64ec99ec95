#pragma once
// What the main window does with a model read from a SAP2000 text file (".s2k"), without a window: the
// read model takes the place of the open project's model while the project keeps its file name and its
// working database, and the member directions and midpoints are derived. The grid, the names and the views
// follow in the main window.

#include "app/project/import/DocTepS2k.h"

namespace kp::s2k {

// Puts the model `moi` (just read by DocTepS2k) into the open project `p`. Taken from `moi`: the grid
// (empty), nodes, members, slab panels (none), member sections, load cases, the materials and design types
// when the reader loaded them from the system database (otherwise the project's stay), the units, the
// project information and flags the reader sets, and the member counter. Dropped, because they name the
// members and load cases of the model that is gone: the load combinations, the beam and column groups and
// the beam and column detailing. Kept: the file name and every other list of the project (slab sections,
// load libraries, wind zone, footings). The node-name counter never goes down. The project is marked
// modified: the model in memory is no longer the one in its file.
void ThayMoHinh(ProjectTables& p, ProjectTables&& moi);

// Directions and midpoints of every member by exact comparisons of its end nodes: 1 along X, 2 along Y,
// 3 upright, otherwise the direction kept. Members whose ends name no node are left as they are.
void GanHuongVaTrungDiem(Model& m);

// "P" when the extents are flat in one direction (a plane frame), otherwise "KG".
std::string KieuBaiToanTheoGioiHan(double Xmin, double Xmax, double Ymin, double Ymax, double Zmin, double Zmax);

} // namespace kp::s2k
