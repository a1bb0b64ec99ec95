#pragma once
// The static wind component of TCVN 2737-95: the parameters of the project's wind zone, the base pressure W0
// (Bảng 4), the height factor k(z) (Bảng 5) and the distributed load of one member between the heights of its
// two ends, as pure functions; and the automatic wind loads of the frame's windward and leeward faces or of
// the selected members, as commands on the model that check everything before changing it.

#include "app/input/loads/TaiTrongPhanTu.h"
#include "shared/model/TTaiThanh.h"
#include "shared/model/TTruonghoptai.h"
#include "shared/model/TVunggio.h"

#include <string>
#include <vector>

namespace kp::input {

// The parameters read from a zone text such as "II.BA" (zone II, sub-zone B, terrain A).
struct ThongSoVungGio {
    int vung = 0;        // pressure zone 1 (I) to 5 (V); 0 when the text names none
    char phanVung = 0;   // 'A' for sub-zone A of zones 1 to 3, otherwise 0 (the B value applies)
    char diaHinh = 0;    // terrain 'A', 'B' or 'C'; 0 when the last character is none of them (C applies)
};

// Zone: the text without its last three characters compared with "I" .. "V"; sub-zone: the character before
// the last one, for zones 1 to 3; terrain: the last character.
ThongSoVungGio phanTichVungGio(const std::string& VungAL);

// Base wind pressure W0 of TCVN 2737-95 Bảng 4, daN/m2 (taken as kG/m2): zones I to V 65, 95, 125, 155, 185;
// sub-zones I.A, II.A, III.A 55, 83, 110. Zone 0 gives 0.
double apLucGio(const ThongSoVungGio& v);

// Height factor k(z) of TCVN 2737-95 Bảng 5 (terrain A, B, C), z in metres above ground:
// k = 1.844 (z̄/zg)^(2 mt) with z̄ = min(max(z, 3 m), zg); A mt 0.07, zg 250 m; B 0.09, 300 m; C (and any other
// letter) 0.14, 400 m. The table starts at 3 m with the same value below and ends at 1.84 from zg up.
double TinhHeSoK(char diaHinh, double z);

// The static wind load on one member whose start and end nodes are at heights z1 and z2 (project length
// unit, ground at 0): q(z) = k(z) n W0 c B, W0 in T/m2 (daN/m2 / 1000), B the loaded width in the project's
// length unit, the result in the project's force per length. Writes x1, f1, x2, f2 of `tai`: a member wholly
// below ground gets zeros; one crossing the ground is loaded from the ground up (x1 or x2 at the crossing);
// otherwise x1 0, x2 1. Raises MaxTTPB of `truongHop` (when given) by the larger of |f1| and |f2|.
void TaigioTinh(const ThongSoVungGio& vung, double bdg, double c, double z1, double z2, double n,
                const std::string& DVMoiLuc, const std::string& DVMoiDai, TTruonghoptai* truongHop, TTaiThanh& tai);

// ---- automatic static wind on the frame ----------------------------------------------------------------

// What every wind command needs besides the model: the project's zone, its overload factor and units.
struct ThamSoGio {
    ThongSoVungGio vung;
    double n = 0;         // overload factor HesoVT
    std::string DVMoiLuc; // project force unit
    std::string DVMoiDai; // project length unit
};
ThamSoGio thamSoGio(const TVunggio& vungGioCT, const std::string& DVMoiLuc, const std::string& DVMoiDai);

// The faces of the frame: the vertical planes at the smallest and largest y (XZ family, wind along Y) or x (YZ
// family, wind along X).
enum class MatGio { YZMin, YZMax, XzMin, XzMax };

// One member load of a face pass.
struct TaiGioThanh {
    std::size_t thanh = 0; // position in MangThanh
    TTaiThanh tai;         // kind 19 on XZ faces, 18 on YZ faces
};

// The wind loads of one face, computed from the model without changing it. Columns are the members whose ends
// lie within 10 mm of each other in plan and more than 10 mm apart in height; the levels where they end
// divide the height into storeys. In every storey the wind at each point along the building's width acts on
// the first facade it meets there: the facades are the bays between two neighbouring columns of a row across
// the wind (positions within 10 mm, so a drifted node stays in its row) joined by members (lying between them
// across the face and spanning from one to the other above the storey's floor), taken from the outermost row
// in. A facade column gets q(z) over its height with the part of each of its facades' exposed width on its
// side of the facade's middle: half of each fully exposed bay, so the loaded widths add up to the width seen
// from the wind, a courtyard open to the wind, an L-shaped plan's step and a set-back storey included, and a
// gap without members (between two roof towers) loads nothing. A column with no facade of its own (a gable
// column above its neighbours) keeps the width it had in the storey below when nothing further out stands in
// front of it. A column cut part-way up by a node carries the load on its pieces, each from its own heights,
// and a column whose facades change part-way up it carries one load per part. Interior columns get nothing.
// When the model has no member joining any two columns of the face (walls and slabs only), every two
// neighbouring columns of a row are taken as joined. The widths where members meet the wind first but no
// facade between columns carries them are described, one line per width and run of storeys, in `boSot`
// (when given). Columns (`dam` false) are loaded so; beams (`dam` true): at every level, the beams along the
// face that the wind meets first (no further-out beam of the level covering them), each over its exposed
// part with a uniform load over the tributary storey height (the lowest level including half its height
// above ground), levels within 1 mm. `hs` is the aerodynamic coefficient of the face; `dau` (+1 or -1) the
// sense of the loads along the axis. False, with `out` empty and the reason in `loi` (when given): (columns
// only) every column on one line of the family gives no width; a storey whose outermost plane holds a single
// column of several lines has a face that is not parallel to the plane (a turned building), which the
// by-member way serves.
bool taiGioMat(const Model& model, MatGio mat, bool dam, double hs, double dau, const ThamSoGio& ts,
               std::vector<TaiGioThanh>& out, std::string* loi = nullptr, std::vector<std::string>* boSot = nullptr);

// True for a case kind whose wind blows toward the negative axis ("GX-", "GY-").
bool gioChieuAm(const std::string& Kieutai);

// The by-plane confirmation: `xz` chooses the XZ faces (wind along Y), else the YZ faces. The largest-
// coordinate face takes the leeward coefficient `l` and the smallest the windward one `w`, positive values
// loading along the positive axis; for a "GX-"/"GY-" case the largest face takes `w`, the smallest `l`, and
// positive values load along the negative axis. Add appends both faces' loads; replace empties the case on
// every member either face loads, then appends both; delete empties the case on the members either face
// would load. The case's loads on every other member stay. Refuses (message, nothing changed): a zone that
// names none ("Chưa định nghĩa vùng gió của công trình"), columns on one line only ("Các cột chỉ nằm trên một
// trục, không xác định được bề rộng đón gió"), a face not parallel to the plane (taiGioMat), a member whose
// list for the case would pass 30 loads. On success MaxTTPB is raised, the case becomes current, every member
// is deselected and, when loads were written, the widths that no column carries (taiGioMat) are told.
bool donTaiGioTheoMatPhang(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool xz, bool dam,
                           double w, double l, const ThamSoGio& ts);

// The selected-members way: every selected member gets q(z) with width `B` (project length unit) and
// coefficient `c`, kind 18 for direction X (`phuongX`), 19 for Y, along the negative axis for a "GX-"/"GY-"
// case; add appends, replace makes it the only load of the case, delete empties the case. The same refusals
// (zone, 30 loads) before anything changes; then the case becomes current and the members are deselected.
bool donTaiGioTheoThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool phuongX, double B,
                        double c, const ThamSoGio& ts);

} // namespace kp::input
