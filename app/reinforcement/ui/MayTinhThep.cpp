/*
 * Holds the steps that steel calculator dialogs use: filling the three material boxes, reporting a
 * refused input, and building a result sheet from grids and buttons. Each grid starts in
 * taoLuoiBaoCao and gets its text through ghiO. For a sheet, the grids are created and written
 * first, then handed together to xepBaoCaoThep, which stacks them in the dialog. The functions
 * keep no state between calls. The widgets they make have the dialog as parent, so Qt deletes them
 * with it.
 */
#include "app/reinforcement/ui/MayTinhThep.h"

#include "app/input/DialogConventions.h"
#include "app/project/SystemDatabase.h"
#include "app/reinforcement/ui/SheetGrid.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace kp {

void napHopVatLieu(const std::string& heThong, TieuChuanTinh tc, QComboBox* betong, QComboBox* thep, QComboBox* dai,
                   const std::array<int, 3>& chon) {
    // Emptied before the file is opened, so an early return below cannot leave grades of a
    // previously chosen design code on show.
    betong->clear();
    thep->clear();
    dai->clear();
    std::string loi;
    const std::unique_ptr<db::Connection> c = moTepHeThong(heThong, loi, "Vui lòng kiểm tra lại");
    if (!c) {
        ThongBao(loi);
        return;
    }
    // The lists are read whole before a box is filled, so an exception halfway cannot leave the
    // boxes partly filled.
    DanhSachVatLieu ds;
    try {
        // Both objects end with the try block, before the handler runs, so the ThongBao in the
        // handler is outside their scope. `quiet` comes first because `scope` refers to it and
        // must be destroyed before it.
        ui::SilentNotifier quiet;
        ui::ScopedNotifier scope(quiet);
        ds = docDanhSachVatLieu(*c, tc);
    } catch (const db::DbError& e) {
        ThongBao(std::string("Có lỗi khi đọc danh sách vật liệu từ tệp hệ thống:\r") + e.what());
        return;
    }
    for (const std::string& m : ds.betong) betong->addItem(input::qs(m));
    for (const std::string& n : ds.thep) {
        thep->addItem(input::qs(n));
        dai->addItem(input::qs(n));
    }
    // The order must match `chon`: 0 concrete, 1 main steel, 2 stirrup steel.
    QComboBox* const hop[] = {betong, thep, dai};
    // Set explicitly because Qt selects the first item by itself when an empty box is filled. With
    // 5 grades, 4 picks the last one and 5 gives -1, no choice.
    for (int i = 0; i < 3; ++i) hop[i]->setCurrentIndex(chon[i] < hop[i]->count() ? chon[i] : -1);
}

void baoLoiTinh(QWidget* owner, const LoiTinhToan& loi, const std::function<void()>& hienO) {
    ThongBao(loi.thongBao);
    if (loi.oNhap.empty()) return;
    // The search is by Qt object name, through nested children too, so `oNhap` must equal the
    // control's objectName. With an unknown name the user gets just the message.
    if (auto* w = owner->findChild<QWidget*>(QString::fromStdString(loi.oNhap))) {
        if (hienO) hienO();
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
}

// Rows 0 to 2 are taken by the heading, so `soHang` must be at least 3 and body rows begin at row
// 3.
QTableWidget* taoLuoiSoLieuThep(QDialog* owner, int soHang, const QString& tieuDe, const std::string& tenCauKien,
                                TieuChuanTinh tc, const std::string& tenDvLuc, const std::string& tenDvDai) {
    QTableWidget* sl = taoLuoiBaoCao(owner, "GridSL", soHang, 4);
    const int widths[] = {150, 90, 180, 110};
    for (int c = 0; c < 4; ++c) sl->setColumnWidth(c, widths[c]);
    for (int r = 0; r < soHang; ++r) sl->setRowHeight(r, 22);
    ghiO(sl, 0, 0, tieuDe, Qt::AlignCenter);
    // The span also keeps the long title out of the width measurement in coDinhLuoi, which would
    // otherwise stretch column 0.
    sl->setSpan(0, 0, 1, 4);
    ghiO(sl, 1, 0, QStringLiteral("TÊN CẤU KIỆN: ") + input::qs(tenCauKien).toUpper(), Qt::AlignCenter);
    sl->setSpan(1, 0, 1, 4);
    ghiO(sl, 2, 0, QStringLiteral("Tiêu chuẩn: ") + QString::fromUtf8(tenTieuChuanTinh(tc)));
    sl->setSpan(2, 0, 1, 2);
    ghiO(sl, 2, 3, QStringLiteral("Đơn vị: ") + input::qs(tenDvLuc) + "-" + input::qs(tenDvDai),
         Qt::AlignRight | Qt::AlignVCenter);
    return sl;
}

void ghiHangSoLieuThep(QTableWidget* sl, int r, const char* nhan0, const std::string& giaTri1, const char* nhan2,
                       const std::string& giaTri3) {
    const Qt::Alignment phai = Qt::AlignRight | Qt::AlignVCenter;
    // A skipped cell gets no item at all, so item() returns null there.
    if (nhan0) ghiO(sl, r, 0, QString::fromUtf8(nhan0));
    if (!giaTri1.empty()) ghiO(sl, r, 1, input::qs(giaTri1), phai);
    if (nhan2) ghiO(sl, r, 2, QString::fromUtf8(nhan2));
    if (!giaTri3.empty()) ghiO(sl, r, 3, input::qs(giaTri3), phai);
}

QTableWidget* taoLuoiKetQuaThep(QDialog* owner, const char* name, int soCot, int rong) {
    QTableWidget* kq = taoLuoiBaoCao(owner, name, 3, soCot);
    for (int c = 0; c < soCot; ++c) kq->setColumnWidth(c, rong);
    kq->setRowHeight(0, 22);
    // Taller than the other rows, with room for a heading broken into two lines of the 12-pixel
    // font.
    kq->setRowHeight(1, 36);
    kq->setRowHeight(2, 22);
    return kq;
}

// `so` should hold at most one entry fewer than there are columns, because the note is written
// last and replaces whatever stands in the final column. With 5 columns, numbers go to 0 to 3,
// blue in 0 and 2, and the note to 4.
void ghiKetQuaThep(QTableWidget* kq, const std::vector<QString>& dau, const std::vector<QString>& so,
                   const std::string& ghiChu) {
    const int cot = kq->columnCount();
    ghiO(kq, 0, 0, QStringLiteral("KẾT QUẢ TÍNH TOÁN"), Qt::AlignCenter);
    kq->setSpan(0, 0, 1, cot);
    for (std::size_t c = 0; c < dau.size(); ++c) ghiO(kq, 1, static_cast<int>(c), dau[c], Qt::AlignCenter);
    for (std::size_t c = 0; c < so.size(); ++c) {
        ghiO(kq, 2, static_cast<int>(c), so[c], Qt::AlignCenter);
        if (c % 2 == 0) kq->item(2, static_cast<int>(c))->setForeground(Qt::blue);
    }
    ghiO(kq, 2, cot - 1, input::qs(ghiChu), Qt::AlignCenter);
}

QVBoxLayout* xepBaoCaoThep(QDialog* owner, const std::vector<QWidget*>& luoi) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), owner);
    ok->setObjectName("BtnTinh");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, owner, &QDialog::accept);
    // The print button has no action and stays hidden.
    auto* in = new QPushButton(QStringLiteral("&In kết quả"), owner);
    in->setObjectName("BitBtn1");
    in->setVisible(false);

    auto* nut = new QHBoxLayout;
    nut->addStretch(1);
    nut->addWidget(in);
    nut->addWidget(ok);
    // Constructing the layout with `owner` installs it on the dialog, which therefore must not
    // have a layout yet.
    auto* l = new QVBoxLayout(owner);
    for (QWidget* w : luoi) l->addWidget(w, 0, Qt::AlignHCenter);
    l->addLayout(nut);
    return l;
}

} // namespace kp
