// Splitting members into equal pieces or at their crossings.

#include "app/input/edit/ChiaCatThanh.h"

#include "app/input/edit/ChiaTaiThanh.h"
#include "app/input/edit/ModelEditSupport.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/util/InputLimits.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kp::input {

namespace {

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(V3 a) { return std::sqrt(dot(a, a)); }
V3 toaDo(const T3DPoint& p) { return {p.x, p.y, p.z}; }

std::unordered_map<int, int> viTriNutChiaCat(const Model& model) {
    std::unordered_map<int, int> m;
    m.reserve(model.MangNut.size() * 2);
    for (int i = static_cast<int>(model.MangNut.size()); i-- > 0;) m[model.MangNut[i].Ten] = i;
    return m;
}

// Appends the pieces between consecutive node names of `ten` (positions `t` along the member, 0 to 1) as
// copies of member `idx`, each with its share of the loads; their direction classes are set afterwards.
int themDoan(Model& model, int idx, const std::vector<int>& ten, const std::vector<double>& t) {
    int n = 0;
    for (std::size_t i = 1; i < ten.size(); ++i) {
        TGraphLine c = model.MangThanh[idx];
        c.Ten = ++model.DemThanh;
        c.StartPoint = ten[i - 1];
        c.StopPoint = ten[i];
        c.select = false;
        c.TT = ChiaTaiThanh(model.MangThanh[idx].TT, t[i - 1], t[i]);
        model.MangThanh.push_back(std::move(c));
        ++n;
    }
    return n;
}

// The nodes of a cut member in order from its start: its ends and the points where it was cut.
using NutDoan = std::vector<int>;

// Every slab panel whose outline runs along a cut member takes the cut points as corners of that edge, so
// that its outline follows the parts of the member when one of those nodes is moved later (its plan outline
// gets the point at the same place along the edge). An edge runs along the member when both its corners
// lie on the member's segment within `tol`.
void chenNutVaoTam(Model& model, const std::vector<NutDoan>& doan, double tol) {
    if (doan.empty() || model.MangTam.empty()) return;
    const auto viTri = viTriNutChiaCat(model);
    auto diem = [&](int ten, V3& p) {
        const auto it = viTri.find(ten);
        if (it == viTri.end()) return false;
        p = toaDo(model.MangNut[it->second]);
        return true;
    };
    for (const NutDoan& d : doan) {
        V3 A, B;
        if (d.size() < 3 || !diem(d.front(), A) || !diem(d.back(), B)) continue;
        const V3 AB = B - A;
        const double L2 = dot(AB, AB);
        if (!(L2 > 0)) continue;
        // Position along AB (0 to 1) of a point on the segment; false when it is off it.
        auto tren = [&](V3 P, double& t) {
            t = dot(P - A, AB) / L2;
            const V3 Q = A + t * AB;
            const double e = tol / std::sqrt(L2);
            return std::fabs(P.x - Q.x) < tol && std::fabs(P.y - Q.y) < tol && std::fabs(P.z - Q.z) < tol &&
                   t > -e && t < 1 + e;
        };
        std::vector<std::pair<double, int>> giua;
        for (std::size_t k = 1; k + 1 < d.size(); ++k) {
            V3 P;
            double t;
            if (diem(d[k], P) && tren(P, t)) giua.push_back({t, d[k]});
        }
        for (TShell& s : model.MangTam) {
            if (std::fabs(s.TamShell.z - A.z) >= tol || std::fabs(s.TamShell.z - B.z) >= tol) continue;
            const bool coVien = s.DinhOffSet.size() == s.DinhSan.size();
            for (std::size_t c = 0; c + 1 < s.DinhSan.size(); ++c) {
                V3 P, Q;
                double tP, tQ;
                if (!diem(s.DinhSan[c], P) || !diem(s.DinhSan[c + 1], Q) || !tren(P, tP) || !tren(Q, tQ) || tP == tQ)
                    continue;
                std::vector<std::pair<double, int>> chen; // (fraction from P to Q, node)
                for (const auto& [t, ten] : giua) {
                    const double f = (t - tP) / (tQ - tP);
                    if (f > 0 && f < 1 && ten != s.DinhSan[c] && ten != s.DinhSan[c + 1]) chen.push_back({f, ten});
                }
                if (chen.empty()) continue;
                std::sort(chen.begin(), chen.end());
                std::vector<int> ten;
                std::vector<KDiem> vien;
                for (const auto& [f, n] : chen) {
                    ten.push_back(n);
                    if (coVien) {
                        const KDiem& a = s.DinhOffSet[c];
                        const KDiem& b = s.DinhOffSet[c + 1];
                        vien.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z});
                    }
                }
                const auto at = static_cast<std::ptrdiff_t>(c + 1);
                s.DinhSan.insert(s.DinhSan.begin() + at, ten.begin(), ten.end());
                if (coVien) s.DinhOffSet.insert(s.DinhOffSet.begin() + at, vien.begin(), vien.end());
                c += chen.size();
            }
        }
    }
}

// Removes the members of these names, the last member moving into each freed place.
void xoaThanh(Model& model, const std::vector<int>& ten) {
    std::unordered_set<int> bo(ten.begin(), ten.end());
    for (std::size_t i = 0; i < model.MangThanh.size();) {
        if (bo.count(model.MangThanh[i].Ten)) {
            bo.erase(model.MangThanh[i].Ten);
            xoaDoiCuoi(model.MangThanh, i);
        } else {
            ++i;
        }
    }
}

// Crossing of segments AB and CD within `tol`; false when parallel or apart.
bool giaoDiem(V3 A, V3 B, V3 C, V3 D, double tol, V3& P) {
    const V3 u = B - A, v = D - C, w = A - C;
    const double a = dot(u, u), b = dot(u, v), c = dot(v, v), d = dot(u, w), e = dot(v, w);
    const double det = a * c - b * b;
    if (!(a > 0) || !(c > 0) || det <= 1e-12 * a * c) return false;
    const double s = (b * e - c * d) / det, t = (a * e - b * d) / det;
    const V3 P1 = A + s * u, P2 = C + t * v;
    if (std::fabs(P1.x - P2.x) >= tol || std::fabs(P1.y - P2.y) >= tol || std::fabs(P1.z - P2.z) >= tol) return false;
    P = 0.5 * (P1 + P2);
    if (len(P - A) + len(P - B) - std::sqrt(a) >= tol) return false;
    if (len(P - C) + len(P - D) - std::sqrt(c) >= tol) return false;
    return true;
}

} // namespace

std::string KiemTraGioiHanChiaDeu(const Model& model, int n) {
    long long chon = 0;
    for (const TGraphLine& t : model.MangThanh) chon += t.select ? 1 : 0;
    // Each division point of each member may make a node.
    if (static_cast<long long>(model.MangNut.size()) + chon * (static_cast<long long>(n) - 1) > MaxNodes)
        return "Sơ đồ có quá nhiều nút (nhiều hơn " + std::to_string(MaxNodes) + "), vui lòng giảm số đoạn chia";
    return {};
}

KetQuaChia ChiaDeuThanh(Model& model, int n, double HSmm) {
    KetQuaChia kq;
    if (n < 2) {
        kq.Loi = ThongBaoSoDoanChia;
        return kq;
    }
    if (std::string loi = KiemTraGioiHanChiaDeu(model, n); !loi.empty()) {
        kq.Loi = std::move(loi);
        return kq;
    }
    const double tol = motMm(HSmm);
    auto viTri = viTriNutChiaCat(model);
    NodeGrid luoi(model, tol, false);
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) luoi.add(i);
    std::vector<int> biCat;
    std::vector<NutDoan> doan;
    const int M0 = static_cast<int>(model.MangThanh.size());
    for (int i = 0; i < M0; ++i) {
        if (!model.MangThanh[i].select) continue;
        const auto a = viTri.find(model.MangThanh[i].StartPoint), b = viTri.find(model.MangThanh[i].StopPoint);
        if (a == viTri.end() || b == viTri.end()) continue;
        const V3 A = toaDo(model.MangNut[a->second]), B = toaDo(model.MangNut[b->second]);
        const V3 buoc = (1.0 / n) * (B - A);
        std::vector<int> ten{model.MangThanh[i].StartPoint};
        std::vector<double> t{0.0};
        for (int k = 1; k < n; ++k) {
            const V3 P = A + static_cast<double>(k) * buoc;
            int j = luoi.find(P.x, P.y, P.z);
            if (j < 0) {
                j = TaoNutMoi(model, P.x, P.y, P.z);
                luoi.add(j);
            }
            ten.push_back(model.MangNut[j].Ten);
            t.push_back(static_cast<double>(k) / n);
        }
        ten.push_back(model.MangThanh[i].StopPoint);
        t.push_back(1.0);
        kq.SoDoanMoi += themDoan(model, i, ten, t);
        biCat.push_back(model.MangThanh[i].Ten);
        doan.push_back(ten);
    }
    chenNutVaoTam(model, doan, tol);
    xoaThanh(model, biCat);
    kq.SoThanhCat = static_cast<int>(biCat.size());
    // Direction classes and midpoints of the pieces (of every member, in one pass over a name index).
    if (kq.SoDoanMoi > 0) GanParallelVaTinhTrungDiem(model, -1, HSmm);
    return kq;
}

KetQuaChia ChiaThanhTaiGiao(Model& model, double HSmm) {
    KetQuaChia kq;
    const double tol = motMm(HSmm);
    auto viTri = viTriNutChiaCat(model);
    struct Chon {
        int idx;
        V3 A, B;
        V3 lo, hi; // bounding box
    };
    std::vector<Chon> chon;
    for (int i = 0; i < static_cast<int>(model.MangThanh.size()); ++i) {
        const TGraphLine& m = model.MangThanh[i];
        if (!m.select) continue;
        const auto a = viTri.find(m.StartPoint), b = viTri.find(m.StopPoint);
        if (a == viTri.end() || b == viTri.end()) continue;
        const V3 A = toaDo(model.MangNut[a->second]), B = toaDo(model.MangNut[b->second]);
        chon.push_back({i, A, B, {std::min(A.x, B.x), std::min(A.y, B.y), std::min(A.z, B.z)},
                        {std::max(A.x, B.x), std::max(A.y, B.y), std::max(A.z, B.z)}});
    }
    // The crossing points, each once, and the points found on each selected member.
    std::vector<V3> diem;
    std::vector<std::vector<int>> diemCua(chon.size());
    Model luoiDiem; // points held as nodes so that the grid finds coinciding ones
    NodeGrid timDiem(luoiDiem, tol, false);
    for (std::size_t i = 0; i < chon.size(); ++i) {
        for (std::size_t j = i + 1; j < chon.size(); ++j) {
            const Chon &p = chon[i], &q = chon[j];
            if (p.lo.x > q.hi.x + tol || q.lo.x > p.hi.x + tol || p.lo.y > q.hi.y + tol || q.lo.y > p.hi.y + tol ||
                p.lo.z > q.hi.z + tol || q.lo.z > p.hi.z + tol)
                continue;
            V3 P;
            if (!giaoDiem(p.A, p.B, q.A, q.B, tol, P)) continue;
            int id = timDiem.find(P.x, P.y, P.z);
            if (id < 0) {
                T3DPoint np;
                np.x = P.x;
                np.y = P.y;
                np.z = P.z;
                luoiDiem.MangNut.push_back(np);
                id = static_cast<int>(luoiDiem.MangNut.size()) - 1;
                timDiem.add(id);
                diem.push_back(P);
            }
            diemCua[i].push_back(id);
            diemCua[j].push_back(id);
        }
    }

    NodeGrid luoi(model, tol, false);
    for (int i = 0; i < static_cast<int>(model.MangNut.size()); ++i) luoi.add(i);
    std::vector<int> biCat;
    std::vector<NutDoan> doan;
    for (std::size_t c = 0; c < chon.size(); ++c) {
        const int idx = chon[c].idx;
        model.MangThanh[idx].select = false;
        const V3 A = chon[c].A, B = chon[c].B;
        const V3 AB = B - A;
        const double L2 = dot(AB, AB);
        const int tenA = model.MangThanh[idx].StartPoint, tenB = model.MangThanh[idx].StopPoint;
        std::vector<int>& ds = diemCua[c];
        std::sort(ds.begin(), ds.end());
        ds.erase(std::unique(ds.begin(), ds.end()), ds.end());
        std::vector<std::pair<double, int>> trong; // (position along AB, node name)
        for (int id : ds) {
            const V3 P = diem[id];
            if (trungNhau(P.x, P.y, P.z, A.x, A.y, A.z, tol) || trungNhau(P.x, P.y, P.z, B.x, B.y, B.z, tol)) continue;
            int j = luoi.findLast(P.x, P.y, P.z);
            if (j >= 0) {
                model.MangNut[j].NutAo = false;
            } else {
                j = TaoNutMoi(model, P.x, P.y, P.z);
                luoi.add(j);
            }
            const int ten = model.MangNut[j].Ten;
            if (ten == tenA || ten == tenB) continue;
            if (std::any_of(trong.begin(), trong.end(), [ten](const auto& e) { return e.second == ten; })) continue;
            const double s = L2 > 0 ? dot(P - A, AB) / L2 : 0.0;
            trong.push_back({std::clamp(s, 0.0, 1.0), ten});
        }
        if (trong.empty()) continue;
        std::stable_sort(trong.begin(), trong.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> ten{tenA};
        std::vector<double> t{0.0};
        for (const auto& [s, n] : trong) {
            ten.push_back(n);
            t.push_back(s);
        }
        ten.push_back(tenB);
        t.push_back(1.0);
        kq.SoDoanMoi += themDoan(model, idx, ten, t);
        biCat.push_back(model.MangThanh[idx].Ten);
        doan.push_back(ten);
    }
    chenNutVaoTam(model, doan, tol);
    xoaThanh(model, biCat);
    kq.SoThanhCat = static_cast<int>(biCat.size());
    // Direction classes and midpoints of the pieces (of every member, in one pass over a name index).
    if (kq.SoDoanMoi > 0) GanParallelVaTinhTrungDiem(model, -1, HSmm);
    return kq;
}

} // namespace kp::input
