#pragma once
// The model step of the new-project generator: from bay and storey counts (or from grids edited
// beforehand) to the axes, storeys, a node at every grid point of every level, beams, columns, full
// supports at the base, the project values that follow from the model, the axis kinds and names and the
// automatic member names. No window: the view step (documents, views, slab panels) follows it in the
// new-project dialog.

#include "app/project/io/ProjectTables.h"
#include "shared/model/AxisLabels.h"
#include "shared/util/InputLimits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp {

// The grid fields of the new-project dialog: bays in X and Y, storeys above the base, the bay widths, the
// typical storey height and the first storey's height (project length unit).
struct ThamSoLuoi {
    int nX = 0, nY = 0, nT = 0;
    double Lx = 0, Ly = 0, hd = 0, h1 = 0;
};

// The parameter rules: a bay width below 0.001 leaves no bays in that direction; a first-storey height
// below 0.001 leaves no storeys when the typical height is above 0.001; a typical height below 0.001
// leaves one storey when the first height is above 0.001; both below 0.001 leave no storeys.
ThamSoLuoi ApDungQuyTacThamSo(ThamSoLuoi p);

// Where the counts and spacings of a new grid add up: the length along X (nX * Lx), along Y (nY * Ly) and the
// top level (h1 + (nT - 1) hd) within `lonNhat` (MaxDistanceMetres in the unit `donVi`), and no more than
// MaxStoreys storeys; directions whose grid was edited in its editor (`daSuaNhip`, `daSuaTang`) are not
// looked at. `p` as ApDungQuyTacThamSo gives it. The message names the level or length and the range;
// `o` is the field at fault (0 the X spacing, 1 the Y spacing, 2 the first storey's height, 3 the storey
// count). Empty when the grid fits.
struct LoiLuoi {
    std::string thongBao;
    int o = -1;
};
LoiLuoi KiemTraTongLuoi(const ThamSoLuoi& p, bool daSuaNhip, bool daSuaTang, double lonNhat, const std::string& donVi);

// n + 1 axes at 0, L, 2L ... (ID from 1, spacing L for each, the last included), shown main axes labelled
// below (left), colour 8, named by the axis label rule.
std::vector<KTrucKT> TaoTrucTuSoBuoc(int n, double L, std::string_view batDau, bool tangDan);
// nT + 1 storeys: "Móng" at 0 with height h1, then "Tầng i" at h1 + (i - 1) hd with height hd; ID from 1,
// shown main storeys.
std::vector<KTang> TaoTangTuSoTang(int nT, double h1, double hd);

// The largest model the generator builds; above it the dialog refuses the counts (the member load slots of
// so many members would not fit in memory).
inline constexpr std::int64_t kSoNutToiDa = MaxNodes;
// Nodes a grid of the given counts gives: (nX + 1)(nY + 1)(nT + 1), in 64 bits.
std::int64_t SoNutCuaLuoi(std::int64_t nX, std::int64_t nY, std::int64_t nT);

struct TuyChonSinhSoDo {
    ThamSoLuoi thamSo;                // the dialog's fields, before the parameter rules
    bool thanhVaLuoi = true;          // "Hệ thanh và lưới" (members and grid); false "Hệ lưới" (grid only)
    bool chiaCat = true;              // "Tự động chia cắt thanh": members split at every grid point
    bool daSuaLuoiNhip = false;       // the axis arrays were edited: keep them as they are
    bool daSuaLuoiTang = false;       // the storey array was edited: keep it as it is
    int cheDoTrucKT = 1;              // edited axes: 0 as set by the user, 1 every axis main, 2 axes with columns
    bool danhLaiTenTruc = true;       // edited axes: "Đánh lại tên trục"
    CaiDatTenTruc tenTruc;            // axis naming settings
    double TextHeight = 0;            // text height of the system settings, mm
};

// Builds the new model into `p`: empties nodes, members and slab panels; builds the axes and storeys from
// counts unless they were edited; in members-and-grid mode generates nodes (node k·P + j·(nX+1) + i + 1 of
// level k, row j, column i at the axis and storey coordinates; "111111" at the base), members (split or
// not, X beams before Y beams level by level, then the columns; a line whose ends coincide gives none),
// their directions and midpoints, one load slot per load case for every node and member, the axis kinds
// and names and the automatic member names. Sets HS.HSmm, SoThanh, SoToHop 0, SoNut, SoTam 0, KieuBaiToan
// ("P" when the grid is flat in a direction, else "KG"), CaoChu, TrucKTTheoGridline and the name counters
// (largest names in use). False with `loi` when the model would exceed kSoNutToiDa nodes; then nothing
// has changed.
bool KhoiTaoSoDoMoHinh(ProjectTables& p, const TuyChonSinhSoDo& o, std::string& loi);

} // namespace kp
