#include "drawing/columns/GhiChuMatCat.h"

#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>

namespace kp::drawing {
namespace {

constexpr const char* kLopChu = "Text";
constexpr int kMauDuongDan = 4;
constexpr int kMauChu = 2;
constexpr int kMauCham = 6;

double tanDo(double degrees) { return std::tan(degrees * std::numbers::pi / 180); }

// Horizontal offset of a leg rising by r at the angle f: cot(f)·|r|, to the left.
double doLech(double r, double f) { return r > 0 ? tanDo(90 - f) * r : tanDo(90 + f) * r; }

// doLech for the legs of one callout at the angle f, its two tangents taken once (a group's callout is made
// again at every place its search tries, with a leg for every bar).
class LechChan {
public:
    explicit LechChan(double f) {
        // The tangents of the angle last asked for are kept: a search asks for one angle at every move.
        thread_local double lastF = std::numeric_limits<double>::quiet_NaN(), lastLen = 0, lastXuong = 0;
        if (!(std::bit_cast<std::uint64_t>(f) == std::bit_cast<std::uint64_t>(lastF))) {
            lastLen = tanDo(90 - f);
            lastXuong = tanDo(90 + f);
            lastF = f;
        }
        m_len = lastLen;
        m_xuong = lastXuong;
    }
    double operator()(double r) const { return r > 0 ? m_len * r : m_xuong * r; }
    // The offset of a leg rising by m, leaning the way the first leg (rising by R) does.
    double theo(double R, double m) const { return R > 0 ? m_len * m : m_xuong * m; }

private:
    double m_len, m_xuong;
};

// Placements of a text about its point: centred on it (baseline), starting at it, ending at it (bottom).
enum class ViTriChu { Giua, TuDiem, DenDiem };

// The texts measured last, by the sheet's measured boxes they came from: a callout's search measures its
// two or three texts at each place it tries, so these are found without making and hashing the key.
struct ChuDoGanDay {
    std::weak_ptr<std::unordered_map<std::string, cad::Extents>> cuaBang; // kept: its address is not reused
    std::string text, style;
    std::uint64_t height = 0, widthFactor = 0, rotation = 0; // the values' bits, as the key holds them
    cad::TextHAlign hAlign{};
    cad::TextVAlign vAlign{};
    cad::Extents hop;

    bool la(const TrangThaiMatCat& st, const cad::TextData& t) const {
        return height == std::bit_cast<std::uint64_t>(t.height) &&
               widthFactor == std::bit_cast<std::uint64_t>(t.widthFactor) &&
               rotation == std::bit_cast<std::uint64_t>(t.rotation) && hAlign == t.hAlign && vAlign == t.vAlign &&
               text == t.text && style == t.style && !cuaBang.owner_before(st.hopChuDaDo) &&
               !st.hopChuDaDo.owner_before(cuaBang) && !cuaBang.expired();
    }
};

// The box of `t` measured about its insertion point, from the texts measured last or the sheet's boxes.
cad::Extents hopChuTaiGoc(const TrangThaiMatCat& st, const cad::TextData& t);

// The extents of a text not yet drawn: measured once about its insertion point for each text and placement.
cad::Extents hopChu(const TrangThaiMatCat& st, const cad::TextData& t) {
    cad::Extents x = hopChuTaiGoc(st, t);
    if (x.isEmpty())
        return x;
    x.min.x += t.position.x;
    x.max.x += t.position.x;
    x.min.y += t.position.y;
    x.max.y += t.position.y;
    return x;
}

cad::Extents hopChuTaiGoc(const TrangThaiMatCat& st, const cad::TextData& t) {
    constexpr std::size_t kSoGanDay = 8;
    thread_local std::array<ChuDoGanDay, kSoGanDay> ganDay;
    thread_local std::size_t tiepTheo = 0;
    for (const ChuDoGanDay& g : ganDay)
        if (g.la(st, t))
            return g.hop;
    std::string key = t.text;
    key.push_back('\0');
    for (const double v : {t.height, t.widthFactor, t.rotation})
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    key.push_back(static_cast<char>(t.hAlign));
    key.push_back(static_cast<char>(t.vAlign));
    key.append(t.style);
    auto& measured = *st.hopChuDaDo;
    auto found = measured.find(key);
    if (found == measured.end()) {
        cad::Entity probe;
        cad::TextData at0 = t;
        at0.position = {0, 0, 0};
        probe.data = at0;
        found = measured.emplace(std::move(key), st.doc.extentsOf(probe)).first;
    }
    ChuDoGanDay& g = ganDay[tiepTheo];
    tiepTheo = (tiepTheo + 1) % kSoGanDay;
    g.cuaBang = st.hopChuDaDo;
    g.text = t.text;
    g.style = t.style;
    g.height = std::bit_cast<std::uint64_t>(t.height);
    g.widthFactor = std::bit_cast<std::uint64_t>(t.widthFactor);
    g.rotation = std::bit_cast<std::uint64_t>(t.rotation);
    g.hAlign = t.hAlign;
    g.vAlign = t.vAlign;
    g.hop = found->second;
    return found->second;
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

// The length of `label` written at the callouts' height and style (its width when read), measured once.
double doDaiNhan(const TrangThaiMatCat& st, const std::string& label) {
    cad::TextData t;
    t.text = label;
    t.height = st.h;
    t.style = "DTThuong";
    const cad::Extents x = hopChuTaiGoc(st, t);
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

// ---- Room for callouts: the section's figures since it began

VatCanGhiChu VatCanMatCat(const TrangThaiMatCat& st, int den) { return VatCanTrongBanVe(st.doc, st.batDau, den); }

namespace {

// The bubble, mark and label of HinhBongVaNhan added to `f`.
void themBongVaNhan(HinhGhiChu& f, const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                    double cx, double cy, double lx, double ly) {
    f.bong.push_back({cx, cy, st.h});
    f.chu.push_back(hopChu(st, duLieuChu(st, mark, cx, cy - st.h / 2, ViTriChu::Giua)));
    f.chu.push_back(hopChu(st, duLieuChu(st, label, lx, ly, ViTriChu::TuDiem)));
}

} // namespace

HinhGhiChu HinhBongVaNhan(const TrangThaiMatCat& st, const std::string& mark, const std::string& label, double cx,
                          double cy, double lx, double ly) {
    HinhGhiChu f;
    themBongVaNhan(f, st, mark, label, cx, cy, lx, ly);
    return f;
}

int SoVaCham(const TrangThaiMatCat& st, const HinhGhiChu& f, const VatCanGhiChu& o) { return SoVaCham(st.h, f, o); }

std::vector<std::pair<double, double>> CacNuocDi(const TrangThaiMatCat& st, double huongX,
                                                 const std::vector<double>& slides) {
    return CacNuocDi(st.h, huongX, slides);
}

std::pair<double, double> ChonNuocDiNhieuPhan(const TrangThaiMatCat& st,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (!st.dungChiMuc) return ChonNuocDiNhieuPhan(st.doc, st.batDau, st.h, hinh, moves, vaCham);
    return ChonNuocDiNhieuPhan(*st.chiMuc, st.batDau, st.h, hinh, moves, vaCham);
}

std::pair<double, double> ChonNuocDiNhieuPhan(const TrangThaiMatCat& st, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (!st.dungChiMuc) return ChonNuocDiNhieuPhan(st.doc, st.batDau, st.h, datPhan, moves, vaCham);
    return ChonNuocDiNhieuPhan(*st.chiMuc, st.batDau, st.h, datPhan, moves, vaCham);
}

std::pair<double, double> ChonNuocDi(const TrangThaiMatCat& st,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (!st.dungChiMuc) return ChonNuocDi(st.doc, st.batDau, st.h, hinh, moves, vaCham);
    return ChonNuocDi(*st.chiMuc, st.batDau, st.h, hinh, moves, vaCham);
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

void HinhGhiChuNhom(HinhGhiChu& out, const TrangThaiMatCat& st, const std::string& mark, const std::string& label,
                    double L, double f, double R, const KThepGCCot& points) {
    out.xoa();
    if (points.empty()) return;
    f = gocHoacMacDinh(f, 30);
    const LechChan lech(f);
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = lech(R / 2);
    out.duongGap({p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    out.chan.push_back(out.duong.back());
    double xK = p1.X_InS - o1;
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double knee = p.X_InS - lech(yL - p.Y_Ins);
        out.duong.push_back({p.X_InS, p.Y_Ins, knee, yL});
        out.chan.push_back(out.duong.back());
        xK = std::max(xK, knee);
    }
    out.duong.push_back({p1.X_InS - o1, yL, xK, yL});
    themBongVaNhan(out, st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

void HinhGhiChuNhomHang(HinhGhiChu& out, const TrangThaiMatCat& st, const std::string& mark,
                        const std::string& label, double L, double f, double R, const KThepGCCot& points) {
    out.xoa();
    if (points.empty()) return;
    f = gocHoacMacDinh(f, 60);
    const LechChan lech(f);
    const KThepGC& p1 = points.front();
    const double yL = p1.Y_Ins + R / 2;
    const double o1 = lech(R / 2);
    out.duongGap({p1.X_InS - L, p1.X_InS - o1, p1.X_InS}, {yL, yL, p1.Y_Ins});
    out.chan.push_back(out.duong.back());
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        const double o = lech.theo(R, yL - p.Y_Ins);
        out.duong.push_back({p.X_InS, p.Y_Ins, p.X_InS - o, yL});
        out.chan.push_back(out.duong.back());
    }
    out.duong.push_back({p1.X_InS - o1, yL, points.back().X_InS - o1, yL});
    themBongVaNhan(out, st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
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
    // The level line joins the legs of the other bars; a group of one bar has none.
    if (xK > p1.X_InS - o1)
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
    if (points.back().X_InS != p1.X_InS)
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
    if (points.size() > 1)
        duong(st, p1.X_InS - o, yL, points.back().X_InS - o, points.back().Y_Ins + R);
    for (size_t i = 1; i < points.size(); ++i) {
        const KThepGC& p = points[i];
        duong(st, p.X_InS, p.Y_Ins, p.X_InS - o, p.Y_Ins + R);
        if (cham) VeChamThep(st, kMauCham, p.X_InS, p.Y_Ins, st.d);
    }
    bongVaNhan(st, mark, label, p1.X_InS - L - st.h, yL, p1.X_InS - L, yL);
}

} // namespace kp::drawing
