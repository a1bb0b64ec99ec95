/*
 * Names tie beams: DanhTenGiang picks the branch from the Parallel value of the chosen member and
 * then tidies the shared beam group list. A member along x or y has its whole line named by
 * nameBeamLine; an inclined one sets off danhTenGiangXien, which goes through the inclined members
 * of the whole model. Both branches collect their new parents in DSTenMoi for shortenNewNames.
 */
#include "app/input/groups/BeamLine.h"
#include "app/input/groups/Chaining.h"
#include "app/input/groups/GroupTidying.h"
#include "app/input/groups/PerLineNaming.h"
#include "shared/util/ChuoiSo.h"

namespace kp {

namespace {

// The inclined branch: members along neither axis starting at or below the first storey level.
void danhTenGiangXien(Model& model, GroupLists& groups, double HSmm, std::vector<std::string>& DSTenMoi) {
    constexpr double SaiSoCao = 0.001; // level tolerance, project length unit, whatever the unit
    const NameIndex nodes(model.MangNut);
    const NameIndex members(model.MangThanh);
    const double z0 = firstStoreyLevel(model);
    std::vector<TGraphLine> ds;
    for (const TGraphLine& t : model.MangThanh) {
        const int s = t.Parallel == 0 ? nodes(t.StartPoint) : -1;
        // The start node alone decides: with z0 = 0, starts at 0 or -1.5 pass and one at 0.5 does
        // not, however low the other end lies. s is -1 for other directions and for a missing
        // start node, which drops both.
        if (s >= 0 && model.MangNut[static_cast<std::size_t>(s)].z - SaiSoCao < z0) {
            ds.push_back(t);
        }
    }
    std::vector<TNhomDam>& nhom = groups.DsNhomDam;
    int k = 0;
    while (!ds.empty()) {
        const std::vector<std::size_t> chuoi = layChuoi(ds, model, nodes, HSmm);
        ++k;
        const std::string P = "DGX " + std::to_string(k);
        for (std::size_t v : chuoi) {
            const int id = members(ds[v].Ten);
            const int e = nodes(ds[v].StopPoint);
            if (id < 0 || e < 0) {
                continue;
            }
            TGraphLine& m = model.MangThanh[static_cast<std::size_t>(id)];
            // id is the member's position in MangThanh, k the chain's number: the member at
            // position 17 in the second chain gets label "DGX 17" and parent "DGX 2".
            m.TenTD = "DGX " + std::to_string(id);
            m.TenDamMe = P;
            if (!realGroupLists(nhom, P)) {
                m.TenNhomDam = P;
            }
            if (!singleGroupLists(nhom, P, true)) {
                appendSingleGroup(nhom, P).CaoDo = formatNumber(model.MangNut[static_cast<std::size_t>(e)].z);
                DSTenMoi.push_back(P);
            }
        }
        boChuoi(ds, chuoi);
    }
}

} // namespace

void DanhTenGiang(Model& model, GroupLists& groups, int IDThanh, double HSmm) {
    std::vector<std::string> DSTenMoi;
    if (IDThanh >= 0 && static_cast<std::size_t>(IDThanh) < model.MangThanh.size()) {
        switch (model.MangThanh[static_cast<std::size_t>(IDThanh)].Parallel) {
        case 1:
        case 2:
            nameBeamLine(model, groups, IDThanh, HSmm, model.MangThanh[static_cast<std::size_t>(IDThanh)].Parallel,
                         true, DSTenMoi);
            break;
        case 0:
            danhTenGiangXien(model, groups, HSmm, DSTenMoi);
            break;
        // A vertical member, Parallel 3, is not named; the tidying below still runs, as it does
        // for an index out of range.
        default:
            break;
        }
    }
    std::vector<TNhomDam>& ds = groups.DsNhomDam;
    removeUnusedSingleGroups(ds, model, [](const TGraphLine&) { return true; });
    shortenNewNames(ds, model, DSTenMoi, 1, true);
    removeDuplicateGroups(ds);
}

} // namespace kp
