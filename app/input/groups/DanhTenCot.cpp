/*
 * Names the columns standing on one vertical line, the one through the start node of member IDCot,
 * then tidies the column groups. DanhTenCot gathers copies of those members, takes them apart
 * chain by chain and writes labels, parents and groups back to the model by member name. The
 * closing calls work on the whole group list, with ganNhomThucCot last so that it matches parent
 * names as the earlier steps leave them.
 */
#include "shared/naming/AxisPart.h"
#include "app/input/groups/Chaining.h"
#include "app/input/groups/GroupTidying.h"
#include "app/input/groups/PerLineNaming.h"

#include <cmath>

namespace kp {

namespace {

const T3DPoint* nutCot(const Model& model, const NameIndex& nodes, int ten) {
    const int i = nodes(ten);
    return i < 0 ? nullptr : &model.MangNut[static_cast<std::size_t>(i)];
}

// Step 4 of the tidying: the columns of a real group's parents take its name; entries that no column
// carries leave the list.
void ganNhomThucCot(std::vector<TNhomCot>& groups, Model& model) {
    std::unordered_map<std::u16string, std::vector<std::size_t>> theoCotMe;
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        if (model.MangThanh[i].Parallel == 3) {
            theoCotMe[nameKey(model.MangThanh[i].TenCotMe)].push_back(i);
        }
    }
    for (TNhomCot& g : groups) {
        if (!g.KieuNhom) {
            continue;
        }
        std::vector<std::string> conLai;
        for (const std::string& e : g.DanhSachCot) {
            const auto it = theoCotMe.find(nameKey(e));
            // An entry that matches no column's parent name is dropped by not being copied to
            // conLai; a group may end with an empty list but stays in groups itself.
            if (it == theoCotMe.end()) {
                continue;
            }
            for (std::size_t i : it->second) {
                // When two real groups list the same parent, the later one in the list wins, since
                // it overwrites TenNhomCot.
                model.MangThanh[i].TenNhomCot = g.Ten;
            }
            conLai.push_back(e);
        }
        g.DanhSachCot = std::move(conLai);
    }
}

} // namespace

void DanhTenCot(Model& model, GroupLists& groups, int IDCot, double HSmm, int& DemCotDanhSo) {
    // One millimetre in model units: HSmm = 1000 gives 0.001. A zero or negative HSmm falls back
    // to 1, which also avoids dividing by zero.
    const double tol = 1.0 / (HSmm > 0 ? HSmm : 1.0);
    const NameIndex nodes(model.MangNut);
    const NameIndex members(model.MangThanh);
    std::vector<TNhomCot>& ds = groups.DsNhomCot;
    std::vector<std::string> DSTenMoi;

    std::vector<TGraphLine> DSDoanCot;
    const T3DPoint* R = nullptr;
    // An index out of range or a missing start node leaves DSDoanCot empty, so no column is named
    // but the tidying at the end still runs.
    if (IDCot >= 0 && static_cast<std::size_t>(IDCot) < model.MangThanh.size()) {
        R = nutCot(model, nodes, model.MangThanh[static_cast<std::size_t>(IDCot)].StartPoint);
    }
    if (R) {
        for (const TGraphLine& t : model.MangThanh) {
            const T3DPoint* S = t.Parallel == 3 ? nutCot(model, nodes, t.StartPoint) : nullptr;
            if (S && std::fabs(S->x - R->x) <= tol && std::fabs(S->y - R->y) <= tol) {
                DSDoanCot.push_back(t);
            }
        }
        // Exchange pass: a piece whose top lies lower and strictly before in both x and y goes first.
        for (std::size_t p = 0; p + 1 < DSDoanCot.size(); ++p) {
            for (std::size_t q = p + 1; q < DSDoanCot.size(); ++q) {
                const T3DPoint* ep = nutCot(model, nodes, DSDoanCot[p].StopPoint);
                const T3DPoint* eq = nutCot(model, nodes, DSDoanCot[q].StopPoint);
                if (ep && eq && eq->z <= ep->z && eq->x < ep->x && eq->y < ep->y) {
                    std::swap(DSDoanCot[p], DSDoanCot[q]);
                }
            }
        }
    }

    int k = 0;
    while (!DSDoanCot.empty()) {
        const std::vector<std::size_t> chuoi = layChuoi(DSDoanCot, model, nodes, HSmm);
        ++k;
        std::string soCot; // the chain's number from DemCotDanhSo, once taken
        for (std::size_t v : chuoi) {
            const int id = members(DSDoanCot[v].Ten);
            const T3DPoint* T = nutCot(model, nodes, DSDoanCot[v].StopPoint);
            if (id < 0 || !T) {
                continue;
            }
            TGraphLine& m = model.MangThanh[static_cast<std::size_t>(id)];
            const AxisPart py = axisPart(model.MangTrucY, T->y, tol);
            const AxisPart px = axisPart(model.MangTrucX, T->x, tol);
            const std::optional<std::string> S = storeyPart(model.MangTang, T->z, tol);
            // With py "A", px "2", storey part "3" and k = 1, the piece is labelled "C A-2-T3" and
            // its parent "C A-2-1"; without a matching storey the label is "C A-2".
            m.TenTD = "C " + py.text + "-" + px.text + (S ? "-T" + *S : std::string());
            std::string P;
            if (py.kind == AxisPart::Kind::NamedAxis && px.kind == AxisPart::Kind::NamedAxis) {
                P = "C " + py.text + "-" + px.text + "-" + std::to_string(k);
            } else {
                // DemCotDanhSo moves on once per chain, at its first piece off the named axes, and
                // the caller's counter keeps the new value. From 4, every such piece of the chain
                // gets "C 5".
                if (soCot.empty()) {
                    soCot = "C " + std::to_string(++DemCotDanhSo);
                }
                P = soCot;
            }
            m.TenCotMe = P;
            if (!realGroupLists(ds, P)) {
                m.TenNhomCot = P;
            }
            const std::u16string khoa = nameKey(P);
            const bool coNhomDon = std::any_of(ds.begin(), ds.end(), [&](const TNhomCot& g) {
                return !g.KieuNhom && nameKey(g.Ten) == khoa;
            });
            if (!coNhomDon) {
                appendSingleGroup(ds, P);
                DSTenMoi.push_back(P);
            }
        }
        // A chain holds at least the first remaining piece, so this shrinks DSDoanCot every round
        // and the loop ends.
        boChuoi(DSDoanCot, chuoi);
    }

    auto laCot = [](const TGraphLine& t) { return t.Parallel == 3; };
    removeUnusedSingleGroups(ds, model, laCot);
    shortenNewNames(ds, model, DSTenMoi, 2, false);
    removeDuplicateGroups(ds);
    ganNhomThucCot(ds, model);
}

} // namespace kp
