#pragma once
// The document set-ups of the drawing library's exports: the layers, text styles and the tick block
// "GachCheo" that the drawings refer to by name, and the dimension style "Dim". A set-up removes no figure
// (the exports empty the document themselves) and may run again on a document it has prepared before: the
// existing layers and styles are taken again and the block is emptied before its figures are added, so one
// copy of each stays.
//
// Both document set-ups leave the current colour 0 and the active layer "Dimension", and record the drawings'
// numeric setting 400 in `cad::Document::inertSettings` (it changes nothing drawn).

#include "platform/cad/model/Document.h"

namespace kp::drawing {

// The key under which the set-ups record the drawings' numeric setting (the model views record theirs under
// the same key).
inline constexpr const char* kSetupNumericSetting = "real2";

// Detail drawings (beams, columns): layers "Axis", "Dimension", "Bao", "NetCat", "Text", "Hidden", "Hatch",
// "TKT", "TextID", "Steel"; text styles "DTThuong", then "DTHoa" (style code 2); the tick block of a
// polyline of width 0.3 and two lines.
void KhoiTaoBanVeChiTiet(cad::Document& doc);

// Structural plans: layers "Cot", "Truc_kien_truc", "TextKT", "TextID", "Thep", "Dimension", "Hatch", "Bao",
// "Hidden", "Axis", "Text"; text styles "DTHoa", then "DTThuong"; the tick block of three lines.
void KhoiTaoBanVeMBKC(cad::Document& doc);

// The dimension style "Dim" for the text height h: tick block "GachCheo" of size h / 8, text style
// "DTThuong" at h / 2, and the further fixed settings. It does not make "Dim" the current dimension style;
// the callers do that where their dimensions take the current style.
void KhoiTaoKieuDim(cad::Document& doc, double h);

} // namespace kp::drawing
