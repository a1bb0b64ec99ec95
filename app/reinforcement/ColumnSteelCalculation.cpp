/*
 * Turns the typed inputs of one calculator tab into column steel and stirrup spacing. TinhThepCot
 * first has chuyenDoiThepCot check the texts and convert them to tonnes and metres, then reads the
 * materials with the converted working factor, and then picks the longitudinal and stirrup
 * routines by tab, section shape and design code. Results gather in a local record and reach the
 * caller, scaled for the result sheet, only after the routines have run. The control names from
 * tenOCot let a failure point at the input that caused it.
 */
#include "app/reinforcement/ColumnSteelCalculation.h"

#include "analysis/design/TzkFormulas.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/InputLimits.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

// The entries are positional and follow the field order of TenOCot, so a field added or moved
// there must be added or moved in all three tables. A nullptr keeps the place of a control the tab
// does not have.
constexpr TenOCot kKeo{"TxtTencaukien", "TxtMomen",   nullptr,        "TxtLuccat",   "TxtLucdoc",   "TxtMdh",
                       "TxtNdh",        "cbLoaiTietdien", "TxtL",     "TxtChieurong", "TxtChieucao", "TxtDuongkinh",
                       "Txta",          "Txtaphay",   "cbCachdatthep", "cbLienket",  "TxtHeso",     "TxtHesoBT",
                       "TxtMuymin",     "cbDuongkinhthepdai", "cbsonhanh", "cbBetong", "cbThepchiuluc", "cbThepdai",
                       "RadTC356",      "RadTC5574",  "cbdvluc",      "cbdvdai",     "BtnTinh",     "BitBtn1",
                       "Cmdtrogiup"};
constexpr TenOCot kNen{"TxtTencaukiennen", "TxtMomennen", nullptr,        "TxtLuccatnen", "TxtLucdocnen", "TxtMdhnen",
                       "TxtNdhnen",     "cboloaitietdiennen", "TxtLnen", "TxtBnen",     "TxtHnen",     "Txtduongkinhnen",
                       "txtanen",       "txtaphaynen", nullptr,        "cblienketnen", "Txthesonen", "TxtHSDKLVnen",
                       "Txtmuyminnen",  "cbDktdnen",  "cbSntdnen",    "cbbetongnen", "cbthepclnen", "cbthepdainen",
                       "Rad356nen",     "Rad5574nen", "cbDvlucnen",   "cbDvdainen",  "BtnTinhcotnen", "BtnHuy",
                       "BtnTrogiup"};
constexpr TenOCot kLTX{"TxtTencaukienLTX", "TxtMomenP2LTX", "TxtMomenP3LTX", "TxtLuccatLTX", "TxtLucdocLTX", nullptr,
                       nullptr,         "cbLoaitietdienLtx", "TxtLLTX", "TxtBLTX",     "TxtHLTX",     "TxtDuongkinhLTX",
                       "TxtaLTX",       nullptr,      nullptr,        "cbLoailienketLTX", "TxtHesoLTX", "TxtHSDKLVLTX",
                       "TxtMuyminLTX",  "cbDkthepdaiLTX", "cbSntdLTX", "cbBetongLTX", "cbThepchiulucLTX", "cbThepdaiLTX",
                       "Rad356LTX",     "Rad5574LTX", "cbDvlucLTX",   "cbDvdaiLTX",  "BtnTinhthepLTX", "BtnHuyboLTX",
                       "BtnTrogiupLTX"};

} // namespace

const TenOCot& tenOCot(TabCot tab) {
    switch (tab) {
    case TabCot::Keo: return kKeo;
    case TabCot::Nen: return kNen;
    case TabCot::LechTamXien: break;
    }
    return kLTX;
}

const char* heSoLienKet(int item) {
    switch (item) {
    case 0: return "2";
    case 1: return "1";
    case 3: return "0.5";
    // Item 2 lands here together with any index outside the list, such as -1, so ψ falls back to
    // the same 0.7 that DuLieuThepCot starts with.
    default: return "0.7";
    }
}

// Fills the loads and sizes; the other inputs keep the initialisers of DuLieuThepCot. The texts
// are meant for the units chosen there, tonnes and metres, so they must change together with dvLuc
// and dvDai.
DuLieuThepCot duLieuCotMacDinh(TabCot tab) {
    DuLieuThepCot du;
    du.tab = tab;
    du.Mdh = "0.08";
    du.Ndh = "19.67";
    du.D = "0.00";
    switch (tab) {
    case TabCot::Keo:
        du.Momen = "1.68";
        du.LucCat = "2.39";
        du.LucDoc = "28.00";
        du.L = "3.60";
        du.B = "0.18";
        du.H = "0.26";
        break;
    case TabCot::Nen:
        du.Momen = "16.80";
        du.LucCat = "2.39";
        du.LucDoc = "51.00";
        du.L = "5.00";
        du.B = "0.25";
        du.H = "0.40";
        break;
    case TabCot::LechTamXien:
        du.Momen = "30.00";
        du.Momen3 = "15.60";
        du.LucCat = "5.00";
        du.LucDoc = "120.00";
        du.L = "4.00";
        du.B = "0.60";
        du.H = "0.40";
        // The biaxial tab has no controls for these three, and chuyenDoiThepCot does not read them
        // there; clearing removes the values set above and the initial 0.04 of aPhay.
        du.Mdh.clear();
        du.Ndh.clear();
        du.aPhay.clear();
        break;
    }
    return du;
}

// Works in three stages: texts to numbers, limits in the typed units, then conversion. Most calls
// ignore the result of the single check and test doc.ok() at the end of a group, so the order of
// the calls decides which failure is reported. Inputs a tab does not read stay 0 and arrive in `s`
// as 0.
bool chuyenDoiThepCot(const DuLieuThepCot& du, SoLieuThepCot& s, LoiTinhToan& loi) {
    const TenOCot& o = tenOCot(du.tab);
    DocSoLieu doc(loi);
    double M = 0, M3 = 0, Q = 0, N = 0, Ml = 0, Nl = 0, L = 0, b = 0, h = 0, D = 0, a = 0, aPhay = 0;
    if (du.tab == TabCot::Nen && du.tron) {
        if (du.TenCauKien.empty()) return doc.loi("Bạn hãy nhập tên cấu kiện", o.ten);
        // A round column is designed for a moment: 0 is refused.
        if (!doc.khacKhong(du.Momen, o.momen, "Momen", "Bạn hãy nhập giá trị momen tính toán", M)) return false;
        doc.khacKhong(du.LucCat, o.lucCat, "Lực cắt", "Bạn hãy nhập giá trị lực cắt tính toán", Q);
        doc.duong(du.D, o.D, "Đường kính (D)", "Bạn hãy nhập đường kính cột", D);
        doc.duong(du.L, o.L, "Chiều dài cột", "Bạn hãy nhập chiều dài của cột", L);
    } else {
        doc.khacKhong(du.LucCat, o.lucCat, "Lực cắt", "Bạn hãy nhập lực cắt tính toán", Q);
        doc.duong(du.L, o.L, "Chiều dài cột", "Bạn hãy nhập chiều dài của cột", L);
        doc.duong(du.B, o.b, du.tab == TabCot::LechTamXien ? "T2" : "Chiều rộng (b)",
                  "Bạn hãy nhập chiều rộng của tiết diện", b);
        doc.duong(du.H, o.h, du.tab == TabCot::LechTamXien ? "T3" : "Chiều cao (h)",
                  "Bạn hãy nhập chiều cao của tiết diện", h);
        if (!doc.ok()) return false;
        if (du.TenCauKien.empty()) return doc.loi("Bạn hãy nhập tên cấu kiện", o.ten);
        if (du.tab == TabCot::LechTamXien) {
            if (du.Momen.empty()) return doc.loi("Bạn hãy nhập momen tính toán theo phương 2", o.momen);
            if (du.Momen3.empty()) return doc.loi("Bạn hãy nhập momen tính toán theo phương 3", o.momen3);
            doc.so(du.Momen3, o.momen3, "Momen M3-3", M3);
        }
        doc.so(du.Momen, o.momen, du.tab == TabCot::LechTamXien ? "Momen M2-2" : "Momen", M);
    }
    doc.so(du.LucDoc, o.lucDoc, "Lực dọc", N);
    // The tension tab also carries Mdh and Ndh texts, but its routines take no long-term forces,
    // so Ml and Nl stay 0 outside the compression tab.
    if (du.tab == TabCot::Nen) {
        doc.so(du.Mdh, o.mdh, "Momen dài hạn", Ml);
        doc.so(du.Ndh, o.ndh, "Lực dọc dài hạn", Nl);
    }
    doc.khongAm(du.a, o.a, du.tab == TabCot::LechTamXien ? "Khoảng cách (ac)" : "Bên trái (act)", a);
    if (du.tab != TabCot::LechTamXien && !(du.tab == TabCot::Nen && du.tron))
        doc.khongAm(du.aPhay, o.aPhay, "Bên phải (acp)", aPhay);
    double psi = 0, heSo = 0, muy = 0, dmm = 0;
    int n = 0;
    doc.lonHon0(du.HeSo, o.heSo, "Hệ số", psi);
    doc.lonHon0(du.HeSoBT, o.heSoBT, "HSĐK làm việc của BT", heSo);
    doc.khongAm(du.MuyMin, o.muyMin, "Hàm lượng tối thiểu (%)", muy);
    doc.lonHon0(du.DuongKinhDai, o.dkDai, "Đường kính thép đai", dmm);
    doc.nguyenDuong(du.SoNhanh, o.soNhanh, "Số nhánh thép đai", n);
    if (!doc.ok()) return false;

    const HeSoChuyenDoi hs = heSoVeTanMet(du.dvLuc, du.dvDai);
    // The limits are fetched for the chosen units and compared before conversion, so a message can
    // quote the limit in the unit the user typed.
    const GioiHanMayTinh g = gioiHanMayTinh(du.dvLuc, du.dvDai, hs);
    const bool xien = du.tab == TabCot::LechTamXien;
    doc.trongGioiHan(M, g.momen, false, g.donViMomen, o.momen, xien ? "Momen M2-2" : "Momen");
    doc.trongGioiHan(M3, g.momen, false, g.donViMomen, o.momen3, "Momen M3-3");
    doc.trongGioiHan(Q, g.luc, false, g.donViLuc, o.lucCat, "Lực cắt");
    doc.trongGioiHan(N, g.luc, false, g.donViLuc, o.lucDoc, "Lực dọc");
    doc.trongGioiHan(Ml, g.momen, false, g.donViMomen, o.mdh, "Momen dài hạn");
    doc.trongGioiHan(Nl, g.luc, false, g.donViLuc, o.ndh, "Lực dọc dài hạn");
    doc.trongGioiHan(L, g.chieuDai, true, g.donViDai, o.L, "Chiều dài cột");
    const bool tron = du.tab == TabCot::Nen && du.tron;
    const char* const tenB = xien ? "T2" : "Chiều rộng (b)";
    const char* const tenH = xien ? "T3" : "Chiều cao (h)";
    const char* const tenA = xien ? "Khoảng cách (ac)" : "Bên trái (act)";
    // The sizes of the section read for its kind: a round one has its diameter, the others b and h.
    if (tron) {
        doc.kichThuoc(D, g.kichThuocNhoNhat, g.kichThuoc, g.donViDai, o.D, "Đường kính (D)");
    } else {
        doc.kichThuoc(b, g.kichThuocNhoNhat, g.kichThuoc, g.donViDai, o.b, tenB);
        doc.kichThuoc(h, g.kichThuocNhoNhat, g.kichThuoc, g.donViDai, o.h, tenH);
    }
    doc.trongGioiHan(a, g.kichThuoc, true, g.donViDai, o.a, tenA);
    doc.trongGioiHan(aPhay, g.kichThuoc, true, g.donViDai, o.aPhay, "Bên phải (acp)");
    // The bars lie inside the section: a cover below half the size it is measured along (the depth h, the
    // diameter, and on the biaxial tab the smaller of T2 and T3, as ac serves both directions).
    if (tron) {
        doc.nhoHonNuaTietDien(a, D, g.donViDai, o.a, tenA, "Đường kính (D)");
    } else if (xien) {
        // With T2 = 0.60 and T3 = 0.40 the cover must stay below 0.20 and the message names T3;
        // for equal sides it names T2.
        doc.nhoHonNuaTietDien(a, std::min(b, h), g.donViDai, o.a, tenA, b <= h ? tenB : tenH);
    } else {
        doc.nhoHonNuaTietDien(a, h, g.donViDai, o.a, tenA, tenH);
        doc.nhoHonNuaTietDien(aPhay, h, g.donViDai, o.aPhay, "Bên phải (acp)", tenH);
    }
    doc.trongGioiHan(psi, MaxSteelFactor, true, "", o.heSo, "Hệ số");
    doc.trongGioiHan(heSo, MaxSteelFactor, true, "", o.heSoBT, "HSĐK làm việc của BT");
    doc.trongGioiHan(muy, 100, true, "%", o.muyMin, "Hàm lượng tối thiểu (%)");
    doc.trongGioiHan(dmm, MaxBarDiameter, true, "mm", o.dkDai, "Đường kính thép đai");
    if (!doc.ok()) return false;
    // `s` is first written here, after the last check, so a failed call leaves it as it was.
    s.M = M * hs.Moment;
    s.M3 = M3 * hs.Moment;
    s.Ml = Ml * hs.Moment;
    s.Q = Q * hs.Force;
    s.N = N * hs.Force;
    s.Nl = Nl * hs.Force;
    s.L = L * hs.Length;
    s.b = b * hs.Length;
    s.h = h * hs.Length;
    // The diameter is typed but the round routines take the radius: 0.40 m gives R = 0.20.
    s.R = D * hs.Length / 2;
    s.a = a * hs.Length;
    s.aPhay = aPhay * hs.Length;
    s.psi = psi;
    // The stirrup diameter is in mm whatever length unit is chosen, so hs.Length does not apply to
    // it: 6 becomes 0.006 m.
    s.d = duongKinhMet(dmm);
    s.n = n;
    s.heSoBT = heSo;
    s.muyMin = muy * 0.01;
    return true;
}

bool TinhThepCot(const std::string& heThongFile, const DuLieuThepCot& du, KetQuaThepCot& kq, LoiTinhToan& loi) {
    // Cleared before anything can fail, so that every early return leaves zeros and an empty
    // verdict instead of the previous calculation.
    kq = KetQuaThepCot{};
    SoLieuThepCot s;
    if (!chuyenDoiThepCot(du, s, loi)) return false;
    const TenOCot& o = tenOCot(du.tab);
    VatLieuTinhToan v;
    if (!docVatLieuTinhToan(heThongFile, du.tieuChuan, du.BeTong, du.ThepChiuLuc, du.ThepDai, s.heSoBT,
                            {o.betong, o.thep, o.dai}, v, loi))
        return false;
    const bool c1991 = du.tieuChuan == TieuChuanTinh::TCVN1991;
    // Rb and Rbt already contain the working factor, applied when the concrete row was read, so it
    // must not be applied again below. Rs is the main steel's Rn and Rsw that of the stirrup
    // steel.
    const double Rs = v.thep.Rn, Es = v.thep.E, Rb = v.betong.Rn, Rbt = v.betong.Rk, Eb = v.betong.E, Rsw = v.dai.Rn;
    const double k = v.k;
    constexpr double muyMax = 0.05; // largest steel ratio of every longitudinal routine
    KetQuaThepCot r;
    // The round routines take no k, but it is looked up for them too, so a missing α0 or ξR stops
    // a round calculation as well.
    r.k = k;
    // Stirrups of a rectangular section b × h with covers a1, a2 for moment M.
    auto dai = [&](double b, double h, double a1, double a2, double M, double& u) {
        // Q may be negative. The 1991 routine receives its magnitude, while the 2012 routine
        // receives it with its sign, and the axial force N and the moduli as further inputs.
        if (c1991)
            CotdaiCOT5574(Rb, Rbt, Rsw, s.d, s.n, b, h, a1, a2, std::fabs(s.Q), M, u);
        else
            CotDaiCot356(Eb, Es, Rb, Rbt, Rsw, s.d, s.n, b, h, a1, a2, s.Q, M, s.N, u);
    };
    if (du.tab == TabCot::Keo) {
        if (du.doiXung) {
            (c1991 ? ThepCotCNKeoDx5574 : ThepCotCNKeoDx356)(Rs, Es, Rb, Rbt, Eb, k, s.psi, s.b, s.h, s.a, s.aPhay,
                                                            s.muyMin, muyMax, s.N, s.M, r.Fat, r.Fap, r.Muyt, r.Muyp,
                                                            r.Muymax, r.PPTinh);
        } else {
            // The unsymmetric routine takes the covers the other way round.
            (c1991 ? ThepCotCNKeoKhongDx5574 : ThepCotCNKeoKhongDx356)(Rs, Es, Rb, Rbt, Eb, k, s.psi, s.b, s.h, s.aPhay,
                                                                      s.a, s.muyMin, muyMax, s.N, s.M, r.Fat, r.Fap,
                                                                      r.Muyt, r.Muyp, r.Muymax, r.PPTinh);
        }
        dai(s.b, s.h, s.a, s.aPhay, s.M, r.u);
    } else if (du.tab == TabCot::Nen && !du.tron) {
        (c1991 ? ThepCotCNNenDX5574 : ThepCotCNNenDX356)(Rs, Es, Rb, Rbt, Eb, k, s.psi, s.b, s.h, s.L, s.a, s.aPhay,
                                                        s.Nl, s.Ml, s.N, s.M, s.muyMin, muyMax, r.Fat, r.Fap, r.Muyt,
                                                        r.Muyp, r.Muymax, r.PPTinh);
        dai(s.b, s.h, s.a, s.aPhay, s.M, r.u);
    } else if (du.tab == TabCot::Nen) {
        (c1991 ? ThepCotTron5574 : ThepCotTron356)(Rs, Es, Rb, Rbt, Eb, s.psi, s.R, s.L, s.a, s.Nl, s.Ml, s.N, s.M,
                                                  s.muyMin, muyMax, r.fac, r.muyc, r.nuy, r.PPTinh);
        if (c1991)
            CotdaiCOTTron5574(Rb, Rbt, Rsw, s.d, s.n, s.R, s.a, std::fabs(s.Q), r.u);
        else
            CotDaiCotTron356(Eb, Es, Rb, Rbt, Rsw, s.d, s.n, s.R, s.a, s.Q, s.N, r.u);
    } else {
        (c1991 ? ThepCotCNNenLechTamXien5574 : ThepCotCNNenLechTamXien356)(Rs, Es, Rb, Rbt, Eb, k, s.psi, s.b, s.h,
                                                                          s.L, s.a, s.N, s.M, s.M3, s.muyMin, muyMax,
                                                                          r.fatong, r.muytong, r.nuy, r.PPTinh);
        // Stirrups for each moment with T2 as the width and T3 as the depth; the closer spacing governs.
        dai(s.b, s.h, s.a, s.a, s.M, r.u1);
        dai(s.b, s.h, s.a, s.a, s.M3, r.u2);
        r.u = ChonSoThuc(r.u1 <= r.u2, r.u1, r.u2);
    }
    // The whole record is copied first and then the sheet's fields are rescaled, so k, nuy, Muymax
    // and the biaxial u1 and u2 keep the routines' values: with u1 = 0.15 and u2 = 0.20, u becomes
    // 150 while u1 stays 0.15.
    kq = r;
    if (du.tab == TabCot::Nen && du.tron) {
        kq.fac = lamTron(r.fac * 10000, 3);
        kq.muyc = lamTron(r.muyc * 100, 3);
        kq.u = lamTron(r.u * 1000, 1);
    } else {
        // One branch serves the rectangular and the biaxial results, as the fields their routine
        // did not fill are still 0 and stay 0 when scaled. An area of 0.0012 m2 becomes 12 cm2 and
        // a ratio of 0.015 becomes 1.5 %.
        kq.Fat = r.Fat * 10000;
        kq.Fap = r.Fap * 10000;
        kq.Muyt = r.Muyt * 100;
        kq.Muyp = r.Muyp * 100;
        kq.fatong = r.fatong * 10000;
        kq.muytong = r.muytong * 100;
        kq.u = r.u * 1000;
    }
    // True says that the calculation ran; the judgement on the section is in PPTinh.
    return true;
}

} // namespace kp
