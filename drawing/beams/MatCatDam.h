#pragma once
// The span cross-sections to the right of a beam's elevation: per entry of the beam's section list the
// concrete outline with its slab stubs, the stirrup, the side bars with their ties, the top and bottom bars
// layer by layer, the vertical dimension chains, the width dimension and the underlined title ("1-1").
// Sections are drawn at scale s (TrangThaiVeDam::TiLeMatCat) about the elevation's reference level Y0.

#include "drawing/beams/TrangThaiVeDam.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"

#include <string>
#include <vector>

namespace kp::drawing {

// The state of one cross-section being drawn, shared by its layer routines. The bars are the section's bars
// of one side that name an existing bar (indices outside the beam's bar lists are left out).
struct MatCatNhip {
    MatCatNhip(cad::Document& d, TrangThaiVeDam& state, const kp::Kdamlt& b) : doc(d), st(state), beam(b) {}
    cad::Document& doc;
    TrangThaiVeDam& st;
    const kp::Kdamlt& beam;
    std::vector<const kp::KThepDC*> tren, duoi; // the section's top and bottom bars, in list order
    double s = 2.0;
    double R = 20.0;         // drawn bar diameter (not scaled)
    double B = 0.0;          // half the width, scaled
    double xL = 0, xR = 0, yT = 0, yB = 0; // stirrup lines
    // Pair data of the layer being drawn.
    bool pairs = false;
    bool centre = false;
    int n = 0;
    std::vector<double> P; // 2n positions: from the left, then their mirror images from the right
    double x1 = 0, x2 = 0;
    // The heights the break lines of the left and right slab stubs span (low > high where there is none):
    // a callout led out across one keeps its shelf and text clear of them.
    double netCatTraiDuoi = 1, netCatTraiTren = 0, netCatPhaiDuoi = 1, netCatPhaiTren = 0;
    int dau = 0; // the section's first entity: the bar callouts keep clear of the texts and bubbles from it on
};

// Every cross-section of the beam's section list, 1000·s apart from st.ToaDoGoi.back() + st.CDaiTrucDuoiMC.
// An entry without a span, or whose stirrup zone is not one of the beam's, takes its place but draws nothing.
void VeCacMatCatDam(cad::Document& doc, TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0, double s);

// The stirrup, side bars, bar layers, vertical dimension chains and stirrup callout of one section centred
// on X; nothing for an entry without a span of the beam or with a stirrup zone the beam does not have.
void VeMatCatNhip(cad::Document& doc, TrangThaiVeDam& st, const kp::KMCThep& section, const kp::Kdamlt& beam,
                  double X, double Y0, double s);

// The pair data of top (bottom) layer L of the section into m.
void TinhViTriCapThepTren(MatCatNhip& m, int L);
void TinhViTriCapThepDuoi(MatCatNhip& m, int L);

// Top (bottom) bar layer L of N of the section, right after its pair data: the bars as dots, each group
// of one mark with its callout, and on the inner layers the tie across the section. Positions 1 to 3 are
// the corner pair, the inner pair and the centre bar; a layer without corner bars draws nothing.
void VeThepTrenMC(MatCatNhip& m, int L, int N);
void VeThepDuoiMC(MatCatNhip& m, int L, int N);

// One level of side bars centred on (x, y): two dots of diameter r, the tie around them, its tick and the tie
// callout; w is half the distance between the stirrup lines.
void VeThepCauTaoMC(cad::Document& doc, TrangThaiVeDam& st, int colour, double x, double y, double r, double w);

// The concrete outline of span n (0-based) with its slab stubs, the width dimension and the title
// "%%u<name>-<name>" under st.CaoDoThapNhat.
void VeBaoMatCat(cad::Document& doc, TrangThaiVeDam& st, int n, const kp::Kdamlt& beam, double X, double Y0,
                 const std::string& name, double s);

// A bar dot: a circle of diameter d on "Steel", filled solid, in `colour`.
void VeChamThep(cad::Document& doc, int colour, double x, double y, double d);

// A tie: a flat loop of height t from x - a to x + a, open at the top between its inward ends, width 0.4·t.
void VeDaiMoc(cad::Document& doc, double x, double y, double t, double a);

} // namespace kp::drawing
