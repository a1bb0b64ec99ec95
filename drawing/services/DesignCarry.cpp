/*
 * Copies design values from fresh detailing data into stored data, matching beams and columns by
 * name and spans and sections by index. Each carry first clears the old design values of a span or
 * section and then fills them only where the two models still agree, so a repeated run leaves
 * nothing stale. Matches refused because the geometry differs are reported by name in the result,
 * and the fresh data are only read.
 */
#include "drawing/services/DesignCarry.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace kp::drawing {
namespace {

constexpr double sameLength = 0.5; // mm: stored span lengths are the recognised ones, written as they were

// Either value is enough to count as designed. The carries use this to decide what to count and
// which mismatches are worth reporting.
bool hasDesign(const KNhip& n) { return !n.UDaiMC.empty() || n.DKDaiTK != 0; }

bool hasDesign(const KmcThepCot& m) { return m.KctdTK != 0 || m.DkDaiTK != 0 || m.ThietKeXien; }

void drop(KNhip& n) {
    n.ViTriMC.clear();
    n.UDaiMC.clear();
    n.MCPhaHoai.clear();
    n.DKDaiTK = 0;
    n.RbTK = 0;
    n.RsTK = 0;
    n.DTThepMCTrenTK.clear();
    n.DTThepMCDuoiTK.clear();
    n.ThieuThepTK.clear();
}

void drop(KmcThepCot& m) {
    m.KctdTK = 0;
    m.DkDaiTK = 0;
    m.ThietKeXien = false;
    m.DTThepTK = {};
}

// Whether the required areas `moi` (mm2) of the design results ask more than the stored `cu` the bars were
// arranged for: another count, or one at least half a mm2 more (the stored areas may be raised to the minimum
// steel, and are written at single precision).
bool hoiThem(const std::vector<double>& moi, const std::vector<double>& cu) {
    // Also guards the loop below, which indexes both lists by the same i.
    if (moi.size() != cu.size())
        return true;
    // One larger entry is enough. Against a stored 804, a new 804.3 is ignored and 804.5 counts;
    // smaller areas never count.
    for (std::size_t i = 0; i < moi.size(); ++i)
        if (moi[i] >= cu[i] + 0.5)
            return true;
    return false;
}

bool sameSpans(const Kdamlt& a, const Kdamlt& b) {
    if (a.Nhip.size() != b.Nhip.size()) return false;
    // Written as a negated <= so that a length that is not a number counts as different. 6000
    // against 6000.5 still matches, 6000.6 does not.
    for (std::size_t s = 0; s < a.Nhip.size(); ++s)
        if (!(std::abs(a.Nhip[s].ChieuDaiNhip - b.Nhip[s].ChieuDaiNhip) <= sameLength)) return false;
    return true;
}

} // namespace

DesignCarryResult carryBeamDesign(const KArrDamLT& fresh, KArrDamLT& stored) {
    std::map<std::string, const Kdamlt*> byName;
    // emplace keeps the first beam when a name occurs twice. The map holds pointers into fresh,
    // which must stay unchanged while it is in use.
    for (const Kdamlt& f : fresh) byName.emplace(f.TenDam_Don, &f);
    DesignCarryResult r;
    for (Kdamlt& d : stored) {
        const auto it = byName.find(d.TenDam_Don);
        const Kdamlt* f = it == byName.end() ? nullptr : it->second;
        if (f && !sameSpans(*f, d)) {
            // Reports the beam once, at its first designed span; a mismatched beam with no design
            // values loses nothing and is not reported.
            for (const KNhip& n : f->Nhip)
                if (hasDesign(n)) {
                    r.unmatched.push_back(d.TenDam_Don);
                    break;
                }
            // From here the beam is treated as having no match, so the loop below still clears its
            // spans.
            f = nullptr;
        }
        for (std::size_t s = 0; s < d.Nhip.size(); ++s) {
            KNhip& n = d.Nhip[s];
            drop(n);
            if (!f) continue;
            // Safe to index by s because sameSpans has confirmed equal span counts.
            const KNhip& from = f->Nhip[s];
            n.ViTriMC = from.ViTriMC;
            n.UDaiMC = from.UDaiMC;
            n.MCPhaHoai = from.MCPhaHoai;
            n.DKDaiTK = from.DKDaiTK;
            n.RbTK = from.RbTK;
            n.RsTK = from.RsTK;
            // Top and bottom are copied together when either asks more, so the two lists come from
            // the same design. Otherwise both stay empty from drop.
            if (hoiThem(from.DTThepMCTren, n.DTThepMCTren) || hoiThem(from.DTThepMCDuoi, n.DTThepMCDuoi)) {
                n.DTThepMCTrenTK = from.DTThepMCTren;
                n.DTThepMCDuoiTK = from.DTThepMCDuoi;
            }
            if (hasDesign(n)) ++r.carried;
        }
    }
    return r;
}

DesignCarryResult carryColumnDesign(const KDuLieuCot& fresh, KDuLieuCot& stored) {
    std::map<std::string, const KCOT*> byName;
    // Columns, and the sections below, are read from index 1; entry 0 is passed over here, while
    // dropColumnDesign clears it too.
    for (std::size_t c = 1; c < fresh.mtcot.size(); ++c) byName.emplace(fresh.mtcot[c].tencot, &fresh.mtcot[c]);
    const bool sameStoreys = fresh.mttang.size() == stored.mttang.size();
    DesignCarryResult r;
    for (std::size_t c = 1; c < stored.mtcot.size(); ++c) {
        KCOT& cot = stored.mtcot[c];
        const auto it = byName.find(cot.tencot);
        const KCOT* f = it == byName.end() ? nullptr : it->second;
        for (std::size_t k = 1; k < cot.MCthep.size(); ++k) {
            KmcThepCot& mc = cot.MCthep[k];
            drop(mc);
            // The section has already been cleared, so skipping leaves it without design values. A
            // column or section absent from fresh is not reported as unmatched.
            if (!f || k >= f->MCthep.size() || !hasDesign(f->MCthep[k])) continue;
            if (!sameStoreys) {
                // Falls back to the index when the stored data have no storey entry for it, giving
                // for example "C1 - 3".
                const std::string storey = k < stored.mttang.size() ? stored.mttang[k].tentang : std::to_string(k);
                r.unmatched.push_back(cot.tencot + " - " + storey);
                continue;
            }
            const KmcThepCot& from = f->MCthep[k];
            mc.KctdTK = from.KctdTK;
            mc.DkDaiTK = from.DkDaiTK;
            mc.ThietKeXien = from.ThietKeXien;
            if (hoiThem(std::vector<double>(from.DTThepMax.begin(), from.DTThepMax.end()),
                        std::vector<double>(mc.DTThepMax.begin(), mc.DTThepMax.end())))
                mc.DTThepTK = from.DTThepMax;
            // Counts the section even when its areas ask no more and DTThepTK stays cleared.
            ++r.carried;
        }
    }
    return r;
}

void dropBeamDesign(KArrDamLT& beams) {
    for (Kdamlt& d : beams)
        for (KNhip& n : d.Nhip) drop(n);
}

void dropColumnDesign(KDuLieuCot& columns) {
    for (KCOT& c : columns.mtcot)
        for (KmcThepCot& m : c.MCthep) drop(m);
}

} // namespace kp::drawing
