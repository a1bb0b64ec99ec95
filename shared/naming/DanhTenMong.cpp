#include "shared/naming/DanhTenMong.h"

#include "shared/naming/AxisPart.h"

namespace kp {

namespace {

void danhTen(const Model& model, TMangMongDon_Coc& mong, double tol) {
    const AxisPart py = axisPart(model.MangTrucY, mong.ToaDoY, tol);
    const AxisPart px = axisPart(model.MangTrucX, mong.ToaDoX, tol);
    mong.TenMong = "M " + py.text + "-" + px.text;
}

} // namespace

void DanhTenMongDon_Coc(const Model& model, FoundationLists& foundations, int IDMong, double HSmm) {
    const double tol = 1.0 / (HSmm > 0 ? HSmm : 1.0);
    std::vector<TMangMongDon_Coc>& ds = foundations.DsMangMongDon_Coc;
    if (IDMong == -1) {
        for (TMangMongDon_Coc& m : ds) {
            danhTen(model, m, tol);
        }
    } else if (IDMong >= 0 && static_cast<std::size_t>(IDMong) < ds.size()) {
        danhTen(model, ds[static_cast<std::size_t>(IDMong)], tol);
    }
}

} // namespace kp
