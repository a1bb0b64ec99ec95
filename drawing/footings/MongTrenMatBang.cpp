#include "drawing/footings/MongTrenMatBang.h"

#include "drawing/footings/DichVuVeMong.h"
#include "drawing/services/ChoGhiChu.h"
#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/LenhVe.h"
#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// The obstacles of the plan kept by entity and found by place, so that the search for a label's place looks at
// what lies near it only, however many footings the plan holds: made once the footings are drawn, each entity
// read once, an entity moved afterwards (a label placed) read again. What trong(vung, boTu, boDen) holds is what
// VatCanTrongBanVeTru(doc, 0, boTu, boDen) holds of the entities whose obstacles reach into `vung` (a text's
// reach widened by half its height, more than the clearance a text keeps), so that a label finds the same
// place as against the whole plan.
class VatCanMatBang {
public:
    VatCanMatBang(const cad::Document& doc, double canh) : m_doc(doc), m_canh(canh > 0 ? canh : 1) {
        const auto n = static_cast<std::size_t>(doc.count());
        m_cua.resize(n);
        m_tam.resize(n);
        m_lan.assign(n, 0);
        for (int i = 0; i < doc.count(); ++i) dat(i);
    }

    // Reads the entity `i` again (moved since).
    void docLai(int i) {
        if (i >= 0 && i < m_doc.count() && static_cast<std::size_t>(i) < m_cua.size()) dat(i);
    }

    VatCanGhiChu trong(const cad::Extents& vung, int boTu, int boDen) {
        ++m_dem;
        std::vector<int> gap;
        const auto xet = [&](int i) {
            const auto k = static_cast<std::size_t>(i);
            if (m_lan[k] == m_dem) return;
            m_lan[k] = m_dem;
            if ((i < boTu || i >= boDen) && giao(m_tam[k], vung)) gap.push_back(i);
        };
        for (const int i : m_rong) xet(i);
        const O o(vung, m_canh);
        if (!o.huuHan() || o.soO() > kToiDaOHoi) {
            for (int i = 0; i < static_cast<int>(m_cua.size()); ++i) xet(i);
        } else {
            for (auto x = static_cast<long long>(o.x0); x <= static_cast<long long>(o.x1); ++x)
                for (auto y = static_cast<long long>(o.y0); y <= static_cast<long long>(o.y1); ++y)
                    if (const auto it = m_oCo.find(ma(x, y)); it != m_oCo.end())
                        for (const int i : it->second) xet(i);
        }
        std::sort(gap.begin(), gap.end()); // in the document's order, as the whole plan's obstacles are
        VatCanGhiChu out;
        for (const int i : gap) out.them(m_cua[static_cast<std::size_t>(i)]);
        return out;
    }

private:
    static constexpr double kToiDaO = 256;     // cells an entity's reach may cover: else every answer meets it
    static constexpr double kToiDaOHoi = 4096; // cells a region may cover: else every entity is looked at

    // The cells of side `canh` that a box covers.
    struct O {
        double x0, x1, y0, y1;
        O(const cad::Extents& b, double canh)
            : x0(std::floor(b.min.x / canh)), x1(std::floor(b.max.x / canh)), y0(std::floor(b.min.y / canh)),
              y1(std::floor(b.max.y / canh)) {}
        bool huuHan() const {
            constexpr double kLon = 1e9;
            return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) &&
                   std::abs(x0) < kLon && std::abs(x1) < kLon && std::abs(y0) < kLon && std::abs(y1) < kLon;
        }
        double soO() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static std::uint64_t ma(long long x, long long y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    static bool giao(const cad::Extents& a, const cad::Extents& b) {
        return !a.isEmpty() && !b.isEmpty() && a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
               b.min.y <= a.max.y;
    }

    // Reads the obstacles of the entity `i` and puts it in the cells its reach covers. Cells it was in before
    // keep it: an answer tests its present reach.
    void dat(int i) {
        const auto k = static_cast<std::size_t>(i);
        m_cua[k] = VatCanTrongBanVe(m_doc, i, i + 1);
        const VatCanGhiChu& v = m_cua[k];
        cad::Extents tam;
        const auto tron = [&tam](const HinhGhiChu::Tron& t) {
            tam.add({t.x - t.r, t.y - t.r, 0});
            tam.add({t.x + t.r, t.y + t.r, 0});
        };
        for (const VatCanGhiChu::Chu& c : v.chu) {
            cad::Extents b = c.box;
            const double r = 0.5 * std::abs(c.h);
            b.min.x -= r;
            b.min.y -= r;
            b.max.x += r;
            b.max.y += r;
            tam.merge(b);
        }
        for (const auto* list : {&v.bong, &v.dia, &v.vongTron})
            for (const HinhGhiChu::Tron& t : *list) tron(t);
        for (const cad::Extents& b : v.vung) tam.merge(b);
        for (const HinhGhiChu::Doan& d : v.duong) {
            tam.add({d.x1, d.y1, 0});
            tam.add({d.x2, d.y2, 0});
        }
        m_tam[k] = tam;
        if (tam.isEmpty()) return;
        const O o(tam, m_canh);
        if (!o.huuHan() || o.soO() > kToiDaO || std::isnan(tam.min.x + tam.max.x + tam.min.y + tam.max.y)) {
            m_rong.push_back(i);
            return;
        }
        for (auto x = static_cast<long long>(o.x0); x <= static_cast<long long>(o.x1); ++x)
            for (auto y = static_cast<long long>(o.y0); y <= static_cast<long long>(o.y1); ++y)
                m_oCo[ma(x, y)].push_back(i);
    }

    const cad::Document& m_doc;
    double m_canh;
    std::vector<VatCanGhiChu> m_cua;   // the obstacles of each entity
    std::vector<cad::Extents> m_tam;   // the box each entity's obstacles reach within
    std::unordered_map<std::uint64_t, std::vector<int>> m_oCo; // the entities of each cell
    std::vector<int> m_rong;           // entities reaching over too many cells (or unbounded): met by every answer
    std::vector<std::uint32_t> m_lan;  // the last answer that met each entity
    std::uint32_t m_dem = 0;           // answers given
};

// A footing's label as drawn by GhiTenMong: its first entity (the leader, then the upper and the lower text)
// and how many, and the footing's box.
struct NhanMong {
    int dau = 0, so = 0;
    double X = 0, Y = 0, B = 0, L = 0;
};

// Moves the label `n` where it keeps clear of what the plan shows: at the footing's upper right corner as drawn,
// else its shelf higher by quarters of h (the lower line off the lean concrete's line), else from another corner (upper left, lower right, lower left; the label mirrored to
// that side), the first place where its texts keep clear of every text and line and its leader of every text.
void datNhanMong(const LibraryState& state, cad::Document& doc, VatCanMatBang& vatCan, const NhanMong& n) {
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    if (n.dau + n.so > doc.count() || !(h > 0))
        return;
    cad::Entity& leader = doc.item(n.dau);
    cad::PolylineData* pl = leader.as<cad::PolylineData>();
    if (!pl || pl->vertices.size() != 3)
        return;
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
    const auto hinhTai = [&](double i, double) {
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
    };
    // The obstacles within reach of the label at any of its places (two text heights round them all), every
    // other entity of the plan, the label's own left out.
    cad::Extents vung;
    for (const auto& mv : moves) vung.merge(hinhTai(mv.first, mv.second).hop());
    if (!vung.isEmpty()) {
        vung.min.x -= 2 * h;
        vung.min.y -= 2 * h;
        vung.max.x += 2 * h;
        vung.max.y += 2 * h;
    }
    const VatCanGhiChu o = vatCan.trong(vung, n.dau, n.dau + n.so);
    const auto mv = ChonNuocDiGiua(o, h, hinhTai, moves);
    double dx = 0, dy = 0;
    std::vector<cad::Point3> d;
    hinh(cho[static_cast<std::size_t>(mv.first)], dx, dy, d);
    if (dx == 0 && dy == 0)
        return;
    for (std::size_t k = 0; k < d.size(); ++k)
        pl->vertices[k] = {d[k].x, d[k].y, pl->vertices[k].z};
    for (int i = 1; i < n.so; ++i)
        cad::moveEntity(doc.item(n.dau + i), {dx, dy, 0});
    for (int i = 0; i < n.so; ++i)
        vatCan.docLai(n.dau + i);
}

} // namespace

void VeMongDonTrenMatBang(LibraryState& state, cad::Document& doc, const BuocVeMong& buoc) {
    // Each placement drawn and each label placed is a part of the work; `buoc` is told after each.
    const auto tongPhan = static_cast<long long>(2 * state.MangMongDon_CocVe.size());
    const auto tiep = [&](std::size_t phan) { return !buoc || buoc(static_cast<long long>(phan), tongPhan); };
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
        if (!tiep(i)) return;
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
    const double h = state.CacMatBangKetCau.CaoChu_MBKC;
    if (!nhan.empty() && h > 0) {
        VatCanMatBang vatCan(doc, 8 * h);
        if (!tiep(placed.size())) return;
        for (std::size_t k = 0; k < nhan.size(); ++k) {
            datNhanMong(state, doc, vatCan, nhan[k]);
            if (!tiep(placed.size() + k + 1)) return;
        }
    }
    tiep(2 * placed.size());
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
