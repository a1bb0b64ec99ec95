#include "drawing/beams/MatCatDam.h"

#include "drawing/beams/GhiChuThep.h"
#include "drawing/beams/KhungDam.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/ThepDaiVung.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/TextAlignment.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/Rounding.h"

#include <algorithm>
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
        if (xs.size() == 5)
            VeGhiChuThep5(doc, st, decimal(mark), text, x, y, shelf, gaps[0], gaps[1], gaps[2], gaps[3], 0, dy);
        else
            VeGhiChuThep(doc, st, decimal(mark), text, x, y, shelf, gaps[0], gaps[1], gaps[2], 0, dy);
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
        VeGhiChuThepCauTao(doc, st, decimal(g->SH), "2%%c" + decimal(g->DK), X, levels[k], st.DXNgangMatCat + R,
                           (k == 0 ? 1 : -1) * st.DYCheoMatCat / 2.5, w - R * s);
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

    // The stirrup callout with its tick.
    const std::string mark = decimal(z->SH);
    const std::string text = "%%c" + decimal(z->DK) + "a" + decimal(z->UD);
    const bool right = g ? r != 2 : M > 1;
    const double xa = right ? m.xR : m.xL;
    double ya = (!g && M == 1) ? m.yB + (m.yT - m.yB) / 4 : ym;
    if (right) {
        // On the right the callout's leg, with the label written along it, stands beyond the dimension
        // columns. Its shelf crosses the columns where it meets none of their texts and keeps clear of the
        // section's other callouts: the anchor slides along the stirrup's side (clear of its corners' bars)
        // and the leg moves further out where the middle has no room.
        const VatCanGhiChu o = VatCanTrongBanVe(doc, dau);
        const double L = std::max(3 * H, xD + cotKichThuoc * D2 + 2.5 * H - xa);
        const double D = 5 * H;
        const int tu = doc.count();
        VeGhiChuGapXuong(doc, st, mark, text, xa, ya, L, D);
        const int den = doc.count();
        HinhGhiChu phan; // its texts and bubble as drawn
        for (int i = tu; i < den; ++i) {
            const cad::Entity& e = doc.item(i);
            if (e.as<cad::TextData>())
                phan.chu.push_back(doc.extentsOf(e));
            else if (const auto* c = e.as<cad::CircleData>())
                phan.bong.push_back({c->center.x, c->center.y, c->radius});
        }
        const double q = H / 4;
        const double lo = m.yB + 3 * R * s - ya, hi = m.yT - 3 * R * s - ya; // the anchor's room
        std::vector<std::pair<double, double>> moves;
        for (int k = 0; k * q <= std::max(hi, -lo) + 1e-9 && k <= 400; ++k)
            for (const double dy : k == 0 ? std::vector<double>{0.0} : std::vector<double>{-k * q, k * q})
                if (dy >= lo - 1e-9 && dy <= hi + 1e-9)
                    for (int j = 0; j <= 8; ++j)
                        moves.emplace_back(j * H / 2, dy);
        if (moves.empty())
            moves.emplace_back(0.0, 0.0);
        std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
            return std::abs(a.second) + a.first < std::abs(b.second) + b.first;
        });
        const auto mv = ChonNuocDiGiua(
            o, H,
            [&](double dx, double dy) {
                HinhGhiChu f = phan;
                f.dich(dx, dy);
                const double y = ya + dy, x = xa + L + dx;
                f.duong.push_back({xa, y, x, y});
                f.duong.push_back({x, y, x, y - D});
                return f;
            },
            moves);
        for (int i = tu; i < den; ++i)
            cad::moveEntity(doc.item(i), {mv.first, mv.second, 0});
        if (auto* p = doc.item(tu).as<cad::PolylineData>(); p && !p->vertices.empty())
            p->vertices[0].x = xa;
        ya += mv.second;
    } else {
        VeGhiChuThep(doc, st, mark, text, xa, ya, -(st.DXNgangMatCat + m.B - R * s), 0, 0, 0, 0, 0);
    }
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
