/*
 * Lets the user pick a slab kind and a slab section and hands both back to the caller. The
 * constructor fills the two lists, the sections from the model in their stored order, and then
 * selects the positions kept in the caller's remembered values. Those values are held by
 * reference, so they must outlive the dialog, and they change only on OK.
 */
#include "app/input/TfrmGanThongSoTam.h"

#include "app/input/DialogConventions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kp::input {

TfrmGanThongSoTam::TfrmGanThongSoTam(const Model& model, TDLfrmGanThongSoTam& nho, QWidget* parent)
    : QDialog(parent), m_nho(nho) {
    setObjectName("TfrmGanThongSoTam");
    setWindowTitle(QStringLiteral("Gán thông số tấm"));
    auto* group = new QGroupBox(QStringLiteral("Thông số sàn"), this);
    auto* g = new QGridLayout(group);
    m_kieuSan = new QComboBox(this);
    m_kieuSan->setObjectName("CbKieuSan");
    m_kieuSan->addItems({QStringLiteral("Sàn bê-tông"), QStringLiteral("Sàn rỗng")});
    m_tietDien = new QComboBox(this);
    m_tietDien->setObjectName("CbTietDien");
    for (const TTietDienSan& t : model.DsTietDienSan) m_tietDien->addItem(qs(t.TenTietDien));
    g->addWidget(new QLabel(QStringLiteral("Kiểu sàn"), this), 0, 0);
    g->addWidget(m_kieuSan, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tiết diện"), this), 1, 0);
    g->addWidget(m_tietDien, 1, 1);
    const DialogButtons b = makeButtons(this, "BtnOK", "BtnHuy", "BtnTroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TfrmGanThongSoTam::accept);
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addLayout(b.row);

    // The project may have lost sections since the position was stored, so it is checked against
    // the filled list: position 4 with three sections gives -1, nothing chosen. The slab kind
    // below falls back to its first entry instead.
    m_tietDien->setCurrentIndex(m_nho.ViTriTietDien >= 0 && m_nho.ViTriTietDien < m_tietDien->count()
                                    ? m_nho.ViTriTietDien
                                    : -1);
    m_kieuSan->setCurrentIndex(m_nho.ViTriKieuSan >= 0 && m_nho.ViTriKieuSan < m_kieuSan->count() ? m_nho.ViTriKieuSan
                                                                                                   : 0);
}

void TfrmGanThongSoTam::accept() {
    // Stored before the base class closes the dialog, so the caller finds the new positions once
    // exec returns.
    m_nho.ViTriTietDien = m_tietDien->currentIndex();
    m_nho.ViTriKieuSan = m_kieuSan->currentIndex();
    QDialog::accept();
}

// List positions start at 0 and slab kinds at 1, so the order of the two entries in the
// constructor fixes their meaning.
int TfrmGanThongSoTam::kieuSan() const { return m_kieuSan->currentIndex() + 1; }

std::string TfrmGanThongSoTam::tietDien() const {
    return m_tietDien->currentIndex() >= 0 ? ss(m_tietDien->currentText()) : std::string();
}

} // namespace kp::input
