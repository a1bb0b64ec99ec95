/*
 * Turns the typed fields of one beam section into design figures in two stages. chuyenDoiThepDam
 * parses every text, checks the numbers against their ranges in the units they were typed in, and
 * only then converts them to tonnes and metres. TinhThepDam takes those figures, has the materials
 * read, runs the bending and stirrup formulas of the chosen code, and scales and rounds what they
 * give. Both stages report through the same LoiTinhToan, and the order of the reads decides which
 * fault the user is told.
 */
#include "app/reinforcement/BeamSteelCalculation.h"

#include "analysis/design/TzkFormulas.h"
#include "shared/util/InputLimits.h"

#include <cmath>

namespace kp {

bool chuyenDoiThepDam(const DuLieuThepDam& du, SoLieuThepDam& s, LoiTinhToan& loi) {
    DocSoLieu doc(loi);
    if (du.TenCauKien.empty()) return doc.loi("Bạn hãy nhập tên cấu kiện", "TxtTencaukien");
    double Q = 0, b = 0, h = 0, M = 0, aTren = 0, aDuoi = 0, heSo = 0, muy = 0, dmm = 0;
    int n = 0;
    // The shear may be negative (its magnitude is designed for); only 0 or nothing is refused.
    if (!doc.khacKhong(du.LucCat, "TxtLuccat", "Lực cắt", "Bạn hãy nhập giá trị lực cắt", Q)) return false;
    // The return values can be ignored from here on: after one failure doc refuses every later
    // read, so the single ok() test below covers them all.
    doc.duong(du.ChieuRong, "TxtChieurong", "Chiều rộng", "Bạn hãy nhập chiều rộng của tiết diện", b);
    doc.duong(du.ChieuCao, "TxtChieucao", "Chiều cao", "Bạn hãy nhập chiều cao của tiết diện", h);
    doc.so(du.Momen, "TxtMomen", "Momen", M);
    doc.khongAm(du.aTren, "Txta", "Phía trên", aTren);
    doc.khongAm(du.aDuoi, "Txtaphay", "Phía dưới", aDuoi);
    doc.lonHon0(du.HeSoBT, "TxtHesoBT", "Hệ số ĐK làm việc của BT", heSo);
    doc.khongAm(du.MuyMin, "TxtMuymin", "Hàm lượng tối thiểu (%)", muy);
    doc.lonHon0(du.DuongKinhDai, "cbDuongkinhthepdai", "Đường kính thép đai", dmm);
    doc.nguyenDuong(du.SoNhanh, "cbsonhanh", "Số nhánh thép đai", n);
    if (!doc.ok()) return false;

    // The limits are turned into the typed units, not the inputs into metres, so that a refusal
    // can quote a bound in the unit the user chose.
    const HeSoChuyenDoi hs = heSoVeTanMet(du.dvLuc, du.dvDai);
    const GioiHanMayTinh g = gioiHanMayTinh(du.dvLuc, du.dvDai, hs);
    doc.trongGioiHan(Q, g.luc, false, g.donViLuc, "TxtLuccat", "Lực cắt");
    // This also refuses a negative width, which duong lets through.
    doc.kichThuoc(b, g.kichThuocNhoNhat, g.kichThuoc, g.donViDai, "TxtChieurong", "Chiều rộng");
    doc.kichThuoc(h, g.kichThuocNhoNhat, g.kichThuoc, g.donViDai, "TxtChieucao", "Chiều cao");
    doc.trongGioiHan(M, g.momen, false, g.donViMomen, "TxtMomen", "Momen");
    doc.trongGioiHan(aTren, g.kichThuoc, true, g.donViDai, "Txta", "Phía trên");
    doc.trongGioiHan(aDuoi, g.kichThuoc, true, g.donViDai, "Txtaphay", "Phía dưới");
    // The bars of each face lie inside the section: each distance below half its height.
    doc.nhoHonNuaTietDien(aTren, h, g.donViDai, "Txta", "Phía trên", "Chiều cao");
    doc.nhoHonNuaTietDien(aDuoi, h, g.donViDai, "Txtaphay", "Phía dưới", "Chiều cao");
    doc.trongGioiHan(heSo, MaxSteelFactor, true, "", "TxtHesoBT", "Hệ số ĐK làm việc của BT");
    doc.trongGioiHan(muy, 100, true, "%", "TxtMuymin", "Hàm lượng tối thiểu (%)");
    doc.trongGioiHan(dmm, MaxBarDiameter, true, "mm", "cbDuongkinhthepdai", "Đường kính thép đai");
    if (!doc.ok()) return false;
    // `s` is written only from here, so a failed check leaves it as the caller passed it.
    s.M = M * hs.Moment;
    s.Q = Q * hs.Force;
    s.b = b * hs.Length;
    s.h = h * hs.Length;
    s.aTren = aTren * hs.Length;
    s.aDuoi = aDuoi * hs.Length;
    // The diameter is in millimetres whatever dvDai says: 6 becomes 0.006 m.
    s.d = duongKinhMet(dmm);
    s.n = n;
    s.heSoBT = heSo;
    // Percent to fraction: the typed 0.05 becomes 0.0005.
    s.muyMin = muy * 0.01;
    return true;
}

bool TinhThepDam(const std::string& heThongFile, const DuLieuThepDam& du, KetQuaThepDam& kq, LoiTinhToan& loi) {
    // Cleared before anything can fail; the formulas write into `r`, and `kq` is filled only at
    // the end.
    kq = KetQuaThepDam{};
    SoLieuThepDam s;
    if (!chuyenDoiThepDam(du, s, loi)) return false;
    VatLieuTinhToan v;
    if (!docVatLieuTinhToan(heThongFile, du.tieuChuan, du.BeTong, du.ThepChiuLuc, du.ThepDai, s.heSoBT,
                            {"cbBetong", "cbThepchiuluc", "cbThepdai"}, v, loi))
        return false;
    const design::BetongInfor& bt = v.betong;
    const design::ThepInfor& thep = v.thep;
    const design::ThepInfor& dai = v.dai;
    const double Q = std::fabs(s.Q);
    KetQuaThepDam r;
    // v.k means α0 in this branch and ξR in the other. docVatLieuTinhToan chose it by the same
    // tieuChuan, so the two choices must stay in step.
    if (du.tieuChuan == TieuChuanTinh::TCVN1991) {
        ThepdamCN5574(thep.Rn, thep.E, bt.Rn, bt.Rk, bt.E, s.b, s.h, s.aDuoi, s.aTren, s.M, s.muyMin, v.k, r.Fad, r.Fat,
                      r.Muymax, r.PPTinh);
        CotDaiDam5574(bt.Rn, bt.Rk, dai.Rn, s.d, s.n, s.b, s.h, s.aDuoi, s.aTren, Q, s.M, r.u);
    } else {
        ThepdamCN356(0, thep.Rn, thep.E, bt.Rn, bt.Rk, bt.E, s.b, s.h, s.aDuoi, s.aTren, s.M, s.muyMin, v.k, r.Fad,
                     r.Fat, r.Muymax, r.PPTinh);
        CotDaiDam356(bt.E, thep.E, bt.Rn, bt.Rk, dai.Rn, s.d, s.n, s.b, s.h, s.aDuoi, s.aTren, Q, s.M, r.u);
    }
    // Ratios of the section's height less the top distance, both; a section without that depth has none.
    const double bh0 = s.b * (s.h - s.aTren);
    kq.u = lamTron(r.u * 1000, 1);
    // The ratios use the unrounded areas. With b = 0.22, h = 0.70 and aTren = 0.04, bh0 is 0.1452
    // m2, and a Fat of 0.001 m2 gives 0.689 %.
    kq.Muyt = bh0 > 0 ? lamTron(r.Fat * 100 / bh0, 3) : 0;
    kq.Muyd = bh0 > 0 ? lamTron(r.Fad * 100 / bh0, 3) : 0;
    // Square metres to cm2: 0.001 becomes 10.
    kq.Fat = lamTron(r.Fat * 10000, 3);
    kq.Fad = lamTron(r.Fad * 10000, 3);
    kq.Muymax = r.Muymax;
    kq.PPTinh = r.PPTinh;
    return true;
}

} // namespace kp
