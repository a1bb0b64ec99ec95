/*
 * Decides which stored beams can still be drawn as they are and builds the beam list for a redraw.
 * DoiChieuSoLieuDam pairs the model's beams with stored ones by name, lets khacBiet describe the
 * differences, and records the result as a stored position or -1 in giuLai and as sentences in
 * thayDoi. CauHoiDamThayDoi makes the user's question from those sentences. GhepSoLieuDam then
 * follows giuLai, so it must be given the same two arrays, in the same order, as the comparison.
 */
#include "drawing/beams/DoiChieuSoLieuDam.h"

#include "drawing/arrangement/BeamArrangement.h"
#include "drawing/beams/DanhSoThepDam.h"
#include "drawing/beams/VeLaiDam.h"
#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace kp::drawing {

namespace {

constexpr double kSaiSoDoDai = 0.5; // mm: spans, sections and support widths
constexpr double kSaiSoViTri = 1.0; // mm: the beam's start on the plan

std::string mm(double v) {
    // NaN and infinity have no integer value and converting them would be undefined, so they are
    // written as a question mark.
    if (!std::isfinite(v))
        return "?";
    return std::to_string(static_cast<long long>(roundHalfEven(v, 0)));
}

bool gan(double a, double b, double saiSo) {
    // The limit itself still matches, and a NaN on either side fails the test and so counts as a
    // difference.
    return std::fabs(a - b) <= saiSo;
}

std::string cacNhip(const Kdamlt& d) {
    std::string t;
    for (const KNhip& n : d.Nhip)
        t += (t.empty() ? "" : "/") + mm(n.ChieuDaiNhip);
    return t;
}

std::string cacGoi(const Kdamlt& d) {
    std::string t;
    for (const Kgoi& g : d.Goi)
        t += (t.empty() ? "" : "-") + (g.TKT.empty() ? std::string("?") : g.TKT);
    return t;
}

std::string tietDien(const KNhip& n) {
    return mm(n.LoaiTietDien.Rong) + "x" + mm(n.LoaiTietDien.Cao);
}

// What differs between the stored beam `cu` and the model's beam `moi`; empty when they match.
std::string khacBiet(const Kdamlt& cu, const Kdamlt& moi) {
    std::vector<std::string> khac;
    bool nhipKhac = cu.Nhip.size() != moi.Nhip.size();
    // Testing nhipKhac first keeps cu.Nhip[i] in range: the loop is entered only when the span
    // counts agree, and it ends at the first difference.
    for (std::size_t i = 0; !nhipKhac && i < moi.Nhip.size(); ++i)
        nhipKhac = !gan(cu.Nhip[i].ChieuDaiNhip, moi.Nhip[i].ChieuDaiNhip, kSaiSoDoDai);
    if (nhipKhac)
        khac.push_back("nhịp " + cacNhip(cu) + " nay là " + cacNhip(moi));

    // A stored support without an axis name matches any name: data stored before supports on secondary axes
    // were named carry none there, and the beam's geometry is compared on its own.
    bool goiKhac = cu.Goi.size() != moi.Goi.size();
    for (std::size_t i = 0; !goiKhac && i < moi.Goi.size(); ++i)
        goiKhac = !cu.Goi[i].TKT.empty() && cu.Goi[i].TKT != moi.Goi[i].TKT;
    if (goiKhac) {
        khac.push_back("gối trên trục " + cacGoi(cu) + " nay là " + cacGoi(moi));
    } else {
        // Reached only with equal support counts, so one index serves both beams. The loop stops
        // at the first support that differs, which keeps the sentence short.
        for (std::size_t i = 0; i < moi.Goi.size(); ++i) {
            const Kgoi& a = cu.Goi[i];
            const Kgoi& b = moi.Goi[i];
            if (gan(a.bgt, b.bgt, kSaiSoDoDai) && gan(a.bgd, b.bgd, kSaiSoDoDai))
                continue;
            khac.push_back("gối " + std::to_string(i + 1) + " rộng " + mm(std::max(a.bgt, a.bgd)) + " nay là " +
                           mm(std::max(b.bgt, b.bgd)));
            break;
        }
    }
    // Sections are compared span by span only when span counts and lengths agree; otherwise the
    // index could run past the stored spans.
    if (!nhipKhac) {
        for (std::size_t i = 0; i < moi.Nhip.size(); ++i) {
            const KTietDienDam& a = cu.Nhip[i].LoaiTietDien;
            const KTietDienDam& b = moi.Nhip[i].LoaiTietDien;
            if (gan(a.Rong, b.Rong, kSaiSoDoDai) && gan(a.Cao, b.Cao, kSaiSoDoDai))
                continue;
            khac.push_back("tiết diện nhịp " + std::to_string(i + 1) + " " + tietDien(cu.Nhip[i]) + " nay là " +
                           tietDien(moi.Nhip[i]));
            break;
        }
    }
    // A shifted start is mentioned only when nothing else differs. Each coordinate has its own
    // limit, so a move of 0.9 in both x and y still matches.
    if (khac.empty() && !(gan(cu.xd, moi.xd, kSaiSoViTri) && gan(cu.yd, moi.yd, kSaiSoViTri)))
        khac.push_back("đổi vị trí trên mặt bằng");
    std::string t;
    for (const std::string& k : khac)
        t += (t.empty() ? "" : "; ") + k;
    return t;
}

} // namespace

DoiChieuDam DoiChieuSoLieuDam(const KArrDamLT& daLuu, const KArrDamLT& theoSoDo) {
    DoiChieuDam kq;
    kq.giuLai.assign(theoSoDo.size(), -1);
    std::vector<bool> daDung(daLuu.size(), false);
    for (std::size_t i = 0; i < theoSoDo.size(); ++i) {
        const Kdamlt& moi = theoSoDo[i];
        int cu = -1;
        // Takes the first stored beam of this name not yet paired, so two beams sharing a name are
        // paired in stored order. If that one differs, a later one of the same name is not tried
        // in its place.
        for (std::size_t j = 0; j < daLuu.size() && cu < 0; ++j)
            if (!daDung[j] && daLuu[j].TenDam_Don == moi.TenDam_Don)
                cu = static_cast<int>(j);
        if (cu < 0) {
            kq.thayDoi.push_back("dầm " + moi.TenDam_Don + " chưa có trong số liệu vẽ");
            continue;
        }
        // Set before the comparison, so that a beam that changed is reported once as changed and
        // not again below as gone from the model.
        daDung[static_cast<std::size_t>(cu)] = true;
        const std::string khac = khacBiet(daLuu[static_cast<std::size_t>(cu)], moi);
        if (khac.empty())
            kq.giuLai[i] = cu;
        else
            kq.thayDoi.push_back("dầm " + moi.TenDam_Don + ": " + khac);
    }
    for (std::size_t j = 0; j < daLuu.size(); ++j)
        if (!daDung[j])
            kq.thayDoi.push_back("dầm " + daLuu[j].TenDam_Don + " không còn trong sơ đồ");
    return kq;
}

KArrDamLT GhepSoLieuDam(LibraryState& state, const KArrDamLT& daLuu, KArrDamLT theoSoDo, const DoiChieuDam& doiChieu,
                        bool tuDongBoTri) {
    // The report of this rebuild's arrangement starts empty: what an earlier run could not do is not told again.
    if (tuDongBoTri)
        XoaLoiBoTriDam(state);
    for (std::size_t i = 0; i < theoSoDo.size(); ++i) {
        // A position beyond giuLai is treated like -1, meaning the beam is set up anew.
        const int cu = i < doiChieu.giuLai.size() ? doiChieu.giuLai[i] : -1;
        Kdamlt& d = theoSoDo[i];
        if (cu >= 0 && static_cast<std::size_t>(cu) < daLuu.size()) {
            // The whole stored beam replaces the fresh one, bars and marks included; none of the
            // steps below touch it.
            d = daLuu[static_cast<std::size_t>(cu)];
            continue;
        }
        // Every span needs its two supports; the drawing and the arrangement read them.
        if (d.Goi.size() < d.Nhip.size() + 1)
            throw std::runtime_error("dầm " + d.TenDam_Don + ": số gối ít hơn số nhịp + 1");
        // The order matters: the defaults are in place before the bars are arranged, and numbering
        // comes last because it groups the bars by their final diameter, layer and length.
        KhoiTaoThietKeMacDinh(d);
        if (tuDongBoTri)
            TuDongBoTriThepDam(state, d);
        // Runs without automatic arrangement too, and starts at 1 for each rebuilt beam, so marks
        // are not continued from one beam to the next.
        DanhSoThepMotDam(d, 1);
        d.HienDam = false;
    }
    return theoSoDo;
}

std::string CauHoiDamThayDoi(const DoiChieuDam& doiChieu, int toiDa) {
    std::string t = "Số liệu vẽ dầm đã lưu của tầng này không còn khớp với sơ đồ kết cấu:";
    const int n = static_cast<int>(doiChieu.thayDoi.size());
    for (int i = 0; i < n && i < toiDa; ++i)
        t += "\r- " + doiChieu.thayDoi[static_cast<std::size_t>(i)];
    // With 8 entries and toiDa 5, five are listed and this line counts the other 3.
    if (n > toiDa)
        t += "\r- và " + std::to_string(n - toiDa) + " dầm khác";
    t += "\rBạn có muốn khởi tạo lại số liệu vẽ của các dầm này không? Thép bố trí bằng tay của các dầm này sẽ bị "
         "mất.\r(Chọn \"Không\" thì không vẽ.)";
    return t;
}

} // namespace kp::drawing
