#include "drawing/columns/GhiChuMatCat.h"

#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kp::drawing {
namespace {

constexpr const char* kLopChu = "Text";
constexpr int kMauDuongDan = 4;
constexpr int kMauChu = 2;
constexpr int kMauCham = 6;

double tanDo(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

// Horizontal offset of a leg rising by r at the angle f: cot(f)·|r|, to the left.
double doLech(double r, double f) { return r > 0 ? tanDo(90 - f) * r : tanDo(90 + f) * r; }

// Placements of a text about its point: centred on it (baseline), starting at it, ending at it (bottom).
enum class ViTriChu { Giua, TuDiem, DenDiem };

// The extents of a text not yet drawn.
cad::Extents hopChu(const TrangThaiMatCat& st, const cad::TextData& t) {
    cad::Entity probe;
    probe.data = t;
    return st.doc.extentsOf(probe);
}

// The widest a centred text (a mark or an axis name in its bubble of radius h) may be: a fifth of the text
// height clear of the bubble's sides.
constexpr double kRongTrongBong = 1.4;

// The text of a callout, as `chu` writes it. A centred text wider than its bubble allows is narrowed.
cad::TextData duLieuChu(const TrangThaiMatCat& st, const std::string& text, double x, double y, ViTriChu where,
                        double rotation = 0) {
    cad::TextData t;
    t.text = text;
    t.position = {x, y, 0};
    t.height = st.h;
    t.style = "DTThuong";
    t.rotation = rotation;
    switch (where) {
    case ViTriChu::Giua: t.setAlignmentCodes(24, 6); break;
    case ViTriChu::TuDiem: t.setAlignmentCodes(8, 0); break;
    case ViTriChu::DenDiem: t.setAlignmentCodes(8, 2); break;
    }
    if (where == ViTriChu::Giua) {
        const cad::Extents x0 = hopChu(st, t);
        const double w = x0.isEmpty() ? 0 : x0.max.x - x0.min.x;
        if (w > kRongTrongBong * st.h) t.widthFactor *= kRongTrongBong * st.h / w;
    }
    return t;
}

cad::Entity& chu(TrangThaiMatCat& st, const std::string& text, double x, double y, ViTriChu where, int colour,
                 double rotation = 0) {
    cad::Entity& e = cLenhVe::AddText3D(st.doc, text, x, y, st.h);
    st.doc.setLayer(e, kLopChu);
    e.color = colour;
    *e.as<cad::TextData>() = duLieuChu(st, text, x, y, where, rotation);
    return e;
}

void duong(TrangThaiMatCat& st, double x1, double y1, double x2, double y2) {
    cad::Entity& e = cLenhVe::AddLine3D(st.doc, x1, y1, 0, x2, y2, 0);
    st.doc.setLayer(e, kLopChu);
    e.color = kMauDuongDan;
}

void daGiac(TrangThaiMatCat& st, const std::vector<double>& X, const std::vector<double>& Y) {
    if (cad::Entity* e = cLenhVe::AddPolyline2D(st.doc, X, Y)) {
        st.doc.setLayer(*e, kLopChu);
        e->color = kMauDuongDan;
    }
}

void vongTron(TrangThaiMatCat& st, double x, double y) {
    cad::Entity& e = cLenhVe::AddCircle2D(st.doc, x, y, st.h);
    st.doc.setLayer(e, kLopChu);
    e.color = kMauDuongDan;
}

// The bubble whose centre is (cx, cy) with the mark in it, and the label starting at (lx, ly).
void bongVaNhan(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double cx, double cy,
                double lx, double ly) {
    vongTron(st, cx, cy);
    chu(st, mark, cx, cy - st.h / 2, ViTriChu::Giua, kMauChu);
    chu(st, label, lx, ly, ViTriChu::TuDiem, kMauChu);
}

// The length of `label` written at the callouts' height and style (its width when read).
double doDaiNhan(const TrangThaiMatCat& st, const std::string& label) {
    cad::Entity probe;
    cad::TextData t;
    t.text = label;
    t.height = st.h;
    t.style = "DTThuong";
    probe.data = t;
    const cad::Extents x = st.doc.extentsOf(probe);
    return x.isEmpty() ? 0.0 : x.max.x - x.min.x;
}

// The leg of a bent leader reaches past the label written along it, so that the mark's bubble at its end
// stays clear of the label.
double doiCaoGapDung(double h, double labelLength, double R) {
    const double can = labelLength + h / 2;
    return R < 0 ? std::min(R, -can) : std::max(R, can);
}

void gapDung(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0, double L,
             double R, bool tick) {
    R = doiCaoGapDung(st.h, doDaiNhan(st, label), R);
    daGiac(st, {x0, x0 + L, x0 + L}, {y0, y0, y0 - R});
    if (R < 0) {
        vongTron(st, x0 + L, y0 - R + st.h);
        chu(st, mark, x0 + L, y0 - R + st.h / 2, ViTriChu::Giua, kMauChu);
        chu(st, label, x0 + L, y0 + st.h / 4, ViTriChu::TuDiem, kMauChu, std::numbers::pi / 2);
    } else {
        vongTron(st, x0 + L, y0 - R - st.h);
        chu(st, mark, x0 + L, y0 - R - 1.5 * st.h, ViTriChu::Giua, kMauChu);
        if (tick) duong(st, x0, y0 + 1.25 * st.h, x0, y0);
        chu(st, label, x0 + L, y0 - st.h / 4, ViTriChu::DenDiem, kMauChu, std::numbers::pi / 2);
    }
}

} // namespace

// ---- Room for callouts

namespace {

constexpr double kKhoangTrong = 0.2; // clear space around a callout's texts and leaders, in text heights

// The gap between two boxes (negative when they overlap), the larger of the two directions.
double khoangCach(const cad::Extents& a, const cad::Extents& b) {
    const double dx = std::max(b.min.x - a.max.x, a.min.x - b.max.x);
    const double dy = std::max(b.min.y - a.max.y, a.min.y - b.max.y);
    return std::max(dx, dy);
}

cad::Extents noRong(const cad::Extents& x, double by) {
    cad::Extents g = x;
    g.min.x -= by;
    g.min.y -= by;
    g.max.x += by;
    g.max.y += by;
    return g;
}

// Whether the segment meets the box (Liang-Barsky clipping).
bool doanCatHop(const HinhGhiChu::Doan& s, const cad::Extents& x) {
    double t0 = 0;
    double t1 = 1;
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 - x.min.x, x.max.x - s.x1, s.y1 - x.min.y, x.max.y - s.y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

// The distance from (x, y) to the segment.
double khoangCachDoan(const HinhGhiChu::Doan& s, double x, double y) {
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y);
}

// The distance from a circle's centre to the nearest point of a box (0 inside it).
double khoangCachTamHop(const HinhGhiChu::Tron& c, const cad::Extents& x) {
    return std::hypot(c.x - std::clamp(c.x, x.min.x, x.max.x), c.y - std::clamp(c.y, x.min.y, x.max.y));
}

cad::Extents hopTron(const HinhGhiChu::Tron& c) {
    cad::Extents x;
    x.add({c.x - c.r, c.y - c.r, 0});
    x.add({c.x + c.r, c.y + c.r, 0});
    return x;
}

cad::Extents hopDoan(const HinhGhiChu::Doan& s) {
    cad::Extents x;
    x.add({s.x1, s.y1, 0});
    x.add({s.x2, s.y2, 0});
    return x;
}

bool giao(const cad::Extents& a, const cad::Extents& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// The obstacles of `o` that lie within `vung`.
VatCanGhiChu trongVung(const VatCanGhiChu& o, const cad::Extents& vung) {
    VatCanGhiChu out;
    for (const auto& c : o.chu)
        if (giao(c.box, vung)) out.chu.push_back(c);
    for (const auto& c : o.bong)
        if (giao(hopTron(c), vung)) out.bong.push_back(c);
    for (const auto& c : o.dia)
        if (giao(hopTron(c), vung)) out.dia.push_back(c);
    for (const auto& c : o.vongTron)
        if (giao(hopTron(c), vung)) out.vongTron.push_back(c);
    for (const auto& v : o.vung)
        if (giao(v, vung)) out.vung.push_back(v);
    for (const auto& d : o.duong)
        if (giao(hopDoan(d), vung)) out.duong.push_back(d);
    return out;
}

} // namespace

void HinhGhiChu::them(const HinhGhiChu& other) {
    chu.insert(chu.end(), other.chu.begin(), other.chu.end());
    bong.insert(bong.end(), other.bong.begin(), other.bong.end());
    duong.insert(duong.end(), other.duong.begin(), other.duong.end());
    chan.insert(chan.end(), other.chan.begin(), other.chan.end());
}

void HinhGhiChu::duongGap(const std::vector<double>& X, const std::vector<double>& Y) {
    for (size_t i = 1; i < X.size() && i < Y.size(); ++i) duong.push_back({X[i - 1], Y[i - 1], X[i], Y[i]});
}

void HinhGhiChu::dich(double dx, double dy) {
    for (cad::Extents& c : chu) {
        c.min.x += dx;
        c.max.x += dx;
        c.min.y += dy;
        c.max.y += dy;
    }
    for (Tron& t : bong) {
        t.x += dx;
        t.y += dy;
    }
    for (auto* list : {&duong, &chan})
        for (Doan& d : *list) {
            d.x1 += dx;
            d.x2 += dx;
            d.y1 += dy;
            d.y2 += dy;
        }
}

cad::Extents HinhGhiChu::hop() const {
    cad::Extents x;
    for (const cad::Extents& c : chu) x.merge(c);
    for (const Tron& t : bong) x.merge(hopTron(t));
    for (const Doan& d : duong) x.merge(hopDoan(d));
    return x;
}

VatCanGhiChu VatCanMatCat(const TrangThaiMatCat& st, int den) {
    VatCanGhiChu out;
    const auto doan = [&](const cad::Point3& a, const cad::Point3& b) { out.duong.push_back({a.x, a.y, b.x, b.y}); };
    const int end = den < 0 ? st.doc.count() : std::min(den, st.doc.count());
    for (int i = std::max(st.batDau, 0); i < end; ++i) {
        const cad::Entity& e = st.doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (const auto* t = e.as<cad::TextData>()) {
            if (t->text.find_first_not_of(' ') == std::string::npos) continue;
            const cad::Extents x = st.doc.extentsOf(e);
            if (!x.isEmpty()) out.chu.push_back({x, t->height});
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*d, st.doc.dimStyleOf(*d));
            cad::Extents x;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, st.doc))) x.add(c);
            if (!x.isEmpty() && l.text.text.find_first_not_of(' ') != std::string::npos)
                out.chu.push_back({x, l.text.height});
            for (const cad::LineData& ln : l.lines) doan(ln.start, ln.end);
        } else if (const auto* c = e.as<cad::CircleData>()) {
            const HinhGhiChu::Tron tr{c->center.x, c->center.y, std::abs(c->radius)};
            if (e.fill.style == cad::FillStyle::Solid) out.dia.push_back(tr);
            else if (e.layer == kLopChu) out.bong.push_back(tr);
            else out.vongTron.push_back(tr);
        } else if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Bao" && p->vertices.size() > 2 &&
                                                               (p->closed || (std::abs(p->vertices.front().x -
                                                                                       p->vertices.back().x) < 1e-9 &&
                                                                              std::abs(p->vertices.front().y -
                                                                                       p->vertices.back().y) < 1e-9))) {
            out.vung.push_back(st.doc.extentsOf(e));
        } else if (e.as<cad::LineData>() || e.as<cad::PolylineData>() || e.as<cad::RectData>()) {
            for (const cad::Path& path : cad::entityPaths(e, st.doc)) {
                const size_t n = path.points.size();
                for (size_t k = 0; k + 1 < n; ++k) doan(path.points[k], path.points[k + 1]);
                if (path.closed && n > 2) doan(path.points[n - 1], path.points[0]);
            }
        }
    }
    return out;
}

HinhGhiChu HinhBongVaNhan(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double cx,
                          double cy, double lx, double ly) {
    HinhGhiChu f;
    f.bong.push_back({cx, cy, st.h});
    f.chu.push_back(hopChu(st, duLieuChu(st, mark, cx, cy - st.h / 2, ViTriChu::Giua)));
    f.chu.push_back(hopChu(st, duLieuChu(st, label, lx, ly, ViTriChu::TuDiem)));
    return f;
}

int SoVaCham(const TrangThaiMatCat& st, const HinhGhiChu& f, const VatCanGhiChu& o) {
    const double c = kKhoangTrong * st.h;
    const double eps = -0.001 * st.h; // clear by a hair more than the clearance, as texts are measured
    int n = 0;
    for (const cad::Extents& t : f.chu) {
        if (t.isEmpty()) continue;
        for (const auto& q : o.chu) n += khoangCach(t, q.box) < kKhoangTrong * std::max(st.h, q.h) - eps;
        const cad::Extents near = noRong(t, c - eps);
        for (const auto& d : o.duong) n += doanCatHop(d, near);
        // Bubbles stack touching in a column, their labels beside them: a text keeps out of another's bubble.
        for (const auto& r : o.bong) n += khoangCachTamHop(r, t) < r.r + c / 4 - eps;
        for (const auto* list : {&o.dia, &o.vongTron})
            for (const auto& r : *list) n += khoangCachTamHop(r, t) < r.r + c - eps;
        for (const cad::Extents& v : o.vung) n += khoangCach(t, v) < c - eps;
    }
    for (const HinhGhiChu::Tron& b : f.bong) {
        const cad::Extents box = hopTron(b);
        for (const auto& q : o.chu)
            n += khoangCachTamHop(b, q.box) < b.r + c / 4 - eps;
        // Bubbles of a column touch.
        for (const auto& r : o.bong)
            n += std::hypot(b.x - r.x, b.y - r.y) < b.r + r.r - 1e-6 * st.h;
        for (const auto* list : {&o.dia, &o.vongTron})
            for (const auto& r : *list)
                n += std::hypot(b.x - r.x, b.y - r.y) < b.r + r.r + c - eps;
        for (const auto& d : o.duong)
            n += khoangCachDoan(d, b.x, b.y) < b.r + c / 2 - eps;
        for (const cad::Extents& v : o.vung)
            n += khoangCach(box, v) < c - eps && khoangCachTamHop(b, v) < b.r + c - eps;
    }
    // A leg from a bar keeps clear of its own callout's texts too.
    for (const HinhGhiChu::Doan& d : f.chan)
        for (const cad::Extents& t : f.chu)
            if (!t.isEmpty())
                n += doanCatHop(d, noRong(t, c - eps));
    for (const HinhGhiChu::Doan& d : f.duong) {
        for (const auto& q : o.chu)
            n += doanCatHop(d, noRong(q.box, c - eps));
        for (const auto& r : o.bong)
            n += khoangCachDoan(d, r.x, r.y) < r.r - 1e-6 * st.h;
        for (const auto& r : o.dia) {
            // A leader may start (or end) on a bar; through another it would seem to name that one too.
            const bool dau =
                std::hypot(d.x1 - r.x, d.y1 - r.y) <= r.r + eps || std::hypot(d.x2 - r.x, d.y2 - r.y) <= r.r + eps;
            n += !dau && khoangCachDoan(d, r.x, r.y) < r.r - 1e-6 * st.h;
        }
    }
    return n;
}

std::vector<std::pair<double, double>> CacNuocDi(const TrangThaiMatCat& st, double huongX,
                                                 const std::vector<double>& slides) {
    std::vector<std::pair<double, double>> moves;
    const double step = st.h / 4;
    for (int i = 0; i <= 48; ++i)
        for (double dy : slides) moves.emplace_back(huongX * i * step, dy);
    std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
        const double da = std::abs(a.first) + std::abs(a.second);
        const double db = std::abs(b.first) + std::abs(b.second);
        if (std::abs(da - db) > 1e-9) return da < db;
        return std::abs(a.first) < std::abs(b.first);
    });
    return moves;
}

namespace {

// A figure drawn, as the obstacle it is to the figures drawn with it.
VatCanGhiChu vatCanTu(const TrangThaiMatCat& st, const HinhGhiChu& f) {
    VatCanGhiChu o;
    for (const cad::Extents& c : f.chu) o.chu.push_back({c, st.h});
    o.bong = f.bong;
    o.duong = f.duong;
    return o;
}

} // namespace

std::pair<double, double> ChonNuocDiNhieuPhan(const TrangThaiMatCat& st,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    double mx = 0;
    double my = 0;
    for (const auto& [dx, dy] : moves) {
        mx = std::max(mx, std::abs(dx));
        my = std::max(my, std::abs(dy));
    }
    cad::Extents vung;
    for (const HinhGhiChu& f : hinh(0, 0)) vung.merge(f.hop());
    for (const auto& [dx, dy] : moves)
        if (std::abs(dx) == mx || std::abs(dy) == my)
            for (const HinhGhiChu& f : hinh(dx, dy)) vung.merge(f.hop());
    vung = noRong(vung, 2 * st.h);
    const VatCanGhiChu o = trongVung(VatCanMatCat(st), vung);
    std::pair<double, double> best = moves.front();
    int least = -1;
    for (const auto& mv : moves) {
        const std::vector<HinhGhiChu> parts = hinh(mv.first, mv.second);
        int n = 0;
        for (size_t a = 0; a < parts.size() && (least < 0 || n < least); ++a) {
            n += SoVaCham(st, parts[a], o);
            for (size_t b = 0; b < parts.size(); ++b)
                if (b != a) n += SoVaCham(st, parts[a], vatCanTu(st, parts[b]));
        }
        if (least < 0 || n < least) {
            least = n;
            best = mv;
        }
        if (n == 0) break;
    }
    if (vaCham) *vaCham = least;
    return best;
}

std::pair<double, double> ChonNuocDi(const TrangThaiMatCat& st,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return ChonNuocDiNhieuPhan(
        st, [&](double dx, double dy) { return std::vector<HinhGhiChu>{hinh(dx, dy)}; }, moves, vaCham);
}

// ---- The figures of the shapes

namespace {

// The inclination of a leg rising by r at the angle f (30 when 0 for the group shapes, 60 for the others).
double gocHoacMacDinh(double f, double macDinh) { return f == 0 ? macDinh : f; }

} // namespace

HinhGhiChu HinhGhiChuNgang(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0,
                           double y0, double L) {
    HinhGhiChu f = HinhBongVaNhan(st, mark, label, x0 - L - st.h, y0, x0 - L, y0);
    f.duong.push_back({x0, y0, x0 - L, y0});
    return f;
}

HinhGhiChu HinhGhiChuXien(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L,
                          double f, double x0, double y0, double R) {
    f = gocHoacMacDinh(f, 60);
    HinhGhiChu out = HinhBongVaNhan(st, mark, label, x0 - L - st.h, y0 + R, x0 - L, y0 + R);
    out.duongGap({x0 - L, x0 - doLech(R, f), x0}, {y0 + R, y0 + R, y0});
    if (R != 0) out.chan.push_back(out.duong.back());
    return out;
}

HinhGhiChu HinhGhiChuNhom(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L,
                          double f, double R, const KThepGCCot& points) {
    HinhGhiChu out;
    if (points.empty()) return out;
    f = gocHoacMacDinh(f, 30);
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    out.duongGap({p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    out.chan.push_back(out.duong.back());
    double xK = p1.X_InS - o1;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double knee = p.X_InS - doLech(yL - p.Y_Ins, f);
        out.duong.push_back({p.X_InS, p.Y_Ins, knee, yL});
        out.chan.push_back(out.duong.back());
        xK = std::max(xK, knee);
    }
    out.duong.push_back({p1.X_InS - o1, yL, xK, yL});
    out.them(HinhBongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL));
    return out;
}

HinhGhiChu HinhGhiChuNhomHang(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L,
                              double f, double R, const KThepGCCot& points) {
    HinhGhiChu out;
    if (points.empty()) return out;
    f = gocHoacMacDinh(f, 60);
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    out.duongGap({p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    out.chan.push_back(out.duong.back());
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double m = yL - p.Y_Ins;
        const double o = R > 0 ? tanDo(90 - f) * m : tanDo(90 + f) * m;
        out.duong.push_back({p.X_InS, p.Y_Ins, p.X_InS - o, yL});
        out.chan.push_back(out.duong.back());
    }
    out.duong.push_back({p1.X_InS - o1, yL, points.back().X_InS - o1, yL});
    out.them(HinhBongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL));
    return out;
}

HinhGhiChu HinhGhiChuNhomSongSong(const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                                  double L, double f, double R, const KThepGCCot& points) {
    HinhGhiChu out;
    if (points.empty()) return out;
    f = gocHoacMacDinh(f, 30);
    const KThepGC& p1 = points.front();
    const double o = doLech(R, f);
    const double yL = p1.Y_Ins + R;
    out.duongGap({p1.X_InS - L, p1.X_InS - o, p1.X_InS}, {yL, yL, p1.Y_Ins});
    out.chan.push_back(out.duong.back());
    out.duong.push_back({p1.X_InS - o, yL, points.back().X_InS - o, points.back().Y_Ins + R});
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        out.duong.push_back({p.X_InS, p.Y_Ins, p.X_InS - o, p.Y_Ins + R});
        out.chan.push_back(out.duong.back());
    }
    out.them(HinhBongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL));
    return out;
}

HinhGhiChu HinhGhiChuGapDung(const TrangThaiMatCat& st, double h, const std::string& mark, const std::string& label,
                             double x0, double y0, double L, double R) {
    TrangThaiMatCat at = st;
    at.h = h;
    R = doiCaoGapDung(h, doDaiNhan(at, label), R);
    HinhGhiChu f;
    f.duongGap({x0, x0 + L, x0 + L}, {y0, y0, y0 - R});
    const double cy = R < 0 ? y0 - R + h : y0 - R - h;
    f.bong.push_back({x0 + L, cy, h});
    f.chu.push_back(hopChu(at, duLieuChu(at, mark, x0 + L, cy - h / 2, ViTriChu::Giua)));
    f.chu.push_back(
        hopChu(at, R < 0 ? duLieuChu(at, label, x0 + L, y0 + h / 4, ViTriChu::TuDiem, std::numbers::pi / 2)
                         : duLieuChu(at, label, x0 + L, y0 - h / 4, ViTriChu::DenDiem, std::numbers::pi / 2)));
    return f;
}

std::string nhanThep(int count, int dk) {
    return std::to_string(count) + "%%c" + std::to_string(dk);
}

std::string nhanThepDai(int dk, int kct) {
    return "%%c" + std::to_string(dk) + "a" + std::to_string(kct);
}

cad::Entity& VeChamThep(TrangThaiMatCat& st, int colour, double x, double y, double diameter) {
    cad::Entity& e = cLenhVe::AddCircle2D(st.doc, x, y, diameter / 2);
    e.color = colour;
    e.fill.style = cad::FillStyle::Solid;
    e.fill.color = colour;
    return e;
}

void VeDuongDan(TrangThaiMatCat& st, double x1, double y1, double x2, double y2) { duong(st, x1, y1, x2, y2); }

void VeGachCheo(TrangThaiMatCat& st, double x, double y) { duong(st, x + 7.5, y + 7.5, x - 7.5, y - 7.5); }

void GhiChuGapDung(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                   double L, double R) {
    st.h = 100;
    gapDung(st, mark, label, x0, y0, L, R, true);
}

void GhiChuGapDung2(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                    double L, double R) {
    gapDung(st, mark, label, x0, y0, L, R, false);
}

void GhiChuNgang(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0,
                 double L) {
    duong(st, x0, y0, x0 - L, y0);
    bongVaNhan(st, mark, label, x0 - L - st.h, y0, x0 - L, y0);
}

void VeBongTruc(TrangThaiMatCat& st, const std::string& name, double x, double y) {
    vongTron(st, x - st.h, y);
    chu(st, name, x - st.h, y - st.h / 2, ViTriChu::Giua, kMauDuongDan);
}

void GhiChuXien(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                double x0, double y0, double R) {
    if (f == 0) f = 60;
    daGiac(st, {x0 - L, x0 - doLech(R, f), x0}, {y0 + R, y0 + R, y0});
    bongVaNhan(st, mark, label, x0 - L - st.h, y0 + R, x0 - L, y0 + R);
}

void GhiChuNhom(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f, double R,
                const KThepGCCot& points, bool cham) {
    if (points.empty()) return;
    if (f == 0) f = 30;
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    daGiac(st, {p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    if (cham) VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    st.CaoDoGhiChu = yL;
    double xK = p1.X_InS - o1;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double knee = p.X_InS - doLech(yL - p.Y_Ins, f);
        duong(st, p.X_InS, p.Y_Ins, knee, yL);
        if (cham) VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
        xK = std::max(xK, knee);
    }
    duong(st, p1.X_InS - o1, yL, xK, yL);
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

void GhiChuNhomHang(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                    double R, const KThepGCCot& points, bool cham) {
    if (points.empty()) return;
    if (f == 0) f = 60;
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    daGiac(st, {p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    if (cham) VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    st.CaoDoGhiChu = yL;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double m = yL - p.Y_Ins;
        // The legs lean the way the first one does, whichever side of the level their bar lies.
        const double o = R > 0 ? tanDo(90 - f) * m : tanDo(90 + f) * m;
        duong(st, p.X_InS, p.Y_Ins, p.X_InS - o, yL);
        if (cham) VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
    }
    duong(st, p1.X_InS - o1, yL, points.back().X_InS - o1, yL);
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

void GhiChuNhomSongSong(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                        double R, const KThepGCCot& points, bool cham) {
    if (points.empty()) return;
    if (f == 0) f = 30;
    const KThepGC& p1 = points.front();
    const double o = doLech(R, f);
    const double yL = p1.Y_Ins + R;
    daGiac(st, {p1.X_InS - L, p1.X_InS - o, p1.X_InS}, {yL, yL, p1.Y_Ins});
    if (cham) VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    duong(st, p1.X_InS - o, yL, points.back().X_InS - o, points.back().Y_Ins + R);
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        duong(st, p.X_InS, p.Y_Ins, p.X_InS - o, p.Y_Ins + R);
        if (cham) VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
    }
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

} // namespace kp::drawing
