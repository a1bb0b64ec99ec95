// Builds the sample building NhaMau.tzk through the program's own new-project steps and the generator's
// model step: program defaults, beam code "TCVN 356-2005" (the dialog's "TCVN 5574-2012"), tons and
// metres, members and grid, 3 x 2 bays of 6.0 m by 5.0 m, a first storey of 3.9 m and two of 3.6 m,
// beams "D22x50" and columns "C30x30", full supports at the base, the basic beam and column groups. Then,
// as the load and combination dialogs would: a uniform gravity load on every beam in "TINHTAI" and
// "HOATTAI1", horizontal forces at the floor nodes in the four wind cases, the combinations of dead, live
// and wind loads by TCVN 2737-95 (factors 1.0 and 0.9), all chosen, and the combination flags as the
// combination manager sets them.
//
// Usage: TaoNhaMau <HeThong.mdb> <TempZRM.mdb> <output .tzk>

#include "app/input/grid/GridCommands.h"
#include "app/input/grid/KhoiTaoSoDo.h"
#include "app/project/io/Groups.h"
#include "app/project/io/NewProject.h"
#include "app/project/io/ProjectWriter.h"
#include "archive/Norvikcsdl.h"
#include "shared/model/TTaiThanh.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

using namespace kp;

constexpr double kTinhTai = 1.2;  // dead load on beams, T/m
constexpr double kHoatTai = 0.6;  // live load on beams, T/m
constexpr double kGio = 0.5;      // wind force at each floor node, T

std::string thanhPhan(double hs, const char* ten) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", hs);
    return std::string(buf) + " [" + ten + "]";
}

bool taoNhaMau(const std::string& heThong, const std::string& mau, const std::string& ra) {
    ProjectTables p;
    TCongtrinh& ct = p.CongTrinh;
    ct.TenCT = "Nhà mẫu";
    ct.ChuDT = "Kelvane";
    ct.DDXD = "Hà Nội";
    ct.NguoiTinh = "Kelvane";
    ct.NguoiKiem = "Kelvane";
    ct.DVGocLuc = ct.DVMoiLuc = "Ton";
    ct.DVGocDai = ct.DVMoiDai = "m";
    ct.TCTK.Dam = "TCVN 356-2005";
    DatPhienBanCongTrinhMoi(p);
    GanMacDinhCongTrinhMoi(p);
    std::string loi;
    if (!DocThuVienHeThongCongTrinhMoi(p, heThong, loi)) {
        std::fprintf(stderr, "TaoNhaMau: %s\n", loi.c_str());
        return false;
    }

    TuyChonSinhSoDo o;
    o.thamSo = ThamSoLuoi{3, 2, 3, 6.0, 5.0, 3.6, 3.9};
    o.thanhVaLuoi = true;
    o.TextHeight = 2.5;
    if (!KhoiTaoSoDoMoHinh(p, o, loi)) {
        std::fprintf(stderr, "TaoNhaMau: %s\n", loi.c_str());
        return false;
    }
    GanTietDienBanDau(p.model, "C30x30", "D22x50", "");
    DoiDonViThuVien(p);
    // The basic groups, as the new-project command leaves them: one per parent beam and column.
    LayNhomDamCoBan(p.model, p.groups, false);
    LayNhomCotCoBan(p.model, p.groups);

    Model& m = p.model;
    m.capNhatSoTruongHopTai();
    for (TGraphLine& t : m.MangThanh) {
        if (t.Parallel == 3) continue;
        for (int th : {0, 1}) {
            TTThanh& tt = t.TT[th];
            tt.SoTTT = 1;
            tt.Tai[1] = taiPhanBoDeuTrongLuc(th == 0 ? kTinhTai : kHoatTai);
        }
    }
    for (T3DPoint& n : m.MangNut) {
        if (n.z <= 0.001) continue;
        n.TT[2].fx = kGio;
        n.TT[3].fx = -kGio;
        n.TT[4].fy = kGio;
        n.TT[5].fy = -kGio;
    }

    // Basic combinations of TCVN 2737-95: dead with one live or wind case (1.0), dead with the live load
    // and one wind case (0.9 each). "THTD1" (dead load alone) comes from the defaults.
    const char* gio[] = {"GXDuong", "GXAm", "GYDuong", "GYAm"};
    auto them = [&](std::string thanhphan) {
        TTohoptaitrong th;
        th.Tentohop = "THTD" + std::to_string(m.DsToHop.size() + 1);
        th.Chon = true;
        th.Thanhphan = std::move(thanhphan);
        m.DsToHop.push_back(std::move(th));
    };
    them(thanhPhan(1, "TINHTAI") + " + " + thanhPhan(1, "HOATTAI1"));
    for (const char* g : gio) them(thanhPhan(1, "TINHTAI") + " + " + thanhPhan(1, g));
    for (const char* g : gio)
        them(thanhPhan(1, "TINHTAI") + " + " + thanhPhan(0.9, "HOATTAI1") + " + " + thanhPhan(0.9, g));
    for (TTohoptaitrong& th : m.DsToHop) th.Chon = true;
    ct.SoToHop = static_cast<int>(m.DsToHop.size());
    p.Beside.CoSoLieuToHop = true;
    ct.Flag.SLTH = true;
    p.CongTrinhThayDoi = true;

    namespace fs = std::filesystem;
    const fs::path work = fs::path(ra).replace_extension(".work.mdb");
    fs::create_directories(fs::path(ra).parent_path());
    fs::copy_file(mau, work, fs::copy_options::overwrite_existing);
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    WriterSettings w;
    w.TepMau = mau;
    const bool ok = GhiCongTrinh(p, work.string(), w) && norvikcsdl::GhiVaProtectFile(work.string(), ra);
    fs::remove(work);
    if (!ok) std::fprintf(stderr, "TaoNhaMau: cannot write %s\n", ra.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: TaoNhaMau <HeThong.mdb> <TempZRM.mdb> <output .tzk>\n");
        return 2;
    }
    try {
        return taoNhaMau(argv[1], argv[2], argv[3]) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "TaoNhaMau: %s\n", e.what());
        return 1;
    }
}
