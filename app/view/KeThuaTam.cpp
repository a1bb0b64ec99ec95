// The data the rebuilt slab panels take over from the old ones, by the area they share.

#include "app/view/KeThuaTam.h"

#include "analysis/solver/PlanPolygon.h"
#include "shared/model/GopTaiThanh.h"
#include "shared/model/NameIndex.h"
#include "shared/model/ViTriTam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kp {

namespace {

// Share of the smaller of two areas that their overlap must reach to make the old panel a source.
constexpr double kPhanNguon = 0.01;
// Share of the smaller of two areas below which their overlap is rounding (outlines that only touch).
constexpr double kLamTron = 1e-9;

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

std::vector<KeThua> KeThuaTamCu(const std::vector<TShell>& cu, const std::vector<std::vector<KDiem>>& vienCu,
                                const std::vector<std::vector<KDiem>>& vienMoi, double z, size_t soTruongHop,
                                BaoCaoChiaTam* baoCao) {
    std::vector<solver::PlanRing> vongCu;
    std::vector<Hop> hopCu;
    std::vector<double> dtCu;
    for (size_t i = 0; i < cu.size(); ++i) {
        vongCu.push_back(vongKin(i < vienCu.size() && !vienCu[i].empty() ? vienCu[i] : cu[i].DinhOffSet));
        if (vongCu.back().size() < 3) vongCu.back().clear();
        hopCu.emplace_back(vongCu.back());
        dtCu.push_back(std::fabs(solver::signedArea(vongCu.back())));
    }
    // Every overlap that is more than rounding: (new, old, area).
    struct Giao {
        size_t j, i;
        double a;
    };
    std::vector<Giao> giao;
    std::vector<double> dtMoi(vienMoi.size(), 0.0);
    std::vector<std::vector<std::pair<double, size_t>>> nguon(vienMoi.size()); // sources: (overlap, old panel)
    std::vector<int> soCon(cu.size(), 0);
    for (size_t j = 0; j < vienMoi.size(); ++j) {
        const solver::PlanRing v = vongKin(vienMoi[j]);
        if (v.size() < 3) continue;
        const Hop hop(v);
        dtMoi[j] = std::fabs(solver::signedArea(v));
        for (size_t i = 0; i < cu.size(); ++i) {
            if (vongCu[i].empty() || !hop.cat(hopCu[i])) continue;
            const double a = solver::overlapArea(v, vongCu[i]);
            if (!(a > kLamTron * std::min(dtMoi[j], dtCu[i]))) continue;
            giao.push_back({j, i, a});
            if (a >= kPhanNguon * std::min(dtMoi[j], dtCu[i])) nguon[j].push_back({a, i});
        }
        std::stable_sort(nguon[j].begin(), nguon[j].end(),
                         [](const auto& p, const auto& r) { return p.first > r.first; });
        for (const auto& [a, i] : nguon[j]) ++soCon[i];
    }
    // A new outline without a source is fresh: the slivers it shares give it nothing. Of each old panel,
    // the area the others cover: a rest below a hundredth follows the covered part (its load is shared out
    // over the whole), a larger one goes.
    std::vector<double> phuCu(cu.size(), 0.0), phuMoi(vienMoi.size(), 0.0);
    for (const Giao& g : giao)
        if (!nguon[g.j].empty()) phuCu[g.i] += g.a, phuMoi[g.j] += g.a;
    std::vector<double> heSo(cu.size(), 1.0);
    for (size_t i = 0; i < cu.size(); ++i) {
        if (!(dtCu[i] > 0)) {
            // A loaded panel whose corners came onto one line (a corner node moved onto its neighbour)
            // covers nothing and no new panel takes it: it goes, and is named.
            if (baoCao && laSanCoTai(cu[i]) && !vongCu[i].empty() && soCon[i] == 0)
                baoCao->matDi.push_back({cu[i].Ten, z, cu[i].TT_S});
            continue;
        }
        if (phuCu[i] >= (1 - kPhanNguon) * dtCu[i]) {
            heSo[i] = dtCu[i] / phuCu[i];
        } else if (baoCao && laSanCoTai(cu[i])) {
            if (phuCu[i] > 0)
                baoCao->matMotPhan.push_back({cu[i].Ten, z, 1 - phuCu[i] / dtCu[i], cu[i].TT_S});
            else
                baoCao->matDi.push_back({cu[i].Ten, z, cu[i].TT_S});
        }
    }
    // Per new outline: the area each old panel gives it and the load that comes with it.
    std::vector<double> trongSo(vienMoi.size(), 0.0);
    std::vector<std::vector<double>> tai(vienMoi.size(), std::vector<double>(soTruongHop, 0.0));
    std::vector<bool> cungNguon(vienMoi.size(), true); // every old panel over it, slivers too, as its first source
    for (const Giao& g : giao) {
        if (nguon[g.j].empty()) continue;
        const double w = g.a * heSo[g.i];
        trongSo[g.j] += w;
        if (laSanCoTai(cu[g.i]))
            for (size_t c = 0; c < soTruongHop && c < cu[g.i].TT_S.size(); ++c) tai[g.j][c] += w * cu[g.i].TT_S[c].fz;
        if (!cungDuLieu(cu[g.i], cu[nguon[g.j].front().second])) cungNguon[g.j] = false;
    }
    std::vector<KeThua> kq(vienMoi.size());
    for (size_t j = 0; j < vienMoi.size(); ++j) {
        const auto& ng = nguon[j];
        if (ng.empty()) continue;
        KeThua& k = kq[j];
        k.goc = static_cast<int>(ng.front().second);
        // A part of the new panel that no old panel covered carries nothing yet.
        const bool phanTrong = phuMoi[j] < (1 - kPhanNguon) * dtMoi[j];
        // Old panels lying on one another (a storey brought down onto the level of another's panels, an
        // axis moved past its neighbour) cover it more than once: the mean is over the area they give.
        const bool chong = phuMoi[j] > (1 + kPhanNguon) * dtMoi[j];
        const double chia = chong ? trongSo[j] : dtMoi[j];
        std::vector<TTaiSan> trungBinh(soTruongHop);
        for (size_t c = 0; c < soTruongHop; ++c) trungBinh[c].fz = chia > 0 ? tai[j][c] / chia : 0.0;
        const TShell& dau = cu[ng.front().second];
        bool giuTai = cungNguon[j] && !chong && dau.TT_S.size() == soTruongHop;
        for (size_t c = 0; giuTai && c < soTruongHop; ++c) {
            const double q = laSanCoTai(dau) ? dau.TT_S[c].fz : 0.0;
            giuTai = std::fabs(trungBinh[c].fz - q) <= kLamTron * std::max(std::fabs(q), 1e-9);
        }
        if (giuTai) {
            k.giuTen = ng.size() == 1 && soCon[ng.front().second] == 1;
            continue;
        }
        // The kind and section of the concrete slab that covers most.
        for (const auto& [a, i] : ng)
            if (laSanCoTai(cu[i])) {
                k.goc = static_cast<int>(i);
                break;
            }
        k.TT_S = std::move(trungBinh);
        k.taiTrungBinh = true;
        // Slivers alone (of other loads, of no panel) change the load by their share, keeping the total:
        // nothing to ask.
        const bool khacNhau = std::any_of(ng.begin(), ng.end(),
                                          [&](const auto& p) { return !cungDuLieu(cu[p.second], dau); });
        if (baoCao && (phanTrong || chong || khacNhau)) {
            TamGopKhacTai g;
            for (const auto& [a, i] : ng) g.nguon.push_back(cu[i].Ten);
            g.coPhanTrong = phanTrong;
            g.chong = chong;
            g.z = z;
            g.TT_S = k.TT_S;
            baoCao->gopKhacTai.push_back(std::move(g));
        }
    }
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
    if (!baoCao.matMotPhan.empty()) {
        t += "Sẽ xóa một phần của " + std::to_string(baoCao.matMotPhan.size()) +
             " ô sàn có tải trọng (phần không còn nằm trong ô sàn nào): ";
        for (size_t i = 0; i < baoCao.matMotPhan.size(); ++i) {
            const TamMatMotPhan& x = baoCao.matMotPhan[i];
            t += (i ? ", " : "") + ("ô sàn " + std::to_string(x.Ten) + viTri(x.Ten) + " ở " + tenTang(m, x.z, HSmm) +
                                    " (" + soGon(100 * x.phanMat) + "% diện tích; " + moTaTai(m, x.TT_S) + ")");
        }
        t += ".\n";
    }
    for (const TamGopKhacTai& g : baoCao.gopKhacTai) {
        t += g.chong ? "Ô sàn gộp từ các ô sàn nằm chồng lên nhau: ô sàn "
                     : "Ô sàn gộp từ các ô sàn có tải trọng khác nhau: ô sàn ";
        for (size_t i = 0; i < g.nguon.size(); ++i) t += (i ? ", " : "") + std::to_string(g.nguon[i]) + viTri(g.nguon[i]);
        if (g.coPhanTrong) t += " và phần chưa có ô sàn";
        t += " ở " + tenTang(m, g.z, HSmm) + " (";
        if (g.chong) t += "phần chồng lên nhau chỉ tính tải trọng một lần; ";
        t += "nhận tải trọng trung bình theo diện tích: " + moTaTai(m, g.TT_S) + ").\n";
    }
    return t;
}

namespace {

// The plan corners of a panel on its nodes, taken about the first; empty when a node is missing.
std::vector<KDiem> gocTam(const Model& m, const NameIndex& nut, const TShell& s) {
    std::vector<int> d = s.DinhSan;
    if (d.size() > 1 && d.front() == d.back()) d.pop_back();
    std::vector<KDiem> v;
    for (int ten : d) {
        const int i = nut(ten);
        if (i < 0) return {};
        const T3DPoint& p = m.MangNut[static_cast<size_t>(i)];
        v.push_back({p.x, p.y, 0});
    }
    for (size_t i = v.size(); i-- > 0;) v[i] = {v[i].x - v[0].x, v[i].y - v[0].y, 0};
    return v;
}

// Two edges of the outline that are not neighbours cross each other (strictly).
bool tuCat(const std::vector<KDiem>& v) {
    const size_t n = v.size();
    auto huong = [](const KDiem& a, const KDiem& b, const KDiem& c) {
        const double h = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const double tol = 1e-12 * ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + 1e-300);
        return h > tol ? 1 : h < -tol ? -1 : 0;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j + 1 == n) continue;
            const KDiem &a = v[i], &b = v[(i + 1) % n], &c = v[j], &d = v[(j + 1) % n];
            const int h1 = huong(a, b, c), h2 = huong(a, b, d), h3 = huong(c, d, a), h4 = huong(c, d, b);
            if (h1 * h2 < 0 && h3 * h4 < 0) return true;
        }
    return false;
}

} // namespace

std::vector<std::vector<double>> TaiSanTheoTang(const Model& m, double HSmm) {
    const double tol = HSmm > 0 ? 1 / HSmm : 1e-3;
    const size_t soTH = m.DsTruongHopTai.size();
    std::vector<std::vector<double>> tai(m.MangTang.size(), std::vector<double>(soTH, 0.0));
    const NameIndex nut(m.MangNut);
    for (const TShell& s : m.MangTam) {
        if (!laSanCoTai(s)) continue;
        size_t k = 0;
        while (k < m.MangTang.size() && !(std::fabs(m.MangTang[k].ToaDo - s.TamShell.z) < tol)) ++k;
        if (k == m.MangTang.size()) continue;
        const std::vector<KDiem> v = gocTam(m, nut, s);
        if (v.size() < 3) continue;
        const double a = std::fabs(solver::signedArea(v));
        for (size_t c = 0; c < soTH && c < s.TT_S.size(); ++c) tai[k][c] += s.TT_S[c].fz * a;
    }
    return tai;
}

std::set<int> TangCoTamGapLai(const Model& truoc, const Model& sau, double HSmm) {
    const double tol = HSmm > 0 ? 1 / HSmm : 1e-3;
    const NameIndex nutTruoc(truoc.MangNut), nutSau(sau.MangNut), tamTruoc(truoc.MangTam);
    std::set<int> tang;
    for (const TShell& s : sau.MangTam) {
        const int i = tamTruoc(s.Ten);
        if (i < 0) continue;
        const std::vector<KDiem> a = gocTam(truoc, nutTruoc, truoc.MangTam[static_cast<size_t>(i)]);
        const std::vector<KDiem> b = gocTam(sau, nutSau, s);
        if (a.size() < 3 || b.size() < 3) continue;
        const double da = solver::signedArea(a), db = solver::signedArea(b);
        if (!((da > 0) != (db > 0) || tuCat(b))) continue;
        for (const KTang& t : sau.MangTang)
            if (std::fabs(t.ToaDo - s.TamShell.z) < tol) tang.insert(t.ID);
    }
    return tang;
}

std::string MoTaThayDoiTaiSanTheoTang(const Model& truoc, const Model& sau, const std::set<int>& chon, double HSmm,
                                      const std::string& donViLuc) {
    const std::vector<std::vector<double>> a = TaiSanTheoTang(truoc, HSmm), b = TaiSanTheoTang(sau, HSmm);
    std::vector<std::string> tenTH;
    for (const TTruonghoptai& c : truoc.DsTruongHopTai) tenTH.push_back(c.Tentai);
    std::string t;
    for (size_t i = 0; i < truoc.MangTang.size(); ++i) {
        if (!chon.count(truoc.MangTang[i].ID)) continue;
        size_t j = 0;
        while (j < sau.MangTang.size() && sau.MangTang[j].ID != truoc.MangTang[i].ID) ++j;
        if (j == sau.MangTang.size()) continue;
        const std::string tang = MoTaTaiTruocSau(a[i], b[j], tenTH, donViLuc);
        if (tang.empty()) continue;
        const std::string& tenTang = truoc.MangTang[i].TenTang;
        t += (t.empty() ? "Tải trọng sàn thay đổi: " : ", ") +
             (tenTang.empty() ? "cao độ " + soGon(truoc.MangTang[i].ToaDo) : tenTang) + " (" + tang + ")";
    }
    return t.empty() ? t : t + ".\n";
}

std::string TamAnhHuongKhiDichNut(const Model& truoc, const Model& m, double HSmm, const std::string& donViLuc) {
    // Measured on copies in which a floor off every storey (its nodes left where a storey edit without node
    // moving found them) is a storey named by its level, as the rebuild treats it.
    Model truocTang = truoc, moi = m;
    ThemTangChoSanNgoaiTang(truocTang, moi, HSmm);
    // What the rebuild would remove or join, and whether a panel folded (an axis or a node moved past its
    // neighbour carries one side of a bay over the other): the panels lying on one another count once, so the
    // floor's load changes. Then every floor whose slab load the move and the rebuild change is named with its
    // load before and after, so that the question tells all that the rebuild does.
    Model sau = moi;
    BaoCaoChiaTam bc;
    ChiaLaiTamMoHinh(sau, HSmm, &bc);
    std::string tam = MoTaBaoCaoChiaTam(moi, bc, HSmm);
    if (!tam.empty() || !TangCoTamGapLai(truocTang, moi, HSmm).empty()) {
        std::set<int> tang;
        for (const KTang& t : truocTang.MangTang) tang.insert(t.ID);
        tam += MoTaThayDoiTaiSanTheoTang(truocTang, sau, tang, HSmm, donViLuc);
    }
    return tam;
}

} // namespace kp
