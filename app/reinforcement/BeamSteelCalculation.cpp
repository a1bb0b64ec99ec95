#include "app/reinforcement/BeamSteelCalculation.h"

#include "analysis/design/TzkFormulas.h"
#include "app/project/SystemDatabase.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <cmath>

namespace kp {

bool chuyenDoiThepDam(const DuLieuThepDam& du, SoLieuThepDam& s, LoiTinhToan& loi) {
    DocSoLieu doc(loi);
    if (du.TenCauKien.empty()) return doc.loi("Bạn hãy nhập tên cấu kiện", "TxtTencaukien");
    double Q = 0, b = 0, h = 0, M = 0, aTren = 0, aDuoi = 0, heSo = 0, muy = 0, dmm = 0;
    int n = 0;
    // The shear may be negative (its magnitude is designed for); only 0 or nothing is refused.
    if (du.LucCat.find_first_not_of(" \t") == std::string::npos)
        return doc.loi("Bạn hãy nhập giá trị lực cắt", "TxtLuccat");
    if (!doc.so(du.LucCat, "TxtLuccat", "Lực cắt", Q)) return false;
    if (Q == 0) return doc.loi("Bạn hãy nhập giá trị lực cắt", "TxtLuccat");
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

    const HeSoChuyenDoi hs = heSoVeTanMet(du.dvLuc, du.dvDai);
    s.M = M * hs.Moment;
    s.Q = Q * hs.Force;
    s.b = b * hs.Length;
    s.h = h * hs.Length;
    s.aTren = aTren * hs.Length;
    s.aDuoi = aDuoi * hs.Length;
    s.d = duongKinhMet(dmm);
    s.n = n;
    s.heSoBT = heSo;
    s.muyMin = muy * 0.01;
    return true;
}

namespace {

bool laSoNguyen(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(' ');
    std::size_t i = first;
    if (text[i] == '-' || text[i] == '+') ++i;
    if (i > last) return false;
    for (; i <= last; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool tinh(db::Connection& c, const DuLieuThepDam& du, const SoLieuThepDam& s, KetQuaThepDam& kq, LoiTinhToan& loi) {
    const TieuChuanTinh tc = du.tieuChuan;
    const std::string code = tieuChuanBangVatLieu(tc);
    double k = 0; // α0 or ξR
    std::string why;
    if (tc == TieuChuanTinh::TCVN1991) {
        const std::optional<double> a0 = TraHeSoAnpha0(c, du.ThepChiuLuc, du.BeTong, &why);
        if (!a0) {
            // The steel is at fault when it has no row of the code; otherwise the grade.
            design::ThepInfor coRow;
            const bool thieuThep = laSoNguyen(du.BeTong) && !docThep(c, tc, du.ThepChiuLuc, coRow);
            loi = {why, thieuThep ? "cbThepchiuluc" : "cbBetong"};
            return false;
        }
        k = *a0;
    }
    design::BetongInfor bt;
    design::ThepInfor thep, dai;
    if (!docBeTong(c, tc, du.BeTong, LoaiBTTinhToan, s.heSoBT, bt)) {
        loi = {"Không có số liệu của bê tông \"" + du.BeTong + "\" theo " + code + " trong tệp hệ thống", "cbBetong"};
        return false;
    }
    if (!docThep(c, tc, du.ThepChiuLuc, thep)) {
        loi = {"Không có số liệu của nhóm thép \"" + du.ThepChiuLuc + "\" theo " + code + " trong tệp hệ thống",
               "cbThepchiuluc"};
        return false;
    }
    if (!docThep(c, tc, du.ThepDai, dai)) {
        loi = {"Không có số liệu của nhóm thép \"" + du.ThepDai + "\" theo " + code + " trong tệp hệ thống",
               "cbThepdai"};
        return false;
    }
    const double Q = std::fabs(s.Q);
    if (tc == TieuChuanTinh::TCVN1991) {
        ThepdamCN5574(thep.Rn, thep.E, bt.Rn, bt.Rk, bt.E, s.b, s.h, s.aDuoi, s.aTren, s.M, s.muyMin, k, kq.Fad, kq.Fat,
                      kq.Muymax, kq.PPTinh);
        CotDaiDam5574(bt.Rn, bt.Rk, dai.Rn, s.d, s.n, s.b, s.h, s.aDuoi, s.aTren, Q, s.M, kq.u);
    } else {
        // ξR with σsR = Rs, the main steel's Rn, as the design run takes it.
        const std::optional<double> xiR = TinhXiRTheoMac(c, du.BeTong, LoaiBTTinhToan, thep.Rn, &why);
        if (!xiR) {
            loi = {why, "cbBetong"};
            return false;
        }
        k = *xiR;
        ThepdamCN356(0, thep.Rn, thep.E, bt.Rn, bt.Rk, bt.E, s.b, s.h, s.aDuoi, s.aTren, s.M, s.muyMin, k, kq.Fad,
                     kq.Fat, kq.Muymax, kq.PPTinh);
        CotDaiDam356(bt.E, thep.E, bt.Rn, bt.Rk, dai.Rn, s.d, s.n, s.b, s.h, s.aDuoi, s.aTren, Q, s.M, kq.u);
    }
    return true;
}

} // namespace

bool TinhThepDam(const std::string& heThongFile, const DuLieuThepDam& du, KetQuaThepDam& kq, LoiTinhToan& loi) {
    kq = KetQuaThepDam{};
    SoLieuThepDam s;
    if (!chuyenDoiThepDam(du, s, loi)) return false;
    if (du.BeTong.empty()) {
        loi = {"Bạn hãy chọn bê tông", "cbBetong"};
        return false;
    }
    if (du.ThepChiuLuc.empty()) {
        loi = {"Bạn hãy chọn thép chịu lực", "cbThepchiuluc"};
        return false;
    }
    if (du.ThepDai.empty()) {
        loi = {"Bạn hãy chọn thép đai", "cbThepdai"};
        return false;
    }
    std::string loiMo;
    const std::unique_ptr<db::Connection> c = moTepHeThong(heThongFile, loiMo, "Vui lòng kiểm tra lại");
    if (!c) {
        loi = {loiMo, ""};
        return false;
    }
    KetQuaThepDam r;
    try {
        // A database failure is told once, below, with what was being read.
        ui::SilentNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        if (!tinh(*c, du, s, r, loi)) return false;
    } catch (const db::DbError& e) {
        loi = {std::string("Có lỗi khi đọc số liệu vật liệu từ tệp hệ thống:\r") + e.what(), ""};
        return false;
    }
    // Ratios of the section's height less the top distance, both; a section without that depth has none.
    const double bh0 = s.b * (s.h - s.aTren);
    kq.u = lamTron(r.u * 1000, 1);
    kq.Muyt = bh0 > 0 ? lamTron(r.Fat * 100 / bh0, 3) : 0;
    kq.Muyd = bh0 > 0 ? lamTron(r.Fad * 100 / bh0, 3) : 0;
    kq.Fat = lamTron(r.Fat * 10000, 3);
    kq.Fad = lamTron(r.Fad * 10000, 3);
    kq.Muymax = r.Muymax;
    kq.PPTinh = r.PPTinh;
    return true;
}

} // namespace kp
