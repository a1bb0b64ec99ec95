#pragma once
// What the beam arrangement tests share: the arrangement dialog's initial values, and the area the bars
// passing over a section carry.

#include "drawing/arrangement/BarArea.h"
#include "shared/detailing/KThepDC.h"
#include "shared/detailing/KThongSoVe.h"
#include "shared/detailing/Kdamlt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kp::drawing {

// The arrangement dialog's initial values.
inline KThietKeDam beamDialogDefaults() {
    KThietKeDam p;
    p.LMinThepDai = 2500;
    p.LMinThepChinh = 2000;
    p.DKThepMax = 28;
    p.DKThepMin = 16;
    p.DKThepNguoiDungChon = 16;
    p.DkThepDai = 8;
    p.DKThepCauTao = 16;
    p.HeSoTangThep = 1;
    p.HeSoTangThepDuoi = 1;
    p.UDai1 = 100;
    p.UDai2 = 200;
    p.CCaoBtriThepCT = 700;
    p.DKGiaCuong = 8;
    p.UGiaCuong = 50;
    p.SoThanhGC = 4;
    return p;
}

// The first standard bar diameter at least d, mm (40 past every one): how the arrangement takes a diameter limit.
inline int standardDiameter(int d) {
    static constexpr int kStandard[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40};
    for (const int s : kStandard)
        if (s >= d)
            return s;
    return 40;
}

// The area of the bars of `bars` that pass over position `x` of span `span` (counted from 1), ends included.
inline double barsCarriedAt(const std::vector<KThepDC>& bars, int span, double x) {
    double area = 0;
    for (const KThepDC& b : bars) {
        const bool after = b.TDThep[0].TTNhip < span || (b.TDThep[0].TTNhip == span && b.TDThep[0].TD <= x);
        const bool before = b.TDThep[1].TTNhip > span || (b.TDThep[1].TTNhip == span && b.TDThep[1].TD >= x);
        if (after && before)
            area += b.ST * barArea(b.DK);
    }
    return area;
}

// The diameters of the bars of layer `layer` of `bars` that pass over position `x` of span `span`, one entry
// per bar.
inline std::vector<int> layerBarsAt(const std::vector<KThepDC>& bars, int span, double x, int layer) {
    std::vector<int> out;
    for (const KThepDC& b : bars) {
        const bool after = b.TDThep[0].TTNhip < span || (b.TDThep[0].TTNhip == span && b.TDThep[0].TD <= x);
        const bool before = b.TDThep[1].TTNhip > span || (b.TDThep[1].TTNhip == span && b.TDThep[1].TD >= x);
        if (after && before && b.Lop == layer)
            out.insert(out.end(), static_cast<std::size_t>(b.ST), b.DK);
    }
    return out;
}

// A beam laid out along one line for the checks of its bars: the start of every span and the faces between which
// its bars are read, mm from the first support point of the beam. A face is the inner face of the support's upper
// or lower column, whichever reaches further into the span; a free end (a support without width) is read at the
// cover, where the bars end.
struct BeamLine {
    std::vector<double> start, face0, face1;

    explicit BeamLine(const Kdamlt& d) {
        double at = 0;
        for (std::size_t i = 0; i < d.Nhip.size(); ++i) {
            const KNhip& n = d.Nhip[i];
            const Kgoi g0 = i < d.Goi.size() ? d.Goi[i] : Kgoi{};
            const Kgoi g1 = i + 1 < d.Goi.size() ? d.Goi[i + 1] : Kgoi{};
            const bool free0 = g0.bgt <= 0 && g0.bgd <= 0;
            const bool free1 = g1.bgt <= 0 && g1.bgd <= 0;
            start.push_back(at);
            face0.push_back(at + (free0 ? d.LopBVDam : std::max(g0.bgt - g0.dxgt, g0.bgd - g0.dxgd)));
            face1.push_back(at + n.ChieuDaiNhip - (free1 ? d.LopBVDam : std::max(g1.dxgt, g1.dxgd)));
            at += n.ChieuDaiNhip;
        }
    }
    double at(int span, double x) const { return start[static_cast<std::size_t>(span - 1)] + x; }
    // Position x of span `span` (from 1) taken between the span's faces.
    double station(int span, double x) const {
        const std::size_t i = static_cast<std::size_t>(span - 1);
        return std::clamp(at(span, x), face0[i], std::max(face0[i], face1[i]));
    }
    // Whether an end at x of span `span` is cut inside the span, clear of its supports and free ends.
    bool inside(int span, double x) const {
        const std::size_t i = static_cast<std::size_t>(span - 1);
        const double p = at(span, x);
        return p > face0[i] + 1 && p < face1[i] - 1;
    }
};

// The area of the bars of `bars` that carry their force at position p along `line`: the bars over p whose ends
// inside a span lie at least 20 d past p (the extension of a cut bar past the section that needs it).
inline double developedAt(const BeamLine& line, const std::vector<KThepDC>& bars, double p) {
    double area = 0;
    for (const KThepDC& b : bars) {
        if (b.TDThep[0].TTNhip < 1 || b.TDThep[1].TTNhip < 1)
            continue;
        const double s = line.at(b.TDThep[0].TTNhip, b.TDThep[0].TD);
        const double e = line.at(b.TDThep[1].TTNhip, b.TDThep[1].TD);
        const double w = 20.0 * b.DK - 1e-6;
        if (s > p || e < p)
            continue;
        if (line.inside(b.TDThep[0].TTNhip, b.TDThep[0].TD) && p - s < w)
            continue;
        if (line.inside(b.TDThep[1].TTNhip, b.TDThep[1].TD) && e - p < w)
            continue;
        area += b.ST * barArea(b.DK);
    }
    return area;
}

} // namespace kp::drawing
