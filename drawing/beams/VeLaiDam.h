#pragma once
// The beam detail drawing of one storey: the beams of the caller's storey array, optionally rebuilt (design
// defaults, minimum steel, automatic arrangement) and renumbered, the representative beam of every shown
// beam group drawn in elevation, one above the other.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/ui/Progress.h"
#include "shared/detailing/Kdamlt.h"

#include <cstdint>
#include <string>

namespace kp::drawing {

// Writes the design defaults of a rebuild into the beam (ThongSoThietKe, the bar layer distance) and raises
// every required area of a span to 0.05 % of its b·h.
void KhoiTaoThietKeMacDinh(kp::Kdamlt& beam);

// What the drawing step tells about the design of the beams drawn (HienDam) of `Dam`: the beams of a group
// whose design differs by more than 10 % from its representative's (state.DamKhacDaiDien; the drawing carries
// the largest demand of the group), and every section whose design failed ("P/H", marked in the elevation),
// named by beam, span and section. Empty when there is nothing to tell.
std::string ThongBaoThietKeDam(const LibraryState& state, const kp::KArrDamLT& Dam);
// Shows that text, when there is one, as a warning.
void baoCaoThietKeDam(const LibraryState& state, const kp::KArrDamLT& Dam);

// Whether VeLaiDam draws any beam of `Dam`: some group of state.NhomDamBV with HienThi names a beam of it as
// its representative (TenDam_Don equal to the group's DaiDien).
bool CoDamDuocVe(const LibraryState& state, const kp::KArrDamLT& Dam);

// What a storey's sheet leaves out: the groups of state.NhomDamBV whose representative is a beam of `Dam`
// (as CoDamDuocVe matches them) count as the storey's; those without HienThi are not drawn. Empty when the
// sheet draws them all; else "Đang thể hiện 3 trong 11 nhóm dầm; các nhóm khác: Dầm › Nhóm các dầm › Hiển thị"
// and a line naming the groups left out, in list order.
std::string ThongBaoNhomDamKhongVe(const LibraryState& state, const kp::KArrDamLT& Dam);

// Draws the beams of `Dam` (changed in place) into the target's document, which is emptied and set up for
// detail drawings first (layers, text styles, the dimension style "Dim" for text height 200), and zooms the
// target's view (if any) to the drawing's extents at the end. Flags are set when not 0. A heading
// state.GhiChuBanVeDam, when there is one, stands over the topmost beam (red, baseline-left at x 0, layer
// "Text", in the height of the beam titles).
// The groups of state.NhomDamBV with HienThi name the beams drawn (the first beam whose TenDam_Don equals the
// group's DaiDien exactly). With LamMoi the drawing step's design message (ThongBaoThietKeDam) follows the
// rebuild. `progress` gets one stage "Đang tiến hành vẽ Dầm...". A beam the rebuild cannot
// take stops the call before anything is drawn (earlier beams keep their changes): the user is told which
// beam and why, and the result is false. A cancel asked for on `progress` stops the drawing before its next
// beam and gives false without a message; the caller puts back what the document showed.
bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, ui::Progress& progress, std::uint8_t LamMoi,
              std::uint8_t TuDongBoTri, std::uint8_t DanhSoLai, kp::KArrDamLT& Dam);

} // namespace kp::drawing
