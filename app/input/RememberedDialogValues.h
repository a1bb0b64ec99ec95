#pragma once
// What the dialogs remember for the rest of a program run: one record per dialog, each holding the values
// the dialog shows when it next opens. A dialog loads its controls from its record when it is shown and
// writes them back on OK. Nothing of this is saved: every run starts from the defaults given here as
// member initialisers, and KhoiTaoDuLieuMacDinh puts them back. The program owns one instance.
//
// Lengths of the foundation dialogs are in metres (the dialogs scale them to the project's length unit
// for display); bar diameters, spacings and reinforcement lengths in millimetres. An index is the
// position of an item in its list, from 0.

#include "shared/model/AxisLabels.h"
#include "shared/model/TDLFormVungGio.h"

#include <array>
#include <cstdint>
#include <string>

namespace kp {

// New-project dialog.
struct TDLFormNew {
    std::string TenCT = "Công trình xây dựng A";
    std::string ChuDauTu = "Công ty cổ phần đầu tư B";
    std::string DiaDiem = "Quận Cầu Giấy, Hà Nội";
    std::string NguoiTinh = "Nguyễn Văn A";
    std::string NguoiKiem = "Trần Văn B";
    int sbx = 5;      // spans in X
    int sby = 5;      // spans in Y
    int st = 5;       // storeys
    double kcx = 4.0; // span length in X, m
    double kcy = 4.0; // span length in Y, m
    double hdh = 3.6; // storey height, m
    double ht = 3.9;  // height of the first storey, m
    std::uint8_t dvluc = 0;       // force unit: 0 "Tấn", 1 "Kg", 2 "KN", 3 "N"
    std::uint8_t dvdai = 0;       // length unit: 0 "Mét", 1 "Cm", 2 "Mm"
    std::uint8_t tctk = 1;        // design code: 0 "TCVN 5574-91", 1 "TCVN 5574-2012"
    std::uint8_t chedotusinh = 1; // generation: 0 "Hệ lưới", 1 "Hệ thanh và lưới"
    bool SinhTam = false;         // make slab panels automatically
    bool CatThanh = true;         // split members automatically
};

// Initial sections of a new project; the dialog preselects the section whose upper-cased name equals each.
struct TDLFormChonTDBD {
    std::string TDDam = "D22x30";
    std::string TDCot = "C22x30";
    std::string TDSan = "SAN10";
};

// SAP2000/ETABS import dialog.
struct TLayDLSAPETAB {
    std::string TenCT = "Công trình xây dựng A";
    std::string ChuDT = "Công ty cổ phần đầu tư B";
    std::string DiaDiem = "Quận Cầu Giấy, Hà Nội";
    std::string NguoiTinh = "Nguyễn Văn A";
    std::string NguoiKiem = "Trần Văn B";
    int TCBT = 1;
    int TCTH = 0;
    int TCThep = 0;
    bool ChayTB = true;
};

// Storey grid editor.
struct TDLfrmSualuoitang {
    bool ChkDanhTenPhanTu = false;         // "Đánh lại tên phần tử": the user's member names stay unless asked
    bool ChkDichChuyenNutTheoLuoi = false; // "Dịch chuyển nút theo lưới"
};

// View by storey.
struct TDLFormXemtheotang {
    int KieuBanVeChon = 0; // 0 structural scheme ("Sơ đồ kết cấu")
    bool ChkTrucChinh = true;
    int KieuBanVePhu = 0;  // second choice of the drawing type
    int DongTangChon = 1;  // last chosen storey row
};

// View by frame.
struct TDLFormXemtheokhung {
    int RadChontruc = 0;      // 0 an X axis was chosen (XemKhungTheoTrucX), 1 a Y axis
    bool ChkTrucChinh = true; // main axes only (XemKhungChiTrucChinh)
    int ViTriTrucX = 0;       // the chosen X axis in MangTrucX (XemKhungTrucX)
    int ViTriTrucY = 0;       // the chosen Y axis in MangTrucY (XemKhungTrucY)
    int DongChon = 1;         // list row chosen last, from 1 (XemKhungDongChon)
};

// Display region. Until the dialog has been confirmed once there are no limits: the whole grid shows.
struct TDLFormVungChon {
    bool DaCoGioiHan = false; // limits remembered from an earlier use
    int TrucXDau = 0, TrucXCuoi = 0; // axis positions, from 0
    int TrucYDau = 0, TrucYCuoi = 0;
    int TangDau = 0, TangCuoi = 0;   // storeys of "Tầng dưới" and "Tầng trên", indices into MangTang
    bool ChkToanBoLuoiNhip = false; // "Thể hiện toàn bộ nhịp lưới"
    // The X and Y limits confirmed last, as numbers in the length unit of that time ("0", "6.5").
    std::string MinX, MaxX, MinY, MaxY;
};

// Node selection by plane.
struct TDLFormChonnuttheomp {
    int Trang = 0;   // page
    int DongChon = 1; // row of the chosen axis or storey
    bool RadChon1 = true; // select, as against deselect, on each page
    bool RadChon2 = true;
    bool RadChon3 = true;
};

// Member selection by design type.
struct TDLFormChonTK {
    int ListBox1 = 0;
    bool Rd_chon = true;
};

// Member selection by section: list position for each of the three member kinds.
struct TDLFormChonTD {
    std::array<int, 3> ViTri{0, 0, 0};
    bool Chon = true;
};

// Selection of inclined members.
struct TDLFormChonThanhXien {
    bool DaNapLuoi = false; // grid already filled
};

// Member splitting.
struct TDLFormChiaCatThanh {
    bool Rd_DoanChia = true; // "Chia thành"
    int TxtSoDoan = 2;
    // With Rd_DoanChia off: the grid choice (disabled in the dialog, remembered only) when set, else the
    // crossings of the members.
    bool Rd_ChiaCatLuoi = false;
};

// Node move: the vector, project length unit.
struct TDLFormDichChuyenNut {
    double TxtX = 0;
    double TxtY = 0;
    double TxtZ = 0;
};

// Parameters of new members: the section's list position and the station count at the last closing of the
// window.
struct TDLFormChonThongSoKhiThemThanh {
    int ThemThanhViTriTD = 0;
    int ThemThanhSoMC = 2;
};

// Fixed supports: the six restrained directions.
struct TDLFormDKBien_LKCung {
    bool ChkChuyenviPX = true;
    bool ChkChuyenviPY = true;
    bool ChkChuyenviPZ = true;
    bool ChkQuayXQX = true;
    bool ChkQuayXQY = true;
    bool ChkQuayXQZ = true;
};

// Node point loads: 0 add, 1 replace, 2 delete.
struct TDLFormTaiTapTrungNut {
    int RadLuaChon = 1;
    std::array<double, 6> GiaTri{}; // fx, fy, fz, mx, my, mz as last applied
};

// Number of result stations.
struct TDLFormSoMatCatThanh {
    int TxtSoMC = 2;
};

// Local axes: rotation angle, degrees.
struct TDLFormTrucDiaPhuong {
    double TxtGocbeta = 0.0;
};

// Member point loads.
struct TDLFormTaiTrongTapTrungThanh {
    bool RadMomen = false;     // a moment, as against a force
    int RadLuaChon = 1;        // 0 add, 1 replace, 2 delete
    int CbPhuong = 0;          // "Trọng lực", "1", "2", "3", "X", "Y", "Z"
    bool RadKCTuongdoi = true; // relative distances
    std::array<double, 4> KhoangCach{0, 0.25, 0.75, 1}; // TxtKC1 .. TxtKC4
    std::array<double, 4> GiaTri{};                     // TxtGiatri1 .. TxtGiatri4
};

// Member distributed loads.
struct TDLFormTaiPhanBoThanh {
    bool RadLucTapTrung = true;
    int RadLuaChon = 1;
    int CbPhuong = 0;
    bool RadKCTuongdoi = true;
    std::array<double, 4> KhoangCach{0, 0.25, 0.75, 1};
    std::array<double, 4> GiaTri{};
    double GiaTriTaiPhanBo = 0; // the uniform value
};

// Wall loads.
struct TDLFormTaiTrongTuong {
    int TaiTuong = 0; // wall load in the library list
    int RadLuaChon = 1;
    bool RadKCTuongdoi = true;
    bool RadPbDeu = true;       // uniformly distributed
    bool ChkTuongCoCua = false; // wall with openings
    double TxtHeSoCua = 0;      // opening factor
    double TxtCaoTang = 3.3;    // storey height, m
    double TxtKCDau = 0;
    double TxtKCCuoi = 1;
    double TxtGiatriDau = 0;
    double TxtGiatriCuoi = 0;
    double TxtGiaTriDeu = 0;
};

// Wind loads.
struct TDLFormTaiTrongGio {
    int CbPhuong = 0;   // "X", "Y"
    int CbMPDonGio = 0; // "XZ", "YZ"
    int RadLuaChon = 1; // "Thêm", "Thay thế", "Xóa"
    bool RadDonTaiTheoMP = true;
    bool ChkTaiDonVaoDam = false;
    double TxtHSKDDonGio1 = 0.8; // windward coefficient
    double TxtHSKDHutGio1 = 0.6; // leeward coefficient (magnitude)
    double TxtBeRongDonGio = 0;  // loaded width of selected members, project length unit
    double TxtHSKD = 0.8;        // coefficient of selected members
};

// Slab loads.
struct TDLFormGanTaiTrongTam {
    int RadLuaChon = 1;
    int CbTaiSan = 0;
};

// Slab kind and section assignment.
struct TDLFormChonVaGanTKTam {
    int RadChonTheo = 2; // "Điểm", "Cửa sổ", "Toàn bộ"
    int CbKieuSan = 0;   // "Sàn bê-tông", "Sàn rỗng"
    int TietDienSan = 0; // slab section in its list
};

// Member force diagrams: automatic scale, else the user's (0 shows the view's stored scale).
struct TDLFormDoHoa_NoiLucThanh {
    bool RadTuDong = true;
    double TxtHSTiLe = 0.0;
};

// Copying elements.
struct TDLFormSaoChepPhanTu {
    int TxtSoLan = 1;
    double TxtX = 0; // copy vector, project length unit
    double TxtY = 0;
    double TxtZ = 0;
};

// Beam groups.
struct TDLFormNhomDam {
    bool ChkNhomTB = true;
    bool ChkDonLeTB = true;
    bool ChkDonLeTang = true;
    bool TheoTang = false; // list by storey, as against the whole building
    bool ChkVeLaiBanVeDam = false;
    bool ChkNhomTang = true; // real groups listed in the storey scope
};

// Column groups.
struct TDLFormNhomCot {
    bool ChkNhom = true;
    bool ChkDonLe = true;
    bool ChkVeLaiBanVeCot = false;
};

// Automatic beam reinforcement (mm).
struct TDLFormTuDongBoTriThepDam {
    bool RadTatCa = true;
    int CbDKMax = 28;
    int CbDKMin = 16;
    bool ChkTuChonDK = false;
    int CbDKNguoiChon = 16;
    double TxtCDaiKhongCatThep = 2000;
    double TxtKCLopThepCL = 40;
    bool ChkThepUonLenTren = false;
    int CbDKThepDai = 8;
    double TxtKCThepDaiDauNhip = 150;
    double TxtKCThepDaiGiuaNhip = 200;
    double TxtCDaiMaxDatTD = 2500;
    int CbDKThepCT = 12;
    double TxtChieuCaoBoTriTCT = 700;
    int CbDKThepDP = 8;
    int TxtSoThanhGiaCuong = 4;
    double TxtKCGiaCuong = 50;
    double TxtHSTangCTTren = 1.0; // increase factor of the top steel, shown with two decimals
    double TxtHSTangCTDuoi = 1.0; // of the bottom steel
};

// Automatic column reinforcement (mm).
struct TDLFormTuDongBoTriThepCot {
    bool RadTatCa = true;
    int CbDKMax = 28;
    int CbDKMin = 16;
    bool ChkTuChonDK = false;
    int CbDKNguoiChon = 16;
    double TxtHSTangCT = 1.0;    // steel increase factor, shown with two decimals
    double TxtTileDTP2 = 0.5;    // area ratio of direction 2, shown with two decimals
    double TxtHamLuongMin = 0.1; // minimum steel ratio (%), shown with two decimals
    double TxtKCCaclopthep = 30;
    bool ChkDientichgiamdan = true;
    int CbDKThepDai = 8;
    double TxtKCThepDai = 150;
    int CbDKThepCT = 12;
    double TxtChieuCaoBoTriTCT = 700;
};

// Hanger bars at secondary beams (mm).
struct TDLfrmSHT {
    int cbDK = 1;
    double NumKTD = 2500;
    double ed_udai1 = 100;
    double ed_udai2 = 200;
    double txtKCGiaCuong = 50;
    int TxtSoThanhTrai = 4;
    int TxtSoThanhPhai = 4;
    bool ChkBoTriToanBo = true;
};

// Beam rebar schedule.
struct TDLFormChonXuatThongKe {
    bool RadNhom = false;
    int CbCDNT = 30; // lap length in bar diameters
    bool RadXuatWexa = false;
    bool ChkTKTheoTungLoai = true;
};

// Beam drawing settings: text height, distance of the section callouts from the beam axis, distance
// between bar layers. Kept for the dialog's next opening only.
struct TThongSoBanVeDam {
    double TxtCaoChu = 100.0;
    double TxtKCGhiChuDam = 100.0;
    double TxtKCLopThepDam = 100.0;
};

// Column rebar schedule.
struct TDLFormChonCotXuatThongKe {
    double CbCDNT = 30; // lap length in bar diameters (a decimal)
    bool RadXuatWexa = false;
    bool ChkTKTheoTungLoai = true;
};

// Isolated footing type (m; bars mm). The eccentricity options: 0 centred, 1 flush with the left (top)
// column face, 2 flush with the right (bottom) face, 3 the user's value.
struct TDLFormThemDNMongDon {
    double TxtXM = 1.8;
    double TxtYM = 1.2;
    double TxtCotDayMong = -1.2;
    double TxtCotSanNen = -0.45;
    double TxtDLopLot = 0.1;
    double TxtH = 0.35;
    double TxtH1 = 0.2;
    int LechTrucX = 0;
    int LechTrucY = 0;
    double TxtNguoiDungX = 0;
    double TxtNguoiDungY = 0;
    int CbDKX = 12;
    int CbDKY = 12;
    double CbKCX = 150;
    double CbKCY = 150;
};

// Isolated footings list: the line selected when it was last confirmed.
struct TDLFormDNMongDon {
    int IndexMongDon = 0;
};

// Pile cap type (m).
struct TDLFormThemDNMongCoc {
    double TxtCotDM = -2.45;
    double TxtCotSN = -0.45;
    double TxtCaoDai = 0.8;
    double TxtHChonCoc = 0.15;
    double TxtXDai = 1.8;
    double TxtYDai = 1.8;
    double TxtDLot = 0.1;
    int CbPhuongBoTriCoc = 0; // "X"
    bool ChkTuDongTinhKTDai = true;
    int LechTrucX = 0; // eccentricity options as for isolated footings
    int LechTrucY = 0;
    double TxtNguoiDungX = 0;
    double TxtNguoiDungY = 0;
    int CbKieuThepDai = 0;
};

// Pile cap types list.
struct TDLFormDNMongCoc {
    int KieuDaiCoc = 0;
};

// Strip footing type (m; bars mm). Flange options: 0 centred, 1 flush, 2 the user's value; axis option:
// 0 centred, 1 flush left, 2 flush right, 3 the user's value.
struct TDLFormThemDNMongBang {
    double TxtRongM = 0.33;
    double TxtCaoM = 0.5;
    double TxtH1 = 0.9;
    double TxtCotDayMong = -1.3;
    double TxtCotSanNen = -0.45;
    double TxtDLopLot = 0.1;
    double TxtBc = 1.2;
    double TxtHc = 0.3;
    double Txth2 = 0.15;
    double txtb2 = 0.05;
    int LechTrucBct = 0;
    int LechTrucBcp = 0;
    int LechTKTB1 = 0;
    int CbDKThepCanhM = 12;
    double CbKCThepCanhM = 150;
    double TxtNguoiDungBct = 0;
    double TxtNguoiDungBcp = 0;
    double TxtNguoiDungTKT = 0;
};

// Pile layout: counts and distances in pile sizes.
struct TDLFormBoTriCoc {
    int CBLoaiCoc = 0; // pile type in its list
    int CbSoCoc = 5;
    int TxtKCCoc = 3;
    int TxtKCMepDai = 1;
    bool ChkVeDim = true;
};

// Foundation calculation inputs.
struct TDLFormTSTinhMong {
    bool RadTuZRM = true; // reactions read from the analysis
    double Nz = 0, Mx = 0, My = 0, Qx = 0, Qy = 0; // user reactions
    double TxtTLRieng = 2.5; // unit weight
    double TxtBeDay = 0.1;
    double TxtDoLun = 8.0;   // allowed settlement
    bool RadTerzaghi = true;
    bool RadChieuCaoTB = true;
    double HSVT = 1.2;       // overload factor
    double Rtc = 0;          // bearing capacity given by the user
    double Fs = 2.5;         // safety factor
};

// Materials (TFormDNVatLieu, TFormThemVatLieu): the last chosen list position, and the grade and constants
// a new material starts with (those of the last material added). Strengths and modulus in T/m2, densities
// in t/m3 and T/m3.
struct TVatLieuMacDinh {
    int ViTri = 0; // last chosen position in the materials list
    // Grade position in the editor's grade list; -1 until a material is added: the design code's default
    // grade (position 1, "200", for TCVN 5574-91; position 3, "B20", otherwise) with its own constants.
    int ViTriMac = -1;
    double E = 2700000; // B20 (TCVN 356-2005): Eb 27 000 MPa
    double HSPoatxong = 0.2;
    double KLRieng = 2.5;
    double TLRieng = 2.5;
    double HSGianno = 0;
    double Rn = 1150;
    double Rk = 90;
    double Anpha = 0.85;
};

// Slab parameters of the selected panels (TfrmGanThongSoTam): the positions last chosen.
struct TDLfrmGanThongSoTam {
    int ViTriTietDien = 0; // slab section in its list
    int ViTriKieuSan = 0;  // slab kind: 0 "Sàn bê-tông", 1 "Sàn rỗng"
};

// Run options of the combination and design run ("Lựa chọn tính toán"): set by the dialog's OK, read by the
// run (the three option bytes CotLechTamXien, GopToHopGiongNhau, XuatTatCaMatCat, in this order).
struct TLuaChonTinh {
    bool CotLechTamXien = false;   // "Tính toán cột lệch tâm xiên"
    bool GopToHopGiongNhau = true; // "Gộp các thành phần tổ hợp giống nhau"
    bool XuatTatCaMatCat = false;  // "Xuất tất cả các mặt cắt đã tính toán"
    bool CotTungPhuong = true;     // "Tính toán cột từng phương"
    bool Xuat3MatCat = true;       // "Xuất 3 mặt cắt với dầm, 2 mặt cắt với cột"
    // Force components N, Q2, Q3, M2, M3, T; kept as chosen, read by nothing yet.
    std::array<bool, 6> ThanhPhanToHop{true, true, true, true, true, false};
};

// Load cases: the current load case before the load-case dialog opened.
struct TTrangThaiTai {
    std::uint8_t TruongHopTaiTruoc = 0;
};

// The program's remembered dialog values: one record per dialog.
struct RememberedDialogValues {
    TDLFormNew DLFormNew;
    CaiDatTenTruc TenTruc; // axis naming (TfrmTusinhtrucKT): start labels and counting directions
    TDLFormChonTDBD DLFormChonTDBD;
    TLayDLSAPETAB LayDLSAPETAB;
    TDLFormVungGio DLFormVungGio{"Hà Nội", "Nội thành", "II.BA", 1.2};
    TDLfrmSualuoitang DLfrmSualuoitang;
    TDLFormXemtheotang DLFormXemtheotang;
    TDLFormXemtheokhung DLFormXemtheokhung;
    TDLFormVungChon DLFormVungChon;
    TDLFormChonnuttheomp DLFormChonnuttheomp;
    TDLFormChonTK DLFormChonTK;
    TDLFormChonTD DLFormChonTD;
    TDLFormChonThanhXien DLFormChonThanhXien;
    TDLFormChiaCatThanh DLFormChiaCatThanh;
    TDLFormDichChuyenNut DLFormDichChuyenNut;
    TDLFormChonThongSoKhiThemThanh DLFormChonThongSoKhiThemThanh;
    TDLFormDKBien_LKCung DLFormDKBien_LKCung;
    TDLFormTaiTapTrungNut DLFormTaiTapTrungNut;
    TDLFormSoMatCatThanh DLFormSoMatCatThanh;
    TDLFormTrucDiaPhuong DLFormTrucDiaPhuong;
    TDLFormTaiTrongTapTrungThanh DLFormTaiTrongTapTrungThanh;
    TDLFormTaiPhanBoThanh DLFormTaiPhanBoThanh;
    TDLFormTaiTrongTuong DLFormTaiTrongTuong;
    TDLFormTaiTrongGio DLFormTaiTrongGio;
    TDLFormGanTaiTrongTam DLFormGanTaiTrongTam;
    TDLFormChonVaGanTKTam DLFormChonVaGanTKTam;
    TDLFormDoHoa_NoiLucThanh DLFormDoHoa_NoiLucThanh;
    TDLFormSaoChepPhanTu DLFormSaoChepPhanTu;
    TDLFormNhomDam DLFormNhomDam;
    TDLFormNhomCot DLFormNhomCot;
    TDLFormTuDongBoTriThepDam DLFormTuDongBoTriThepDam;
    TDLFormTuDongBoTriThepCot DLFormTuDongBoTriThepCot;
    TDLfrmSHT DLfrmSHT;
    TDLFormChonXuatThongKe DLFormChonXuatThongKe;
    TDLFormChonCotXuatThongKe DLFormChonCotXuatThongKe;
    TThongSoBanVeDam ThongSoBanVeDam;
    TDLFormThemDNMongDon DLFormThemDNMongDon;
    TDLFormDNMongDon DLFormDNMongDon;
    TDLFormThemDNMongCoc DLFormThemDNMongCoc;
    TDLFormDNMongCoc DLFormDNMongCoc;
    TDLFormThemDNMongBang DLFormThemDNMongBang;
    TDLFormBoTriCoc DLFormBoTriCoc;
    TDLFormTSTinhMong DLFormTSTinhMong;
    TVatLieuMacDinh VatLieuMacDinh;
    TDLfrmGanThongSoTam DLfrmGanThongSoTam;
    TLuaChonTinh LuaChonTinh;
    TTrangThaiTai TrangThaiTai;
};

// Puts every record back to its defaults. Never fails.
void KhoiTaoDuLieuMacDinh(RememberedDialogValues& values);

} // namespace kp
