#include "drawing/beams/MatCatDam.h"

#include "drawing/beams/GhiChuThep.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/GiaTriBenCanhChuoi.h"
#include "drawing/services/ThepDaiVung.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/TextAlignment.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kp::drawing {

namespace {

cad::Entity& sectionLine(cad::Document& doc, const char* layer, int colour, double x1, double y1, double x2, double y2) {
    cad::Entity& e = doc.addLine({x1, y1, 0}, {x2, y2, 0});
    doc.setLayer(e, layer);
    e.color = colour;
    return e;
}

void sectionDimension(cad::Document& doc, double x1, double y1, double x2, double y2, double x3, double y3,
               const std::string& label) {
    cad::Entity& e = doc.addDimension3P({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0});
    doc.setLayer(e, "Dimension");
    e.color = 0;
    auto& d = std::get<cad::DimensionData>(e.data);
    d.style = "DIM";
    d.textOverride = label;
}

std::string sectionWhole(double v) { return kp::formatNumber(kp::roundHalfEven(v, 0)); }
std::string decimal(double v) { return kp::formatNumber(v); }

template <class T> const T* at(const std::vector<T>& list, long i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// The bars a section names on one side: the first `count` indices of its list that name a bar.
std::vector<const kp::KThepDC*> sectionBars(const std::vector<kp::KThepDC>& bars, int count,
                                            const std::vector<int>& list) {
    std::vector<const kp::KThepDC*> out;
    const std::size_t k = std::min(list.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < k; ++i)
        if (const kp::KThepDC* b = at(bars, list[i])) out.push_back(b);
    return out;
}

int highestLayer(const std::vector<const kp::KThepDC*>& bars) {
    int L = 1;
    for (const kp::KThepDC* b : bars) L = std::max(L, b->Lop);
    return L;
}

void pairData(MatCatNhip& m, const std::vector<const kp::KThepDC*>& bars, int L) {
    m.pairs = false;
    m.centre = false;
    m.x1 = m.xL + m.R * m.s;
    m.x2 = m.xR - m.R * m.s;
    for (const kp::KThepDC* b : bars)
        if (b->Lop == L && (b->VT == 3 || (b->VT == 1 && b->ST == 3))) m.centre = true;
    for (const kp::KThepDC* b : bars) {
        if (b->Lop != L || b->VT % 2 != 0) continue;
        m.pairs = true;
        m.n = b->VT / 2;
        const double step = m.centre ? (m.x2 - m.x1) / 2 / (m.n + 1) : (m.x2 - m.x1) / (2 * m.n + 1);
        m.P.assign(static_cast<std::size_t>(2 * std::max(m.n, 0)), 0.0);
        for (int j = 0; j < m.n; ++j) {
            m.P[static_cast<std::size_t>(j)] = m.xL + (j + 1) * step;
            m.P[static_cast<std::size_t>(2 * m.n - 1 - j)] = m.xR - (j + 1) * step;
        }
    }
}

enum class Lop { None, First, SecondOfTwo, SecondOfThree, Third };

// The vertical run of a callout by the layer's class: first, second of two, second of three, third.
double run(Lop k, double first, double second, double middle, double third) {
    switch (k) {
    case Lop::First: return first;
    case Lop::SecondOfTwo: return second;
    case Lop::SecondOfThree: return middle;
    default: return third;
    }
}

HinhGhiChu hinhRoiXoa(cad::Document& doc, int tu);

void barLayer(MatCatNhip& m, int L, int N, bool top) {
    const std::vector<const kp::KThepDC*>& bars = top ? m.tren : m.duoi;
    int mk[4] = {0, 0, 0, 0}, dk[4] = {0, 0, 0, 0};
    for (const kp::KThepDC* b : bars)
        if (b->Lop == L && b->VT >= 1 && b->VT <= 3) {
            mk[b->VT] = b->SH;
            dk[b->VT] = b->DK;
        }
    const int m1 = mk[1], m2 = mk[2], m3 = mk[3];
    if (m1 == 0) return;
    const Lop k = L == 1                ? Lop::First
                  : L == 2 && N == 2    ? Lop::SecondOfTwo
                  : L == 2 && N == 3    ? Lop::SecondOfThree
                  : L == 3              ? Lop::Third
                                        : Lop::None;
    cad::Document& doc = m.doc;
    TrangThaiVeDam& st = m.st;
    const double sg = top ? 1.0 : -1.0;
    const double D = m.R * m.s, G = st.KCLopMatCat, H = st.CaoChuVe, V = st.DYCheoMatCat;
    const double QB = st.DXNgangMatCat + m.B;
    const double x1 = m.xL + D, x2 = m.xR - D, xm = (x1 + x2) / 2;
    const double y = top ? m.yT - D - (L - 1) * G : m.yB + D + (L - 1) * G;
    // The inner pair needs pair positions; a layer whose pair count is 0 has none and skips its groups.
    const bool inner = m.n >= 1 && m.P.size() >= static_cast<std::size_t>(2 * m.n);
    const double p1 = inner ? m.P.front() + D : 0, p2 = inner ? m.P[static_cast<std::size_t>(2 * m.n - 1)] - D : 0;
    const double w = p2 - p1;

    auto group = [&](std::initializer_list<double> xs, const char* count, int mark, int dia, double x,
                     std::vector<double> gaps, double shelf, double dy) {
        for (double xb : xs) VeChamThep(doc, 6, xb, y, D);
        if (k == Lop::None) return;
        const std::string text = std::string(count) + "%%c" + decimal(dia);
        gaps.resize(4, 0.0);
        // A shelf led out across a slab stub passes its break line with the text written on it a fifth of a
        // text height clear: above it when the callout rises, else below.
        const double lo = shelf < 0 ? m.netCatTraiDuoi : m.netCatPhaiDuoi;
        const double hi = shelf < 0 ? m.netCatTraiTren : m.netCatPhaiTren;
        const double ys = y + dy, gap = 0.2 * H;
        if (lo <= hi && ys < hi + gap && ys + 1.25 * H > lo - gap)
            dy = (dy > 0 ? hi + gap : lo - gap - 1.25 * H) - y;
        const auto ve = [&](double d) {
            if (xs.size() == 5)
                VeGhiChuThep5(doc, st, decimal(mark), text, x, y, shelf, gaps[0], gaps[1], gaps[2], gaps[3], 0, d);
            else
                VeGhiChuThep(doc, st, decimal(mark), text, x, y, shelf, gaps[0], gaps[1], gaps[2], 0, d);
        };
        // The layers' callouts share the bubbles' columns: where this one's bubble or text would meet a bubble
        // or a text the section already shows (a layer next to it, a side bar's tie), its shelf moves by
        // quarters of a text height into the section (down from a top layer, up from a bottom one) as far as
        // its middle, so that the layers' callouts stand in the layers' order, else the other way, else past
        // the middle, to the first level clear of them (within the section's depth and four bubbles), its
        // shelf still clear of the break lines.
        VatCanGhiChu o = VatCanTrongBanVe(doc, m.dau);
        o.dia.clear();
        o.vongTron.clear();
        o.vung.clear();
        o.duong.clear();
        const auto hinh = [&](double, double d) {
            const int tu = doc.count();
            const double thapNhat = st.CaoDoThapNhat;
            ve(d);
            st.CaoDoThapNhat = thapNhat;
            return hinhRoiXoa(doc, tu);
        };
        if (SoVaCham(H, hinh(0, dy), o, 1) > 0) {
            const auto tranhNetCat = [&](double d) {
                const double yk = y + d;
                return !(lo <= hi && yk < hi + gap && yk + 1.25 * H > lo - gap);
            };
            std::vector<std::pair<double, double>> moves;
            const double giua = (m.yT + m.yB) / 2, tam = (m.yT - m.yB) + 8 * H;
            const auto them = [&](double huong, bool quaGiua) {
                for (int k = 1; k * 0.25 * H <= tam; ++k) {
                    const double d = dy + huong * k * 0.25 * H;
                    if (huong == -sg && (sg * (y + d - giua) < 0) != quaGiua)
                        continue;
                    if (tranhNetCat(d))
                        moves.emplace_back(0.0, d);
                }
            };
            them(-sg, false);
            them(sg, false);
            them(-sg, true);
            int n = 0;
            if (!moves.empty()) {
                const auto mv = ChonNuocDiGiua(o, H, hinh, moves, &n);
                if (n == 0)
                    dy = mv.second;
            }
        }
        ve(dy);
    };
    auto cornerPair = [&](double third) {
        group({x1, x2}, "2", m1, dk[1], x2, {-(x2 - x1)}, -QB, run(k, sg * V, -sg * V / 2, -1.5 * D, third));
    };
    auto cornersAndCentre = [&](double third) {
        group({x1, xm, x2}, "3", m1, dk[1], x2, {-(x2 - x1) / 2, -(x2 - x1) / 2}, -QB,
              run(k, sg * V, -sg * V / 2, -1.5 * D, third));
    };
    auto innerPair = [&] {
        if (!inner) return false;
        group({p1, p2}, "2", m2, dk[2], p2, {-w}, -QB - (m.centre ? w / 2 : w),
              run(k, sg * (2 * H + V), -1.5 * sg * V, -2.5 * D, -1.5 * sg * V));
        return true;
    };
    auto centreBar = [&](double shelf, double first, double second, double middle, double third) {
        group({xm}, "1", m3, dk[3], xm, {}, shelf, run(k, first, second, middle, third));
    };
    const double centreShelf = -QB - (x2 - x1) / 2;
    bool tie = false;

    if (!m.pairs) {
        if (m3 != 0 && m3 == m1) { // A1
            cornersAndCentre(-sg * V);
            tie = true;
        } else if (m3 != 0) { // A2
            if (k == Lop::None) return;
            cornerPair(-sg * V / 2);
            centreBar(k == Lop::SecondOfThree ? QB + (x2 - x1) / 2 : centreShelf, sg * (2 * H + V), -1.5 * sg * V,
                      -2.5 * D, -1.5 * sg * V);
            tie = !top;
        } else { // A3
            if (k == Lop::None) return;
            cornerPair(-sg * V / 2);
        }
    } else {
        if (k == Lop::None) return;
        if (m1 == m2 && m2 == m3) { // B1
            if (inner)
                group({x1, p1, xm, p2, x2}, "5", m1, dk[1], p2 + w / 2, {-w / 2, -w / 2, -w / 2, -w / 2}, -QB,
                      run(k, sg * V, -sg * V / 2, -1.5 * D, -sg * V / 2));
            tie = true;
        } else if (m3 == m1) { // B2
            cornersAndCentre(-sg * V / 2);
            if (m2 != 0) innerPair();
            tie = top || m2 != 0;
        } else if (m2 == m1) { // B3
            if (inner) {
                const double x = m.centre ? p2 + w / 2 : p2 + w;
                std::vector<double> gaps = m.centre ? std::vector<double>{-w / 2, -w, -w / 2}
                                                    : std::vector<double>{-w, -w, -w};
                group({x1, p1, p2, x2}, "4", m1, dk[1], x, gaps, -QB,
                      run(k, sg * V, -sg * V / 2, -0.5 * D, -sg * V / 2));
            }
            const bool centre = m.centre && m3 != 0;
            if (centre) centreBar(centreShelf, sg * (2 * H + V), -1.5 * sg * V, -1.5 * D, -1.5 * sg * V);
            tie = top || !(k == Lop::Third && centre);
        } else if (m3 == m2) { // B4
            cornerPair(m2 == 0 ? -sg * V : -sg * V / 2);
            if (m2 != 0 && inner) {
                const bool middle = k == Lop::SecondOfThree;
                group({p1, xm, p2}, "3", m2, dk[2], middle ? p1 : p2,
                      middle ? std::vector<double>{w / 2, w / 2} : std::vector<double>{-w / 2, -w / 2},
                      middle ? m.B / 2 + st.DXNgangMatCat : -QB - w / 2,
                      run(k, -2.5 * D, -1.5 * sg * V, -2.5 * D, -1.5 * sg * V));
            }
            tie = m2 != 0;
        } else { // B5
            cornerPair(-sg * V / 2);
            const bool centre = m.centre && m3 != 0;
            if (centre) centreBar(centreShelf, sg * (4 * H + V), -2.5 * sg * V, -3.5 * D, -2.5 * sg * V);
            const bool pair = m2 != 0 && innerPair();
            tie = top || centre || pair;
        }
    }
    if (tie && (k == Lop::SecondOfTwo || k == Lop::SecondOfThree || k == Lop::Third))
        VeDaiMoc(doc, xm, y, D, (m.xR - m.xL) / 2);
}

} // namespace

void VeThepTrenMC(MatCatNhip& m, int L, int N) { barLayer(m, L, N, true); }
void VeThepDuoiMC(MatCatNhip& m, int L, int N) { barLayer(m, L, N, false); }

void TinhViTriCapThepTren(MatCatNhip& m, int L) { pairData(m, m.tren, L); }
void TinhViTriCapThepDuoi(MatCatNhip& m, int L) { pairData(m, m.duoi, L); }

void VeChamThep(cad::Document& doc, int colour, double x, double y, double d) {
    cad::Entity& e = doc.addCircle({x, y, 0}, d / 2);
    doc.setLayer(e, "Steel");
    e.color = colour;
    e.fill.style = cad::FillStyle::Solid;
    e.fill.color = colour;
}

void VeDaiMoc(cad::Document& doc, double x, double y, double t, double a) {
    cad::Entity& e = doc.addPolyline({{x - a + 2 * t, y + t / 2, 0},
                                      {x - a, y + t / 2, 0},
                                      {x - a, y - t / 2, 0},
                                      {x + a, y - t / 2, 0},
                                      {x + a, y + t / 2, 0},
                                      {x + a - 2 * t, y + t / 2, 0}});
    doc.setLayer(e, "Steel");
    e.color = 0;
    std::get<cad::PolylineData>(e.data).width = 0.4 * t;
}

void VeThepCauTaoMC(cad::Document& doc, TrangThaiVeDam& st, int colour, double x, double y, double r, double w) {
    VeChamThep(doc, colour, x - w + r, y, r);
    VeChamThep(doc, colour, x + w - r, y, r);
    VeDaiMoc(doc, x, y, r, w);
    sectionLine(doc, "Text", 1, x + 15, y + 15 - r / 2, x - 15, y - 15 - r / 2);
    // The tie of the level: the mark and the diameter and spacing the rebar schedule counts it by.
    VeGhiChuThep(doc, st, SHDaiCauTao(st.SHDaiMC), GhiChuDaiCauTao(), x, y, -(st.DXNgangMatCat + 2 * w + r / 2), 0,
                 0, 0, 0, -st.DYCheoMatCat / 2);
}

namespace {

// Where a section's stirrup callout stands: left of the stirrup, under the dimension columns or across them,
// moved (dx outwards, dy) from its first place.
struct NoiGhiChuDai {
    enum Cach { Trai, Duoi, Phai } cach = Trai; // out to the left, under the dimension columns, across them
    double dx = 0, dy = 0;
    double yShelf = 0, ngang = 0; // under the columns: the shelf's level and length (to its far end, dx aside)
};

// Under the dimension columns the shelf reaches this many text heights past its text.
constexpr double kNgangDuoi = 0.5;

// Whether the segments a and b share a point (touching included).
bool catNhau(const HinhGhiChu::Doan& a, const HinhGhiChu::Doan& b) {
    const auto cross = [](double ox, double oy, double px, double py, double qx, double qy) {
        return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
    };
    const double scale =
        std::max({std::abs(a.x2 - a.x1), std::abs(a.y2 - a.y1), std::abs(b.x2 - b.x1), std::abs(b.y2 - b.y1), 1.0});
    const double eps = 1e-9 * scale * scale;
    const auto sign = [eps](double v) { return v > eps ? 1 : v < -eps ? -1 : 0; };
    const int d1 = sign(cross(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1)),
              d2 = sign(cross(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2));
    const int d3 = sign(cross(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1)),
              d4 = sign(cross(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    const auto within = [](double x1, double y1, double x2, double y2, double x, double y) {
        return x >= std::min(x1, x2) - 1e-9 && x <= std::max(x1, x2) + 1e-9 && y >= std::min(y1, y2) - 1e-9 &&
               y <= std::max(y1, y2) + 1e-9;
    };
    return (d1 == 0 && within(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1)) ||
           (d2 == 0 && within(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2)) ||
           (d3 == 0 && within(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1)) ||
           (d4 == 0 && within(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2));
}

// The segments of an entity's paths.
void themDoan(const cad::Document& doc, const cad::Entity& e, std::vector<HinhGhiChu::Doan>& out) {
    for (const cad::Path& p : cad::entityPaths(e, doc)) {
        const std::size_t n = p.points.size();
        for (std::size_t k = 0; k + 1 < n + (p.closed && n > 2 ? 1 : 0); ++k)
            out.push_back({p.points[k].x, p.points[k].y, p.points[(k + 1) % n].x, p.points[(k + 1) % n].y});
    }
}

// The texts' boxes and the bubbles of the entities of `doc` from `tu` on, which are then taken out again.
HinhGhiChu hinhRoiXoa(cad::Document& doc, int tu) {
    HinhGhiChu f;
    std::vector<cad::Handle> ve;
    for (int i = tu; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.as<cad::TextData>())
            f.chu.push_back(doc.extentsOf(e));
        else if (const auto* c = e.as<cad::CircleData>())
            f.bong.push_back({c->center.x, c->center.y, c->radius});
        ve.push_back(e.handle);
    }
    for (const cad::Handle h : ve)
        doc.erase(h);
    return f;
}

// What a section's callouts placed last keep clear of: the obstacles of its figures drawn so far (from `dau`
// on) and of the outline and slab stubs it draws next, texts and bubbles keeping out of the outline; and the
// lines no leader crosses, the dimensions' and the slabs' break lines.
struct VungMatCat {
    VatCanGhiChu o;
    std::vector<HinhGhiChu::Doan> khongCat;
};

VungMatCat vungMatCat(const cad::Document& doc, const TrangThaiVeDam& st, const kp::KMCThep& section,
                      const kp::Kdamlt& beam, double X, double Y0, double s, int dau) {
    VungMatCat v;
    {
        cad::Document nhap;
        TrangThaiVeDam tam = st;
        VeBaoMatCat(nhap, tam, section.Nhip - 1, beam, X, Y0, section.tenmc, s);
        for (int i = 0; i < nhap.count(); ++i) {
            const cad::Entity& e = nhap.item(i);
            if (e.layer == "Bao")
                themDoan(nhap, e, v.o.duong);
            if (e.layer == "NetCat") {
                themDoan(nhap, e, v.o.duong);
                themDoan(nhap, e, v.khongCat);
            }
        }
        const kp::KNhip& span = beam.Nhip[static_cast<std::size_t>(section.Nhip - 1)];
        const double yT0 = Y0 + span.CanMatDam * s;
        cad::Extents bao;
        bao.add({X - span.LoaiTietDien.Rong * s / 2, yT0, 0});
        bao.add({X + span.LoaiTietDien.Rong * s / 2, yT0 - span.LoaiTietDien.Cao * s, 0});
        v.o.vung.push_back(bao);
    }
    for (int i = dau; i < doc.count(); ++i)
        if (doc.item(i).layer == "Dimension")
            themDoan(doc, doc.item(i), v.khongCat);
    return v;
}

// What the section now shows: `vung` with the figures drawn since `dau`.
VatCanGhiChu vatCanMatCat(const cad::Document& doc, const VungMatCat& vung, int dau) {
    VatCanGhiChu o = VatCanTrongBanVe(doc, dau);
    o.duong.insert(o.duong.end(), vung.o.duong.begin(), vung.o.duong.end());
    o.vung.insert(o.vung.end(), vung.o.vung.begin(), vung.o.vung.end());
    return o;
}

// Whether a leader of `f` meets one of `lines`.
bool catDuong(const HinhGhiChu& f, const std::vector<HinhGhiChu::Doan>& lines) {
    return std::any_of(f.duong.begin(), f.duong.end(), [&](const HinhGhiChu::Doan& d) {
        return std::any_of(lines.begin(), lines.end(), [&](const HinhGhiChu::Doan& k) { return catNhau(d, k); });
    });
}

// The first of `moves` at which the leaders of `hinh` cross none of `vung`'s lines and it meets nothing of
// `o` (n = 0); else the one of those crossing no line that meets least (its conflicts in n), or (0, 0) with
// n = 1 when each crosses one.
std::pair<double, double> nuocDiSach(const VatCanGhiChu& o, const VungMatCat& vung, double H,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int& n) {
    std::vector<std::pair<double, double>> clear;
    for (const auto& mv : moves)
        if (!catDuong(hinh(mv.first, mv.second), vung.khongCat))
            clear.push_back(mv);
    n = 1;
    if (clear.empty())
        return {0, 0};
    return ChonNuocDiGiua(o, H, hinh, clear, &n);
}

// The callout of one side-bar level (see VeGhiChuThepCauTao): led out to the left as a shelf to the bars'
// column of bubbles (`trai` from the bars), its bracket above the level (or below it, where that is free),
// |h|·t from it or nearer or further by quarters of a text height (never nearer than half a text height),
// its shelf further out by halves (up to two text heights, then up to five where the column is full), at the
// first place clear of what the section shows and crossing no
// dimension; with none, to the right as `e` and `h` say.
void VeGhiChuThepCanh(cad::Document& doc, TrangThaiVeDam& st, const VungMatCat& vung, int dau, const std::string& mark,
                      const std::string& text, double x, double y, double e, double trai, double h, double w) {
    const double H = st.CaoChuVe, t = st.TiLeMatCat;
    const VatCanGhiChu o = vatCanMatCat(doc, vung, dau);
    const double b0 = std::abs(t * h);
    std::vector<std::pair<double, double>> moves; // (shelf further out, bracket's rise)
    for (int k = 0; k <= 16; ++k)
        for (const double r : k == 0 ? std::vector<double>{b0} : std::vector<double>{b0 + k * H / 4, b0 - k * H / 4})
            if (r >= H / 2)
                for (const double b : {r, -r})
                    for (int j = 0; j <= 4; ++j)
                        moves.emplace_back(j * H / 2, b);
    // Where the bars' column is full (three layers each side), a second column further out, its shelf passing
    // between the bars' bubbles.
    for (int k = 0; k <= 16; ++k)
        for (const double r : k == 0 ? std::vector<double>{b0} : std::vector<double>{b0 + k * H / 4, b0 - k * H / 4})
            if (r >= H / 2)
                for (const double b : {r, -r})
                    for (int j = 5; j <= 10; ++j)
                        moves.emplace_back(j * H / 2, b);
    const int tu = doc.count();
    VeGhiChuThepCauTaoTrai(doc, st, mark, text, x, y, trai, b0, w);
    const HinhGhiChu ve = hinhRoiXoa(doc, tu);
    const double E = x - w - trai;
    const auto hinh = [&](double dx, double b) {
        HinhGhiChu f = ve;
        f.dich(-dx, b - b0);
        f.duong.push_back({x + w, y, x + w, y + b});
        f.duong.push_back({x - w, y, x - w, y + b});
        f.duong.push_back({x + w, y + b, E - dx, y + b});
        return f;
    };
    int n = 0;
    const auto mv = nuocDiSach(o, vung, H, hinh, moves, n);
    if (n == 0) {
        VeGhiChuThepCauTaoTrai(doc, st, mark, text, x, y, trai + mv.first, mv.second, w);
        return;
    }
    // To the right: rising or falling as `h` says, else the other way, else with its leg past the outermost
    // dimension line (or further by one and a half text heights at a time), whichever meets the fewest texts
    // and bubbles the section shows (the first of those).
    VatCanGhiChu chu = o;
    chu.dia.clear();
    chu.vongTron.clear();
    chu.vung.clear();
    chu.duong.clear();
    double xa = x + w + e;
    for (const HinhGhiChu::Doan& d : vung.khongCat)
        xa = std::max({xa, d.x1, d.x2});
    struct Cach {
        double e, h;
    };
    std::vector<Cach> cach = {{e, h}, {e, -h}};
    if (xa > x + w + e)
        for (int j = 0; j <= 4; ++j)
            for (const double hk : {h, -h})
                cach.push_back({xa + (0.5 + 1.5 * j) * H - x - w, hk});
    // Texts sharing any area with one the section shows count too.
    const auto chong = [&](const HinhGhiChu& f) {
        int n = 0;
        for (const cad::Extents& a : f.chu)
            for (const VatCanGhiChu::Chu& c : chu.chu)
                n += std::min(a.max.x, c.box.max.x) > std::max(a.min.x, c.box.min.x) &&
                     std::min(a.max.y, c.box.max.y) > std::max(a.min.y, c.box.min.y);
        return n;
    };
    std::size_t tot = 0;
    int it = std::numeric_limits<int>::max();
    for (std::size_t k = 0; k < cach.size() && it > 0; ++k) {
        const int tu2 = doc.count();
        const double thapNhat = st.CaoDoThapNhat;
        VeGhiChuThepCauTao(doc, st, mark, text, x, y, cach[k].e, cach[k].h, w);
        st.CaoDoThapNhat = thapNhat;
        const HinhGhiChu f = hinhRoiXoa(doc, tu2);
        const int v = SoVaCham(H, f, chu) + chong(f);
        if (v < it) {
            it = v;
            tot = k;
        }
    }
    VeGhiChuThepCauTao(doc, st, mark, text, x, y, cach[tot].e, cach[tot].h, w);
}

// The place of a section's stirrup callout, in the order an engineer looks for one: a shelf of length `ngang`
// out to the left from the stirrup's side at (xL, y); under the dimension columns, a leader down from the
// stirrup's right side at (xR, lo) to a shelf below the section running right, its text on it; or a shelf of
// length L to the right from (xR, y) across the dimension columns to its leg D down. The anchor y slides from
// y0 within [lo, hi] by quarters of a text height, the shelf or leg reaches further out by halves (under
// the columns the shelf drops by quarters instead of the anchor sliding). Its texts and bubble keep clear of
// what the section shows and will show (`vung`, the figures from `dau` on) and its leader crosses no
// dimension's lines and no slab's break line; with no place clear of all, the one meeting least on the side
// `phai` names (the right when true).
NoiGhiChuDai ChonNoiGhiChuDai(cad::Document& doc, TrangThaiVeDam& st, const VungMatCat& vung, int dau,
                              const std::string& mark, const std::string& text, double xL, double xR, double y0,
                              double lo, double hi, double ngang, double L, double D, double yDuoi, bool phai) {
    const double H = st.CaoChuVe;
    const VatCanGhiChu o = vatCanMatCat(doc, vung, dau);

    // Each callout drawn once to measure it.
    const double thap = st.CaoDoThapNhat;
    const int tu = doc.count();
    VeGhiChuThep(doc, st, mark, text, xL, y0, -ngang, 0, 0, 0, 0, 0);
    const HinhGhiChu trai = hinhRoiXoa(doc, tu);
    VeGhiChuGapXuong(doc, st, mark, text, xR, y0, L, D);
    const HinhGhiChu phaiHinh = hinhRoiXoa(doc, tu);
    const NoiGhiChuDai duoi0{NoiGhiChuDai::Duoi, 0, 0, yDuoi, kNgangDuoi * H + DoDaiChuGhiChu(doc, text, H)};
    VeGhiChuThep(doc, st, mark, text, xR, lo, duoi0.ngang, 0, 0, 0, H, yDuoi - lo);
    const HinhGhiChu duoiHinh = hinhRoiXoa(doc, tu);
    st.CaoDoThapNhat = thap;
    const auto hinh = [&](NoiGhiChuDai::Cach cach) {
        return [&, cach](double dx, double dy) {
            HinhGhiChu f;
            if (cach == NoiGhiChuDai::Trai) {
                f = trai;
                f.dich(-dx, dy);
                f.duong.push_back({xL, y0 + dy, xL - ngang - dx, y0 + dy});
            } else if (cach == NoiGhiChuDai::Phai) {
                f = phaiHinh;
                f.dich(dx, dy);
                f.duong.push_back({xR, y0 + dy, xR + L + dx, y0 + dy});
                f.duong.push_back({xR + L + dx, y0 + dy, xR + L + dx, y0 + dy - D});
            } else {
                // dy: how much lower the shelf runs.
                f = duoiHinh;
                f.dich(dx, -std::abs(dy));
                const double y = yDuoi - std::abs(dy);
                f.duong.push_back({xR, lo, xR + H, y});
                f.duong.push_back({xR + H, y, xR + H + duoi0.ngang + dx, y});
            }
            return f;
        };
    };

    // Moves nearest first.
    const double q = H / 4;
    std::vector<std::pair<double, double>> moves, lower;
    for (int k = 0; k * q <= std::max(hi - y0, y0 - lo) + 1e-9 && k <= 400; ++k)
        for (const double dy : k == 0 ? std::vector<double>{0.0} : std::vector<double>{-k * q, k * q})
            if (y0 + dy >= lo - 1e-9 && y0 + dy <= hi + 1e-9)
                for (int j = 0; j <= 8; ++j)
                    moves.emplace_back(j * H / 2, dy);
    if (moves.empty())
        moves.emplace_back(0.0, 0.0);
    std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
        return std::abs(a.second) + a.first < std::abs(b.second) + b.first;
    });
    for (int k = 0; k <= 16; ++k)
        for (int j = 0; j <= 8; ++j)
            lower.emplace_back(j * H / 2, k * q);
    std::stable_sort(lower.begin(), lower.end(),
                     [](const auto& a, const auto& b) { return a.second + a.first < b.second + b.first; });
    for (const NoiGhiChuDai::Cach cach : {NoiGhiChuDai::Trai, NoiGhiChuDai::Duoi, NoiGhiChuDai::Phai}) {
        int n = 0;
        const auto mv = nuocDiSach(o, vung, H, hinh(cach), cach == NoiGhiChuDai::Duoi ? lower : moves, n);
        if (n == 0)
            return cach == NoiGhiChuDai::Duoi ? NoiGhiChuDai{cach, mv.first, 0, yDuoi - mv.second, duoi0.ngang}
                                              : NoiGhiChuDai{cach, mv.first, mv.second, 0, 0};
    }
    const NoiGhiChuDai::Cach cach = phai ? NoiGhiChuDai::Phai : NoiGhiChuDai::Trai;
    const auto mv = ChonNuocDiGiua(o, H, hinh(cach), moves);
    return {cach, mv.first, mv.second, 0, 0};
}

} // namespace

void VeMatCatNhip(cad::Document& doc, TrangThaiVeDam& st, const kp::KMCThep& section, const kp::Kdamlt& beam,
                  double X, double Y0, double s) {
    const kp::KNhip* span = at(beam.Nhip, static_cast<long>(section.Nhip) - 1);
    const kp::KThDaiMC* z = at(beam.ThDai, section.ThepDai);
    if (section.Nhip == 0 || !span || !z) return;
    const int dau = doc.count(); // the section's first entity
    const kp::KTietDienDam& td = span->LoaiTietDien;
    const double b = td.Rong, h = td.Cao, t = span->CanMatDam, c = beam.LopBVDam;
    const double H = st.CaoChuVe, G = st.KCLopMatCat;
    const double yT0 = Y0 + t * s, yB0 = Y0 + (t - h) * s, xR0 = X + b * s / 2;

    MatCatNhip m(doc, st, beam);
    m.dau = dau;
    m.tren = sectionBars(beam.ThepTren, section.stheptren, section.theptrenmc);
    m.duoi = sectionBars(beam.ThepDuoi, section.sthepduoi, section.thepduoimc);
    m.s = s;
    m.R = b >= 160 ? 20.0 : 10.0;
    m.B = b * s / 2;
    m.xL = X - m.B + c * s;
    m.xR = xR0 - c * s;
    m.yT = yT0 - c * s;
    m.yB = yB0 + c * s;
    const double R = m.R, ym = (m.yT + m.yB) / 2;
    // The slab stubs' break lines (see VeBaoMatCat and VeNetCat): a seventh of the slab past each face.
    if (td.DaySanTrai != 0) {
        m.netCatTraiDuoi = yT0 - (td.LechSanTrai + td.DaySanTrai * 8 / 7) * s;
        m.netCatTraiTren = yT0 - (td.LechSanTrai - td.DaySanTrai / 7) * s;
    }
    if (td.DaySanPhai != 0) {
        m.netCatPhaiDuoi = yT0 - (td.LechSanPhai + td.DaySanPhai * 8 / 7) * s;
        m.netCatPhaiTren = yT0 - (td.LechSanPhai - td.DaySanPhai / 7) * s;
    }

    // The stirrup, a closed rectangle starting and ending at the middle of its left side.
    cad::Entity& stirrup = doc.addPolyline(
        {{m.xL, ym, 0}, {m.xL, m.yT, 0}, {m.xR, m.yT, 0}, {m.xR, m.yB, 0}, {m.xL, m.yB, 0}, {m.xL, ym, 0}});
    doc.setLayer(stirrup, "Steel");
    stirrup.color = 0;
    std::get<cad::PolylineData>(stirrup.data).width = 1.5 * R;
    st.SHDaiMC = decimal(z->SH);

    // Side bars: r levels dividing the whole depth into r + 1 equal parts, each at a whole millimetre so that
    // the dimensions between them read the parts they measure and add up to the depth.
    const kp::KThepDC* g = section.ThepCauTao == -1 ? nullptr : at(beam.ThepCT, section.ThepCauTao);
    const int r = g ? std::max(g->ST, 0) : 0;
    std::vector<double> levels;
    for (int k = 1; k <= r; ++k)
        levels.push_back(yT0 - kp::roundHalfEven(k * h / (r + 1), 0) * s);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double w = m.B - c * s;
        VeThepCauTaoMC(doc, st, 6, X, levels[k], R * s, w);
    }

    const int topMax = highestLayer(m.tren);
    for (int L = 1; L <= topMax; ++L) {
        TinhViTriCapThepTren(m, L);
        VeThepTrenMC(m, L, topMax);
    }

    // Dimension columns: column k measures at xD + (k - 1)·D2 with its line at xD + k·D2. Each text is the
    // real length of the span it measures (drawn length / s, rounded).
    const double xD = xR0 + (td.DaySanPhai > 1 ? 100 * s : 0);
    const double D2 = kp::roundHalfEven(2 * H, 0);
    int cotKichThuoc = 0; // the outermost dimension column used
    auto vertical = [&](int k, double yUpper, double yLower) {
        sectionDimension(doc, xD + (k - 1) * D2, yUpper, xD + (k - 1) * D2, yLower, xD + k * D2, yT0,
                         sectionWhole(std::abs(yUpper - yLower) / s));
        cotKichThuoc = std::max(cotKichThuoc, k);
    };
    double yS = yT0, yE = yB0;
    if (topMax == 2 || topMax >= 3) {
        const double y2t = yT0 - c * s - G - R * s;
        vertical(1, yT0, y2t);
        yS = y2t;
        if (topMax >= 3) {
            const double y3t = yT0 - c * s - 2 * G - R * s;
            vertical(1, y2t, y3t);
            yS = y3t;
        }
    }
    const int botMax = highestLayer(m.duoi);
    for (int L = 1; L <= botMax; ++L) {
        TinhViTriCapThepDuoi(m, L);
        VeThepDuoiMC(m, L, botMax);
    }
    if (botMax >= 2) {
        const double y2b = g ? yB0 + c * s + G + R * s : yB0 + c * s + 3 * R * s;
        vertical(1, y2b, yB0);
        yE = y2b;
        if (botMax >= 3) {
            const double y3b = g ? yB0 + c * s + 2 * G + R * s : yB0 + c * s + 5 * R * s;
            vertical(1, y3b, y2b);
            yE = y3b;
        }
    }
    const int M = std::max(topMax, botMax);
    auto levelChain = [&](int k) {
        if (r == 1) {
            vertical(k, yT0, levels[0]);
            vertical(k, levels[0], yB0);
        } else if (r == 2) {
            vertical(k, yT0, levels[0]);
            vertical(k, levels[1], yB0);
            vertical(k, levels[0], levels[1]);
        }
    };
    if (!g || (M == 1 && r == 0)) {
        if (M == 1) {
            vertical(1, yT0, yB0);
        } else {
            if (yS != yE)
                vertical(1, yS, yE);
            vertical(2, yT0, yB0);
        }
    } else if (M == 1) {
        vertical(3, yT0, yB0);
        levelChain(1);
    } else {
        if (yS != yE)
            vertical(1, yS, yE);
        levelChain(3);
        vertical(4, yT0, yB0);
    }

    VietGiaTriBenCanhChuoi(doc, dau);

    // The side bars' callouts, now that the dimension columns they keep clear of are drawn: each a bracket
    // joining the level's two bars, led out to the left to the bars' column of bubbles where that has room,
    // else out to the right.
    const VungMatCat vung = vungMatCat(doc, st, section, beam, X, Y0, s, dau);
    for (std::size_t k = 0; k < levels.size(); ++k)
        VeGhiChuThepCanh(doc, st, vung, dau, decimal(g->SH), "2%%c" + decimal(g->DK), X, levels[k],
                         st.DXNgangMatCat + R, st.DXNgangMatCat + m.B, (k == 0 ? 1 : -1) * st.DYCheoMatCat / 2.5,
                         m.B - c * s - R * s);

    // The stirrup callout with its tick, where it stands clear of what the section shows (see
    // ChonNoiGhiChuDai): on the left, its shelf straight out from the stirrup's side to a bubble in the bars'
    // column, as an engineer writes it where the dimension columns leave that side free; where the left has
    // no room, under the dimension columns; only where neither has room, across them as before.
    const std::string mark = decimal(z->SH);
    const std::string text = "%%c" + decimal(z->DK) + "a" + decimal(z->UD);
    const bool right = g ? r != 2 : M > 1;
    const double y0 = (!g && M == 1) ? m.yB + (m.yT - m.yB) / 4 : ym;
    const double ngang = st.DXNgangMatCat + m.B - R * s;                                  // the left shelf's length
    const double L = std::max(3 * H, xD + cotKichThuoc * D2 + 2.5 * H - m.xR), D = 5 * H; // the right leg's reach
    // Under the columns the shelf runs below their ends and ticks with its text on it.
    const double yDuoi = yB0 - 2 * H;
    const NoiGhiChuDai noi = ChonNoiGhiChuDai(doc, st, vung, dau, mark, text, m.xL, m.xR, y0, m.yB + 3 * R * s,
                                              m.yT - 3 * R * s, ngang, L, D, yDuoi, right);
    const double xa = noi.cach == NoiGhiChuDai::Trai ? m.xL : m.xR;
    const double ya = noi.cach == NoiGhiChuDai::Duoi ? m.yB + 3 * R * s : y0 + noi.dy;
    if (noi.cach == NoiGhiChuDai::Trai)
        VeGhiChuThep(doc, st, mark, text, xa, ya, -(ngang + noi.dx), 0, 0, 0, 0, 0);
    else if (noi.cach == NoiGhiChuDai::Duoi)
        VeGhiChuThep(doc, st, mark, text, xa, ya, noi.ngang + noi.dx, 0, 0, 0, H, noi.yShelf - ya);
    else
        VeGhiChuGapXuong(doc, st, mark, text, xa, ya, L + noi.dx, D);
    sectionLine(doc, "Text", 1, xa + 15, ya + 15, xa - 15, ya - 15);
}

void VeBaoMatCat(cad::Document& doc, TrangThaiVeDam& st, int n, const kp::Kdamlt& beam, double X, double Y0,
                 const std::string& name, double s) {
    const double H = st.CaoChuVe;
    st.CaoDoThapNhat -= H;
    const kp::KNhip* span = at(beam.Nhip, n);
    if (!span) return;
    const kp::KTietDienDam& td = span->LoaiTietDien;
    const double yT0 = Y0 + span->CanMatDam * s, yB0 = Y0 + (span->CanMatDam - td.Cao) * s;
    const double xL0 = X - td.Rong * s / 2, xR0 = X + td.Rong * s / 2;

    sectionLine(doc, "Bao", 0, xL0, yB0, xR0, yB0);
    sectionLine(doc, "Bao", 0, xL0, yT0, xR0, yT0);
    // The side faces open where the slabs meet them.
    const cad::Handle left = sectionLine(doc, "Bao", 0, xL0, yB0, xL0, yT0).handle;
    cad::cutLine(doc, left, {xL0, yT0 - td.LechSanTrai * s, 0}, {xL0, yT0 - (td.LechSanTrai + td.DaySanTrai) * s, 0});
    const cad::Handle right = sectionLine(doc, "Bao", 0, xR0, yB0, xR0, yT0).handle;
    cad::cutLine(doc, right, {xR0, yT0 - td.LechSanPhai * s, 0},
                 {xR0, yT0 - (td.LechSanPhai + td.DaySanPhai) * s, 0});
    auto stub = [&](double x0, double dir, double lech, double day) {
        if (day == 0) return;
        const double yst = yT0 - lech * s, ysb = yst - day * s, xe = x0 + dir * 100 * s;
        sectionLine(doc, "Bao", 0, x0, yst, xe, yst);
        sectionLine(doc, "Bao", 0, x0, ysb, xe, ysb);
        VeNetCat(doc, day * s, xe, ysb);
    };
    stub(xL0, -1, td.LechSanTrai, td.DaySanTrai);
    stub(xR0, 1, td.LechSanPhai, td.DaySanPhai);

    const double y1 = st.CaoDoThapNhat;
    sectionDimension(doc, xL0, y1, xR0, y1, xR0, y1 - 1.5 * H, sectionWhole(td.Rong));
    st.CaoDoThapNhat -= 6 * H;
    cad::Entity& title = doc.addText("%%u" + name + "-" + name, {X, st.CaoDoThapNhat, 0}, 2 * H);
    doc.setLayer(title, "Text");
    title.color = 4;
    std::get<cad::TextData>(title.data).hAlign = cad::textHAlignFromCode(6);
}

void VeCacMatCatDam(cad::Document& doc, TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0, double s) {
    if (st.ToaDoGoi.empty()) return;
    double X = st.ToaDoGoi.back() + st.CDaiTrucDuoiMC;
    // The right end of what the section before drew (its dimension columns, its callouts to the right).
    double phaiTruoc = -std::numeric_limits<double>::infinity();
    for (const kp::KMCThep& section : beam.mcthep) {
        X += 1000 * s;
        const kp::KNhip* span = at(beam.Nhip, static_cast<long>(section.Nhip) - 1);
        if (section.Nhip == 0 || !span || !at(beam.ThDai, section.ThepDai)) continue;
        st.CaoDoThapNhat = Y0 + (span->CanMatDam - span->LoaiTietDien.Cao) * s;
        const int tu = doc.count();
        VeMatCatNhip(doc, st, section, beam, X, Y0, s);
        VeBaoMatCat(doc, st, section.Nhip - 1, beam, X, Y0, section.tenmc, s);
        // A section whose callouts to the left (its side bars' ties among them) would reach the one before it,
        // a deep or wide beam's with its dimension columns, moves right with the sections after it until two
        // text heights part them.
        cad::Extents hop;
        for (int i = tu; i < doc.count(); ++i) hop.merge(doc.extentsOf(doc.item(i)));
        if (hop.isEmpty()) continue;
        const double can = phaiTruoc + 2 * st.CaoChuVe - hop.min.x;
        if (can > 0) {
            for (int i = tu; i < doc.count(); ++i) cad::moveEntity(doc.item(i), {can, 0, 0});
            X += can;
            hop.max.x += can;
        }
        phaiTruoc = hop.max.x;
    }
}

} // namespace kp::drawing
