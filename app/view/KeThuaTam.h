#pragma once
// What the slab panels of a storey rebuilt from its beam lines take over from the panels that stood there
// before, and what the rebuild of every storey on a model without views loses or averages, so that a
// command can name it before its edit is kept.
//
// Outlines are plan rings in drawing units (millimetres), the last point repeating the first or not.

#include "shared/model/Model.h"

#include <set>
#include <string>
#include <vector>

namespace kp {

// An old panel that carried load (a concrete slab, kind 1: the analysis loads no other kind) and that no
// new panel covers: it goes with its loads.
struct TamMatDi {
    int Ten = 0;               // panel name
    double z = 0;              // its level, project length unit
    std::vector<TTaiSan> TT_S; // its loads per case
};

// An old loaded panel of which new panels cover only a part: the rest goes with its load.
struct TamMatMotPhan {
    int Ten = 0;
    double z = 0;
    double phanMat = 0;        // the share of its area that goes, 0 to 1
    std::vector<TTaiSan> TT_S; // its loads per case
};

// A new panel made of old panels that differ in kind, section or loads, of old panels lying on one another,
// or partly of a region where no panel stood: it takes the kind and section of the concrete slab that covers
// most of it, and per case the area-weighted mean of the loads of the old panels over it (a panel of
// another kind, and the empty part, counting as no load; where old panels lie on one another, each counts
// by its area, so the mean lies within the loads averaged).
struct TamGopKhacTai {
    std::vector<int> nguon;    // the old panels, largest cover first
    bool coPhanTrong = false;  // part of it lay in no old panel
    bool chong = false;        // old panels over it lay on one another
    double z = 0;              // the level
    std::vector<TTaiSan> TT_S; // the new panel's loads per case
};

struct BaoCaoChiaTam {
    std::vector<TamMatDi> matDi;
    std::vector<TamMatMotPhan> matMotPhan;
    std::vector<TamGopKhacTai> gopKhacTai;
    bool rong() const { return matDi.empty() && matMotPhan.empty() && gopKhacTai.empty(); }
};

// For each new outline: the old panel it copies (-1: a fresh panel), whether it keeps that panel's name
// (it is the only panel the old one gives to and the old one is its only source), and the loads that
// replace the copied ones when its sources differ.
struct KeThua {
    int goc = -1;
    bool giuTen = false;
    bool taiTrungBinh = false;
    std::vector<TTaiSan> TT_S;
};

// The data of the new panels by the area they share with the old ones, measured on the panels' true
// outlines (their corners, not the drawn outlines set inside the beam lines), so that the load is kept
// exactly:
// - an old panel is a source of a new outline when their overlap is at least a hundredth of the smaller of
//   the two; a new outline with no source is fresh. A panel cut in two gives both halves its data; panels
//   joined into one give theirs when equal.
// - every old panel's load is shared out by area among the new outlines that have a source: a sliver of it
//   that no new outline covers (less than a hundredth) goes to its successors with the rest; a larger part
//   uncovered goes with its load and is reported (TamMatMotPhan), a panel wholly uncovered too (TamMatDi).
// - a new outline whose sources differ, lie on one another or leave part of it empty takes, per case, the
//   area-weighted mean of their loads (TamGopKhacTai): with no overlap among the sources the total load
//   they give stays; where they lie on one another the part covered twice counts once.
// The old panels in `cu` of level `z` with their true outlines `vienCu` (empty or missing: the drawn
// outline), the new true outlines `vienMoi`, all rings in one plan unit. The report, when given,
// receives what went and what was averaged.
std::vector<KeThua> KeThuaTamCu(const std::vector<TShell>& cu, const std::vector<std::vector<KDiem>>& vienCu,
                                const std::vector<std::vector<KDiem>>& vienMoi, double z, size_t soTruongHop,
                                BaoCaoChiaTam* baoCao);

// The area shared by two simple plan rings (either orientation), in the square of their unit.
double DienTichGiao(const std::vector<KDiem>& a, const std::vector<KDiem>& b);

// Rebuilds the slab panels of every storey of `m` as the views' rebuild does (virtual nodes at crossings
// first), without views, and those of every floor off the storeys (CaoDoSanNgoaiTang) as a storey of its
// own; false when a corner found no node on some storey (that storey keeps its panels). HSmm millimetres per
// project length unit.
bool ChiaLaiTamMoHinh(Model& m, double HSmm, BaoCaoChiaTam* baoCao = nullptr);

// The levels on which slab panels lie flat (every corner node on the panel's level) and no storey lies (none
// within the program's geometric tolerance), lowest first: floors whose nodes stayed where a storey edit
// without node moving moved their storey. Every rebuild of all storeys rebuilds the flat panels of these
// too, and the questions before it name them by their level, so that such a floor is treated as any floor;
// a sloping panel is left as it is.
std::vector<double> CaoDoSanNgoaiTang(const Model& m, double HSmm);

// Rebuilds the slab panels lying flat on level L as those of a storey (the crossings' virtual nodes made
// before); false when a corner found no node (the level keeps its panels).
bool ChiaLaiTamTaiCaoDo(Model& m, double L, double HSmm, BaoCaoChiaTam* baoCao = nullptr);

// Adds to both models, where each has none, a storey without a name (named by its level in the texts below)
// for every level of CaoDoSanNgoaiTang(sau), with one ID in both that neither model gives another storey: so
// that the storey-by-storey measures (TaiSanTheoTang, TangCoTamGapLai, MoTaThayDoiTaiSanTheoTang) take such a
// floor as a storey. For the copies a question is worked out on, never for the project's model.
void ThemTangChoSanNgoaiTang(Model& truoc, Model& sau, double HSmm);

// What rebuilding the slab panels of every storey of `m` now would lose or spread: the text of
// MoTaBaoCaoChiaTam, empty when nothing. `m` is not changed.
std::string TamAnhHuongKhiChiaLai(const Model& m, double HSmm);

// The text that names what a rebuild loses or averages, each panel with the axes around it, its storey and
// loads: "Sẽ xóa 1 ô sàn có tải trọng: ô sàn 21 (trục 1-2/A-B) ở Tầng 2 (TINHTAI -0.1233).\n", "Sẽ xóa một
// phần của 1 ô sàn có tải trọng (phần không còn nằm trong ô sàn nào): ô sàn 21 (trục 1-2/A-B) ở Tầng 2 (50%
// diện tích; TINHTAI -0.1233).\n", "Ô sàn gộp từ các ô sàn có tải trọng khác nhau: ô sàn 38 (trục 1-2/A-B), 41
// (trục 2-3/A-B) ở Tầng 5 (nhận tải trọng trung bình theo diện tích: TINHTAI -0.06165).\n" (" và phần chưa
// có ô sàn" after the names when part of it had no panel), and for panels lying on one another "Ô sàn gộp
// từ các ô sàn nằm chồng lên nhau: ô sàn 38 (…), 41 (…) ở Tầng 3 (phần chồng lên nhau chỉ tính tải trọng
// một lần; nhận tải trọng trung bình theo diện tích: ...).\n";
// empty when the report is.
std::string MoTaBaoCaoChiaTam(const Model& m, const BaoCaoChiaTam& baoCao, double HSmm);

// The slab load of every storey per load case, in the project's force unit: the concrete slabs whose centre
// lies on the storey's level (within a millimetre; on levels two storeys share, the first of them), each
// its load times its plan area on its corner nodes, taken about its first corner so that a panel at site
// coordinates keeps the precision of one near the origin. Indexed [storey][case].
std::vector<std::vector<double>> TaiSanTheoTang(const Model& m, double HSmm);

// The storeys of `truoc` among `tang` (storey IDs) whose slab load differs in `sau` (storeys matched by ID;
// one missing from `sau` is not named here), each with its load before and after per case that changed:
// "Tải trọng sàn thay đổi: Tầng 2 (TINHTAI -150.99 thành -145.62 Ton; HOATTAI1 -180 thành -171 Ton), Tầng 3
// (...).\n"; empty when each keeps its load to within 5e-5 of the force unit.
std::string MoTaThayDoiTaiSanTheoTang(const Model& truoc, const Model& sau, const std::set<int>& tang, double HSmm,
                                      const std::string& donViLuc);

// The storeys (IDs of `sau`) on whose level a panel folded between `truoc` and `sau`: on its corners it
// turned over (its outline runs the other way round) or crosses itself, as when an axis moved past its
// neighbour carries one side of a bay over the other.
std::set<int> TangCoTamGapLai(const Model& truoc, const Model& sau, double HSmm);

// What rebuilding the slab panels would do after nodes moved from where they stand in `truoc` to where they
// stand in `m` (its panels following their corners, by any command that moves nodes): the text of
// MoTaBaoCaoChiaTam, then, when the rebuild removes, partly removes or joins a loaded panel or a panel folded
// (TangCoTamGapLai), every storey whose slab load changes, a floor off every storey among them as a storey
// named by its level (ThemTangChoSanNgoaiTang), with its slab load before the move and after the rebuild in
// `donViLuc` (MoTaThayDoiTaiSanTheoTang). Empty when nothing is lost, spread or folded. `m` is not changed.
std::string TamAnhHuongKhiDichNut(const Model& truoc, const Model& m, double HSmm, const std::string& donViLuc);

} // namespace kp
