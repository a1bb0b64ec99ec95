#pragma once
// The column sheet: the reinforcement drawing of every column stack of a project in one table whose rows are
// the storey groups (the lowest first) and whose columns are the stacks, with the storey labels, the level
// marks, an elevation sketch of a column, the splice sketch and, in every cell, the stack's section in that
// storey group with its size and bar summary.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Progress.h"
#include "shared/detailing/KDuLieuCot.h"

namespace kp::drawing {

// Replaces everything in `doc` by the column sheet of `DuLieu`, drawn from a copy: the caller's data is not
// changed. With n storey groups and m stacks (the lengths of `mttang` and `mtcot` less their entry 0) the
// table is 3000 + 2000·m wide and 350 + 2000·n high; row g runs from y = 2000·g - 1650 to 2000·g + 350 and
// stack c from x = 1000 + 2000·c to 3000 + 2000·c. A stack's cells and a storey group's row are made larger
// where a section with its callouts, dimensions and axis bubbles needs it (each section is drawn apart first
// and measured), so that nothing of one section reaches into another's cell; a section then stands as far
// from its cell's left line as its figure reaches left, and the rows and columns after a larger one move
// along. The caption of stack c lies on "TextID" with the label
// "c" (decimal), which the detail-drawing window reads to pick the stack's members. A cell whose section has
// `bmc` 0 (or that the stack's section list does not reach) stays empty.
//
// `progress` shows "Đang tiến hành vẽ cột..." with one step per stack and is ended on every path; messages of
// the section drawings go to `notifier`. When the whole sheet is drawn, the drawn copy, holding the label
// settings the sections store, becomes `state.DuLieuCotVe`; an exception leaves the state as it was.
// The document is set up for detail drawings (layers, text styles, the dimension style "Dim" for text height
// 200) before it is emptied. A heading state.GhiChuBanVeCot, when there is one, stands 250 over the table
// (red, baseline-left at x 0, height 200, layer "Text").
void VeLaiToanBoCot(LibraryState& state, cad::Document& doc, const KDuLieuCot& DuLieu, ui::Progress& progress,
                    ui::Notifier& notifier);

} // namespace kp::drawing
