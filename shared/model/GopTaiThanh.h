#pragma once
// The loads of collinear members merged into one member that spans them, each kept where it acts.

#include "shared/model/T3DPoint.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TTaiNut.h"

#include <string>
#include <vector>

namespace kp {

// One member that goes into the merge, with its start and end nodes as it stands.
struct ThanhDuocGop {
    const TGraphLine* thanh = nullptr;
    T3DPoint dau, cuoi;
};

struct KetQuaGopTai {
    std::vector<TTThanh> TT; // the merged member's loads, one list per load case
    // The loads that could not be carried exactly, one text each ("thanh DS A-T1-2, TINHTAI: tải loại 2");
    // empty when every load acts as before.
    std::vector<std::string> khongChinhXac;
};

// The loads of the merged member from L to H (its start and end nodes; beta its local axis angle, degrees)
// made of `thanh`: every load of every member merged acts at the same place as before. A member's positions
// (fractions of its length) become fractions of the merged member over the stretch it covers: a uniform
// load over one of them becomes a partial load over that stretch, a point load keeps its distance from the
// same end, and a member running the other way is first turned round (TaiKhiDaoThanh: its local loads keep
// their directions in space). A load along a local axis of a member whose axes differ from the merged
// member's (another angle beta), a record of another kind, and loads past the 30 a case can hold are not
// exact: they are carried as they are (the others) or left out (past 30), and named. `tenTruongHop` names
// the load cases (may be shorter: then the case number is used). `HSmm`: millimetres per project unit (the
// vertical test of a member turned round).
KetQuaGopTai GopTaiThanh(const std::vector<ThanhDuocGop>& thanh, const T3DPoint& L, const T3DPoint& H, double beta,
                         const std::vector<std::string>& tenTruongHop, double HSmm);

// The loads of member `t` in words, case by case: "TINHTAI: tải tập trung -2, tải phân bố -1.5"; point values
// summed per record, distributed ones as their largest value. Empty when it carries none.
std::string MoTaTaiThanh(const TGraphLine& t, const std::vector<std::string>& tenTruongHop);

// The force member `t` (from node `dau` to `cuoi`) carries in each load case, in the force unit, one value per
// case of t.TT: its point forces (kinds 1 to 3 and 7 to 9) as they are and its distributed loads (kinds 15
// to 20) times the length they cover, so that it grows with the member's length.
std::vector<double> LucThanhTheoTruongHop(const TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi);

// The load cases whose value differs between `truoc` and `sau` (by more than 5e-5, below what the text
// shows), each with both values: "TINHTAI -150.99 thành -145.62 Ton; HOATTAI1 -180 thành -171 Ton" (the
// unit `donViLuc` left out when empty); empty when none differs. `tenTruongHop` names the cases (may be
// shorter: then the case number is used).
std::string MoTaTaiTruocSau(const std::vector<double>& truoc, const std::vector<double>& sau,
                            const std::vector<std::string>& tenTruongHop, const std::string& donViLuc);

// Moves the point loads of member `t` (start node `dau`, end node `cuoi`, as it stands or stood before it
// lost its length) onto the node loads `taiNut` (one per case, grown as needed): global forces and
// moments as they are, local ones resolved along the member's local axes. Returns, named as
// MoTaTaiThanh names them, the loads that cannot go to a node: distributed ones, and local ones when the
// two nodes coincide (the member has no axes). `HSmm`: millimetres per project unit.
std::vector<std::string> TaiTapTrungVeNut(const TGraphLine& t, const T3DPoint& dau, const T3DPoint& cuoi,
                                          std::vector<TTaiNut>& taiNut, const std::vector<std::string>& tenTruongHop,
                                          double HSmm);

} // namespace kp
