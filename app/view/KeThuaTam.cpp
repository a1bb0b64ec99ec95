// The data the rebuilt slab panels take over from the old ones, by the area they share.

#include "app/view/KeThuaTam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace kp {

namespace {

// Share of the smaller of two areas that their overlap must reach to make the old panel a source.
constexpr double kPhanNguon = 0.01;

struct P2 {
    double x, y;
};

std::vector<P2> vongKin(const std::vector<KDiem>& v) {
    std::vector<P2> r;
    for (const KDiem& d : v) r.push_back({d.x, d.y});
    while (r.size() > 1 && r.front().x == r.back().x && r.front().y == r.back().y) r.pop_back();
    return r;
}

double dienTichCoDau(const std::vector<P2>& v) {
    double s = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const P2& a = v[i];
        const P2& b = v[(i + 1) % v.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

// A convex polygon of at most nine points: a triangle clipped by the three sides of another has six.
struct DaGiacLoi {
    std::array<P2, 9> p;
    size_t n = 0;
};

// The part of convex polygon `p` on the left of the directed line a-b.
DaGiacLoi catTrai(const DaGiacLoi& p, const P2& a, const P2& b) {
    DaGiacLoi r;
    auto ben = [&](const P2& q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    for (size_t i = 0; i < p.n && r.n + 2 <= r.p.size(); ++i) {
        const P2& c = p.p[i];
        const P2& d = p.p[(i + 1) % p.n];
        const double sc = ben(c), sd = ben(d);
        if (sc >= 0) r.p[r.n++] = c;
        if ((sc >= 0) != (sd >= 0)) {
            const double t = sc / (sc - sd);
            r.p[r.n++] = {c.x + t * (d.x - c.x), c.y + t * (d.y - c.y)};
        }
    }
    return r;
}

// Area shared by two triangles, each given anticlockwise.
double giaoTamGiac(const std::array<P2, 3>& t, const std::array<P2, 3>& u) {
    DaGiacLoi p;
    p.p[0] = t[0], p.p[1] = t[1], p.p[2] = t[2];
    p.n = 3;
    for (size_t i = 0; i < 3 && p.n >= 3; ++i) p = catTrai(p, u[i], u[(i + 1) % 3]);
    if (p.n < 3) return 0.0;
    double s = 0;
    for (size_t i = 0; i < p.n; ++i) s += p.p[i].x * p.p[(i + 1) % p.n].y - p.p[(i + 1) % p.n].x * p.p[i].y;
    return std::fabs(s) / 2;
}

// The fan of triangles from the first vertex, each anticlockwise with the sign of its turn.
struct TamGiacCoDau {
    std::array<P2, 3> t;
    double dau;
    double lo[2], hi[2];
};

std::vector<TamGiacCoDau> quat(const std::vector<P2>& v) {
    std::vector<TamGiacCoDau> r;
    const double huong = dienTichCoDau(v) < 0 ? -1.0 : 1.0;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        std::array<P2, 3> t{v[0], v[i], v[i + 1]};
        const double s = ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
        if (s == 0) continue;
        if (s < 0) std::swap(t[1], t[2]);
        TamGiacCoDau g{t, (s < 0 ? -1.0 : 1.0) * huong, {}, {}};
        for (int k = 0; k < 2; ++k) {
            g.lo[k] = std::min({k ? t[0].y : t[0].x, k ? t[1].y : t[1].x, k ? t[2].y : t[2].x});
            g.hi[k] = std::max({k ? t[0].y : t[0].x, k ? t[1].y : t[1].x, k ? t[2].y : t[2].x});
        }
        r.push_back(g);
    }
    return r;
}

// The overlap of two simple rings: each ring's inside is the signed sum of the triangles of its fan, so the
// overlap is the signed sum of the overlaps of the triangle pairs.
double giaoVong(const std::vector<TamGiacCoDau>& a, const std::vector<TamGiacCoDau>& b) {
    double s = 0;
    for (const TamGiacCoDau& t : a)
        for (const TamGiacCoDau& u : b) {
            if (t.lo[0] >= u.hi[0] || u.lo[0] >= t.hi[0] || t.lo[1] >= u.hi[1] || u.lo[1] >= t.hi[1]) continue;
            s += t.dau * u.dau * giaoTamGiac(t.t, u.t);
        }
    return std::max(0.0, s);
}

// A concrete slab: the only kind whose loads (and self weight) the analysis applies.
bool laSanCoTai(const TShell& s) { return s.kieusan == 1; }

bool cungDuLieu(const TShell& a, const TShell& b) {
    return a.kieusan == b.kieusan && a.TD == b.TD && a.TT_S == b.TT_S;
}

std::string soGon(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

std::string tenTang(const Model& m, double z, double HSmm) {
    const double tol = HSmm > 0 ? 1 / HSmm : 1e-3;
    for (const KTang& t : m.MangTang)
        if (std::fabs(t.ToaDo - z) < tol && !t.TenTang.empty()) return t.TenTang;
    return "cao độ " + soGon(z);
}

std::string moTaTai(const Model& m, const std::vector<TTaiSan>& tai) {
    std::string r;
    for (size_t k = 0; k < tai.size(); ++k) {
        if (tai[k].fz == 0) continue;
        const std::string ten = k < m.DsTruongHopTai.size() ? m.DsTruongHopTai[k].Tentai : std::to_string(k + 1);
        r += (r.empty() ? "" : "; ") + ten + " " + soGon(tai[k].fz);
    }
    return r.empty() ? "chỉ trọng lượng bản thân" : r;
}

} // namespace

double DienTichGiao(const std::vector<KDiem>& a, const std::vector<KDiem>& b) {
    const std::vector<P2> va = vongKin(a), vb = vongKin(b);
    if (va.size() < 3 || vb.size() < 3) return 0;
    return giaoVong(quat(va), quat(vb));
}

std::vector<KeThua> KeThuaTamCu(const std::vector<TShell>& cu, const std::vector<double>& dienTichGocCu,
                                const std::vector<std::vector<KDiem>>& vienMoi, const std::vector<double>& dienTichGocMoi,
                                double z, size_t soTruongHop, BaoCaoChiaTam* baoCao) {
    struct Hop {
        double lo[2], hi[2];
        bool cat(const Hop& o) const { return lo[0] < o.hi[0] && o.lo[0] < hi[0] && lo[1] < o.hi[1] && o.lo[1] < hi[1]; }
    };
    auto hopCua = [](const std::vector<TamGiacCoDau>& q) {
        Hop h{{1e300, 1e300}, {-1e300, -1e300}};
        for (const TamGiacCoDau& t : q)
            for (int k = 0; k < 2; ++k) h.lo[k] = std::min(h.lo[k], t.lo[k]), h.hi[k] = std::max(h.hi[k], t.hi[k]);
        return h;
    };
    std::vector<std::vector<TamGiacCoDau>> quatCu;
    std::vector<Hop> hopCu;
    std::vector<double> dtCu;
    for (const TShell& s : cu) {
        const std::vector<P2> v = vongKin(s.DinhOffSet);
        quatCu.push_back(v.size() >= 3 ? quat(v) : std::vector<TamGiacCoDau>{});
        hopCu.push_back(hopCua(quatCu.back()));
        dtCu.push_back(v.size() >= 3 ? std::fabs(dienTichCoDau(v)) : 0.0);
    }
    auto dtGoc = [](const std::vector<double>& goc, const std::vector<double>& vien, size_t i) {
        return i < goc.size() && goc[i] > 0 ? goc[i] : vien[i];
    };
    std::vector<KeThua> kq(vienMoi.size());
    std::vector<std::vector<std::pair<double, size_t>>> nguon(vienMoi.size()); // (overlap, old panel)
    std::vector<double> dtMoi(vienMoi.size(), 0.0);
    std::vector<int> soCon(cu.size(), 0);
    for (size_t j = 0; j < vienMoi.size(); ++j) {
        const std::vector<P2> v = vongKin(vienMoi[j]);
        if (v.size() < 3) continue;
        const std::vector<TamGiacCoDau> q = quat(v);
        const Hop hop = hopCua(q);
        dtMoi[j] = std::fabs(dienTichCoDau(v));
        for (size_t i = 0; i < cu.size(); ++i) {
            if (quatCu[i].empty() || !hop.cat(hopCu[i])) continue;
            const double a = giaoVong(q, quatCu[i]);
            if (a > 0 && a >= kPhanNguon * std::min(dtMoi[j], dtCu[i])) {
                nguon[j].push_back({a, i});
                ++soCon[i];
            }
        }
        std::stable_sort(nguon[j].begin(), nguon[j].end(),
                         [](const auto& p, const auto& r) { return p.first > r.first; });
    }
    for (size_t j = 0; j < vienMoi.size(); ++j) {
        const auto& ng = nguon[j];
        if (ng.empty()) continue;
        KeThua& k = kq[j];
        k.goc = static_cast<int>(ng.front().second);
        double phu = 0;
        for (const auto& [a, i] : ng) phu += a;
        // A part of the new panel that no old panel covered carries nothing yet.
        const bool phanTrong = phu < (1 - kPhanNguon) * dtMoi[j];
        // Old panels lying on one another (a storey brought down onto the level of another's panels) cover
        // it more than once: each gives its load, so they are spread as differing sources are.
        const bool chong = phu > (1 + kPhanNguon) * dtMoi[j];
        const bool giong = !phanTrong && !chong && std::all_of(ng.begin(), ng.end(), [&](const auto& p) {
            return cungDuLieu(cu[p.second], cu[ng.front().second]);
        });
        if (giong) {
            k.giuTen = ng.size() == 1 && soCon[ng.front().second] == 1;
            continue;
        }
        // Sources that differ: the kind and section of the concrete slab that covers most; per case the
        // load each old concrete slab gave the new panel (its load over its area, in the share of its
        // outline that the new one covers) spread over the new panel's area, so the total stays.
        for (const auto& [a, i] : ng)
            if (cu[i].kieusan == 1) {
                k.goc = static_cast<int>(i);
                break;
            }
        k.TT_S.assign(soTruongHop, TTaiSan{});
        for (const auto& [a, i] : ng) {
            if (cu[i].kieusan != 1 || !(dtCu[i] > 0)) continue;
            const double phan = a / dtCu[i] * dtGoc(dienTichGocCu, dtCu, i);
            for (size_t c = 0; c < soTruongHop && c < cu[i].TT_S.size(); ++c) k.TT_S[c].fz += phan * cu[i].TT_S[c].fz;
        }
        const double dt = dtGoc(dienTichGocMoi, dtMoi, j);
        for (TTaiSan& t : k.TT_S) t.fz = dt > 0 ? t.fz / dt : 0.0;
        k.taiTrungBinh = true;
        if (baoCao) {
            TamGopKhacTai g;
            for (const auto& [a, i] : ng) g.nguon.push_back(cu[i].Ten);
            g.coPhanTrong = phanTrong;
            g.z = z;
            g.TT_S = k.TT_S;
            baoCao->gopKhacTai.push_back(std::move(g));
        }
    }
    if (baoCao)
        for (size_t i = 0; i < cu.size(); ++i)
            if (soCon[i] == 0 && laSanCoTai(cu[i])) baoCao->matDi.push_back({cu[i].Ten, z, cu[i].TT_S});
    return kq;
}

std::string TamAnhHuongKhiChiaLai(const Model& m, double HSmm) {
    if (m.MangTam.empty()) return {};
    Model sau = m;
    BaoCaoChiaTam bc;
    ChiaLaiTamMoHinh(sau, HSmm, &bc);
    return MoTaBaoCaoChiaTam(m, bc, HSmm);
}

std::string MoTaBaoCaoChiaTam(const Model& m, const BaoCaoChiaTam& baoCao, double HSmm) {
    std::string t;
    if (!baoCao.matDi.empty()) {
        t += "Sẽ xóa " + std::to_string(baoCao.matDi.size()) + " ô sàn có tải trọng: ";
        for (size_t i = 0; i < baoCao.matDi.size(); ++i) {
            const TamMatDi& x = baoCao.matDi[i];
            t += (i ? ", " : "") + ("ô sàn " + std::to_string(x.Ten) + " ở " + tenTang(m, x.z, HSmm) + " (" +
                                    moTaTai(m, x.TT_S) + ")");
        }
        t += ".\n";
    }
    for (const TamGopKhacTai& g : baoCao.gopKhacTai) {
        t += "Ô sàn gộp từ các ô sàn có tải trọng khác nhau: ô sàn ";
        for (size_t i = 0; i < g.nguon.size(); ++i) t += (i ? ", " : "") + std::to_string(g.nguon[i]);
        if (g.coPhanTrong) t += " và phần chưa có ô sàn";
        t += " ở " + tenTang(m, g.z, HSmm) + " (nhận tải trọng trung bình theo diện tích: " + moTaTai(m, g.TT_S) +
             ").\n";
    }
    return t;
}

} // namespace kp
