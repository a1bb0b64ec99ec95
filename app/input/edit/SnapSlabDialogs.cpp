// Snap options and the slab creation choices.

#include "app/input/edit/SnapSlabDialogs.h"

#include "app/input/DialogConventions.h"
#include "app/input/edit/GanThuocTinh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

// Lets the user pick the snaps, and the mode, kind and section for new slab panels. Each dialog
// holds a reference to the caller's record, fills its controls from it in the constructor and
// writes back only in accept, so closing by Cancel leaves the record as it was. The record must
// outlive the dialog. The slab dialog also offers its choices through getters, which the caller
// reads after OK.
TFormLuaChonBatDiem::TFormLuaChonBatDiem(TSnap& snap, QWidget* parent) : QDialog(parent), m_snap(snap) {
    setObjectName("TFormLuaChonBatDiem");
    setWindowTitle(QStringLiteral("Lựa chọn bắt điểm"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Lựa chọn"), this);
    auto* v = new QVBoxLayout(box);
    // Each box is added to the group's layout as it is made, so the order of the calls below is
    // the order on screen.
    auto hop = [&](const char* name, const char* text, bool on) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(name);
        c->setChecked(on);
        v->addWidget(c);
        return c;
    };
    m_nut = hop("ChkBatTheoNut", "Bắt theo nút", snap.BatTheoNut);
    m_trungDiem = hop("ChkBatTrungDiem", "Bắt trung điểm", snap.BatTheoTrungDiem);
    m_vuongGoc = hop("ChkBatVuongGoc", "Bắt vuông góc", snap.BatVuongGoc);
    m_giaoDiem = hop("ChkBatTheoGiaoDiem", "Bắt theo giao điểm", snap.BatTheoGiaoDiem);
    top->addWidget(box);
    const DialogButtons b = makeButtons(this, "BtnOK", "BtnHuy", "BtnTroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormLuaChonBatDiem::accept);
    top->addLayout(b.row);
}

// The settings are written before the base accept closes the dialog, so a caller that sees OK
// finds the flags and SnapMode already updated.
void TFormLuaChonBatDiem::accept() {
    DatBatDiem(m_snap, m_nut->isChecked(), m_trungDiem->isChecked(), m_vuongGoc->isChecked(), m_giaoDiem->isChecked());
    QDialog::accept();
}

TFormChonVaGanTKTam::TFormChonVaGanTKTam(const Model& model, TDLFormChonVaGanTKTam& nho, QWidget* parent)
    : QDialog(parent), m_nho(nho) {
    setObjectName("TFormChonVaGanTKTam");
    setWindowTitle(QStringLiteral("Thêm phần tử tấm"));
    auto* top = new QVBoxLayout(this);
    auto* rad = new QGroupBox(QStringLiteral("Thêm theo"), this);
    rad->setObjectName("RadChonTheo");
    auto* rv = new QVBoxLayout(rad);
    const char* muc[3] = {"Điểm", "Cửa sổ", "Toàn bộ"};
    for (int i = 0; i < 3; ++i) {
        // The three buttons share the parent rad, which makes them exclusive: checking one clears
        // the others. The index i is also the mode number that cheDo returns.
        m_che[i] = new QRadioButton(QString::fromUtf8(muc[i]), rad);
        m_che[i]->setObjectName(QStringLiteral("RadChonTheo%1").arg(i));
        rv->addWidget(m_che[i]);
    }
    top->addWidget(rad);
    auto* g = new QGridLayout;
    m_kieuSan = new QComboBox(this);
    m_kieuSan->setObjectName("CbKieuSan");
    m_kieuSan->addItems({QStringLiteral("Sàn bê-tông"), QStringLiteral("Sàn rỗng")});
    m_tietDien = new QComboBox(this);
    m_tietDien->setObjectName("CbTietDien");
    g->addWidget(new QLabel(QStringLiteral("Kiểu sàn"), this), 0, 0);
    g->addWidget(m_kieuSan, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Tiết diện"), this), 1, 0);
    g->addWidget(m_tietDien, 1, 1);
    top->addLayout(g);
    m_mesh = new QCheckBox(QStringLiteral("Tự động phân chia  lại tấm"), this);
    m_mesh->setObjectName("ck_MeshTam");
    top->addWidget(m_mesh);
    const DialogButtons b = makeButtons(this, "BtnOK", "BtnHuy", "BtnTroGiup");
    b.help->hide();
    connect(b.ok, &QPushButton::clicked, this, &TFormChonVaGanTKTam::accept);
    top->addLayout(b.row);

    // Without a slab section the dialog keeps its first state: "Toàn bộ", "Sàn bê-tông", no section.
    m_che[2]->setChecked(true);
    m_kieuSan->setCurrentIndex(0);
    // The section list stays empty on this path, and accept relies on that to refuse OK.
    if (model.DsTietDienSan.empty()) return;
    for (const TTietDienSan& t : model.DsTietDienSan) m_tietDien->addItem(qs(t.TenTietDien));
    // A remembered mode outside 0 to 2 leaves "Toàn bộ" checked from above.
    if (nho.RadChonTheo >= 0 && nho.RadChonTheo < 3) m_che[nho.RadChonTheo]->setChecked(true);
    m_kieuSan->setCurrentIndex(nho.CbKieuSan >= 0 && nho.CbKieuSan < m_kieuSan->count() ? nho.CbKieuSan : 0);
    // The section is remembered by position, and the list may have become shorter since: a
    // remembered 4 with three sections falls back to 0. After sections are reordered, the same
    // position selects a different one.
    m_tietDien->setCurrentIndex(nho.TietDienSan >= 0 && nho.TietDienSan < m_tietDien->count() ? nho.TietDienSan : 0);
}

// The check comes before anything is stored, so a refused OK leaves the remembered values alone
// and the dialog open.
void TFormChonVaGanTKTam::accept() {
    if (m_tietDien->count() == 0 || m_tietDien->currentIndex() < 0) {
        warnAt(m_tietDien, ThongBaoChuaCoTietDienSan);
        return;
    }
    m_nho.RadChonTheo = cheDo();
    m_nho.CbKieuSan = m_kieuSan->currentIndex();
    m_nho.TietDienSan = m_tietDien->currentIndex();
    QDialog::accept();
}

int TFormChonVaGanTKTam::cheDo() const {
    for (int i = 0; i < 3; ++i)
        if (m_che[i]->isChecked()) return i;
    // The constructor checks one button and the group is exclusive, so this is only a fallback,
    // equal to the default mode.
    return 2;
}
// The kind counts from 1 while the list counts from 0: "Sàn rỗng" at position 1 gives 2. The
// remembered CbKieuSan holds the position, not this number.
int TFormChonVaGanTKTam::kieuSan() const { return m_kieuSan->currentIndex() + 1; }
// The name is empty when the list has no section; after an accepted OK a section is selected.
std::string TFormChonVaGanTKTam::tietDien() const { return ss(m_tietDien->currentText()); }
bool TFormChonVaGanTKTam::chiaLaiTam() const { return m_mesh->isChecked(); }

} // namespace kp::input
