#pragma once
// The result display state of the program's run, kept beside the view object and never saved: the
// diagram scale TyLeBieuDo, the force maxima of every load case and of the combinations (read from the
// maxima file by the member-force dialog), the reaction maxima of every load case, and the remembered
// scale choice of the member-force dialog. The component (Bdnow), the case (THT_BieuDo) and the value
// texts (HienThiNL) are fields of the view object.

#include "analysis/solver/AnalysisModel.h"

#include <array>
#include <vector>

namespace kp {

// The six reaction references of one load case: the largest absolute Fx, Fy, Fz, Mx, My, Mz of its rows
// in PhanLucNut (project force and moment units).
struct KGTmaxPhanLuc {
    double Fx = 0, Fy = 0, Fz = 0, Mx = 0, My = 0, Mz = 0;
    double operator[](int i) const {
        const std::array<double, 6> a{Fx, Fy, Fz, Mx, My, Mz};
        return a[static_cast<size_t>(i)];
    }
};

struct KetQuaHienThi {
    // Drawing units per unit of force of the diagrams and reaction arrows, divided by 1000.
    double TyLeBieuDo = 0;
    std::vector<solver::KGTmaxNoiLuc> KGTmaxNoiLuc; // one per load case, then the combinations
    std::vector<KGTmaxPhanLuc> DsMaxPhanLuc;        // one per load case
    bool TyLeTuDong = true;                         // the member-force dialog's "Tự động "
    double HeSoTyLe = 0;                            // its factor box at the last "Đồng ý"
};

// The maximum of component Bdnow (0 N, 1 Q2, 2 Q3, 3 T, 4 M2, 5 M3) in a maxima record.
double maxThanhPhan(const solver::KGTmaxNoiLuc& r, int Bdnow);

// TyLeBieuDo := 1.35 / the maximum of component Bdnow in the record of case THT_BieuDo, 0 when that is 0;
// unchanged for a component outside 0..5 or a case without a record.
void TinhTyLeBieuDoNL(KetQuaHienThi& kq, int Bdnow, int THT_BieuDo);
// TyLeBieuDo := 1.35 / the reaction reference of component Bdnow (2.7 / reference for Fz) of case
// `truongHop`, 0 when the reference is 0; unchanged for a component outside 0..5 or a case without one.
void TinhTyLeBieuDOPL(KetQuaHienThi& kq, int Bdnow, int truongHop);

} // namespace kp
