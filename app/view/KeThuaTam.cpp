// The data the rebuilt slab panels take over from the old ones, by the area they share.

#include "app/view/KeThuaTam.h"

#include "analysis/solver/PlanPolygon.h"
#include "shared/model/NameIndex.h"
#include "shared/model/ViTriTam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kp {

namespace {

// Share of the smaller of two areas that their overlap must reach to make the old panel a source.
constexpr double kPhanNguon = 0.01;

// The ring of an outline without its repeated closing corner.
solver::PlanRing vongKin(const std::vector<KDiem>& v) {
    solver::PlanRing r(v.begin(), v.end());
    while (r.size() > 1 && r.front().x == r.back().x && r.front().y == r.back().y) r.pop_back();
    return r;
}

// The plan box of a ring, to pass over pairs of panels far apart.
struct Hop {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    explicit Hop(const solver::PlanRing& r) {
        for (const KDiem& d : r) {
            lo[0] = std::min(lo[0], d.x), hi[0] = std::max(hi[0], d.x);
            lo[1] = std::min(lo[1], d.y), hi[1] = std::max(hi[1], d.y);
        }
    }
    bool cat(const Hop& o) const { return lo[0] < o.hi[0] && o.lo[0] < hi[0] && lo[1] < o.hi[1] && o.lo[1] < hi[1]; }
};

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
    return solver::overlapArea(vongKin(a), vongKin(b));
}

std::vector<KeThua> KeThuaTamCu(const std::vector<TShell>& cu, const std::vector<double>& dienTichGocCu,
                                const std::vector<std::vector<KDiem>>& vienMoi, const std::vector<double>& dienTichGocMoi,
                                double z, size_t soTruongHop, BaoCaoChiaTam* baoCao) {
    std::vector<solver::PlanRing> vongCu;
    std::vector<Hop> hopCu;
    std::vector<double> dtCu;
    for (const TShell& s : cu) {
        vongCu.push_back(vongKin(s.DinhOffSet));
        if (vongCu.back().size() < 3) vongCu.back().clear();
        hopCu.emplace_back(vongCu.back());
        dtCu.push_back(std::fabs(solver::signedArea(vongCu.back())));
    }
    auto dtGoc = [](const std::vector<double>& goc, const std::vector<double>& vien, size_t i) {
        return i < goc.size() && goc[i] > 0 ? goc[i] : vien[i];
    };
    std::vector<KeThua> kq(vienMoi.size());
    std::vector<std::vector<std::pair<double, size_t>>> nguon(vienMoi.size()); // (overlap, old panel)
    std::vector<double> dtMoi(vienMoi.size(), 0.0);
    std::vector<int> soCon(cu.size(), 0);
    for (size_t j = 0; j < vienMoi.size(); ++j) {
        const solver::PlanRing v = vongKin(vienMoi[j]);
        if (v.size() < 3) continue;
        const Hop hop(v);
        dtMoi[j] = std::fabs(solver::signedArea(v));
        for (size_t i = 0; i < cu.size(); ++i) {
            if (vongCu[i].empty() || !hop.cat(hopCu[i])) continue;
            const double a = solver::overlapArea(v, vongCu[i]);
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
    // Each panel by its number and the axes around it, which the save's renumbering leaves.
    const NameIndex tam(m.MangTam);
    auto viTri = [&](int ten) {
        const int i = tam(ten);
        const std::string truc = i < 0 ? std::string() : TrucQuanhTam(m, m.MangTam[static_cast<size_t>(i)], HSmm);
        return truc.empty() ? truc : " (" + truc + ")";
    };
    std::string t;
    if (!baoCao.matDi.empty()) {
        t += "Sẽ xóa " + std::to_string(baoCao.matDi.size()) + " ô sàn có tải trọng: ";
        for (size_t i = 0; i < baoCao.matDi.size(); ++i) {
            const TamMatDi& x = baoCao.matDi[i];
            t += (i ? ", " : "") + ("ô sàn " + std::to_string(x.Ten) + viTri(x.Ten) + " ở " + tenTang(m, x.z, HSmm) + " (" +
                                    moTaTai(m, x.TT_S) + ")");
        }
        t += ".\n";
    }
    for (const TamGopKhacTai& g : baoCao.gopKhacTai) {
        t += "Ô sàn gộp từ các ô sàn có tải trọng khác nhau: ô sàn ";
        for (size_t i = 0; i < g.nguon.size(); ++i) t += (i ? ", " : "") + std::to_string(g.nguon[i]) + viTri(g.nguon[i]);
        if (g.coPhanTrong) t += " và phần chưa có ô sàn";
        t += " ở " + tenTang(m, g.z, HSmm) + " (nhận tải trọng trung bình theo diện tích: " + moTaTai(m, g.TT_S) +
             ").\n";
    }
    return t;
}

} // namespace kp
