#pragma once
// The bars of one continuous beam in its elevation: every bottom and top bar as a polyline with its hooks,
// legs and bends, the callouts naming the bars at the beam's ends and at the inner bar ends, the chain of
// span dimensions above the beam, the stirrup zones with their hanger stirrups (ThepDaiDam.h), the side bars,
// the beam's section list with its labels and its cross-sections (MatCatDam.h). Values are drawing units
// (millimetres), y upwards.

#include "drawing/beams/TrangThaiVeDam.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"

#include <string>

namespace kp::drawing {

// One callout candidate: a bar's two callout points with what its callout says, and the flags of the passes
// that place the callouts. In the list of inner bar ends an entry's point is ToaDoDau, KTraCuoi marks an
// end entry (bottom bars) and KTraveC an entry with another one below it at the same x.
struct KLocGhiChu {
    double xDau = 0, yDau = 0;   // ToaDoDau
    double xCuoi = 0, yCuoi = 0; // ToaDoCuoi
    int SH = 0;
    int ST = 0;
    int DK = 0;
    int Lop = 0;
    std::string LoaiThep;
    bool KTraCuoi = false; // the bar ends at the beam's end
    bool KTraDau = false;  // the bar starts at the beam's start
    bool KTraveD = false;  // the start callout is still to be drawn
    bool KTraveC = false;  // the end callout is still to be drawn
    bool VeRoi = false;    // a bent-up bar
    bool KhoiTaoGhiChuMoi = false;
};

// Draws the bars of `beam` with the first support axis at X0 and the spans' top levels measured from Y0,
// and rebuilds st.ToaDoGoi. Nothing is drawn when the beam has no bottom bar, no top bar, no stirrup zone or
// no span. A bar whose shape code has no figure, or whose ends name a span the beam does not have, gets
// neither a figure nor a callout; the span dimension chain still takes the ends of such a top bar when
// they lie on the beam. The beam is the one-beam drawing's working copy; its section list is rebuilt.
void VeThepDam(cad::Document& doc, TrangThaiVeDam& st, kp::Kdamlt& beam, double X0, double Y0);

} // namespace kp::drawing
