#pragma once
// What the beam arrangement tests share: the arrangement dialog's initial values, and the area the bars
// passing over a section carry.

#include "drawing/arrangement/BarArea.h"
#include "shared/detailing/KThepDC.h"
#include "shared/detailing/KThongSoVe.h"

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

} // namespace kp::drawing
