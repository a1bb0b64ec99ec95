#pragma once
// The headless beam editor's state over a working copy, as the editor window holds it: the elevation and
// section documents, the drawing and snapping states, the picked-bar state and the controls. Shared by the
// editing tests and the editing benchmark.

#include "app/reinforcement/LuoiThepMC.h"
#include "app/reinforcement/NhapThep.h"
#include "app/reinforcement/SuaThepDam.h"

#include <utility>

namespace kp::reinforcement::test {

struct BeamEditorState {
    cad::Document ve, mcDoc;
    TrangThaiNhapThep tt;
    LuoiThepMC mc;
    TrangThaiBatDiem bat;
    KArrDamLT Damlt;
    TrangThaiChonThep chon;
    DieuKhienThep dk;
    int id = 0; // the beam drawn

    BeamEditorState(KArrDamLT beams, int drawn) : Damlt(std::move(beams)), id(drawn) {}

    BoiCanhSuaThep ctx() { return {ve, mcDoc, tt, mc, bat, Damlt, id, chon, dk}; }

    // Draws beam `id` into the elevation (texts of height `caoChu`, view of `pixel`) and the section
    // view's 5 x 3 grid of a 300 x 500 section; false when the grid could not be drawn.
    bool draw(double caoChu, KichThuocPixel pixel) {
        KhoiTaoBanVeNhapThep(ve, caoChu, 300);
        BoiCanhSuaThep c = ctx();
        VeLaiDamNhapThep(c, pixel, {}, {});
        return VeLuoiThep(mcDoc, mc, 300, 500, 5, 3, 25, 16);
    }
};

} // namespace kp::reinforcement::test
