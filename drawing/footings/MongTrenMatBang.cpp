#include "drawing/footings/MongTrenMatBang.h"

#include "drawing/footings/DichVuVeMong.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>

namespace kp::drawing::mong {

KichThuocCot kichThuocCot(const KmcThepCot& c) {
    KichThuocCot k{c.hmc, c.bmc};
    if (k.bc == 0 && k.hc != 0) k.bc = k.hc;
    if (c.bmc > 0 && c.hmc == 0) k.hc = c.bmc;
    return k;
}

double doLechCot(std::uint8_t code, double size, double column, double dolech) {
    switch (code) {
    case 0: return 0;
    case 1: return -size / 2 + column / 2;
    case 2: return size / 2 - column / 2;
    case 3: return dolech;
    default: return 0;
    }
}

std::string tenHienThi(const TMangMongDon_Coc& placement) {
    return placement.TenNhom == "@CHUADATTEN" ? placement.TenMong : placement.TenNhom;
}

namespace {

bool sectionEmpty(const KmcThepCot& c) { return c.bmc == 0 && c.hmc == 0; }

// The section of the column standing on node `n` when the plan model gives it none: the lowest storey's section
// of the column data's column of that name (with its bars and stirrups), else the node's model section without
// bars.
KmcThepCot sectionForNode(const LibraryState& state, const KNutGiaoTruc& n) {
    if (!n.TenCot.empty()) {
        const KDuLieuCot& cot = state.DuLieuCotVe;
        for (std::size_t i = 1; i < cot.mtcot.size(); ++i) {
            const KCOT& c = cot.mtcot[i];
            if (c.tencot != n.TenCot) continue;
            for (std::size_t j = 1; j < c.MCthep.size(); ++j) {
                if (c.MCthep[j].bmc > 0) return c.MCthep[j];
            }
        }
    }
    KmcThepCot c;
    const KTietDienCotSan& t = n.TietDienCot;
    if (t.KieuTietDien == 1) {
        c.bmc = t.B;
        c.hmc = 0;
    } else {
        c.bmc = t.B;
        c.hmc = t.H;
    }
    return c;
}

struct Seg {
    double x1, y1, x2, y2;
};

// A line of the footing's outline; none where its ends meet (a tie beam flush with a corner, a pedestal as
// large as the footing).
void canh(cad::Document& doc, double x1, double y1, double x2, double y2, int colour) {
    if (std::hypot(x2 - x1, y2 - y1) > 1e-9)
        duongThang(doc, x1, y1, x2, y2, colour, "Bao");
}

// A footing's label as drawn by GhiTenMong: its first entity (the leader, then the upper and the lower text)
// and how many, and the footing's box.
struct NhanMong {
    int dau = 0, so = 0;
    double X = 0, Y = 0, B = 0, L = 0;
};

// Moves the label `n` where it keeps clear of what the plan shows: at the footing's upper right corner as drawn,
// else its shelf higher by quarters of h (the lower line off the lean concrete's line), else from another corner (upper left, lower right, lower left; the label mirrored to
// that side), the first place where its texts keep clear of every text and line and its leader of every text.
void datNhanMong(const LibraryState& state, cad::Document& doc, const NhanMong& n) {
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    if (n.dau + n.so > doc.count() || !(h > 0))
        return;
    cad::Entity& leader = doc.item(n.dau);
    cad::PolylineData* pl = leader.as<cad::PolylineData>();
    if (!pl || pl->vertices.size() != 3)
        return;
    const VatCanGhiChu o = VatCanTrongBanVeTru(doc, 0, n.dau, n.dau + n.so);
    // As drawn: from the corner (x, y) up to the shelf 2h above, the texts centred on xm.
    const double x = pl->vertices[0].x, y = pl->vertices[0].y;
    const double xe = pl->vertices[2].x;
    const double xm = (x + 0.75 * h + xe) / 2;
    std::vector<cad::Extents> hop;
    for (int i = 1; i < n.so; ++i)
        hop.push_back(doc.extentsOf(doc.item(n.dau + i)));
    struct Cho {
        double cx, cy; // the corner
        int sx, sy;    // towards the right (+1) or left, up (+1) or down
        double r;      // the shelf's height above (or depth below) the corner
    };
    std::vector<Cho> cho;
    for (int k = 0; k <= 16; ++k)
        cho.push_back({n.X + n.B, n.Y + n.L, 1, 1, (2 + k / 4.0) * h});
    for (int k = 0; k <= 8; ++k)
        cho.push_back({n.X, n.Y + n.L, -1, 1, (2 + k / 4.0) * h});
    for (int k = 0; k <= 8; ++k) {
        cho.push_back({n.X + n.B, n.Y, 1, -1, (4 + k / 4.0) * h});
        cho.push_back({n.X, n.Y, -1, -1, (4 + k / 4.0) * h});
    }
    // The shelf's point and the texts' shift for a place.
    const auto hinh = [&](const Cho& c, double& dxText, double& dyText, std::vector<cad::Point3>& duong) {
        const double ys = c.cy + c.sy * c.r;
        duong = {{c.cx, c.cy, 0}, {c.cx + c.sx * 0.75 * h, ys, 0}, {c.cx + c.sx * (xe - x), ys, 0}};
        dxText = c.cx + c.sx * (xm - x) - xm;
        dyText = ys - (y + 2 * h);
    };
    std::vector<std::pair<double, double>> moves;
    for (std::size_t i = 0; i < cho.size(); ++i)
        moves.emplace_back(static_cast<double>(i), 0.0);
    const auto mv = ChonNuocDiGiua(
        o, h,
        [&](double i, double) {
            double dx = 0, dy = 0;
            std::vector<cad::Point3> d;
            hinh(cho[static_cast<std::size_t>(i)], dx, dy, d);
            HinhGhiChu f;
            for (std::size_t k = 0; k + 1 < d.size(); ++k)
                f.duong.push_back({d[k].x, d[k].y, d[k + 1].x, d[k + 1].y});
            for (cad::Extents b : hop) {
                b.min.x += dx;
                b.max.x += dx;
                b.min.y += dy;
                b.max.y += dy;
                f.chu.push_back(b);
            }
            return f;
        },
        moves);
    double dx = 0, dy = 0;
    std::vector<cad::Point3> d;
    hinh(cho[static_cast<std::size_t>(mv.first)], dx, dy, d);
    if (dx == 0 && dy == 0)
        return;
    for (std::size_t k = 0; k < d.size(); ++k)
        pl->vertices[k] = {d[k].x, d[k].y, pl->vertices[k].z};
    for (int i = 1; i < n.so; ++i)
        cad::moveEntity(doc.item(n.dau + i), {dx, dy, 0});
}

} // namespace

void VeMongDonTrenMatBang(LibraryState& state, cad::Document& doc) {
    KCacMatBangKetCau& plans = state.CacMatBangKetCau;
    std::vector<KNutGiaoTruc>* nodes = plans.MBKC.empty() ? nullptr : &plans.MBKC[0].CacNutGiaoTruc.CacNutGiaoTruc;
    std::vector<TMangMongDon_Coc>& placed = state.MangMongDon_CocVe;
    for (TMangMongDon_Coc& p : placed) {
        p.IDNutCot = -1;
        if (!nodes) continue;
        for (std::size_t j = 0; j < nodes->size(); ++j) {
            const KNutGiaoTruc& n = (*nodes)[j];
            if (std::fabs(p.ToaDoX - n.X) < 1 && std::fabs(p.ToaDoY - n.Y) < 1) {
                p.IDNutCot = static_cast<int>(j);
                break;
            }
        }
        if (p.IDNutCot >= 0) {
            KNutGiaoTruc& n = (*nodes)[static_cast<std::size_t>(p.IDNutCot)];
            if (sectionEmpty(n.MCthepCot)) n.MCthepCot = sectionForNode(state, n);
        }
    }
    state.MangGiaoDam_Mong.assign(placed.size(), AKGiaoDam_Mong{});
    std::vector<NhanMong> nhan;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        TMangMongDon_Coc& p = placed[i];
        p.IDKieuMong = -1;
        for (std::size_t k = 0; k < state.MongDon_CocVe.size(); ++k) {
            if (state.MongDon_CocVe[k].Ten == p.KieuMong) {
                p.IDKieuMong = static_cast<int>(k);
                break;
            }
        }
        if (p.IDKieuMong < 0) continue;
        TMongDon_Coc type = state.MongDon_CocVe[static_cast<std::size_t>(p.IDKieuMong)];
        type.Ten = tenHienThi(p);
        KmcThepCot column;
        std::string name;
        if (p.IDNutCot >= 0) {
            const KNutGiaoTruc& n = (*nodes)[static_cast<std::size_t>(p.IDNutCot)];
            column = n.MCthepCot;
            name = n.TenCot;
        }
        const int dau = doc.count();
        VeKyHieuMong(state, doc, type, state.MangGiaoDam_Mong[i], p.ToaDoX, p.ToaDoY, column, name);
        if (!type.Ten.empty()) {
            const KichThuocCot k = kichThuocCot(column);
            const double X = p.ToaDoX - doLechCot(type.LechTrucX, type.XMong, k.hc, type.DolechX) - type.XMong / 2;
            const double Y = p.ToaDoY - doLechCot(type.LechTrucY, type.YMong, k.bc, type.DolechY) - type.YMong / 2;
            nhan.push_back({dau, name.empty() ? 2 : 3, X, Y, type.XMong, type.YMong});
        }
    }
    // The labels are placed once every footing is drawn, so that each keeps clear of the footings drawn after it.
    for (const NhanMong& n : nhan)
        datNhanMong(state, doc, n);
}

void VeKyHieuMong(const LibraryState& state, cad::Document& doc, const TMongDon_Coc& T, AKGiaoDam_Mong& sides,
                  double x, double y, const KmcThepCot& column, const std::string& columnName) {
    const KichThuocCot k = kichThuocCot(column);
    const double hc = k.hc;
    const double bc = k.bc;
    const double ex = doLechCot(T.LechTrucX, T.XMong, hc, T.DolechX);
    const double ey = doLechCot(T.LechTrucY, T.YMong, bc, T.DolechY);
    const double X = x - ex - T.XMong / 2;
    const double Y = y - ey - T.YMong / 2;
    const double B = T.XMong;
    const double L = T.YMong;

    GhiTenMong(state, doc, T.Ten, columnName, X + B, Y + L);

    for (KGiaoDam_Mong& s : sides) s.CoCat = false;
    sides[0].Xgoc = X;
    sides[0].YGoc = Y;

    const KCacMatBangKetCau& plans = state.CacMatBangKetCau;
    const std::vector<KNhipDamSan>* spans =
        plans.CurMBKC < plans.MBKC.size() ? &plans.MBKC[plans.CurMBKC].CacNhipDam.CacNhipDamSan : nullptr;
    const Seg segs[4] = {{X, Y, X + B, Y}, {X, Y + L, X + B, Y + L}, {X, Y, X, Y + L}, {X + B, Y, X + B, Y + L}};
    // Outward offset of the lean-concrete line of each side.
    const double ox[4] = {0, 0, -100, 100};
    const double oy[4] = {-100, 100, 0, 0};
    for (int side = 0; side < 4; ++side) {
        const Seg& g = segs[side];
        KGiaoDam_Mong& rec = sides[static_cast<std::size_t>(side)];
        const bool alongX = side < 2;
        if (spans) {
            for (const KNhipDamSan& n : *spans) {
                double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
                const bool a = GiaoDiemHaiDoan(px1, py1, 0, g.x1, g.y1, g.x2, g.y2, n.DiemDauBaoTrai.X,
                                               n.DiemDauBaoTrai.Y, n.DiemCuoiBaoTrai.X, n.DiemCuoiBaoTrai.Y);
                const bool b = GiaoDiemHaiDoan(px2, py2, 0, g.x1, g.y1, g.x2, g.y2, n.DiemDauBaoPhai.X,
                                               n.DiemDauBaoPhai.Y, n.DiemCuoiBaoPhai.X, n.DiemCuoiBaoPhai.Y);
                if (!a || !b) continue;
                rec.CoCat = true;
                const bool firstBefore = alongX ? px1 < px2 : py1 < py2;
                if (firstBefore) {
                    rec.X1 = px1, rec.Y1 = py1, rec.X2 = px2, rec.Y2 = py2;
                } else {
                    rec.X1 = px2, rec.Y1 = py2, rec.X2 = px1, rec.Y2 = py1;
                }
                break;
            }
        }
        // The lean-concrete line runs 100 past both ends of the side.
        const double ax = alongX ? -100 : 0;
        const double ay = alongX ? 0 : -100;
        const double lx1 = g.x1 + ox[side] + ax;
        const double ly1 = g.y1 + oy[side] + ay;
        const double lx2 = g.x2 + ox[side] - ax;
        const double ly2 = g.y2 + oy[side] - ay;
        if (rec.CoCat) {
            canh(doc, g.x1, g.y1, rec.X1, rec.Y1, 0);
            canh(doc, rec.X2, rec.Y2, g.x2, g.y2, 0);
            canh(doc, lx1, ly1, rec.X1 + ox[side], rec.Y1 + oy[side], 9);
            canh(doc, rec.X2 + ox[side], rec.Y2 + oy[side], lx2, ly2, 9);
        } else {
            canh(doc, g.x1, g.y1, g.x2, g.y2, 0);
            canh(doc, lx1, ly1, lx2, ly2, 9);
        }
    }

    doc.setActiveLayer("Bao");

    if (hc > 0 && bc > 0) {
        const double px = X + B / 2 + ex - hc / 2 - 50;
        const double py = Y + L / 2 + ey - bc / 2 - 50;
        cad::Entity& r = cLenhVe::AddRect2D(doc, px, py, hc + 100, bc + 100);
        doc.setLayer(r, "Bao");
        r.color = 0;
        if (T.CaoMong != T.H1) {
            const double pw = hc + 100;
            const double ph = bc + 100;
            canh(doc, X, Y, px, py, 0);
            canh(doc, X, Y + L, px, py + ph, 0);
            canh(doc, X + B, Y + L, px + pw, py + ph, 0);
            canh(doc, X + B, Y, px + pw, py, 0);
        }
    }
}

void GhiTenMong(const LibraryState& state, cad::Document& doc, const std::string& upper, const std::string& lower,
                double x, double y) {
    if (upper.empty()) return;
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    const int n = std::max(soKyTu(upper), soKyTu(lower));
    const double xe = x + (n - 1) * h;
    cad::Entity* leader = cLenhVe::AddPolyline2D(doc, {x, x + 0.75 * h, xe}, {y, y + 2 * h, y + 2 * h});
    if (leader) {
        leader->color = 8;
        doc.setLayer(*leader, "Text");
    }
    const double xm = (x + 0.75 * h + xe) / 2;
    auto label = [&](const std::string& text, double ty) {
        cad::Entity& e = chu(doc, text, xm, ty, h, 4, "Text");
        if (cad::TextData* d = e.as<cad::TextData>()) d->setAlignmentCodes(6, 24);
    };
    // The two lines a pitch of two text heights apart, so that the upper line's descenders and the lower
    // line's accents stay clear of each other.
    label(upper, y + 2.2 * h);
    if (!lower.empty()) label(lower, y + 0.2 * h);
}

} // namespace kp::drawing::mong
