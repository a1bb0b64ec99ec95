/*
 * Gives beams their labels, parent names and groups, either along one axis line at one level or
 * for all inclined members reaching above the first storey level. nameBeamLine does the axis-line
 * work for plain and tie beams and reports the parents it created in DSTenMoi, leaving the tidying
 * to its caller; danhTenDuongDam adds that tidying for the X and Y directions. Like nameBeamLine,
 * DanhTenDamXien gathers copies, splits them into chains and writes back to the model by member
 * name.
 */
#include "shared/naming/AxisPart.h"
#include "app/input/groups/BeamLine.h"
#include "app/input/groups/Chaining.h"
#include "app/input/groups/GroupTidying.h"
#include "app/input/groups/PerLineNaming.h"
#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp {

namespace {

const T3DPoint* nutDam(const Model& model, const NameIndex& nodes, int ten) {
    const int i = nodes(ten);
    return i < 0 ? nullptr : &model.MangNut[static_cast<std::size_t>(i)];
}

// What the X and Y forms exchange.
struct Roles {
    double T3DPoint::*doc;              // the coordinate along the line
    double T3DPoint::*ngang;            // the coordinate across it
    const std::vector<KTrucKT>& trucDoc;   // axes crossing the line: they count the spans
    const std::vector<KTrucKT>& trucNgang; // axes along the line: they name it
    const char* ao;                     // line part when no named axis lies on the line: "Y" or "X"
};

// Parallel 1 means a line along x, named by the Y axes and counted off by the X axes; any other
// value is taken as along y. The result refers to the axis lists inside model, so it may not
// outlive it.
Roles roles(const Model& model, int Parallel) {
    if (Parallel == 1) {
        return {&T3DPoint::x, &T3DPoint::y, model.MangTrucX, model.MangTrucY, "Y"};
    }
    return {&T3DPoint::y, &T3DPoint::x, model.MangTrucY, model.MangTrucX, "X"};
}

// The members of a real group's parents along the direction take its name; the lists stay as they are.
void ganNhomThucDam(const std::vector<TNhomDam>& groups, Model& model, int Parallel) {
    std::unordered_map<std::u16string, std::vector<std::size_t>> theoDamMe;
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        if (model.MangThanh[i].Parallel == Parallel) {
            theoDamMe[nameKey(model.MangThanh[i].TenDamMe)].push_back(i);
        }
    }
    for (const TNhomDam& g : groups) {
        if (!g.KieuNhom) {
            continue;
        }
        for (const std::string& e : g.DanhSachDam) {
            const auto it = theoDamMe.find(nameKey(e));
            // Entries without a matching member are passed over and kept. If two real groups list
            // one parent, the later group's name stays.
            if (it != theoDamMe.end()) {
                for (std::size_t i : it->second) {
                    model.MangThanh[i].TenNhomDam = g.Ten;
                }
            }
        }
    }
}

void danhTenDuongDam(Model& model, GroupLists& groups, int IDThanh, double HSmm, int Parallel) {
    std::vector<std::string> DSTenMoi;
    nameBeamLine(model, groups, IDThanh, HSmm, Parallel, false, DSTenMoi);
    std::vector<TNhomDam>& ds = groups.DsNhomDam;
    // DsNhomDam holds the parents of X, Y, inclined and tie beams together, so the filter lets
    // members of every direction through.
    removeUnusedSingleGroups(ds, model, [](const TGraphLine&) { return true; });
    shortenNewNames(ds, model, DSTenMoi, 2, true);
    removeDuplicateGroups(ds);
    ganNhomThucDam(ds, model, Parallel);
}

} // namespace

// The member IDThanh only supplies the line: the across coordinate and the level of its start
// node. Its own Parallel is not compared with the argument. With a bad index or a missing start
// node nothing changes and DSTenMoi gets no entry.
void nameBeamLine(Model& model, GroupLists& groups, int IDThanh, double HSmm, int Parallel, bool giang,
                  std::vector<std::string>& DSTenMoi) {
    const double tol = 1.0 / (HSmm > 0 ? HSmm : 1.0);
    if (IDThanh < 0 || static_cast<std::size_t>(IDThanh) >= model.MangThanh.size()) {
        return;
    }
    const NameIndex nodes(model.MangNut);
    const NameIndex members(model.MangThanh);
    const Roles r = roles(model, Parallel);
    const T3DPoint* R = nutDam(model, nodes, model.MangThanh[static_cast<std::size_t>(IDThanh)].StartPoint);
    if (!R) {
        return;
    }
    std::vector<TGraphLine> ds;
    for (const TGraphLine& t : model.MangThanh) {
        const T3DPoint* S = t.Parallel == Parallel ? nutDam(model, nodes, t.StartPoint) : nullptr;
        if (S && std::fabs(S->*r.ngang - R->*r.ngang) <= tol && std::fabs(S->z - R->z) <= tol) {
            ds.push_back(t);
        }
    }
    // Exchange pass: a member whose end lies no further along and strictly before across and below goes
    // first.
    for (std::size_t p = 0; p + 1 < ds.size(); ++p) {
        for (std::size_t q = p + 1; q < ds.size(); ++q) {
            const T3DPoint* ep = nutDam(model, nodes, ds[p].StopPoint);
            const T3DPoint* eq = nutDam(model, nodes, ds[q].StopPoint);
            if (ep && eq && eq->*r.doc <= ep->*r.doc && eq->*r.ngang < ep->*r.ngang && eq->z < ep->z) {
                std::swap(ds[p], ds[q]);
            }
        }
    }
    std::vector<TNhomDam>& nhom = groups.DsNhomDam;
    const std::string tien = giang ? "DG" : "DS";
    int k = 0;
    while (!ds.empty()) {
        const std::vector<std::size_t> chuoi = layChuoi(ds, model, nodes, HSmm);
        ++k;
        int n = 0;
        for (std::size_t v : chuoi) {
            const int id = members(ds[v].Ten);
            const T3DPoint* E = nutDam(model, nodes, ds[v].StopPoint);
            if (id < 0 || !E) {
                continue;
            }
            TGraphLine& m = model.MangThanh[static_cast<std::size_t>(id)];
            // A span counts while its end lies no more than tol beyond the last crossing axis.
            const double doc = E->*r.doc;
            // n counts pieces, not axes, and restarts with each chain. With crossing axes at 0, 6
            // and 12 and pieces ending at 6, 12 and 13.5, the numbers are 1, 2 and 2: the overhang
            // keeps the last span's number. With no crossing axes n stays 0.
            if (std::any_of(r.trucDoc.begin(), r.trucDoc.end(), [&](const KTrucKT& a) { return a.ToaDo >= doc - tol; })) {
                ++n;
            }
            const AxisPart line = axisPart(r.trucNgang, E->*r.ngang, tol);
            const std::string L =
                line.kind == AxisPart::Kind::NamedAxis ? tien + " " + line.text : tien + " " + r.ao + line.text;
            std::string P;
            // For named axis B, storey part 3 and the second span of the first chain, a plain beam
            // gets label "DS B-2-T3" and parent "DS B-T3-1". A tie beam has no storey part: "DG
            // B-2" and "DG B-1".
            if (giang) {
                m.TenTD = L + "-" + std::to_string(n);
                P = L + "-" + std::to_string(k);
            } else {
                const std::optional<std::string> S = storeyPart(model.MangTang, E->z, tol);
                const std::string tang = S ? "-T" + *S : std::string();
                m.TenTD = L + "-" + std::to_string(n) + tang;
                P = L + tang + "-" + std::to_string(k);
            }
            m.TenDamMe = P;
            if (!realGroupLists(nhom, P)) {
                m.TenNhomDam = P;
            }
            // Line and storey come from each piece's own end node, so pieces of one chain can get
            // different parents; the group check therefore runs for each piece. CaoDo is the end
            // level of the piece that first brought the parent.
            if (!singleGroupLists(nhom, P, false)) {
                appendSingleGroup(nhom, P).CaoDo = formatNumber(E->z);
                DSTenMoi.push_back(P);
            }
        }
        boChuoi(ds, chuoi);
    }
}

void DanhTenDamX(Model& model, GroupLists& groups, int IDThanhX, double HSmm) {
    danhTenDuongDam(model, groups, IDThanhX, HSmm, 1);
}

void DanhTenDamY(Model& model, GroupLists& groups, int IDThanhY, double HSmm) {
    danhTenDuongDam(model, groups, IDThanhY, HSmm, 2);
}

// Works on the whole model, whatever member was chosen, and numbers the chains from 1 on each
// call.
void DanhTenDamXien(Model& model, GroupLists& groups, int /*IDThanh*/, double HSmm) {
    constexpr double SaiSoCao = 0.001; // level tolerance, project length unit, whatever the unit
    const NameIndex nodes(model.MangNut);
    const NameIndex members(model.MangThanh);
    const double z0 = firstStoreyLevel(model);
    std::vector<TGraphLine> ds;
    for (const TGraphLine& t : model.MangThanh) {
        if (t.Parallel != 0) {
            continue;
        }
        const T3DPoint* S = nutDam(model, nodes, t.StartPoint);
        const T3DPoint* E = nutDam(model, nodes, t.StopPoint);
        // One end above the first storey level by more than the tolerance is enough: with z0 = 0,
        // a member from 0 to 3 is taken. A missing node cannot meet the test.
        if ((S && S->z - SaiSoCao > z0) || (E && E->z - SaiSoCao > z0)) {
            ds.push_back(t);
        }
    }
    std::vector<TNhomDam>& nhom = groups.DsNhomDam;
    int k = 0;
    while (!ds.empty()) {
        const std::vector<std::size_t> chuoi = layChuoi(ds, model, nodes, HSmm);
        ++k;
        const std::string P = "DX " + std::to_string(k);
        for (std::size_t v : chuoi) {
            const int id = members(ds[v].Ten);
            const T3DPoint* E = nutDam(model, nodes, ds[v].StopPoint);
            if (id < 0 || !E) {
                continue;
            }
            TGraphLine& m = model.MangThanh[static_cast<std::size_t>(id)];
            std::string tang;
            // The storey is written as its position in MangTang, counted from 0, and the first
            // level within tolerance wins; with no match the label has no storey part.
            for (std::size_t s = 0; s < model.MangTang.size(); ++s) {
                if (std::fabs(model.MangTang[s].ToaDo - E->z) <= SaiSoCao) {
                    tang = "-T" + std::to_string(s);
                    break;
                }
            }
            m.TenTD = "DX " + std::to_string(id) + tang;
            m.TenDamMe = P;
            if (!realGroupLists(nhom, P)) {
                m.TenNhomDam = P;
            }
            if (!singleGroupLists(nhom, P, true)) {
                appendSingleGroup(nhom, P).CaoDo = formatNumber(E->z);
            }
        }
        boChuoi(ds, chuoi);
    }
    removeUnusedSingleGroups(nhom, model, [](const TGraphLine&) { return true; });
}

} // namespace kp
