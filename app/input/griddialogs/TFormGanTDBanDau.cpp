/*
 * Offers one list each for the beam, column and slab section, filled from the model's section
 * tables, and returns the chosen names as text. The constructor fills the lists and then selects
 * the names remembered from last time; accept() copies the current texts into the public fields
 * and the remembered record. That record is held by reference, so it must outlive the dialog.
 */
#include "app/input/griddialogs/TFormGanTDBanDau.h"

#include "app/input/DialogConventions.h"
#include "shared/model/TenGiongNhau.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

// These flags leave a title bar without a close button, but Escape still rejects a QDialog. The
// three public names are then still empty, so the result of exec() has to be checked before they
// are used.
TFormGanTDBanDau::TFormGanTDBanDau(const Model& model, TDLFormChonTDBD& nho, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_nho(nho) {
    setObjectName("TFormGanTDBanDau");
    setWindowTitle(QStringLiteral("Gán thông số ban đầu cho công trình"));
    auto* box = new QGroupBox(QStringLiteral("Gán tiết diện ban đầu cho các phần tử"), this);
    auto* g = new QGridLayout(box);
    auto combo = [&](const char* name, const QString& label, int row) {
        auto* c = new QComboBox(box);
        c->setObjectName(name);
        c->setMinimumWidth(160);
        g->addWidget(new QLabel(label, box), row, 0);
        g->addWidget(c, row, 1);
        return c;
    };
    m_dam = combo("CbGanTDDam", QStringLiteral("Phần tử dầm"), 0);
    m_cot = combo("CbGanTDCot", QStringLiteral("Phần tử cột"), 1);
    m_tam = combo("CbGanTDTam", QStringLiteral("Phần tử tấm"), 2);

    // A section is a beam when its design type names a DsKieuThietKe record of kind "DAM". Every
    // other section, also one whose design type is not found, goes to the column list.
    auto laDam = [&model](const TTietDien& t) {
        for (const TKieuThietKe& k : model.DsKieuThietKe) {
            if (TenGiongNhau(k.KieuTK, "DAM") && TenGiongNhau(k.TenTK, t.Kieuthietke)) return true;
        }
        return false;
    };
    for (const TTietDien& t : model.DsTietDien) (laDam(t) ? m_dam : m_cot)->addItem(qs(t.TenTietDien));
    for (const TTietDienSan& t : model.DsTietDienSan) m_tam->addItem(qs(t.TenTietDien));
    for (auto [box2, name] : {std::pair{m_dam, &nho.TDDam}, std::pair{m_cot, &nho.TDCot}, std::pair{m_tam, &nho.TDSan}}) {
        if (box2->count() > 0) box2->setCurrentIndex(0);
        selectItem(box2, qs(*name));
    }

    auto* ok = new QPushButton(QStringLiteral("Đồ&ng ý"), this);
    ok->setObjectName("BtnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormGanTDBanDau::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    auto* top = new QVBoxLayout(this);
    top->addWidget(box);
    top->addLayout(row);
}

// The names are stored before QDialog::accept() ends the dialog, so they are ready when exec()
// returns.
void TFormGanTDBanDau::accept() {
    TDDamChon = ss(m_dam->currentText());
    TDCotChon = ss(m_cot->currentText());
    TDTamChon = ss(m_tam->currentText());
    m_nho.TDDam = TDDamChon;
    m_nho.TDCot = TDCotChon;
    m_nho.TDSan = TDTamChon;
    QDialog::accept();
}

} // namespace kp::input
