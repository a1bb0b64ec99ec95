#include "drawing/services/BeamRecognition.h"

#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "shared/materials/DesignStrengths.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

namespace kp::drawing {

namespace {

using Diem = KToaDoDiem;
constexpr int kNone = -1;

double dist(const Diem& a, const Diem& b) { return KhoangCachHaiDiem(a.X, a.Y, b.X, b.Y); }

// Two points coincide within 1 plan unit in X and in Y.
bool HaiDiemTrungNhau(const Diem& P, const Diem& A) { return std::fabs(P.X - A.X) < 1 && std::fabs(P.Y - A.Y) < 1; }

// Two directions are parallel: both within 1 plan unit of vertical, or neither and their slopes within 0.01.
bool HaiDoanSongSong(double ux, double uy, double vx, double vy) {
    if (std::fabs(ux) <= 1 || std::fabs(vx) <= 1) return std::fabs(ux) < 1 && std::fabs(vx) < 1;
    return std::fabs(uy / ux - vy / vx) < 0.01;
}

// P lies on the segment AB (box test with 0.1, line test with 1, in square plan units).
bool DiemNamTrenDoan(const Diem& P, const Diem& A, const Diem& B) {
    return (P.X - A.X) * (P.X - B.X) < 0.1 && (P.Y - A.Y) * (P.Y - B.Y) < 0.1 &&
           std::fabs((P.X - A.X) * (P.Y - B.Y) - (P.Y - A.Y) * (P.X - B.X)) < 1;
}

// Index of the first column node of `plan` within 1 plan unit of P, or kNone.
int TimNutCotTaiDiem(const KMatBangKetCau& plan, const Diem& P) {
    const auto& nodes = plan.CacNutGiaoTruc.CacNutGiaoTruc;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (std::fabs(nodes[i].X - P.X) < 1 && std::fabs(nodes[i].Y - P.Y) < 1) return static_cast<int>(i);
    }
    return kNone;
}

// Index of the first bearing of N whose beam runs along S->E (cross product under 1), or kNone.
int TimGoiAoTheoPhuong(const KNutGiaoTruc& N, const Diem& S, const Diem& E) {
    for (std::size_t i = 0; i < N.MangGoiAo.size(); ++i) {
        const KGoiAo& q = N.MangGoiAo[i];
        const double c = (E.X - S.X) * (q.DiemCuoi.Y - q.DiemDau.Y) - (E.Y - S.Y) * (q.DiemCuoi.X - q.DiemDau.X);
        if (std::fabs(c) < 1) return static_cast<int>(i);
    }
    return kNone;
}

bool GoiAoLaDamPhu(const KNutGiaoTruc& N, const Diem& S, const Diem& E) {
    const int q = TimGoiAoTheoPhuong(N, S, E);
    return q != kNone && N.MangGoiAo[static_cast<std::size_t>(q)].DamPhu;
}

// The first plan at level z (within 0.01); plan 0 when none is.
std::size_t TimMatBangTheoCaoDo(const KCacMatBangKetCau& plans, double z) {
    for (std::size_t i = 0; i < plans.MBKC.size(); ++i) {
        if (std::fabs(plans.MBKC[i].CaoDoMBKC - z) < 0.01) return i;
    }
    return 0;
}

// One beam being recognised in the current plan.
struct TTDamltMBKC {
    std::vector<Diem> Goi0;     // chain points, n + 1 for n chained plan spans, in order along the beam
    std::vector<int> Nhip;      // plan span of each segment (segment s runs from chain point s to s + 1)
    std::vector<bool> DamNguoc; // per segment: the plan span runs against the beam
    std::vector<bool> IsCol;    // per chain point: a named column of non-zero width stands there
    std::vector<int> LNhip;     // chain points of the supports
    bool BienDau = false;       // free first end
    bool BienCuoi = false;      // free last end
    bool ThuocTruc = false;     // lies on an axis
    int PhuongKT = 3;           // 1 along X (on an axis of constant y), 2 along Y, 3 on no axis
    std::string TenDam;
    std::string TenDam_don;
};

// Span ends of a plan by grid cell of 1 plan unit, so that the spans ending near a point are found without
// a scan of the whole list.
class EndIndex {
public:
    explicit EndIndex(const std::vector<KNhipDamSan>& spans) {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            add(spans[i].DiemDau, static_cast<int>(i));
            add(spans[i].DiemCuoi, static_cast<int>(i));
        }
    }
    // Spans with an end in the cells around P, in list order (each once).
    std::vector<int> near(const Diem& P) const {
        std::vector<int> out;
        const long long cx = cell(P.X);
        const long long cy = cell(P.Y);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it != m_cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    static long long cell(double v) { return static_cast<long long>(std::floor(v)); }
    static unsigned long long key(long long x, long long y) {
        return (static_cast<unsigned long long>(x) << 32) ^ static_cast<unsigned long long>(y & 0xffffffffLL);
    }
    void add(const Diem& P, int i) { m_cells[key(cell(P.X), cell(P.Y))].push_back(i); }
    std::unordered_map<unsigned long long, std::vector<int>> m_cells;
};

// Chains the spans of `plan` into beams: collinear spans meeting end to end, grown from each unvisited span
// (in list order) at both ends.
std::vector<TTDamltMBKC> GhepNhipThanhDam(const KMatBangKetCau& plan) {
    const auto& spans = plan.CacNhipDam.CacNhipDamSan;
    const EndIndex ends(spans);
    std::vector<char> visited(spans.size(), 0);
    std::vector<TTDamltMBKC> beams;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        if (visited[k]) continue;
        visited[k] = 1;
        const KNhipDamSan& seed = spans[k];
        const double dx = seed.DiemDau.X - seed.DiemCuoi.X;
        const double dy = seed.DiemDau.Y - seed.DiemCuoi.Y;
        auto grow = [&](Diem P, std::vector<int>& segs, std::vector<Diem>& pts) {
            for (;;) {
                int found = kNone;
                for (int m : ends.near(P)) {
                    const KNhipDamSan& s = spans[static_cast<std::size_t>(m)];
                    if (visited[static_cast<std::size_t>(m)]) continue;
                    if (!HaiDiemTrungNhau(s.DiemDau, P) && !HaiDiemTrungNhau(s.DiemCuoi, P)) continue;
                    if (HaiDoanSongSong(s.DiemDau.X - s.DiemCuoi.X, s.DiemDau.Y - s.DiemCuoi.Y, dx, dy)) {
                        found = m;
                        break;
                    }
                }
                if (found == kNone) return;
                const KNhipDamSan& s = spans[static_cast<std::size_t>(found)];
                visited[static_cast<std::size_t>(found)] = 1;
                segs.push_back(found);
                P = HaiDiemTrungNhau(s.DiemDau, P) ? s.DiemCuoi : s.DiemDau;
                pts.push_back(P);
            }
        };
        std::vector<int> aSegs, bSegs;
        std::vector<Diem> aPts, bPts;
        grow(seed.DiemDau, aSegs, aPts);
        grow(seed.DiemCuoi, bSegs, bPts);

        TTDamltMBKC b;
        b.TenDam = seed.Tendam;
        b.TenDam_don = seed.Tendam_don;
        b.Goi0.assign(aPts.rbegin(), aPts.rend());
        b.Goi0.push_back(seed.DiemDau);
        b.Goi0.push_back(seed.DiemCuoi);
        b.Goi0.insert(b.Goi0.end(), bPts.begin(), bPts.end());
        b.Nhip.assign(aSegs.rbegin(), aSegs.rend());
        b.Nhip.push_back(static_cast<int>(k));
        b.Nhip.insert(b.Nhip.end(), bSegs.begin(), bSegs.end());
        const std::size_t n = b.Nhip.size();

        b.IsCol.resize(n + 1);
        for (std::size_t j = 0; j <= n; ++j) {
            const int c = TimNutCotTaiDiem(plan, b.Goi0[j]);
            if (c == kNone) continue;
            const KNutGiaoTruc& N = plan.CacNutGiaoTruc.CacNutGiaoTruc[static_cast<std::size_t>(c)];
            b.IsCol[j] = !N.TenCot.empty() && N.TietDienCot.B != 0;
        }
        b.LNhip.push_back(0);
        for (std::size_t j = 1; j < n; ++j) {
            if (b.IsCol[j]) b.LNhip.push_back(static_cast<int>(j));
        }
        b.LNhip.push_back(static_cast<int>(n));

        const Diem& S = b.Goi0.front();
        const Diem& E = b.Goi0.back();
        if (const int c = TimNutCotTaiDiem(plan, S); c != kNone) {
            b.BienDau = GoiAoLaDamPhu(plan.CacNutGiaoTruc.CacNutGiaoTruc[static_cast<std::size_t>(c)], S, E) &&
                        !b.IsCol[0];
        }
        if (const int c = TimNutCotTaiDiem(plan, E); c != kNone) {
            b.BienCuoi = GoiAoLaDamPhu(plan.CacNutGiaoTruc.CacNutGiaoTruc[static_cast<std::size_t>(c)], S, E) &&
                         !b.IsCol[n];
        }
        b.DamNguoc.resize(n);
        for (std::size_t s = 0; s < n; ++s) {
            const Diem& d = spans[static_cast<std::size_t>(b.Nhip[s])].DiemDau;
            b.DamNguoc[s] = std::fabs(d.X - b.Goi0[s].X) >= 0.01 || std::fabs(d.Y - b.Goi0[s].Y) >= 0.01;
        }
        beams.push_back(std::move(b));
    }
    return beams;
}

// Axis membership and direction class of the beams of a plan.
void XacDinhTrucVaPhuong(std::vector<TTDamltMBKC>& beams, const KCacTrucKienTruc& axes) {
    for (TTDamltMBKC& b : beams) {
        const Diem& P0 = b.Goi0[0];
        const Diem& P1 = b.Goi0[1];
        bool onX = false;
        bool onY = false;
        for (const KTrucKienTruc& a : axes.CacTKTPhuongX) {
            if (std::fabs(P0.X - a.ToaDo) < 1 && std::fabs(P1.X - a.ToaDo) < 1) onX = true;
        }
        for (const KTrucKienTruc& a : axes.CacTKTPhuongY) {
            if (std::fabs(P0.Y - a.ToaDo) < 1 && std::fabs(P1.Y - a.ToaDo) < 1) onY = true;
        }
        b.ThuocTruc = onX || onY;
        b.PhuongKT = onX ? 2 : onY ? 1 : 3;
    }
}

// Width and offset of column node N at a support of a beam whose ends differ by dX and dY.
void quyTacBeRong(const KTietDienCotSan& t, double dX, double dY, double& width, double& offset) {
    width = 0;
    offset = 0;
    const double aH = std::fabs(t.H);
    if (aH < 0.001) {
        width = t.B;
        offset = t.LechTrucX;
    }
    if (dY < 0.001 && aH > 0.001) {
        width = t.H;
        offset = t.LechTrucX;
    }
    if (dX < 0.001 && aH >= 0.001) {
        width = t.B;
        offset = t.LechTrucY;
    }
    if (dY > 0.001 && dX > 0.001) {
        if (aH >= 0.001) {
            if (dX < dY) {
                width = t.B;
                offset = t.LechTrucY;
            } else {
                width = t.H;
                offset = t.LechTrucX;
            }
        } else {
            width = t.B;
            offset = t.LechTrucX;
        }
    }
}

KTietDienDam sectionOf(const KTietDienDamSan& t) {
    KTietDienDam d;
    d.CanMatDam = t.CanMatDam;
    d.Rong = t.Rong;
    d.LechTrucDam = t.LechTrucDam;
    d.Cao = t.Cao;
    d.LechSanTrai = t.LechSanTrai;
    d.DaySanTrai = t.DaySanTrai == -1 ? 0 : t.DaySanTrai;
    d.LechSanPhai = t.LechSanPhai;
    d.DaySanPhai = t.DaySanPhai == -1 ? 0 : t.DaySanPhai;
    return d;
}

void appendAreas(std::vector<double>& to, const std::vector<double>& from, bool reversed) {
    if (reversed) {
        to.insert(to.end(), from.rbegin(), from.rend());
    } else {
        to.insert(to.end(), from.begin(), from.end());
    }
}

// The design stirrups of plan span ps, of length `length` starting `offset` into span nh, added to nh: its
// sections evenly along it, their spacings and failures in the order of its areas. A span without them
// leaves nh's lists to the spans that have them; the span's diameter is the largest of its pieces', and its
// materials' design strengths the pieces' that give the longest anchorage.
void appendDesignStirrups(KNhip& nh, const KNhipDamSan& ps, bool reversed, double offset, double length) {
    nh.DKDaiTK = std::max(nh.DKDaiTK, ps.DKDai);
    // A span over several members anchors for the weakest concrete and the strongest steel among them.
    gopCuongDoNeo(nh.RbTK, nh.RsTK, ps.RbTK, ps.RsTK);
    const std::size_t n = ps.UDaiMC.size();
    if (n == 0 || ps.MCPhaHoai.size() != n) return;
    for (std::size_t j = 0; j < n; ++j)
        nh.ViTriMC.push_back(n == 1 ? offset + length / 2 : offset + length * static_cast<double>(j) / (n - 1));
    appendAreas(nh.UDaiMC, ps.UDaiMC, reversed);
    if (reversed)
        nh.MCPhaHoai.insert(nh.MCPhaHoai.end(), ps.MCPhaHoai.rbegin(), ps.MCPhaHoai.rend());
    else
        nh.MCPhaHoai.insert(nh.MCPhaHoai.end(), ps.MCPhaHoai.begin(), ps.MCPhaHoai.end());
}

// The detailing record of working beam b of plan p (rank r of `lastRank`; `above` the plan of rank r + 1).
Kdamlt TaoDamLienTuc(const TTDamltMBKC& b, const KCacMatBangKetCau& plans, std::size_t p, const KMatBangKetCau* above) {
    const KMatBangKetCau& plan = plans.MBKC[p];
    const auto& spans = plan.CacNhipDam.CacNhipDamSan;
    const std::size_t n = b.Nhip.size();
    const int S = static_cast<int>(b.LNhip.size()) - 1;
    Kdamlt d;
    d.LopBVDam = 25;
    d.Ten = b.TenDam;
    d.TenDam_Don = b.TenDam_don;
    d.sld = 1;
    d.doan.resize(n + 1, 0.0);
    for (std::size_t s = 0; s < n; ++s) d.doan[s] = dist(b.Goi0[s], b.Goi0[s + 1]);

    d.sonhip = S;
    d.Nhip.resize(static_cast<std::size_t>(S));
    for (int t = 0; t < S; ++t) {
        const int from = b.LNhip[static_cast<std::size_t>(t)];
        const int to = b.LNhip[static_cast<std::size_t>(t) + 1];
        const int q = b.Nhip[static_cast<std::size_t>(to - 1)];
        KNhip& nh = d.Nhip[static_cast<std::size_t>(t)];
        nh.STTNhip = t;
        nh.ChieuDaiNhip = dist(b.Goi0[static_cast<std::size_t>(from)], b.Goi0[static_cast<std::size_t>(to)]);
        nh.STTGoc = {q};
        nh.LoaiTietDien = sectionOf(spans[static_cast<std::size_t>(q)].TietDien);
        for (int s = from; s < to; ++s) {
            const KNhipDamSan& ps = spans[static_cast<std::size_t>(b.Nhip[static_cast<std::size_t>(s)])];
            appendAreas(nh.DTThepMCTren, ps.DTThepMCTren, b.DamNguoc[static_cast<std::size_t>(s)]);
            appendAreas(nh.DTThepMCDuoi, ps.DTThepMCDuoi, b.DamNguoc[static_cast<std::size_t>(s)]);
            appendDesignStirrups(nh, ps, b.DamNguoc[static_cast<std::size_t>(s)],
                                 dist(b.Goi0[static_cast<std::size_t>(from)], b.Goi0[static_cast<std::size_t>(s)]),
                                 dist(b.Goi0[static_cast<std::size_t>(s)], b.Goi0[static_cast<std::size_t>(s) + 1]));
        }
    }

    TTDuLieuVeDamLt ve;
    ve.Xd = b.Goi0.front().X;
    ve.Yd = b.Goi0.front().Y;
    ve.Xc = b.Goi0.back().X;
    ve.Yc = b.Goi0.back().Y;
    ve.CaoDo = plan.CaoDoMBKC;
    d.DLVe = {ve};
    d.CaoDoDam = formatNumber(plan.CaoDoMBKC);
    d.kd = (p + 1 == plans.MBKC.size() && d.Ten.find("DK") != std::string::npos) ? 0 : 1;

    d.sogoi = S + 1;
    d.Goi.resize(static_cast<std::size_t>(S) + 1);
    const Diem& C0 = b.Goi0[0];
    const Diem& CS = b.Goi0[static_cast<std::size_t>(S)];
    const double dX = std::fabs(C0.X - CS.X);
    const double dY = std::fabs(C0.Y - CS.Y);
    for (int j = 0; j <= S; ++j) {
        Kgoi& g = d.Goi[static_cast<std::size_t>(j)];
        const Diem& P = b.Goi0[static_cast<std::size_t>(b.LNhip[static_cast<std::size_t>(j)])];
        const std::uint8_t lg = (j == 0 || j == S) ? 0 : 1;
        if (above) {
            if (const int c = TimNutCotTaiDiem(*above, P); c != kNone) {
                const KNutGiaoTruc& N = above->CacNutGiaoTruc.CacNutGiaoTruc[static_cast<std::size_t>(c)];
                g.DinhDangGoi = 0;
                g.TenGoiTren = N.TenCot;
                g.KCotTren = N.TietDienCot.KieuTietDien;
                g.cgt = 0;
                g.cgd = 0;
                g.lg = lg;
                quyTacBeRong(N.TietDienCot, dX, dY, g.bgt, g.dxgt);
            }
        }
        if (const int c = TimNutCotTaiDiem(plan, P); c != kNone) {
            const KNutGiaoTruc& N = plan.CacNutGiaoTruc.CacNutGiaoTruc[static_cast<std::size_t>(c)];
            g.DinhDangGoi = 0;
            g.TenGoiDuoi = N.TenCot;
            g.KCotDuoi = N.TietDienCot.KieuTietDien;
            g.cgt = 0;
            g.cgd = 0;
            g.lg = lg;
            quyTacBeRong(N.TietDienCot, dX, dY, g.bgd, g.dxgd);
        }
    }
    return d;
}

// The beams of the plan that meet beam i at its chain points, recorded on the span that holds each point.
void TimDamPhuCuaNhip(const std::vector<TTDamltMBKC>& work, KArrDamLT& built, std::size_t first) {
    for (std::size_t i = 0; i < work.size(); ++i) {
        const TTDamltMBKC& b = work[i];
        Kdamlt& d = built[first + i];
        const std::size_t n = b.Nhip.size();
        const int S = d.sonhip;
        const Diem& C0 = b.Goi0.front();
        const Diem& Cn = b.Goi0.back();
        const double goc = static_cast<float>(TinhGocXoay(C0.X, C0.Y, Cn.X, Cn.Y));
        const double sigma = goc >= 1.56 ? -1.0 : 1.0;
        for (std::size_t j = 0; j <= n; ++j) {
            const Diem& P = b.Goi0[j];
            // The first other beam with a chain point at P, then its first span holding P.
            std::size_t o = work.size();
            for (std::size_t k = 0; k < work.size() && o == work.size(); ++k) {
                if (k == i) continue;
                for (const Diem& Q : work[k].Goi0) {
                    if (std::fabs(Q.X - P.X) < 0.01 && std::fabs(Q.Y - P.Y) < 0.01) {
                        o = k;
                        break;
                    }
                }
            }
            if (o == work.size()) continue;
            const TTDamltMBKC& ob = work[o];
            int u = kNone;
            for (std::size_t t = 0; t + 1 < ob.LNhip.size(); ++t) {
                if (DiemNamTrenDoan(P, ob.Goi0[static_cast<std::size_t>(ob.LNhip[t])],
                                    ob.Goi0[static_cast<std::size_t>(ob.LNhip[t + 1])])) {
                    u = static_cast<int>(t);
                    break;
                }
            }
            if (u == kNone) continue;
            int t = kNone;
            if (j == 0) {
                t = 0;
            } else if (j == n) {
                t = S - 1;
            } else {
                for (int v = 0; v < S; ++v) {
                    if (DiemNamTrenDoan(P, b.Goi0[static_cast<std::size_t>(b.LNhip[static_cast<std::size_t>(v)])],
                                        b.Goi0[static_cast<std::size_t>(b.LNhip[static_cast<std::size_t>(v) + 1])])) {
                        t = v;
                        break;
                    }
                }
            }
            if (t == kNone) continue;
            const KTietDienDam& os = built[first + o].Nhip[static_cast<std::size_t>(u)].LoaiTietDien;
            KDamPhu r;
            r.bdp = os.Rong;
            r.hdp = os.Cao;
            r.dy = os.CanMatDam;
            double before = 0;
            for (int v = 0; v < t; ++v) before += d.Nhip[static_cast<std::size_t>(v)].ChieuDaiNhip;
            r.dx = dist(C0, P) - before + sigma * (r.bdp / 2 - os.LechTrucDam);
            d.Nhip[static_cast<std::size_t>(t)].damphu.push_back(r);
        }
        for (std::size_t j : {std::size_t{0}, d.Goi.size() - 1}) {
            if ((j == 0 && b.BienDau) || (j != 0 && b.BienCuoi)) {
                Kgoi& g = d.Goi[j];
                g.bgt = 0;
                g.bgd = 0;
                g.cgt = 0;
                g.cgd = 0;
                g.DinhDangGoi = 1;
            }
        }
    }
}

// The first axis of `list` within 1 plan unit of coordinate v; null when none is.
const KTrucKienTruc* TrucTai(const std::vector<KTrucKienTruc>& list, double v) {
    for (const KTrucKienTruc& a : list) {
        if (std::fabs(v - a.ToaDo) < 1) return &a;
    }
    return nullptr;
}

// The axis at point P of lists x (constant x) and y (constant y) for a beam of direction class `phuong`:
// 1 looks by X, 2 by Y, 3 by X and then by Y.
const KTrucKienTruc* TrucTaiDiem(const Diem& P, int phuong, const std::vector<KTrucKienTruc>& x,
                                 const std::vector<KTrucKienTruc>& y) {
    if (phuong == 1) return TrucTai(x, P.X);
    if (phuong == 2) return TrucTai(y, P.Y);
    const KTrucKienTruc* a = TrucTai(x, P.X);
    return a ? a : TrucTai(y, P.Y);
}

// The axis name at each support of each working beam: the main axis found by the beam's direction class
// as before; a support on no main axis takes the secondary axis it stands on, looked up by the beam's own
// direction (a beam along X by X, along Y by Y) so that a beam lying on a secondary axis is not named after
// that axis at its supports.
std::vector<std::vector<std::string>> TimTrucTaiGoi(const std::vector<TTDamltMBKC>& work, const KCacTrucKienTruc& axes) {
    std::vector<std::vector<std::string>> names;
    for (const TTDamltMBKC& b : work) {
        const Diem& P0 = b.Goi0[0];
        const Diem& P1 = b.Goi0[1];
        const int phuong = std::fabs(P0.X - P1.X) < 1 ? 2 : std::fabs(P0.Y - P1.Y) < 1 ? 1 : 3;
        std::vector<std::string> v;
        for (int j : b.LNhip) {
            const Diem& P = b.Goi0[static_cast<std::size_t>(j)];
            const KTrucKienTruc* a = TrucTaiDiem(P, b.PhuongKT, axes.CacTKTPhuongX, axes.CacTKTPhuongY);
            if (!a) a = TrucTaiDiem(P, phuong, axes.CacTrucPhuPhuongX, axes.CacTrucPhuPhuongY);
            v.push_back(a ? a->TenTKT : std::string());
        }
        names.push_back(std::move(v));
    }
    return names;
}

// Adds or updates, on every column node that beam i passes, the bearing of the beam.
void TaoGoiAo(KCacMatBangKetCau& plans, const KArrDamLT& beams) {
    if (plans.MBKC.empty()) return;
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const Kdamlt& d = beams[i];
        const TTDuLieuVeDamLt& ve = d.DLVe.front();
        const Diem S{ve.Xd, ve.Yd, 0};
        const Diem E{ve.Xc, ve.Yc, 0};
        const float Lp = static_cast<float>(dist(S, E));
        KMatBangKetCau& plan = plans.MBKC[TimMatBangTheoCaoDo(plans, ve.CaoDo)];
        for (KNutGiaoTruc& N : plan.CacNutGiaoTruc.CacNutGiaoTruc) {
            const Diem P{N.X, N.Y, 0};
            if (!DiemNamTrenDoan(P, S, E)) continue;
            // A beam whose ends coincide has every node at its start.
            const double rho = Lp == 0 ? 0.0 : static_cast<double>(static_cast<float>(dist(P, S) / Lp));
            int k = d.sonhip - 1; // past every vtNhip: the last span
            for (int t = 0; t < d.sonhip; ++t) {
                if (!(d.Nhip[static_cast<std::size_t>(t)].vtNhip < rho)) {
                    k = t;
                    break;
                }
            }
            const int q = TimGoiAoTheoPhuong(N, S, E);
            if (q != kNone) {
                KGoiAo& g = N.MangGoiAo[static_cast<std::size_t>(q)];
                g.DiemDau.X = S.X;
                g.DiemDau.Y = S.Y;
                g.DiemCuoi.X = E.X;
                g.DiemCuoi.Y = E.Y;
                g.IDdam = static_cast<int>(i);
                g.vtNhip = k;
            } else {
                KGoiAo g;
                g.DiemDau = {S.X, S.Y, 0};
                g.DiemCuoi = {E.X, E.Y, 0};
                g.IDdam = static_cast<int>(i);
                g.vtNhip = k;
                N.MangGoiAo.push_back(g);
            }
        }
    }
}

} // namespace

void NhanDangDamLienTuc(KCacMatBangKetCau& plans, KArrDamLT& beams) {
    // Level order: plan indices by ascending level, plans of one level in list order.
    const std::size_t count = plans.MBKC.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return plans.MBKC[a].CaoDoMBKC < plans.MBKC[b].CaoDoMBKC;
    });
    std::vector<std::size_t> rank(count);
    for (std::size_t r = 0; r < count; ++r) rank[order[r]] = r;

    KArrDamLT built;
    std::vector<std::vector<std::string>> axisNames;
    for (std::size_t p = 0; p < count; ++p) {
        const KMatBangKetCau& plan = plans.MBKC[p];
        std::vector<TTDamltMBKC> work = GhepNhipThanhDam(plan);
        XacDinhTrucVaPhuong(work, plans.CacTrucKienTruc);
        const std::size_t r = rank[p];
        const KMatBangKetCau* above = r + 1 < count ? &plans.MBKC[order[r + 1]] : nullptr;
        const std::size_t first = built.size();
        for (const TTDamltMBKC& b : work) built.push_back(TaoDamLienTuc(b, plans, p, above));
        TimDamPhuCuaNhip(work, built, first);
        for (auto& v : TimTrucTaiGoi(work, plans.CacTrucKienTruc)) axisNames.push_back(std::move(v));
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        Kdamlt& d = built[i];
        for (std::size_t j = 0; j < d.Goi.size(); ++j) d.Goi[j].TKT = axisNames[i][j];
        d.DLVe.front().TenDam = d.Ten;
        const TTDuLieuVeDamLt& ve = d.DLVe.front();
        const double L = KhoangCachHaiDiem(ve.Xd, ve.Yd, ve.Xc, ve.Yc);
        double sum = 0;
        for (KNhip& nh : d.Nhip) {
            sum += nh.ChieuDaiNhip;
            nh.vtNhip = L <= 1 ? 0 : sum / L;
        }
    }
    TaoGoiAo(plans, built);
    for (std::size_t i = 0; i < built.size(); ++i) built[i].SttDam = static_cast<int>(i);
    beams = std::move(built);
}

void NhanDangDamLienTuc(LibraryState& state) { NhanDangDamLienTuc(state.CacMatBangKetCau, state.DamLTVe); }

} // namespace kp::drawing
