#pragma once
// Where the stirrups of a beam's stirrup zones stand, shared by the beam elevation (which draws them) and the
// rebar schedule (which counts them), so that both give every zone the same stirrups. A zone is filled from its
// start at its spacing: one stirrup at the start and one every spacing after it while within the zone, so no
// gap exceeds the spacing; a zone that begins where the previous one's last stirrup stands shares that stirrup.

#include "shared/detailing/Kdamlt.h"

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

// The stirrup positions of every zone of beam.ThDai (one list per zone, in zone order, ascending), as distances
// from the beam's first support axis along the spans' ChieuDaiNhip. A zone runs from the lower to the higher of
// its two ends; a zone whose span numbers lie outside the beam's spans has none. A zone's first stirrup is left
// out when an earlier zone's last stirrup stands there (within 0.5 mm). Stirrups within the hanger stretch of a
// secondary beam of the zone's end span that carries right-hand hangers (SoThanhP not 0) and lies in the zone
// (its axis after the zone's start and less than 220 past its end) are left out: the stretch runs from
// W/2 + 50 + (SoThanhT - 1) x 50 before that beam's axis to W/2 + 50 + (SoThanhP - 1) x 50 after it, W being
// the width bdp of the last such secondary beam of the zone; the hangers stand there instead.
std::vector<std::vector<double>> ViTriThepDaiDam(const kp::Kdamlt& beam);

} // namespace kp::drawing
