#pragma once
// The editing operations of the beam editor, headless: what a click on the elevation picks and opens, the
// five bar-shape buttons, entering a new bar with two snapped points, updating, moving and deleting the
// picked bar, deleting every bar of the beam, and the automatic set-up of stirrup zones and hangers.
//
// They work on the elevation's and the section view's `cad::Document`s, the editor's drawing state, its
// working copy of the beams and a model of the window's bar controls (`DieuKhienThep`). The window reads its
// controls into that model before an operation and writes the model back afterwards (values, captions, the
// pressed shape button, the enabled states it lists and the control to focus); every operation changes only
// the working copy, never the project. Messages go through the program's notifier.

#include "app/reinforcement/BatDiemLuoi.h"
#include "app/reinforcement/LuoiThepMC.h"
#include "app/reinforcement/NhapThep.h"
#include "drawing/services/LibraryState.h"
#include "platform/cad/model/PointInput.h"
#include "shared/detailing/Kdamlt.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kp::reinforcement {

// What the elevation has picked and which input runs.
struct TrangThaiChonThep {
    cad::Handle ThepDangChon = cad::kNoHandle;   // main line of the picked bar
    cad::Handle DimThepDaiChon = cad::kNoHandle; // stirrup-zone dimension last picked
    cad::Handle TextDTChon = cad::kNoHandle;     // required-area text last picked
    int NhipDTChon = 0;                          // its span index, from 0
    int MatCatDTChon = 0;                        // its section: 0, 1, 2 top sections 1 to 3; 3, 4, 5 bottom
    double XDiemBat = 0;                         // x of the last click while points are entered, snapped
    bool CheDoNhapDiem = false;                  // a new bar's points are being entered
    bool DangChayLenh = false;                   // a point request of the elevation runs
    bool DangXuLyClick = false;                  // a click is being handled
};

// The shape buttons of "Dạng thanh thép", by the shape code each stands for.
enum DangThanh : int { kThang = 1, kUonDauTrai = 2, kUonDauPhai = 3, kUonHaiDau = 4, kVaiBo = 5 };

// The window's bar controls as values. The spans of `cmbTTNDau`/`cmbTTNCuoi` are item indexes (span
// numbers from 1 as items). `BatTat` holds the enabled state of the controls (and actions) an operation set,
// by objectName; the window applies each and leaves controls not named alone.
struct DieuKhienThep {
    int spnSHT = 1;
    std::string cmbDuongKinh = "16";
    int cmbLoaiThep = 1; // 0 "Trơn", 1 "Gai"
    int spnLopThep = 1;
    int spnVTT = 1;
    int spnSTT = 2;
    int cmbTTNDau = 0;
    std::string txtKCD = "1";
    int cmbTTNCuoi = 0;
    std::string txtKCC = "1";
    std::string txtCDNT = "1800";
    std::string txtCDNP = "1800";
    std::string txtGNVB = "45";
    bool chkTDTN = true;
    int DangThanhChon = kThang; // the shape button down
    std::string LblCDNT = "Chiều dài neo trái";
    std::string LblCDNP = "Chiều dài neo phải";
    std::map<std::string, bool> BatTat;
    std::string TieuDiem; // the control to focus, empty for none
    int ConTro = 0;       // the elevation's pointer: 10 while points are entered, 0 otherwise
};

// Everything an operation works on, handed in by the window for one call.
struct BoiCanhSuaThep {
    cad::Document& VDVe;      // the elevation
    cad::Document& VDMC;      // the section view
    TrangThaiNhapThep& tt;    // the editor's drawing state (rows, area texts, spacings)
    LuoiThepMC& mc;           // the section view's positions
    TrangThaiBatDiem& bat;    // grid snapping of the elevation
    KArrDamLT& Damlt;         // the working copy
    int IDDamVe;              // the beam drawn, -1 none
    TrangThaiChonThep& chon;
    DieuKhienThep& dk;

    // The drawn beam; null when no beam is drawn.
    Kdamlt* dam() const;
};

// ---- the section view

// Shows in the section view the positions of the first `ThepMC` entry whose `HienThi` is set (every circle
// with its row half, layer and position, so mirror positions show together) and hides all others; that
// entry's layer and position go to `spnLopThep` and `spnVTT`. With no flagged entry every circle is hidden.
void SetHienThiViTriThep(cad::Document& VDMC, const LuoiThepMC& mc, DieuKhienThep& dk);

// ---- clicks on the elevation

// What a click asks the window to do next.
enum class KetQuaClick {
    KhongGi,   // handled: nothing picked, or a bar picked (see `chon.ThepDangChon`)
    DiemNhap,  // points are being entered: only `XDiemBat` changed
    BoQua,     // a point request runs: nothing changed
    MoThepDai, // open "Thông số thép đai" for `chon.DimThepDaiChon`
    MoDienTich // open "Diện tích thép mặt cắt dầm" for `chon.TextDTChon`
};

// The figure under the cursor among those `skip` does not reject (the window's view pick).
using BoChonHinh = std::function<cad::Handle(const std::function<bool(const cad::Entity&)>& skip)>;

// A left click at (x, y) of the elevation. While points are entered it only records the snapped x. Else it
// clears the highlights and the pick and picks among the figures of the layers "Steel" and "Dim" (no layer
// is switched): a bar's shape polyline picks the bar (highlighted, its values in the controls, its shape
// button pressed, its section positions shown); a stirrup-zone dimension "THEPDAI-k" of a zone of the beam
// and a required-area text ask for their dialogs; nothing changes the record. The controls' enabled states
// follow what is picked. `DangXuLyClick` is clear again on every way out.
KetQuaClick VDVeLeftMouseButtonDown(BoiCanhSuaThep& c, double x, double y, const BoChonHinh& pick);

// ---- stirrup-zone and area dialogs

// Zone k of `Dam` named by the dimension's label "THEPDAI-k"; -1 when the dimension is gone, the label is of
// another kind or k names no zone.
int ChiSoThepDai(const cad::Document& VDVe, cad::Handle dim, const Kdamlt& Dam);

// Writes mark, diameter and spacing into the zone the dimension names and sets its text to the zone's length
// and " (%%C<DK>a<UD>)" ("1200 (%%C10a100)"). False when the dimension names no zone.
bool GhiThepDai(cad::Document& VDVe, cad::Handle dim, Kdamlt& Dam, int SH, int DK, int UD);

// The area the picked required-area text stands for, as the dialog edits it.
struct DienTichChon {
    std::string tieuDe; // "Diện tích thép dưới mặt cắt thứ ba, nhịp thứ 2"
    double mm2 = 0;     // the required area of that section, mm2
};
// None when the picked text is gone or names no span of the drawn beam.
std::optional<DienTichChon> DienTichDangChon(const BoiCanhSuaThep& c);

// The required areas of one span as the area dialog edits them: arrays of more than three values are kept
// whole (the dialog edits their elements 0, Round(n / 2) - 1 and n - 1, those the texts show); shorter ones
// get three, and each zero takes the value its text shows (cm2) x 100. Only the picked text's span is changed.
void BaGiaTriDienTich(const BoiCanhSuaThep& c, int nhip, KNhip& span);

// After the area dialog's OK: the beam takes the design parameters, the picked span's arrays are brought to
// at least three values and the edited one (the element its text shows) is written, every other station's
// value kept; the beam is arranged again (the arrangement error cleared
// first) and nothing is picked. False (nothing changed) when the picked text names no span.
bool GhiDienTich(BoiCanhSuaThep& c, const KThietKeDam& ThongSo, double mm2, kp::drawing::LibraryState& state);

// Draws the elevation of the drawn beam again as choosing it does: every figure erased, the elevation with
// 7 top and 5 bottom rows (its row table made current), the bars and the areas.
void VeLaiDamNhapThep(BoiCanhSuaThep& c, KichThuocPixel pixel, const std::vector<TNhomDam>& nhom,
                      const std::string& tenNhomChon);

// ---- bar shapes, entry and update

// The default hook lengths of the controls' bar into `txtCDNT` and `txtCDNP` (anchorage into the column
// below where the beam kind and the support allow it, into the beam otherwise; 15 x d for a picked bottom
// bar). False (nothing changes) when no beam is drawn or the diameter is not a whole number.
bool DienChieuDaiNeo(BoiCanhSuaThep& c);

// The shape buttons. Each presses its button and sets the captions and enabled states of the hook and bend
// controls: `btnKUClick` zeroes both lengths, the hook buttons fill them by the hook rule, `btnVBClick` sets
// both to 30 x d and the angle to 45.
void btnKUClick(DieuKhienThep& dk);
void btnUonClick(BoiCanhSuaThep& c, int dang); // btnUDTClick, btnUDPClick, btnU2DClick
void btnVBClick(DieuKhienThep& dk);

// Enters a new bar: two points asked from `input` (the clicks between them snapped by the click handler into
// `XDiemBat`), the row within half a row spacing of the first point giving the layer (row 6: a side bar,
// straight), the next mark, the span and distance of both ends, the ends pulled into the supports, the shape
// drawn and the record written into the drawn beam, the controls showing it, its section positions and the
// areas. Returns true when a bar was entered; a cancelled request, a first point off the rows or past the
// last support, a bar without length or a refused entry leave the drawing and the beam as they were.
bool BtnNhapMoiClick(BoiCanhSuaThep& c, cad::PointInput& input);

// Applies the controls to the picked bar: its main line, shape and record (another family when the side or
// layer changed), the controls read back, the areas. A distance beyond twice its span's length focuses its
// field and changes nothing. False when nothing was changed.
bool BtnUpdateClick(BoiCanhSuaThep& c);

// ---- moving and deleting

// Moves the picked bar one row up or down within its face, gives it the layer of its row (record, label and
// `spnLopThep`), rebuilds its shape from the controls and refreshes the controls, positions and areas. A
// top bar in the topmost row does not move up (nothing happens); other blocked moves relabel and refresh
// only. Side bars and bars whose label names no record are not moved. False when nothing happened.
bool DichThep(BoiCanhSuaThep& c, bool len);
inline bool miDichThepLenClick(BoiCanhSuaThep& c) { return DichThep(c, true); }
inline bool miDichThepXuongClick(BoiCanhSuaThep& c) { return DichThep(c, false); }

// Deletes the picked bar (its figures and its record; the later bars keep their order, the count follows and
// the bars are drawn again so every label names its record), leaves nothing picked and reads the areas back.
// Does nothing while a point request runs. True when a bar was deleted.
bool BtnXoaClick(BoiCanhSuaThep& c);

// Deletes every bar and stirrup zone of the drawn beam: their figures and the zone dimensions (the span
// dimensions stay), the lists emptied with their counts, nothing picked, the areas read back. The hangers
// stay. Does nothing without a drawn beam.
bool tbXoaToanBoThepClick(BoiCanhSuaThep& c);

// ---- automatic stirrup zones and hangers

// The set-up values as "Thiết lập thép tự động" gives them.
struct ThongSoThietLapDai {
    double LMaxMotKieuDai = 2500; // a longer span gets three zones
    int DK = 8;                   // stirrup and hanger diameter
    int UDai1 = 100;              // near the supports and of a single zone
    int UDai2 = 200;              // middle zone
    int KCGiaCuong = 50;          // hanger spacing
    int SoThanhTrai = 4;
    int SoThanhPhai = 4;
    bool BoTriToanBo = true; // every beam of the working copy, else the drawn one
};

// The standard zones of one beam: per span, from the face of its start support over its clear length G, one
// zone with `UDai1` when the span is at most `LMaxMotKieuDai` long, else end zones of q = 10 x round(G / 40)
// and a middle zone with `UDai2`; mark 0.
std::vector<KThDaiMC> ThepDaiTuDong(const Kdamlt& Dam, const ThongSoThietLapDai& p);

// The set-up: the old zone dimensions erased; the zones of every processed beam rebuilt, its marks
// renumbered from 1, its secondary-beam counts set and the hangers of secondary beams more than 500 from
// both supports reset; the drawn beam's new zones drawn as dimensions; the areas read back.
void BtnThietLapClick(BoiCanhSuaThep& c, const ThongSoThietLapDai& p);

} // namespace kp::reinforcement
