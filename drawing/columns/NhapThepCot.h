#pragma once
// The drawing of one column stack for the column-steel editor: a narrow sheet with the level column, the
// splice sketch and one cell per storey group holding either the section with its bars or the section outline
// with the required steel areas as texts the editor reads back.

#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "shared/detailing/KDuLieuCot.h"

#include <cstdint>

namespace kp::drawing {

// Draws column stack `IDCot` (1-based in `DuLieu.mtcot`) into `doc`, set up for detail drawings (dimension
// style "Dim" for text height 200) and emptied first, and returns true; an `IDCot` outside the list leaves the
// document as it was and returns false. `HienDienTich` 0 draws every storey group's section with its bars, at
// the text height, bar diameter and scale of `DuLieu` itself; otherwise each section's outline with its four
// required areas (`kbt` 1, one text per face) or their sum (other sections, and round ones drawn as a circle of
// radius 500), each area divided by 100, on "Steel" in colour 7, tagged with the extended data "STT canh" (the
// face, 0 for a sum) and "STT tang DH" (the storey group), both 32-bit integers. `DuLieu` is not changed.
// Messages of the section drawings go to `notifier`.
bool NhapThepCot(cad::Document& doc, const KDuLieuCot& DuLieu, std::uint8_t HienDienTich, int IDCot,
                 ui::Notifier& notifier);

} // namespace kp::drawing
