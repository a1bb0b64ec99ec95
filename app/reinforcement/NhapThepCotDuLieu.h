#pragma once
// What the column steel entry dialog does without its window: the column groups of the selected columns, and
// the required steel areas the user edited in the area view, read back from the drawing into the drawn stack.

#include "platform/cad/model/Document.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/groups/TNhomCot.h"
#include "shared/model/Model.h"

#include <string>
#include <vector>

namespace kp {

// The group names (TenNhomCot) of the selected vertical members (Parallel 3) of `model`, in model order, each
// once (letter case ignored; members without a group give none). Every group of `DsNhomCot` gets HienThi
// false, then the first group of each listed name HienThi true.
std::vector<std::string> nhomCotDuocChon(const Model& model, std::vector<TNhomCot>& DsNhomCot);

// Reads the area texts of the column editor's area view in `doc` (texts on "Steel" carrying "STT canh" and
// "STT tang DH") back into the storey sections of `cot`. A text whose value still reads as the section shows
// it leaves the section's areas as they are; an edited face text of a section laid out by faces (kbt 1,
// rectangular) sets that face's area to the value × 100; an edited total (round or perimeter section) sets
// each of the four areas to a quarter of the value × 100, so that the section holds the typed total. A section
// with kbt 0 whose text is read becomes a perimeter section (kbt 2), as its total text shows it. Texts that are
// not numbers, or that name no section of `cot`, are left out. Returns the number of sections changed.
int docLaiDienTichThep(const cad::Document& doc, KCOT& cot);

} // namespace kp
