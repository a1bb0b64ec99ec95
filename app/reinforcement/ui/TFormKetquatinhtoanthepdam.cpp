/*
 * Shows one beam calculation as a report of its inputs and its results. The constructor writes ten
 * fixed body rows into the input grid and then the headings and values of the result grid; it
 * calculates nothing and has no variants by section.
 */
#include "app/reinforcement/ui/TFormKetquatinhtoanthepdam.h"

#include "app/reinforcement/ui/MayTinhThep.h"
#include "app/reinforcement/ui/SheetGrid.h"
#include "shared/util/ChuoiSo.h"

#include <QTableWidget>

#include <vector>

namespace kp {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TFormKetquatinhtoanthepdam::TFormKetquatinhtoanthepdam(const DuLieuThepDam& du, const KetQuaThepDam& kq,
                                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormKetquatinhtoanthepdam");
    setWindowTitle(QStringLiteral("Kết quả tính toán thép dầm"));

    // 13 rows in all: the body below takes rows 3 to 12, so a further line needs a higher count
    // here.
    m_sl = taoLuoiSoLieuThep(this, 13, QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP DẦM"), du.TenCauKien, du.tieuChuan,
                             du.tenDvLuc, du.tenDvDai);
    auto hang = [&](int r, const char* c0, const std::string& c1, const char* c2, const std::string& c3) {
        ghiHangSoLieuThep(m_sl, r, c0, c1, c2, c3);
    };
    hang(3, "* Nội lực tính toán", {}, "* Kích thước tiết diện", {});
    hang(4, "  Momen tính toán:", du.Momen, "  Chiều rộng:", du.ChieuRong);
    hang(5, "  Lực cắt tính toán:", du.LucCat, "  Chiều cao:", du.ChieuCao);
    hang(6, "* Vật liệu sử dụng", {}, "* Thông số tính toán", {});
    hang(7, "  Bê-tông:", du.BeTong, "  HS làm việc của Bê-tông:", du.HeSoBT);
    hang(8, "  Thép chịu lực:", du.ThepChiuLuc, "  Hàm lượng tối thiểu:", du.MuyMin);
    hang(9, "  Thép đai:", du.ThepDai, "  Đường kính thép đai:", du.DuongKinhDai);
    hang(10, "* Kh.cách đến trọng tâm cốt thép", {}, "  Số nhánh thép đai:", du.SoNhanh);
    // This heading is long and has no value beside it, so it may stretch over columns 0 and 1
    // without covering anything.
    m_sl->setSpan(10, 0, 1, 2);
    hang(11, "  Phía trên", du.aTren, nullptr, {});
    hang(12, "  Phía dưới", du.aDuoi, nullptr, {});
    coDinhLuoi(m_sl);

    m_kq = taoLuoiKetQuaThep(this, "GridKQ", 6, 90);
    const std::vector<QString> dau = {QStringLiteral("Fa trên\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"),
                                      QStringLiteral("Fa dưới\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"),
                                      QStringLiteral("KCTĐ\n(mm)"),     QStringLiteral("Ghi chú")};
    std::vector<QString> chuSo;
    // The order must follow `dau`: top area and ratio, bottom area and ratio, then `u`;
    // `kq.PPTinh` goes to the sixth column. Unlike in the column report, the numbers are not
    // rounded here before formatting.
    for (double v : {kq.Fat, kq.Muyt, kq.Fad, kq.Muyd, kq.u}) chuSo.push_back(q(formatNumber(v)));
    ghiKetQuaThep(m_kq, dau, chuSo, kq.PPTinh);
    coDinhLuoi(m_kq);

    xepBaoCaoThep(this, {m_sl, m_kq});
}

} // namespace kp
