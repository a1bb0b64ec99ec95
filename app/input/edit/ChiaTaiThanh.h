#pragma once
// Sharing the loads of a member out among the pieces it is cut into.

#include "shared/model/TTThanh.h"

#include <vector>

namespace kp::input {

// The loads of one load case that lie on the piece from `a` to `b` of the member (fractions of its length,
// 0 <= a < b <= 1), with positions as fractions of the piece:
// - a point load (kinds 1 to 12) keeps each of its four points whose value is not 0 and whose position lies
//   in the piece; a point exactly at a cut belongs to the piece that ends there (the first piece also takes
//   the member's start); a record left without points is dropped;
// - a distributed load (kinds 15 to 20) keeps the parts of its segments (between consecutive points of
//   increasing position, as the analysis reads them) that lie in the piece, cut at the piece ends with
//   linearly interpolated values; a record with nothing in the piece is dropped;
// - any other record (self weight) applies along the whole member and is kept as it is.
// The sum of the pieces' loads is the member's load. A piece never holds more than TTThanh::SoTaiToiDa
// records; records past that are dropped (a record never splits into more than one per piece).
TTThanh ChiaTaiThanh(const TTThanh& tai, double a, double b);

// The same for every load case of a member.
std::vector<TTThanh> ChiaTaiThanh(const std::vector<TTThanh>& tai, double a, double b);

} // namespace kp::input
