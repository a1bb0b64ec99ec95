/*
 * Compares the stored column data with data built afresh from the model, then merges the two.
 * DoiChieuSoLieuCot pairs columns by name, writes a sentence per difference and records in giuLai
 * where each unchanged column is stored. CauHoiCotThayDoi turns the sentences into a question, and
 * GhepSoLieuCot follows giuLai, so it must be given the same two data sets in the same order.
 * Lists are 1-based, and position 0 means no column.
 */
#include "drawing/columndata/DoiChieuSoLieuCot.h"

#include "shared/util/Rounding.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kp::drawing {

namespace {

constexpr double kSaiSo = 0.5; // mm: storey heights and section sizes

std::string mm(double v) {
    // Casting NaN or infinity to an integer is undefined, so such values are written as "?".
    if (!std::isfinite(v))
        return "?";
    return std::to_string(static_cast<long long>(roundHalfEven(v, 0)));
}

// A difference of exactly 0.5 still counts as equal; NaN compares false and so shows up as a
// change.
bool gan(double a, double b) {
    return std::fabs(a - b) <= kSaiSo;
}

std::string cacTang(const KDuLieuCot& d) {
    std::string t;
    for (std::size_t k = 1; k < d.mttang.size(); ++k)
        t += (t.empty() ? "" : "/") + mm(d.mttang[k].htang);
    return t;
}

bool tangKhop(const KDuLieuCot& a, const KDuLieuCot& b) {
    if (a.mttang.size() != b.mttang.size() || !gan(a.CaoDoChanCot, b.CaoDoChanCot))
        return false;
    for (std::size_t k = 1; k < a.mttang.size(); ++k)
        if (!gan(a.mttang[k].htang, b.mttang[k].htang))
            return false;
    return true;
}

bool coMatCat(const KmcThepCot& m) {
    return m.bmc > 0;
}
// A section as the drawings name it: width x depth, a round one (no depth) by its diameter.
std::string tietDien(const KmcThepCot& m) {
    if (!coMatCat(m))
        return "không có";
    return m.hmc == 0 ? "D" + mm(m.bmc) : mm(m.bmc) + "x" + mm(m.hmc);
}

// What differs between the stored column `cu` and the model's `moi` of data with the same storeys.
std::string khacBiet(const KCOT& cu, const KCOT& moi) {
    const std::size_t n = std::max(cu.MCthep.size(), moi.MCthep.size());
    static const KmcThepCot khong;
    // Stops at the first storey that differs, so a column gives at most one sentence. Storeys past
    // the end of the shorter list are compared with a default section.
    for (std::size_t s = 1; s < n; ++s) {
        const KmcThepCot& a = s < cu.MCthep.size() ? cu.MCthep[s] : khong;
        const KmcThepCot& b = s < moi.MCthep.size() ? moi.MCthep[s] : khong;
        // Two storeys without a section match whatever their other sizes hold.
        if (coMatCat(a) == coMatCat(b) && (!coMatCat(a) || (gan(a.bmc, b.bmc) && gan(a.hmc, b.hmc))))
            continue;
        return "cột " + moi.tencot + " tầng " + std::to_string(s) + " tiết diện " + tietDien(a) + " nay là " +
               tietDien(b);
    }
    return {};
}

// Skipping positions already taken lets columns of the same name pair up in list order: the second
// "C1" of the model gets the second stored one.
int timCot(const KDuLieuCot& d, const std::string& ten, const std::vector<bool>& daDung) {
    for (std::size_t j = 1; j < d.mtcot.size(); ++j)
        if (!daDung[j] && d.mtcot[j].tencot == ten)
            return static_cast<int>(j);
    return 0;
}

} // namespace

DoiChieuCot DoiChieuSoLieuCot(const KDuLieuCot& daLuu, const KDuLieuCot& theoSoDo) {
    DoiChieuCot kq;
    kq.giuLai.assign(std::max<std::size_t>(theoSoDo.mtcot.size(), 1), 0);
    const bool cungTang = tangKhop(daLuu, theoSoDo);
    // Other storeys change every column's sections at once: the storeys are named, not each column.
    if (!cungTang)
        kq.thayDoi.push_back("chiều cao các tầng " + cacTang(daLuu) + " nay là " + cacTang(theoSoDo));
    std::vector<bool> daDung(daLuu.mtcot.size(), false);
    for (std::size_t i = 1; i < theoSoDo.mtcot.size(); ++i) {
        const KCOT& moi = theoSoDo.mtcot[i];
        const int cu = timCot(daLuu, moi.tencot, daDung);
        if (cu == 0) {
            kq.thayDoi.push_back("cột " + moi.tencot + " chưa có trong số liệu vẽ");
            continue;
        }
        // Marked even when the storeys differ, so that the last loop reports only stored columns
        // left without a partner; giuLai then stays 0 and the new data are used.
        daDung[static_cast<std::size_t>(cu)] = true;
        if (!cungTang)
            continue;
        const std::string khac = khacBiet(daLuu.mtcot[static_cast<std::size_t>(cu)], moi);
        if (khac.empty())
            kq.giuLai[i] = cu;
        else
            kq.thayDoi.push_back(khac);
    }
    for (std::size_t j = 1; j < daLuu.mtcot.size(); ++j)
        if (!daDung[j])
            kq.thayDoi.push_back("cột " + daLuu.mtcot[j].tencot + " không còn trong sơ đồ");
    return kq;
}

KDuLieuCot GhepSoLieuCot(const KDuLieuCot& daLuu, KDuLieuCot theoSoDo, const DoiChieuCot& doiChieu) {
    for (std::size_t i = 1; i < theoSoDo.mtcot.size() && i < doiChieu.giuLai.size(); ++i) {
        const int cu = doiChieu.giuLai[i];
        if (cu > 0 && static_cast<std::size_t>(cu) < daLuu.mtcot.size())
            theoSoDo.mtcot[i] = daLuu.mtcot[static_cast<std::size_t>(cu)];
    }
    setColumnCounts(theoSoDo);
    return theoSoDo;
}

std::string CauHoiCotThayDoi(const DoiChieuCot& doiChieu, int toiDa) {
    std::string t = "Số liệu vẽ cột đã lưu không còn khớp với sơ đồ kết cấu:";
    const int n = static_cast<int>(doiChieu.thayDoi.size());
    for (int i = 0; i < n && i < toiDa; ++i)
        t += "\r- " + doiChieu.thayDoi[static_cast<std::size_t>(i)];
    // With 7 differences and toiDa 5, five are listed and this line counts the other 2.
    if (n > toiDa)
        t += "\r- và " + std::to_string(n - toiDa) + " thay đổi khác";
    t += "\rBạn có muốn khởi tạo lại số liệu vẽ của các cột này không? Thép bố trí bằng tay của các cột này sẽ bị "
         "mất.\r(Chọn \"Không\" thì không vẽ.)";
    return t;
}

} // namespace kp::drawing
