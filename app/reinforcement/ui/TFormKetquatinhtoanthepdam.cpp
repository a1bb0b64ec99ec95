#include "app/reinforcement/ui/TFormKetquatinhtoanthepdam.h"

#include "app/reinforcement/ui/SheetGrid.h"
#include "shared/util/ChuoiSo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TFormKetquatinhtoanthepdam::TFormKetquatinhtoanthepdam(const DuLieuThepDam& du, const KetQuaThepDam& kq,
                                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormKetquatinhtoanthepdam");
    setWindowTitle(QStringLiteral("Kết quả tính toán thép dầm"));

    m_sl = taoLuoiBaoCao(this, "GridSL", 13, 4);
    const int widths[] = {150, 90, 180, 110};
    for (int c = 0; c < 4; ++c) m_sl->setColumnWidth(c, widths[c]);
    for (int r = 0; r < 13; ++r) m_sl->setRowHeight(r, 22);
    const Qt::Alignment phai = Qt::AlignRight | Qt::AlignVCenter;
    auto hang = [&](int r, const char* c0, const std::string& c1, const char* c2, const std::string& c3) {
        ghiO(m_sl, r, 0, QString::fromUtf8(c0));
        if (!c1.empty()) ghiO(m_sl, r, 1, q(c1), phai);
        if (c2) ghiO(m_sl, r, 2, QString::fromUtf8(c2));
        if (!c3.empty()) ghiO(m_sl, r, 3, q(c3), phai);
    };
    ghiO(m_sl, 0, 0, QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP DẦM"), Qt::AlignCenter);
    m_sl->setSpan(0, 0, 1, 4);
    ghiO(m_sl, 1, 0, QStringLiteral("TÊN CẤU KIỆN: ") + q(du.TenCauKien).toUpper(), Qt::AlignCenter);
    m_sl->setSpan(1, 0, 1, 4);
    ghiO(m_sl, 2, 0, QStringLiteral("Tiêu chuẩn: ") + QString::fromUtf8(tenTieuChuanTinh(du.tieuChuan)));
    m_sl->setSpan(2, 0, 1, 2);
    ghiO(m_sl, 2, 3, QStringLiteral("Đơn vị: ") + q(du.tenDvLuc) + "-" + q(du.tenDvDai), phai);
    hang(3, "* Nội lực tính toán", {}, "* Kích thước tiết diện", {});
    hang(4, "  Momen tính toán:", du.Momen, "  Chiều rộng:", du.ChieuRong);
    hang(5, "  Lực cắt tính toán:", du.LucCat, "  Chiều cao:", du.ChieuCao);
    hang(6, "* Vật liệu sử dụng", {}, "* Thông số tính toán", {});
    hang(7, "  Bê-tông:", du.BeTong, "  HS làm việc của Bê-tông:", du.HeSoBT);
    hang(8, "  Thép chịu lực:", du.ThepChiuLuc, "  Hàm lượng tối thiểu:", du.MuyMin);
    hang(9, "  Thép đai:", du.ThepDai, "  Đường kính thép đai:", du.DuongKinhDai);
    ghiO(m_sl, 10, 0, QStringLiteral("* Kh.cách đến trọng tâm cốt thép"));
    m_sl->setSpan(10, 0, 1, 2);
    ghiO(m_sl, 10, 2, QStringLiteral("  Số nhánh thép đai:"));
    ghiO(m_sl, 10, 3, q(du.SoNhanh), phai);
    hang(11, "  Phía trên", du.aTren, nullptr, {});
    hang(12, "  Phía dưới", du.aDuoi, nullptr, {});
    coDinhLuoi(m_sl);

    m_kq = taoLuoiBaoCao(this, "GridKQ", 3, 6);
    for (int c = 0; c < 6; ++c) m_kq->setColumnWidth(c, 90);
    m_kq->setRowHeight(0, 22);
    m_kq->setRowHeight(1, 36);
    m_kq->setRowHeight(2, 22);
    ghiO(m_kq, 0, 0, QStringLiteral("KẾT QUẢ TÍNH TOÁN"), Qt::AlignCenter);
    m_kq->setSpan(0, 0, 1, 6);
    const QString dau[] = {QStringLiteral("Fa trên\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"),
                           QStringLiteral("Fa dưới\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"),
                           QStringLiteral("KCTĐ\n(mm)"),     QStringLiteral("Ghi chú")};
    for (int c = 0; c < 6; ++c) ghiO(m_kq, 1, c, dau[c], Qt::AlignCenter);
    const double so[] = {kq.Fat, kq.Muyt, kq.Fad, kq.Muyd, kq.u};
    for (int c = 0; c < 5; ++c) {
        ghiO(m_kq, 2, c, q(formatNumber(so[c])), Qt::AlignCenter);
        if (c % 2 == 0) m_kq->item(2, c)->setForeground(Qt::blue);
    }
    ghiO(m_kq, 2, 5, q(kq.PPTinh), Qt::AlignCenter);
    coDinhLuoi(m_kq);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName("BtnTinh");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The print button has no action and stays hidden.
    auto* in = new QPushButton(QStringLiteral("&In kết quả"), this);
    in->setObjectName("BitBtn1");
    in->setVisible(false);

    auto* nut = new QHBoxLayout;
    nut->addStretch(1);
    nut->addWidget(in);
    nut->addWidget(ok);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_sl, 0, Qt::AlignHCenter);
    l->addWidget(m_kq, 0, Qt::AlignHCenter);
    l->addLayout(nut);
}

} // namespace kp
