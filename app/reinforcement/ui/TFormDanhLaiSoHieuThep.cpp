/*
 * Asks for the first bar mark and whether numbering starts again for each beam or column. The
 * constructor words the check box by `DamBoo`, and `dongY()` checks the mark before storing both
 * answers. Without OK the getters keep their defaults, 1 and false.
 */
#include "app/reinforcement/ui/TFormDanhLaiSoHieuThep.h"

#include "app/input/DialogConventions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp {

TFormDanhLaiSoHieuThep::TFormDanhLaiSoHieuThep(bool DamBoo, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormDanhLaiSoHieuThep");
    setWindowTitle(QStringLiteral("Đánh lại số hiệu thép"));
    m_txtShbd = new QLineEdit(QStringLiteral("1"), this);
    m_txtShbd->setObjectName("TxtShbd");
    m_txtMcbd = new QLineEdit(QStringLiteral("1"), this);
    m_txtMcbd->setObjectName("TxtMcbd");
    // The filter only limits the keys typed; an empty box or a 0 still gets through, so `dongY()`
    // checks the value.
    for (QLineEdit* e : {m_txtShbd, m_txtMcbd}) input::attachKeyFilter(e, input::filterChiNhapSoNguyen());
    m_chk = new QCheckBox(DamBoo ? QStringLiteral("Đánh số hiệu thép cho từng dầm")
                                 : QStringLiteral("Đánh số hiệu thép cho từng cột"),
                          this);
    m_chk->setObjectName("ChkDanhChoTungDam");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Số hiệu thép bắt đầu"), m_txtShbd);
    form->addRow(QStringLiteral("Tên mặt cắt bắt đầu"), m_txtMcbd);
    const input::DialogButtons b = input::makeButtons(this, "Bt_DongY", "Bt_Huybo", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, [this] { dongY(); });
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(m_chk);
    l->addLayout(b.row);
}

// The first mark must be a whole number from 1.
void TFormDanhLaiSoHieuThep::dongY() {
    int so = 0;
    // "0" reads as a whole number but fails `so < 1`; "1" is the smallest mark taken.
    if (!input::readWholeNumber(m_txtShbd->text().trimmed(), so) || so < 1) {
        input::warnAt(m_txtShbd, "Số hiệu thép bắt đầu phải là một số nguyên dương.", true);
        return;
    }
    // Written only after the check, so a refused entry changes neither answer.
    m_soHieu = so;
    m_tung = m_chk->isChecked();
    accept();
}

} // namespace kp
