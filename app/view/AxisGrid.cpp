// The architectural grid in the model views: axis and storey lines, bubbles with the axis names, dimension
// chains between main axes and the level marks of the elevations.

#include "app/project/io/ProjectTables.h"
#include "app/view/LabelPlacement.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "shared/model/HangBongTruc.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kp {

namespace {

constexpr double kDimOffset = 1000;  // dimension line beyond the measured points
constexpr double kGap3D = 600;       // edge of the drawing to a 3D leader
constexpr double kLeader = 1600;     // leader length
constexpr double kLineTypeScale = 450;

double mm(double v) { return std::nearbyint(v); }

// The level in metres with its sign: "+3.50", "%%p0.00", "-1.50".
std::string levelText(double zmm) {
    char buf[64];
    const double metres = std::fabs(zmm / 1000.0);
    auto r = std::to_chars(buf, buf + sizeof buf, metres, std::chars_format::fixed, 2);
    const std::string value(buf, r.ptr);
    if (zmm == 0) return "%%p" + value;
    return (zmm > 0 ? "+" : "-") + value;
}

// Draws one grid into one view: the plane views in the view's own two coordinates, the 3D view in space.
class GridPainter {
public:
    GridPainter(TDoHoa& d, ViewControl& vd, const Limittype& g)
        : d(d), vd(vd), doc(vd.document()), m(d.project().model), g(g),
          H(2 * d.project().CongTrinh.CaoChu * d.HS.HSmm), R(0.9 * H) {}

    void plan();
    void elevation(bool xz);
    void space();

private:
    using Axes = std::vector<KTrucKT>;
    static bool drawn(const KTrucKT& a) { return a.HienThi; }
    static bool bubble(const KTrucKT& a) { return a.TrucChinh && a.HienThi; }
    static std::string label(char c, size_t i) { return c + std::to_string(i); }
    std::string storeyLabel(size_t i) const { return "Z" + std::to_string(m.MangTang.size() - 1 - i); }

    cad::Entity& line(cad::Point3 a, cad::Point3 b, bool in3D) {
        return in3D ? d.Lines(vd, a.x, a.y, a.z, b.x, b.y, b.z) : d.Lines(vd, a.x, a.y, b.x, b.y);
    }
    cad::Entity& gridLine(cad::Point3 a, cad::Point3 b, bool in3D, const std::string& lbl, int colour) {
        cad::Entity& e = line(a, b, in3D);
        doc.setLayer(e, "Truc_kien_truc");
        if (colour >= 0) e.color = colour;
        e.label = lbl;
        e.lineTypeScale = kLineTypeScale;
        return e;
    }
    // Leader, circle and name of one axis.
    void drawBubble(const KTrucKT& a, const std::string& lbl, cad::Point3 from, cad::Point3 to, cad::Point3 centre,
                    cad::Point3 text, bool in3D) {
        cad::Entity& l = line(from, to, in3D);
        doc.setLayer(l, "Truc_kien_truc");
        l.color = a.Mau;
        l.label = lbl;
        cad::Entity& c = in3D ? d.Circle(vd, centre.x, centre.y, centre.z, R) : d.Circle(vd, centre.x, centre.y, R);
        doc.setLayer(c, "Truc_kien_truc");
        c.color = a.Mau;
        c.label = lbl;
        if (a.TenKT.empty()) return;
        cad::Entity& t =
            in3D ? d.AddText(vd, a.TenKT, text.x, text.y, text.z, H) : d.AddText(vd, a.TenKT, text.x, text.y, H);
        doc.setLayer(t, "TextKT");
        t.label = lbl;
        auto* td = t.as<cad::TextData>();
        td->style = "DTHoa";
        td->setAlignmentCodes(6, 24);
        td->position = text;
    }
    // The leader length of every axis's bubble in a plan: kLeader for the usual row, 2.5R longer per further row
    // (HangBongTruc, bubbles 2.2R apart), the rows taken on each edge (TraiDuoi) apart. `k`: mm per unit.
    std::vector<double> leaders(const Axes& axes, double k) const {
        std::vector<double> toaDo;
        std::vector<bool> dau, cuoi;
        for (const KTrucKT& a : axes) {
            toaDo.push_back(a.ToaDo * k);
            dau.push_back(bubble(a) && a.TraiDuoi);
            cuoi.push_back(bubble(a) && !a.TraiDuoi);
        }
        const std::vector<int> hangDau = HangBongTruc(toaDo, dau, 2.2 * R);
        const std::vector<int> hangCuoi = HangBongTruc(toaDo, cuoi, 2.2 * R);
        std::vector<double> out(axes.size(), kLeader);
        for (size_t i = 0; i < axes.size(); ++i)
            out[i] = kLeader + std::max({0, hangDau[i], hangCuoi[i]}) * 2.5 * R;
        return out;
    }
    void beginDimensions() {
        doc.setActiveLayer("Dimension");
        TDoHoa::KhoiTaoDimStyle(doc, H);
        doc.setCurrentDimStyle("DIM");
    }
    // One aligned dimension between each main shown axis and the next main shown one; `at` gives the measured
    // point and the dimension-line point of an axis coordinate.
    template <class At> void chain(const Axes& axes, At at) {
        for (size_t i = 0; i < axes.size(); ++i) {
            if (!bubble(axes[i])) continue;
            size_t j = i + 1;
            while (j < axes.size() && !bubble(axes[j])) ++j;
            if (j == axes.size()) break;
            cad::Point3 p1, p2, loc, dummy;
            at(axes[i].ToaDo * d.HS.HSmm, p1, loc);
            at(axes[j].ToaDo * d.HS.HSmm, p2, dummy);
            cad::Entity& e = TDoHoa::AddDimAligned(doc, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, loc.x, loc.y, loc.z);
            doc.setLayer(e, "Dimension");
            vd.repaint();
        }
    }

    TDoHoa& d;
    ViewControl& vd;
    cad::Document& doc;
    const Model& m;
    const Limittype g;
    const double H, R;
};

void GridPainter::plan() {
    const double k = d.HS.HSmm;
    if (d.Viewtruckientruc) {
        if (std::fabs(g.Ymax - g.Ymin) > 1)
            for (size_t i = 0; i < m.MangTrucX.size(); ++i) {
                const KTrucKT& a = m.MangTrucX[i];
                if (!drawn(a)) continue;
                const double x = mm(a.ToaDo * k);
                gridLine({x, g.Ymin, 0}, {x, g.Ymax, 0}, false, label('X', i), a.Mau);
            }
        if (std::fabs(g.Xmax - g.Xmin) > 1)
            for (size_t i = 0; i < m.MangTrucY.size(); ++i) {
                const KTrucKT& a = m.MangTrucY[i];
                if (!drawn(a)) continue;
                const double y = mm(a.ToaDo * k);
                gridLine({g.Xmin, y, 0}, {g.Xmax, y, 0}, false, label('Y', i), a.Mau);
            }
    }
    if (!d.ViewKyHieukientruc) return;
    // Bubbles of axes closer than a bubble are staggered: a further row hangs on a longer leader.
    const std::vector<double> xLeader = leaders(m.MangTrucX, k);
    for (size_t i = 0; i < m.MangTrucX.size(); ++i) {
        const KTrucKT& a = m.MangTrucX[i];
        if (!bubble(a)) continue;
        const double x = a.ToaDo * k;
        const double L = xLeader[i];
        if (a.TraiDuoi)
            drawBubble(a, label('X', i), {x, g.Ymin, 0}, {x, g.Ymin - L, 0}, {x, g.Ymin - L - R, 0},
                       {x + 0.1 * R, g.Ymin - L - 1.5 * R, 0}, false);
        else
            drawBubble(a, label('X', i), {x, g.Ymax, 0}, {x, g.Ymax + L, 0}, {x, g.Ymax + L + R, 0},
                       {x + 0.1 * R, g.Ymax + L + 0.5 * R, 0}, false);
    }
    const std::vector<double> yLeader = leaders(m.MangTrucY, k);
    for (size_t i = 0; i < m.MangTrucY.size(); ++i) {
        const KTrucKT& a = m.MangTrucY[i];
        if (!bubble(a)) continue;
        const double y = a.ToaDo * k;
        const double L = yLeader[i];
        if (a.TraiDuoi)
            drawBubble(a, label('Y', i), {g.Xmin, y, 0}, {g.Xmin - L, y, 0}, {g.Xmin - L - R, y, 0},
                       {g.Xmin - L - 0.9 * R, y - H / 2, 0}, false);
        else
            drawBubble(a, label('Y', i), {g.Xmax, y, 0}, {g.Xmax + L, y, 0}, {g.Xmax + L + R, y, 0},
                       {g.Xmax + L + 0.9 * R, y - H / 2, 0}, false);
    }
    beginDimensions();
    chain(m.MangTrucX, [&](double x, cad::Point3& p, cad::Point3& loc) {
        p = {x, g.Ymin, 0};
        loc = {x, g.Ymin - kDimOffset, 0};
    });
    chain(m.MangTrucY, [&](double y, cad::Point3& p, cad::Point3& loc) {
        p = {g.Xmin, y, 0};
        loc = {g.Xmin - kDimOffset, y, 0};
    });
}

void GridPainter::elevation(bool xz) {
    const double k = d.HS.HSmm;
    const Axes& axes = xz ? m.MangTrucX : m.MangTrucY;
    const char c = xz ? 'X' : 'Y';
    const double hmin = xz ? g.Xmin : g.Ymin, hmax = xz ? g.Xmax : g.Ymax;
    const double xL = hmax + 1.5 * H;
    if (d.Viewtruckientruc) {
        if (std::fabs(g.Zmax - g.Zmin) > 0.001)
            for (size_t i = 0; i < axes.size(); ++i) {
                if (!drawn(axes[i])) continue;
                const double h = mm(axes[i].ToaDo * k);
                gridLine({h, g.Zmin, 0}, {h, g.Zmax, 0}, false, label(c, i), axes[i].Mau);
            }
        if (std::fabs(hmax - hmin) > 0.001)
            for (size_t i = 0; i < m.MangTang.size(); ++i) {
                if (!m.MangTang[i].HienThi) continue;
                const double z = mm(m.MangTang[i].ToaDo * k);
                gridLine({hmin, z, 0}, {hmax, z, 0}, false, storeyLabel(i), -1);
            }
    }
    if (d.ViewKyHieukientruc) {
        // Elevations put every bubble below the drawing, those of axes closer than a bubble staggered as on the
        // plans: one edge, so the rows are taken over all bubbles.
        std::vector<double> toaDo;
        std::vector<bool> ve;
        for (const KTrucKT& a : axes) {
            toaDo.push_back(a.ToaDo * k);
            ve.push_back(bubble(a));
        }
        const std::vector<int> hang = HangBongTruc(toaDo, ve, 2.2 * R);
        for (size_t i = 0; i < axes.size(); ++i) {
            if (!bubble(axes[i])) continue;
            const double h = axes[i].ToaDo * k;
            const double L = kLeader + std::max(0, hang[i]) * 2.5 * R;
            drawBubble(axes[i], label(c, i), {h, g.Zmin, 0}, {h, g.Zmin - L, 0}, {h, g.Zmin - L - R, 0},
                       {h + 0.1 * R, g.Zmin - L - 1.5 * R, 0}, false);
        }
        beginDimensions();
        chain(axes, [&](double h, cad::Point3& p, cad::Point3& loc) {
            p = {h, g.Zmin, 0};
            loc = {h, g.Zmin - kDimOffset, 0};
        });
    }
    // Level marks of the main shown storeys, whatever the two view flags say.
    for (size_t i = 0; i < m.MangTang.size(); ++i) {
        const KTang& t = m.MangTang[i];
        if (!(t.TrucChinh && t.HienThi)) continue;
        const double z = t.ToaDo * k;
        const std::string lbl = storeyLabel(i);
        // Every piece of the mark carries the level tag, so that value texts keep off the whole mark.
        const auto tag = [](cad::Entity& e) { e.xdata.addInt32(kKyHieuCaoDo, 1); };
        cad::Entity& text = d.AddText(vd, levelText(z), xL + H / 8, z + 0.9 * H, H / 2);
        doc.setLayer(text, xz ? "TextKT" : "Dimension");
        text.color = 4;
        text.label = lbl;
        tag(text);
        auto* td = text.as<cad::TextData>();
        td->style = "DTHoa";
        td->setAlignmentCodes(0, 24);
        const double a = 0.4 * H;
        const cad::Point3 marks[][2] = {
            {{xL - 0.75 * H, z, 0}, {xL + 0.75 * H, z, 0}}, {{xL, z, 0}, {xL + a, z + a, 0}},
            {{xL, z, 0}, {xL - a, z + a, 0}},               {{xL + a, z + a, 0}, {xL - a, z + a, 0}},
            {{xL, z, 0}, {xL, z + 1.5 * H, 0}},             {{xL - 0.6 * H, z + 0.8 * H, 0}, {xL + 2.0 * H, z + 0.8 * H, 0}}};
        for (const auto& mk : marks) {
            cad::Entity& l = line(mk[0], mk[1], false);
            doc.setLayer(l, "Truc_kien_truc");
            l.label = lbl;
            tag(l);
        }
        if (cad::Entity* fill = d.P_Lines(vd, {xL, xL, xL - a}, {z, z + a, z + a})) {
            doc.setLayer(*fill, "Hatch");
            fill->color = 0;
            fill->as<cad::PolylineData>()->closed = true;
            fill->fill.style = cad::FillStyle::Solid;
            fill->fill.color = 0;
            tag(*fill);
        }
    }
}

void GridPainter::space() {
    const double k = d.HS.HSmm;
    const Axes& X = m.MangTrucX;
    const Axes& Y = m.MangTrucY;
    const auto& Z = m.MangTang;
    if (d.Viewtruckientruc) {
        auto at = [&](const auto& list, size_t i) { return mm(list[i].ToaDo * k); };
        for (size_t i = 0; i < X.size(); ++i) {
            if (!drawn(X[i])) continue;
            const double x = at(X, i);
            for (size_t s = 0; s < Z.size(); ++s)
                for (size_t j = 0; j + 1 < Y.size(); ++j)
                    gridLine({x, at(Y, j), at(Z, s)}, {x, at(Y, j + 1), at(Z, s)}, true, label('X', i), X[i].Mau);
            for (size_t j = 0; j < Y.size(); ++j) {
                if (!drawn(Y[j])) continue;
                for (size_t s = 0; s + 1 < Z.size(); ++s)
                    gridLine({x, at(Y, j), at(Z, s)}, {x, at(Y, j), at(Z, s + 1)}, true, label('Y', j), Y[j].Mau);
            }
        }
        for (size_t j = 0; j < Y.size(); ++j) {
            if (!drawn(Y[j])) continue;
            const double y = at(Y, j);
            for (size_t s = 0; s < Z.size(); ++s)
                for (size_t i = 0; i + 1 < X.size(); ++i)
                    gridLine({at(X, i), y, at(Z, s)}, {at(X, i + 1), y, at(Z, s)}, true, label('Y', j), Y[j].Mau);
            for (size_t i = 0; i < X.size(); ++i) {
                if (!drawn(X[i])) continue;
                for (size_t s = 0; s + 1 < Z.size(); ++s)
                    gridLine({at(X, i), y, at(Z, s)}, {at(X, i), y, at(Z, s + 1)}, true, label('X', i), X[i].Mau);
            }
        }
    }
    if (d.ViewKyHieukientruc) {
        // Reference lines of the bubbles: a hidden main first axis takes its own coordinate.
        double B = g.Ymin, L = g.Xmin;
        if (!X.empty() && X.front().TrucChinh && !X.front().HienThi) L = X.front().ToaDo * k;
        else if (!Y.empty() && Y.front().TrucChinh && !Y.front().HienThi) B = Y.front().ToaDo * k;
        const double z = g.Zmin;
        // Bubbles of axes closer than a bubble are staggered as on the plans: a further row stands further out.
        const std::vector<double> xLeader = leaders(X, k), yLeader = leaders(Y, k);
        for (size_t i = 0; i < X.size(); ++i) {
            if (!bubble(X[i])) continue;
            const double x = X[i].ToaDo * k;
            const double off = kGap3D + xLeader[i]; // 2200 beyond the reference line in the usual row
            const double Lt = xLeader[i];
            if (X[i].TraiDuoi)
                drawBubble(X[i], label('X', i), {x, g.Ymin - kGap3D, z}, {x, B - off, z}, {x, B - off - R, z},
                           {x + 0.1 * R, B - off - 1.5 * R, z}, true);
            else
                drawBubble(X[i], label('X', i), {x, g.Ymax, z}, {x, g.Ymax + Lt, z}, {x, g.Ymax + Lt + R, z},
                           {x + 0.1 * R, g.Ymax + Lt + 0.5 * R, z}, true);
        }
        for (size_t j = 0; j < Y.size(); ++j) {
            if (!bubble(Y[j])) continue;
            const double y = Y[j].ToaDo * k;
            const double off = kGap3D + yLeader[j];
            const double Lt = yLeader[j];
            if (Y[j].TraiDuoi)
                drawBubble(Y[j], label('Y', j), {g.Xmin - kGap3D, y, z}, {L - off, y, z}, {L - off - R, y, z},
                           {L - off - 0.9 * R, y - H / 2, z}, true);
            else
                drawBubble(Y[j], label('Y', j), {g.Xmax, y, z}, {g.Xmax + Lt, y, z}, {g.Xmax + Lt + R, y, z},
                           {g.Xmax + Lt + 0.9 * R, y - H / 2, z}, true);
        }
        beginDimensions();
        chain(X, [&](double x, cad::Point3& p, cad::Point3& loc) {
            p = {x, B - kGap3D, z};
            loc = {x, B - kLeader, z};
        });
        chain(Y, [&](double y, cad::Point3& p, cad::Point3& loc) {
            p = {L - kGap3D, y, z};
            loc = {L - kLeader, y, z};
        });
    }
    vd.repaint();
}

} // namespace

void TDoHoa::VeTrucKienTruc(ViewControl& vd, const Limittype& GioiHanVe, bool VeTren3d) {
    // The bubbles, names and dimensions take their size from the project's text height, which is given its
    // default first when it is still 0 (as the 3D view of a project just opened finds it): the grid drawn
    // then would have bubbles and names of no size.
    ChieuCaoChu();
    cad::Document& doc = vd.document();
    doc.setCurrentTextStyle("DTHoa");
    doc.setActiveLayer("Truc_kien_truc");
    GridPainter p(*this, vd, GioiHanVe);
    if (VeTren3d) p.space();
    else if (Cp.Plane == "XY") p.plan();
    else if (Cp.Plane == "XZ") p.elevation(true);
    else if (Cp.Plane == "YZ") p.elevation(false);
}

} // namespace kp
