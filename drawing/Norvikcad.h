#pragma once
// Norvikcad: the drawing library. It takes in the program's model as a plan model by storey, recognises the
// continuous beams of a storey and builds their detailing records, and (in later parts) arranges bars and
// draws structural plans and detail drawings into CAD documents.
//
// Every export takes the library state (drawing/services/LibraryState.h) as its first argument: the program
// owns one for its run and passes it to each call; nothing else is kept between calls. Exports run one at a
// time on the caller's thread. No exception leaves an export: one raised inside ends it with the result
// false, after a message through the notifier, and the state as it was. Texts are UTF-8; numbers are written
// and read without the locale ("." decimal separator). Messages go through the notifier of platform/ui.
//
// The intakes read the program's arrays through const references and never change them; what each one
// writes, and what it keeps, is described in drawing/services/ModelIntake.h. Plan units are model lengths
// times `scale`: the program passes its millimetre factor (1000 for the strip-footing plan), so plan units
// are millimetres. A scale of 0 or less returns false and changes nothing.

#include "drawing/services/DesignCarry.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Document.h"
#include "platform/cad/model/DrawingTarget.h"
#include "platform/cad/model/PointInput.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Progress.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/groups/TNhomDam.h"
#include "shared/model/KTang.h"
#include "shared/model/Model.h"
#include "shared/model/KTrucKT.h"
#include "shared/model/T3DPoint.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TShell.h"
#include "shared/model/TTietDien.h"
#include "shared/model/TTietDienSan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace norvikcad {

using kp::drawing::LibraryState;

// Puts `state` to its load values and fixes the library's number format ("." decimal separator, ","
// thousands separator). The program calls it once at start-up.
void StartDtDrawDll(LibraryState& state);

// --- Model intake
// The plan model of storey `storeyIndex` (0-based in `storeys`) and the beam groups to draw. `mode`: 1 floor
// plan (beam spans), 2 strip-footing plan (fixed inverted-T spans), 3 footing plan (beam spans with three zero
// areas); any other value builds only what all modes share (column nodes, slab data, axes, settings).
// `xAxes` are the lines of constant x, `yAxes` those of constant y; `textHeight` is in plan units. Plan 0 is
// the storey; below the top storey a plan 1 of the same level holds the columns for the plan above (rebuilt in
// mode 1 only). False when members were skipped (they are named in a message) or the arguments are invalid.
bool DocDuLieuTuZRM(LibraryState& state, const std::vector<kp::TGraphLine>& members,
                    const std::vector<kp::T3DPoint>& nodes, const std::vector<kp::TShell>& shells,
                    const std::vector<kp::TTietDienSan>& slabSections, const std::vector<kp::KTrucKT>& xAxes,
                    const std::vector<kp::KTrucKT>& yAxes, const std::vector<kp::KTang>& storeys,
                    const std::vector<kp::TTietDien>& sections, int storeyIndex, std::uint8_t mode, double scale,
                    double textHeight, const std::vector<kp::TNhomDam>& groups);

// One plan per storey (in the order of `storeys`) holding the columns standing on its level, for the column
// drawings; the main axes and plan settings. `groups` is not used.
bool DocSLCotTuZRM(LibraryState& state, const std::vector<kp::TGraphLine>& members,
                   const std::vector<kp::T3DPoint>& nodes, const std::vector<kp::KTrucKT>& xAxes,
                   const std::vector<kp::KTrucKT>& yAxes, const std::vector<kp::KTang>& storeys,
                   const std::vector<kp::TTietDien>& sections, double scale, double textHeight,
                   const std::vector<kp::TNhomDam>& groups);

// Only the beam groups to draw; `storeys` and `storeyIndex` are not used.
bool DocLaiNhomDamTuZRM(LibraryState& state, const std::vector<kp::KTang>& storeys, int storeyIndex, double scale,
                        const std::vector<kp::TNhomDam>& groups);

// Scaled copies of the footing types (with the pile positions of pile caps) and of the placed footings.
bool DocMongDon_CocTuZRM(LibraryState& state, const std::vector<kp::TMongDon_Coc>& types,
                         const std::vector<kp::TMangMongDon_Coc>& placed, double scale);

// --- Structural plan export
// Empties the document of `target`, sets it up for plans (KhoiTaoBanVeMBKC) and runs `mode` on the first plan of
// the plan model, then redraws the host view and zooms it to the extents. On the way CurMBKC becomes 0,
// CaoChu_MBKC 0 becomes 375, CaoChuDIM_MBKC and CaoChuTHEP_MBKC become half of it (rounded half to even) and
// the three beam-merging flags are set.
// Mode 4: the plan's beam spans cut at their crossings and given their required areas from BangThep of the
// working database `databasePath` (DKDaiCSDL with them), its slab panels found from its slabs, the continuous
// beams of the plan model rebuilt into DamLTVe, and a copy of them into `Dam`.
// Mode 5: the column data of the building from the database into DuLieuCotVe, every storey section labelled
// with its column's axes (TKTX the second, TKTY the first; entry 0 too), every column arranged ("ALL", the
// arrangement error cleared first), and a copy into `Cot`. In modes 4 and 5 an empty `databasePath` stands for
// no design results: every required area is 0, so the arrangement gives constructional steel only.
// Mode 1 the floor plan (spans cut, slab panels found, beam axes, grid and title, beam outlines, opening
// hatches, columns with names, beam names, the component table), mode 2 the strip-footing plan (strip spans
// cut, strip axes, grid and title, strip outlines, columns), mode 3 the footing plan (spans cut, beam axes,
// outlines, columns, beam names, footings, then grid and title), each with its progress caption and steps;
// HienThiMBKC not 0 leaves out columns and beam names. Any other mode only empties, sets up and zooms. `storeyIndex` and `flag` are
// accepted and not used. Modes 4 and 5 show their stage on `progress` (none: nothing shown): four steps, the
// stage ended on every path. With no plan at all nothing happens (true). A failing step is told ("Có lỗi khi
// xử lý số liệu bản vẽ: " and what failed) and gives false; what the earlier steps finished stays, the plan's
// spans stay as they were when the database fails, and `Dam` and `Cot` are only written by a mode that
// succeeded. A cancel asked for on `progress` stops the drawing at its next step (a column of the sheet) and
// gives false without a message, the document partly drawn and the view not zoomed: the caller puts back what
// it showed.
bool VeMBKC(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t storeyIndex, std::uint8_t mode,
            std::uint8_t flag, const std::string& databasePath, kp::KArrDamLT& Dam, kp::KDuLieuCot& Cot,
            ui::Progress* progress = nullptr);

// The column data of mode 5 without its sheet: the plan model's column data built from the database (empty:
// constructional steel only), labelled with the columns' axes, arranged and numbered as mode 5 does, into
// DuLieuCotVe and a copy into `Cot`, with the same settings of the plan model set on the way; no document is
// touched. The sections' label settings, which a drawing stores, are not in them. `progress` shows the stage
// "Đang tiến hành xử lý số liệu vẽ cột..."; a cancel asked for on it gives false without a message and `Cot`
// unchanged. With no plan nothing happens (true); a failing step is told as mode 5 tells it (false).
bool LapSoLieuCot(LibraryState& state, const std::string& databasePath, kp::KDuLieuCot& Cot,
                  ui::Progress* progress = nullptr);

// The plan model from a result database of the sibling analysis program at `path` (an SQLite file, or a Jet
// file, which is converted to SQLite first in a private temporary folder removed afterwards): one plan per
// level line, in level order, with its beam spans, column nodes and slab data, then the axes and the plan
// settings (drawing/services/FileVesk.h). Section sizes are multiplied by `scale`. False when the database
// has no level line (the plans stay, axes and settings are set) or when the read failed: the message names
// what failed and the plan model is as it was.
bool DocDuLieuFileVesk(LibraryState& state, const std::string& path, double scale);

// --- Rebar schedule
// The rebar schedule of the chosen beams (`LoaiCK` 1, from `Dam`) or columns (`LoaiCK` 2, from `Cot`; any
// other value does nothing and returns true): one member per beam holding any bar or stirrup, or per column
// stack, one row per bar mark with its shape, diameter, lengths and count. `NoiThep` is the lap length in
// bar diameters. `XuatFile` 0 draws the schedule as a table into `document` beside what it holds, replacing
// an earlier schedule table (`TheoTungLoai` 0: weights summed by diameter group, else one line per
// diameter); else it is written to the schedule file `TenFile` (".wxa": an SQLite database, written whole or
// not at all, an earlier file left as it was on failure). Returns false with `message` naming what failed
// (the file, for instance), or with an empty message when `TenFile` is empty (nothing written, nothing to
// say); the arguments are never changed, and a table that failed half way is taken out of the document.
bool ThongKeThep(LibraryState& state, cad::Document& document, std::uint8_t XuatFile, std::uint8_t TheoTungLoai,
                 std::uint8_t LoaiCK, double NoiThep, const std::string& TenFile, const kp::KArrArrDamLT& Dam,
                 const kp::KDuLieuCot& Cot, std::string& message);

// --- Automatic bar arrangement

// Arranges the top and bottom bars, side bars, hanger stirrups and stirrup zones of one continuous beam in place
// from its required steel areas and its ThongSoThietKe. A beam that cannot be arranged as asked never stops the
// others: state.LoiBoTriThep tells of this beam only, and what went wrong (the beam and why, or the beam, span
// and face left short) is kept for the run's report (arrangementReport) rather than shown.
void TuDongBoTriThepDam(LibraryState& state, kp::Kdamlt& Dam);

// Clears the arrangement error flag and the beam arrangement's report; every command that arranges beams or
// columns calls it once before its first beam or column.
void clearArrangementError(LibraryState& state);

// The report of the beams arranged since clearArrangementError, for one message after the run (empty when
// every beam got the steel its design asks); the report is emptied.
std::string arrangementReport(LibraryState& state);

// --- Column drawings
// Gives every bar and stirrup of `DuLieu` its mark (`shi`), in place; nothing else changes. Marks start at
// `SHBatDau`; `TheoTungCot` other than 0 restarts them in every column stack, 0 numbers all stacks in one
// sequence. Bars of one stack share a mark when kind, diameter and cut length agree (the schedule's), stirrups
// when kind, diameter and sides agree, all within 1 mm (drawing/columns/DanhSoThepCot.h).
void TuDongDanhSoThepCot(LibraryState& state, kp::KDuLieuCot& DuLieu, int SHBatDau, std::uint8_t TheoTungCot);

// The column sheet of all column stacks of `DuLieu` into the target's document, which is set up for detail
// drawings and emptied first, then shown to its extents (drawing/columns/VeLaiToanBoCot.h): one row per storey
// group, one column per stack, every stack's caption on "TextID" labelled with its index from 1. `DuLieu` is
// not changed; the drawn copy, with the label settings of its sections, becomes state.DuLieuCotVe. `progress`
// (none: nothing shown) shows "Đang tiến hành vẽ cột..." with one step per stack. False after a message when
// the drawing failed; the state is then as it was. A cancel asked for on `progress` stops the drawing at its
// next stack and gives false without a message, the document partly drawn and the view not zoomed: the caller
// puts back what it showed.
bool VeLaiToanBoCot(LibraryState& state, const cad::DrawingTarget& target, const kp::KDuLieuCot& DuLieu,
                    ui::Progress* progress = nullptr);

// The column-steel editor's drawing of stack `IDCot` (1-based) of `DuLieu` into the target's document, set up
// and emptied first, then shown to its extents (drawing/columns/NhapThepCot.h): its sections with their bars,
// or with `HienDienTich` not 0 their required areas as texts tagged "STT canh" and "STT tang DH". The
// sections take the text height, bar diameter and scale of `DuLieu`; neither `DuLieu` nor the state changes.
// An `IDCot` outside the list leaves the document and its view as they were. False after a message when the
// drawing failed.
bool NhapThepCot(LibraryState& state, const cad::DrawingTarget& target, const kp::KDuLieuCot& DuLieu,
                 std::uint8_t HienDienTich, int IDCot);

// --- Column detailing data and column arrangement

// Arranges the main bars and stirrups of every storey section of the column named `TenCot` (the first of that
// name, case-sensitive), or of all columns for "ALL", in place, from the sections' required areas and each
// column's ThongSoThietKe: around the perimeter (kbt 2; every section when KieuNoiThep is 2, and every round
// section) or in one direction. Sections that could not be arranged are listed to the user at the end. Stops
// at the first arrangement error message (state.LoiBoTriThep set), as the beam arrangement does.
void TuDongBoTriThepCot(LibraryState& state, kp::KDuLieuCot& DuLieu, const std::string& TenCot);

// --- The design's demand of stored detailing data
// The beam and column data read back from the project lack what the design run asked of the stirrups and the
// failed sections beyond the required areas, which the records keep in memory only (drawing/services/
// DesignCarry.h). These take it again from the design results of the working database `databasePath`: the
// data are built from `model` (plan units its lengths times `scale`, the program's millimetre factor) and the
// design results as the plan export's data modes (4 and 5) build them, on a library state of their own, and
// what the design asks is carried into the stored data of the same beams and column sections; `result` tells
// how many took it and which no longer match the model. Nothing of the stored data besides those values
// changes, the caller's plan model and drawings are left as they are, and nothing is shown (the intakes'
// messages of skipped members included). False when the design results could not be read: the stored data
// are then left without the design's values and `message` names what failed.
//
// Beams: the beams `Dam` of storey `storeyIndex`, the groups of `groups` represented as the beam drawings
// represent them (a representative takes the demand of its group's beams). state.DamKhacDaiDien takes the
// representatives of these beams whose groups differ; state.DKDaiCSDL is left as it is (the design's stirrup
// diameter stays with the spans, and the automatic arrangement keeps the diameter chosen in its dialog).
bool reloadBeamDesign(LibraryState& state, const kp::Model& model, const std::vector<kp::TNhomDam>& groups,
                      int storeyIndex, double scale, const std::string& databasePath, kp::KArrDamLT& Dam,
                      kp::drawing::DesignCarryResult& result, std::string& message);

// Columns: every column stack of `Cot`; state.DKDaiCSDL takes the design run's stirrup diameter.
bool reloadColumnDesign(LibraryState& state, const kp::Model& model, double scale, const std::string& databasePath,
                        kp::KDuLieuCot& Cot, kp::drawing::DesignCarryResult& result, std::string& message);

// --- Footings
// The placed isolated footings and pile caps on the foundation plan, drawn into `document`: each placement
// matched to the first column node of plan 0 within 1 unit in x and y (IDNutCot, -1 for none) and to the first
// footing type of the same name, letter case counting (IDKieuMong, -1 for none); a matched node without a
// section takes the section of its column (the column data's, else the model's without bars). Outlines are
// broken where a tie beam of the current plan crosses them (MangGiaoDam_Mong, one record per placement).
bool VeMongDonTrenMatBang(LibraryState& state, cad::Document& document);

// The footing detail sheet: one detail (plan view, sections 1-1 and 2-2, title) per placement of a known type,
// in rows of four, at 4 drawing units per millimetre. `DaVeMatBang` not 0: beside the foundation plan just
// drawn (6000 right of its frame box, at its top); 0: the placements are matched again, the document is
// emptied and set up for plans, and the sheet starts at 0, 0. `progress` (none: nothing shown) gets one step
// per placement. MangGiaoDam_Mong is empty afterwards. The target's view, if any, is zoomed to the drawing at
// the end.
bool VeToanBoChiTietMongDon(LibraryState& state, std::uint8_t DaVeMatBang, const cad::DrawingTarget& target,
                            ui::Progress* progress = nullptr);

// --- Beam detail drawings
// The beam detail drawing of one storey into the target's document (emptied first; the target's view, if
// any, is zoomed to the drawing at the end): `Dam` is the caller's storey array
// and is changed in place. `LamMoi` not 0 writes the design defaults and the minimum steel (0.05 % of b·h)
// into every beam, and with `TuDongBoTri` not 0 arranges its bars; `DanhSoLai` not 0 renumbers the bar marks
// of every beam from 1. The representative beam of every shown group of state.NhomDamBV is drawn in
// elevation, one above the other (HienDam set exactly for them, sld the size of their group). False when a
// beam could not be rebuilt (the message names it; nothing is drawn) or the drawing failed.
bool VeLaiDam(LibraryState& state, const cad::DrawingTarget& target, std::uint8_t LamMoi, std::uint8_t TuDongBoTri,
              std::uint8_t DanhSoLai, kp::KArrDamLT& Dam, ui::Progress* progress = nullptr);

// --- Test hooks
// A line from (0, 0, 0) to (100, 100, 0) added to `document`, nothing else set and nothing redrawn: the host
// sees that the library draws into its document.
void VeKhung(cad::Document& document);

// Asks "TestGetentitis" (caption "frmTest", OK or Cancel) through `notifier`; after OK one point is taken from
// the host's `input` and told as a warning: "Chưa chọn được điểm" for none, else "Chọn được điểm: " with its y
// coordinate in the general number form.
void GetPoind(ui::Notifier& notifier, cad::PointInput& input);

} // namespace norvikcad
