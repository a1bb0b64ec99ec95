// Moving nodes and copying members.

#include "app/input/edit/DichChuyenSaoChep.h"

#include "app/input/edit/ModelEditSupport.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace kp::input {

bool DichChuyenNut(Model& model, double dx, double dy, double dz) {
    const bool coChon = std::any_of(model.MangNut.begin(), model.MangNut.end(), [](const T3DPoint& p) { return p.select; });
    if (!coChon || (dx == 0 && dy == 0 && dz == 0)) return false;
    for (T3DPoint& p : model.MangNut) {
        if (!p.select) continue;
        p.x += dx;
        p.y += dy;
        p.z += dz;
    }
    boChonTatCa(model);
    return true;
}

KetQuaSaoChep SaoChepThanh(Model& model, int SoLan, double vx, double vy, double vz, double HSmm) {
    KetQuaSaoChep kq;
    if (std::none_of(model.MangThanh.begin(), model.MangThanh.end(), [](const TGraphLine& t) { return t.select; })) {
        kq.Loi = ThongBaoChuaChonThanh;
        return kq;
    }
    const double tol = motMm(HSmm);
    std::unordered_map<int, int> viTri;
    for (int i = static_cast<int>(model.MangNut.size()); i-- > 0;) viTri[model.MangNut[i].Ten] = i;
    NodeGrid luoi(model, tol, false);
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) luoi.add(i);
    // Node pairs joined by a member, each pair in ascending order, with how many members join it.
    std::multiset<std::pair<int, int>> noi;
    auto cap = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
    for (const TGraphLine& t : model.MangThanh) noi.insert(cap(t.StartPoint, t.StopPoint));

    auto nutTai = [&](double x, double y, double z) {
        int j = luoi.find(x, y, z);
        if (j >= 0) {
            model.MangNut[j].NutAo = false;
        } else {
            j = TaoNutMoi(model, x, y, z);
            luoi.add(j);
            viTri.emplace(model.MangNut[j].Ten, j);
        }
        return model.MangNut[j].Ten;
    };

    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        if (!model.MangThanh[i].select) continue;
        model.MangThanh[i].select = false;
        const auto a = viTri.find(model.MangThanh[i].StartPoint), b = viTri.find(model.MangThanh[i].StopPoint);
        if (a == viTri.end() || b == viTri.end()) continue;
        for (int d = 1; d <= SoLan; ++d) {
            const T3DPoint A = model.MangNut[a->second], B = model.MangNut[b->second];
            const int dau = nutTai(A.x + d * vx, A.y + d * vy, A.z + d * vz);
            const int cuoi = nutTai(B.x + d * vx, B.y + d * vy, B.z + d * vz);
            if (noi.count(cap(dau, cuoi))) continue; // an identical member is already there
            TGraphLine c = model.MangThanh[i];
            c.Ten = ++model.DemThanh;
            c.StartPoint = dau;
            c.StopPoint = cuoi;
            c.select = false;
            model.MangThanh.push_back(std::move(c));
            noi.insert(cap(dau, cuoi));
            kq.ThanhMoi.push_back(static_cast<int>(model.MangThanh.size()) - 1);
        }
    }
    // Direction classes and midpoints of the copies (of every member, in one pass over a name index).
    if (!kq.ThanhMoi.empty()) GanParallelVaTinhTrungDiem(model, -1, HSmm);
    return kq;
}

} // namespace kp::input
