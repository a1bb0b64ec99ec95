/*
 * Carries the detailing records of the selected beam groups out to a working copy and back.
 * LapDanhSachNhapThep builds the list and the copy, TimDamVe picks the record to show, and
 * GhiLaiDamlt writes the copy over the storey's records. The way back matches on Ten alone, so a
 * record whose Ten changed during editing would no longer reach its group.
 */
#include "app/reinforcement/BoTriThepDam.h"

#include "drawing/beams/DanhSoThepDam.h"
#include "platform/cad/model/NameCompare.h"

#include <algorithm>

namespace kp::reinforcement {

namespace {

// A Parallel of 3 marks a vertical member. CoDamDuocChon and the list share this test, so when
// that one is true the list has at least one item.
bool laDamNgangDuocChon(const TGraphLine& t) { return t.select && t.Parallel != 3; }

} // namespace

bool CoDamDuocChon(const std::vector<TGraphLine>& MangThanh) {
    return std::any_of(MangThanh.begin(), MangThanh.end(), laDamNgangDuocChon);
}

DanhSachNhapThep LapDanhSachNhapThep(const std::vector<TGraphLine>& MangThanh, const KArrDamLT& DamTang,
                                     std::vector<TNhomDam>& DsNhomDam) {
    DanhSachNhapThep ds;
    for (TNhomDam& g : DsNhomDam) g.HienThi = false;
    for (const TGraphLine& t : MangThanh) {
        if (!laDamNgangDuocChon(t)) continue;
        const std::string& ten = t.TenNhomDam;
        // Members of groups "D1", "d1" and "D2" give the items "D1" and "D2": the first spelling
        // met is kept.
        if (std::any_of(ds.TenNhom.begin(), ds.TenNhom.end(),
                        [&](const std::string& s) { return cad::sameName(s, ten); }))
            continue;
        ds.TenNhom.push_back(ten);
        const auto it = std::find_if(DamTang.begin(), DamTang.end(),
                                     [&](const Kdamlt& d) { return cad::sameName(d.Ten, ten); });
        // A group without a record stays in TenNhom but adds nothing to Damlt, so an index into
        // one list must not be used for the other.
        if (it != DamTang.end()) ds.Damlt.push_back(*it);
    }
    for (const std::string& ten : ds.TenNhom) {
        const auto g = std::find_if(DsNhomDam.begin(), DsNhomDam.end(),
                                    [&](const TNhomDam& n) { return cad::sameName(n.Ten, ten); });
        if (g != DsNhomDam.end()) g->HienThi = true;
    }
    return ds;
}

int TimDamVe(const std::string& TenNhom, const std::vector<TNhomDam>& DsNhomDam, const KArrDamLT& Damlt) {
    const auto g = std::find_if(DsNhomDam.begin(), DsNhomDam.end(),
                                [&](const TNhomDam& n) { return cad::sameName(n.Ten, TenNhom); });
    if (g == DsNhomDam.end()) return -1;
    for (std::size_t i = 0; i < Damlt.size(); ++i)
        if (cad::sameName(Damlt[i].TenDam_Don, g->DaiDien)) return static_cast<int>(i);
    return -1;
}

int GhiLaiDamlt(KArrDamLT& Damlt, KArrDamLT& DamTang, bool DanhSoLai) {
    int soGhi = 0;
    for (Kdamlt& d : Damlt) {
        // Renumbering comes before the copying, so that all records of the group receive the same
        // marks; it also changes the caller's Damlt.
        if (DanhSoLai) kp::drawing::DanhSoThepMotDam(d, 1);
        bool dau = true;
        for (Kdamlt& r : DamTang) {
            if (!cad::sameName(r.Ten, d.Ten)) continue;
            if (dau) {
                // Copied, not moved: `d` is still needed for later records of the same name.
                r = d;
                dau = false;
            } else {
                Kdamlt moi = d;
                moi.TenDam_Don = r.TenDam_Don;
                moi.SttDam = r.SttDam;
                moi.CaoDoDam = r.CaoDoDam;
                moi.xd = r.xd;
                moi.yd = r.yd;
                moi.anpha = r.anpha;
                // DLVe can be moved out because `r` is overwritten on the next line.
                moi.DLVe = std::move(r.DLVe);
                r = std::move(moi);
            }
            ++soGhi;
        }
    }
    return soGhi;
}

} // namespace kp::reinforcement
