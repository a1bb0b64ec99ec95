#include "app/input/TFormDNTDTam.h"

#include "app/input/TFormThemTietDienSan.h"
#include "shared/model/TenGiongNhau.h"
#include "shared/util/ThongBao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

TFormDNTDTam::TFormDNTDTam(Model& model, DonViDai unit, bool GanTietDienSan, QWidget* parent)
    : QDialog(parent), m_model(model), m_unit(unit), m_gan(GanTietDienSan) {
    setObjectName("TFormDNTDTam");
    setWindowTitle(m_gan ? QStringLiteral("Gán tiết diện cho sàn") : QStringLiteral("Định nghĩa tiết diện sàn"));
    auto* group = new QGroupBox(QStringLiteral("Danh sách tiết diện sàn"), this);
    auto* gl = new QVBoxLayout(group);
    m_list = new QListWidget(this);
    m_list->setObjectName("LstTietDien");
    gl->addWidget(m_list);
    auto* them = new QPushButton(QStringLiteral("&Thêm"), this);
    them->setObjectName("CmdThem");
    auto* sua = new QPushButton(QStringLiteral("&Sửa"), this);
    sua->setObjectName("CmdSua");
    m_xoa = new QPushButton(QStringLiteral("&Xóa"), this);
    m_xoa->setObjectName("CmdXoa");
    for (QPushButton* b : {them, sua, m_xoa}) b->setAutoDefault(false);
    connect(them, &QPushButton::clicked, this, &TFormDNTDTam::CmdThemClick);
    connect(sua, &QPushButton::clicked, this, &TFormDNTDTam::CmdSuaClick);
    connect(m_xoa, &QPushButton::clicked, this, &TFormDNTDTam::CmdXoaClick);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmdSuaClick(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { LstTietDienClick(); });
    auto* side = new QVBoxLayout;
    side->addWidget(them);
    side->addWidget(sua);
    side->addWidget(m_xoa);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(group, 1);
    body->addLayout(side);
    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormDNTDTam::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(b.row);

    refill();
    if (m_list->count() > 0) {
        select(0);
        m_list->setFocus();
    }
    LstTietDienClick();
}

bool TFormDNTDTam::dangDung(const Model& model, const TTietDienSan& entry) {
    for (const TShell& s : model.MangTam) {
        if ((!entry.TenTietDienCu.empty() && TenGiongNhau(s.TD, entry.TenTietDienCu)) ||
            TenGiongNhau(s.TD, entry.TenTietDien)) {
            return true;
        }
    }
    return false;
}

void TFormDNTDTam::refill() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TTietDienSan& t : m_model.DsTietDienSan2) m_list->addItem(qs(t.TenTietDien));
}

void TFormDNTDTam::select(int position) {
    m_list->setCurrentRow(std::min(position, m_list->count() - 1));
    LstTietDienClick();
}

void TFormDNTDTam::LstTietDienClick() {
    const int r = m_list->currentRow();
    const auto& list = m_model.DsTietDienSan2;
    m_xoa->setEnabled(r >= 0 && r < static_cast<int>(list.size()) && list.size() >= 2 &&
                      !dangDung(m_model, list[static_cast<std::size_t>(r)]));
}

void TFormDNTDTam::CmdThemClick() {
    TFormThemTietDienSan f(m_model.DsTietDienSan2, -1, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(m_list->count() - 1);
    }
}

void TFormDNTDTam::CmdSuaClick() {
    if (m_list->count() == 0) return;
    const int r = m_list->currentRow();
    if (r < 0) {
        ThongBao("Bạn hãy chọn tiết diện cần sửa");
        return;
    }
    TFormThemTietDienSan f(m_model.DsTietDienSan2, r, m_unit, this);
    if (f.exec() == QDialog::Accepted) {
        refill();
        select(r);
    }
}

void TFormDNTDTam::CmdXoaClick() {
    auto& list = m_model.DsTietDienSan2;
    const int r = m_list->currentRow();
    if (list.size() < 2 || r < 0 || r >= static_cast<int>(list.size()) ||
        dangDung(m_model, list[static_cast<std::size_t>(r)])) {
        return;
    }
    list.erase(list.begin() + r);
    refill();
    select(r);
}

void TFormDNTDTam::accept() {
    m_chiSoChon = m_gan ? m_list->currentRow() : -1;
    QDialog::accept();
}

} // namespace kp::input
