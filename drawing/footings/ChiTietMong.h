#pragma once
// The footing detail sheet: for every placed footing of a known type a detail drawn at scale s (4 on the sheet):
// the plan view with axes, dimension chains, the bottom mesh in a cut-away corner and its callouts, then the
// sections 1-1 (cut along x, above the plan view) and 2-2 (cut along y, right of 1-1) with lean concrete, the
// column stub and its starter bars, levels and dimensions. Details lie in rows of four.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Progress.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing::mong {

// Right and top extents of a drawn detail.
struct KhungChiTiet {
    double Right = 0;
    double Top = 0;
};

// Where the bars of `column` stand in the footing's sections, in millimetres: first their distances along x
// from the column's left face (section 1-1, across the depth `hmc`), then along y from its lower face (section
// 2-2, across the width `bmc`); each list sorted, bars less than half a millimetre apart counted once. The bars
// stand where the column sheet places them (its bar grid with the first bar's diameter; a round section's bars
// on their circle, measured from its left end); a bar the grid does not place keeps its own position (`y`
// along x, `x` along y). Empty lists for a section without bars.
std::pair<std::vector<double>, std::vector<double>> ViTriThepCotTrongMong(const KmcThepCot& column);

// The names of the plan's axes (state.CacMatBangKetCau.CacTrucKienTruc) nearest to placement `index` of
// state.MangMongDon_CocVe: first of the axes of constant x, then of those of constant y; an empty name where the
// plan has no axis of that direction or the index names no placement.
std::pair<std::string, std::string> TrucCuaMong(const LibraryState& state, int index);

// Draws the detail of placement `index` (its type `type`, whose Ten is the name to show, and the section
// `column` of the column standing on it; an empty section draws no pedestal, stub, starter bars or ties) with
// reference point (x, y) at scale `s`. Text height CaoChu_MBKC of the plan model. The axis bubbles carry the
// placement's axes (TrucCuaMong); the mesh callouts mark the bars along x "1" and those along y "1" as well
// when their diameter, spacing and length are the same, else "2".
KhungChiTiet VeChiTietMotMong(const LibraryState& state, int index, cad::Document& doc, const TMongDon_Coc& type,
                              double x, double y, double s, const KmcThepCot& column);

// The detail sheet: beside the plan last drawn (`DaVeMatBang` not 0: the first detail 6000 right of the plan's
// frame box, at its top) or alone (the document emptied after matching, set up for plans, starting at 0, 0).
// One progress step per placement. MangGiaoDam_Mong is empty afterwards.
void VeToanBoChiTietMongDon(LibraryState& state, std::uint8_t DaVeMatBang, cad::Document& doc,
                            ui::Progress& progress);

} // namespace kp::drawing::mong
