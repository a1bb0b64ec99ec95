/*
 * Finds the closed panels bounded by a plan's spans and ties slab data to them. The spans go to
 * the polygon finder as plain lines, and each polygon it returns becomes a panel that refers back
 * to its bounding spans by index. In mode 1 the slabs passed in set the panel and its spans; in
 * other modes the panel reads what its first span already carries. Which side of a span a panel
 * lies on is decided by testing points just beside the span's midpoint.
 */
#include "drawing/services/SlabPanels.h"

#include "drawing/services/GeometryHelpers.h"
#include "drawing/services/clsTimPoly.h"

#include <cstddef>

namespace kp::drawing {
namespace {

constexpr float sideOffset = 10; // distance of a span's right and left points from its midpoint, plan units

struct SidePoints {
    KToaDoDiem right;
    KToaDoDiem left;
};

// For a span from (0, 0) to (0, 1000) the midpoint is (0, 500) and the two points lie at x = 10
// and x = -10.
SidePoints sidePoints(const KNhipDamSan& s) {
    KToaDoDiem M;
    M.X = (s.DiemDau.X + s.DiemCuoi.X) / 2;
    M.Y = (s.DiemDau.Y + s.DiemCuoi.Y) / 2;
    SidePoints p;
    DiemDichVuongGoc(s.DiemDau, M, p.right, -sideOffset);
    DiemDichVuongGoc(s.DiemDau, M, p.left, sideOffset);
    return p;
}

} // namespace

void TimCacOSan(KCacNhipDamSan& spans, std::uint8_t mode, KCacOSan& result, std::vector<KSanVesk>& slabs) {
    auto& list = spans.CacNhipDamSan;
    clsTimPoly finder;
    // Every span is added, in list order, because the edge numbers that come back are used as
    // indices into this list.
    for (const KNhipDamSan& s : list) finder.AddLine(s.DiemDau.X, s.DiemCuoi.X, s.DiemDau.Y, s.DiemCuoi.Y);
    const TPol polygons = finder.TimKiem();

    std::vector<KOSan> panels;
    panels.reserve(polygons.DGiac.size());
    for (const TDaGiac& g : polygons.DGiac) {
        KOSan o;
        for (const TPoint& v : g.Dinh) o.CacDinhOSan.push_back(KToaDoDiem{v.X, v.Y, 0});
        // Starts at 1, so five vertices give four span indices.
        for (std::size_t k = 1; k < g.Dinh.size(); ++k) o.CacDamBao.push_back(g.Dinh[k].vt);
        o.VungTru = g.link;

        const auto span = [&](int index) -> KNhipDamSan& { return list.at(static_cast<std::size_t>(index)); };
        if (mode == 1) {
            for (KSanVesk& slab : slabs) {
                // The first slab in list order whose point lies in the panel wins; the break below
                // ignores later ones.
                if (!DiemTrongOSan(slab.TamSan, o)) continue;
                slab.DaGan = true;
                o.KieuSan = slab.KieuSan;
                if (slab.KieuSan == 1) {
                    for (int e : o.CacDamBao) {
                        KNhipDamSan& E = span(e);
                        const SidePoints p = sidePoints(E);
                        if (DiemTrongOSan(p.right, o)) {
                            E.TietDien.DaySanPhai = slab.ChieuDay;
                            E.TietDien.LechSanPhai = slab.DoLechTruc;
                            o.ChieuDaySan = slab.ChieuDay;
                            o.CaoDoSan = slab.DoLechTruc;
                            o.ThepDuongSan = E.ThepDuongSanPhai;
                        }
                        // Not an else: when both points lie inside the panel, the left side's
                        // steel is the one kept.
                        if (DiemTrongOSan(p.left, o)) {
                            E.TietDien.DaySanTrai = slab.ChieuDay;
                            E.TietDien.LechSanTrai = slab.DoLechTruc;
                            o.ChieuDaySan = slab.ChieuDay;
                            o.CaoDoSan = slab.DoLechTruc;
                            o.ThepDuongSan = E.ThepDuongSanTrai;
                        }
                    }
                }
                break;
            }
        } else if (!o.CacDamBao.empty()) {
            const KNhipDamSan& E = span(o.CacDamBao.front());
            if (DiemTrongOSan(sidePoints(E).right, o)) {
                o.ChieuDaySan = E.TietDien.DaySanPhai;
                o.CaoDoSan = E.TietDien.LechSanPhai;
                o.ThepDuongSan = E.ThepDuongSanPhai;
            } else {
                o.ChieuDaySan = E.TietDien.DaySanTrai;
                o.CaoDoSan = E.TietDien.LechSanTrai;
                o.ThepDuongSan = E.ThepDuongSanTrai;
            }
        }
        for (int e : o.CacDamBao) {
            KNhipDamSan& E = span(e);
            E.isLeft = !DiemTrongOSan(sidePoints(E).right, o);
        }
        panels.push_back(std::move(o));
    }
    // Replaced only here, so an index out of range throws with the old panels intact, though spans
    // and slabs may already be changed.
    result.CacOSan = std::move(panels);
}

} // namespace kp::drawing
