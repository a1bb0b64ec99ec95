#include "app/reinforcement/ui/MayTinhThep.h"

#include "app/input/DialogConventions.h"
#include "app/project/SystemDatabase.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

namespace kp {

void napHopVatLieu(const std::string& heThong, TieuChuanTinh tc, QComboBox* betong, QComboBox* thep, QComboBox* dai,
                   const std::array<int, 3>& chon) {
    betong->clear();
    thep->clear();
    dai->clear();
    std::string loi;
    const std::unique_ptr<db::Connection> c = moTepHeThong(heThong, loi, "Vui lòng kiểm tra lại");
    if (!c) {
        ThongBao(loi);
        return;
    }
    DanhSachVatLieu ds;
    try {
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
    QComboBox* const hop[] = {betong, thep, dai};
    for (int i = 0; i < 3; ++i) hop[i]->setCurrentIndex(chon[i] < hop[i]->count() ? chon[i] : -1);
}

void baoLoiTinh(QWidget* owner, const LoiTinhToan& loi, const std::function<void()>& hienO) {
    ThongBao(loi.thongBao);
    if (loi.oNhap.empty()) return;
    if (auto* w = owner->findChild<QWidget*>(QString::fromStdString(loi.oNhap))) {
        if (hienO) hienO();
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
}

} // namespace kp
