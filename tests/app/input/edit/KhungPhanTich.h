#pragma once
// The loaded 3 x 3 x 5 frame (EditLoadsTest.h) on the sample project's definitions, ready for the design
// run, and the sum of its support reactions.

#include "EditLoadsTest.h"
#include "PhanLucSauPhanTich.h"

#include "tests/app/project/io/SampleProject.h"

namespace kp::input::test {

// The frame on the sample project's definitions: columns C30x30, beams D22x50, slabs SAN10, no self
// weight in either case (TT, HT1), so that the reactions answer the applied loads alone.
inline std::unique_ptr<KhungCoTai> khungPhanTich(MatBang mb = MatBang::LuoiThang,
                                                 const ThamSoLuoi& luoi = ThamSoLuoi{3, 3, 5, 5.0, 4.0, 3.3, 3.6}) {
    ProjectTables goc = kp::test::mauCongTrinh();
    goc.groups = {};
    goc.foundations = {};
    goc.DuLieuDamLT = {};
    goc.DuLieuCot = {};
    goc.CongTrinh.Flag = {};
    goc.CongTrinh.Flag.SLTH = true;
    for (TTruonghoptai& c : goc.model.DsTruongHopTai) c.HesoTLBT = 0;
    goc.model.DsTruongHopTai.resize(2);
    goc.model.DsToHop.resize(1);
    auto k = khungCoTai335(goc, mb, luoi);
    for (TGraphLine& t : k->m().MangThanh) {
        t.TD = t.Parallel == 3 ? "C30x30" : "D22x50";
        t.SoMC = 3;
    }
    for (TShell& s : k->m().MangTam) s.TD = "SAN10";
    k->p.CongTrinh.SoTam = static_cast<int>(k->m().MangTam.size());
    return k;
}

inline double tongPhanLucZ(const std::vector<PhanLuc>& r, const std::string& th) {
    double s = 0;
    for (const PhanLuc& p : r)
        if (p.th == th) s += p.f[2];
    return s;
}

} // namespace kp::input::test
