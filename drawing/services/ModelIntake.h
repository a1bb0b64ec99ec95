#pragma once
// Taking the program's model into the drawing library's plan model (the work of the intake exports of
// Norvikcad.h, which add only the guard against exceptions). The program's arrays are read through const
// references and never changed. Plan units are model lengths times `scale`.
//
// Every intake builds fresh entries: a span, column node, slab entry, axis or group it writes starts from
// default values, and a list whose source has nothing that qualifies ends empty. The one thing carried over
// is the bearing list of a column node (MangGoiAo, with the flags the plan labels set on it): a node keeps
// the bearings of the node at the same index of the same plan in the previous plan model when that plan has
// the same level (within 1 plan unit) and that node the same STTGoc and column name and lies within 1 plan
// unit of it. What an intake does not name stays as it was.
//
// Failures: a scale of 0 or less (or a storey index outside the storey list) returns false and leaves the
// state untouched. A member whose end node or section is not found, or a shell whose first corner or slab
// section is not found, is skipped; members skipped that way make the intake return false after naming them
// once through the notifier ("Bỏ qua các thanh không có nút hoặc tiết diện: " and the member names). The
// state changes only when the intake has built everything it writes.

#include "drawing/services/LibraryState.h"
#include "shared/model/KTang.h"
#include "shared/model/KTrucKT.h"
#include "shared/model/T3DPoint.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TShell.h"
#include "shared/model/TTietDien.h"
#include "shared/model/TTietDienSan.h"
#include "shared/groups/TNhomDam.h"

#include <cstdint>
#include <vector>

namespace kp::drawing {

// The message that names the members an intake skipped; the names follow it, separated by ", ".
inline constexpr const char* ThongBaoBoQuaThanh = "Bỏ qua các thanh không có nút hoặc tiết diện: ";

// The plans of storey `storeyIndex` (0-based in `storeys`): mode 1 floor plan, 2 strip-footing plan,
// 3 footing plan, any other value only the parts common to all modes; `textHeight` in plan units. Also
// rebuilds the beam groups to draw, the axes (the main ones and apart from them the secondary ones) and the
// plan settings; mode 1 also the members of every continuous beam of the model by name (state.ThanhCuaDam,
// for the design of a group's other beams) and their directions in plan (state.HuongThanh).
bool docDuLieuTuZRM(LibraryState& state, const std::vector<TGraphLine>& members, const std::vector<T3DPoint>& nodes,
                    const std::vector<TShell>& shells, const std::vector<TTietDienSan>& slabSections,
                    const std::vector<KTrucKT>& xAxes, const std::vector<KTrucKT>& yAxes,
                    const std::vector<KTang>& storeys, const std::vector<TTietDien>& sections, int storeyIndex,
                    std::uint8_t mode, double scale, double textHeight, const std::vector<TNhomDam>& groups);

// One plan per storey holding the columns standing on its level; the axes as above and the plan settings.
bool docSLCotTuZRM(LibraryState& state, const std::vector<TGraphLine>& members, const std::vector<T3DPoint>& nodes,
                   const std::vector<KTrucKT>& xAxes, const std::vector<KTrucKT>& yAxes,
                   const std::vector<KTang>& storeys, const std::vector<TTietDien>& sections, double scale,
                   double textHeight);

// Only the beam groups to draw.
bool docLaiNhomDamTuZRM(LibraryState& state, double scale, const std::vector<TNhomDam>& groups);

// Scaled copies of the footing types and the placed footings.
bool docMongDon_CocTuZRM(LibraryState& state, const std::vector<TMongDon_Coc>& types,
                         const std::vector<TMangMongDon_Coc>& placed, double scale);

} // namespace kp::drawing
