/*
 * Converts between the stored foundation records and the plain values that the add and edit
 * dialogs work on. For a new entry, the functions ending in Moi build those values from the
 * remembered dialog values or from fixed defaults, both in metres; for an existing entry, the ones
 * ending in Cua read them from its record. After the dialog, a tao function writes the values over
 * a copy of the record `goc`, and a nho function puts them back into the remembered values.
 * Lengths are held in the project's unit, bar spacings in millimetres on the dialog side. The last
 * two functions prepare pile caps for the pile arrangement and for drawings.
 */
#include "app/foundation/FoundationRecords.h"

#include "app/foundation/FoundationList.h"
#include "app/input/BacGiang.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/DonVi.h"

#include <algorithm>

namespace kp::foundation {

namespace {

// Clamping comes before the narrowing, so 300 is stored as 255 and -1 as 0 instead of wrapping
// round to 44 and 255.
std::uint8_t byteOf(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Takes stored bar spacings to the dialog's millimetres; the tao functions go the other way with
// heSoKhoangCach, so the two factors must stay reciprocal.
double heSoDonViSangMM(const std::string& unit) { return HeSoDoiDonViSangMM(unit); }

// The eccentricity of an isolated footing or pile cap along one axis from its option: 0 centred; 1 flush
// with the column's first face (left along X, top along Y), half the size to the `phiaMat1` side (-1 left,
// +1 top); 2 flush with the other face, half the size the other way; any other option the user's value.
double dolechTheoLuaChon(int luaChon, double kichThuoc, double phiaMat1, double nguoiDung) {
    switch (luaChon) {
    case 0: return 0;
    // With a size of 2 along X, where phiaMat1 is -1, option 1 gives -1 and option 2 gives +1;
    // along Y, where it is +1, the signs are swapped.
    case 1: return phiaMat1 * kichThuoc / 2;
    case 2: return -phiaMat1 * kichThuoc / 2;
    default: return nguoiDung;
    }
}

} // namespace

// A metre is 1000 mm, so a millimetre factor of 0.1 gives 100 units per metre, and a default of
// 0.3 m becomes 30.
double heSoMetSangDonVi(const std::string& DVMoiDai) { return 1000.0 * HeSoDoiMMSangDonVi(DVMoiDai); }

// The name is not among the remembered values, so Ten keeps its initial value and the caller has
// to supply one.
NhapMongDon mongDonMoi(const TDLFormThemDNMongDon& nho, const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    NhapMongDon n;
    n.XMong = nho.TxtXM * a;
    n.YMong = nho.TxtYM * a;
    n.CotDayMong = nho.TxtCotDayMong * a;
    n.CotSanNen = nho.TxtCotSanNen * a;
    n.DLot = nho.TxtDLopLot * a;
    n.CaoMong = nho.TxtH * a;
    n.H1 = nho.TxtH1 * a;
    // A remembered option outside the four choices is brought to the nearest one: -2 becomes 0,
    // and 7 becomes 3, the user's own value.
    n.LechTrucX = std::clamp(nho.LechTrucX, 0, 3);
    n.LechTrucY = std::clamp(nho.LechTrucY, 0, 3);
    n.NguoiDungX = nho.TxtNguoiDungX * a;
    n.NguoiDungY = nho.TxtNguoiDungY * a;
    n.DKThepX = nho.CbDKX;
    n.DKThepY = nho.CbDKY;
    // Spacings are remembered in millimetres, so the metre factor must not be applied to them;
    // taoMongDon converts them when the record is made.
    n.KCThepX = nho.CbKCX;
    n.KCThepY = nho.CbKCY;
    return n;
}

NhapMongDon mongDonCua(const TMongDon_Coc& m, const std::string& DVMoiDai) {
    const double mm = heSoDonViSangMM(DVMoiDai);
    NhapMongDon n;
    n.Ten = m.Ten;
    n.XMong = m.XMong;
    n.YMong = m.YMong;
    n.CotDayMong = m.CotDayMong;
    n.CotSanNen = m.CotSanNen;
    n.DLot = m.DLot;
    n.CaoMong = m.CaoMong;
    n.H1 = m.H1;
    n.LechTrucX = std::min<int>(m.LechTrucX, 3);
    n.LechTrucY = std::min<int>(m.LechTrucY, 3);
    // The record keeps one offset whatever the option, and it is the user's own number only under
    // option 3. Under option 1 with XMong = 2 it holds the derived -1, which must not show up as
    // user input, so 0 is given instead.
    n.NguoiDungX = n.LechTrucX == 3 ? m.DolechX : 0;
    n.NguoiDungY = n.LechTrucY == 3 ? m.DolechY : 0;
    n.DKThepX = m.DKThepX;
    n.DKThepY = m.DKThepY;
    // In a project in metres a stored spacing of 0.2 comes out as 200.
    n.KCThepX = m.KCThepX * mm;
    n.KCThepY = m.KCThepY * mm;
    return n;
}

// Fields not assigned below, such as TenCu, come through from `goc`, so an edit has to pass the
// existing record and not an empty one.
TMongDon_Coc taoMongDon(const NhapMongDon& n, const std::string& DVMoiDai, TMongDon_Coc goc) {
    const double f = heSoKhoangCach(DVMoiDai);
    TMongDon_Coc m = std::move(goc);
    // Isolated footings and pile caps share this record type, and this flag is what tells them
    // apart; taoMongCoc sets it to false.
    m.KieuMongDon = true;
    m.Ten = n.Ten;
    m.XMong = n.XMong;
    m.YMong = n.YMong;
    m.CotDayMong = n.CotDayMong;
    m.CotSanNen = n.CotSanNen;
    m.DLot = n.DLot;
    m.CaoMong = n.CaoMong;
    m.H1 = n.H1;
    m.LechTrucX = byteOf(n.LechTrucX);
    // The offset is worked out again from the option and the current size, so a footing flush with
    // a column face stays flush after its width changes. The -1 here and the +1 for Y set which
    // side counts as the first face.
    m.DolechX = dolechTheoLuaChon(n.LechTrucX, n.XMong, -1, n.NguoiDungX);
    m.LechTrucY = byteOf(n.LechTrucY);
    m.DolechY = dolechTheoLuaChon(n.LechTrucY, n.YMong, 1, n.NguoiDungY);
    m.DKThepX = byteOf(n.DKThepX);
    m.DKThepY = byteOf(n.DKThepY);
    m.KCThepX = n.KCThepX * f;
    m.KCThepY = n.KCThepY * f;
    return m;
}

// Lengths are remembered in metres so that they survive a change of project unit: 200 in
// centimetres is kept as 2 and offered as 2000 in a millimetre project.
void nhoMongDon(const NhapMongDon& n, const std::string& DVMoiDai, TDLFormThemDNMongDon& nho) {
    const double k = 1.0 / heSoMetSangDonVi(DVMoiDai);
    nho.TxtXM = n.XMong * k;
    nho.TxtYM = n.YMong * k;
    nho.TxtCotDayMong = n.CotDayMong * k;
    nho.TxtCotSanNen = n.CotSanNen * k;
    nho.TxtDLopLot = n.DLot * k;
    nho.TxtH = n.CaoMong * k;
    nho.TxtH1 = n.H1 * k;
    nho.TxtNguoiDungX = n.NguoiDungX * k;
    nho.TxtNguoiDungY = n.NguoiDungY * k;
    nho.LechTrucX = n.LechTrucX;
    nho.LechTrucY = n.LechTrucY;
    nho.CbDKX = n.DKThepX;
    nho.CbDKY = n.DKThepY;
    nho.CbKCX = n.KCThepX;
    nho.CbKCY = n.KCThepY;
}

NhapMongBang mongBangMoi(const TDLFormThemDNMongBang& nho, const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    NhapMongBang n;
    n.BMong = nho.TxtRongM * a;
    n.HMong = nho.TxtCaoM * a;
    n.H1 = nho.TxtH1 * a;
    n.CotDayMong = nho.TxtCotDayMong * a;
    n.CotSanNen = nho.TxtCotSanNen * a;
    n.DLot = nho.TxtDLopLot * a;
    n.RongCanh = nho.TxtBc * a;
    n.CaoCanh = nho.TxtHc * a;
    n.H2 = nho.Txth2 * a;
    n.B2 = nho.txtb2 * a;
    // The two flange options have three choices, with 2 as the user's value, while the axis option
    // has four, with 3 as the user's value. The limits here, the tests in mongBangCua and the
    // branches in taoMongBang must agree on this.
    n.LechTrucBct = std::clamp(nho.LechTrucBct, 0, 2);
    n.LechTrucBcp = std::clamp(nho.LechTrucBcp, 0, 2);
    n.LechTKTB1 = std::clamp(nho.LechTKTB1, 0, 3);
    n.NguoiDungBct = nho.TxtNguoiDungBct * a;
    n.NguoiDungBcp = nho.TxtNguoiDungBcp * a;
    n.NguoiDungTKT = nho.TxtNguoiDungTKT * a;
    n.DKThepCanh = nho.CbDKThepCanhM;
    n.KCThepCanh = nho.CbKCThepCanhM;
    return n;
}

NhapMongBang mongBangCua(const TMongBang& m, const std::string& DVMoiDai) {
    NhapMongBang n;
    n.Ten = m.Ten;
    n.BMong = m.BMong;
    n.HMong = m.HMong;
    n.H1 = m.H1;
    n.CotDayMong = m.CotDayMong;
    n.CotSanNen = m.CotSanNen;
    n.DLot = m.DLot;
    n.RongCanh = m.RongCanh;
    n.CaoCanh = m.CaoCanh;
    n.H2 = m.H2;
    n.B2 = m.B2;
    n.LechTrucBct = std::min<int>(m.LechTrucBct, 2);
    n.LechTrucBcp = std::min<int>(m.LechTrucBcp, 2);
    n.LechTKTB1 = std::min<int>(m.LechTKTB1, 3);
    // As for isolated footings, a stored offset is shown as user input only when its option says
    // so; otherwise it was derived from the footing's size.
    n.NguoiDungBct = n.LechTrucBct == 2 ? m.DolechBct : 0;
    n.NguoiDungBcp = n.LechTrucBcp == 2 ? m.DolechBcp : 0;
    n.NguoiDungTKT = n.LechTKTB1 == 3 ? m.DolechTKT : 0;
    n.DKThepCanh = m.DKThepCanh;
    n.KCThepCanh = m.KCThepCanh * heSoDonViSangMM(DVMoiDai);
    return n;
}

TMongBang taoMongBang(const NhapMongBang& n, const std::string& DVMoiDai, TMongBang goc) {
    TMongBang m = std::move(goc);
    m.Ten = n.Ten;
    m.BMong = n.BMong;
    m.HMong = n.HMong;
    m.H1 = n.H1;
    m.CotDayMong = n.CotDayMong;
    m.CotSanNen = n.CotSanNen;
    m.DLot = n.DLot;
    m.RongCanh = n.RongCanh;
    m.CaoCanh = n.CaoCanh;
    m.H2 = n.H2;
    m.B2 = n.B2;
    m.DKThepCanh = byteOf(n.DKThepCanh);
    m.KCThepCanh = n.KCThepCanh * heSoKhoangCach(DVMoiDai);
    // Option 0 gives half the flange width, option 1 gives zero and anything else the user's
    // value. The function serves both sides, each with its own option: with RongCanh = 1.2, option
    // 0 on both gives 0.6 and 0.6.
    const auto canh = [&](int option, double user) { return option == 0 ? n.RongCanh / 2 : option == 1 ? 0 : user; };
    m.LechTrucBct = byteOf(n.LechTrucBct);
    m.DolechBct = canh(n.LechTrucBct, n.NguoiDungBct);
    m.LechTrucBcp = byteOf(n.LechTrucBcp);
    m.DolechBcp = canh(n.LechTrucBcp, n.NguoiDungBcp);
    m.LechTKTB1 = byteOf(n.LechTKTB1);
    // The axis offset runs across the web width: for BMong = 0.4 the options 0, 1 and 2 give 0.2,
    // 0 and 0.4.
    switch (n.LechTKTB1) {
    case 0: m.DolechTKT = n.BMong / 2; break;
    case 1: m.DolechTKT = 0; break;
    case 2: m.DolechTKT = n.BMong; break;
    default: m.DolechTKT = n.NguoiDungTKT; break;
    }
    return m;
}

void nhoMongBang(const NhapMongBang& n, const std::string& DVMoiDai, TDLFormThemDNMongBang& nho) {
    const double k = 1.0 / heSoMetSangDonVi(DVMoiDai);
    nho.TxtRongM = n.BMong * k;
    nho.TxtCaoM = n.HMong * k;
    nho.TxtH1 = n.H1 * k;
    nho.TxtCotDayMong = n.CotDayMong * k;
    nho.TxtCotSanNen = n.CotSanNen * k;
    nho.TxtDLopLot = n.DLot * k;
    nho.TxtBc = n.RongCanh * k;
    nho.TxtHc = n.CaoCanh * k;
    nho.Txth2 = n.H2 * k;
    nho.txtb2 = n.B2 * k;
    nho.TxtNguoiDungBct = n.NguoiDungBct * k;
    nho.TxtNguoiDungBcp = n.NguoiDungBcp * k;
    nho.TxtNguoiDungTKT = n.NguoiDungTKT * k;
    nho.LechTrucBct = n.LechTrucBct;
    nho.LechTrucBcp = n.LechTrucBcp;
    nho.LechTKTB1 = n.LechTKTB1;
    nho.CbDKThepCanhM = n.DKThepCanh;
    // Stays in millimetres, as mongBangMoi reads it back without scaling.
    nho.CbKCThepCanhM = n.KCThepCanh;
}

// The starting section is 0.22 m by 0.45 m, with b1 at half the width.
NhapTietDienGiang tietDienGiangMoi(const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    NhapTietDienGiang n;
    n.B = 0.22 * a;
    n.H = 0.45 * a;
    n.b1 = 0.11 * a;
    return n;
}

double bacMacDinh(const std::string& DVMoiDai) { return 0.1 * heSoMetSangDonVi(DVMoiDai); }

TTietDien taoTietDienGiang(const NhapTietDienGiang& n, TTietDien goc) {
    TTietDien t = std::move(goc);
    // The section array also holds member sections, so this flag has to be set for the entry to
    // count as a tie beam.
    t.GiangMong = true;
    t.TenTietDien = n.Ten;
    t.LoaiTietDien = 0;
    t.Chieurong = n.B;
    t.Chieucao = n.H;
    t.LechTKTb1 = n.b1;
    // The step count is the shorter of the two lists and at most 3, so heights and widths always
    // pair up: four heights with two widths give two steps. Empty lists give 0, and both joined
    // strings are then built from no values.
    const std::size_t bac = std::min<std::size_t>({n.hBac.size(), n.bBac.size(), 3});
    t.SoBac = static_cast<std::uint8_t>(bac);
    t.Hbac = noiBac(std::vector<double>(n.hBac.begin(), n.hBac.begin() + static_cast<std::ptrdiff_t>(bac)));
    t.BBac = noiBac(std::vector<double>(n.bBac.begin(), n.bBac.begin() + static_cast<std::ptrdiff_t>(bac)));
    return t;
}

} // namespace kp::foundation

namespace kp::foundation {

NhapKieuThepDai kieuThepDaiCua(const TKieuThepDai& k, const std::string& DVMoiDai) {
    const double mm = HeSoDoiDonViSangMM(DVMoiDai);
    NhapKieuThepDai n;
    n.Ten = k.Ten;
    n.DKPXDuoi = k.DKPXDuoi;
    n.DKPYDuoi = k.DKPYDuoi;
    n.KCPXDuoi = k.KCPXDuoi * mm;
    n.KCPYDuoi = k.KCPYDuoi * mm;
    // The record has no separate flag for top steel; a non-zero DKPXTren is the sign of it.
    // Without it, the fields in the block below keep their initial values instead of taking the
    // stored zeros.
    n.ThepTren = k.DKPXTren != 0;
    if (n.ThepTren) {
        n.DKPXTren = k.DKPXTren;
        n.DKPYTren = k.DKPYTren;
        n.KCPXTren = k.KCPXTren * mm;
        n.KCPYTren = k.KCPYTren * mm;
        n.DKGiaCuong = k.DKGiaCuong;
        n.KCGiaCuong = k.KCGiaCuong * mm;
        n.DKChong = k.DKChong;
        n.KCChong = k.KCChong * mm;
    }
    return n;
}

TKieuThepDai taoKieuThepDai(const NhapKieuThepDai& n, const std::string& DVMoiDai, TKieuThepDai goc) {
    const double f = heSoKhoangCach(DVMoiDai);
    TKieuThepDai k = std::move(goc);
    k.Ten = n.Ten;
    k.DKPXDuoi = byteOf(n.DKPXDuoi);
    k.DKPYDuoi = byteOf(n.DKPYDuoi);
    k.KCPXDuoi = n.KCPXDuoi * f;
    k.KCPYDuoi = n.KCPYDuoi * f;
    // Without top steel, the top mesh, the DKGiaCuong and DKChong bars and their spacings are all
    // written as 0. This clears what `goc` held, and the zero DKPXTren is what kieuThepDaiCua
    // later reads as "no top steel".
    const bool t = n.ThepTren;
    k.DKPXTren = t ? byteOf(n.DKPXTren) : 0;
    k.DKPYTren = t ? byteOf(n.DKPYTren) : 0;
    k.KCPXTren = t ? n.KCPXTren * f : 0;
    k.KCPYTren = t ? n.KCPYTren * f : 0;
    k.DKGiaCuong = t ? byteOf(n.DKGiaCuong) : 0;
    k.KCGiaCuong = t ? n.KCGiaCuong * f : 0;
    k.DKChong = t ? byteOf(n.DKChong) : 0;
    k.KCChong = t ? n.KCChong * f : 0;
    return k;
}

} // namespace kp::foundation

namespace kp::foundation {

// Only these dimensions get a default here, given in metres; the total length, the bars and the
// segments keep the initial values of NhapCoc.
NhapCoc cocMoi(const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    NhapCoc n;
    n.Bcoc = 0.3 * a;
    n.CDayBV = 0.025 * a;
    n.LNoiCoc = n.LMuiCoc = n.LBitThep = n.LDauThua = 0.15 * a;
    n.CDayBanThepNoi = 0.008 * a;
    n.BBanThepNoi = 0.2 * a;
    n.HBanThepNoi = 0.15 * a;
    n.LThepMuiCoc = 0.5 * a;
    return n;
}

// A new segment is 5 m long, with the same 0.5 m and 1 m lengths at both ends; the caller chooses
// its number.
TDoanCoc doanCocMoi(int stt, const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    TDoanCoc d;
    d.STT = stt;
    d.ChieuDai = 5 * a;
    d.a50mui = d.a50dau = 0.5 * a;
    d.a100mui = d.a100dau = 1 * a;
    return d;
}

// Needs no unit, since the lengths are copied as stored. Hcoc is not read because taoCoc derives
// it from Bcoc.
NhapCoc cocCua(const TCoc& c) {
    NhapCoc n;
    n.Ten = c.Ten;
    n.Lcoc = c.Lcoc;
    n.Bcoc = c.Bcoc;
    n.CDayBV = c.CDayBV;
    n.LNoiCoc = c.LNoiCoc;
    n.LMuiCoc = c.LMuiCoc;
    n.LBitThep = c.LBitThep;
    n.LDauThua = c.LDauThua;
    n.CDayBanThepNoi = c.CDayBanThepNoi;
    n.BBanThepNoi = c.BBanThepNoi;
    n.HBanThepNoi = c.HBanThepNoi;
    n.LThepMuiCoc = c.LThepMuiCoc;
    n.SoThanhCotDoc = c.SoThanhCotDoc;
    n.DKCotDoc = c.DKCotDoc;
    n.DKCotDai = c.DKCotDai;
    n.DKMocCau = c.DKMocCau;
    n.DKThepMuiCoc = c.DKThepMuiCoc;
    n.DKLuoiThep = c.DKLuoiThep;
    n.DoanCoc = c.DoanCoc;
    return n;
}

TCoc taoCoc(const NhapCoc& n, TCoc goc) {
    TCoc c = std::move(goc);
    c.Ten = n.Ten;
    c.Lcoc = n.Lcoc;
    c.Bcoc = n.Bcoc;
    // The dialog values hold one side only, so the pile is made square and any different Hcoc in
    // `goc` is replaced.
    c.Hcoc = n.Bcoc;
    c.CDayBV = n.CDayBV;
    c.LNoiCoc = n.LNoiCoc;
    c.LMuiCoc = n.LMuiCoc;
    c.LBitThep = n.LBitThep;
    c.LDauThua = n.LDauThua;
    c.CDayBanThepNoi = n.CDayBanThepNoi;
    c.BBanThepNoi = n.BBanThepNoi;
    c.HBanThepNoi = n.HBanThepNoi;
    c.LThepMuiCoc = n.LThepMuiCoc;
    c.SoThanhCotDoc = n.SoThanhCotDoc;
    c.DKCotDoc = byteOf(n.DKCotDoc);
    c.DKCotDai = byteOf(n.DKCotDai);
    c.DKMocCau = byteOf(n.DKMocCau);
    c.DKThepMuiCoc = byteOf(n.DKThepMuiCoc);
    c.DKLuoiThep = byteOf(n.DKLuoiThep);
    // The segment list is replaced as a whole, so the segments of `goc` do not survive an edit.
    c.DoanCoc = n.DoanCoc;
    return c;
}

} // namespace kp::foundation

namespace kp::foundation {

NhapMongCoc mongCocMoi(const TDLFormThemDNMongCoc& nho, const std::string& DVMoiDai) {
    const double a = heSoMetSangDonVi(DVMoiDai);
    NhapMongCoc n;
    n.CotDayMong = nho.TxtCotDM * a;
    n.CotSanNen = nho.TxtCotSN * a;
    n.CaoMong = nho.TxtCaoDai * a;
    n.HChonCoc = nho.TxtHChonCoc * a;
    n.XMong = nho.TxtXDai * a;
    n.YMong = nho.TxtYDai * a;
    n.DLot = nho.TxtDLot * a;
    n.LechTrucX = std::clamp(nho.LechTrucX, 0, 3);
    n.LechTrucY = std::clamp(nho.LechTrucY, 0, 3);
    n.NguoiDungX = nho.TxtNguoiDungX * a;
    n.NguoiDungY = nho.TxtNguoiDungY * a;
    // Only 1 selects the second direction; any other remembered value falls back to 0.
    n.PhuongBoTriCoc = nho.CbPhuongBoTriCoc == 1 ? 1 : 0;
    n.TuDongKichThuoc = nho.ChkTuDongTinhKTDai;
    return n;
}

NhapMongCoc mongCocCua(const TMongDon_Coc& m) {
    NhapMongCoc n;
    n.Ten = m.Ten;
    n.CotDayMong = m.CotDayMong;
    n.CotSanNen = m.CotSanNen;
    n.CaoMong = m.CaoMong;
    n.HChonCoc = m.HChonCoc;
    n.XMong = m.XMong;
    n.YMong = m.YMong;
    n.DLot = m.DLot;
    n.LechTrucX = std::min<int>(m.LechTrucX, 3);
    n.LechTrucY = std::min<int>(m.LechTrucY, 3);
    n.NguoiDungX = n.LechTrucX == 3 ? m.DolechX : 0;
    n.NguoiDungY = n.LechTrucY == 3 ? m.DolechY : 0;
    n.KieuThepDai = m.KieuThepDai;
    // The record does not store the arrangement direction, so it is inferred from the cap's shape:
    // 2.4 by 1.8 gives 0, 1.8 by 2.4 gives 1, and a square cap gives 0.
    n.PhuongBoTriCoc = m.XMong >= m.YMong ? 0 : 1;
    // An existing cap opens with automatic sizing off, whatever was last used for a new one, so it
    // starts from its stored size.
    n.TuDongKichThuoc = false;
    return n;
}

TMongDon_Coc taoMongCoc(const NhapMongCoc& n, const botricoc::TBoTriCoc& boTri, TMongDon_Coc goc) {
    TMongDon_Coc m = std::move(goc);
    m.KieuMongDon = false;
    m.Ten = n.Ten;
    m.CotDayMong = n.CotDayMong;
    m.CotSanNen = n.CotSanNen;
    m.CaoMong = n.CaoMong;
    m.HChonCoc = n.HChonCoc;
    m.XMong = n.XMong;
    m.YMong = n.YMong;
    m.DLot = n.DLot;
    m.KieuThepDai = n.KieuThepDai;
    m.LechTrucX = static_cast<std::uint8_t>(std::clamp(n.LechTrucX, 0, 3));
    m.DolechX = dolechTheoLuaChon(n.LechTrucX, n.XMong, -1, n.NguoiDungX);
    m.LechTrucY = static_cast<std::uint8_t>(std::clamp(n.LechTrucY, 0, 3));
    m.DolechY = dolechTheoLuaChon(n.LechTrucY, n.YMong, 1, n.NguoiDungY);
    m.LoaiCoc = boTri.LoaiCoc;
    // The old positions must go first, or the new piles would be added to those of `goc`. Entry 0
    // of LuoiCoc is a placeholder and the piles start at 1, so a grid of five entries gives four
    // piles, and an empty grid gives none.
    m.BoTriCoc.clear();
    for (std::size_t i = 1; i < boTri.LuoiCoc.size(); ++i) {
        m.BoTriCoc.push_back(TBoTriCoc{boTri.LuoiCoc[i].X, boTri.LuoiCoc[i].Y});
    }
    return m;
}

void nhoMongCoc(const NhapMongCoc& n, int viTriKieuThepDai, const std::string& DVMoiDai, TDLFormThemDNMongCoc& nho) {
    const double k = 1.0 / heSoMetSangDonVi(DVMoiDai);
    nho.TxtCotDM = n.CotDayMong * k;
    nho.TxtCotSN = n.CotSanNen * k;
    nho.TxtCaoDai = n.CaoMong * k;
    nho.TxtHChonCoc = n.HChonCoc * k;
    nho.TxtXDai = n.XMong * k;
    nho.TxtYDai = n.YMong * k;
    nho.TxtDLot = n.DLot * k;
    nho.TxtNguoiDungX = n.NguoiDungX * k;
    nho.TxtNguoiDungY = n.NguoiDungY * k;
    nho.LechTrucX = n.LechTrucX;
    nho.LechTrucY = n.LechTrucY;
    nho.CbPhuongBoTriCoc = n.PhuongBoTriCoc;
    nho.ChkTuDongTinhKTDai = n.TuDongKichThuoc;
    // A negative position, as for a type that was not found, is remembered as the first one.
    nho.CbKieuThepDai = std::max(0, viTriKieuThepDai);
}

// The reverse of what taoMongCoc does with the piles: it rebuilds an arrangement from a stored
// cap. Fields not set here are taken over from `truoc`.
botricoc::TBoTriCoc boTriCuaMong(const TMongDon_Coc& m, const std::vector<TCoc>& coc, const botricoc::TBoTriCoc& truoc) {
    botricoc::TBoTriCoc b = truoc;
    // Restores the placeholder at entry 0, so that the cap's first pile lands at index 1, where
    // taoMongCoc starts reading.
    b.LuoiCoc.assign(1, botricoc::ToaDoCoc{});
    for (const TBoTriCoc& p : m.BoTriCoc) b.LuoiCoc.push_back({p.XCoc, p.YCoc});
    b.LoaiCoc = m.LoaiCoc;
    for (const TCoc& c : coc) {
        // The first pile type with a matching name supplies the pile's sides; when none matches,
        // bc and hc keep the values from `truoc`.
        if (TenGiongNhau(c.Ten, m.LoaiCoc)) {
            b.bc = c.Bcoc;
            b.hc = c.Hcoc;
            break;
        }
    }
    b.DaiX = m.XMong;
    b.DaiY = m.YMong;
    // These two are set to fixed values because the cap's record does not supply them; whatever
    // `truoc` held is dropped.
    b.KCCoc = 3;
    b.KCMep = 1;
    return b;
}

// Works on a copy, so the values filled in for drawing never reach the caller's array. Isolated
// footings pass through unchanged, and only the caps are completed.
std::vector<TMongDon_Coc> kieuMongChoBanVe(const std::vector<TMongDon_Coc>& kieu, const std::vector<TKieuThepDai>& thepDai) {
    std::vector<TMongDon_Coc> out = kieu;
    for (TMongDon_Coc& m : out) {
        if (m.KieuMongDon) continue;
        // Project files keep no edge height for a cap: it is flat.
        m.H1 = m.CaoMong;
        // Cleared before the search, so a cap whose reinforcement type is not found is given no
        // bars instead of keeping old values.
        m.DKThepX = m.DKThepY = 0;
        m.KCThepX = m.KCThepY = 0;
        for (const TKieuThepDai& t : thepDai) {
            if (!TenGiongNhau(t.Ten, m.KieuThepDai)) continue;
            // Only the bottom mesh is carried over, into the same fields an isolated footing uses
            // for its bars. Spacings need no conversion because both records hold them in the
            // project's unit.
            m.DKThepX = t.DKPXDuoi;
            m.KCThepX = t.KCPXDuoi;
            m.DKThepY = t.DKPYDuoi;
            m.KCThepY = t.KCPYDuoi;
            break;
        }
    }
    return out;
}

} // namespace kp::foundation
