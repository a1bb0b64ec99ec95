#pragma once
// What the slab panels of a storey rebuilt from its beam lines take over from the panels that stood there
// before, and what the rebuild of every storey on a model without views loses or averages, so that a
// command can name it before its edit is kept.
//
// Outlines are plan rings in drawing units (millimetres), the last point repeating the first or not.

#include "shared/model/Model.h"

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

// A new panel made of old panels that differ in kind, section or loads, or partly of a region where no
// panel stood: it takes the kind and section of the concrete slab that covers most of it, and per case the
// loads the old concrete slabs gave it spread over its area (a panel of another kind, and the empty part,
// giving none), which keeps their total load.
struct TamGopKhacTai {
    std::vector<int> nguon;    // the old panels, largest cover first
    bool coPhanTrong = false;  // part of it lay in no old panel
    double z = 0;              // the level
    std::vector<TTaiSan> TT_S; // the new panel's loads per case
};

struct BaoCaoChiaTam {
    std::vector<TamMatDi> matDi;
    std::vector<TamGopKhacTai> gopKhacTai;
    bool rong() const { return matDi.empty() && gopKhacTai.empty(); }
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

// Sources by area: an old panel is a source of a new outline when their overlap is at least a hundredth
// of the smaller of the two (a sliver where outlines moved apart is none). A panel cut in two gives both
// halves its data; panels joined into one give theirs when equal, nothing else is joined and none lies on
// another (old panels covering the new one more than once each give their load), else their loads spread
// (TamGopKhacTai). The old panels in `cu` of level `z` with their areas by their corners
// `dienTichGocCu` (0 or missing: by their outline), the new outlines with theirs; areas in the square of
// the outlines' unit. The report, when given, receives what went and what was spread.
std::vector<KeThua> KeThuaTamCu(const std::vector<TShell>& cu, const std::vector<double>& dienTichGocCu,
                                const std::vector<std::vector<KDiem>>& vienMoi, const std::vector<double>& dienTichGocMoi,
                                double z, size_t soTruongHop, BaoCaoChiaTam* baoCao);

// The area shared by two simple plan rings (either orientation), in the square of their unit.
double DienTichGiao(const std::vector<KDiem>& a, const std::vector<KDiem>& b);

// Rebuilds the slab panels of every storey of `m` as the views' rebuild does (virtual nodes at crossings
// first), without views; false when a corner found no node on some storey (that storey keeps its panels).
// HSmm millimetres per project length unit.
bool ChiaLaiTamMoHinh(Model& m, double HSmm, BaoCaoChiaTam* baoCao = nullptr);

// What rebuilding the slab panels of every storey of `m` now would lose or spread: the text of
// MoTaBaoCaoChiaTam, empty when nothing. `m` is not changed.
std::string TamAnhHuongKhiChiaLai(const Model& m, double HSmm);

// The text that names what a rebuild loses or averages, each panel with the axes around it, its storey and
// loads: "Sẽ xóa 1 ô sàn có tải trọng: ô sàn 21 (trục 1-2/A-B) ở Tầng 2 (TINHTAI -0.1233).\n" and "Ô sàn gộp
// từ các ô sàn có tải trọng khác nhau: ô sàn 38 (trục 1-2/A-B), 41 (trục 2-3/A-B) ở Tầng 5 (nhận tải trọng
// trung bình theo diện tích: TINHTAI -0.06165).\n"
// (" và phần chưa có ô sàn" after the names when part of it had no panel);
// empty when the report is.
std::string MoTaBaoCaoChiaTam(const Model& m, const BaoCaoChiaTam& baoCao, double HSmm);

} // namespace kp
