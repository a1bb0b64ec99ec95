/*
 * Turns, filters and tests the obstacles that plan labels must avoid, and works out dimension text
 * placed beside its dimension line. A search can narrow the obstacles with VatCanTrongVung, turn
 * them level with a sloping label through XoayVatCan, and reject leaders with DuongCatDuong. For a
 * dimension, ChuKichThuocBenNgoai proposes a text, HopChu measures such a text, and
 * DatChuKichThuoc writes the chosen one into the dimension. No state is kept between calls, and
 * DatChuKichThuoc alone changes an argument.
 */
#include "drawing/services/ChoNhanMatBang.h"

#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>

namespace kp::drawing {

namespace {

// Turns points by minus the angle whose cosine and sine are c and s, keeping (x0, y0) fixed. For
// 90 degrees (c = 0, s = 1) the point (x0, y0 + 1) goes to (x0 + 1, y0), so what read upwards now
// reads level.
struct Xoay {
    double x0, y0, c, s;
    cad::Point3 operator()(double x, double y) const {
        const double dx = x - x0, dy = y - y0;
        return {x0 + c * dx + s * dy, y0 - s * dx + c * dy, 0};
    }
    // All four corners are needed, since after a turn any of them can be the extreme one. The
    // result can exceed the turned shape: a unit square at 45 degrees gets a box about 1.41 wide,
    // which errs towards keeping labels away.
    cad::Extents hop(const cad::Extents& b) const {
        cad::Extents out;
        for (const double x : {b.min.x, b.max.x})
            for (const double y : {b.min.y, b.max.y}) out.add((*this)(x, y));
        return out;
    }
    HinhGhiChu::Tron tron(const HinhGhiChu::Tron& t) const {
        const cad::Point3 p = (*this)(t.x, t.y);
        return {p.x, p.y, t.r};
    }
};

// Whether the segments a-b and p-q share a point.
bool catNhau(const HinhGhiChu::Doan& a, const HinhGhiChu::Doan& p) {
    // Cross product of o-a and o-b: positive when b lies left of the direction o to a, negative
    // when right, zero when the three points are in line.
    const auto cheo = [](double ox, double oy, double ax, double ay, double bx, double by) {
        return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
    };
    const double d1 = cheo(p.x1, p.y1, p.x2, p.y2, a.x1, a.y1), d2 = cheo(p.x1, p.y1, p.x2, p.y2, a.x2, a.y2);
    const double d3 = cheo(a.x1, a.y1, a.x2, a.y2, p.x1, p.y1), d4 = cheo(a.x1, a.y1, a.x2, a.y2, p.x2, p.y2);
    const auto trongDoan = [](double ax, double ay, double bx, double by, double x, double y) {
        return std::min(ax, bx) - 1e-9 <= x && x <= std::max(ax, bx) + 1e-9 && std::min(ay, by) - 1e-9 <= y &&
               y <= std::max(ay, by) + 1e-9;
    };
    // A proper crossing: the ends of each segment lie strictly on opposite sides of the other.
    // Both halves are needed, as one segment may straddle the other's endless line well beyond its
    // ends.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero product puts an end on the other's endless line, so trongDoan must still confirm that
    // it lies within the segment. This catches touching ends and overlapping segments in line,
    // which the strict test above misses.
    return (d1 == 0 && trongDoan(p.x1, p.y1, p.x2, p.y2, a.x1, a.y1)) ||
           (d2 == 0 && trongDoan(p.x1, p.y1, p.x2, p.y2, a.x2, a.y2)) ||
           (d3 == 0 && trongDoan(a.x1, a.y1, a.x2, a.y2, p.x1, p.y1)) ||
           (d4 == 0 && trongDoan(a.x1, a.y1, a.x2, a.y2, p.x2, p.y2));
}

} // namespace

VatCanGhiChu XoayVatCan(const VatCanGhiChu& o, double x0, double y0, double goc) {
    const Xoay r{x0, y0, std::cos(goc), std::sin(goc)};
    VatCanGhiChu out;
    for (const VatCanGhiChu::Chu& t : o.chu) out.chu.push_back({r.hop(t.box), t.h});
    for (const auto& t : o.bong) out.bong.push_back(r.tron(t));
    for (const auto& t : o.dia) out.dia.push_back(r.tron(t));
    for (const auto& t : o.vongTron) out.vongTron.push_back(r.tron(t));
    for (const cad::Extents& v : o.vung) out.vung.push_back(r.hop(v));
    for (const HinhGhiChu::Doan& d : o.duong) {
        const cad::Point3 a = r(d.x1, d.y1), b = r(d.x2, d.y2);
        out.duong.push_back({a.x, a.y, b.x, b.y});
    }
    return out;
}

bool DuongCatDuong(const std::vector<HinhGhiChu::Doan>& doan, const VatCanGhiChu& o) {
    for (std::size_t k = 0; k < doan.size(); ++k) {
        HinhGhiChu::Doan d = doan[k];
        if (k == 0) {
            // Past its first point by a hair.
            const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
            // The shift is a ten-thousandth of the segment, so a 1000 long leg starts 0.1 further
            // on. Later segments keep their full length, because touching a line there counts as a
            // crossing.
            d.x1 += 1e-4 * dx;
            d.y1 += 1e-4 * dy;
        }
        for (const HinhGhiChu::Doan& p : o.duong) {
            // Cheap rejection by bounding boxes. The comparisons are strict, so boxes that merely
            // touch still go on to the exact test.
            if (std::max(p.x1, p.x2) < std::min(d.x1, d.x2) || std::max(d.x1, d.x2) < std::min(p.x1, p.x2) ||
                std::max(p.y1, p.y2) < std::min(d.y1, d.y2) || std::max(d.y1, d.y2) < std::min(p.y1, p.y2))
                continue;
            if (catNhau(d, p)) return true;
        }
    }
    return false;
}

cad::Extents HopChu(const cad::Document& doc, const cad::TextData& t) {
    cad::Extents x;
    for (const cad::Point3& c : cad::textCorners(cad::textFrame(t, doc))) x.add(c);
    return x;
}

cad::TextData ChuKichThuocBenNgoai(const cad::Document& doc, const cad::DimensionData& d, bool sauDiemDau,
                                   bool xoay) {
    const cad::DimensionLayout l = cad::layoutDimension(d, doc.dimStyleOf(d));
    cad::TextData t = l.text;
    if (l.lines.empty()) return t;
    const cad::LineData& line = l.lines.back();
    const cad::Point3 q1 = line.start, q2 = line.end;
    const double span = std::hypot(q2.x - q1.x, q2.y - q1.y);
    // Also true for a span that is not a number; going on would divide by zero or spread the bad
    // value. The text then stays where the layout put it.
    if (!(span > 0)) return t;
    const cad::Point3 end = sauDiemDau ? q1 : q2;
    // Unit vector along the dimension line, pointing out of the span at the chosen end: from q2 to
    // q1 for the first point, otherwise from q1 to q2.
    const double ux = (sauDiemDau ? q1.x - q2.x : q2.x - q1.x) / span;
    const double uy = (sauDiemDau ? q1.y - q2.y : q2.y - q1.y) / span;
    const double gap = l.arrowSize + 0.25 * l.text.height;
    if (xoay) {
        double a = std::atan2(ux, -uy); // across the line, read left to right or upwards
        // Brings the angle between -90 degrees (excluded) and 90 (included), so the text is never
        // upside down. A line running straight up gives 180 degrees, which becomes 0; one running
        // left gives -90, which becomes 90. The 1e-9 keeps rounding from flipping text at the
        // limits.
        if (a > cad::kPi / 2 + 1e-9) a -= cad::kPi;
        if (a <= -cad::kPi / 2 + 1e-9) a += cad::kPi;
        // The text is centred on this point, so half its height reaches back towards the arrow;
        // 0.6 of a height leaves a tenth beyond the gap.
        const double r = gap + 0.6 * l.text.height;
        t.rotation = a;
        t.position = {end.x + ux * r, end.y + uy * r, 0};
        t.hAlign = cad::TextHAlign::Center;
        t.vAlign = cad::TextVAlign::Middle;
        return t;
    }
    // The layout text's offset from the middle of the line is carried over to the new place, which
    // preserves its distance from the line.
    const double ox = l.text.position.x - (q1.x + q2.x) / 2, oy = l.text.position.y - (q1.y + q2.y) / 2;
    t.position = {end.x + ux * gap + ox, end.y + uy * gap + oy, 0};
    // Compares the outward direction with the reading direction, so that the text grows away from
    // the arrow. Level text past the left end has ux = -1 and is right-aligned, ending at the gap
    // instead of running back over the dimension.
    const bool forward = ux * std::cos(t.rotation) + uy * std::sin(t.rotation) > 0;
    t.hAlign = forward ? cad::TextHAlign::Left : cad::TextHAlign::Right;
    return t;
}

void DatChuKichThuoc(const cad::Document& doc, cad::DimensionData& d, const cad::TextData& t) {
    const cad::TextFrame f = cad::textFrame(t, doc);
    d.textPosition = f.origin + f.xAxis * (f.width / 2) + f.yAxis * (f.height / 2);
    // Cleared before the layout is computed, so theoDuong is the angle without an override from an
    // earlier placing.
    d.textRotation.reset();
    const double theoDuong = cad::layoutDimension(d, doc.dimStyleOf(d)).text.rotation;
    // The remainder ignores whole turns: angles 360 degrees apart count as equal and store no
    // override.
    if (std::fabs(std::remainder(t.rotation - theoDuong, 2 * cad::kPi)) > 1e-9) d.textRotation = t.rotation;
}

VatCanGhiChu VatCanTrongVung(const VatCanGhiChu& o, const cad::Extents& vung) {
    // True when the boxes overlap or just touch. Obstacles that pass are copied whole, not cut at
    // the edge of vung.
    const auto gap = [&](const cad::Extents& b) {
        return !(b.max.x < vung.min.x || vung.max.x < b.min.x || b.max.y < vung.min.y || vung.max.y < b.min.y);
    };
    // Tests the square around the circle, so a circle near a corner of vung may be kept without
    // reaching it. That costs a needless check later but loses no obstacle.
    const auto tron = [&](const HinhGhiChu::Tron& t) {
        cad::Extents b;
        b.add({t.x - t.r, t.y - t.r, 0});
        b.add({t.x + t.r, t.y + t.r, 0});
        return gap(b);
    };
    VatCanGhiChu out;
    for (const VatCanGhiChu::Chu& t : o.chu)
        if (gap(t.box)) out.chu.push_back(t);
    for (const auto& t : o.bong)
        if (tron(t)) out.bong.push_back(t);
    for (const auto& t : o.dia)
        if (tron(t)) out.dia.push_back(t);
    for (const auto& t : o.vongTron)
        if (tron(t)) out.vongTron.push_back(t);
    for (const cad::Extents& v : o.vung)
        if (gap(v)) out.vung.push_back(v);
    for (const HinhGhiChu::Doan& d : o.duong) {
        cad::Extents b;
        b.add({d.x1, d.y1, 0});
        b.add({d.x2, d.y2, 0});
        if (gap(b)) out.duong.push_back(d);
    }
    return out;
}

} // namespace kp::drawing
