#pragma once
// One bar group of a section arrangement (KMatCatBoTriThep): layer L (1 against the face, then 2 and 3) and
// position P in the layer (1 a pair of bars, the corner pair in layer 1; 2 a second pair; 3 one middle bar).
// The nine groups are reached by (L, P) or by their index 0 to 8 in the fixed order 1.1, 1.2, 1.3, 2.1, ...,
// 3.3, so that every routine over the groups is written once.

#include "shared/detailing/KNhip.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kp::drawing {

// The four fields of one group, by reference into its section.
template <class Section> struct BasicBarGroup {
    using Flag = std::conditional_t<std::is_const_v<Section>, const bool, bool>;
    using Diameter = std::conditional_t<std::is_const_v<Section>, const std::uint8_t, std::uint8_t>;
    Flag& present;      // the group is there (LopLVTP)
    Diameter& diameter; // its bar diameter, mm (LopLPhiP)
    Flag& cut13;        // it stops at a third of the span (LopLVTPCat13)
    Flag& cut14;        // it stops at a quarter of the span (LopLVTPCat14)
};
using BarGroup = BasicBarGroup<KMatCatBoTriThep>;
using ConstBarGroup = BasicBarGroup<const KMatCatBoTriThep>;

inline constexpr int kSoNhomThep = 9; // groups of a section arrangement

constexpr int groupIndex(int layer, int position) {
    return (layer - 1) * 3 + (position - 1);
}
constexpr int groupLayer(int index) {
    return index / 3 + 1;
}
constexpr int groupPosition(int index) {
    return index % 3 + 1;
}
// Bars in a group: a pair at positions 1 and 2, one bar at position 3.
constexpr int barsInGroup(int index) {
    return groupPosition(index) == 3 ? 1 : 2;
}

namespace detail {
struct GroupFields {
    bool KMatCatBoTriThep::*present;
    std::uint8_t KMatCatBoTriThep::*diameter;
    bool KMatCatBoTriThep::*cut13;
    bool KMatCatBoTriThep::*cut14;
};
using S = KMatCatBoTriThep;
inline constexpr std::array<GroupFields, kSoNhomThep> kGroupFields{{
    {&S::Lop1VT1, &S::Lop1Phi1, &S::Lop1VT1Cat13, &S::Lop1VT1Cat14},
    {&S::Lop1VT2, &S::Lop1Phi2, &S::Lop1VT2Cat13, &S::Lop1VT2Cat14},
    {&S::Lop1VT3, &S::Lop1Phi3, &S::Lop1VT3Cat13, &S::Lop1VT3Cat14},
    {&S::Lop2VT1, &S::Lop2Phi1, &S::Lop2VT1Cat13, &S::Lop2VT1Cat14},
    {&S::Lop2VT2, &S::Lop2Phi2, &S::Lop2VT2Cat13, &S::Lop2VT2Cat14},
    {&S::Lop2VT3, &S::Lop2Phi3, &S::Lop2VT3Cat13, &S::Lop2VT3Cat14},
    {&S::Lop3VT1, &S::Lop3Phi1, &S::Lop3VT1Cat13, &S::Lop3VT1Cat14},
    {&S::Lop3VT2, &S::Lop3Phi2, &S::Lop3VT2Cat13, &S::Lop3VT2Cat14},
    {&S::Lop3VT3, &S::Lop3Phi3, &S::Lop3VT3Cat13, &S::Lop3VT3Cat14},
}};
} // namespace detail

// Group `index` (0 to 8) of `s`.
inline BarGroup barGroup(KMatCatBoTriThep& s, int index) {
    const auto& f = detail::kGroupFields[static_cast<std::size_t>(index)];
    return {s.*f.present, s.*f.diameter, s.*f.cut13, s.*f.cut14};
}
inline ConstBarGroup barGroup(const KMatCatBoTriThep& s, int index) {
    const auto& f = detail::kGroupFields[static_cast<std::size_t>(index)];
    return {s.*f.present, s.*f.diameter, s.*f.cut13, s.*f.cut14};
}
// Group L.P of `s` (layer and position 1 to 3).
inline BarGroup barGroup(KMatCatBoTriThep& s, int layer, int position) {
    return barGroup(s, groupIndex(layer, position));
}
inline ConstBarGroup barGroup(const KMatCatBoTriThep& s, int layer, int position) {
    return barGroup(s, groupIndex(layer, position));
}

} // namespace kp::drawing
