#include "app/input/groups/GhepDam.h"

#include "app/input/groups/GroupMembership.h"
#include "app/input/groups/NameKey.h"
#include "shared/geometry/GeometryTests.h"
#include "shared/model/NameIndex.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/LocKyTu.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

const T3DPoint* nut(const Model& model, const NameIndex& nodes, int ten) {
    const int i = nodes(ten);
    return i < 0 ? nullptr : &model.MangNut[static_cast<std::size_t>(i)];
}

// True when S lies on the segment from A to C within `doLech` (model length unit); a missing node fails.
bool thangHang(const T3DPoint* s, const T3DPoint* a, const T3DPoint* c, float doLech) {
    if (!s || !a || !c) return false;
    return KiemtraDuongthangkhighepdam(static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->z),
                                       static_cast<float>(a->x), static_cast<float>(a->y), static_cast<float>(a->z),
                                       static_cast<float>(c->x), static_cast<float>(c->y), static_cast<float>(c->z),
                                       doLech);
}

bool coKyTuDacBiet(const std::string& ten) {
    for (const QChar c : QString::fromStdString(ten)) {
        if (LocKyTuTen(c.unicode()) == 0) return true;
    }
    return false;
}

} // namespace

std::string KiemTraGhepDam(const Model& model, double HSmm) {
    std::vector<const TGraphLine*> L;
    for (const TGraphLine& t : model.MangThanh) {
        if (t.select && t.Parallel != 3) L.push_back(&t);
    }
    if (L.empty()) return {};
    const NameIndex nodes(model.MangNut);
    // Same storey: the start-node levels of every pair within one millimetre, i.e. the spread of them.
    double zMin = 0, zMax = 0;
    bool co = false;
    for (const TGraphLine* t : L) {
        const T3DPoint* p = nut(model, nodes, t->StartPoint);
        if (!p) continue;
        zMin = co ? std::min(zMin, p->z) : p->z;
        zMax = co ? std::max(zMax, p->z) : p->z;
        co = true;
    }
    if ((zMax - zMin) * HSmm > 1) return "Các dầm muốn ghép cần nằm trên cùng 1 tầng\rVui lòng kiểm tra lại";
    // One chain in one pass: each later member joins through the first chain member it shares a node with.
    const float doLech = static_cast<float>(std::round(100.0 / HSmm * 1000.0) / 1000.0);
    std::vector<const TGraphLine*> G{L.front()};
    for (std::size_t j = 1; j < L.size(); ++j) {
        const TGraphLine& m = *L[j];
        for (std::size_t k = 0; k < G.size(); ++k) {
            const TGraphLine& h = *G[k];
            int s = 0, a = 0, c = 0;
            if (m.StopPoint == h.StopPoint) {
                s = h.StopPoint, a = h.StartPoint, c = m.StartPoint;
            } else if (m.StartPoint == h.StartPoint) {
                s = h.StartPoint, a = h.StopPoint, c = m.StopPoint;
            } else if (m.StopPoint == h.StartPoint) {
                s = h.StartPoint, a = h.StopPoint, c = m.StartPoint;
            } else if (m.StartPoint == h.StopPoint) {
                s = h.StopPoint, a = h.StartPoint, c = m.StopPoint;
            } else {
                continue;
            }
            if (!thangHang(nut(model, nodes, s), nut(model, nodes, a), nut(model, nodes, c), doLech))
                return "Các dầm có độ lệch trục quá lớn";
            G.push_back(&m);
            break;
        }
    }
    if (G.size() < L.size()) return "Các dầm cần ghép phải liên tục\rVui lòng kiểm tra lại";
    return {};
}

std::vector<std::string> DamCanGhep(const Model& model) {
    std::vector<std::string> out;
    for (const TGraphLine& t : model.MangThanh) {
        if (t.select && t.Parallel == 0) out.push_back(t.TenTD);
    }
    return out;
}

KetQuaGhepDam GhepDam(Model& model, std::vector<TNhomDam>& groups, const std::string& ten) {
    KetQuaGhepDam kq;
    if (ten.empty()) {
        kq.tenRong = true;
        return kq;
    }
    const std::u16string k = nameKey(ten);
    if (DamCanGhep(model).empty()) {
        kq.loi = "Không có dầm cần ghép trong danh sách";
        return kq;
    }
    // Stored group lists are joined with "@": a parent name may not hold what the name filter drops.
    if (coKyTuDacBiet(ten)) {
        kq.loi = "Tên không được chứa ký tự đặc biệt";
        return kq;
    }
    for (const TGraphLine& t : model.MangThanh) {
        if (!t.select && nameKey(t.TenDamMe) == k) {
            kq.loi = "Tên dầm này đã tồn tại";
            return kq;
        }
    }
    for (const TNhomDam& g : groups) {
        if (g.KieuNhom && nameKey(g.Ten) == k) {
            kq.loi = "Tên nhóm đã tồn tại\rVui lòng nhập tên khác";
            return kq;
        }
    }

    // The members: former parents in the order met (a repeat of the last one taken once).
    std::vector<std::string> cu;
    const TGraphLine* cuoi = nullptr;
    std::vector<TGraphLine*> ghep;
    for (TGraphLine& t : model.MangThanh) {
        if (!t.select) continue;
        t.select = false;
        if (t.Parallel != 0) continue;
        if (cu.empty() || nameKey(cu.back()) != nameKey(t.TenDamMe)) cu.push_back(t.TenDamMe);
        t.TenDamMe = ten;
        cuoi = &t;
        ghep.push_back(&t);
    }

    // Former parents no member carries any more leave the groups.
    for (const std::string& f : cu) {
        const std::u16string kf = nameKey(f);
        const bool conDung = std::any_of(model.MangThanh.begin(), model.MangThanh.end(),
                                         [&](const TGraphLine& t) { return nameKey(t.TenDamMe) == kf; });
        if (conDung) continue;
        const auto don = std::find_if(groups.begin(), groups.end(),
                                      [&](const TNhomDam& g) { return !g.KieuNhom && nameKey(g.Ten) == kf; });
        if (don != groups.end()) groups.erase(don);
        for (TNhomDam& g : groups) {
            if (!g.KieuNhom) continue;
            auto& ds = g.DanhSachDam;
            const auto it = std::find_if(ds.begin(), ds.end(), [&](const std::string& e) { return nameKey(e) == kf; });
            if (it == ds.end()) continue;
            ds.erase(it);
            if (nameKey(g.DaiDien) == kf && !ds.empty()) g.DaiDien = ds.front();
            g.CaoDo = levelText(groups, ds);
        }
    }
    std::erase_if(groups, [](const TNhomDam& g) { return g.DanhSachDam.empty(); });

    // The single group of the new parent, unless the parent is one that already has its own.
    const bool coDon =
        std::any_of(groups.begin(), groups.end(), [&](const TNhomDam& g) { return !g.KieuNhom && nameKey(g.Ten) == k; });
    if (!coDon) {
        TNhomDam g;
        g.Ten = ten;
        g.TenCu = ten;
        const NameIndex nodes(model.MangNut);
        if (const T3DPoint* p = nut(model, nodes, cuoi->StartPoint)) g.CaoDo = formatNumber(p->z);
        g.DaiDien = ten;
        g.DanhSachDam = {ten};
        g.HienThi = true; // a new group is shown on the sheets until the user unticks it
        groups.push_back(std::move(g));
    }
    updateDaNhom(groups);

    // The merged members carry the real group listing their parent, otherwise the parent's own name.
    std::string nhom = ten;
    for (const TNhomDam& g : groups) {
        if (!g.KieuNhom) continue;
        if (std::any_of(g.DanhSachDam.begin(), g.DanhSachDam.end(),
                        [&](const std::string& e) { return nameKey(e) == k; })) {
            nhom = g.Ten;
            break;
        }
    }
    for (TGraphLine* t : ghep) t->TenNhomDam = nhom;
    return kq;
}

} // namespace kp
