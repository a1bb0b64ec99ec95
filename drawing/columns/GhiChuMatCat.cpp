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

// The text of a callout, as `chu` writes it.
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

// The extents of a text not yet drawn.
cad::Extents hopChu(const TrangThaiMatCat& st, const cad::TextData& t) {
    cad::Entity probe;
    probe.data = t;
    return st.doc.extentsOf(probe);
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
double doDaiNhan(TrangThaiMatCat& st, const std::string& label) {
    cad::Entity probe;
    cad::TextData t;
    t.text = label;
    t.height = st.h;
    t.style = "DTThuong";
    probe.data = t;
    const cad::Extents x = st.doc.extentsOf(probe);
    return x.isEmpty() ? 0.0 : x.max.x - x.min.x;
}

void gapDung(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double x0, double y0, double L,
             double R, bool tick) {
    // The label stands along the leg, from a quarter of a text height off the bend: the leg reaches past the
    // label's end, so that the mark's bubble at its end stays clear of the label.
    const double can = doDaiNhan(st, label) + st.h / 2;
    R = R < 0 ? std::min(R, -can) : std::max(R, can);
    // One that would meet a text or a bubble already drawn goes further along its leader: its leg further
    // right, or its bubble further along the leg.
    {
        const double endY = R < 0 ? y0 - R + st.h : y0 - R - st.h;
        const double markY = R < 0 ? y0 - R + st.h / 2 : y0 - R - 1.5 * st.h;
        cad::Extents bubble;
        bubble.add({x0 + L - st.h, endY - st.h, 0});
        bubble.add({x0 + L + st.h, endY + st.h, 0});
        const cad::TextData nhan =
            R < 0 ? duLieuChu(st, label, x0 + L, y0 + st.h / 4, ViTriChu::TuDiem, std::numbers::pi / 2)
                  : duLieuChu(st, label, x0 + L, y0 - st.h / 4, ViTriChu::DenDiem, std::numbers::pi / 2);
        const std::vector<VungGhiChu> room{{bubble, true},
                                           {hopChu(st, duLieuChu(st, mark, x0 + L, markY, ViTriChu::Giua)), false},
                                           {hopChu(st, nhan), false, false}};
        std::vector<double> slides;
        for (int i = 0; i <= 32; ++i) slides.push_back((R < 0 ? 1.0 : -1.0) * i * st.h / 4);
        const auto mv = NuocDiTrong(st, room, VatCanGhiChu(st), CacNuocDi(st, 1.0, slides));
        if (mv) {
            L += mv->first;
            R -= mv->second;
        }
    }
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

std::vector<VungGhiChu> ChoGhiChu(const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                                  double cx, double cy, double lx, double ly) {
    cad::Extents bubble;
    bubble.add({cx - st.h, cy - st.h, 0});
    bubble.add({cx + st.h, cy + st.h, 0});
    return {{bubble, true},
            {hopChu(st, duLieuChu(st, mark, cx, cy - st.h / 2, ViTriChu::Giua)), false},
            {hopChu(st, duLieuChu(st, label, lx, ly, ViTriChu::TuDiem)), false}};
}

std::vector<VungGhiChu> VatCanGhiChu(const TrangThaiMatCat& st) {
    std::vector<VungGhiChu> out;
    for (int i = std::max(st.batDau, 0); i < st.doc.count(); ++i) {
        const cad::Entity& e = st.doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (const auto* t = e.as<cad::TextData>()) {
            if (t->text.find_first_not_of(' ') != std::string::npos) out.push_back({st.doc.extentsOf(e), false});
        } else if (const auto* d = e.as<cad::DimensionData>()) {
            const cad::DimensionLayout l = cad::layoutDimension(*d, st.doc.dimStyleOf(*d));
            cad::Extents x;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, st.doc))) x.add(c);
            out.push_back({x, false});
        } else if (e.kind() == cad::EntityKind::Circle && e.layer == kLopChu) {
            out.push_back({st.doc.extentsOf(e), true});
        }
    }
    std::erase_if(out, [](const VungGhiChu& v) { return v.box.isEmpty(); });
    return out;
}

namespace {

// Whether two rooms, the first shifted by (dx, dy), come closer than `gap`.
bool cham(const VungGhiChu& a, double dx, double dy, const VungGhiChu& b, double gap) {
    const cad::Extents& p = a.box;
    const cad::Extents& q = b.box;
    if (!a.theoDoc) dy = 0;
    const double x0 = p.min.x + dx;
    const double x1 = p.max.x + dx;
    const double y0 = p.min.y + dy;
    const double y1 = p.max.y + dy;
    if (!(x0 < q.max.x + gap && q.min.x < x1 + gap && y0 < q.max.y + gap && q.min.y < y1 + gap)) return false;
    if (!a.tron && !b.tron) return true;
    if (a.tron && b.tron) {
        const double r = (x1 - x0) / 2 + (q.max.x - q.min.x) / 2 + gap;
        return std::hypot((x0 + x1) / 2 - (q.min.x + q.max.x) / 2, (y0 + y1) / 2 - (q.min.y + q.max.y) / 2) < r;
    }
    // A circle and a box: the circle's centre against the box's nearest point.
    const double cx = a.tron ? (x0 + x1) / 2 : (q.min.x + q.max.x) / 2;
    const double cy = a.tron ? (y0 + y1) / 2 : (q.min.y + q.max.y) / 2;
    const double r = a.tron ? (x1 - x0) / 2 : (q.max.x - q.min.x) / 2;
    const double bx0 = a.tron ? q.min.x : x0;
    const double bx1 = a.tron ? q.max.x : x1;
    const double by0 = a.tron ? q.min.y : y0;
    const double by1 = a.tron ? q.max.y : y1;
    const double nx = std::clamp(cx, bx0, bx1);
    const double ny = std::clamp(cy, by0, by1);
    return std::hypot(cx - nx, cy - ny) < r + gap;
}

} // namespace

std::vector<std::pair<double, double>> CacNuocDi(const TrangThaiMatCat& st, double huongX,
                                                 const std::vector<double>& slides) {
    std::vector<std::pair<double, double>> moves;
    const double step = st.h / 4;
    for (int i = 0; i <= 32; ++i)
        for (double dy : slides) moves.emplace_back(huongX * i * step, dy);
    std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
        const double da = std::abs(a.first) + std::abs(a.second);
        const double db = std::abs(b.first) + std::abs(b.second);
        if (std::abs(da - db) > 1e-9) return da < db;
        return std::abs(a.first) < std::abs(b.first);
    });
    return moves;
}

std::optional<std::pair<double, double>> NuocDiTrong(const TrangThaiMatCat& st, const std::vector<VungGhiChu>& room,
                                                     const std::vector<VungGhiChu>& obstacles,
                                                     const std::vector<std::pair<double, double>>& moves) {
    const double gap = st.h / 20;
    for (const auto& [dx, dy] : moves) {
        const bool clear = std::none_of(room.begin(), room.end(), [&](const VungGhiChu& v) {
            if (v.box.isEmpty()) return false;
            return std::any_of(obstacles.begin(), obstacles.end(),
                               [&](const VungGhiChu& o) { return cham(v, dx, dy, o, gap); });
        });
        if (clear) return std::make_pair(dx, dy);
    }
    return std::nullopt;
}

std::string nhanThep(int count, int dk) { return std::to_string(count) + "%%c" + std::to_string(dk); }

std::string nhanThepDai(int dk, int kct) { return "%%c" + std::to_string(dk) + "a" + std::to_string(kct); }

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
                const KThepGCCot& points) {
    if (points.empty()) return;
    if (f == 0) f = 30;
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    daGiac(st, {p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    st.CaoDoGhiChu = yL;
    double xK = p1.X_InS - o1;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double knee = p.X_InS - doLech(yL - p.Y_Ins, f);
        duong(st, p.X_InS, p.Y_Ins, knee, yL);
        VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
        xK = std::max(xK, knee);
    }
    duong(st, p1.X_InS - o1, yL, xK, yL);
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

void GhiChuNhomHang(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                    double R, const KThepGCCot& points) {
    if (points.empty()) return;
    if (f == 0) f = 60;
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = doLech(R / 2, f);
    daGiac(st, {p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    st.CaoDoGhiChu = yL;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double m = yL - p.Y_Ins;
        // The legs lean the way the first one does, whichever side of the level their bar lies.
        const double o = R > 0 ? tanDo(90 - f) * m : tanDo(90 + f) * m;
        duong(st, p.X_InS, p.Y_Ins, p.X_InS - o, yL);
        VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
    }
    duong(st, p1.X_InS - o1, yL, points.back().X_InS - o1, yL);
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

void GhiChuNhomSongSong(TrangThaiMatCat& st, const std::string& mark, const std::string& label, double L, double f,
                        double R, const KThepGCCot& points) {
    if (points.empty()) return;
    if (f == 0) f = 30;
    const KThepGC& p1 = points.front();
    const double o = doLech(R, f);
    const double yL = p1.Y_Ins + R;
    daGiac(st, {p1.X_InS - L, p1.X_InS - o, p1.X_InS}, {yL, yL, p1.Y_Ins});
    VeChamThep(st, kMauCham, p1.X_InS, p1.Y_Ins, st.d);
    duong(st, p1.X_InS - o, yL, points.back().X_InS - o, points.back().Y_Ins + R);
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        duong(st, p.X_InS, p.Y_Ins, p.X_InS - o, p.Y_Ins + R);
        VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
    }
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

} // namespace kp::drawing
