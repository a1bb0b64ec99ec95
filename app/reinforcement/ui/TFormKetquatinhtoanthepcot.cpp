#include "app/reinforcement/ui/TFormKetquatinhtoanthepcot.h"

#include "app/reinforcement/ui/SheetGrid.h"
#include "shared/util/ChuoiSo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace kp {

namespace {

QString qCot(const std::string& s) { return QString::fromStdString(s); }

// One body row of GridSL: label and value in columns 0 and 1, label and value in columns 2 and 3.
struct Hang {
    const char* nhan0;
    std::string giaTri1;
    const char* nhan2;
    std::string giaTri3;
};

// A result in its shortest form after rounding to 3 decimals.
QString so(double v) { return qCot(formatNumber(lamTron(v, 3))); }

} // namespace

TFormKetquatinhtoanthepcot::TFormKetquatinhtoanthepcot(const DuLieuThepCot& du, const KetQuaThepCot& kq,
                                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFormKetquatinhtoanthepcot");
    setWindowTitle(QStringLiteral("Kết quả tính toán thép cột"));

    QTableWidget* sl = taoLuoiBaoCao(this, "GridSL", 18, 4);
    const int widths[] = {150, 90, 180, 110};
    for (int c = 0; c < 4; ++c) sl->setColumnWidth(c, widths[c]);
    for (int r = 0; r < 18; ++r) sl->setRowHeight(r, 22);
    const Qt::Alignment phai = Qt::AlignRight | Qt::AlignVCenter;
    ghiO(sl, 0, 0, QStringLiteral("BÁO CÁO TÍNH TOÁN THÉP CỘT"), Qt::AlignCenter);
    sl->setSpan(0, 0, 1, 4);
    ghiO(sl, 1, 0, QStringLiteral("TÊN CẤU KIỆN: ") + qCot(du.TenCauKien).toUpper(), Qt::AlignCenter);
    sl->setSpan(1, 0, 1, 4);
    ghiO(sl, 2, 0, QStringLiteral("Tiêu chuẩn: ") + QString::fromUtf8(tenTieuChuanTinh(du.tieuChuan)));
    sl->setSpan(2, 0, 1, 2);
    ghiO(sl, 2, 3, QStringLiteral("Đơn vị: ") + qCot(du.tenDvLuc) + "-" + qCot(du.tenDvDai), phai);

    const bool tron = du.tab == TabCot::Nen && du.tron;
    std::vector<Hang> hang;
    if (du.tab == TabCot::LechTamXien) {
        hang = {{"* Nội lực tính toán", {}, "* Khoảng cách đến trọng tâm cốt thép", {}},
                {"  Momen M2-2:", du.Momen, "  Khoảng cách:", du.a},
                {"  Momen M3-3:", du.Momen3, "* Thông số tính toán", {}},
                {"  Lực cắt tính toán:", du.LucCat, "  Cách đặt thép:", "Theo chu vi"},
                {"  Lực dọc tính toán:", du.LucDoc, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  T2:", du.B, "  Đường kính thép đai:", du.DuongKinhDai},
                {"  T3:", du.H, "  Số nhánh thép đai:", du.SoNhanh},
                {"* Vật liệu", {}, nullptr, {}},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    } else if (tron) {
        hang = {{"* Nội lực tính toán", {}, "* Kh.cách đến trọng tâm cốt thép", {}},
                {"  Momen tính toán:", du.Momen, "  Bên trái:", du.a},
                {"  Lực cắt tính toán:", du.LucCat, "  Bên phải:", du.a},
                {"  Lực dọc tính toán:", du.LucDoc, "* Thông số tính toán", {}},
                {"  Momen dài hạn:", du.Mdh, "  Cách đặt thép:", "Theo chu vi"},
                {"  Lực dọc dài hạn:", du.Ndh, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  Đường kính:", du.D, "  Đường kính thép đai:", du.DuongKinhDai},
                {"* Vật liệu", {}, "  Số nhánh thép đai:", du.SoNhanh},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    } else {
        // The compression tab's rectangular steel is always symmetric.
        const std::string cachDat = du.tab == TabCot::Keo ? du.CachDatThep : std::string("Đối xứng");
        hang = {{"* Nội lực tính toán", {}, "* Khoảng cách đến trọng tâm cốt thép", {}},
                {"  Momen tính toán:", du.Momen, "  Bên trái:", du.a},
                {"  Lực cắt tính toán:", du.LucCat, "  Bên phải:", du.aPhay},
                {"  Lực dọc tính toán:", du.LucDoc, "* Thông số tính toán", {}},
                {"  Momen dài hạn:", du.Mdh, "  Cách đặt thép:", cachDat},
                {"  Lực dọc dài hạn:", du.Ndh, "  Liên kết 2 đầu:", du.LienKet},
                {"* Kích thước tiết diện", {}, "  Hệ số:", du.HeSo},
                {"  Loại tiết diện:", du.LoaiTietDien, "  HS làm việc của Bê-tông:", du.HeSoBT},
                {"  Chiều dài cột:", du.L, "  Hàm lượng tối thiểu:", du.MuyMin},
                {"  Chiều rộng tiết diện:", du.B, "  Đường kính thép đai:", du.DuongKinhDai},
                {"  Chiều cao tiết diện:", du.H, "  Số nhánh thép đai:", du.SoNhanh},
                {"* Vật liệu", {}, nullptr, {}},
                {"  Bê tông:", du.BeTong, nullptr, {}},
                {"  Thép chịu lực:", du.ThepChiuLuc, nullptr, {}},
                {"  Thép đai:", du.ThepDai, nullptr, {}}};
    }
    for (std::size_t i = 0; i < hang.size(); ++i) {
        const int r = 3 + static_cast<int>(i);
        const Hang& h = hang[i];
        ghiO(sl, r, 0, QString::fromUtf8(h.nhan0));
        if (!h.giaTri1.empty()) ghiO(sl, r, 1, qCot(h.giaTri1), phai);
        if (h.nhan2) ghiO(sl, r, 2, QString::fromUtf8(h.nhan2));
        if (!h.giaTri3.empty()) ghiO(sl, r, 3, qCot(h.giaTri3), phai);
    }
    coDinhLuoi(sl);

    // Layout R: a rectangular section in one plane; layouts C and B: one total area.
    const bool R = !tron && du.tab != TabCot::LechTamXien;
    QTableWidget* kqR = taoLuoiBaoCao(this, "GridKQ", 3, 6);
    QTableWidget* kqT = taoLuoiBaoCao(this, "GridKQT", 3, 4);
    for (int c = 0; c < 6; ++c) kqR->setColumnWidth(c, 90);
    for (int c = 0; c < 4; ++c) kqT->setColumnWidth(c, 135);
    for (QTableWidget* t : {kqR, kqT}) {
        t->setRowHeight(0, 22);
        t->setRowHeight(1, 36);
        t->setRowHeight(2, 22);
    }
    QTableWidget* kqGrid = R ? kqR : kqT;
    (R ? kqT : kqR)->hide();
    const int cot = kqGrid->columnCount();
    ghiO(kqGrid, 0, 0, QStringLiteral("KẾT QUẢ TÍNH TOÁN"), Qt::AlignCenter);
    kqGrid->setSpan(0, 0, 1, cot);
    std::vector<QString> dau;
    std::vector<double> giaTri;
    if (R) {
        dau = {QStringLiteral("Fa trái\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("Fa phải\n(cm2)"),
               QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("KCTĐ\n(mm)"), QStringLiteral("Ghi chú")};
        giaTri = {kq.Fat, kq.Muyt, kq.Fap, kq.Muyp, kq.u};
    } else {
        dau = {QStringLiteral("Fa cột\n(cm2)"), QStringLiteral("Hàm lượng\n(%)"), QStringLiteral("KCTĐ\n(mm)"),
               QStringLiteral("Ghi chú")};
        giaTri = tron ? std::vector<double>{kq.fac, kq.muyc, kq.u} : std::vector<double>{kq.fatong, kq.muytong, kq.u};
    }
    for (int c = 0; c < cot; ++c) ghiO(kqGrid, 1, c, dau[static_cast<std::size_t>(c)], Qt::AlignCenter);
    for (std::size_t c = 0; c < giaTri.size(); ++c) {
        ghiO(kqGrid, 2, static_cast<int>(c), so(giaTri[c]), Qt::AlignCenter);
        if (c % 2 == 0) kqGrid->item(2, static_cast<int>(c))->setForeground(Qt::blue);
    }
    ghiO(kqGrid, 2, cot - 1, qCot(kq.PPTinh), Qt::AlignCenter);
    coDinhLuoi(kqR);
    coDinhLuoi(kqT);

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
    l->addWidget(sl, 0, Qt::AlignHCenter);
    l->addWidget(kqR, 0, Qt::AlignHCenter);
    l->addWidget(kqT, 0, Qt::AlignHCenter);
    l->addLayout(nut);
    l->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace kp
