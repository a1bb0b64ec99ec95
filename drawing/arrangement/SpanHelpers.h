#pragma once
// Small lookups on a continuous beam shared by the arrangement steps.

#include "drawing/arrangement/BarArea.h"
#include "drawing/arrangement/BarGroup.h"
#include "drawing/services/LibraryState.h"
#include "shared/detailing/Kdamlt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kp::drawing {

// Support k of the beam (support k at the start of span k, k + 1 at its end); an empty support when the list
// is shorter than the spans need, so that a malformed record reads as free ends rather than out of range.
inline const Kgoi& supportAt(const Kdamlt& Dam, std::size_t k) {
    static const Kgoi none{};
    return k < Dam.Goi.size() ? Dam.Goi[k] : none;
}

// The middle design section of a span with m sections: Round((m - 1) / 2), halves to even (m = 2 gives 0,
// m = 4 gives 2, m = 6 gives 2). m is at least 1.
inline std::size_t middleSection(std::size_t m) {
    const std::size_t twice = m - 1;
    const std::size_t down = twice / 2;
    if (twice % 2 == 0)
        return down;
    return down % 2 == 0 ? down : down + 1;
}

// Position of design section j of a span with m sections, mm from its first support point: the design's own
// position where the span carries one for every section, else evenly from the first support point (j = 0) to
// the second (j = m - 1); a single section lies at mid-span.
inline double viTriMatCat(const KNhip& span, std::size_t j, std::size_t m) {
    if (span.ViTriMC.size() == m && j < m)
        return span.ViTriMC[j];
    if (m <= 1)
        return span.ChieuDaiNhip / 2;
    return span.ChieuDaiNhip * static_cast<double>(j) / static_cast<double>(m - 1);
}

// The faces of span i (counted from 0) of Dam between which its bars are checked, mm from the span's first
// support point: the inner faces of its supports, each the face of the upper or lower column that reaches further
// into the span. At a free end (a support without width, as the tip of a cantilever) the bars end at the cover, and
// the end is read there, as a support is read at its face: the tip asks only its minimum, which the bars reaching
// the cover give.
struct MatKiemTra {
    double first = 0; // first face
    double last = 0;  // last face
};
inline MatKiemTra matKiemTra(const Kdamlt& Dam, std::size_t i) {
    const KNhip& span = Dam.Nhip[i];
    const Kgoi& first = supportAt(Dam, i);
    const Kgoi& next = supportAt(Dam, i + 1);
    const auto free = [](const Kgoi& g) { return g.bgt <= 0 && g.bgd <= 0; };
    MatKiemTra f;
    f.first = free(first) ? Dam.LopBVDam : std::max(first.bgt - first.dxgt, first.bgd - first.dxgd);
    f.last = span.ChieuDaiNhip - (free(next) ? Dam.LopBVDam : std::max(next.dxgt, next.dxgd));
    return f;
}

// The position at which the bars of span i (counted from 0) of Dam are checked against design section j of m,
// mm from the span's first support point: the section's position (viTriMatCat), taken at the face of a support
// that covers it (matKiemTra). A design section at a support point lies inside the support, or beyond it where the
// support stands to one side of its point (a column flush with the building's edge), where the bars may already
// have ended; the bars carry the support's moment into the span from the face on.
inline double viTriKiemTra(const Kdamlt& Dam, std::size_t i, std::size_t j, std::size_t m) {
    const double x = viTriMatCat(Dam.Nhip[i], j, m);
    const MatKiemTra f = matKiemTra(Dam, i);
    if (f.first > f.last)
        return x;
    return std::clamp(x, f.first, f.last);
}

// The longest member of which the design keeps one area per face (its largest over its stations) instead of one
// per station, mm.
inline constexpr double kDaiThanhMotGiaTri = 1500;

// Whether design section j of span i (counted from 0) of Dam, on the top or the bottom face, is the free end of a
// span of the length the design keeps one area for, every section of that face asking that one area: a
// cantilever's largest demand, which acts at its root, not at its tip, where the moment vanishes. Such a section
// asks no more than the bars reaching the cover give, and is neither sized for nor checked. A free end is a
// support without width, as matKiemTra reads it.
inline bool dauTuDoMotGiaTri(const Kdamlt& Dam, std::size_t i, std::size_t j, bool top) {
    const KNhip& span = Dam.Nhip[i];
    const std::vector<double>& need = top ? span.DTThepMCTren : span.DTThepMCDuoi;
    const std::size_t m = need.size();
    if (m < 2 || span.ChieuDaiNhip > kDaiThanhMotGiaTri + 0.5 || !(need[0] > 0))
        return false;
    for (const double a : need)
        if (std::abs(a - need[0]) > 1e-9)
            return false;
    const auto free = [](const Kgoi& g) { return g.bgt <= 0 && g.bgd <= 0; };
    return (j == 0 && free(supportAt(Dam, i))) || (j == m - 1 && free(supportAt(Dam, i + 1)));
}

// How far a bar of diameter d (mm) runs past a section before it is counted there, mm: a bar cut inside a span
// runs past the section where it is no longer needed by the extension w of TCVN 5574-91 (after SNiP 2.03.01-84),
// which is never less than 20 d; the arrangement has no shear figures to work w out beyond that least value.
inline double doanKeoDaiQuaMatCat(int d) {
    return 20.0 * d;
}

// Positions along a whole beam: the distance from the first support point of its first span, mm.
class ViTriDoc {
public:
    explicit ViTriDoc(const Kdamlt& Dam) {
        double at = 0;
        for (const KNhip& n : Dam.Nhip) {
            m_start.push_back(at);
            at += n.ChieuDaiNhip;
        }
        for (std::size_t i = 0; i < Dam.Nhip.size(); ++i) {
            const MatKiemTra f = matKiemTra(Dam, i);
            m_faces.push_back({m_start[i] + f.first, m_start[i] + f.last});
        }
    }
    // Position x of span `span` (counted from 1); spans outside the beam read as its first.
    double at(int span, double x) const {
        const std::size_t i = span >= 1 && static_cast<std::size_t>(span) <= m_start.size()
                                  ? static_cast<std::size_t>(span - 1)
                                  : 0;
        return (m_start.empty() ? 0 : m_start[i]) + x;
    }
    // Whether a bar end at position x of span `span` is cut inside that span, between its faces (more than 1 mm
    // inside): it develops its force only over its length from there. An end at or past a face lies in a support
    // (anchored there by its straight length or its leg) or at a free end.
    bool cutInside(int span, double x) const {
        if (span < 1 || static_cast<std::size_t>(span) > m_faces.size())
            return false;
        const auto& f = m_faces[static_cast<std::size_t>(span - 1)];
        const double p = at(span, x);
        return p > f.first + 1 && p < f.last - 1;
    }

private:
    std::vector<double> m_start;
    std::vector<MatKiemTra> m_faces; // of every span, along the beam
};

// The area of the bars of `bars` that carry their force at position x (mm from the first support point) of span i
// (counted from 0) of the beam `along` measures, mm2: the bars over it whose ends cut inside a span lie at least
// doanKeoDaiQuaMatCat past it. A bar that ends on the section, or just past it, is not yet developed there.
inline double dienTichThepNeoQua(const ViTriDoc& along, const std::vector<KThepDC>& bars, std::size_t i, double x) {
    const int span = static_cast<int>(i) + 1;
    const double p = along.at(span, x);
    double area = 0;
    for (const KThepDC& b : bars) {
        const auto& s = b.TDThep[0];
        const auto& e = b.TDThep[1];
        if (s.TTNhip < 1 || e.TTNhip < 1)
            continue;
        const double ps = along.at(s.TTNhip, s.TD);
        const double pe = along.at(e.TTNhip, e.TD);
        if (ps > p + 1e-9 || pe < p - 1e-9)
            continue;
        const double w = doanKeoDaiQuaMatCat(b.DK) - 1e-6;
        if (along.cutInside(s.TTNhip, s.TD) && p - ps < w)
            continue;
        if (along.cutInside(e.TTNhip, e.TD) && pe - p < w)
            continue;
        area += b.ST * barArea(b.DK);
    }
    return area;
}

// The least clear distance between neighbouring longitudinal bars of one layer, mm, for bars of diameter d
// (mm) laid horizontally when the concrete is placed, by TCVN 5574-91 §8 (constructive requirements, the clear
// distance between longitudinal bars; the rule of SNiP 2.03.01-84 §5.12 that it follows): bottom bars at
// least d and 25 mm, top bars at least 1.5 d and 30 mm. The program's own spacing `preferred` (mm,
// LibraryState::KhoangHoThep, with which the top bars of a layer are counted) is kept where it is wider.
inline double khoangHoToiThieu(int d, bool top, double preferred) {
    const double code = top ? std::max(30.0, 1.5 * d) : std::max(25.0, static_cast<double>(d));
    return std::max(code, preferred);
}

// Where the bars of the two sides of a support at which the beam's top (or bottom) face steps by `step` mm end
// inside it, for bars of diameter up to d (mm, the largest of that face of the beam): each side's bars run to the
// support's far face, crossing the other side's, when the step keeps the two sets a layer apart; a smaller step
// would put them side by side in one layer across the support, so each side's bars then end short of the
// support's middle, their legs one bar and one clear distance apart. Returns how far short of the middle a bar
// ends (0: at the far face as usual).
inline double lechTaiBac(double step, int d, bool top) {
    const double pitch = d + khoangHoToiThieu(d, top, 0);
    return std::abs(step) > 0.0001 && std::abs(step) < pitch ? pitch / 2 : 0.0;
}

// The largest bar diameter of the stored sections of one face (top or bottom) of Dam, mm.
inline int duongKinhLonNhat(const Kdamlt& Dam, bool top) {
    int d = 0;
    for (const KNhip& n : Dam.Nhip)
        for (const KMatCatBoTriThep& s : top ? n.MatCatThepNhip_ThepTren : n.MatCatThepNhip_ThepDuoi)
            for (int g = 0; g < kSoNhomThep; ++g)
                if (g == 0 || barGroup(s, g).present)
                    d = std::max<int>(d, barGroup(s, g).diameter);
    return d;
}

// The stirrup diameter a span's bars sit inside, mm: the largest of the beam's own, the design results'
// (state.DKDaiCSDL, the span's DKDaiTK) and 6.
inline int duongKinhDaiNhip(const LibraryState& state, const Kdamlt& Dam, const KNhip& span) {
    return std::max({6, static_cast<int>(Dam.ThongSoThietKe.DkThepDai), static_cast<int>(state.DKDaiCSDL),
                     static_cast<int>(span.DKDaiTK)});
}

// The width between the stirrup legs of a span, mm: its width less the cover and the stirrup on both sides.
inline double beRongTrongDai(const LibraryState& state, const Kdamlt& Dam, const KNhip& span) {
    return span.LoaiTietDien.Rong - 2 * Dam.LopBVDam - 2 * duongKinhDaiNhip(state, Dam, span);
}

// Bars of diameter d (mm) that a layer of clear width b (mm, inside the stirrups) holds, 1 to 5 (a layer of the
// templates holds at most five): n bars need n d + (n - 1) s, s the least clear distance (top bars at `preferred`,
// LibraryState::KhoangHoThep, where that is wider, as they have always been counted). Every layer holds its corner
// pair, so where that spacing counts one bar but two keep the code's clear distance, the layer holds two.
inline std::uint8_t soThanhMotLopBeRong(double b, int d, bool top, double preferred) {
    const auto fit = [&](double s) { return std::floor((b + s) / (d + s) + 1e-9); };
    double n = fit(khoangHoToiThieu(d, top, preferred));
    if (n < 2 && fit(khoangHoToiThieu(d, top, 0)) >= 2)
        n = 2;
    return static_cast<std::uint8_t>(std::clamp(n, 1.0, 5.0));
}

// Whether a layer of clear width b (mm) holds the corner pair of diameter d (mm) at the code's clear distance of
// its face: the least a layer of the templates lays.
inline bool capVuaBeRong(double b, int d, bool top) {
    return 2.0 * d + khoangHoToiThieu(d, top, 0) <= b + 1e-9;
}

// The narrowest width inside the stirrups over the spans of the beam, mm (0 without spans).
inline double beRongTrongDaiNhoNhat(const LibraryState& state, const Kdamlt& Dam) {
    double b = Dam.Nhip.empty() ? 0 : beRongTrongDai(state, Dam, Dam.Nhip.front());
    for (const KNhip& span : Dam.Nhip)
        b = std::min(b, beRongTrongDai(state, Dam, span));
    return b;
}

// Bars of diameter d (mm) that one layer of the beam holds, 1 to 5 (soThanhMotLopBeRong; top bars at KhoangHoThep
// where that is wider); the narrowest span governs, as the bars of one template run through them all. 5 without
// spans.
inline std::uint8_t soThanhMotLopDam(const LibraryState& state, const Kdamlt& Dam, int d, bool top) {
    if (Dam.Nhip.empty())
        return 5;
    return soThanhMotLopBeRong(beRongTrongDaiNhoNhat(state, Dam), d, top, top ? state.KhoangHoThep : 0);
}

} // namespace kp::drawing
