#include "drawing/columns/KieuVeMatCat.h"
#include "shared/util/ThongBao.h"

#include "drawing/columns/GhiChuMatCat.h"
#include "drawing/columns/LuoiThep.h"
#include "drawing/columns/ThepDaiMatCat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Labels every group of a row with parallel legs; `rise(k, count)` gives the rise of stacking place k
// (1-based) of `count`. The bubbles of a row end in one column, `DaiGC` left of the row's first bar. The legs
// run away from the bars towards the bubbles' side, so a group stands nearer its bars than every group whose
// bars lie further from its bubble: no leg then crosses the label of a nearer group (group k takes the
// stacking place of group count + 1 - k). Callouts that would meet what the section shows, or each other,
// move together along their legs (away from the bars) or their leaders (to the left), whichever is the
// shorter move, as long as each leg's knee stays on its leader. The bars' dots are drawn already.
template <typename Rise>
void ghiChuHang(TrangThaiMatCat& st, const KThepGCCot& row, Rise rise) {
    if (row.empty()) return;
    const std::vector<KThepGCCot> groups = nhomTheoSoHieu(row);
    const int sg = static_cast<int>(groups.size());
    std::vector<double> L(static_cast<size_t>(sg));
    std::vector<double> R(static_cast<size_t>(sg));
    std::vector<std::string> marks(static_cast<size_t>(sg));
    std::vector<std::string> labels(static_cast<size_t>(sg));
    for (int k = 1; k <= sg; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const KThepGC& p = groups[i].front();
        L[i] = st.DaiGC + (p.X_InS - row.front().X_InS);
        R[i] = rise(sg + 1 - k, sg);
        marks[i] = std::to_string(p.SH);
        labels[i] = nhanNhom(groups[i]);
    }
    const double up = R[0] >= 0 ? 1.0 : -1.0;
    const double cot = std::tan((90 - (st.GocNghieng == 0 ? 30 : st.GocNghieng)) * std::numbers::pi / 180);
    std::vector<double> slides;
    for (int i = 0; i <= 32; ++i) slides.push_back(up * i * st.h / 4);
    std::vector<std::pair<double, double>> moves = CacNuocDi(st, -1.0, slides);
    std::erase_if(moves, [&](const auto& mv) {
        if (mv.first == 0 && mv.second == 0) return false;
        for (size_t k = 0; k < L.size(); ++k)
            if (L[k] - mv.first < cot * std::abs(R[k] + mv.second) + st.h / 2) return true;
        return false;
    });
    const auto mv = ChonNuocDiNhieuPhan(
        st,
        [&](double dx, double dy) {
            std::vector<HinhGhiChu> parts;
            for (size_t k = 0; k < groups.size(); ++k)
                parts.push_back(
                    HinhGhiChuNhomSongSong(st, marks[k], labels[k], L[k] - dx, st.GocNghieng, R[k] + dy, groups[k]));
            return parts;
        },
        moves);
    for (size_t k = 0; k < groups.size(); ++k)
        GhiChuNhomSongSong(st, marks[k], labels[k], L[k] - mv.first, st.GocNghieng, R[k] + mv.second, groups[k],
                           false);
}

// Moves for a callout to the left: its bubble further out by quarters of the text height, its level by one
// of `slides`.
std::vector<std::pair<double, double>> nuocTrai(const TrangThaiMatCat& st, const std::vector<double>& slides) {
    return CacNuocDi(st, -1.0, slides);
}

// A horizontal callout from (x, y) left by L; one that would meet what is drawn slides by one of `slides`
// (its anchor along the line it points at) or goes further out along its leader, whichever is the shorter
// move. Where no such place is clear, or the anchor must stay (`slides` only 0: a bar's), it bends instead:
// an inclined leg from its anchor up or down to its leader. `gach` marks the anchor with a stroke (a
// stirrup's callout).
void ghiChuNgangTrong(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x, double y,
                      double L, const std::vector<double>& slides, bool gach) {
    int vaCham = 0;
    std::pair<double, double> mv{0.0, 0.0};
    if (slides.size() > 1) {
        mv = ChonNuocDi(
            st, [&](double dx, double dy) { return HinhGhiChuNgang(st, mark, label, x, y + dy, L - dx); },
            nuocTrai(st, slides), &vaCham);
        if (vaCham == 0) {
            if (gach) VeGachCheo(st, x, y + mv.second);
            GhiChuNgang(st, mark, label, x, y + mv.second, L - mv.first);
            return;
        }
    }
    // Bent from the anchor (the end of the slides nearer to where the straight one fared best).
    double y0 = y;
    if (slides.size() > 1) {
        const auto [lo, hi] = std::minmax_element(slides.begin(), slides.end());
        y0 = y + (mv.second >= 0 ? *hi : *lo);
    }
    std::vector<double> levels{0.0};
    for (int i = 1; i <= 24; ++i) {
        levels.push_back(i * st.h / 4);
        levels.push_back(-i * st.h / 4);
    }
    std::vector<std::pair<double, double>> moves = nuocTrai(st, levels);
    const double cot = std::tan(30 * std::numbers::pi / 180);
    std::erase_if(moves, [&](const auto& m) { return L - m.first < cot * std::abs(m.second) + st.h / 2; });
    int vaChamGap = 0;
    const auto gap = ChonNuocDi(
        st, [&](double dx, double dy) { return HinhGhiChuXien(st, mark, label, L - dx, 60, x, y0, dy); }, moves,
        &vaChamGap);
    if (slides.size() > 1 && vaChamGap >= vaCham) {
        if (gach) VeGachCheo(st, x, y + mv.second);
        GhiChuNgang(st, mark, label, x, y + mv.second, L - mv.first);
        return;
    }
    if (gach) VeGachCheo(st, x, y0);
    if (gap.second == 0) GhiChuNgang(st, mark, label, x, y0, L - gap.first);
    else GhiChuXien(st, mark, label, L - gap.first, 60, x, y0, gap.second);
}

// Group callouts of GhiChuNhom's kind (`hang`: GhiChuNhomHang's), drawn together: a group with its mark,
// leader length and rise. Where they would meet what the section shows, or each other, they go further out
// together along their leaders or their legs, as ghiChuHang's groups do. The bars' dots are drawn already.
struct NhomGhi {
    int mark = 0;
    KThepGCCot g;
    double L = 0;
    double R = 0;
};
void ghiChuNhomTrong(TrangThaiMatCat& st, const std::vector<NhomGhi>& nhom, bool hang) {
    std::vector<NhomGhi> list;
    for (const NhomGhi& n : nhom)
        if (!n.g.empty()) list.push_back(n);
    if (list.empty()) return;
    // A slide moves every level away from its bars (by half the change of the rise).
    std::vector<double> slides;
    for (int i = 0; i <= 32; ++i) slides.push_back(i * st.h / 2);
    std::vector<std::pair<double, double>> moves = CacNuocDi(st, -1.0, slides);
    const double f = st.GocNghieng == 0 ? (hang ? 60 : 30) : st.GocNghieng;
    const double cot = std::tan((90 - f) * std::numbers::pi / 180);
    const auto rise = [](const NhomGhi& n, double dy) { return n.R + (n.R >= 0 ? dy : -dy); };
    std::erase_if(moves, [&](const auto& mv) {
        for (const NhomGhi& n : list)
            if (n.L - mv.first < cot * std::abs(rise(n, mv.second)) / 2 + st.h / 2) return true;
        return false;
    });
    // The groups' marks and labels, written once for every move tried.
    std::vector<std::string> marks, labels;
    for (const NhomGhi& n : list) {
        marks.push_back(std::to_string(n.mark));
        labels.push_back(nhanNhom(n.g));
    }
    // Each move's parts written over the last move's, in their storage.
    const auto mv = ChonNuocDiNhieuPhan(
        st,
        [&](double dx, double dy, std::vector<HinhGhiChu>& parts) {
            parts.resize(list.size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                const NhomGhi& n = list[i];
                const double R = rise(n, dy);
                if (hang) HinhGhiChuNhomHang(parts[i], st, marks[i], labels[i], n.L - dx, st.GocNghieng, R, n.g);
                else HinhGhiChuNhom(parts[i], st, marks[i], labels[i], n.L - dx, st.GocNghieng, R, n.g);
            }
        },
        moves);
    for (const NhomGhi& n : list) {
        const std::string label = nhanNhom(n.g);
        const double R = rise(n, mv.second);
        if (hang) GhiChuNhomHang(st, std::to_string(n.mark), label, n.L - mv.first, st.GocNghieng, R, n.g, false);
        else GhiChuNhom(st, std::to_string(n.mark), label, n.L - mv.first, st.GocNghieng, R, n.g, false);
    }
}

// Dots at the bars of a group.
void chamNhom(TrangThaiMatCat& st, const KThepGCCot& g) {
    for (const KThepGC& p : g) VeChamThep(st, kMauChamKieuVe, p.X_InS, p.Y_Ins, st.d);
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
    const auto hangGiua = [&](int r) { return r != slth && r == giua && slth % 2 == 1; };
    // The dots first: the bars of the labelled groups, and the first two of an odd middle row.
    for (int r = 1; r <= slth; ++r) {
        const KThepGCCot row = hangThep(st, m, X, Y, r);
        if (row.empty()) continue;
        if (hangGiua(r)) {
            VeChamThep(st, kMauChamKieuVe, row[0].X_InS, row[0].Y_Ins, st.d);
            if (row.size() > 1) VeChamThep(st, kMauChamKieuVe, row[1].X_InS, row[1].Y_Ins, st.d);
            continue;
        }
        for (const KThepGCCot& g : nhomTheoSoHieu(row)) chamNhom(st, g);
    }
    // The rows' callouts first, whose legs run from their bars; the odd middle row's, which may bend, after.
    for (int r = 1; r <= slth; ++r) {
        const KThepGCCot row = hangThep(st, m, X, Y, r);
        if (row.empty() || hangGiua(r)) continue;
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
    for (int r = 1; r <= slth; ++r) {
        const KThepGCCot row = hangThep(st, m, X, Y, r);
        if (row.empty() || !hangGiua(r)) continue;
        // One horizontal callout from the first bar at the height of the second (of the first when the row
        // holds one bar), counting every bar of the row.
        const KThepGC& p0 = row[0];
        const KThepGC& p1 = row.size() > 1 ? row[1] : row[0];
        ghiChuNgangTrong(st, std::to_string(p0.SH), nhanThep(static_cast<int>(row.size()), p0.DK), p0.X_InS,
                         p1.Y_Ins, st.DaiGC, {0.0}, false);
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
        // To the right of the section, its leg further right or its anchor along the stirrup's side where
        // that is clear; else to the left.
        const double x = top.back().X_InS + ds;
        const double y = yMid - al;
        const std::string mark = std::to_string(td->shi);
        const std::string label = nhanThepDai(td->dk, td->kct);
        const double lo = bottom.front().Y_Ins;
        const double hi = top.front().Y_Ins;
        int vaCham = 0;
        std::vector<std::pair<double, double>> moves = CacNuocDi(st, 1.0, truot(st, y, lo, hi));
        std::erase_if(moves, [&](const auto& mv) { return mv.first > 2 * st.h + 1e-9; }); // short of the dimensions
        const auto mv = ChonNuocDi(
            st,
            [&](double dx, double dy) {
                return HinhGhiChuGapDung(st, st.h, mark, label, x, y + dy, 2 * st.h + m.a + dx, -4.5 * st.h);
            },
            moves, &vaCham);
        if (vaCham > 0) {
            ghiChuDaiNgang(st, *td, top.front().X_InS - ds, yMid, st.DaiGC - ds, lo - ds + 7.5, hi + ds - 7.5);
            return;
        }
        VeGachCheo(st, x, y + mv.second);
        GhiChuGapDung2(st, mark, label, x, y + mv.second, 2 * st.h + m.a + mv.first, -4.5 * st.h);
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
    // Marks the bars of row r as labelled.
    const auto danhDau = [&](int r, const KThepGCCot&) {
        for (int i = 1; i <= n; ++i)
            if (m.Thep[i].idh == r) daGhi[static_cast<size_t>(i)] = true;
    };
    // The top and bottom rows' callouts come first, their legs running from their bars; the middle bars' (which
    // may bend) and the stirrups' (whose anchors slide along the stirrups' sides) then keep clear of them.
    const KThepGCCot topRow = rTop >= 1 ? hangThep(st, m, X, Y, rTop) : KThepGCCot{};
    const KThepGCCot bottomRow = rTop >= 1 ? hangThep(st, m, X, Y, 1) : KThepGCCot{};
    if (rTop >= 1) {
        danhDau(rTop, topRow);
        danhDau(1, bottomRow);
    }

    // Every bar gets its dot before any callout; a middle bar not yet labelled collects the bars below it of
    // its mark in the middle rows into one callout to the left.
    const auto giua = [&](int i) { return m.Thep[i].idh > 1 && m.Thep[i].idh < rTop; };
    for (int oi = n - 1; oi >= 0; --oi) {
        const int i = order[static_cast<size_t>(oi)];
        const KThepGC p = diem(st, m, X, Y, i);
        VeChamThep(st, kMauChamKieuVe, p.X_InS, p.Y_Ins, st.d);
    }
    if (rTop >= 1) {
        ghiChuHang(st, topRow, [&](int k, int sg) { return st.CaoGC + D(st, k, sg); });
        ghiChuHang(st, bottomRow, [&](int k, int sg) { return -st.CaoGC - D(st, k, sg); });
    }
    for (int oi = n - 1; oi >= 0; --oi) {
        const int i = order[static_cast<size_t>(oi)];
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

    KThepGCCot A;
    KThepGCCot B;
    KThepGCCot C;
    KThepGCCot Dg;
    if (tl) {
        const int mark = m.Thep[*tl].shi;
        A = nhom(
            [&](int i) {
                return (onLeft(i) || m.Thep[i].idh == rMax) && m.Thep[i].shi == mark && m.Thep[i].idh != 1;
            },
            tl, onRight);
    }
    if (bl) {
        const int mark = m.Thep[*bl].shi;
        B = nhom(
            [&](int i) {
                return (onRight(i) || m.Thep[i].idh == 1) && m.Thep[i].shi == mark && m.Thep[i].idh != rMax;
            },
            bl, onRight);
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
        C = nhom(member, first, [&](int i) { return onRight(i) && near(i); });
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
        Dg = nhom(member, first, [&](int i) { return onRight(i) && near(i); });
    }
    // The dots of the groups labelled first, then their callouts.
    for (const KThepGCCot* g : {&A, &B, &C, &Dg})
        if (g->size() >= 3) chamNhom(st, *g);
    // The L-shaped groups together, their bubbles in one column left of the left face; then the rows'.
    std::vector<NhomGhi> chuL;
    if (A.size() >= 3) chuL.push_back({m.Thep[*tl].shi, A, st.DaiGC, 2 * st.CaoGC});
    if (B.size() >= 3) chuL.push_back({m.Thep[*bl].shi, B, st.DaiGC, -2 * st.CaoGC});
    ghiChuNhomTrong(st, chuL, false);
    std::vector<NhomGhi> hang;
    if (C.size() >= 3) hang.push_back({*m2B, C, st.DaiGC, -al});
    if (Dg.size() >= 3) hang.push_back({*m2T, Dg, st.DaiGC, al});
    ghiChuNhomTrong(st, hang, true);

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

    // A group whose level is yL and whose bubble stands `DaiGC` left of x0; the four are drawn together,
    // their bubbles in one column.
    std::vector<NhomGhi> groups;
    const auto ghi = [&](int mark, const KThepGCCot& g, double yL, double x0) {
        if (g.empty()) return;
        groups.push_back({mark, g, st.DaiGC + (g.front().X_InS - x0), 2 * (yL - g.front().Y_Ins)});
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

    for (const NhomGhi& g : groups) chamNhom(st, g.g);
    ghiChuNhomTrong(st, groups, false);

    st.CaoDoGhiChu = Y;
    VeThepDaiMC(st, m, X, Y);
    if (const KThepDai* td = daiDau(m)) ghiChuDaiNgang(st, *td, xS, Y, st.DaiGC - 0.75 * st.d, Y, Y);
}

} // namespace kp::drawing
