/*
 * Builds two alike sections, one per plan direction, through one helper, and fills them from the
 * naming settings the caller passes in. Until accept finds both start labels filled, the edits
 * live only in the widgets; then all four values are written back together. The settings are held
 * by reference, so the caller's object must outlive the dialog.
 */
#include "app/input/griddialogs/TfrmTusinhtrucKT.h"

#include "app/input/DialogConventions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// The edit and the "up" button go back through the reference parameters. The "down" button needs
// no pointer: the group keeps exactly one of the two checked, so "up" alone tells the direction.
// All of them are children of the box and are deleted with it.
QGroupBox* direction(QWidget* parent, const QString& title, QLineEdit*& edit, const char* editName,
                     QRadioButton*& up, const char* upName, const QString& upText, const char* downName,
                     const QString& downText, bool tangDan, const std::string& batDau) {
    auto* box = new QGroupBox(title, parent);
    edit = new QLineEdit(qs(batDau), box);
    edit->setObjectName(editName);
    up = new QRadioButton(upText, box);
    up->setObjectName(upName);
    auto* down = new QRadioButton(downText, box);
    down->setObjectName(downName);
    auto* group = new QButtonGroup(box);
    group->addButton(up);
    group->addButton(down);
    (tangDan ? up : down)->setChecked(true);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("Tên trục kiến trúc bắt đầu"), box), 0, 0);
    g->addWidget(edit, 0, 1);
    g->addWidget(up, 1, 0, 1, 2);
    g->addWidget(down, 2, 0, 1, 2);
    return box;
}

} // namespace

TfrmTusinhtrucKT::TfrmTusinhtrucKT(CaiDatTenTruc& caiDat, QWidget* parent) : QDialog(parent), m_caiDat(caiDat) {
    setObjectName("TfrmTusinhtrucKT");
    setWindowTitle(QStringLiteral("Tự sinh tên kiến trúc"));
    auto* x = direction(this, QStringLiteral("Tên trục theo phương X"), m_tenX, "Ed_tenX", m_p, "RadioP",
                        QStringLiteral("Tự đánh tên tăng dần theo phương X"), "RadioT",
                        QStringLiteral("Tự đánh tên giảm dần theo phương X"), caiDat.TrucXTangDan,
                        caiDat.TenTrucXBatDau);
    auto* y = direction(this, QStringLiteral("Tên trục theo phương Y"), m_tenY, "Ed_tenY", m_tren, "RadioTren",
                        QStringLiteral("Tự đánh tên tăng dần theo phương Y"), "RadioDuoi",
                        QStringLiteral("Tự đánh tên giảm dần theo phương Y"), caiDat.TrucYTangDan,
                        caiDat.TenTrucYBatDau);
    const DialogButtons b = makeButtons(this, "BtnOK", "BtnCancel", "BtnHelp");
    connect(b.ok, &QPushButton::clicked, this, &TfrmTusinhtrucKT::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(x);
    top->addWidget(y);
    top->addLayout(b.row);
}

void TfrmTusinhtrucKT::accept() {
    // Both labels are checked before the first write, so a refusal leaves the settings as they
    // were and the dialog open. With both blank, only X gets the warning.
    for (QLineEdit* e : {m_tenX, m_tenY}) {
        if (e->text().trimmed().isEmpty()) {
            warnAt(e, "Tên trục kiến trúc bắt đầu không được để trống");
            return;
        }
    }
    m_caiDat.TrucXTangDan = m_p->isChecked();
    m_caiDat.TrucYTangDan = m_tren->isChecked();
    // Stored trimmed, as the check above read it: " B " becomes "B".
    m_caiDat.TenTrucXBatDau = ss(m_tenX->text().trimmed());
    m_caiDat.TenTrucYBatDau = ss(m_tenY->text().trimmed());
    QDialog::accept();
}

} // namespace kp::input
