/*
 * Replaces the structural model of an open project with a freshly read one and derives what the
 * text file does not state. ThayMoHinh moves the lists out of the new project, clears what
 * referred to the old members and load cases, and then rebuilds the counts. GanHuongVaTrungDiem
 * and KieuBaiToanTheoGioiHan work on geometry alone and do not depend on it.
 */
#include "app/project/import/NhapS2k.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace kp::s2k {

void ThayMoHinh(ProjectTables& p, ProjectTables&& moi) {
    Model& m = p.model;
    Model& n = moi.model;
    m.MangTrucX = std::move(n.MangTrucX);
    m.MangTrucY = std::move(n.MangTrucY);
    m.MangTang = std::move(n.MangTang);
    m.MangNut = std::move(n.MangNut);
    m.MangThanh = std::move(n.MangThanh);
    m.MangTam = std::move(n.MangTam);
    // Taking the larger value keeps new node names clear of both models: 120 here and 45 read
    // leaves 120.
    m.TenNutLonNhat = std::max(m.TenNutLonNhat, n.TenNutLonNhat);
    m.DemThanh = static_cast<int>(m.MangThanh.size());
    m.DemTam = 0;
    m.DsTietDien = std::move(n.DsTietDien);
    // An empty list means the system database did not open, so the project's own list has to stay.
    if (!n.DsVatLieu.empty()) m.DsVatLieu = std::move(n.DsVatLieu);
    if (!n.DsKieuThietKe.empty()) m.DsKieuThietKe = std::move(n.DsKieuThietKe);
    m.DsTruongHopTai = std::move(n.DsTruongHopTai);
    m.DsToHop.clear();

    p.groups.DsNhomDam.clear();
    p.groups.DsNhomCot.clear();
    p.DuLieuDamLT.clear();
    p.DuLieuCot = KDuLieuCot{};

    const TCongtrinh& d = moi.CongTrinh;
    TCongtrinh& ct = p.CongTrinh;
    ct.TCTK.Dam = d.TCTK.Dam;
    ct.TCTK.ToHop = d.TCTK.ToHop;
    ct.Flag = d.Flag;
    ct.TenCT = d.TenCT;
    ct.DDXD = d.DDXD;
    ct.ChuDT = d.ChuDT;
    ct.NguoiTinh = d.NguoiTinh;
    ct.NguoiKiem = d.NguoiKiem;
    ct.DVGocDai = d.DVGocDai;
    ct.DVGocLuc = d.DVGocLuc;
    ct.DVMoiDai = d.DVMoiDai;
    ct.DVMoiLuc = d.DVMoiLuc;
    ct.KieuBaiToan = d.KieuBaiToan;
    ct.SoToHop = 0;
    ct.SoKieuTK = d.SoKieuTK;
    // Counted from m, because the lists of n have been moved from by now.
    ct.SoTHTai = static_cast<int>(m.DsTruongHopTai.size());
    ct.SoThanh = static_cast<int>(m.MangThanh.size());
    ct.SoNut = static_cast<int>(m.MangNut.size());
    ct.SoTam = 0;
    ct.PPTinhCot = d.PPTinhCot;
    ct.TrucKTTheoGridline = d.TrucKTTheoGridline;

    p.Beside.CoSoLieuToHop = false;
    p.Beside.CoTruongHopTai = !m.DsTruongHopTai.empty();
    p.Beside.THTaiHienHanh = 0;
    p.DaChayThietKe = false;
    p.CongTrinhThayDoi = true;
}

void GanHuongVaTrungDiem(Model& m) {
    std::unordered_map<int, std::size_t> nut;
    nut.reserve(m.MangNut.size());
    // With duplicate node names the first one wins.
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) nut.emplace(m.MangNut[i].Ten, i);
    for (TGraphLine& t : m.MangThanh) {
        const auto a = nut.find(t.StartPoint);
        const auto b = nut.find(t.StopPoint);
        if (a == nut.end() || b == nut.end()) continue;
        const T3DPoint& p1 = m.MangNut[a->second];
        const T3DPoint& p2 = m.MangNut[b->second];
        // The first match decides, so a member of zero length gets 1.
        if (p1.y == p2.y && p1.z == p2.z) t.Parallel = 1;
        else if (p1.x == p2.x && p1.z == p2.z) t.Parallel = 2;
        else if (p1.y == p2.y && p1.x == p2.x) t.Parallel = 3;
        t.xm = (p1.x + p2.x) / 2;
        t.ym = (p1.y + p2.y) / 2;
        t.zm = (p1.z + p2.z) / 2;
    }
}

// Exact equality: Y running from 0 to 0 gives "P", while a spread of 0.001 in all three directions
// already gives "KG".
std::string KieuBaiToanTheoGioiHan(double Xmin, double Xmax, double Ymin, double Ymax, double Zmin, double Zmax) {
    return (Xmax == Xmin || Ymax == Ymin || Zmax == Zmin) ? "P" : "KG";
}

} // namespace kp::s2k
