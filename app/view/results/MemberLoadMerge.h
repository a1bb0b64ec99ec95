#pragma once
// Member-load merging and the geometry helpers of the load and force drawings.
//
// GopTaiThanh turns the loads entered on a member for one load case into one drawing form per load kind:
// point loads of a kind summed per station, distributed loads of a kind superposed into one
// piecewise-linear diagram (through every break point of every load) with the value just left and just
// right of every station. Laydiem123 gives
// the point of a member at a station and that point moved along the member's local axes 1, 2, 3. Nothing
// here draws into a document except VeDuongNoiTaiThanh, and nothing keeps state.

#include "shared/model/NameIndex.h"
#include "shared/model/KDiem.h"
#include "shared/model/Model.h"
#include "shared/model/TTThanh.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace cad {
class Document;
struct Entity;
}

namespace kp {

// One station of a merged load kind. Positions are relative (0 start node, 1 end node); values in the
// project force unit (per length unit for distributed kinds).
struct TVTtai {
    double ToaDo = 0;
    double GiaTriTrai = 0; // just left of the station; for a point kind the summed load there
    double GiaTriPhai = 0; // just right of the station; 0 for a point kind
};

// The merged loads of one kind: codes 1 to 12 as entered, 131, 132, 133, 141, 142, 143 for the
// distributed kinds 15 to 20.
struct TTaiThanhVe {
    int KieuTai = 0;
    std::vector<TVTtai> ArrGTTai;
};
using KArrTaiThanhVe = std::vector<TTaiThanhVe>;

// Positions and values closer than this are the same; smaller magnitudes count as absent.
inline constexpr double kDungSaiTai = 0.00001;

// The four (position, value) points of a member load, in record order.
std::array<std::pair<double, double>, 4> DiemTai(const TTaiThanh& t);
// True when break points k and k + 1 (k = 0, 1, 2) of a distributed load bound a stretch of its diagram:
// the later position lies beyond the earlier one, so a position of 0 after the points in use ends the
// diagram. The analysis reads the records the same way.
bool CoDoanPhanBo(const TTaiThanh& t, int k);

// Empties ArrTaiThanhVe and fills it from the loads of TaiDauVao, one entry per kind in the order the
// kinds first occur; loads of other kinds are skipped. At most TTThanh::SoTaiToiDa records are read.
void GopTaiThanh(const TTThanh& TaiDauVao, KArrTaiThanhVe& ArrTaiThanhVe);
// Merges the distributed segment (x1, f1)-(x2, f2) into the entry of code c (appended when missing).
void GopTaiPhanBo(int c, double x1, double f1, double x2, double f2, KArrTaiThanhVe& ArrTaiThanhVe);

// (x, y, z) := (x1, y1, z1) x (x2, y2, z2).
void Nhanvecto(double x1, double y1, double z1, double x2, double y2, double z2, double& x, double& y, double& z);
// Linear interpolation between (x1, f1) and (x2, f2) at x; x1 and x2 must differ.
double NoiSuyGT(double x1, double x2, double f1, double f2, double x);

// The geometry of one member in drawing units: start point, axis vector, length and the unit vectors of
// local axes 2 and 3 (turned by the section angle beta). `ok` is false when an end node is missing or
// the member has no length.
struct HinhHocThanh {
    bool ok = false;
    KDiem S;       // start node, drawing units
    KDiem d;       // end node minus start node
    double L = 0;  // length, drawing units
    KDiem truc2;   // unit vector of local axis 2
    KDiem truc3;   // unit vector of local axis 3
};
HinhHocThanh hinhHocThanh(const Model& m, const NameIndex& nut, int idThanh, double HSmm);

// The four points of Laydiem123 for a member geometry: Diem4 the point at station kc (a distance in
// drawing units when Kieu = 1, else relative; clamped to the member), Diem1 that point moved by gt1 along
// the member, Diem2 by gt2 along local axis 2, Diem3 by gt3 along local axis 3. Nothing is set for a
// member without geometry.
void Laydiem123(const HinhHocThanh& h, int Kieu, double kc, double gt1, double gt2, double gt3, KDiem& Diem1,
                KDiem& Diem2, KDiem& Diem3, KDiem& Diem4);
// The same for the member at index idempt of the model.
void Laydiem123(const Model& m, double HSmm, int idempt, int Kieu, double kc, double gt1, double gt2, double gt3,
                KDiem& Diem1, KDiem& Diem2, KDiem& Diem3, KDiem& Diem4);

// The view coordinates of a drawing point in a plane: "XZ" (x, z), "XY" (x, y), any other (y, z).
void chieuLenMatPhang(const std::string& Plane, const KDiem& p, double& u, double& v);

// Adds the 2D line between the projections of the two points onto plane MP ("XZ"), or else onto the plane
// named by CpPlane, puts it on TenLayer and returns it. PhuongTai is not used.
cad::Entity& VeDuongNoiTaiThanh(cad::Document& CV, const KDiem& DiemdauL, const KDiem& DiemCuoiL,
                                const std::string& MP, const std::string& CpPlane, int PhuongTai,
                                const std::string& TenLayer);

} // namespace kp
