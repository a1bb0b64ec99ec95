/*
 * Collects the calculation options: which force components are combined, which sections are
 * reported and how columns are calculated. The constructor builds three groups of controls, and
 * accept() copies their states into m_lc and m_ct. Only the column method is preset from existing
 * data, m_ct.PPTinhCot; the other controls open with fixed defaults whatever m_lc holds.
 */
#include "app/input/loads/TFrmLuaChonTinh.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

TFrmLuaChonTinh::TFrmLuaChonTinh(TCongtrinh& congTrinh, TLuaChonTinh& luaChon, const HelpOpener& help,
                                 QWidget* parent)
    : QDialog(parent), m_ct(congTrinh), m_lc(luaChon) {
    setObjectName("TFrmLuaChonTinh");
    setWindowTitle(QStringLiteral("Lựa chọn tính toán"));

    auto* g1 = new QGroupBox(QStringLiteral("Thành phần tổ hợp nội lực thanh"), this);
    auto* l1 = new QGridLayout(g1);
    const char* names[6] = {"ck_THLucDocN", "ck_THLucCatQ2", "ck_THLucCatQ3", "ck_THmomenM2", "Ck_THmomenM3",
                            "Ck_THMomenXoan"};
    const QString captions[6] = {QStringLiteral("Lực dọc N"), QStringLiteral("Lực cắt Q2"),
                                 QStringLiteral("Lực cắt Q3"), QStringLiteral("Mô men M2"),
                                 QStringLiteral("Mô men M3"), QStringLiteral("Mô men xoắn")};
    // Position i ties together the name, the caption and the flag ThanhPhanToHop[i] written by
    // accept(), so the order must match in all three. The first five start checked and torsion
    // does not. Three go in a row: i = 4 lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        m_thanhPhan[static_cast<std::size_t>(i)] = new QCheckBox(captions[i], g1);
        m_thanhPhan[static_cast<std::size_t>(i)]->setObjectName(names[i]);
        m_thanhPhan[static_cast<std::size_t>(i)]->setChecked(i < 5);
        l1->addWidget(m_thanhPhan[static_cast<std::size_t>(i)], i / 3, i % 3);
    }

    auto* g2 = new QGroupBox(QStringLiteral("Báo cáo các mặt cắt tính toán"), this);
    auto* l2 = new QVBoxLayout(g2);
    // Radio buttons exclude each other within one parent, so g2 and g3 as separate parents keep
    // the section choice independent of the column choice.
    m_3MatCat = new QRadioButton(QStringLiteral("Xuất 3 mặt cắt với dầm, 2 mặt cắt với cột"), g2);
    m_3MatCat->setObjectName("rd_3matcat");
    m_tatCa = new QRadioButton(QStringLiteral("Xuất tất cả các mặt cắt đã tính toán"), g2);
    m_tatCa->setObjectName("rd_XuatTatCa");
    m_gop = new QCheckBox(QStringLiteral("Gộp các thành phần tổ hợp giống nhau"), g2);
    m_gop->setObjectName("chkGopTH");
    m_3MatCat->setChecked(true);
    m_gop->setChecked(true);
    l2->addWidget(m_3MatCat);
    l2->addWidget(m_tatCa);
    l2->addWidget(m_gop);

    auto* g3 = new QGroupBox(QStringLiteral("Phương pháp tính toán cột"), this);
    auto* l3 = new QVBoxLayout(g3);
    m_tungPhuong = new QRadioButton(QStringLiteral("Tính toán cột từng phương"), g3);
    m_tungPhuong->setObjectName("rd_CotTungPhuong");
    m_xien = new QRadioButton(QStringLiteral("Tính toán cột lệch tâm xiên"), g3);
    m_xien->setObjectName("rd_NenLechTamXien");
    (m_ct.PPTinhCot ? m_xien : m_tungPhuong)->setChecked(true);
    l3->addWidget(m_tungPhuong);
    l3->addWidget(m_xien);

    const DialogButtons b = makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup", "MenuThietke.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &TFrmLuaChonTinh::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(g1);
    top->addWidget(g2);
    top->addWidget(g3);
    top->addLayout(b.row);
}

void TFrmLuaChonTinh::accept() {
    for (std::size_t i = 0; i < 6; ++i) m_lc.ThanhPhanToHop[i] = m_thanhPhan[i]->isChecked();
    // One of the two column buttons is checked from the start, so the three column flags stay
    // consistent: choosing the skew method gives CotTungPhuong false, PPTinhCot true and
    // CotLechTamXien true. PPTinhCot is also what presets the buttons at the next opening.
    m_lc.CotTungPhuong = m_tungPhuong->isChecked();
    m_ct.PPTinhCot = !m_lc.CotTungPhuong;
    m_lc.CotLechTamXien = m_xien->isChecked();
    m_lc.Xuat3MatCat = m_3MatCat->isChecked();
    m_lc.XuatTatCaMatCat = m_tatCa->isChecked();
    m_lc.GopToHopGiongNhau = m_gop->isChecked();
    QDialog::accept();
}

} // namespace kp::input
