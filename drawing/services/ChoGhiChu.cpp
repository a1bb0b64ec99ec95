#include "drawing/services/ChoGhiChu.h"

#include "platform/cad/model/EntityGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kp::drawing {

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

// Whether the segment meets the box.
bool doanCatHop(const HinhGhiChu::Doan& s, const cad::Extents& x) {
    return cad::segmentMeetsBox({s.x1, s.y1, 0}, {s.x2, s.y2, 0}, x);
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

inline bool giao(const cad::Extents& a, const cad::Extents& b) {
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

void VatCanGhiChu::them(const VatCanGhiChu& other) {
    chu.insert(chu.end(), other.chu.begin(), other.chu.end());
    bong.insert(bong.end(), other.bong.begin(), other.bong.end());
    dia.insert(dia.end(), other.dia.begin(), other.dia.end());
    vongTron.insert(vongTron.end(), other.vongTron.begin(), other.vongTron.end());
    vung.insert(vung.end(), other.vung.begin(), other.vung.end());
    duong.insert(duong.end(), other.duong.begin(), other.duong.end());
}

VatCanGhiChu VatCanTrongBanVeTru(const cad::Document& doc, int tu, int boTu, int boDen) {
    VatCanGhiChu o = VatCanTrongBanVe(doc, tu, boTu);
    o.them(VatCanTrongBanVe(doc, boDen));
    return o;
}

void HinhGhiChu::them(const HinhGhiChu& other) {
    chu.insert(chu.end(), other.chu.begin(), other.chu.end());
    bong.insert(bong.end(), other.bong.begin(), other.bong.end());
    duong.insert(duong.end(), other.duong.begin(), other.duong.end());
    chan.insert(chan.end(), other.chan.begin(), other.chan.end());
}

void HinhGhiChu::duongGap(const std::vector<double>& X, const std::vector<double>& Y) {
    for (size_t i = 1; i < X.size() && i < Y.size(); ++i) duong.push_back({X[i - 1], Y[i - 1], X[i], Y[i]});
}

void HinhGhiChu::duongGap(std::initializer_list<double> X, std::initializer_list<double> Y) {
    const double* x = X.begin();
    const double* y = Y.begin();
    for (size_t i = 1; i < X.size() && i < Y.size(); ++i) duong.push_back({x[i - 1], y[i - 1], x[i], y[i]});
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

namespace {

// The obstacles of the entity `e` of `doc`, added to `out`.
void themVatCan(const cad::Document& doc, const cad::Entity& e, VatCanGhiChu& out) {
    const auto doan = [&](const cad::Point3& a, const cad::Point3& b) { out.duong.push_back({a.x, a.y, b.x, b.y}); };
    if (e.displayState == cad::DisplayState::Hidden) return;
    if (const auto* t = e.as<cad::TextData>()) {
        if (t->text.find_first_not_of(' ') == std::string::npos) return;
        const cad::Extents x = doc.extentsOf(e);
        if (!x.isEmpty()) out.chu.push_back({x, t->height});
    } else if (const auto* d = e.as<cad::DimensionData>()) {
        const cad::DimensionLayout l = cad::layoutDimension(*d, doc.dimStyleOf(*d));
        cad::Extents x;
        for (const cad::Point3& c : cad::textCorners(cad::textFrame(l.text, doc))) x.add(c);
        if (!x.isEmpty() && l.text.text.find_first_not_of(' ') != std::string::npos)
            out.chu.push_back({x, l.text.height});
        for (const cad::LineData& ln : l.lines) doan(ln.start, ln.end);
    } else if (const auto* c = e.as<cad::CircleData>()) {
        const HinhGhiChu::Tron tr{c->center.x, c->center.y, std::abs(c->radius)};
        if (e.fill.style == cad::FillStyle::Solid) out.dia.push_back(tr);
        else if (e.layer == "Bao" || e.layer == "Steel" || e.layer == "Thep") out.vongTron.push_back(tr);
        else out.bong.push_back(tr);
    } else if (const auto* p = e.as<cad::PolylineData>(); p && e.layer == "Bao" && p->vertices.size() > 2 &&
                                                           (p->closed || (std::abs(p->vertices.front().x -
                                                                                   p->vertices.back().x) < 1e-9 &&
                                                                          std::abs(p->vertices.front().y -
                                                                                   p->vertices.back().y) < 1e-9))) {
        out.vung.push_back(doc.extentsOf(e));
    } else if (e.as<cad::LineData>() || e.as<cad::PolylineData>() || e.as<cad::RectData>()) {
        for (const cad::Path& path : cad::entityPaths(e, doc)) {
            const size_t n = path.points.size();
            for (size_t k = 0; k + 1 < n; ++k) doan(path.points[k], path.points[k + 1]);
            if (path.closed && n > 2) doan(path.points[n - 1], path.points[0]);
        }
    }
}

// The box by which an obstacle of each kind is found within a region.
cad::Extents hopVatCan(const VatCanGhiChu& o, int loai, std::size_t i) {
    switch (loai) {
    case 0: return o.chu[i].box;
    case 1: return hopTron(o.bong[i]);
    case 2: return hopTron(o.dia[i]);
    case 3: return hopTron(o.vongTron[i]);
    case 4: return o.vung[i];
    default: return hopDoan(o.duong[i]);
    }
}

// The box within which an obstacle may meet a figure clear by the figure's own reach: a text reaches a fifth of
// its own height further (a text keeps clear of another by a fifth of the larger height).
cad::Extents hopTamVatCan(const VatCanGhiChu& o, int loai, std::size_t i) {
    if (loai != 0) return hopVatCan(o, loai, i);
    const double h = o.chu[i].h;
    return h > 0 ? noRong(o.chu[i].box, kKhoangTrong * h) : o.chu[i].box;
}

std::size_t soVatCan(const VatCanGhiChu& o, int loai) {
    switch (loai) {
    case 0: return o.chu.size();
    case 1: return o.bong.size();
    case 2: return o.dia.size();
    case 3: return o.vongTron.size();
    case 4: return o.vung.size();
    default: return o.duong.size();
    }
}

void chepVatCan(VatCanGhiChu& to, const VatCanGhiChu& from, int loai, std::size_t i) {
    switch (loai) {
    case 0: to.chu.push_back(from.chu[i]); break;
    case 1: to.bong.push_back(from.bong[i]); break;
    case 2: to.dia.push_back(from.dia[i]); break;
    case 3: to.vongTron.push_back(from.vongTron[i]); break;
    case 4: to.vung.push_back(from.vung[i]); break;
    default: to.duong.push_back(from.duong[i]); break;
    }
}

constexpr int kBitLoai = 29;                       // an obstacle's code: its kind above this bit, its index below
constexpr std::uint32_t kChiSo = (1u << kBitLoai) - 1;
constexpr double kToiDaO = 16;      // cells an obstacle may cover in its grid: else it goes to a coarser one
constexpr double kHeSoLuoi = 8;     // the side of a grid's cells against the next finer grid's
constexpr int kSoLuoiToiDa = 40;    // grids at most: a box beyond the coarsest is met by every answer
constexpr double kSoOLon = 2147483647.0; // cell numbers beyond (either way): not in that grid
constexpr std::size_t kPhangToiDa = 512;  // obstacles an answer runs through in the list: more go into the grids

std::uint64_t maO(long long i, long long j) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j);
}
long long oX(std::uint64_t ma) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ma >> 32)); }
long long oY(std::uint64_t ma) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(ma)); }

// The cells of side `o` that a box covers, as numbers (doubles: a box far out gives numbers beyond any cell).
struct DaiO {
    double x0, x1, y0, y1;
    DaiO(const cad::Extents& hop, double o)
        : x0(std::floor(hop.min.x / o)), x1(std::floor(hop.max.x / o)), y0(std::floor(hop.min.y / o)),
          y1(std::floor(hop.max.y / o)) {}
    bool huuHan() const { return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1); }
    bool trongLuoi() const {
        return huuHan() && std::abs(x0) < kSoOLon && std::abs(x1) < kSoOLon && std::abs(y0) < kSoOLon &&
               std::abs(y1) < kSoOLon;
    }
    double soO() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
};

} // namespace

VatCanGhiChu VatCanTrongBanVe(const cad::Document& doc, int tu, int den) {
    VatCanGhiChu out;
    const int end = den < 0 ? doc.count() : std::min(den, doc.count());
    for (int i = std::max(tu, 0); i < end; ++i) themVatCan(doc, doc.item(i), out);
    return out;
}

void ChiMucVatCan::datLai() {
    m_tu = 0;
    m_den = 0;
    m_cuoi = 0;
    m_tatCa.xoa();
    m_dau.clear();
    m_phang.clear();
    m_hopPhang.clear();
    m_coLuoi = false;
    for (Luoi& luoi : m_luoi) luoi.oCo.clear(); // the grids' sides stay: the finest is chosen once
    m_rong.clear();
}

namespace {

// A double as a float no larger (`xuong`) or no smaller: a box of such floats holds the box of the doubles.
float thanhFloat(double v, bool xuong) {
    constexpr float kVoCuc = std::numeric_limits<float>::infinity();
    if (std::isnan(v)) return xuong ? -kVoCuc : kVoCuc;
    if (v > static_cast<double>(std::numeric_limits<float>::max())) return xuong ? std::numeric_limits<float>::max() : kVoCuc;
    if (v < -static_cast<double>(std::numeric_limits<float>::max())) return xuong ? -kVoCuc : -std::numeric_limits<float>::max();
    float f = static_cast<float>(v);
    if (xuong && static_cast<double>(f) > v) f = std::nextafter(f, -kVoCuc);
    if (!xuong && static_cast<double>(f) < v) f = std::nextafter(f, kVoCuc);
    return f;
}

} // namespace

void ChiMucVatCan::themVaoLuoi(std::uint32_t i) {
    // The finest grid in which the box covers a few cells; boxes empty, unbounded or beyond every grid are met
    // by every answer. The cells are those of the box kept with the obstacle, which holds its boxes.
    const cad::Extents& hop = m_phang[i].tam;
    const Muc& muc = m_hopPhang[i];
    if (!hop.isEmpty()) {
        cad::Extents giu;
        giu.min = {muc.x0, muc.y0, 0};
        giu.max = {muc.x1, muc.y1, 0};
        double o = m_o;
        for (std::size_t k = 0; k < static_cast<std::size_t>(kSoLuoiToiDa); ++k, o *= kHeSoLuoi) {
            const DaiO d(giu, o);
            if (!d.huuHan()) break;
            if (!d.trongLuoi() || d.soO() > kToiDaO) continue;
            if (m_luoi.size() <= k) {
                const std::size_t truoc = m_luoi.size();
                m_luoi.resize(k + 1);
                for (std::size_t i = truoc; i <= k; ++i)
                    m_luoi[i].o = m_o * std::pow(kHeSoLuoi, static_cast<double>(i));
            }
            auto& oCo = m_luoi[k].oCo;
            for (auto i = static_cast<long long>(d.x0); i <= static_cast<long long>(d.x1); ++i)
                for (auto j = static_cast<long long>(d.y0); j <= static_cast<long long>(d.y1); ++j)
                    oCo[maO(i, j)].push_back(muc);
            return;
        }
    }
    m_rong.push_back(muc);
}

void ChiMucVatCan::capNhat(int tu) {
    const int n = m_doc.count();
    if (n < m_den || (m_den > 0 && m_doc.item(m_den - 1).handle != m_cuoi)) datLai();
    // The entities before `tu` let go once they are as many as those kept from it on, so that taking in again
    // those from `tu` on costs no more than what was let go; an earlier `tu` takes in again from it.
    const int tuMoi = std::clamp(tu, 0, n);
    if (tuMoi < m_tu || (tuMoi > m_tu && 2 * (static_cast<long long>(tuMoi) - m_tu) >=
                                             static_cast<long long>(m_den) - m_tu)) {
        datLai();
        m_tu = m_den = tuMoi;
        if (tuMoi > 0) m_cuoi = m_doc.item(tuMoi - 1).handle; // what tells a document refilled since
    }
    std::array<std::size_t, kSoLoai> truoc{};
    for (int i = m_den; i < n; ++i) {
        for (int k = 0; k < kSoLoai; ++k) truoc[static_cast<size_t>(k)] = soVatCan(m_tatCa, k);
        themVatCan(m_doc, m_doc.item(i), m_tatCa);
        for (int k = 0; k < kSoLoai; ++k) {
            const std::size_t sau = soVatCan(m_tatCa, k);
            for (std::size_t c = truoc[static_cast<size_t>(k)]; c < sau; ++c) {
                const Phan phan{hopTamVatCan(m_tatCa, k, c), hopVatCan(m_tatCa, k, c),
                                (static_cast<std::uint32_t>(k) << kBitLoai) | static_cast<std::uint32_t>(c), i};
                m_phang.push_back(phan);
                m_hopPhang.push_back({thanhFloat(phan.tam.min.x, true), thanhFloat(phan.tam.min.y, true),
                                      thanhFloat(phan.tam.max.x, false), thanhFloat(phan.tam.max.y, false),
                                      static_cast<std::uint32_t>(m_phang.size() - 1), i});
                m_dau.push_back(0);
                if (m_coLuoi) themVaoLuoi(static_cast<std::uint32_t>(m_phang.size() - 1));
            }
        }
    }
    m_den = n;
    if (n > 0) m_cuoi = m_doc.item(n - 1).handle;
}

void ChiMucVatCan::chuanBi(int tu, const cad::Extents& vung, double phan) {
    if (m_o <= 0) {
        // The finest grid's cells are a `phan` of the first region asked about: the regions of one drawing's
        // callouts are alike, so an answer looks at a few cells of it.
        m_o = std::max(vung.max.x - vung.min.x, vung.max.y - vung.min.y) * phan;
        if (!(m_o > 0) || !std::isfinite(m_o)) m_o = 1;
    }
    capNhat(tu);
    if (!m_coLuoi && m_phang.size() > kPhangToiDa) {
        // Too many for the list to be run through at each answer: into the grids.
        m_coLuoi = true;
        for (std::size_t i = 0; i < m_phang.size(); ++i) themVaoLuoi(static_cast<std::uint32_t>(i));
    }
    if (++m_lan == 0) {
        std::fill(m_dau.begin(), m_dau.end(), 0);
        m_lan = 1;
    }
}

template <class F> void ChiMucVatCan::moiO(const cad::Extents& vung, F&& gap) {
    for (const Muc& muc : m_rong) gap(muc);
    for (const Luoi& luoi : m_luoi) {
        if (luoi.oCo.empty()) continue;
        const DaiO d(vung, luoi.o);
        // The cells of the grid lie within ±kSoOLon: the region's numbers clamped to them cover the same cells.
        const auto chan = [](double v) { return std::clamp(std::isnan(v) ? 0.0 : v, -kSoOLon, kSoOLon); };
        const double x0 = chan(d.x0), x1 = chan(d.x1), y0 = chan(d.y0), y1 = chan(d.y1);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<double>(luoi.oCo.size())) {
            // A region over more cells than the grid holds: the grid's cells within it.
            for (const auto& [ma, vatCan] : luoi.oCo)
                if (x0 <= static_cast<double>(oX(ma)) && static_cast<double>(oX(ma)) <= x1 &&
                    y0 <= static_cast<double>(oY(ma)) && static_cast<double>(oY(ma)) <= y1)
                    for (const Muc& m : vatCan) gap(m);
            continue;
        }
        for (auto i = static_cast<long long>(x0); i <= static_cast<long long>(x1); ++i)
            for (auto j = static_cast<long long>(y0); j <= static_cast<long long>(y1); ++j) {
                const auto o = luoi.oCo.find(maO(i, j));
                if (o != luoi.oCo.end())
                    for (const Muc& m : o->second) gap(m);
            }
    }
}

VatCanGhiChu ChiMucVatCan::trong(int tu, const cad::Extents& vung) {
    VatCanGhiChu out;
    m_daXet = 0;
    if (vung.isEmpty()) return out; // no box meets an empty region
    chuanBi(tu, vung, 0.5);
    if (!m_coLuoi) {
        m_daXet = m_phang.size();
        for (const Phan& p : m_phang)
            if (p.thucThe >= tu && giao(p.hop, vung))
                chepVatCan(out, m_tatCa, static_cast<int>(p.ma >> kBitLoai), p.ma & kChiSo);
        return out;
    }
    // The obstacles met, in the list's order: by kind, each kind in the document's order.
    std::vector<std::uint32_t> gap;
    moiO(vung, [&](const Muc& muc) {
        if (m_dau[muc.phan] == m_lan) return;
        m_dau[muc.phan] = m_lan;
        gap.push_back(muc.phan);
    });
    m_daXet = gap.size();
    std::sort(gap.begin(), gap.end());
    for (int k = 0; k < kSoLoai; ++k)
        for (const std::uint32_t i : gap) {
            const Phan& p = m_phang[i];
            if (static_cast<int>(p.ma >> kBitLoai) == k && p.thucThe >= tu && giao(p.hop, vung))
                chepVatCan(out, m_tatCa, k, p.ma & kChiSo);
        }
    return out;
}

const VatCanGhiChu& ChiMucVatCan::gan(int tu, const cad::Extents& vung, const cad::Extents& hop, double h) {
    m_gan.xoa();
    const bool huuHan = !hop.isEmpty() && std::isfinite(hop.min.x) && std::isfinite(hop.min.y) &&
                        std::isfinite(hop.max.x) && std::isfinite(hop.max.y);
    if (!huuHan || !(h > 0) || !std::isfinite(h)) {
        m_gan = trong(tu, vung);
        return m_gan;
    }
    m_daXet = 0;
    if (vung.isEmpty()) return m_gan;
    // The reach of a conflict of the figure's own (a fifth of its text height, and a hair as SoVaCham allows);
    // an obstacle text's own reach is in the box it was put in the grids by. The finest cells twice the text
    // height: a callout's part (a text, a bubble, a leader) covers a few of them, each holding what lies near.
    const cad::Extents tam = noRong(hop, kKhoangTrong * h + 0.01 * h);
    if (m_o <= 0) m_o = 2 * h;
    chuanBi(tu, tam, 1);
    // The kept boxes (each holding its obstacle's boxes, rounded outward, as the reach and the region are here)
    // set aside at once most of the obstacles that miss the reach or the region; those left are tried by their
    // own boxes.
    struct HopF {
        float x0, y0, x1, y1;
        explicit HopF(const cad::Extents& x)
            : x0(thanhFloat(x.min.x, true)), y0(thanhFloat(x.min.y, true)), x1(thanhFloat(x.max.x, false)),
              y1(thanhFloat(x.max.y, false)) {}
        bool xa(const Muc& m) const { return m.x0 > x1 || m.x1 < x0 || m.y0 > y1 || m.y1 < y0; }
    };
    const HopF tamF(tam), vungF(vung);
    const auto thu = [&](const Phan& p) {
        if (giao(p.tam, tam) && giao(p.hop, vung))
            chepVatCan(m_gan, m_tatCa, static_cast<int>(p.ma >> kBitLoai), p.ma & kChiSo);
    };
    if (!m_coLuoi) {
        m_daXet = m_hopPhang.size();
        for (const Muc& muc : m_hopPhang)
            if (!tamF.xa(muc) && !vungF.xa(muc) && muc.thucThe >= tu) thu(m_phang[muc.phan]);
        return m_gan;
    }
    moiO(tam, [&](const Muc& muc) {
        ++m_daXet;
        if (tamF.xa(muc) || vungF.xa(muc) || muc.thucThe < tu || m_dau[muc.phan] == m_lan) return;
        m_dau[muc.phan] = m_lan;
        thu(m_phang[muc.phan]);
    });
    return m_gan;
}

int SoVaCham(double h, const HinhGhiChu& f, const VatCanGhiChu& o, int gioiHan) {
    const double c = kKhoangTrong * h;
    const double eps = -0.001 * h; // clear by a hair more than the clearance, as texts are measured
    const double tiny = 1e-6 * h;  // touching counts as clear
    int n = 0;
    // Distances are compared squared; a figure whose box lies further off than the distance looked for is
    // passed over at once.
    const auto gan = [](double d2, double r) { return r > 0 && d2 < r * r; };
    const auto kc2TamHop = [](const HinhGhiChu::Tron& t, const cad::Extents& x) {
        const double dx = t.x - std::clamp(t.x, x.min.x, x.max.x);
        const double dy = t.y - std::clamp(t.y, x.min.y, x.max.y);
        return dx * dx + dy * dy;
    };
    const auto kc2Doan = [](const HinhGhiChu::Doan& d, double x, double y) {
        const double dx = d.x2 - d.x1;
        const double dy = d.y2 - d.y1;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((x - d.x1) * dx + (y - d.y1) * dy) / l2, 0.0, 1.0) : 0.0;
        const double ex = d.x1 + t * dx - x;
        const double ey = d.y1 + t * dy - y;
        return ex * ex + ey * ey;
    };
    const auto xa = [](const cad::Extents& a, const cad::Extents& b) {
        return a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y;
    };
    const auto xaDoan = [](const HinhGhiChu::Doan& d, const cad::Extents& b) {
        return std::max(d.x1, d.x2) < b.min.x || b.max.x < std::min(d.x1, d.x2) || std::max(d.y1, d.y2) < b.min.y ||
               b.max.y < std::min(d.y1, d.y2);
    };
    const auto xaTron = [](const HinhGhiChu::Tron& t, double r, const cad::Extents& b) {
        return t.x + r < b.min.x || b.max.x < t.x - r || t.y + r < b.min.y || b.max.y < t.y - r;
    };
    for (const cad::Extents& t : f.chu) {
        if (t.isEmpty()) continue;
        const cad::Extents near = noRong(t, c - eps);
        const cad::Extents farther = noRong(t, std::max(c, h) - eps);
        for (const auto& q : o.chu)
            if (!xa(farther, q.box)) n += khoangCach(t, q.box) < kKhoangTrong * std::max(h, q.h) - eps;
        for (const auto& d : o.duong)
            if (!xaDoan(d, near)) n += doanCatHop(d, near);
        // Bubbles stack touching in a column, their labels beside them: a text keeps out of another's bubble.
        for (const auto& r : o.bong)
            if (!xaTron(r, r.r + c, t)) n += gan(kc2TamHop(r, t), r.r + c / 4 - eps);
        for (const auto* list : {&o.dia, &o.vongTron})
            for (const auto& r : *list)
                if (!xaTron(r, r.r + c, t)) n += gan(kc2TamHop(r, t), r.r + c - eps);
        for (const cad::Extents& v : o.vung) n += khoangCach(t, v) < c - eps;
        if (n >= gioiHan) return n;
    }
    for (const HinhGhiChu::Tron& b : f.bong) {
        const cad::Extents box = hopTron(b);
        const cad::Extents near = noRong(box, c);
        for (const auto& q : o.chu)
            if (!xa(near, q.box)) n += gan(kc2TamHop(b, q.box), b.r + c / 4 - eps);
        // Bubbles of a column touch.
        for (const auto& r : o.bong)
            if (!xaTron(r, r.r, box)) n += gan((b.x - r.x) * (b.x - r.x) + (b.y - r.y) * (b.y - r.y), b.r + r.r - tiny);
        for (const auto* list : {&o.dia, &o.vongTron})
            for (const auto& r : *list)
                if (!xaTron(r, r.r + c, box))
                    n += gan((b.x - r.x) * (b.x - r.x) + (b.y - r.y) * (b.y - r.y), b.r + r.r + c - eps);
        for (const auto& d : o.duong)
            if (!xaDoan(d, near)) n += gan(kc2Doan(d, b.x, b.y), b.r + c / 2 - eps);
        for (const cad::Extents& v : o.vung)
            n += khoangCach(box, v) < c - eps && gan(kc2TamHop(b, v), b.r + c - eps);
        if (n >= gioiHan) return n;
    }
    // A leg from a bar keeps clear of its own callout's texts too.
    for (const HinhGhiChu::Doan& d : f.chan)
        for (const cad::Extents& t : f.chu)
            if (!t.isEmpty()) {
                const cad::Extents near = noRong(t, c - eps);
                if (!xaDoan(d, near)) n += doanCatHop(d, near);
            }
    for (const HinhGhiChu::Doan& d : f.duong) {
        cad::Extents hd;
        hd.add({d.x1, d.y1, 0});
        hd.add({d.x2, d.y2, 0});
        const cad::Extents near = noRong(hd, c);
        for (const auto& q : o.chu)
            if (!xa(near, q.box)) n += doanCatHop(d, noRong(q.box, c - eps));
        for (const auto& r : o.bong)
            if (!xaTron(r, r.r, hd)) n += gan(kc2Doan(d, r.x, r.y), r.r - tiny);
        for (const auto& r : o.dia) {
            if (xaTron(r, r.r, hd)) continue;
            // A leader may start (or end) on a bar; through another it would seem to name that one too.
            const double rr = r.r + eps;
            const bool dau = (d.x1 - r.x) * (d.x1 - r.x) + (d.y1 - r.y) * (d.y1 - r.y) <= rr * rr ||
                             (d.x2 - r.x) * (d.x2 - r.x) + (d.y2 - r.y) * (d.y2 - r.y) <= rr * rr;
            n += !dau && gan(kc2Doan(d, r.x, r.y), r.r - tiny);
        }
        if (n >= gioiHan) return n;
    }
    return n;
}

namespace {

// The moves of the last few callouts, by what they were made of: a sheet asks for the same moves over and over
// (its sections share text heights and bar rows), and each list is a sort of some thousand moves.
struct NuocDiDaTinh {
    double h = 0, huongX = 0;
    std::vector<double> slides;
    std::vector<std::pair<double, double>> moves;
};

std::vector<std::pair<double, double>> tinhNuocDi(double h, double huongX, const std::vector<double>& slides) {
    // Each move with its distance, computed once; the order is the one the comparison below gives the moves in
    // the order they are made.
    struct Nuoc {
        std::pair<double, double> d;
        double xa;
    };
    std::vector<Nuoc> nuoc;
    nuoc.reserve(49 * slides.size());
    const double step = h / 4;
    for (int i = 0; i <= 48; ++i)
        for (double dy : slides) {
            const double dx = huongX * i * step;
            nuoc.push_back({{dx, dy}, std::abs(dx) + std::abs(dy)});
        }
    std::stable_sort(nuoc.begin(), nuoc.end(), [](const Nuoc& a, const Nuoc& b) {
        if (std::abs(a.xa - b.xa) > 1e-9)
            return a.xa < b.xa;
        return std::abs(a.d.first) < std::abs(b.d.first);
    });
    std::vector<std::pair<double, double>> moves;
    moves.reserve(nuoc.size());
    for (const Nuoc& n : nuoc)
        moves.push_back(n.d);
    return moves;
}

} // namespace

std::vector<std::pair<double, double>> CacNuocDi(double h, double huongX, const std::vector<double>& slides) {
    constexpr std::size_t kSoNho = 16;
    thread_local std::vector<NuocDiDaTinh> nho;
    thread_local std::size_t tiepTheo = 0;
    for (const NuocDiDaTinh& n : nho)
        if (n.h == h && n.huongX == huongX && n.slides == slides)
            return n.moves;
    std::vector<std::pair<double, double>> moves = tinhNuocDi(h, huongX, slides);
    NuocDiDaTinh moi{h, huongX, slides, moves};
    if (nho.size() < kSoNho) {
        nho.push_back(std::move(moi));
    } else {
        nho[tiepTheo] = std::move(moi);
        tiepTheo = (tiepTheo + 1) % kSoNho;
    }
    return moves;
}


namespace {

// The first of `moves` at which the parts meet nothing of `o` nor each other, else the first meeting least.
std::pair<double, double> chonGiua(const VatCanGhiChu& o, double h, const DatCacPhan& datPhan,
                                   const std::vector<std::pair<double, double>>& moves, int* vaCham);

// The parts of a callout of several parts, and of one, as the searches take them.
auto tungPhan(const std::function<std::vector<HinhGhiChu>(double, double)>& hinh) {
    return [&hinh](double dx, double dy, std::vector<HinhGhiChu>& parts) { parts = hinh(dx, dy); };
}
auto motPhan(const std::function<HinhGhiChu(double, double)>& hinh) {
    return [&hinh](double dx, double dy, std::vector<HinhGhiChu>& parts) {
        parts.resize(1);
        parts.front() = hinh(dx, dy);
    };
}

} // namespace

namespace {

// The region a callout can reach: its figure at no move and at the four corners of the moves, 2 h wider.
cad::Extents vungVoiToi(double h, const DatCacPhan& datPhan, const std::vector<std::pair<double, double>>& moves) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const auto& [dx, dy] : moves) {
        x0 = std::min(x0, dx);
        x1 = std::max(x1, dx);
        y0 = std::min(y0, dy);
        y1 = std::max(y1, dy);
    }
    cad::Extents vung;
    std::vector<HinhGhiChu> parts;
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, std::pair{x0, y0}, std::pair{x0, y1}, std::pair{x1, y0},
                                 std::pair{x1, y1}}) {
        datPhan(dx, dy, parts);
        for (const HinhGhiChu& f : parts) vung.merge(f.hop());
    }
    return noRong(vung, 2 * h);
}

} // namespace

std::pair<double, double> ChonNuocDiNhieuPhan(const cad::Document& doc, int tu, double h,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return ChonNuocDiNhieuPhan(doc, tu, h, tungPhan(hinh), moves, vaCham);
}

std::pair<double, double> ChonNuocDiNhieuPhan(const cad::Document& doc, int tu, double h, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    return chonGiua(trongVung(VatCanTrongBanVe(doc, tu), vungVoiToi(h, datPhan, moves)), h, datPhan, moves, vaCham);
}

std::pair<double, double> ChonNuocDi(const cad::Document& doc, int tu, double h,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return ChonNuocDiNhieuPhan(
        doc, tu, h, [&](double dx, double dy) { return std::vector<HinhGhiChu>{hinh(dx, dy)}; }, moves, vaCham);
}

namespace {

// The obstacles of one callout's search by place: the figure at each move is set against those whose boxes come
// within the reach of a conflict of its own box only (a fifth of the larger text height, and a hair), which are
// all that can meet it, so each move costs as the obstacles near it.
class VatCanGan {
public:
    VatCanGan(const VatCanGhiChu& o, double h) : m_o(o) {
        double hMax = h;
        for (const auto& q : o.chu) hMax = std::max(hMax, q.h);
        m_tam = kKhoangTrong * hMax + 0.01 * std::abs(h);
        for (int k = 0; k < kSoLoaiGan; ++k)
            for (std::size_t i = 0; i < soVatCan(o, k); ++i) m_hop.merge(hopVatCan(o, k, i));
        if (m_hop.isEmpty() || !std::isfinite(m_hop.min.x) || !std::isfinite(m_hop.max.x) ||
            !std::isfinite(m_hop.min.y) || !std::isfinite(m_hop.max.y))
            return; // nothing to sort by place: every move meets every obstacle
        m_canh = std::max({std::abs(h), (m_hop.max.x - m_hop.min.x) / kSoOCanh, (m_hop.max.y - m_hop.min.y) / kSoOCanh});
        if (!(m_canh > 0)) return;
        m_nx = static_cast<int>(std::floor((m_hop.max.x - m_hop.min.x) / m_canh)) + 1;
        m_ny = static_cast<int>(std::floor((m_hop.max.y - m_hop.min.y) / m_canh)) + 1;
        m_oCo.resize(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny));
        for (int k = 0; k < kSoLoaiGan; ++k) {
            m_dau[static_cast<std::size_t>(k)].assign(soVatCan(o, k), 0);
            for (std::size_t i = 0; i < soVatCan(o, k); ++i) {
                const auto ma = static_cast<std::uint32_t>((k << 28) | static_cast<int>(i));
                const cad::Extents b = hopVatCan(o, k, i);
                if (b.isEmpty()) {
                    m_rong.push_back(ma);
                    continue;
                }
                const auto [x0, x1, y0, y1] = oCua(b);
                if ((x1 - x0 + 1) * (y1 - y0 + 1) > kToiDaOGan) {
                    m_rong.push_back(ma);
                    continue;
                }
                for (int x = x0; x <= x1; ++x)
                    for (int y = y0; y <= y1; ++y) m_oCo[oSo(x, y)].push_back(ma);
            }
        }
        m_theoCho = true;
    }

    // The obstacles that may meet `f`: all of them, or those near it.
    const VatCanGhiChu& quanh(const HinhGhiChu& f) {
        if (!m_theoCho) return m_o;
        if (++m_lan == 0) {
            for (auto& v : m_dau) std::fill(v.begin(), v.end(), 0);
            m_lan = 1;
        }
        m_gan.xoa();
        const auto lay = [&](std::uint32_t ma) {
            const auto k = static_cast<int>(ma >> 28);
            const std::size_t i = ma & ((1u << 28) - 1);
            std::uint32_t& dau = m_dau[static_cast<std::size_t>(k)][i];
            if (dau == m_lan) return;
            dau = m_lan;
            chepVatCan(m_gan, m_o, k, i);
        };
        for (std::uint32_t ma : m_rong) lay(ma);
        const cad::Extents hop = f.hop();
        if (!hop.isEmpty()) {
            cad::Extents tam = hop;
            tam.min.x -= m_tam;
            tam.min.y -= m_tam;
            tam.max.x += m_tam;
            tam.max.y += m_tam;
            if (giao(tam, m_hop)) {
                const auto [x0, x1, y0, y1] = oCua(tam);
                for (int x = x0; x <= x1; ++x)
                    for (int y = y0; y <= y1; ++y)
                        for (std::uint32_t ma : m_oCo[oSo(x, y)]) lay(ma);
            }
        }
        return m_gan;
    }

private:
    static constexpr int kSoLoaiGan = 6;     // chu, bong, dia, vongTron, vung, duong
    static constexpr double kSoOCanh = 48;   // cells along the longer side of the obstacles' box, at most
    static constexpr int kToiDaOGan = 16;    // cells an obstacle may cover: else every move meets it

    // The cells a box covers, clamped to the grid.
    std::array<int, 4> oCua(const cad::Extents& b) const {
        const auto o = [&](double v, double goc, int n) {
            return static_cast<int>(std::clamp(std::floor((v - goc) / m_canh), 0.0, static_cast<double>(n - 1)));
        };
        return {o(b.min.x, m_hop.min.x, m_nx), o(b.max.x, m_hop.min.x, m_nx), o(b.min.y, m_hop.min.y, m_ny),
                o(b.max.y, m_hop.min.y, m_ny)};
    }
    std::size_t oSo(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_ny) + static_cast<std::size_t>(y);
    }

    const VatCanGhiChu& m_o;
    double m_tam = 0;
    cad::Extents m_hop;
    double m_canh = 0;
    int m_nx = 0, m_ny = 0;
    bool m_theoCho = false;
    std::vector<std::vector<std::uint32_t>> m_oCo; // the obstacles (kind, index) of each cell
    std::vector<std::uint32_t> m_rong;
    std::array<std::vector<std::uint32_t>, kSoLoaiGan> m_dau;
    std::uint32_t m_lan = 0;
    VatCanGhiChu m_gan;
};

// `f` as the obstacle it is to the other parts of its callout, into `o` (its lists reused).
void datVatCanTu(double h, const HinhGhiChu& f, VatCanGhiChu& o) {
    o.chu.clear();
    for (const cad::Extents& c : f.chu) o.chu.push_back({c, h});
    o.bong.assign(f.bong.begin(), f.bong.end());
    o.duong.assign(f.duong.begin(), f.duong.end());
}

constexpr std::size_t kGapTruocToiDa = 256; // obstacles kept from one move for the next moves' first look

// The search of chonGiua, the obstacles that may meet a part taken from `quanh(part)`; `datPhan(dx, dy, parts)`
// puts the callout's parts at a move into `parts` (one list for the whole search, its storage reused).
template <class Quanh, class DatPhan>
std::pair<double, double> chonTheoCho(Quanh&& quanh, double h, DatPhan&& datPhan,
                                      const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    thread_local VatCanGhiChu phanKhac; // another part of the callout, as an obstacle (its lists reused)
    // The obstacles last found near each part, at an earlier move of this search: some of those the search
    // counts against, so that what a part meets among them is at most what it meets at all (the count adds one
    // for each obstacle met). A move whose parts meet among them already as many as the least count so far
    // cannot be the one chosen, and is passed over without asking for the obstacles near it.
    thread_local std::vector<VatCanGhiChu> gapTruoc;
    for (VatCanGhiChu& g : gapTruoc) g.xoa();
    std::vector<HinhGhiChu> parts;
    std::pair<double, double> best = moves.front();
    int least = -1;
    for (const auto& mv : moves) {
        datPhan(mv.first, mv.second, parts);
        if (gapTruoc.size() < parts.size()) gapTruoc.resize(parts.size());
        if (least > 0) {
            int truoc = 0;
            for (size_t a = 0; a < parts.size() && truoc < least; ++a)
                truoc += SoVaCham(h, parts[a], gapTruoc[a], least - truoc);
            if (truoc >= least) continue;
        }
        int n = 0;
        const int limit = least < 0 ? std::numeric_limits<int>::max() : least;
        for (size_t a = 0; a < parts.size() && n < limit; ++a) {
            const VatCanGhiChu& gan = quanh(parts[a]);
            n += SoVaCham(h, parts[a], gan, limit - n);
            // Kept while short: a search by place answers a few dozen obstacles; a long list is not copied.
            if (gan.chu.size() + gan.bong.size() + gan.dia.size() + gan.vongTron.size() + gan.vung.size() +
                    gan.duong.size() <= kGapTruocToiDa)
                gapTruoc[a] = gan;
            else
                gapTruoc[a].xoa();
            for (size_t b = 0; b < parts.size() && n < limit; ++b)
                if (b != a) {
                    datVatCanTu(h, parts[b], phanKhac);
                    n += SoVaCham(h, parts[a], phanKhac, limit - n);
                }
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

template <class DatPhan>
std::pair<double, double> chonGiuaVoi(const VatCanGhiChu& o, double h, DatPhan&& datPhan,
                                      const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    VatCanGan gan(o, h);
    return chonTheoCho([&gan](const HinhGhiChu& f) -> const VatCanGhiChu& { return gan.quanh(f); }, h, datPhan,
                       moves, vaCham);
}

std::pair<double, double> chonGiua(const VatCanGhiChu& o, double h, const DatCacPhan& datPhan,
                                   const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return chonGiuaVoi(o, h, datPhan, moves, vaCham);
}

} // namespace

std::pair<double, double> ChonNuocDiGiua(const VatCanGhiChu& o, double h,
                                         const std::function<HinhGhiChu(double, double)>& hinh,
                                         const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return chonGiuaVoi(o, h, motPhan(hinh), moves, vaCham);
}

std::pair<double, double> ChonNuocDiNhieuPhan(ChiMucVatCan& chiMuc, int tu, double h,
                                              const std::function<std::vector<HinhGhiChu>(double, double)>& hinh,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    return ChonNuocDiNhieuPhan(chiMuc, tu, h, tungPhan(hinh), moves, vaCham);
}

std::pair<double, double> ChonNuocDiNhieuPhan(ChiMucVatCan& chiMuc, int tu, double h, const DatCacPhan& datPhan,
                                              const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    // Each part at each move is set against the obstacles of the index near it, within the callout's reach.
    const cad::Extents vung = vungVoiToi(h, datPhan, moves);
    return chonTheoCho(
        [&](const HinhGhiChu& f) -> const VatCanGhiChu& { return chiMuc.gan(tu, vung, f.hop(), h); }, h, datPhan,
        moves, vaCham);
}

std::pair<double, double> ChonNuocDi(ChiMucVatCan& chiMuc, int tu, double h,
                                     const std::function<HinhGhiChu(double, double)>& hinh,
                                     const std::vector<std::pair<double, double>>& moves, int* vaCham) {
    if (moves.empty()) {
        if (vaCham) *vaCham = 0;
        return {0.0, 0.0};
    }
    const cad::Extents vung = vungVoiToi(h, motPhan(hinh), moves);
    return chonTheoCho(
        [&](const HinhGhiChu& f) -> const VatCanGhiChu& { return chiMuc.gan(tu, vung, f.hop(), h); }, h,
        motPhan(hinh), moves, vaCham);
}

cad::Point3 ChoChuBenCanhChuoi(const cad::Document& doc, const cad::DimensionData& d, const VatCanGhiChu& o,
                               int dauTruoc, int* vaCham) {
    const cad::DimStyle& kieu = doc.dimStyleOf(d);
    const cad::DimensionLayout l = cad::layoutDimension(d, kieu);
    const cad::Point3 q1 = l.lines.empty() ? d.p1 : l.lines.back().start;
    const cad::Point3 q2 = l.lines.empty() ? d.p2 : l.lines.back().end;
    const double span = std::hypot(q2.x - q1.x, q2.y - q1.y);
    const cad::Point3 dir = span > 0 ? cad::Point3{(q2.x - q1.x) / span, (q2.y - q1.y) / span, 0}
                                     : cad::Point3{std::cos(l.text.rotation), std::sin(l.text.rotation), 0};
    const cad::Point3 up{-std::sin(l.text.rotation), std::cos(l.text.rotation), 0};
    const cad::TextFrame f = cad::textFrame(l.text, doc);
    const double ht = l.text.height;
    const double clear = 1.5 * l.arrowSize + 0.25 * ht;
    const double gap = kieu.textGap * (kieu.scale > 0 ? kieu.scale : 1);
    // The middle of the text past the end (-1, +1), on the side (+1 the text's own side of the line), and
    // `further` beyond its first place.
    const auto middle = [&](int end, int side, double further) {
        const cad::Point3& q = end < 0 ? q1 : q2;
        const double a = end * (clear + f.width / 2 + further);
        const double b = side * (gap + (f.ascent + f.descent) / 2);
        return cad::Point3{q.x + dir.x * a + up.x * b, q.y + dir.y * a + up.y * b, 0};
    };
    const auto box = [&](const cad::Point3& m) {
        cad::TextData t = l.text;
        t.vAlign = cad::TextVAlign::Middle;
        t.position = m;
        cad::Extents x;
        for (const cad::Point3& c : cad::textCorners(cad::textFrame(t, doc)))
            x.add(c);
        return x;
    };
    struct Cho {
        int end, side;
        double further;
    };
    std::vector<Cho> cho;
    if (dauTruoc == 0) {
        for (int k = 0; k <= 12; ++k)
            for (const int end : {-1, 1})
                for (const int side : {1, -1})
                    cho.push_back({end, side, k * ht / 4});
    } else {
        for (const int end : {dauTruoc < 0 ? -1 : 1, dauTruoc < 0 ? 1 : -1})
            for (int k = 0; k <= 12; ++k)
                for (const int side : {1, -1})
                    cho.push_back({end, side, k * ht / 4});
    }
    std::vector<std::pair<double, double>> moves;
    for (std::size_t k = 0; k < cho.size(); ++k)
        moves.emplace_back(static_cast<double>(k), 0.0);
    const auto mv = ChonNuocDiGiua(
        o, ht,
        [&](double k, double) {
            const Cho& c = cho[static_cast<std::size_t>(k)];
            HinhGhiChu h;
            h.chu.push_back(box(middle(c.end, c.side, c.further)));
            return h;
        },
        moves, vaCham);
    const Cho& c = cho[static_cast<std::size_t>(mv.first)];
    return middle(c.end, c.side, c.further);
}

double TruotKhoiVatCan(cad::Document& doc, cad::Entity& e, const VatCanGhiChu& o, double h, double buoc, int soBuoc,
                       bool ngang) {
    const cad::Extents hop = doc.extentsOf(e);
    std::vector<std::pair<double, double>> moves{{0.0, 0.0}};
    for (int k = 1; k <= soBuoc; ++k) {
        moves.emplace_back(-k * buoc, 0.0);
        moves.emplace_back(k * buoc, 0.0);
    }
    const double d = ChonNuocDiGiua(
                         o, h,
                         [&](double t, double) {
                             HinhGhiChu f;
                             cad::Extents x = hop;
                             (ngang ? x.min.x : x.min.y) += t;
                             (ngang ? x.max.x : x.max.y) += t;
                             f.chu.push_back(x);
                             return f;
                         },
                         moves)
                         .first;
    if (d != 0)
        cad::moveEntity(e, ngang ? cad::Point3{d, 0, 0} : cad::Point3{0, d, 0});
    return d;
}

} // namespace kp::drawing
