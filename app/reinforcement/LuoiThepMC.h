#pragma once
// The section view of the beam editor: a schematic T-section 300 x 500 with its slab, the stirrup, a grid of
// possible bar positions and one circle per position. Picking a bar in the elevation lights up the positions
// it occupies; while a bar is entered, a click on a grid position chooses its layer and position.
//
// Headless on the view's `cad::Document`; the editor window zooms and redraws the view.

#include "platform/cad/model/Document.h"

#include <vector>

namespace kp::reinforcement {

// One bar position of the section grid.
struct TThepMC {
    bool HienThi = false; // shown (its circle on "VoThep")
    int ViTriLop = 0;     // 0 bottom half, 1 top half, 2 the middle row (side bars)
    int ViTriThanh = 0;   // position in its row from the outside; mirror positions share it
    int LopThep = 0;      // layer from the face inward, 1 outermost; 0 for the middle row
    double X = 0;
    double Y = 0;
};

// The section view's data, owned by the editor window.
struct LuoiThepMC {
    std::vector<double> LuoiB; // x of the grid columns, ascending
    std::vector<double> LuoiH; // y of the grid rows, ascending, with the middle row 0
    std::vector<TThepMC> ThepMC;
    cad::Handle tCI = cad::kNoHandle; // the snap marker (a handle that finds no figure counts as none)
    bool BatDiemMC = false;           // snapping in the section view is on
};

// What a click on a grid position chose: how many circles it shows and the layer and position of the bar.
struct ChonViTriMC {
    int spnSTT = 0;
    int spnLopThep = 0;
    int spnVTT = 0;
};

// Rebuilds the grid (columns `SoLuoiRong` >= 2, rows per half `SoLuoiCao` >= 1, from the cover `BaoVe` and
// the bar diameter `DuongKinh`), the positions and the whole section drawing. Returns false and changes
// nothing when the grid numbers cannot make a grid.
bool VeLuoiThep(cad::Document& doc, LuoiThepMC& mc, double ChieuRong, double ChieuCao, int SoLuoiRong,
                int SoLuoiCao, double BaoVe, double DuongKinh);

// Redraws the position circles, all hidden on "VoThepAn", each labelled with its index and carrying the
// data "Vi tri lop", "Lop thep", "Vi tri thanh".
void VeThepMC(cad::Document& doc, const LuoiThepMC& mc);

// Snaps (X, Y) to the nearest visible grid point when `BatDiemMC` is set and, with `ShowRedPoint`, keeps a
// marker circle there carrying the data of the position at that point (none for a point without position).
// With `BatDiemMC` clear a marker still shown is removed. Returns true when a figure was added or erased.
bool AutoSnapToPointMC(cad::Document& doc, LuoiThepMC& mc, double& X, double& Y, int& Idh, int& Idc,
                       bool ShowRedPoint);

// The cursor moved to (X, Y): snapping is on inside the section frame (300 x 500 about the origin, edges
// included) and off outside it. Returns true when the view needs a redraw.
bool DiChuotMC(cad::Document& doc, LuoiThepMC& mc, double X, double Y);

// A click at (X, Y): when it falls on the snap marker (within `tolerance` of its circle or inside it) and
// the marker names positions, those positions are shown (their circles on "VoThep", the others on
// "VoThepAn") and the choice is returned; otherwise false and nothing changes.
bool BamChuotMC(cad::Document& doc, LuoiThepMC& mc, double X, double Y, double tolerance, ChonViTriMC& chon);

} // namespace kp::reinforcement
