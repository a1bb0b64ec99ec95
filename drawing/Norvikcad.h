#pragma once
// Norvikcad: the drawing library. It takes in the program's model as a plan model by storey, recognises the
// continuous beams of a storey and builds their detailing records, and (in later parts) arranges bars and
// draws structural plans and detail drawings into CAD documents.
//
// Every export takes the library state (drawing/services/LibraryState.h) as its first argument: the program
// owns one for its run and passes it to each call; nothing else is kept between calls. Exports run one at a
// time on the caller's thread. No exception leaves an export. Texts are UTF-8; numbers are written and read
// without the locale ("." decimal separator). Messages go through the notifier of platform/ui.

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"

#include <cstdint>
#include <string>

namespace norvikcad {

using kp::drawing::LibraryState;

// Puts `state` to its load values and fixes the library's number format ("." decimal separator, ","
// thousands separator). The program calls it once at start-up.
void StartDtDrawDll(LibraryState& state);

// --- Rebar schedule
// The rebar schedule of the chosen beams (`LoaiCK` 1, from `Dam`) or columns (`LoaiCK` 2, from `Cot`; any
// other value does nothing and returns true): one member per beam holding any bar or stirrup, or per column
// stack, one row per bar mark with its shape, diameter, lengths and count. `NoiThep` is the lap length in
// bar diameters. `XuatFile` 0 draws the schedule as a table into `document` beside what it holds, replacing
// an earlier schedule table (`TheoTungLoai` 0: weights summed by diameter group, else one line per
// diameter); else it is written to the schedule file `TenFile`. Returns false with `message` naming what
// failed; the arguments are never changed, and a table that failed half way is taken out of the document.
bool ThongKeThep(LibraryState& state, cad::Document& document, std::uint8_t XuatFile, std::uint8_t TheoTungLoai,
                 std::uint8_t LoaiCK, double NoiThep, const std::string& TenFile, const kp::KArrArrDamLT& Dam,
                 const kp::KDuLieuCot& Cot, std::string& message);

// --- Automatic bar arrangement

// Arranges the top and bottom bars, side bars, hanger stirrups and stirrup zones of one continuous beam in place
// from its required steel areas and its ThongSoThietKe. After an arrangement error message (state.LoiBoTriThep
// set) every further call leaves its beam unchanged until clearArrangementError.
void TuDongBoTriThepDam(LibraryState& state, kp::Kdamlt& Dam);

// Clears the arrangement error flag; every command that arranges beams or columns calls it once before its
// first beam or column, so that one error stops the rest of that command only.
void clearArrangementError(LibraryState& state);

// --- Column drawings
// Gives every bar and stirrup of `DuLieu` its mark (`shi`), in place; nothing else changes. Marks start at
// `SHBatDau`; `TheoTungCot` other than 0 restarts them in every column stack, 0 numbers all stacks in one
// sequence. Bars of one stack share a mark when kind, diameter and cut length agree (the schedule's), stirrups
// when kind, diameter and sides agree, all within 1 mm (drawing/columns/DanhSoThepCot.h).
void TuDongDanhSoThepCot(LibraryState& state, kp::KDuLieuCot& DuLieu, int SHBatDau, std::uint8_t TheoTungCot);

} // namespace norvikcad
