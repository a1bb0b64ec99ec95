/*
 * Draws a beam's stirrups and secondary-beam hangers in elevation, works out which bars and which
 * stirrup zone each section cuts, and writes the section numbers beside the beam. The public
 * routines share the support axes in st.ToaDoGoi, which must be filled first: one axis more than
 * there are spans, each bar or zone point being turned into an x through them. LapMatCatDam has to
 * run before VeTenMatCatDam, because the labels are read back from the beam's GhiTenMC. The
 * running number st.SoTenMCTiep carries over from one beam to the next, so that section numbers
 * continue through the drawing.
 */
#include "drawing/beams/ThepDaiDam.h"

#include "drawing/beams/GhiChuThep.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/TextHelpers.h"
#include "drawing/services/ThepDaiVung.h"
#include "platform/cad/model/EntityGeometry.h"
#include "shared/util/ChuoiSo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kp::drawing {

namespace {

std::size_t spanCount(const TrangThaiVeDam& st) { return st.ToaDoGoi.empty() ? 0 : st.ToaDoGoi.size() - 1; }

// x of a point on the beam; none when its span is not drawn.
std::optional<double> xAt(const TrangThaiVeDam& st, const kp::KTDThep& p) {
    // TTNhip counts spans from 1, and the test for values below 1 comes first so that the cast to
    // an unsigned type never sees a negative number. With axes at 0, 6000 and 12000, span 2 and TD
    // 500 give x = 6500, while span 3 gives none.
    if (p.TTNhip < 1 || static_cast<std::size_t>(p.TTNhip) > spanCount(st)) return std::nullopt;
    return st.ToaDoGoi[static_cast<std::size_t>(p.TTNhip) - 1] + p.TD;
}

void line(cad::Document& doc, const char* layer, int colour, double x1, double y1, double x2, double y2) {
    cad::Entity& e = doc.addLine({x1, y1, 0}, {x2, y2, 0});
    doc.setLayer(e, layer);
    e.color = colour;
}

// The hangers of one secondary beam with their ticks, and, through the ticks, a line and a callout of their
// count, diameter and pitch under the mark of the zone they stand in. The stirrup levels are those of the span
// that carries the secondary beam.
void hangers(cad::Document& doc, TrangThaiVeDam& st, const kp::Kdamlt& beam, const ThepTreo& t, double Y0) {
    const kp::KNhip& span = beam.Nhip[t.nhip];
    const kp::KThepGiaCuong& g = t.damPhu->ThepGC;
    const double s = st.KhoangCachLopVe;
    // The hanger runs from one layer distance under the span's top to one layer distance above its
    // bottom. With Y0 and CanMatDam 0, a depth of 600 and s = 50, m is -50 and J is -550, the same
    // levels VeThepDaiDam uses for the zone stirrups.
    const double m = Y0 + span.CanMatDam - s;
    const double J = m - span.LoaiTietDien.Cao + 2 * s;
    const double half = span.LoaiTietDien.Cao / 2;
    const double X = st.ToaDoGoi.front();
    double r = (m + J) / 2;
    // The tick line normally sits at mid-height of the hangers and is lowered by 120 for depths
    // from 600 up to, but not including, 1000. In the example of depth 600 it moves from -300 to
    // -420.
    if (half >= 300 && half < 500) r -= 120;
    for (double x : t.viTri) {
        line(doc, "Steel", 0, X + x, m, X + x, J);
        line(doc, "Text", 1, X + x + 20, r + 20, X + x - 20, r - 20);
    }
    // Both iterators are dereferenced below, so t.viTri must hold at least one position. Positions
    // and t.truc are measured from the first support axis, hence the added X.
    const auto [lo, hi] = std::minmax_element(t.viTri.begin(), t.viTri.end());
    line(doc, "Text", 1, X + *hi, r, X + *lo, r);
    // The mark of the zone of the secondary beam's span that holds its axis, else of the span's nearest zone.
    const kp::KThDaiMC* zone = nullptr;
    double gap = 0;
    const double spanStart = st.ToaDoGoi[t.nhip] - X;
    for (const kp::KThDaiMC& z : beam.ThDai) {
        if (static_cast<std::size_t>(z.TDThep[0].TTNhip) != t.nhip + 1) continue;
        const double a = spanStart + std::min(z.TDThep[0].TD, z.TDThep[1].TD);
        const double b = spanStart + std::max(z.TDThep[0].TD, z.TDThep[1].TD);
        // The distance is zero when the axis lies within the zone, otherwise the gap to its nearer
        // end. For zones 0 to 1500 and 4500 to 6000 and an axis at 2000 the gaps are 500 and 2500,
        // so the first zone gives the mark. The strict comparison below keeps the earlier zone on
        // a tie.
        const double d = t.truc < a ? a - t.truc : t.truc > b ? t.truc - b : 0.0;
        if (!zone || d < gap) {
            zone = &z;
            gap = d;
        }
    }
    // A span without a zone of its own borrows the mark of the beam's first zone; a beam with no
    // zones at all falls back to the mark "1" in the callout.
    if (!zone && !beam.ThDai.empty()) zone = &beam.ThDai.front();
    const std::string text = std::to_string(static_cast<int>(t.viTri.size())) + "%%c" + std::to_string(g.DK) + "a" +
                             kp::formatNumber(g.A > 0 ? g.A : 50.0);
    VeGhiChuThep(doc, st, zone ? std::to_string(zone->SH) : std::string("1"), text, X + t.truc, r,
                 -1.3 * st.DXNgangDocVe, 0, 0, 0, 0, -1.3 * st.DYCheoDocVe - half + beam.LopBVDam);
}

} // namespace

void VeThepDaiDam(cad::Document& doc, TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0) {
    const double s = st.KhoangCachLopVe;
    // The same stirrups the schedule counts: each zone filled from its start at its spacing, none where
    // hangers stand.
    const std::vector<std::vector<double>> positions = ViTriThepDaiDam(beam);
    // positions runs parallel to beam.ThDai, so both must be read with the same index, also after
    // a skipped zone. E and F only decide whether both zone ends lie on drawn spans; the heights
    // come from the span in which the zone starts.
    for (std::size_t iz = 0; iz < beam.ThDai.size(); ++iz) {
        const kp::KThDaiMC& z = beam.ThDai[iz];
        const std::optional<double> E = xAt(st, z.TDThep[0]);
        const std::optional<double> F = xAt(st, z.TDThep[1]);
        if (!E || !F) continue;
        const kp::KNhip& a = beam.Nhip[static_cast<std::size_t>(z.TDThep[0].TTNhip) - 1];
        const double m = Y0 + a.CanMatDam - s;
        const double J = m - a.LoaiTietDien.Cao + 2 * s;
        for (double x : positions[iz])
            line(doc, "Steel", 0, st.ToaDoGoi[0] + x, m, st.ToaDoGoi[0] + x, J);
    }
    // Every secondary beam's hangers once, as the schedule counts them.
    if (spanCount(st) < beam.Nhip.size()) return;
    // The span check above must stay ahead of this loop, because hangers reads st.ToaDoGoi by the
    // secondary beam's span index without testing it.
    for (const ThepTreo& t : ThepTreoDam(beam))
        hangers(doc, st, beam, t, Y0);
}

bool SoSanhThepMC(const std::vector<kp::KThepDC>& bars, int n, const std::vector<int>& list1,
                  const std::vector<int>& list2) {
    const auto at = [&](int i) -> const kp::KThepDC* {
        return i >= 0 && static_cast<std::size_t>(i) < bars.size() ? &bars[static_cast<std::size_t>(i)] : nullptr;
    };
    // Two bars look alike in a cross-section when it draws and labels them alike: the same mark, diameter,
    // number of bars, layer and place in the layer. The mark alone does not tell: bars of one length and
    // diameter share a mark however many of them stand at each end.
    const auto alike = [&](int i, int j) {
        // An index outside the bar list becomes null: two such indices count as alike, while one
        // of them against a real bar makes the sections differ.
        const kp::KThepDC* a = at(i);
        const kp::KThepDC* b = at(j);
        if (!a || !b)
            return !a && !b;
        return a->SH == b->SH && a->DK == b->DK && a->ST == b->ST && a->Lop == b->Lop && a->VT == b->VT;
    };
    for (int p = 0; p < n; ++p) {
        const std::size_t q = static_cast<std::size_t>(p);
        if (q >= list1.size() || q >= list2.size()) return false;
        if (list1[q] != list2[q] && !alike(list1[q], list2[q]))
            return false;
    }
    return true;
}

namespace {

// The bars of a family present at x (raw ends, ends included), as indices in bar order.
std::vector<int> barsAt(const TrangThaiVeDam& st, const std::vector<kp::KThepDC>& bars, double x) {
    std::vector<int> out;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::optional<double> a = xAt(st, bars[i].TDThep[0]);
        const std::optional<double> b = xAt(st, bars[i].TDThep[1]);
        if (a && b && *a <= x && x <= *b) out.push_back(static_cast<int>(i));
    }
    return out;
}

} // namespace

// Everything is worked out in local lists first, and the beam record and st.SoTenMCTiep are
// written only once each section has found its stirrup zone. That order is what leaves both
// unchanged when the result is false. A beam without spans returns true with its record untouched.
bool LapMatCatDam(TrangThaiVeDam& st, kp::Kdamlt& beam) {
    const std::size_t n = spanCount(st);
    if (beam.sonhip < 1 || n == 0) return true;
    static const kp::Kgoi none{};
    auto support = [&](std::size_t k) -> const kp::Kgoi& { return k < beam.Goi.size() ? beam.Goi[k] : none; };
    const std::vector<double>& X = st.ToaDoGoi;

    std::vector<double> at(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const kp::Kgoi& g0 = support(i);
        // The outer sections of a span stand 1 beyond the support faces, taking whichever of the
        // lower and upper columns reaches further into the span. With axes at 0 and 6000 and
        // columns 400 wide centred on them, the sections fall at 201, 3000 and 5799. A support
        // with no width on either side has no face to start from, so a further distance of 100
        // from the axis is used.
        double a = X[i] + g0.bgd - g0.dxgd + 1;
        double b = X[i] + g0.bgt - g0.dxgt + 1;
        if (g0.bgd == 0 && g0.bgt == 0) a = b = X[i] + 100;
        const kp::Kgoi& g1 = support(i + 1);
        double a1 = X[i + 1] - g1.dxgd - 1;
        double b1 = X[i + 1] - g1.dxgt - 1;
        if (g1.bgd == 0 && g1.bgt == 0) {
            a1 -= 100;
            b1 -= 100;
        }
        const double start = std::max(a, b);
        const double end = std::min(a1, b1);
        at[3 * i] = start;
        at[3 * i + 1] = start + (end - start) / 2;
        at[3 * i + 2] = end;
    }

    std::vector<kp::KMCThep> sec(3 * n);
    for (std::size_t q = 0; q < sec.size(); ++q) {
        kp::KMCThep& m = sec[q];
        const double x = at[q];
        m.theptrenmc = barsAt(st, beam.ThepTren, x);
        m.stheptren = static_cast<int>(m.theptrenmc.size());
        m.thepduoimc = barsAt(st, beam.ThepDuoi, x);
        m.sthepduoi = static_cast<int>(m.thepduoimc.size());
        m.ThepCauTao = -1;
        const std::vector<int> side = barsAt(st, beam.ThepCT, x);
        // Only the first side bar entry found at x is kept, limited to 127 because the field is an
        // 8-bit integer; -1 stands for no side bars.
        if (!side.empty()) m.ThepCauTao = static_cast<std::int8_t>(std::min(side.front(), 127));
        bool covered = false;
        for (std::size_t k = 0; k < beam.ThDai.size() && !covered; ++k) {
            const std::optional<double> a = xAt(st, beam.ThDai[k].TDThep[0]);
            const std::optional<double> b = xAt(st, beam.ThDai[k].TDThep[1]);
            // Zone ends are included, so a section exactly where two zones meet takes the one
            // listed first. The stored span is the one in which that zone starts.
            if (a && b && *a <= x && x <= *b) {
                covered = true;
                m.ThepDai = static_cast<int>(k);
                m.Nhip = beam.ThDai[k].TDThep[0].TTNhip;
            }
        }
        if (!covered) {
            HienThongBao("Thông số thép đai sai! Xin kiểm tra lại số liệu.");
            return false;
        }
    }

    auto same = [&](const kp::KMCThep& p, const kp::KMCThep& q) {
        const kp::KThDaiMC& zp = beam.ThDai[static_cast<std::size_t>(p.ThepDai)];
        const kp::KThDaiMC& zq = beam.ThDai[static_cast<std::size_t>(q.ThepDai)];
        // The bar counts are compared before the lists, so SoSanhThepMC always gets an n that fits
        // both. The zone lookups above rely on each section having been given a zone in the loop
        // before.
        return zp.SH == zq.SH && zp.UD == zq.UD && p.stheptren == q.stheptren &&
               SoSanhThepMC(beam.ThepTren, p.stheptren, p.theptrenmc, q.theptrenmc) && p.sthepduoi == q.sthepduoi &&
               SoSanhThepMC(beam.ThepDuoi, p.sthepduoi, p.thepduoimc, q.thepduoimc);
    };
    const int first = st.SoTenMCTiep;
    std::vector<int> num(sec.size());
    for (std::size_t q = 0; q < sec.size(); ++q) num[q] = first + static_cast<int>(q);
    // Equal sections share the number of the first; the numbers after it close the gap left behind.
    for (std::size_t i = 0; i + 1 < sec.size(); ++i)
        for (std::size_t j = i + 1; j < sec.size(); ++j) {
            if (num[i] == num[j] || !same(sec[i], sec[j])) continue;
            num[j] = num[i];
            // Only numbers that do not occur earlier in the list are lowered; a number already
            // shared with an earlier section must stay. Starting from 1 to 6 with the third
            // section equal to the first, the list becomes 1, 2, 1, 3, 4, 5.
            for (std::size_t k = j + 1; k < sec.size(); ++k)
                if (std::find(num.begin(), num.begin() + static_cast<std::ptrdiff_t>(k), num[k]) ==
                    num.begin() + static_cast<std::ptrdiff_t>(k))
                    --num[k];
        }

    beam.GhiTenMC.clear();
    for (std::size_t q = 0; q < sec.size(); ++q) {
        sec[q].tenmc = std::to_string(num[q]);
        beam.GhiTenMC.push_back({num[q], at[q]});
    }
    // mcthep is indexed by number minus first, and each entry is the first section that bears the
    // number. For 1, 2, 1, 3, 4, 5 that makes five entries, and the next beam starts at 6.
    const int M = std::max(first, *std::max_element(num.begin(), num.end()));
    beam.smcthep = M - first + 1;
    beam.mcthep.clear();
    for (int g = 0; g < beam.smcthep; ++g) {
        const auto it = std::find(num.begin(), num.end(), first + g);
        beam.mcthep.push_back(it == num.end() ? kp::KMCThep{} : sec[static_cast<std::size_t>(it - num.begin())]);
    }
    st.SoTenMCTiep = M + 1;
    return true;
}

void VeTenMatCatDam(cad::Document& doc, const TrangThaiVeDam& st, const kp::Kdamlt& beam, double Y0, int tu) {
    const double h = 1.5 * st.CaoChuVe;
    const std::size_t n = std::min(spanCount(st), beam.Nhip.size());
    // The spans' outlines, which the frame draws afterwards: the labels keep out of them and clear of them.
    std::vector<cad::Extents> nhip;
    for (std::size_t i = 0; i < n && i + 1 < st.ToaDoGoi.size(); ++i) {
        const kp::KNhip& sp = beam.Nhip[i];
        cad::Extents x;
        x.add({st.ToaDoGoi[i], Y0 + sp.CanMatDam, 0});
        x.add({st.ToaDoGoi[i + 1], Y0 + sp.CanMatDam - sp.LoaiTietDien.Cao, 0});
        nhip.push_back(x);
    }
    // `ra`: the way away from the beam (-1 below it, +1 above).
    auto label = [&](int n, double x, double y, double ra) {
        // Taken before the text is added, so it is the index of the label itself, which the
        // obstacle search and the final move both refer to.
        const int i = doc.count();
        cad::Entity& e = doc.addText(std::to_string(n) + "|", {x - h / 2, y, 0}, h);
        doc.setLayer(e, "Text");
        e.color = 4;
        auto& t = *e.as<cad::TextData>();
        t.style = "DTHoa";
        t.setAlignmentCodes(24, 6);
        HinhGhiChu f;
        f.chu.push_back(doc.extentsOf(e));
        if (f.chu.back().isEmpty())
            return;
        std::vector<std::pair<double, double>> moves;
        // The first candidate is no move at all, so a label that is already clear stays put; the
        // last one lies ten text heights away from the beam.
        for (int k = 0; k <= 40; ++k)
            moves.emplace_back(0.0, ra * k * st.CaoChuVe / 4);
        VatCanGhiChu o = VatCanTrongBanVe(doc, tu, i);
        o.vung.insert(o.vung.end(), nhip.begin(), nhip.end());
        const auto mv = ChonNuocDiGiua(
            o, st.CaoChuVe,
            [&](double dx, double dy) {
                HinhGhiChu g = f;
                g.dich(dx, dy);
                return g;
            },
            moves);
        if (mv.second != 0)
            cad::moveEntity(doc.item(i), {0, mv.second, 0});
    };
    for (std::size_t i = 0; i < n && 3 * i + 2 < beam.GhiTenMC.size(); ++i) {
        const kp::KNhip& sp = beam.Nhip[i];
        const double y = Y0 + sp.CanMatDam - sp.LoaiTietDien.Cao / 2;
        const kp::KTenMC& m0 = beam.GhiTenMC[3 * i];
        const kp::KTenMC& m1 = beam.GhiTenMC[3 * i + 1];
        const kp::KTenMC& m2 = beam.GhiTenMC[3 * i + 2];
        std::vector<std::pair<int, double>> at;
        // One number through the span needs a single label at the middle section. When the middle
        // matches just one end, its own label is dropped: 1, 1, 2 gives 1 near the start and 2
        // near the end. The numbers 1, 2, 1 still get three labels. The end labels are shifted
        // into the span by 400 and 200, so they do not stand exactly at the cut positions.
        if (m1.TenMC == m0.TenMC && m1.TenMC == m2.TenMC) {
            at = {{m1.TenMC, m1.KC}};
        } else if (m1.TenMC == m0.TenMC || m1.TenMC == m2.TenMC) {
            at = {{m0.TenMC, m0.KC + 400}, {m2.TenMC, m2.KC - 200}};
        } else {
            at = {{m0.TenMC, m0.KC + 400}, {m1.TenMC, m1.KC}, {m2.TenMC, m2.KC - 200}};
        }
        for (const auto& [number, x] : at) {
            label(number, x, y - st.LechKyHieuMatCat - st.DYCheoDocVe - 2 * h, -1);
            label(number, x, y + st.LechKyHieuMatCat + st.DYCheoDocVe + h, 1);
        }
    }
}

} // namespace kp::drawing
