#include "drawing/columns/KieuVeMatCat.h"
#include "shared/util/ThongBao.h"

#include "drawing/columns/GhiChuMatCat.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/ThepDaiMatCat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace kp::drawing {
namespace {

constexpr double kSaiSo = 1e-6;
constexpr int kMauChamKieuVe = 6;
constexpr size_t kSoNhomToiDa = 3; // groups labelled in one row

bool bang(double a, double b) { return std::abs(a - b) < kSaiSo; }

// Absolute drawing position of a placed bar.
KThepGC diem(const TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y, int i) {
    const KThep& t = m.Thep[i];
    KThepGC p;
    if (laMatCatTron(m)) {
        p.X_InS = X + t.xVe;
        p.Y_Ins = Y + t.yVe;
    } else {
        p.X_InS = X - st.s * m.bmc / 2 + t.xVe;
        p.Y_Ins = Y - st.s * m.hmc / 2 + t.yVe;
    }
    p.SH = t.shi;
    p.DK = static_cast<std::uint8_t>(t.dk);
    return p;
}

std::string nhanNhom(const KThepGCCot& g) { return nhanThep(static_cast<int>(g.size()), g.front().DK); }

// The bars of grid row `r`, ordered by x.
KThepGCCot hangThep(const TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y, int r) {
    KThepGCCot row;
    for (int i = 1; i <= oneBasedCount(m.Thep); ++i)
        if (m.Thep[i].idh == r) row.push_back(diem(st, m, X, Y, i));
    std::stable_sort(row.begin(), row.end(), [](const KThepGC& a, const KThepGC& b) { return a.X_InS < b.X_InS; });
    return row;
}

// The bars of a row grouped by mark in order of first appearance; at most three groups.
std::vector<KThepGCCot> nhomTheoSoHieu(const KThepGCCot& row) {
    std::vector<KThepGCCot> groups;
    std::vector<int> marks;
    for (const KThepGC& p : row) {
        const auto at = std::find(marks.begin(), marks.end(), p.SH);
        if (at != marks.end()) {
            groups[static_cast<size_t>(at - marks.begin())].push_back(p);
        } else {
            marks.push_back(p.SH);
            groups.push_back({p});
        }
    }
    if (groups.size() > kSoNhomToiDa) groups.resize(kSoNhomToiDa);
    return groups;
}

// Vertical shifts from y0 that keep it within [lo, hi], in quarters of the text height, 0 first.
std::vector<double> truot(const TrangThaiMatCat& st, double y0, double lo, double hi) {
    std::vector<double> out{0.0};
    const double step = st.h / 4;
    if (step <= 0) return out;
    for (int i = 1; i <= 64; ++i) {
        if (y0 + i * step <= hi + kSaiSo) out.push_back(i * step);
        if (y0 - i * step >= lo - kSaiSo) out.push_back(-i * step);
    }
    return out;
}

// Labels every group of a row with parallel legs; `rise(k, count)` gives the rise of group k (1-based) of
// `count`. The bubbles of a row end in one column, `DaiGC` left of the row's first bar. A row whose callouts
// would meet a text or a bubble already drawn moves them together along their legs (away from the bars) or
// their leaders (to the left), whichever is the shorter move, as long as each leg's knee stays on its leader.
template <typename Rise>
void ghiChuHang(TrangThaiMatCat& st, const KThepGCCot& row, Rise rise) {
    if (row.empty()) return;
    const std::vector<KThepGCCot> groups = nhomTheoSoHieu(row);
    const int sg = static_cast<int>(groups.size());
    std::vector<double> L(static_cast<size_t>(sg) + 1);
    std::vector<double> R(static_cast<size_t>(sg) + 1);
    std::vector<VungGhiChu> boxes;
    for (int k = 1; k <= sg; ++k) {
        const KThepGC& p = groups[static_cast<size_t>(k - 1)].front();
        L[static_cast<size_t>(k)] = st.DaiGC + (p.X_InS - row.front().X_InS);
        R[static_cast<size_t>(k)] = rise(k, sg);
        const double yL = p.Y_Ins + R[static_cast<size_t>(k)];
        const double xL = p.X_InS - L[static_cast<size_t>(k)];
        for (const VungGhiChu& b : ChoGhiChu(st, std::to_string(p.SH), nhanNhom(groups[static_cast<size_t>(k - 1)]),
                                               xL - st.h, yL, xL, yL))
            boxes.push_back(b);
    }
    const double up = rise(1, sg) >= 0 ? 1.0 : -1.0;
    const double cot = std::tan((90 - (st.GocNghieng == 0 ? 30 : st.GocNghieng)) * std::numbers::pi / 180);
    std::vector<double> slides;
    for (int i = 0; i <= 32; ++i) slides.push_back(up * i * st.h / 4);
    std::vector<std::pair<double, double>> moves = CacNuocDi(st, -1.0, slides);
    std::erase_if(moves, [&](const auto& mv) {
        if (mv.first == 0 && mv.second == 0) return false;
        for (size_t k = 1; k < L.size(); ++k)
            if (L[k] - mv.first < cot * std::abs(R[k] + mv.second) + st.h / 2) return true;
        return false;
    });
    const auto mv = NuocDiTrong(st, boxes, VatCanGhiChu(st), moves).value_or(std::make_pair(0.0, 0.0));
    for (int k = 1; k <= sg; ++k) {
        const KThepGCCot& g = groups[static_cast<size_t>(k - 1)];
        GhiChuNhomSongSong(st, std::to_string(g.front().SH), nhanNhom(g), L[static_cast<size_t>(k)] - mv.first,
                           st.GocNghieng, R[static_cast<size_t>(k)] + mv.second, g);
    }
}

// A horizontal callout from (x, y) left by L; one that would meet a text or a bubble already drawn slides by
// one of `slides` (its anchor along the line it points at) or goes further out along its leader, whichever
// is the shorter move. `gach` marks the anchor with a stroke (a stirrup's callout).
void ghiChuNgangTrong(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x, double y,
                      double L, const std::vector<double>& slides, bool gach) {
    const std::vector<VungGhiChu> boxes = ChoGhiChu(st, mark, label, x - L - st.h, y, x - L, y);
    const auto mv =
        NuocDiTrong(st, boxes, VatCanGhiChu(st), CacNuocDi(st, -1.0, slides)).value_or(std::make_pair(0.0, 0.0));
    if (gach) VeGachCheo(st, x, y + mv.second);
    GhiChuNgang(st, mark, label, x, y + mv.second, L - mv.first);
}

// Stacking offset of group k of sg in a row.
double D(const TrangThaiMatCat& st, int k, int sg) { return (2.0 * sg - 2.0 * k) * st.h; }

const KThepDai* daiDau(const KmcThepCot& m) { return oneBasedCount(m.Thepdai) >= 1 ? &m.Thepdai[1] : nullptr; }

// The stirrup's callout from (x, y) on its left side, which its anchor may slide along within [lo, hi].
void ghiChuDaiNgang(TrangThaiMatCat& st, const KThepDai& td, double x, double y, double L, double lo, double hi) {
    ghiChuNgangTrong(st, std::to_string(td.shi), nhanThepDai(td.dk, td.kct), x, y, L, truot(st, y, lo, hi), true);
}

} // namespace

void VeMatCatTheoLop(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int slth = m.slth;
    const int giua = static_cast<int>(std::lround(slth / 2.0 + 0.001));
    const double al = m.al;
    for (int r = 1; r <= slth; ++r) {
        const KThepGCCot row = hangThep(st, m, X, Y, r);
        if (row.empty()) continue;
        if (r != slth && r == giua && slth % 2 == 1) {
            // One horizontal callout from the first bar at the height of the second (of the first when the
            // row holds one bar), counting every bar of the row.
            const KThepGC& p0 = row[0];
            const KThepGC& p1 = row.size() > 1 ? row[1] : row[0];
            ghiChuNgangTrong(st, std::to_string(p0.SH), nhanThep(static_cast<int>(row.size()), p0.DK), p0.X_InS,
                             p1.Y_Ins, st.DaiGC, {0.0}, false);
            VeChamThep(st, kMauChamKieuVe, p0.X_InS, p0.Y_Ins, st.d);
            if (row.size() > 1) VeChamThep(st, kMauChamKieuVe, p1.X_InS, p1.Y_Ins, st.d);
            continue;
        }
        ghiChuHang(st, row, [&](int k, int sg) {
            const bool one = sg == 1;
            if (r == slth) return st.CaoGC + D(st, k, sg);
            if (slth == 6 && r == 4) return one ? -st.CaoGC / 2 + al - 2 * st.h : -st.CaoGC / 2 + al - D(st, k, sg);
            if (r > giua) return -st.CaoGC / 2 - D(st, k, sg);
            if (r == 1) return -st.CaoGC - D(st, k, sg);
            if (slth == 6 && r == 3) return one ? st.CaoGC / 2 - al + 2 * st.h : st.CaoGC / 2 + D(st, k, sg);
            return st.CaoGC / 2 + D(st, k, sg);
        });
    }

    VeThepDaiMC(st, m, X, Y);

    const KThepDai* td = daiDau(m);
    if (!td) return;
    // The top and bottom bar rows present give the callout's height and the top row its ends.
    KThepGCCot top;
    KThepGCCot bottom;
    for (int r = slth; r >= 1 && top.empty(); --r) top = hangThep(st, m, X, Y, r);
    for (int r = 1; r <= slth && bottom.empty(); ++r) bottom = hangThep(st, m, X, Y, r);
    if (top.empty()) return;
    const double yMid = (top.front().Y_Ins + bottom.front().Y_Ins) / 2;
    const double ds = 0.75 * st.d * st.s;
    if (oneBasedCount(m.Thepdai) >= 3) {
        ghiChuDaiNgang(st, *td, top.front().X_InS - ds, yMid, st.DaiGC - ds, bottom.front().Y_Ins - ds + 7.5,
                       top.front().Y_Ins + ds - 7.5);
    } else {
        const double x = top.back().X_InS + ds;
        const double y = yMid - al;
        VeGachCheo(st, x, y);
        GhiChuGapDung2(st, std::to_string(td->shi), nhanThepDai(td->dk, td->kct), x, y, 2 * st.h + m.a, -4.5 * st.h);
    }
}

void VeMatCatChuNhat(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int n = oneBasedCount(m.Thep);
    std::vector<int> order;
    int rTop = 0;
    for (int i = 1; i <= n; ++i) {
        order.push_back(i);
        rTop = std::max(rTop, static_cast<int>(m.Thep[i].idh));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return m.Thep[a].yVe < m.Thep[b].yVe; });

    std::vector<bool> daGhi(static_cast<size_t>(n) + 1, false);
    std::vector<bool> daCham(static_cast<size_t>(n) + 1, false);
    // Marks the bars of row r as labelled and dotted when their mark got a callout.
    const auto danhDau = [&](int r, const KThepGCCot& row) {
        const std::vector<KThepGCCot> groups = nhomTheoSoHieu(row);
        for (int i = 1; i <= n; ++i) {
            if (m.Thep[i].idh != r) continue;
            daGhi[static_cast<size_t>(i)] = true;
            for (const KThepGCCot& g : groups)
                if (g.front().SH == m.Thep[i].shi) daCham[static_cast<size_t>(i)] = true;
        }
    };
    // The callouts at fixed heights come first (the middle bars' and the stirrup's, whose anchor may slide
    // along the stirrup's side); the top and bottom rows' then move along their legs clear of them.
    const KThepGCCot topRow = rTop >= 1 ? hangThep(st, m, X, Y, rTop) : KThepGCCot{};
    const KThepGCCot bottomRow = rTop >= 1 ? hangThep(st, m, X, Y, 1) : KThepGCCot{};
    if (rTop >= 1) {
        danhDau(rTop, topRow);
        danhDau(1, bottomRow);
    }

    // Every bar gets its dot (once: the group callouts have dotted theirs); a middle bar not yet labelled
    // collects the bars below it of its mark in the middle rows into one callout to the left.
    const auto giua = [&](int i) { return m.Thep[i].idh > 1 && m.Thep[i].idh < rTop; };
    for (int oi = n - 1; oi >= 0; --oi) {
        const int i = order[static_cast<size_t>(oi)];
        const KThepGC p = diem(st, m, X, Y, i);
        if (!daCham[static_cast<size_t>(i)]) VeChamThep(st, kMauChamKieuVe, p.X_InS, p.Y_Ins, st.d);
        daCham[static_cast<size_t>(i)] = true;
        if (!giua(i) || daGhi[static_cast<size_t>(i)]) continue;
        daGhi[static_cast<size_t>(i)] = true;
        int count = 1;
        int last = 0;
        for (int oj = oi - 1; oj >= 0; --oj) {
            const int j = order[static_cast<size_t>(oj)];
            if (daGhi[static_cast<size_t>(j)] || !giua(j) || m.Thep[j].shi != m.Thep[i].shi) continue;
            daGhi[static_cast<size_t>(j)] = true;
            ++count;
            last = j;
        }
        if (last == 0 || topRow.empty()) continue;
        const KThepGC lowest = diem(st, m, X, Y, last);
        ghiChuNgangTrong(st, std::to_string(m.Thep[i].shi), nhanThep(count, m.Thep[last].dk), topRow.front().X_InS,
                         lowest.Y_Ins, st.DaiGC, {0.0}, false);
    }

    VeThepDaiMC(st, m, X, Y);

    const KThepDai* td = daiDau(m);
    if (td && !topRow.empty()) {
        const double ds = 0.75 * st.d * st.s;
        ghiChuDaiNgang(st, *td, topRow.front().X_InS - ds, topRow.front().Y_Ins - m.a - 100.0 / 3, st.DaiGC - ds,
                       bottomRow.empty() ? topRow.front().Y_Ins : bottomRow.front().Y_Ins - ds + 7.5,
                       topRow.front().Y_Ins + ds - 7.5);
    }
    if (rTop >= 1) {
        ghiChuHang(st, topRow, [&](int k, int sg) { return st.CaoGC + D(st, k, sg); });
        ghiChuHang(st, bottomRow, [&](int k, int sg) { return -st.CaoGC - D(st, k, sg); });
    }
}

void VeMatCatKieu2(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int n = oneBasedCount(m.Thep);
    int rMax = 0;
    for (int i = 1; i <= n; ++i) rMax = std::max(rMax, static_cast<int>(m.Thep[i].idh));
    if (rMax <= 4) {
        st.notifier.warning(kThongBao, "Kiểu vẽ này chỉ áp dụng cho cột có lớp thép lớn hơn 4!");
        return;
    }
    double minX = m.Thep[1].xVe;
    double maxX = minX;
    double minY = m.Thep[1].yVe;
    double maxY = minY;
    for (int i = 1; i <= n; ++i) {
        minX = std::min(minX, m.Thep[i].xVe);
        maxX = std::max(maxX, m.Thep[i].xVe);
        minY = std::min(minY, m.Thep[i].yVe);
        maxY = std::max(maxY, m.Thep[i].yVe);
    }
    const auto at = [&](int i, double x, double y) { return bang(m.Thep[i].xVe, x) && bang(m.Thep[i].yVe, y); };
    const auto timThep = [&](auto test) -> std::optional<int> {
        for (int i = 1; i <= n; ++i)
            if (test(i)) return i;
        return std::nullopt;
    };
    // The mark of the leftmost bar of grid row r.
    const auto soHieuTraiHang = [&](int r) -> std::optional<int> {
        std::optional<int> best;
        for (int i = 1; i <= n; ++i)
            if (m.Thep[i].idh == r && (!best || m.Thep[i].xVe < m.Thep[*best].xVe)) best = i;
        if (!best) return std::nullopt;
        return m.Thep[*best].shi;
    };
    const std::optional<int> tl = timThep([&](int i) { return at(i, minX, maxY); });
    const std::optional<int> bl = timThep([&](int i) { return at(i, minX, minY); });
    const std::optional<int> m2T = soHieuTraiHang(rMax - 1);
    const std::optional<int> m2B = soHieuTraiHang(2);

    // The group's bars: `first` leading, the first member on the right face last, the others in bar order.
    const auto nhom = [&](auto member, std::optional<int> first, auto lastTest) {
        std::vector<int> idx;
        for (int i = 1; i <= n; ++i)
            if (member(i)) idx.push_back(i);
        std::optional<int> last;
        for (int i : idx)
            if (lastTest(i)) {
                last = i;
                break;
            }
        KThepGCCot g;
        if (first && std::find(idx.begin(), idx.end(), *first) != idx.end()) g.push_back(diem(st, m, X, Y, *first));
        for (int i : idx)
            if (i != first && i != last) g.push_back(diem(st, m, X, Y, i));
        if (last && last != first) g.push_back(diem(st, m, X, Y, *last));
        return g;
    };
    const auto onRight = [&](int i) { return bang(m.Thep[i].xVe, maxX); };
    const auto onLeft = [&](int i) { return bang(m.Thep[i].xVe, minX); };

    if (tl) {
        const int mark = m.Thep[*tl].shi;
        const KThepGCCot A = nhom(
            [&](int i) {
                return (onLeft(i) || m.Thep[i].idh == rMax) && m.Thep[i].shi == mark && m.Thep[i].idh != 1;
            },
            tl, onRight);
        if (A.size() >= 3) GhiChuNhom(st, std::to_string(mark), nhanNhom(A), st.DaiGC, st.GocNghieng, 2 * st.CaoGC, A);
    }
    if (bl) {
        const int mark = m.Thep[*bl].shi;
        const KThepGCCot B = nhom(
            [&](int i) {
                return (onRight(i) || m.Thep[i].idh == 1) && m.Thep[i].shi == mark && m.Thep[i].idh != rMax;
            },
            bl, onRight);
        if (B.size() >= 3)
            GhiChuNhom(st, std::to_string(mark), nhanNhom(B), st.DaiGC, st.GocNghieng, -2 * st.CaoGC, B);
    }
    const double midY = (minY + maxY) / 2;
    const double al = m.al;
    const auto gan = [&](double distance) { return distance > 0.1 && distance < 1.5 * al; };
    if (m2B) {
        const auto member = [&](int i) {
            const double y = m.Thep[i].yVe;
            return m.Thep[i].shi == *m2B && (y < midY - kSaiSo || (bang(y, midY) && onRight(i)));
        };
        const auto near = [&](int i) { return gan(m.Thep[i].yVe - minY); };
        const std::optional<int> first = timThep([&](int i) { return member(i) && onLeft(i) && near(i); });
        const KThepGCCot C = nhom(member, first, [&](int i) { return onRight(i) && near(i); });
        if (C.size() >= 3) GhiChuNhomHang(st, std::to_string(*m2B), nhanNhom(C), st.DaiGC, st.GocNghieng, -al, C);
    }
    // The left edge of the callouts of the stirrups: the leading bar of the second row from the top.
    double xD = X - st.s * m.bmc / 2 + minX;
    if (m2T) {
        const auto member = [&](int i) {
            const double y = m.Thep[i].yVe;
            return m.Thep[i].shi == *m2T && (y > midY + kSaiSo || (bang(y, midY) && onLeft(i)));
        };
        const auto near = [&](int i) { return gan(maxY - m.Thep[i].yVe); };
        const std::optional<int> first = timThep([&](int i) { return member(i) && onLeft(i) && near(i); });
        if (first) xD = diem(st, m, X, Y, *first).X_InS;
        const KThepGCCot Dg = nhom(member, first, [&](int i) { return onRight(i) && near(i); });
        if (Dg.size() >= 3) GhiChuNhomHang(st, std::to_string(*m2T), nhanNhom(Dg), st.DaiGC, st.GocNghieng, al, Dg);
    }

    st.CaoDoGhiChu = Y - st.s * m.hmc / 2 + midY + (rMax >= 6 ? st.h : 0);
    VeThepDaiMC(st, m, X, Y);
    if (const KThepDai* td = daiDau(m))
        ghiChuDaiNgang(st, *td, xD - 0.75 * st.d, st.CaoDoGhiChu, st.DaiGC - 0.75 * st.d, st.CaoDoGhiChu,
                       st.CaoDoGhiChu);
}

void VeMatCatTron(TrangThaiMatCat& st, const KmcThepCot& m, double X, double Y) {
    const int n = oneBasedCount(m.Thep);
    if (n <= 3) return;
    double minY = m.Thep[1].yVe;
    double maxY = minY;
    for (int i = 1; i <= n; ++i) {
        minY = std::min(minY, m.Thep[i].yVe);
        maxY = std::max(maxY, m.Thep[i].yVe);
    }
    const double xS = X - st.s * m.bmc / 2 + st.s * m.a;
    const int m1 = m.Thep[1].shi;
    // Alternating marks: bar 2 carries the second one.
    const bool coM2 = m.Thep[2].shi != m1;
    const int m2 = m.Thep[2].shi;
    const auto tren = [&](int i) { return std::nearbyint(m.Thep[i].yVe) > 0; };
    const auto p = [&](int i) { return diem(st, m, X, Y, i); };
    const KThepGC bar1 = p(1);

    // A group whose level is yL and whose bubble stands `DaiGC` left of x0.
    const auto ghi = [&](int mark, const KThepGCCot& g, double yL, double x0) {
        if (g.empty()) return;
        const double L = st.DaiGC + (g.front().X_InS - x0);
        GhiChuNhom(st, std::to_string(mark), nhanNhom(g), L, st.GocNghieng, 2 * (yL - g.front().Y_Ins), g);
    };

    KThepGCCot g1;
    if (std::nearbyint(m.Thep[1].yVe) >= 0) g1.push_back(bar1);
    for (int i = 2; i <= n; ++i)
        if (tren(i) && m.Thep[i].shi == m1) g1.push_back(p(i));
    const double yL1 = Y + maxY + st.CaoGC;
    const double x1 = g1.empty() ? bar1.X_InS : g1.front().X_InS;
    ghi(m1, g1, yL1, x1);
    if (coM2) {
        KThepGCCot g2;
        for (int i = 2; i <= n; ++i)
            if (tren(i) && m.Thep[i].shi == m2) g2.push_back(p(i));
        ghi(m2, g2, yL1 + 2 * st.h, x1);
    }
    KThepGCCot g3;
    for (int i = n; i >= 2; --i)
        if (!tren(i) && m.Thep[i].shi == m1) g3.push_back(p(i));
    const double yL3 = Y + minY - st.CaoGC;
    ghi(m1, g3, yL3, bar1.X_InS);
    if (coM2) {
        KThepGCCot g4;
        for (int i = n; i >= 3; --i)
            if (!tren(i) && m.Thep[i].shi == m2) g4.push_back(p(i));
        ghi(m2, g4, yL3 - 2 * st.h, bar1.X_InS);
    }

    st.CaoDoGhiChu = Y;
    VeThepDaiMC(st, m, X, Y);
    if (const KThepDai* td = daiDau(m)) ghiChuDaiNgang(st, *td, xS, Y, st.DaiGC - 0.75 * st.d, Y, Y);
}

} // namespace kp::drawing
