#pragma once
// Bar-mark numbering of continuous beams: equal bars share a mark, different bars get different marks.
// Longitudinal bars (bottom, top, side, in that order) are equal when diameter, layer and length agree (the
// length from the true bar ends across spans, rounded to a whole number) and their shape and anchorage
// match; stirrup zones are equal when diameter and the section of their first span agree (the spacing does
// not count). Marks are given in order of first appearance, the bar groups first, then the zone groups. Only
// the marks (`SH`) change.

#include "shared/detailing/Kdamlt.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// The list and position a bar tag names: "ThepDuoi12" is the thirteenth bottom bar. False for a tag of no
// known list or without a position.
enum class DanhSachThep { ThepDuoi, ThepTren, ThepCT, ThepDai };
bool DocTheThep(const std::string& tag, DanhSachThep& list, int& index);

// Numbers the bars and zones of one beam from mark `SHBatDau`; returns the next free mark (`SHBatDau` itself
// for a beam without bars or zones). The beam editor numbers a beam with mark 1.
int DanhSoThepMotDam(kp::Kdamlt& beam, int SHBatDau);

// Numbers every beam of `beams` in array order from `SHBatDau`; `TheoTungDam` other than 0 restarts the marks
// at every beam, 0 runs them on from beam to beam.
void DanhSoThepDam(kp::KArrDamLT& beams, int SHBatDau, std::uint8_t TheoTungDam);

} // namespace kp::drawing
