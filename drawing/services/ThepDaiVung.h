#pragma once
// Where the stirrups of a beam's stirrup zones stand, shared by the beam elevation (which draws them) and the
// rebar schedule (which counts them), so that both give every zone the same stirrups. A zone is filled from its
// start at its spacing: one stirrup at the start and one every spacing after it while within the zone, so no
// gap exceeds the spacing; a zone that begins where the previous one's last stirrup stands shares that stirrup.

#include "shared/detailing/Kdamlt.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kp::drawing {

// Stirrups of one zone `length` long at `spacing`: floor(length / spacing) + 1, a length within 0.001 mm of a
// whole number of spacings counting as that number. None for a spacing of 0.01 or less or a negative length.
int SoThepDaiVung(double length, double spacing);

// Stirrups of `soTang` like storeys `H` high at `spacing`, one above the other, each filled from its floor
// (SoThepDaiVung per storey). When H is a whole number of spacings a storey's last stirrup stands on the floor
// of the storey above, where that storey's first stands: it is counted once, for the storeys of the group and,
// with `coTangTren` (a storey above with stirrups of its own), for the group's top storey too.
int SoThepDaiTang(double H, double spacing, int soTang, bool coTangTren);

// The hanger stirrups of one secondary beam (KDamPhu with hangers, SoThanhT + SoThanhP above 0): its span (from
// 0), its axis along the beam and the positions of its hangers, as distances from the beam's first support axis.
// SoThanhT hangers stand before the secondary beam from W/2 + 50 before its axis at the pitch A, SoThanhP after
// it from W/2 + 50 after its axis, W being its width bdp; a pitch of 0 or less is taken as 50. The stretch the
// hangers take runs from the axis less W/2, less 50 and the pitches of the hangers before it, to the axis plus
// the same after it.
struct ThepTreo {
    std::size_t nhip = 0;
    double truc = 0;
    std::vector<double> viTri; // before the axis outwards, then after it outwards
    double tu = 0, den = 0;    // the stretch
    const kp::KDamPhu* damPhu = nullptr;
};

// Every secondary beam of every span of `beam` that carries hangers, span by span in their order, each once
// wherever it stands on its span. The beam elevation draws them and the schedule counts them.
std::vector<ThepTreo> ThepTreoDam(const kp::Kdamlt& beam);

// The stirrup positions of every zone of beam.ThDai (one list per zone, in zone order, ascending), as distances
// from the beam's first support axis along the spans' ChieuDaiNhip. A zone runs from the lower to the higher of
// its two ends; a zone whose span numbers lie outside the beam's spans has none. A zone's first stirrup is left
// out when an earlier zone's last stirrup stands there (within 0.5 mm). Stirrups within the stretch of the
// hangers of a secondary beam (ThepTreoDam) are left out: the hangers stand there instead.
std::vector<std::vector<double>> ViTriThepDaiDam(const kp::Kdamlt& beam);

// The ties of the side bars: each level of side bars (KThepDC of ThepCT, ST levels of two bars, one on each
// face) is held by a tie round its two bars, drawn in every cross-section with side bars, of diameter
// kDKDaiCauTao (mm) at kKhoangCachDaiCauTao (mm) along the beam. A tie carries the mark of the stirrup zone it
// stands in followed by "A" (SHDaiCauTao); its length runs between the zone's stirrup lines like the stirrup's
// width. The cross-sections label them and the rebar schedule counts them from these.
inline constexpr int kDKDaiCauTao = 8;
inline constexpr double kKhoangCachDaiCauTao = 300.0;

// The mark of the ties standing in a stirrup zone of mark `SHDai`: "7" gives "7A".
std::string SHDaiCauTao(const std::string& SHDai);

// The callout of the ties: "%%c8a300".
std::string GhiChuDaiCauTao();

// The ties of the side bars of `beam`, per stirrup zone (one count per zone of beam.ThDai, in zone order):
// along every stretch of the beam that the zones cover without a gap, one position at the start of the part of
// a side-bar group inside it and one every kKhoangCachDaiCauTao after it while within; a position counts the
// group's levels (ST) in the first zone that holds it. Where side-bar groups overlap, the first of them holds
// the position, as the cross-sections show it. No zones, no ties.
std::vector<int> SoDaiCauTaoTheoVung(const kp::Kdamlt& beam);

} // namespace kp::drawing
