/*
 * Fills a fresh ProjectTables for a new project along one of two paths: built-in defaults with the
 * libraries of the system database, or the tables of an existing project file used as a template.
 * Both paths empty and refill the same lists and leave the lengths in metres, so DoiDonViThuVien
 * has to follow either of them, once. The design code in CongTrinh.TCTK.Dam must be set before a
 * library step, as it selects tables or concrete names. Failures come back as false with a text in
 * loi, and p may then be half filled.
 */
#include "app/project/io/NewProject.h"

#include "app/project/DefinitionTables.h"
#include "app/project/SystemDatabase.h"
#include "app/project/SystemLibraries.h"
#include "app/project/LoadTables.h"
#include "app/project/TableText.h"
#include "app/project/io/FoundationTables.h"
#include "shared/materials/ConcreteNames.h"
#include "archive/Norvikcsdl.h"
#include "shared/db/DataSet.h"
#include "shared/Version.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/util/DonVi.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>

namespace kp {

// Must run before DocThuVienHeThongCongTrinhMoi, which takes the table layout from PhienBan and
// reads foundation types only when it is above 41.
void DatPhienBanCongTrinhMoi(ProjectTables& p) {
    p.CongTrinh.PhienBan = kp::PhienBan;
    p.CongTrinh.TrucKTTheoGridline = 0;
}

// Belongs to the path without a template: it replaces the load cases, combinations and wind zone,
// so running it after DocThuVienTepMauCongTrinhMoi would discard what the template supplied.
void GanMacDinhCongTrinhMoi(ProjectTables& p) {
    struct Tai {
        const char* ten;
        const char* kieu;
        double hs;
    };
    // The order matters: THTaiHienHanh = 0 below points at the first entry, TINHTAI. That name is
    // also written inside the combination text, so renaming it here means changing Thanhphan too.
    static constexpr Tai kTai[] = {{"TINHTAI", "TT", 1.1}, {"HOATTAI1", "HT1", 0}, {"GXDuong", "GX+", 0},
                                   {"GXAm", "GX-", 0},     {"GYDuong", "GY+", 0},  {"GYAm", "GY-", 0}};
    Model& m = p.model;
    m.DsTruongHopTai.clear();
    for (const Tai& t : kTai) {
        TTruonghoptai th;
        th.Tentai = t.ten;
        th.Kieutai = t.kieu;
        th.HesoTLBT = t.hs;
        m.DsTruongHopTai.push_back(std::move(th));
    }
    // Counted from the list rather than written as 6, so the stored number follows kTai when a
    // case is added.
    p.CongTrinh.SoTHTai = static_cast<int>(m.DsTruongHopTai.size());
    p.Beside.CoTruongHopTai = true;
    p.Beside.CoSoLieuToHop = false;
    p.Beside.THTaiHienHanh = 0;

    TTohoptaitrong th;
    th.Tentohop = "THTD1";
    th.Chon = true;
    th.Thanhphan = "1.00 [TINHTAI]"; // the factor 1.0 in the combination pattern "#0.00#"
    // assign replaces the whole list, so exactly one combination is left whatever was there
    // before.
    m.DsToHop.assign(1, std::move(th));

    // The values are given by position and therefore depend on the order of the members of
    // TVunggio.
    m.VungGioCT = TVunggio{"Hà Nội", "Nội thành", "II.BA", 1.2};
}

// Each step stops at the first failure and leaves the lists read so far in p, so after false the
// caller has to drop the object rather than continue with it.
bool DocThuVienHeThongCongTrinhMoi(ProjectTables& p, const std::string& heThongFile, std::string& loi) {
    Model& m = p.model;
    m.DsVatLieu.clear();
    m.DsKieuThietKe.clear();
    m.DsTietDien.clear();
    m.DsTietDienSan.clear();
    m.DsThuVienTaiSan.clear();
    m.DsThuVienTaiTuong.clear();
    const FoundationLists empty;
    p.foundations = empty;

    // The comparison is exact: another spelling of the code, or no code at all, selects the 356
    // tables and the concrete BTB20.
    const bool tc5574 = p.CongTrinh.TCTK.Dam == "TCVN 5574-91";
    // A database that cannot be opened is told once, by the caller, naming the file and the cause.
    std::unique_ptr<db::Connection> c = moTepHeThong(heThongFile, loi);
    if (!c) return false;
    try {
        ReadLayout layout;
        layout.PhienBan = p.CongTrinh.PhienBan;
        if (!readVatLieuZRM(m, *c, tc5574 ? "VatLieuZRM5574" : "VatLieuZRM356")) {
            loi = "Không tồn tại bảng số liệu vật liệu";
            return false;
        }
        if (!readBangSLTK(m, *c, tc5574 ? "BangSLTK5574" : "BangSLTK356")) {
            loi = "Không tồn tại bảng số liệu thiết kế";
            return false;
        }
        if (!readBangTietDienZRM(m, *c, layout)) {
            loi = "Không tồn tại bảng tiết diện";
            return false;
        }
        // The system database stays as it is: the code's concrete is given to the sections in memory.
        for (TTietDien& t : m.DsTietDien) t.LoaiVatLieu = tc5574 ? "BTB200" : "BTB20";
        if (!readBangTietDienSanZRM(m, *c, layout)) {
            loi = "Không tồn tại bảng tiết diện sàn";
            return false;
        }
    } catch (const db::DbError& e) {
        loi = std::string("Có lỗi khi đọc tệp hệ thống: ") + e.what();
        return false;
    }
    // Closes this connection before the next steps, which are given the file's path and not the
    // connection.
    c.reset();
    DocThuVienTaiTuongSan(m, heThongFile);
    // The call above returns nothing that is checked here. Both lists were emptied at the start,
    // so an empty one now means that nothing was loaded for it.
    if (m.DsThuVienTaiSan.empty() || m.DsThuVienTaiTuong.empty()) {
        loi = "Có lỗi khi mở bảng thư viện tường, vui lòng kiểm tra lại";
        return false;
    }
    // The version is tested first: at 41 or below the system file is not asked for foundation
    // types, and the lists stay empty without an error.
    if (p.CongTrinh.PhienBan > 41 && !readFoundationTypesFromSystem(p.foundations, heThongFile)) {
        loi = "Không đọc được các loại móng của tệp hệ thống";
        return false;
    }
    return true;
}

// Cuts at each "@", scales the part and writes it back, so the number of parts is kept. A part
// without a number counts as 0: "1.25@@2" by 10 gives "12.5@0@20", and an empty text gives "0".
std::string NhanDanhSachBac(const std::string& s, double k) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find('@', start);
        const std::string part = s.substr(start, at == std::string::npos ? std::string::npos : at - start);
        char buf[64];
        // Ten significant digits hide binary rounding: 0.07 * 100 is slightly more than 7 in a
        // double but is written as "7".
        std::snprintf(buf, sizeof buf, "%.10g", std::strtod(part.c_str(), nullptr) * k);
        out += buf;
        if (at == std::string::npos) break;
        out += '@';
        start = at + 1;
    }
    return out;
}

namespace {

// Every library length multiplied by k (sections, slab thicknesses, footings, piles, stirrups, strips).
void nhanDoDaiThuVien(ProjectTables& p, double k) {
    // Multiplies in place and keeps no record of the unit, so a second call scales again. A length
    // field added to one of these types must be added here too, or it keeps its old unit.
    for (TTietDien& t : p.model.DsTietDien) {
        t.Chieurong *= k;
        t.Chieucao *= k;
        t.LechTKTb1 *= k;
        // A tie-beam section keeps its steps as "@" texts, which need parsing to be scaled; the
        // other sections have two plain numbers instead.
        if (t.GiangMong) {
            t.Hbac = NhanDanhSachBac(t.Hbac, k);
            t.BBac = NhanDanhSachBac(t.BBac, k);
        } else {
            t.CanMatDam *= k;
            t.LechTKTh1 *= k;
        }
    }
    for (TTietDienSan& t : p.model.DsTietDienSan) t.ChieuDay *= k;
    for (TMongDon_Coc& f : p.foundations.DsMongDon_Coc) {
        for (double* v : {&f.XMong, &f.YMong, &f.CotDayMong, &f.CotSanNen, &f.DLot, &f.CaoMong, &f.DolechX,
                          &f.DolechY})
            *v *= k;
        // KieuMongDon decides which fields are scaled: H1 and the two steel spacings, or HChonCoc
        // and the coordinates of each pile.
        if (f.KieuMongDon) {
            f.H1 *= k;
            f.KCThepX *= k;
            f.KCThepY *= k;
        } else {
            f.HChonCoc *= k;
            for (TBoTriCoc& b : f.BoTriCoc) {
                b.XCoc *= k;
                b.YCoc *= k;
            }
        }
    }
    for (TKieuThepDai& t : p.foundations.DsKieuThepDai)
        for (double* v : {&t.KCPXDuoi, &t.KCPYDuoi, &t.KCPXTren, &t.KCPYTren, &t.KCGiaCuong, &t.KCChong}) *v *= k;
    for (TCoc& c : p.foundations.DsCoc)
        for (double* v : {&c.Lcoc, &c.Bcoc, &c.Hcoc, &c.CDayBV, &c.LNoiCoc, &c.LMuiCoc, &c.LBitThep, &c.LDauThua,
                          &c.CDayBanThepNoi, &c.BBanThepNoi, &c.HBanThepNoi, &c.LThepMuiCoc})
            *v *= k;
    for (TMongBang& b : p.foundations.DsMongBang)
        for (double* v : {&b.BMong, &b.HMong, &b.H1, &b.CotDayMong, &b.CotSanNen, &b.DLot, &b.RongCanh,
                          &b.CaoCanh, &b.H2, &b.B2, &b.KCThepCanh, &b.DolechBct, &b.DolechBcp, &b.DolechTKT})
            *v *= k;
}

// Removes a file when it goes out of scope.
struct XoaKhiXong {
    // Full path of the file to delete; when empty, nothing is deleted.
    std::string path;
    ~XoaKhiXong() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which matters in a
        // destructor that may run while another exception is passing.
        if (!path.empty()) std::filesystem::remove(path, ec);
    }
};

} // namespace

// Expects lengths in metres, as both library steps leave them, and the project's units already set
// in CongTrinh. With "cm" as the length unit the factor is 100, so a width of 0.3 becomes 30.
void DoiDonViThuVien(ProjectTables& p) {
    TinhHeSoChuyenDoi(p.HS, "Ton", "m", p.CongTrinh.DVMoiLuc, p.CongTrinh.DVMoiDai);
    nhanDoDaiThuVien(p, p.HS.Length);
}

bool DocThuVienTepMauCongTrinhMoi(ProjectTables& p, const std::string& heThongFile, const std::string& tepMau,
                                  const std::string& thuMucLamViec, std::string& loi, std::string* tieuChuanMau) {
    // Emptied before anything can fail, so an early return does not leave the code of a previous
    // template with the caller.
    if (tieuChuanMau) tieuChuanMau->clear();
    Model& m = p.model;
    m.DsVatLieu.clear();
    m.DsKieuThietKe.clear();
    m.DsTietDien.clear();
    m.DsTietDienSan.clear();
    m.DsThuVienTaiSan.clear();
    m.DsThuVienTaiTuong.clear();
    m.DsTruongHopTai.clear();
    m.DsToHop.clear();
    p.foundations = FoundationLists{};

    // The slab and wall load libraries come from the system database.
    std::error_code ec;
    if (!std::filesystem::exists(heThongFile, ec)) {
        loi = "Không tồn tại tệp hệ thống, vui lòng kiểm tra lại";
        return false;
    }
    // An existing file that is not a usable database: one message naming it and the cause, before the
    // library reader would tell the failure again in its own words.
    if (!moTepHeThong(heThongFile, loi)) return false;
    try {
        DocThuVienTaiTuongSan(m, heThongFile);
    } catch (const std::exception&) {
        loi = "Có lỗi khi mở tệp hệ thống, vui lòng kiểm tra lại";
        return false;
    }
    if (m.DsThuVienTaiSan.empty() || m.DsThuVienTaiTuong.empty()) {
        loi = "Có lỗi khi mở bảng thư viện tường, vui lòng kiểm tra lại";
        return false;
    }

    // The chosen project file is only read, from a copy that is removed on every path.
    std::string work;
    if (!norvikcsdl::MoVaChuyenSangFileTemp(tepMau, thuMucLamViec, work)) {
        loi = "Có lỗi khi mở tệp tin!";
        return false;
    }
    // Declared outside the try block, so the connection opened inside is destroyed first and the
    // copy is closed by the time it is removed, also after an exception.
    XoaKhiXong xoa{(std::filesystem::path(thuMucLamViec) / work).string()};
    try {
        auto c = db::Connection::open(xoa.path, db::OpenMode::ReadOnly);
        // Its version: without the column the template is of version 4.0.
        double phienBan = 4.0;
        std::string donViDai = "m";
        if (db::TableExists(c.get(), "ProjInfors")) {
            const bool coPhienBan = db::FieldExists(c.get(), "ProjInfors", "PhienBan");
            const bool coDonVi = db::FieldExists(c.get(), "ProjInfors", "DVMoiDai");
            const bool coTieuChuan = db::FieldExists(c.get(), "ProjInfors", "TCTKDam");
            db::DataSet ds;
            db::OpenSqlDataSet(ds, "SELECT * FROM ProjInfors", c.get());
            // With several rows the last one decides the version and the design code, even when
            // its code is empty. The unit keeps the last text that is not empty: "cm" followed by
            // an empty text stays "cm". Without rows the defaults 4.0 and "m" hold.
            for (; !ds.eof(); ds.next()) {
                phienBan = coPhienBan ? tabletext::readNumber(ds, "ProjInfors", "PhienBan") : 4.0;
                if (coDonVi && !ds.text("DVMoiDai").empty()) donViDai = ds.text("DVMoiDai");
                if (coTieuChuan && tieuChuanMau) *tieuChuanMau = ds.text("TCTKDam");
            }
        }
        // Replaces a version set earlier by DatPhienBanCongTrinhMoi: from here on p carries the
        // template's version.
        p.CongTrinh.PhienBan = phienBan;
        ReadLayout layout;
        layout.PhienBan = phienBan;
        // Same boundary as laCauTrucMoi in the project reader: 43 is still the older layout,
        // anything above it the current one.
        layout.older = phienBan <= 43;

        readBangLoadCases(m, *c);
        p.CongTrinh.SoTHTai = static_cast<int>(m.DsTruongHopTai.size());
        p.Beside.CoTruongHopTai = true;
        p.Beside.THTaiHienHanh = 0;
        readBangSLTHop(m, *c, layout);
        p.CongTrinh.SoToHop = static_cast<int>(m.DsToHop.size());
        p.Beside.CoSoLieuToHop = false;
        readVungGio(m, *c);

        struct Bang {
            const char* ten;
            const char* loi;
        };
        static constexpr Bang kCanCo[] = {
            {"VatlieuZRM", "Không tồn tại bảng số liệu vật liệu\rVui lòng kiểm tra lại"},
            {"BangSLTK", "Không tồn tại bảng số liệu thiết kế của công trình\rVui lòng kiểm tra lại"},
            {"BangTietDienZRM", "Không tồn tại bảng tiết diện của công trình\rVui lòng kiểm tra lại"},
            {"BangTietDienSanZRM", "Không tồn tại bảng tiết diện sàn của công trình\rVui lòng kiểm tra lại"}};
        // All four tables are looked for before the first is read, so loi gets the text of the
        // missing one and the results of the four reads below need no check.
        for (const Bang& b : kCanCo) {
            if (!db::TableExists(c.get(), b.ten)) {
                loi = b.loi;
                return false;
            }
        }
        readVatLieuZRM(m, *c, "VatlieuZRM");
        readBangSLTK(m, *c, "BangSLTK");
        readBangTietDienZRM(m, *c, layout);
        readBangTietDienSanZRM(m, *c, layout);
        // Version 42 or 43 is read with the older layout and still has foundation tables; at 41 or
        // below the lists stay as emptied above.
        if (phienBan > 41) {
            FoundationLists& f = p.foundations;
            if (!readBangMongDon_Coc(f, *c, "Không tồn tại bảng móng đơn và cọc của công trình\rVui lòng kiểm tra lại")) {
                loi = "Không tồn tại bảng móng đơn và cọc của công trình\rVui lòng kiểm tra lại";
                return false;
            }
            // The results of these three reads are not checked, so they do not reject the
            // template. The stirrup and strip-footing tables after them do, although the project
            // reader carries on without those two.
            readBangBoTriCoc(f, *c, nullptr);
            readBangCoc(f, *c, nullptr);
            readBangDoanCoc(f, *c, nullptr);
            if (!readBangKieuThepDai(f, *c, nullptr)) {
                loi = "Không tồn tại bảng kiểu thép đài của công trình\rVui lòng kiểm tra lại";
                return false;
            }
            if (!readBangMongBang(f, *c, nullptr)) {
                loi = "Không tồn tại bảng móng băng của công trình\rVui lòng kiểm tra lại";
                return false;
            }
        }
        // The template's lengths are in its own unit: brought to metres here, so that the library
        // conversion after the generation gives the new project's unit whatever the template used.
        HeSoChuyenDoi veMet;
        TinhHeSoChuyenDoi(veMet, "Ton", donViDai, "Ton", "m");
        // A template in "cm" gives 0.01, so a width of 30 becomes 0.3. A factor of zero or less is
        // not applied, as it would wipe out or reverse the lengths, and a factor of 1 is skipped,
        // which also leaves the "@" texts as they were written.
        if (veMet.Length > 0 && veMet.Length != 1.0) nhanDoDaiThuVien(p, veMet.Length);
    } catch (const std::exception& e) {
        loi = std::string("Có lỗi khi đọc tệp tin ") + tepMau + "\r" + e.what();
        return false;
    }

    // The concrete names of the new project's code.
    const bool tc5574 = p.CongTrinh.TCTK.Dam == "TCVN 5574-91";
    // Runs last because it rewrites names in the list just read; the first argument is 1 for TCVN
    // 5574-91 and 2 for any other code.
    for (TVatLieu& v : m.DsVatLieu) v.LoaiVatLieu = DoiMacCapDoBeTong(tc5574 ? 1 : 2, v.LoaiVatLieu);
    return true;
}

} // namespace kp
