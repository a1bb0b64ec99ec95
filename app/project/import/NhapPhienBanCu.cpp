/*
 * Builds a complete project from the older program's data file. NhapTepPhienBanCu runs the reader,
 * adds the defaults of a new project, sets the file's sections aside while the system libraries
 * are loaded and converted, puts them back, and lets GanHuongVaTietDienCot finish the members.
 * Each step writes into the one ProjectTables passed in, so a failure part way leaves it half
 * filled. The member step needs the final node and section lists, which is why it follows them.
 */
#include "app/project/import/NhapPhienBanCu.h"

#include "app/project/io/NewProject.h"

#include <exception>
#include <filesystem>
#include <unordered_map>

namespace kp::qzd {

namespace {

// Position of the section named exactly `ten`, -1 when none.
int timTietDien(const std::unordered_map<std::string, int>& chiMuc, const std::string& ten) {
    const auto it = chiMuc.find(ten);
    return it == chiMuc.end() ? -1 : it->second;
}

} // namespace

int GanHuongVaTietDienCot(Model& m) {
    std::unordered_map<int, int> nut;
    nut.reserve(m.MangNut.size());
    // emplace keeps the first entry, so when two nodes share a name the members attach to the
    // earlier one.
    for (std::size_t i = 0; i < m.MangNut.size(); ++i) nut.emplace(m.MangNut[i].Ten, static_cast<int>(i));
    std::unordered_map<std::string, int> tietDien;
    for (std::size_t i = 0; i < m.DsTietDien.size(); ++i)
        tietDien.emplace(m.DsTietDien[i].TenTietDien, static_cast<int>(i));

    int thieu = 0;
    for (TGraphLine& t : m.MangThanh) {
        const auto a = nut.find(t.StartPoint);
        const auto b = nut.find(t.StopPoint);
        if (a == nut.end() || b == nut.end()) continue; // ends that name no node: nothing to measure
        const T3DPoint& p1 = m.MangNut[static_cast<std::size_t>(a->second)];
        const T3DPoint& p2 = m.MangNut[static_cast<std::size_t>(b->second)];
        // Tested in this order, so a member whose two ends coincide counts as 1. A skew member
        // matches no branch and keeps its direction; if that was 3, it is handled as a column
        // below.
        if (p1.y == p2.y && p1.z == p2.z) t.Parallel = 1;
        else if (p1.x == p2.x && p1.z == p2.z) t.Parallel = 2;
        else if (p1.y == p2.y && p1.x == p2.x) t.Parallel = 3;
        if (t.Parallel == 3) {
            const std::string cot = TenTietDienCot(t.TD);
            // The twin is looked up first: the first column on "C1" appends "C1TDCT", and the next
            // one finds it here. A second run over the same model would look for "C1TDCTTDCT"
            // instead, so run this once per model.
            if (timTietDien(tietDien, cot) >= 0) {
                t.TD = cot;
            } else if (const int goc = timTietDien(tietDien, t.TD); goc >= 0) {
                // A copy, not a reference: push_back may reallocate the list. The map holds
                // positions for the same reason.
                TTietDien ban = m.DsTietDien[static_cast<std::size_t>(goc)];
                ban.TenTietDien = ban.TenTietDienCu = cot;
                ban.Kieuthietke = "COT1";
                m.DsTietDien.push_back(std::move(ban));
                tietDien.emplace(cot, static_cast<int>(m.DsTietDien.size() - 1));
                t.TD = cot;
            } else {
                ++thieu;
            }
        }
        t.xm = (p1.x + p2.x) / 2;
        t.ym = (p1.y + p2.y) / 2;
        t.zm = (p1.z + p2.z) / 2;
        t.select = false;
    }
    return thieu;
}

KetQuaNhap NhapTepPhienBanCu(const std::string& path, const std::string& heThongFile, ProjectTables& p,
                             const TienTrinh& tienTrinh) {
    KetQuaNhap kq;
    DatPhienBanCongTrinhMoi(p);
    const KetQuaDoc doc = DocTepPhienBanCu(path, p, tienTrinh);
    // Filled in before the ok test, so a failed reading reports its counts too.
    kq.soTaiBoQua = doc.soTaiBoQua;
    kq.gopNutBoThanh = ThongBaoGopNutBoThanh(doc.nutDaGop, doc.thanhDaBo);
    if (!doc.ok) {
        kq.loi = doc.loi;
        return kq;
    }
    Model& m = p.model;
    p.Beside.CoTruongHopTai = true;
    p.Beside.CoSoLieuToHop = false;
    p.Beside.THTaiHienHanh = 0;
    {
        // The default combination and wind zone of a new project; a wind zone the file gives is kept.
        ProjectTables macDinh;
        // The defaults go into a scratch project, so they cannot overwrite what the reader has put
        // into p.
        GanMacDinhCongTrinhMoi(macDinh);
        m.DsToHop = std::move(macDinh.model.DsToHop);
        if (m.VungGioCT.Tinh.empty()) m.VungGioCT = macDinh.model.VungGioCT;
    }
    p.CongTrinh.TCTK.Dam = "TCVN 356-2005";

    // The file's member sections stay; every other library comes from the system database. The library
    // lengths are in metres and are converted while the list holds only the system's sections: the file's
    // sections are in the project's units already.
    std::vector<TTietDien> tietDien = std::move(m.DsTietDien);
    for (TTietDien& td : tietDien) {
        td.LoaiVatLieu = "BTB20";
        td.Kieuthietke = "DAM1";
        td.GiangMong = false;
    }
    try {
        std::string loi;
        if (!DocThuVienHeThongCongTrinhMoi(p, heThongFile, loi)) {
            kq.loi = loi;
            return kq;
        }
        DoiDonViThuVien(p);
    } catch (const std::exception& e) {
        kq.loi = std::string("Có lỗi khi mở tệp hệ thống, vui lòng kiểm tra lại\r") + e.what();
        return kq;
    }
    // Replaces the system's sections, which were needed only for the conversion above.
    m.DsTietDien = std::move(tietDien);

    p.CongTrinh.TepVesk = std::filesystem::path(path).replace_extension(".tzk").string();
    p.CongTrinh.SoToHop = static_cast<int>(m.DsToHop.size());
    p.CongTrinh.SoTHTai = static_cast<int>(m.DsTruongHopTai.size());
    // Must follow the restored section list, where the twins are appended, and the loop that sets
    // "DAM1", which would otherwise overwrite their "COT1".
    kq.soCotKhongTietDien = GanHuongVaTietDienCot(m);
    p.CongTrinhThayDoi = false;
    p.DaChayThietKe = false;
    kq.ok = true;
    return kq;
}

} // namespace kp::qzd
