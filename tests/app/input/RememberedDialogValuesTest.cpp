// The remembered dialog values: every default, as one table read after a reset that follows changes to
// every record, and a change that lasts until the next reset.

#include "app/input/RememberedDialogValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kp {
namespace {

// One row of the table of defaults. The value is read through a function and compared as text, so
// that numbers, flags and strings can share one row type. The same row is evaluated twice in
// ResetGivesEveryDefault, first on the changed record and then on the reset one.
struct Default {
    const char* name;
    // Takes the whole set of records rather than a stored value, so a row holds no state and reads
    // whatever the passed object contains at that moment.
    std::function<std::string(const RememberedDialogValues&)> value;
    std::string expected;
};

// Turns a field into the text used in the table. The branch is picked at compile time from the
// field's type: a bool gives "on" or "off", a std::uint8_t its number, and everything else what
// its stream operator writes. A field whose type has no stream operator does not compile here.
template <typename T>
std::string text(const T& v) {
    std::ostringstream s;
    // A stream would write a bool as 1 or 0, which reads like the number of a numeric field. With
    // words, a row expecting "on" fails if the field is turned into a number, and a row expecting
    // "1" fails if it is turned into a flag.
    if constexpr (std::is_same_v<T, bool>) {
        s << (v ? "on" : "off");
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        // Streams treat std::uint8_t as a character, so the value 0 would come out as a NUL
        // character instead of "0". The cast to int makes it print as a number.
        s << static_cast<int>(v);
    } else {
        // Floating-point values are written with the stream's default of six significant digits,
        // and the expected texts have to follow that form. 0.35 gives "0.35", a whole value such
        // as 3.0 gives "3" without a decimal point, and 2700000.0 gives "2.7e+06" because its
        // exponent of 6 reaches the precision. Differences beyond the sixth digit do not show in
        // the text.
        s << v;
    }
    return s.str();
}

// A macro is needed because the field path is used both as text and as code.
// KP_DEFAULT(DLFormNew.sbx, "5") gives the name "DLFormNew.sbx" for the failure message and a
// lambda that returns text(r.DLFormNew.sbx). A path that no longer exists in the header therefore
// stops the build instead of leaving a stale row.
#define KP_DEFAULT(field, expected) \
    Default { #field, [](const RememberedDialogValues& r) { return text(r.field); }, expected }

// The single list of expected defaults, walked by both loops of ResetGivesEveryDefault. A new row
// also needs a differing value for its field in changeEverything, otherwise the first of those
// loops reports it.
const std::vector<Default>& defaults() {
    // Being a function-local static, the table is built on the first call and then lives to the
    // end of the program, which is what makes returning a reference valid.
    static const std::vector<Default> table = {
        KP_DEFAULT(DLFormNew.sbx, "5"),
        KP_DEFAULT(DLFormNew.sby, "5"),
        KP_DEFAULT(DLFormNew.st, "5"),
        KP_DEFAULT(DLFormNew.kcx, "4"),
        KP_DEFAULT(DLFormNew.kcy, "4"),
        KP_DEFAULT(DLFormNew.hdh, "3.6"),
        KP_DEFAULT(DLFormNew.ht, "3.9"),
        KP_DEFAULT(DLFormNew.dvluc, "0"),
        KP_DEFAULT(DLFormNew.dvdai, "0"),
        KP_DEFAULT(DLFormNew.tctk, "1"),
        KP_DEFAULT(DLFormNew.chedotusinh, "1"),
        KP_DEFAULT(DLFormNew.SinhTam, "off"),
        KP_DEFAULT(DLFormNew.CatThanh, "on"),
        KP_DEFAULT(DLFormChonTDBD.TDDam, "D22x30"),
        KP_DEFAULT(DLFormChonTDBD.TDCot, "C22x30"),
        KP_DEFAULT(DLFormChonTDBD.TDSan, "SAN10"),
        KP_DEFAULT(DLFormVungGio.TinhTp, "Hà Nội"),
        KP_DEFAULT(DLFormVungGio.KhuVuc, "Nội thành"),
        KP_DEFAULT(DLFormVungGio.VungAL, "II.BA"),
        KP_DEFAULT(DLFormVungGio.HSVT, "1.2"),
        KP_DEFAULT(LayDLSAPETAB.TCBT, "1"),
        KP_DEFAULT(LayDLSAPETAB.TCTH, "0"),
        KP_DEFAULT(LayDLSAPETAB.TCThep, "0"),
        KP_DEFAULT(LayDLSAPETAB.ChayTB, "on"),
        KP_DEFAULT(DLfrmSualuoitang.ChkDanhTenPhanTu, "off"),
        KP_DEFAULT(DLfrmSualuoitang.ChkDichChuyenNutTheoLuoi, "off"),
        KP_DEFAULT(DLFormXemtheotang.KieuBanVeChon, "0"),
        KP_DEFAULT(DLFormXemtheotang.ChkTrucChinh, "on"),
        KP_DEFAULT(DLFormXemtheotang.KieuBanVePhu, "0"),
        KP_DEFAULT(DLFormXemtheotang.DongTangChon, "1"),
        KP_DEFAULT(DLFormXemtheokhung.RadChontruc, "0"),
        KP_DEFAULT(DLFormXemtheokhung.ChkTrucChinh, "on"),
        KP_DEFAULT(DLFormXemtheokhung.ViTriTrucX, "0"),
        KP_DEFAULT(DLFormXemtheokhung.ViTriTrucY, "0"),
        KP_DEFAULT(DLFormXemtheokhung.DongChon, "1"),
        KP_DEFAULT(DLFormVungChon.DaCoGioiHan, "off"),
        KP_DEFAULT(DLFormVungChon.ChkToanBoLuoiNhip, "off"),
        KP_DEFAULT(DLFormChonnuttheomp.Trang, "0"),
        KP_DEFAULT(DLFormChonnuttheomp.DongChon, "1"),
        KP_DEFAULT(DLFormChonnuttheomp.RadChon1, "on"),
        KP_DEFAULT(DLFormChonnuttheomp.RadChon2, "on"),
        KP_DEFAULT(DLFormChonnuttheomp.RadChon3, "on"),
        KP_DEFAULT(DLFormChonTK.ListBox1, "0"),
        KP_DEFAULT(DLFormChonTK.Rd_chon, "on"),
        KP_DEFAULT(DLFormChonTD.ViTri[0], "0"),
        KP_DEFAULT(DLFormChonTD.ViTri[1], "0"),
        KP_DEFAULT(DLFormChonTD.ViTri[2], "0"),
        KP_DEFAULT(DLFormChonTD.Chon, "on"),
        KP_DEFAULT(DLFormChonThanhXien.DaNapLuoi, "off"),
        KP_DEFAULT(DLFormChiaCatThanh.Rd_DoanChia, "on"),
        KP_DEFAULT(DLFormChiaCatThanh.TxtSoDoan, "2"),
        KP_DEFAULT(DLFormChiaCatThanh.Rd_ChiaCatLuoi, "off"),
        KP_DEFAULT(DLFormDichChuyenNut.TxtX, "0"),
        KP_DEFAULT(DLFormDichChuyenNut.TxtY, "0"),
        KP_DEFAULT(DLFormDichChuyenNut.TxtZ, "0"),
        KP_DEFAULT(DLFormChonThongSoKhiThemThanh.ThemThanhViTriTD, "0"),
        KP_DEFAULT(DLFormChonThongSoKhiThemThanh.ThemThanhSoMC, "2"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkChuyenviPX, "on"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkChuyenviPY, "on"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkChuyenviPZ, "on"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkQuayXQX, "on"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkQuayXQY, "on"),
        KP_DEFAULT(DLFormDKBien_LKCung.ChkQuayXQZ, "on"),
        KP_DEFAULT(DLFormTaiTapTrungNut.RadLuaChon, "1"),
        KP_DEFAULT(DLFormSoMatCatThanh.TxtSoMC, "2"),
        KP_DEFAULT(DLFormTrucDiaPhuong.TxtGocbeta, "0"),
        KP_DEFAULT(DLFormTaiTrongTapTrungThanh.RadMomen, "off"),
        KP_DEFAULT(DLFormTaiTrongTapTrungThanh.RadLuaChon, "1"),
        KP_DEFAULT(DLFormTaiTrongTapTrungThanh.CbPhuong, "0"),
        KP_DEFAULT(DLFormTaiTrongTapTrungThanh.RadKCTuongdoi, "on"),
        KP_DEFAULT(DLFormTaiPhanBoThanh.RadLucTapTrung, "on"),
        KP_DEFAULT(DLFormTaiPhanBoThanh.RadLuaChon, "1"),
        KP_DEFAULT(DLFormTaiPhanBoThanh.CbPhuong, "0"),
        KP_DEFAULT(DLFormTaiPhanBoThanh.RadKCTuongdoi, "on"),
        KP_DEFAULT(DLFormTaiTrongTuong.TaiTuong, "0"),
        KP_DEFAULT(DLFormTaiTrongTuong.RadLuaChon, "1"),
        KP_DEFAULT(DLFormTaiTrongTuong.RadKCTuongdoi, "on"),
        KP_DEFAULT(DLFormTaiTrongTuong.RadPbDeu, "on"),
        KP_DEFAULT(DLFormTaiTrongTuong.ChkTuongCoCua, "off"),
        KP_DEFAULT(DLFormTaiTrongGio.CbPhuong, "0"),
        KP_DEFAULT(DLFormTaiTrongGio.CbMPDonGio, "0"),
        KP_DEFAULT(DLFormTaiTrongGio.RadLuaChon, "1"),
        KP_DEFAULT(DLFormTaiTrongGio.RadDonTaiTheoMP, "on"),
        KP_DEFAULT(DLFormTaiTrongGio.ChkTaiDonVaoDam, "off"),
        KP_DEFAULT(DLFormGanTaiTrongTam.RadLuaChon, "1"),
        KP_DEFAULT(DLFormGanTaiTrongTam.CbTaiSan, "0"),
        KP_DEFAULT(DLFormChonVaGanTKTam.RadChonTheo, "2"),
        KP_DEFAULT(DLFormChonVaGanTKTam.CbKieuSan, "0"),
        KP_DEFAULT(DLFormChonVaGanTKTam.TietDienSan, "0"),
        KP_DEFAULT(DLFormDoHoa_NoiLucThanh.RadTuDong, "on"),
        KP_DEFAULT(DLFormDoHoa_NoiLucThanh.TxtHSTiLe, "0"),
        KP_DEFAULT(DLFormSaoChepPhanTu.TxtSoLan, "1"),
        KP_DEFAULT(DLFormSaoChepPhanTu.TxtX, "0"),
        KP_DEFAULT(DLFormSaoChepPhanTu.TxtY, "0"),
        KP_DEFAULT(DLFormSaoChepPhanTu.TxtZ, "0"),
        KP_DEFAULT(DLFormNhomDam.ChkNhomTB, "on"),
        KP_DEFAULT(DLFormNhomDam.ChkDonLeTB, "on"),
        KP_DEFAULT(DLFormNhomDam.ChkDonLeTang, "on"),
        KP_DEFAULT(DLFormNhomDam.TheoTang, "off"),
        KP_DEFAULT(DLFormNhomDam.ChkVeLaiBanVeDam, "off"),
        KP_DEFAULT(DLFormNhomCot.ChkNhom, "on"),
        KP_DEFAULT(DLFormNhomCot.ChkDonLe, "on"),
        KP_DEFAULT(DLFormNhomCot.ChkVeLaiBanVeCot, "off"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.RadTatCa, "on"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKMax, "28"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKMin, "16"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.ChkTuChonDK, "off"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKNguoiChon, "16"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtCDaiKhongCatThep, "2000"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtKCLopThepCL, "40"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.ChkThepUonLenTren, "off"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKThepDai, "8"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtKCThepDaiDauNhip, "150"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtKCThepDaiGiuaNhip, "200"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtCDaiMaxDatTD, "2500"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKThepCT, "12"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtChieuCaoBoTriTCT, "700"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.CbDKThepDP, "8"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtSoThanhGiaCuong, "4"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtKCGiaCuong, "50"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtHSTangCTTren, "1"),
        KP_DEFAULT(DLFormTuDongBoTriThepDam.TxtHSTangCTDuoi, "1"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.RadTatCa, "on"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.CbDKMax, "28"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.CbDKMin, "16"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.ChkTuChonDK, "off"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.CbDKNguoiChon, "16"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtHSTangCT, "1"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtTileDTP2, "0.5"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtHamLuongMin, "0.1"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtKCCaclopthep, "30"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.ChkDientichgiamdan, "on"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.CbDKThepDai, "8"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtKCThepDai, "150"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.CbDKThepCT, "12"),
        KP_DEFAULT(DLFormTuDongBoTriThepCot.TxtChieuCaoBoTriTCT, "700"),
        KP_DEFAULT(DLfrmSHT.cbDK, "1"),
        KP_DEFAULT(DLfrmSHT.NumKTD, "2500"),
        KP_DEFAULT(DLfrmSHT.ed_udai1, "100"),
        KP_DEFAULT(DLfrmSHT.ed_udai2, "200"),
        KP_DEFAULT(DLfrmSHT.txtKCGiaCuong, "50"),
        KP_DEFAULT(DLfrmSHT.TxtSoThanhTrai, "4"),
        KP_DEFAULT(DLfrmSHT.TxtSoThanhPhai, "4"),
        KP_DEFAULT(DLfrmSHT.ChkBoTriToanBo, "on"),
        KP_DEFAULT(DLFormChonXuatThongKe.RadNhom, "off"),
        KP_DEFAULT(DLFormChonXuatThongKe.CbCDNT, "30"),
        KP_DEFAULT(DLFormChonXuatThongKe.RadXuatWexa, "off"),
        KP_DEFAULT(DLFormChonXuatThongKe.ChkTKTheoTungLoai, "on"),
        KP_DEFAULT(ThongSoBanVeDam.TxtCaoChu, "100"),
        KP_DEFAULT(ThongSoBanVeDam.TxtKCGhiChuDam, "100"),
        KP_DEFAULT(ThongSoBanVeDam.TxtKCLopThepDam, "100"),
        KP_DEFAULT(DLFormChonCotXuatThongKe.CbCDNT, "30"),
        KP_DEFAULT(DLFormChonCotXuatThongKe.RadXuatWexa, "off"),
        KP_DEFAULT(DLFormChonCotXuatThongKe.ChkTKTheoTungLoai, "on"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtXM, "1.8"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtYM, "1.2"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtCotDayMong, "-1.2"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtCotSanNen, "-0.45"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtDLopLot, "0.1"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtH, "0.35"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtH1, "0.2"),
        KP_DEFAULT(DLFormThemDNMongDon.LechTrucX, "0"),
        KP_DEFAULT(DLFormThemDNMongDon.LechTrucY, "0"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtNguoiDungX, "0"),
        KP_DEFAULT(DLFormThemDNMongDon.TxtNguoiDungY, "0"),
        KP_DEFAULT(DLFormThemDNMongDon.CbDKX, "12"),
        KP_DEFAULT(DLFormThemDNMongDon.CbDKY, "12"),
        KP_DEFAULT(DLFormThemDNMongDon.CbKCX, "150"),
        KP_DEFAULT(DLFormThemDNMongDon.CbKCY, "150"),
        KP_DEFAULT(DLFormDNMongDon.IndexMongDon, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtCotDM, "-2.45"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtCotSN, "-0.45"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtCaoDai, "0.8"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtHChonCoc, "0.15"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtXDai, "1.8"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtYDai, "1.8"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtDLot, "0.1"),
        KP_DEFAULT(DLFormThemDNMongCoc.CbPhuongBoTriCoc, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.ChkTuDongTinhKTDai, "on"),
        KP_DEFAULT(DLFormThemDNMongCoc.LechTrucX, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.LechTrucY, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtNguoiDungX, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.TxtNguoiDungY, "0"),
        KP_DEFAULT(DLFormThemDNMongCoc.CbKieuThepDai, "0"),
        KP_DEFAULT(DLFormDNMongCoc.KieuDaiCoc, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtRongM, "0.33"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtCaoM, "0.5"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtH1, "0.9"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtCotDayMong, "-1.3"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtCotSanNen, "-0.45"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtDLopLot, "0.1"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtBc, "1.2"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtHc, "0.3"),
        KP_DEFAULT(DLFormThemDNMongBang.Txth2, "0.15"),
        KP_DEFAULT(DLFormThemDNMongBang.txtb2, "0.05"),
        KP_DEFAULT(DLFormThemDNMongBang.LechTrucBct, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.LechTrucBcp, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.LechTKTB1, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.CbDKThepCanhM, "12"),
        KP_DEFAULT(DLFormThemDNMongBang.CbKCThepCanhM, "150"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtNguoiDungBct, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtNguoiDungBcp, "0"),
        KP_DEFAULT(DLFormThemDNMongBang.TxtNguoiDungTKT, "0"),
        KP_DEFAULT(DLFormBoTriCoc.CBLoaiCoc, "0"),
        KP_DEFAULT(DLFormBoTriCoc.CbSoCoc, "5"),
        KP_DEFAULT(DLFormBoTriCoc.TxtKCCoc, "3"),
        KP_DEFAULT(DLFormBoTriCoc.TxtKCMepDai, "1"),
        KP_DEFAULT(DLFormBoTriCoc.ChkVeDim, "on"),
        KP_DEFAULT(DLFormTSTinhMong.RadTuZRM, "on"),
        KP_DEFAULT(DLFormTSTinhMong.Nz, "0"),
        KP_DEFAULT(DLFormTSTinhMong.Mx, "0"),
        KP_DEFAULT(DLFormTSTinhMong.My, "0"),
        KP_DEFAULT(DLFormTSTinhMong.Qx, "0"),
        KP_DEFAULT(DLFormTSTinhMong.Qy, "0"),
        KP_DEFAULT(DLFormTSTinhMong.TxtTLRieng, "2.5"),
        KP_DEFAULT(DLFormTSTinhMong.TxtBeDay, "0.1"),
        KP_DEFAULT(DLFormTSTinhMong.TxtDoLun, "8"),
        KP_DEFAULT(DLFormTSTinhMong.RadTerzaghi, "on"),
        KP_DEFAULT(DLFormTSTinhMong.RadChieuCaoTB, "on"),
        KP_DEFAULT(DLFormTSTinhMong.HSVT, "1.2"),
        KP_DEFAULT(DLFormTSTinhMong.Rtc, "0"),
        KP_DEFAULT(DLFormTSTinhMong.Fs, "2.5"),
        KP_DEFAULT(VatLieuMacDinh.ViTri, "0"),
        KP_DEFAULT(VatLieuMacDinh.ViTriMac, "-1"),
        KP_DEFAULT(VatLieuMacDinh.E, "2.7e+06"),
        KP_DEFAULT(VatLieuMacDinh.HSPoatxong, "0.2"),
        KP_DEFAULT(VatLieuMacDinh.KLRieng, "2.5"),
        KP_DEFAULT(VatLieuMacDinh.TLRieng, "2.5"),
        KP_DEFAULT(VatLieuMacDinh.HSGianno, "0"),
        KP_DEFAULT(VatLieuMacDinh.Rn, "1150"),
        KP_DEFAULT(VatLieuMacDinh.Rk, "90"),
        KP_DEFAULT(VatLieuMacDinh.Anpha, "0.85"),
        KP_DEFAULT(DLfrmGanThongSoTam.ViTriTietDien, "0"),
        KP_DEFAULT(DLfrmGanThongSoTam.ViTriKieuSan, "0"),
    };
    return table;
}

// Every record changed the way a dialog's OK would change it.
void changeEverything(RememberedDialogValues& r) {
    // The braces fill the members by position, so the values must follow the declaration order in
    // the header; inserting or moving a member there shifts what is set here. Values are chosen to
    // differ from the table: the two zeros stand against defaults of 1, and the closing true and
    // false against "off" and "on". The five "X" texts are looked for again by the test of the
    // sample texts.
    r.DLFormNew = TDLFormNew{"X", "X", "X", "X", "X", 9, 9, 9, 9, 9, 9, 9, 3, 2, 0, 0, true, false};
    r.DLFormChonTDBD = TDLFormChonTDBD{"X", "X", "X"};
    // The three sevens differ from the defaults 1, 0 and 0, and false differs from the default
    // "on". The "X" texts mark the strings that the reset has to replace.
    r.LayDLSAPETAB = TLayDLSAPETAB{"X", "X", "X", "X", "X", 7, 7, 7, false};
    // 1.1 is enough to differ from the default 1.2, since both keep all their digits in the text
    // form.
    r.DLFormVungGio = TDLFormVungGio{"Huế", "Ngoại thành", "IV.B", 1.1};
    // From here on the type name is left out, as the assignment takes it from the member on the
    // left. For an aggregate, a member missing at the end of the braces is not an error: it gets
    // its own default initializer or zero. A forgotten value would thus pass the compiler and be
    // noticed through the first loop of ResetGivesEveryDefault, provided the field has a row.
    r.DLfrmSualuoitang = {true, true};
    r.DLFormXemtheotang = {3, false, 3, 7};
    r.DLFormXemtheokhung = {1, false, 4, 4, 3};
    // The table has rows for the two flags of this record. The second flag stands in eighth place,
    // so the six numbers before it have to be written out to reach it by position.
    r.DLFormVungChon = {true, 1, 2, 1, 2, 1, 2, true, "1", "2", "1", "2"};
    r.DLFormChonnuttheomp = {2, 5, false, false, false};
    r.DLFormChonTK = {3, false};
    // The inner braces fill the array ViTri, whose three elements have a row each. All three are
    // nonzero because each element defaults to 0.
    r.DLFormChonTD = {{1, 2, 3}, false};
    r.DLFormChonThanhXien = {true};
    r.DLFormChiaCatThanh = {false, 6, true};
    r.DLFormDichChuyenNut = {1, 2, 3};
    r.DLFormChonThongSoKhiThemThanh = {4, 7};
    r.DLFormDKBien_LKCung = {false, false, false, false, false, false};
    r.DLFormTaiTapTrungNut = {2};
    r.DLFormSoMatCatThanh = {9};
    r.DLFormTrucDiaPhuong = {45};
    // A field that defaults to 1 is changed to 0 and one that defaults to 0 to something else, so
    // no single filler number would do for the whole record: off, 1, 0 and on become true, 0, 3
    // and false.
    r.DLFormTaiTrongTapTrungThanh = {true, 0, 3, false};
    r.DLFormTaiPhanBoThanh = {false, 2, 4, false};
    r.DLFormTaiTrongTuong = {2, 0, false, false, true};
    r.DLFormTaiTrongGio = {1, 1, 2, false, true};
    r.DLFormGanTaiTrongTam = {0, 3};
    // The first value defaults to 2 and the other two to 0, hence 0, 1 and 4.
    r.DLFormChonVaGanTKTam = {0, 1, 4};
    r.DLFormDoHoa_NoiLucThanh = {false, 2.5};
    r.DLFormSaoChepPhanTu = {4, 1, 2, 3};
    r.DLFormNhomDam = {false, false, false, true, true};
    r.DLFormNhomCot = {false, false, true};
    // The last two values are 2 because the defaults of TxtHSTangCTTren and TxtHSTangCTDuoi are 1.
    // For the numbers before them 1 is already a change, as their defaults run from 4 to 2500.
    r.DLFormTuDongBoTriThepDam = {false, 1, 1, true, 1, 1, 1, true, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    r.ThongSoBanVeDam = {1, 2, 3};
    // The sixth value must not be 1, which is the default of TxtHSTangCT. The 2s after it differ
    // from 0.5 and 0.1, and the following 1 from 30.
    r.DLFormTuDongBoTriThepCot = {false, 1, 1, true, 1, 2, 2, 2, 1, false, 1, 1, 1, 1};
    // The leading 0 changes cbDK from its default of 1, while the six 1s replace defaults between
    // 4 and 2500.
    r.DLfrmSHT = {0, 1, 1, 1, 1, 1, 1, false};
    r.DLFormChonXuatThongKe = {true, 1, true, false};
    r.DLFormChonCotXuatThongKe = {1, true, false};
    // The eighth and ninth values go to LechTrucX and LechTrucY, which default to 0. Giving them 2
    // and 3 rather than equal numbers keeps the two apart in a failure message.
    r.DLFormThemDNMongDon = {9, 9, 9, 9, 9, 9, 9, 2, 3, 9, 9, 9, 9, 9, 9};
    r.DLFormDNMongDon = {4};
    // The false in ninth place belongs to ChkTuDongTinhKTDai, which defaults to on. It sits
    // between numbers, so an added or dropped value before it would move it onto a numeric field.
    r.DLFormThemDNMongCoc = {9, 9, 9, 9, 9, 9, 9, 1, false, 2, 3, 9, 9, 1};
    r.DLFormDNMongCoc = {3};
    // Ten dimensions come first, then the three choices LechTrucBct, LechTrucBcp and LechTKTB1
    // with 1, 2 and 3, then five more numbers, eighteen values in all. As 9 is not the default of
    // any of these fields, it can serve for the rest.
    r.DLFormThemDNMongBang = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3, 9, 9, 9, 9, 9};
    r.DLFormBoTriCoc = {2, 9, 9, 9, false};
    // The five 1s replace the zero defaults of Nz, Mx, My, Qx and Qy. The 9s cover fields whose
    // defaults are 2.5, 0.1, 8, 1.2, 0 and 2.5.
    r.DLFormTSTinhMong = {false, 1, 1, 1, 1, 1, 9, 9, 9, false, false, 9, 9, 9};
    // ViTriMac is the one field of the table that defaults to -1, so even 0 would count as a
    // change there. The 1s differ from the eight defaults that follow, the nearest being 0.85.
    r.VatLieuMacDinh = {2, 5, 1, 1, 1, 1, 1, 1, 1, 1};
    r.DLfrmGanThongSoTam = {3, 1};
}

TEST(RememberedDialogValues, ResetGivesEveryDefault) {
    RememberedDialogValues r;
    // The reset has to be seen at work on changed records. On a freshly made object the fields
    // could already hold the defaults, and a reset that skips a field would go unnoticed.
    changeEverything(r);
    for (const Default& d : defaults()) {
        // Checks the test's own data before relying on it. If changeEverything gave sbx the value
        // 5, the later comparison with "5" would hold even without a reset. EXPECT rather than
        // ASSERT lets one run list all such fields.
        EXPECT_NE(d.value(r), d.expected) << d.name << " was not changed by the fixture";
    }
    // Resets the same object in place, so what the second loop reads was either written by this
    // call or left over from changeEverything.
    KhoiTaoDuLieuMacDinh(r);
    for (const Default& d : defaults()) {
        EXPECT_EQ(d.value(r), d.expected) << d.name;
    }
}

TEST(RememberedDialogValues, SampleTextsOfTheNewProjectAndImportDialogsAreFilled) {
    RememberedDialogValues r;
    changeEverything(r);
    KhoiTaoDuLieuMacDinh(r);
    // These ten texts have no row in defaults(). The test asks that each is filled and no longer
    // the "X" of changeEverything, so their wording can change without touching it. The pointers
    // refer to members of r, which must stay alive and in place during the loop.
    for (const std::string* s : {&r.DLFormNew.TenCT, &r.DLFormNew.ChuDauTu, &r.DLFormNew.DiaDiem,
                                 &r.DLFormNew.NguoiTinh, &r.DLFormNew.NguoiKiem, &r.LayDLSAPETAB.TenCT,
                                 &r.LayDLSAPETAB.ChuDT, &r.LayDLSAPETAB.DiaDiem, &r.LayDLSAPETAB.NguoiTinh,
                                 &r.LayDLSAPETAB.NguoiKiem}) {
        EXPECT_FALSE(s->empty());
        // Without this check a text that the reset left alone would pass, since "X" is not empty
        // either.
        EXPECT_NE(*s, "X");
    }
}

TEST(RememberedDialogValues, ADialogsValueLastsUntilTheNextReset) {
    RememberedDialogValues r;
    // Starts from the defaults, so that the values read further down, such as "D22x30", have a
    // known origin.
    KhoiTaoDuLieuMacDinh(r);
    r.DLFormNew.sbx = 8;
    r.DLFormNew.dvdai = 2;
    r.DLFormThemDNMongDon.TxtXM = 2.4;
    // Other records are left as they are by a dialog's change.
    EXPECT_EQ(r.DLFormChonTDBD.TDDam, "D22x30");
    // Copying has to carry the changed values along with the rest. The copy is read before the
    // next reset, while r still holds the same values.
    RememberedDialogValues copy = r;
    EXPECT_EQ(copy.DLFormNew.sbx, 8);
    EXPECT_EQ(copy.DLFormNew.dvdai, 2);
    // 2.4 has no exact binary form. The macro accepts a difference of a few units in the last
    // place, unlike the six-digit text comparison of the table.
    EXPECT_DOUBLE_EQ(copy.DLFormThemDNMongDon.TxtXM, 2.4);
    KhoiTaoDuLieuMacDinh(r);
    // The three changed fields go 5 to 8 to 5, 0 to 2 to 0 and 1.8 to 2.4 to 1.8, which shows that
    // the reset overwrites later changes and does not merely fill fields once.
    EXPECT_EQ(r.DLFormNew.sbx, 5);
    EXPECT_EQ(r.DLFormNew.dvdai, 0);
    EXPECT_DOUBLE_EQ(r.DLFormThemDNMongDon.TxtXM, 1.8);
}

} // namespace
} // namespace kp
