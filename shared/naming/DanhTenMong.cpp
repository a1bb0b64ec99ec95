/*
 * Builds footing names from the axis position of their plan coordinates, for one footing or the
 * whole list. The node-based entry point first refreshes those coordinates from the model, then
 * hands over to the same naming.
 */
#include "shared/naming/DanhTenMong.h"

#include "shared/naming/AxisPart.h"
#include "shared/model/NameIndex.h"

namespace kp {

namespace {

void danhTen(const Model& model, TMangMongDon_Coc& mong, double tol) {
    const AxisPart py = axisPart(model.MangTrucY, mong.ToaDoY, tol);
    const AxisPart px = axisPart(model.MangTrucX, mong.ToaDoX, tol);
    mong.TenMong = "M " + py.text + "-" + px.text;
}

} // namespace

void DanhTenMongDon_Coc(const Model& model, FoundationLists& foundations, int IDMong, double HSmm) {
    // One millimetre in project units: 0.001 when HSmm is 1000. A non-positive HSmm makes it one
    // whole unit.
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

void DanhTenMongTheoNut(const Model& model, FoundationLists& foundations, double HSmm) {
    if (foundations.DsMangMongDon_Coc.empty()) return;
    const NameIndex nut(model.MangNut);
    for (TMangMongDon_Coc& m : foundations.DsMangMongDon_Coc) {
        const int i = nut(m.Ten);
        // A footing without its node is still renamed below, from the coordinates it already
        // holds.
        if (i < 0) continue;
        m.ToaDoX = model.MangNut[static_cast<std::size_t>(i)].x;
        m.ToaDoY = model.MangNut[static_cast<std::size_t>(i)].y;
    }
    // Must follow the loop, because the names are read from the coordinates just copied.
    DanhTenMongDon_Coc(model, foundations, -1, HSmm);
}

} // namespace kp
