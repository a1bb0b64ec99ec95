#pragma once
// The stirrups of one beam's elevation and its section list: the stirrup zones as stirrup lines at their
// spacing, broken at the secondary beams that carry hanger stirrups, the hanger stirrups with their ticks and
// callout; the three sections of every span, equal sections sharing one number, stored in the beam record;
// and the section labels above and below the beam. Values are drawing units (millimetres), y upwards; the
// support axes are st.ToaDoGoi of the bars in elevation (ThepDam.h), built before these run.

#include "drawing/beams/TrangThaiVeDam.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/Kdamlt.h"

#include <vector>

namespace kp::drawing {

// The stirrup zones of the beam with their hanger stirrups; the spans' tops measured from Y0. Every secondary
// beam with hangers gets them once, wherever it stands on its span (ThepTreoDam), with a callout of their count
// under the mark of the zone that holds its axis (else the span's nearest zone); the zones leave their stretch
// free. Nothing of the hangers is drawn when st.ToaDoGoi holds fewer spans than the beam.
void VeThepDaiDam(cad::Document& doc, TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0);

// True when, for every position p < n, the two lists name the same bar or bars a cross-section shows alike:
// the same mark, diameter, number of bars, layer and place in the layer (SH, DK, ST, Lop, VT).
bool SoSanhThepMC(const std::vector<kp::KThepDC>& bars, int n, const std::vector<int>& list1,
                  const std::vector<int>& list2);

// Builds the section list of the beam (GhiTenMC, smcthep, mcthep) and moves st.SoTenMCTiep past its last
// number. A section in no stirrup zone is reported ("Thông số thép đai sai! Xin kiểm tra lại số liệu.") and
// leaves the beam's section list and st.SoTenMCTiep as they were; the result is then false.
bool LapMatCatDam(TrangThaiVeDam& st, kp::Kdamlt& beam);

// The section labels of every span from the beam's GhiTenMC: the number followed by "|", below and above the
// span's mid-depth. A span without its three entries gets none. A label that would meet a callout or
// another figure of the beam drawn from entity `tu` on, or stands within a fifth of a text height of a span's
// outline, moves away from the beam by quarters of a text height to the first place clear of them.
void VeTenMatCatDam(cad::Document& doc, const TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0, int tu = 0);

} // namespace kp::drawing
