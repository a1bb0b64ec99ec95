/*
 * Writes the load values a user enters for one case into the selected nodes, members and slab
 * panels, and works out wall and slab values from library layers. The member commands (point,
 * distributed, wall) set the signs, the case maximum and a taoTai callback in a LenhTaiThanh and
 * hand it to apDungTaiThanh, which gathers the new loads of every selected member before it writes
 * the first one. Node and slab commands need no positions and write directly in one loop. Downward
 * loads are stored as negative values. The two library readers share one template and fill the
 * layer lists that the value functions sum.
 */
#include "app/input/loads/TaiTrongPhanTu.h"

#include "shared/db/DataSet.h"
#include "shared/db/DbError.h"
#include "shared/db/DbRoutines.h"
#include "shared/model/TaiTrongToHop.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <cmath>
#include <memory>

namespace kp::input {

namespace {

constexpr const char* kTuongDoiNgoaiKhoang = "Khoảng cách tương đối phải nằm trong khoảng từ 0 đến 1";
constexpr const char* kSaiTuyetDoi = "Sai khoảng cách tuyệt đối";

// A negative int turns into a huge index here, so the commands' single test against the number of
// cases also refuses a case position of -1.
std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Factors from tons and metres to the project's units.
HeSoChuyenDoi heSoTuTanMet(const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    // The factors convert a value held in tons and metres: a load per length is multiplied by
    // Force and divided by Length, a load per area divided by Length twice.
    HeSoChuyenDoi hs;
    hs.Force = 1;
    hs.Length = 1;
    TinhHeSoChuyenDoi(hs, "Ton", "m", DVMoiLuc, DVMoiDai);
    return hs;
}

} // namespace

// ---- the member load list ------------------------------------------------------------------------------

bool conCho(const TTThanh& list, int soMoi) { return list.SoTTT + soMoi <= TTThanh::SoTaiToiDa; }

// The list is 1-based: the count goes up first and then serves as the index, so the loads occupy
// Tai[1] to Tai[SoTTT] and Tai[0] is not written here.
bool themTai(TTThanh& list, const TTaiThanh& tai) {
    if (!conCho(list, 1)) return false;
    ++list.SoTTT;
    list.Tai[list.SoTTT] = tai;
    return true;
}

// Resets the whole struct and not just the count, so no old load stays behind in the unused
// entries.
void xoaTai(TTThanh& list) { list = TTThanh{}; }

// The append cannot fail here because the list has just been emptied, so its result is ignored.
void thayTai(TTThanh& list, const TTaiThanh& tai) {
    xoaTai(list);
    themTai(list, tai);
}

// The maxima only grow: replacing or deleting loads does not bring them down again. A value of -7
// against a maximum of 5 gives 7.
void nangMaxTTPB(TTruonghoptai& c, double value) { c.MaxTTPB = std::max(c.MaxTTPB, std::fabs(value)); }
void nangMaxTTTT(TTruonghoptai& c, double value) { c.MaxTTTT = std::max(c.MaxTTTT, std::fabs(value)); }

// The 30 is part of the text and is not taken from TTThanh::SoTaiToiDa, so the two must be changed
// together.
std::string thongBaoDayTai(int tenThanh, const std::string& tenTruongHop) {
    return "Thanh " + std::to_string(tenThanh) + " đã có đủ 30 tải trọng của trường hợp tải " + tenTruongHop;
}

// ---- one frame for the member load commands -------------------------------------------------------------

double mmMoiDonViDai(const std::string& DVMoiDai) {
    return LaDonViDai(DVMoiDai) ? HeSoDoiDonViSangMM(DVMoiDai) : 1000.0;
}

// Works in two passes. The first computes and checks the loads of each selected member and may
// return at any point; the second cannot refuse, so a failure on the last member leaves the first
// one untouched. `th` is passed by value but holds references, so chon still reaches the caller's
// variables.
KetQuaLenh apDungTaiThanh(Model& model, TruongHopHienHanh th, const LenhTaiThanh& lenh) {
    const std::size_t c = idx(lenh.truongHop);
    if (c >= model.DsTruongHopTai.size()) return {};
    const bool xoa = lenh.hanhDong == HanhDongTai::Xoa;

    // Relative positions are the same for every member: check them once.
    if (!xoa && !lenh.chinhXac) {
        // The test is written as a negated range so that NaN is refused too. The result carries
        // the 1-based distance: 1.2 in the second place returns 2.
        for (int k = 0; k < lenh.soKhoangCach; ++k) {
            const double r = lenh.khoangCach[idx(k)];
            if (!(r >= 0 && r <= 1)) {
                ThongBao(kTuongDoiNgoaiKhoang);
                return {false, k + 1};
            }
        }
    }

    // Every selected member: its positions and its new loads, before anything changes.
    struct Viec {
        // Position in MangThanh, used to find the member again in the second pass; it stays valid
        // because nothing adds or removes members in between.
        std::size_t thanh;
        std::vector<TTaiThanh> tai;
    };
    std::vector<Viec> viec;
    for (std::size_t i = 0; i < model.MangThanh.size(); ++i) {
        const TGraphLine& t = model.MangThanh[i];
        if (!t.select) continue;
        Viec v{i, {}};
        if (!xoa) {
            // Starts as the typed distances, which in relative mode are already the fractions that
            // taoTai needs.
            std::array<double, 4> r = lenh.khoangCach;
            if (lenh.chinhXac && lenh.soKhoangCach > 0) {
                const auto& d = lenh.khoangCach;
                for (int k = 0; k < lenh.soKhoangCach; ++k)
                    if (d[idx(k)] < 0) {
                        ThongBao(kSaiTuyetDoi);
                        return {false, k + 1};
                    }
                // Only the positions in use are converted: the others do not count against the length.
                std::array<double, 4> dd{};
                for (int k = 0; k < lenh.soKhoangCach; ++k) dd[idx(k)] = d[idx(k)];
                int loi = 0;
                // Mind the argument order: the first two fractions come before the four distances
                // and the last two after them. A non-zero `loi` is passed on as the number of the
                // faulty distance.
                DoiKhoangCachTuyetDoiSangTuongDoi(model, static_cast<int>(i), r[0], r[1], dd[0], dd[1], dd[2], dd[3],
                                                  r[2], r[3], loi, lenh.HSmm);
                if (loi != 0) return {false, loi};
                // Puts the typed values back into the places that are not positions, whatever the
                // conversion wrote there. With two positions these are r[2] and r[3].
                for (int k = lenh.soKhoangCach; k < 4; ++k) r[idx(k)] = lenh.khoangCach[idx(k)];
            }
            v.tai = lenh.taoTai(r);
            const TTThanh& list = t.TT.at(c);
            // Only "add" counts the loads already there, since replace empties the list first.
            // With 28 loads present, adding 3 gives 31 and is refused, while replacing them with 3
            // passes.
            const int co = lenh.hanhDong == HanhDongTai::Them ? list.SoTTT : 0;
            if (co + static_cast<int>(v.tai.size()) > TTThanh::SoTaiToiDa) {
                ThongBao(thongBaoDayTai(t.Ten, model.DsTruongHopTai[c].Tentai));
                return {};
            }
        }
        viec.push_back(std::move(v));
    }

    // Everything passed: change the model.
    TTruonghoptai& truongHop = model.DsTruongHopTai[c];
    // Comes after all checks, so a refused command leaves the drawing scale alone. It runs even
    // when no member is selected.
    nangMaxTTPB(truongHop, lenh.maxTaiPhanBo);
    nangMaxTTTT(truongHop, lenh.maxTaiTapTrung);
    th.chon(lenh.truongHop);
    for (Viec& v : viec) {
        TGraphLine& t = model.MangThanh[v.thanh];
        TTThanh& list = t.TT[c];
        // Replace and delete both empty the list; for delete `v.tai` is empty, so the loop below
        // adds nothing. The result of themTai can be ignored because the first pass made sure of
        // the room.
        if (lenh.hanhDong != HanhDongTai::Them) xoaTai(list);
        for (const TTaiThanh& tai : v.tai) themTai(list, tai);
        t.select = false;
    }
    return {true, 0};
}

// ---- node loads -----------------------------------------------------------------------------------------

bool apDungTaiNut(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, const std::array<double, 6>& v) {
    const std::size_t c = idx(truongHop);
    if (c >= model.DsTruongHopTai.size()) return false;
    const bool rong = v == std::array<double, 6>{};
    if (hd != HanhDongTai::Xoa && rong) {
        ThongBao("Bạn chưa nhập giá trị tải trọng cho nút");
        return false;
    }
    th.chon(truongHop);
    TTruonghoptai& tr = model.DsTruongHopTai[c];
    if (hd == HanhDongTai::ThayThe)
        for (double x : v) nangMaxTTTT(tr, x);
    for (T3DPoint& n : model.MangNut) {
        if (!n.select) continue;
        n.select = false;
        TTaiNut& t = n.TT.at(c);
        switch (hd) {
        case HanhDongTai::Them:
            // The maximum is raised by the total after adding, not by the amount added: fx 3 plus
            // -5 stores -2 and offers 2.
            t.fx += v[0];
            nangMaxTTTT(tr, t.fx);
            t.fy += v[1];
            nangMaxTTTT(tr, t.fy);
            t.fz += v[2];
            nangMaxTTTT(tr, t.fz);
            t.mx += v[3];
            t.my += v[4];
            t.mz += v[5];
            break;
        case HanhDongTai::ThayThe:
            // Filled by position, so the order of the fields in TTaiNut must stay the same as the
            // order of `v`.
            t = TTaiNut{v[0], v[1], v[2], v[3], v[4], v[5]};
            break;
        case HanhDongTai::Xoa:
            t = TTaiNut{};
            break;
        }
    }
    return true;
}

// ---- member point loads ---------------------------------------------------------------------------------

std::uint8_t kieuTaiTapTrung(bool momen, int phuong) {
    // Gravity (0) and Z (6) share one kind in both tables. The command tells them apart by sign
    // alone: a force of 5 is stored as kind 9 with -5 for gravity and with +5 for Z.
    static constexpr std::uint8_t luc[7] = {9, 1, 2, 3, 7, 8, 9};
    static constexpr std::uint8_t mo[7] = {12, 4, 5, 6, 10, 11, 12};
    // A direction outside 0 to 6 takes entry 0, so the table is never read out of bounds.
    const std::size_t p = phuong >= 0 && phuong < 7 ? idx(phuong) : 0;
    return momen ? mo[p] : luc[p];
}

std::uint8_t kieuTaiPhanBo(int phuong) {
    static constexpr std::uint8_t pb[7] = {20, 15, 16, 17, 18, 19, 20};
    return pb[phuong >= 0 && phuong < 7 ? idx(phuong) : 0];
}

KetQuaLenh apDungTaiTapTrungThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool momen,
                                  int phuong, bool chinhXac, const std::array<double, 4>& khoangCach,
                                  const std::array<double, 4>& giaTri, double HSmm) {
    std::array<double, 4> f = giaTri;
    if (phuong == 0)
        for (double& x : f) x = -x;
    LenhTaiThanh lenh;
    lenh.truongHop = truongHop;
    lenh.hanhDong = hd;
    lenh.chinhXac = chinhXac;
    lenh.khoangCach = khoangCach;
    lenh.soKhoangCach = 4;
    lenh.HSmm = HSmm;
    for (double x : f) lenh.maxTaiTapTrung = std::max(lenh.maxTaiTapTrung, std::fabs(x));
    const std::uint8_t kieu = kieuTaiTapTrung(momen, phuong);
    // All four values go into a single TTaiThanh, so this command takes one place in a member's
    // list even when some values are zero. Kind and values are captured by copy, as the callback
    // runs later inside apDungTaiThanh.
    lenh.taoTai = [kieu, f](const std::array<double, 4>& r) {
        return std::vector<TTaiThanh>{{kieu, r[0], f[0], r[1], f[1], r[2], f[2], r[3], f[3]}};
    };
    return apDungTaiThanh(model, th, lenh);
}

// ---- member distributed loads ---------------------------------------------------------------------------

std::string kiemTraTram(const std::array<double, 4>& d) {
    // Compares every pair, not only neighbours: 1, 2, 1.0005, 0 is refused for positions 1 and 3.
    // An earlier station at 0 is skipped, so unused zeros do not clash with each other.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (std::fabs(d[idx(i)] - d[idx(j)]) <= 0.001 && d[idx(i)] != 0)
                return "Khoảng cách vị trí " + std::to_string(i + 1) + " và " + std::to_string(j + 1) +
                       " giống nhau\rVui lòng nhập lại";
    // A zero after a larger station counts as not entered: 0, 2, 5, 0 passes, while 0, 5, 2, 0 is
    // refused.
    for (int i = 0; i < 3; ++i)
        if (d[idx(i)] > d[idx(i + 1)] && d[idx(i + 1)] != 0)
            return "Các vị trí cần nhập theo thứ tự tăng dần! Vui lòng nhập lại";
    return {};
}

std::vector<TTaiThanh> catTaiPhanBo(std::uint8_t kieu, const std::array<double, 4>& d, const std::array<double, 4>& r,
                                    const std::array<double, 4>& q, double u) {
    std::vector<TTaiThanh> out;
    // Example: distances 0, 2, 5, 0 with values 1, 3, 0, 0 give a piece from 1 to 3 and a piece
    // from 3 to 0; the last interval does not increase and is dropped. With the uniform load, one
    // member receives at most four loads.
    for (std::size_t i = 0; i < 3; ++i)
        if (d[i + 1] > d[i] && (q[i] != 0 || q[i + 1] != 0)) {
            TTaiThanh t;
            t.Kieu = kieu;
            t.x1 = r[i];
            t.f1 = q[i];
            t.x2 = r[i + 1];
            t.f2 = q[i + 1];
            out.push_back(t);
        }
    if (u != 0) {
        TTaiThanh t;
        t.Kieu = kieu;
        t.x1 = 0;
        t.f1 = u;
        t.x2 = 1;
        t.f2 = u;
        out.push_back(t);
    }
    return out;
}

KetQuaLenh apDungTaiPhanBoThanh(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, int phuong,
                                bool chinhXac, const std::array<double, 4>& khoangCach,
                                const std::array<double, 4>& giaTri, double giaTriDeu, double HSmm) {
    const std::string loi = kiemTraTram(khoangCach);
    if (!loi.empty()) {
        ThongBao(loi);
        return {};
    }
    if (hd != HanhDongTai::Xoa && giaTri == std::array<double, 4>{} && giaTriDeu == 0) return {};
    std::array<double, 4> q = giaTri;
    double u = giaTriDeu;
    if (phuong == 0) {
        for (double& x : q) x = -x;
        u = -u;
    }
    LenhTaiThanh lenh;
    lenh.truongHop = truongHop;
    lenh.hanhDong = hd;
    lenh.chinhXac = chinhXac;
    lenh.khoangCach = khoangCach;
    lenh.soKhoangCach = 4;
    lenh.HSmm = HSmm;
    // Takes the largest single value and not the sum where loads overlap: a uniform 3 under a
    // piece of 2 gives 3.
    lenh.maxTaiPhanBo = std::fabs(u);
    for (double x : q) lenh.maxTaiPhanBo = std::max(lenh.maxTaiPhanBo, std::fabs(x));
    const std::uint8_t kieu = kieuTaiPhanBo(phuong);
    // Captures the typed distances as well, because they decide which pieces exist, while the
    // fractions `r` of each member decide where the pieces lie.
    lenh.taoTai = [kieu, d = khoangCach, q, u](const std::array<double, 4>& r) { return catTaiPhanBo(kieu, d, r, q, u); };
    return apDungTaiThanh(model, th, lenh);
}

// ---- wall loads -----------------------------------------------------------------------------------------

double giaTriTaiTuong(const std::vector<TThuVienTaiTuong>& lop, double H, double n, const std::string& DVMoiLuc,
                      const std::string& DVMoiDai) {
    double q = 0;
    // Example: a layer 0.2 thick with TLRieng 1.8, H 3 and HSVT 1.1 gives 1.188; an opening factor
    // of 0.8 lowers it to 0.9504. An `n` of 0 means no factor, not a load of zero.
    for (const TThuVienTaiTuong& l : lop) q += l.ChieuDay * l.TLRieng * H * l.HSVT;
    if (n != 0) q *= n;
    const HeSoChuyenDoi hs = heSoTuTanMet(DVMoiLuc, DVMoiDai);
    return q * hs.Force / hs.Length;
}

KetQuaLenh apDungTaiTuong(Model& model, TruongHopHienHanh th, int truongHop, HanhDongTai hd, bool deu, bool chinhXac,
                          double d1, double d2, double A, double B, double U, double HSmm) {
    const bool xoa = hd == HanhDongTai::Xoa;
    // A uniform load uses U at both ends, so A and B have no say in it, not even in the zero test
    // below.
    const double f1 = deu ? -U : -A;
    const double f2 = deu ? -U : -B;
    if (!xoa) {
        if (f1 == 0 && f2 == 0) return {};
        // Equal distances are refused as well, since the load would have no length. The test uses
        // the typed values, before any conversion to fractions.
        if (!deu && !(d1 < d2)) {
            ThongBao("Khoảng cách đầu phải nhỏ hơn khoảng cách cuối");
            return {false, 1};
        }
    }
    LenhTaiThanh lenh;
    lenh.truongHop = truongHop;
    lenh.hanhDong = hd;
    lenh.chinhXac = chinhXac && !deu;
    lenh.khoangCach = deu ? std::array<double, 4>{0, 1, 0, 0} : std::array<double, 4>{d1, d2, 0, 0};
    // With no positions in use, apDungTaiThanh skips the distance checks and the conversion; the
    // callback then sets the ends 0 and 1 itself.
    lenh.soKhoangCach = deu ? 0 : 2;
    lenh.HSmm = HSmm;
    // For delete the maximum stays 0, so the case's MaxTTPB does not change.
    if (!xoa) lenh.maxTaiPhanBo = std::max(std::fabs(f1), std::fabs(f2));
    lenh.taoTai = [f1, f2, deu](const std::array<double, 4>& r) {
        TTaiThanh t;
        t.Kieu = KieuTaiThanh::PhanBoTrongLuc;
        t.x1 = deu ? 0 : r[0];
        t.f1 = f1;
        t.x2 = deu ? 1 : r[1];
        t.f2 = f2;
        return std::vector<TTaiThanh>{t};
    };
    return apDungTaiThanh(model, th, lenh);
}

// ---- slab loads -----------------------------------------------------------------------------------------

double giaTriTaiSan(const std::vector<TThuVienTaiSan>& lop, const std::string& DVMoiLuc, const std::string& DVMoiDai) {
    double q = 0;
    // Only TTTT counts here, unlike the wall value, which is built from thickness and TLRieng;
    // changing a layer's ChieuDay alone does not change the slab load.
    for (const TThuVienTaiSan& l : lop) q += l.TTTT;
    const HeSoChuyenDoi hs = heSoTuTanMet(DVMoiLuc, DVMoiDai);
    return q * hs.Force / (hs.Length * hs.Length);
}

void apDungTaiTam(Model& model, std::uint8_t& hienHanh, int truongHop, HanhDongTai hd, double x) {
    const std::size_t c = idx(truongHop);
    if (c >= model.DsTruongHopTai.size()) return;
    hienHanh = static_cast<std::uint8_t>(truongHop);
    for (TShell& s : model.MangTam) {
        if (!s.select) continue;
        TTaiSan& t = s.TT_S.at(c);
        switch (hd) {
        // Positive input acts downward and is therefore subtracted: adding 2 to a stored -3 gives
        // -5.
        case HanhDongTai::Them: t.fz -= x; break;
        case HanhDongTai::ThayThe: t.fz = -x; break;
        case HanhDongTai::Xoa: t.fz = 0; break;
        }
        s.select = false;
    }
}

// ---- library rows ---------------------------------------------------------------------------------------

namespace {

// Shared reader of both libraries: it fills the two columns they have in common, and `fill` copies
// the rest. `out` is cleared at the start, so a failed connection also leaves it empty.
template <class Row, class Fill>
bool docLop(const std::string& heThongFile, const char* sql, const std::string& ten, std::vector<Row>& out, Fill fill) {
    out.clear();
    std::unique_ptr<db::Connection> c;
    if (!db::OpenJetConnection(c, heThongFile)) return false;
    bool ok = true;
    try {
        // Declared inside the try block so that the data set is destroyed before the connection it
        // reads from is closed below.
        db::DataSet ds;
        db::OpenSqlDataSet(ds, sql, c.get(), {ten});
        for (; !ds.eof(); ds.next()) {
            Row r;
            r.Ten = ds.text("Ten");
            r.LopVL = ds.text("Lop");
            fill(ds, r);
            out.push_back(std::move(r));
        }
    } catch (const db::DbError&) {
        ok = false; // the database layer has shown the cause
        // Drops the rows read before the error, so a caller never sums an incomplete set of
        // layers.
        out.clear();
    }
    c->close();
    return ok;
}

} // namespace

bool docLopTuong(const std::string& heThongFile, const std::string& ten, std::vector<TThuVienTaiTuong>& out) {
    return docLop(heThongFile, "SELECT * FROM TVTuong WHERE Ten = ? COLLATE VN_NOCASE ORDER BY rowid", ten, out,
                  [](const db::DataSet& ds, TThuVienTaiTuong& r) {
                      // The columns of TVTuong are named differently from the fields and from
                      // those of TVSan (Gamma and HSVuotTai against TLRieng and HSVT), which is
                      // why each table has its own copy function.
                      r.ChieuDay = ds.number("ChieuDay");
                      r.TLRieng = ds.number("Gamma");
                      r.HSVT = ds.number("HSVuotTai");
                      r.HSCua = ds.number("HSCua");
                      r.TTTC = ds.number("TaiTrongTC");
                      r.TTTT = ds.number("TaiTrongTT");
                  });
}

bool docLopSan(const std::string& heThongFile, const std::string& ten, std::vector<TThuVienTaiSan>& out) {
    return docLop(heThongFile, "SELECT * FROM TVSan WHERE Ten = ? COLLATE VN_NOCASE ORDER BY rowid", ten, out,
                  [](const db::DataSet& ds, TThuVienTaiSan& r) {
                      r.ChieuDay = ds.number("ChieuDay");
                      r.TLRieng = ds.number("TLRieng");
                      r.HSVT = ds.number("HSVT");
                      r.TTTC = ds.number("TTTC");
                      r.TTTT = ds.number("TTTT");
                  });
}

} // namespace kp::input
