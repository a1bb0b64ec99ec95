/*
 * Lets the user view and edit three remembered beam drawing values next to a ticked list of beam
 * groups. The constructor fills the boxes from the record and the list from the selected members;
 * dongY() reads the boxes and writes the record back. The group ticks live in m_luoi, which the
 * caller reads through luoi(), and are not stored in the record.
 */
#include "app/reinforcement/ui/TFormXacLapTSBVDam.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/LenhDam.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

TFormXacLapTSBVDam::TFormXacLapTSBVDam(const std::vector<TNhomDam>& groups, const std::vector<TGraphLine>& members,
                                       TThongSoBanVeDam& nho, QWidget* parent)
    : QDialog(parent), m_nho(nho) {
    setObjectName("TFormXacLapTSBVDam");
    setWindowTitle(QStringLiteral("Xác lập thông số bản vẽ dầm"));
    // Two decimals are shown and OK reads the text back, so a stored 3.14159 opens as 3.14 and is
    // kept as 3.14.
    const auto o = [this](const char* name, double value) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        input::setupNumberBox(e, 2, false);
        e->setText(QString::number(value, 'f', 2));
        return e;
    };
    m_txtCaoChu = o("TxtCaoChu", nho.TxtCaoChu);
    // The box cannot be edited, but dongY() still reads it, so its text has to remain a valid
    // number.
    m_txtCaoChu->setEnabled(false);
    m_txtKCGhiChuDam = o("TxtKCGhiChuDam", nho.TxtKCGhiChuDam);
    m_txtKCLopThepDam = o("TxtKCLopThepDam", nho.TxtKCLopThepDam);

    auto* chung = new QFormLayout;
    chung->addRow(QStringLiteral("Chiều cao chữ"), m_txtCaoChu);
    auto* damDoc = new QGroupBox(QStringLiteral("Chỉnh thông số hiển thị của dầm dọc"), this);
    auto* fDam = new QFormLayout(damDoc);
    fDam->addRow(QStringLiteral("K.cách ghi chú MC đến trục dầm"), m_txtKCGhiChuDam);
    fDam->addRow(QStringLiteral("K.cách giữa các lớp thép"), m_txtKCLopThepDam);

    auto* ds = new QGroupBox(QStringLiteral("Danh sách nhóm"), this);
    m_luoi = taoLuoiChon(ds, {QStringLiteral("Tên nhóm"), QStringLiteral("Chọn")});
    for (const NhomDamChon& n : NhomDamTheoThanhChon(groups, members)) m_luoi.themDong({input::qs(n.Ten)}, n.Chon);
    m_luoi.danhDau();
    auto* lDs = new QVBoxLayout(ds);
    lDs->addWidget(m_luoi.grid);

    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    auto* trai = new QVBoxLayout;
    trai->addLayout(chung);
    trai->addWidget(damDoc);
    trai->addStretch(1);
    auto* tren = new QHBoxLayout;
    tren->addLayout(trai);
    tren->addWidget(ds, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(tren);
    l->addLayout(b.row);
    resize(560, 320);
}

void TFormXacLapTSBVDam::dongY() {
    double v[3] = {};
    QLineEdit* e[3] = {m_txtCaoChu, m_txtKCGhiChuDam, m_txtKCLopThepDam};
    for (int i = 0; i < 3; ++i) {
        // All three boxes are read before the record is touched, so one bad value leaves the
        // record unchanged and the dialog open.
        if (!input::readBox(e[i], v[i])) return;
    }
    m_nho.TxtCaoChu = v[0];
    m_nho.TxtKCGhiChuDam = v[1];
    m_nho.TxtKCLopThepDam = v[2];
    accept();
}

} // namespace kp
