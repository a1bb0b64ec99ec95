// Value texts kept clear of each other.

#include "app/view/LabelPlacement.h"

#include "platform/cad/model/Document.h"
#include "platform/cad/model/EntityGeometry.h"
#include "platform/cad/model/NameCompare.h"
#include "platform/cad/render/Viewport.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace kp {

namespace {

void dichChuyen(cad::Entity& e, double dx, double dy) {
    if (auto* t = e.as<cad::TextData>()) {
        t->position.x += dx;
        t->position.y += dy;
    } else if (auto* l = e.as<cad::LineData>()) {
        l->start.x += dx;
        l->start.y += dy;
        l->end.x += dx;
        l->end.y += dy;
    }
}

} // namespace

std::vector<cad::Extents> DatNhanKhongChong::hinhMui(const cad::Document& doc, const cad::DimensionLayout& l) {
    std::vector<cad::Extents> out;
    const cad::Block* khoi = l.arrowBlock.empty() ? nullptr : doc.findBlock(l.arrowBlock);
    for (const auto& a : l.arrows) {
        if (khoi) {
            // The strokes of the tick's block, placed at the tip as the drawing places them. A square about the
            // tip as wide as the tick is long stands for a block of no strokes.
            const cad::InsertData chen{khoi->name, a.tip, l.arrowSize, l.arrowSize, l.arrowSize, a.angle};
            bool co = false;
            for (const cad::Entity& be : khoi->entities) {
                cad::Entity dat = be;
                cad::placeBlockEntity(dat, khoi->base, chen);
                const cad::Extents x = doc.extentsOf(dat);
                if (x.isEmpty()) continue;
                out.push_back(x);
                co = true;
            }
            if (co) continue;
            const double h = 0.5 * l.arrowSize;
            cad::Extents x;
            x.add({a.tip.x - h, a.tip.y - h, 0});
            x.add({a.tip.x + h, a.tip.y + h, 0});
            out.push_back(x);
        } else {
            // A filled triangle from the tip back along the arrow, a sixth of its length either side.
            const double cx = std::cos(a.angle), cy = std::sin(a.angle), s = l.arrowSize;
            cad::Extents x;
            x.add(a.tip);
            x.add({a.tip.x - cx * s - cy * s / 6, a.tip.y - cy * s + cx * s / 6, 0});
            x.add({a.tip.x - cx * s + cy * s / 6, a.tip.y - cy * s - cx * s / 6, 0});
            out.push_back(x);
        }
    }
    return out;
}

void DatNhanKhongChong::LuoiHop::them(const cad::Extents& x) {
    if (x.isEmpty()) return;
    if (!(o > 0)) o = std::max({x.max.x - x.min.x, x.max.y - x.min.y, 1e-9}) * 4;
    m_hop.push_back(x);
    // A box over many cells (far larger than the texts the cells were sized for) is tried against every box.
    if ((x.max.x - x.min.x) / o > 32 || (x.max.y - x.min.y) / o > 32) {
        m_lon.push_back(m_hop.size() - 1);
        return;
    }
    for (long long k : khoa(x)) m_o[k].push_back(m_hop.size() - 1);
}

std::vector<long long> DatNhanKhongChong::LuoiHop::khoa(const cad::Extents& x) const {
    std::vector<long long> out;
    const long long x0 = static_cast<long long>(std::floor(x.min.x / o)), x1 = static_cast<long long>(std::floor(x.max.x / o));
    const long long y0 = static_cast<long long>(std::floor(x.min.y / o)), y1 = static_cast<long long>(std::floor(x.max.y / o));
    for (long long i = x0; i <= x1; ++i)
        for (long long j = y0; j <= y1; ++j) out.push_back(i * 2000003LL + j);
    return out;
}

bool DatNhanKhongChong::LuoiHop::chong(const cad::Extents& x) const {
    if (m_hop.empty() || x.isEmpty()) return false;
    for (size_t i : m_lon)
        if (DatNhanKhongChong::chong(x, m_hop[i])) return true;
    if ((x.max.x - x.min.x) / o > 32 || (x.max.y - x.min.y) / o > 32) {
        for (const cad::Extents& h : m_hop)
            if (DatNhanKhongChong::chong(x, h)) return true;
        return false;
    }
    for (long long k : khoa(x)) {
        auto it = m_o.find(k);
        if (it == m_o.end()) continue;
        for (size_t i : it->second)
            if (DatNhanKhongChong::chong(x, m_hop[i])) return true;
    }
    return false;
}

void DatNhanKhongChong::LuoiDoan::lapO(double o) {
    m_co = o;
    for (size_t i = 0; i < m_doan.size(); ++i) {
        const auto& [a, b] = m_doan[i];
        const long long x0 = static_cast<long long>(std::floor(std::min(a.x, b.x) / o));
        const long long x1 = static_cast<long long>(std::floor(std::max(a.x, b.x) / o));
        const long long y0 = static_cast<long long>(std::floor(std::min(a.y, b.y) / o));
        const long long y1 = static_cast<long long>(std::floor(std::max(a.y, b.y) / o));
        // A piece is kept in the cells of its extents: one row or column for the grid's and most members'
        // lines; a slanting piece over very many cells is tried against every box instead.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 20000) {
            m_lon.push_back(i);
            continue;
        }
        for (long long p = x0; p <= x1; ++p)
            for (long long q = y0; q <= y1; ++q) m_o[p * 2000003LL + q].push_back(i);
    }
}

bool DatNhanKhongChong::LuoiDoan::cat(const cad::Extents& x, double lui) {
    if (m_doan.empty() || x.isEmpty()) return false;
    const double x0 = x.min.x + lui, x1 = x.max.x - lui, y0 = x.min.y + lui, y1 = x.max.y - lui;
    if (!(x0 < x1 && y0 < y1)) return false;
    if (!(m_co > 0)) lapO(std::max({x.max.x - x.min.x, x.max.y - x.min.y, 1e-9}) * 4);
    // Whether the piece a-b enters the open box (the part of the piece inside it has a length).
    auto vao = [&](const cad::Point3& a, const cad::Point3& b) {
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] <= 0) return false; // along an edge or outside it
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
        return t0 < t1;
    };
    for (size_t i : m_lon)
        if (vao(m_doan[i].first, m_doan[i].second)) return true;
    auto o = [&](double v) { return static_cast<long long>(std::floor(v / m_co)); };
    for (long long p = o(x0); p <= o(x1); ++p)
        for (long long q = o(y0); q <= o(y1); ++q) {
            auto it = m_o.find(p * 2000003LL + q);
            if (it == m_o.end()) continue;
            for (size_t i : it->second)
                if (vao(m_doan[i].first, m_doan[i].second)) return true;
        }
    return false;
}

DatNhanKhongChong::DatNhanKhongChong(cad::Document& doc, const std::vector<std::string>& bo) : m_doc(doc) {
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden) continue;
        if (std::any_of(bo.begin(), bo.end(), [&e](const std::string& l) { return cad::sameName(e.layer, l); }))
            continue;
        if (e.xdata.find(kKyHieuCaoDo)) { // a piece of a level mark: its text, its lines, its triangle
            m_cung.them(doc.extentsOf(e));
            if (e.kind() == cad::EntityKind::Text) m_chan.push_back(doc.extentsOf(e));
            continue;
        }
        switch (e.kind()) {
        case cad::EntityKind::Text: {
            // A name keeps a gap of a third of its height on every side, so that a value never reads as
            // joined to it. The height of a line of it: the box's narrower side, as a column's name is
            // written upright along it.
            cad::Extents x = doc.extentsOf(e);
            if (x.isEmpty()) break;
            const double g = std::min(x.max.y - x.min.y, x.max.x - x.min.x) / 3;
            x.min.x -= g, x.min.y -= g, x.max.x += g, x.max.y += g;
            m_khac.them(x);
            break;
        }
        case cad::EntityKind::Line:
        case cad::EntityKind::Polyline:
        case cad::EntityKind::Rect:
            // The axis and storey lines and the bubbles' leaders, the members, the columns' outlines of a plan.
            if (cad::sameName(e.layer, "Truc_kien_truc") || cad::sameName(e.layer, "Thanh") ||
                cad::sameName(e.layer, "Cot"))
                for (const cad::Path& p : cad::entityPaths(e, doc)) {
                    const size_t n = p.points.size();
                    for (size_t k = 0; k + 1 < n + (p.closed && n > 2 ? 1 : 0); ++k)
                        m_duong.them(p.points[k], p.points[(k + 1) % n]);
                }
            break;
        case cad::EntityKind::Circle: // the axes' bubbles, round columns
            m_cung.them(doc.extentsOf(e));
            m_chan.push_back(doc.extentsOf(e));
            break;
        case cad::EntityKind::Dimension: {
            // Its lines (extension and dimension lines) and its text.
            const auto& d = *e.as<cad::DimensionData>();
            const cad::DimensionLayout l = cad::layoutDimension(d, doc.dimStyleOf(d));
            for (const cad::LineData& line : l.lines) {
                cad::Extents x;
                x.add(line.start);
                x.add(line.end);
                m_cung.them(x);
            }
            cad::Extents t;
            for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) t.add(c);
            m_cung.them(t);
            m_chan.push_back(t);
            // Its end ticks (or arrows), each stroke as drawn.
            for (const cad::Extents& x : hinhMui(doc, l)) {
                m_cung.them(x);
                m_chan.push_back(x);
            }
            break;
        }
        default:
            break;
        }
    }
}

bool DatNhanKhongChong::catDuong(const std::vector<cad::Entity*>& nhom) {
    for (const cad::Entity* e : nhom) {
        if (!e || e->kind() != cad::EntityKind::Text) continue;
        const cad::Extents x = m_doc.extentsOf(*e);
        if (!x.isEmpty() && m_duong.cat(x, lui(x))) return true;
    }
    return false;
}

void DatNhanKhongChong::tranhLop(const std::string& lop) {
    for (int i = 0; i < m_doc.count(); ++i) {
        const cad::Entity& e = m_doc.item(i);
        if (e.displayState == cad::DisplayState::Hidden || e.kind() == cad::EntityKind::Text ||
            !cad::sameName(e.layer, lop))
            continue;
        m_cung.them(m_doc.extentsOf(e));
    }
}

double DatNhanKhongChong::chayDenVatCan(const cad::Point3& a, const cad::Point3& b) const {
    double t = 1;
    for (const cad::Extents& x : m_chan) {
        if (x.isEmpty()) continue;
        if (a.x >= x.min.x && a.x <= x.max.x && a.y >= x.min.y && a.y <= x.max.y) continue;
        // The segment's entry into the box (slabs along x and y).
        double vao = 0, ra = 1;
        bool truot = false;
        for (const auto& [p, q, lo, hi] :
             {std::tuple{a.x, b.x, x.min.x, x.max.x}, std::tuple{a.y, b.y, x.min.y, x.max.y}}) {
            const double d = q - p;
            if (d == 0) {
                if (p <= lo || p >= hi) truot = true;
                continue;
            }
            double t0 = (lo - p) / d, t1 = (hi - p) / d;
            if (t0 > t1) std::swap(t0, t1);
            vao = std::max(vao, t0);
            ra = std::min(ra, t1);
        }
        if (!truot && vao < ra) t = std::min(t, vao);
    }
    return t;
}

bool DatNhanKhongChong::chong(const cad::Extents& a, const cad::Extents& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

cad::Extents DatNhanKhongChong::khungNhin(const cad::Viewport& v) {
    cad::Extents x;
    if (!v.isPlanView()) return x;
    x.add(v.toModel(0, 0));
    x.add(v.toModel(v.screenWidth(), v.screenHeight()));
    return x;
}

void DatNhanKhongChong::dat(const std::vector<cad::Entity*>& nhom, const std::vector<std::pair<double, double>>& dich,
                            const cad::Point3* neo) {
    std::vector<std::pair<double, double>> thu{{0.0, 0.0}};
    for (const auto& d : dich)
        if (d.first != 0.0 || d.second != 0.0) thu.push_back(d);
    // The texts are measured once; the places tried move the measured boxes.
    std::vector<cad::Extents> goc;
    std::vector<bool> ngang; // whether each reads along x (else along y)
    cad::Extents ca; // all of them
    for (cad::Entity* e : nhom) {
        if (!e || e->kind() != cad::EntityKind::Text) continue;
        const cad::Extents x = m_doc.extentsOf(*e);
        if (!x.isEmpty()) {
            goc.push_back(x);
            const double r = e->as<cad::TextData>()->rotation;
            ngang.push_back(std::fabs(std::cos(r)) >= std::fabs(std::sin(r)));
            ca.add(x.min);
            ca.add(x.max);
        }
    }
    // With a window, every place that crosses its edges is offered again shifted inwards (see `neo`); a
    // group larger than the window is shifted to its left or lower edge.
    const bool coKhung = !m_khung.isEmpty() && !ca.isEmpty();
    auto vao = [&](double lo, double hi, double klo, double khi) {
        if (lo < klo) return klo - lo;
        if (hi > khi) return std::max(khi - hi, klo - lo);
        return 0.0;
    };
    const bool neoTrong = coKhung && neo && neo->x >= m_khung.min.x && neo->x <= m_khung.max.x &&
                          neo->y >= m_khung.min.y && neo->y <= m_khung.max.y;
    if (coKhung) {
        const size_t n = thu.size();
        for (size_t i = 0; i < n; ++i) {
            const auto [dx, dy] = thu[i];
            const double vx = vao(ca.min.x + dx, ca.max.x + dx, m_khung.min.x, m_khung.max.x);
            const double vy = vao(ca.min.y + dy, ca.max.y + dy, m_khung.min.y, m_khung.max.y);
            const bool gan = neoTrong || (std::fabs(vx) <= ca.max.x - ca.min.x && std::fabs(vy) <= ca.max.y - ca.min.y);
            if ((vx != 0.0 || vy != 0.0) && gan) thu.push_back({dx + vx, dy + vy});
        }
    }
    auto trongKhung = [&](double dx, double dy) {
        const double e = 1e-9 * std::max(m_khung.max.x - m_khung.min.x, m_khung.max.y - m_khung.min.y);
        return ca.min.x + dx >= m_khung.min.x - e && ca.max.x + dx <= m_khung.max.x + e &&
               ca.min.y + dy >= m_khung.min.y - e && ca.max.y + dy <= m_khung.max.y + e;
    };
    // Level 3: clear of everything; 2: of everything but the grid's and the members' lines; 1: of the placed
    // values and of the marks (bubbles, dimensions, level marks); 0: of the placed values; -1: of the placed
    // values without the gap.
    // Every level keeps the gap `khe` from the placed values along the text's line but the last resort (-1:
    // touching them is allowed). Across its line the box's own blank space above and below the letters parts
    // two rows of values.
    auto trong = [&](double dx, double dy, int muc) {
        for (size_t i = 0; i < goc.size(); ++i) {
            cad::Extents x = goc[i];
            x.min.x += dx, x.max.x += dx, x.min.y += dy, x.max.y += dy;
            cad::Extents k = x;
            if (muc >= 0) {
                const double g = khe(x);
                if (ngang[i])
                    k.min.x -= g, k.max.x += g;
                else
                    k.min.y -= g, k.max.y += g;
            }
            if (m_da.chong(k) || (muc >= 1 && m_cung.chong(x)) || (muc >= 2 && m_khac.chong(x))) return false;
            if (muc >= 3 && m_duong.cat(x, lui(x))) return false;
        }
        return true;
    };
    // The first of `thu` from `tu` on that is clear at level `muc` (and inside the window when asked); kChua
    // when none is.
    constexpr size_t kChua = static_cast<size_t>(-1);
    auto tim = [&](size_t tu, bool canTrongKhung, int muc) {
        for (size_t i = tu; i < thu.size(); ++i)
            if ((!canTrongKhung || trongKhung(thu[i].first, thu[i].second)) && trong(thu[i].first, thu[i].second, muc))
                return i;
        return kChua;
    };
    // Where none of the places offered is clear of the values and the marks, a group that belongs to a point
    // is tried on rings around its preferred place, half its width and height apart, up to three times its
    // size away (a group without one keeps to the moves its caller gives).
    const size_t soDeNghi = thu.size();
    auto themVong = [&] {
        if (!neo || thu.size() > soDeNghi || ca.isEmpty()) return;
        const double sx = std::max(0.5 * (ca.max.x - ca.min.x), 1e-9), sy = std::max(0.5 * (ca.max.y - ca.min.y), 1e-9);
        for (int k = 1; k <= 6; ++k) {
            std::vector<std::pair<double, double>> vong;
            for (int i = -k; i <= k; ++i)
                for (int j = -k; j <= k; ++j)
                    if (std::max(std::abs(i), std::abs(j)) == k) vong.push_back({i * sx, j * sy});
            std::stable_sort(vong.begin(), vong.end(), [](const auto& a, const auto& b) {
                return std::hypot(a.first, a.second) < std::hypot(b.first, b.second);
            });
            thu.insert(thu.end(), vong.begin(), vong.end());
        }
    };
    size_t chon = kChua;
    for (const bool canTrongKhung : {true, false}) {
        if (canTrongKhung && !coKhung) continue;
        for (int muc : {3, 2, 1})
            if (chon == kChua) chon = tim(0, canTrongKhung, muc);
        if (chon != kChua) break;
        themVong();
        for (int muc : {3, 2, 1})
            if (chon == kChua) chon = tim(soDeNghi, canTrongKhung, muc);
        if (chon != kChua) break;
    }
    for (const int muc : {0, -1})
        for (const bool canTrongKhung : {true, false})
            if (chon == kChua && (coKhung || !canTrongKhung)) {
                const size_t i = tim(0, canTrongKhung, muc);
                if (i < soDeNghi) chon = i;
            }
    if (chon == kChua) chon = 0;
    const auto [dx, dy] = thu[chon];
    if (dx != 0.0 || dy != 0.0)
        for (cad::Entity* e : nhom)
            if (e) dichChuyen(*e, dx, dy);
    for (cad::Extents x : goc) {
        x.min.x += dx, x.max.x += dx, x.min.y += dy, x.max.y += dy;
        m_da.them(x);
    }
}

} // namespace kp
