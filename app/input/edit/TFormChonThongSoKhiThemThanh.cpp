// The new-member parameters window.

#include "app/input/edit/TFormChonThongSoKhiThemThanh.h"

#include "app/input/DialogConventions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kp::input {

// A tool window without an OK button that feeds the section and station count of the next members
// into the shared ThongSoThanhMoi. Showing it refills the section list from the model, restores
// the remembered choices and applies them at once. After that each change of a box goes straight
// to the shared defaults through CbTietDienChange and CbMCChange. Closing it applies the boxes
// once more and stores the list position and the count for the next showing.
TFormChonThongSoKhiThemThanh::TFormChonThongSoKhiThemThanh(const Model& model, ThongSoThanhMoi& thamSo,
                                                           TDLFormChonThongSoKhiThemThanh& nho, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      m_model(model), m_thamSo(thamSo), m_nho(nho) {
    setObjectName("TFormChonThongSoKhiThemThanh");
    setWindowTitle(QStringLiteral("Thông số thanh"));
    auto* g = new QGridLayout;
    // These fields are disabled because they only report properties of the chosen section;
    // CbTietDienChange fills them.
    auto chiDoc = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEnabled(false);
        return e;
    };
    m_dangThanh = chiDoc("TxtDangThanh");
    m_ktk = chiDoc("TxtKTK");
    m_loaiVL = chiDoc("TxtLoaiVL");
    m_tietDien = new QComboBox(this);
    m_tietDien->setObjectName("CbTietDien");
    m_mc = new QComboBox(this);
    m_mc->setObjectName("CbMC");
    m_mc->setEditable(true);
    m_mc->setInsertPolicy(QComboBox::NoInsert);
    // The entries 2 to 10 are suggestions: the box is editable, and CbMCChange takes any whole
    // number from 0 to MaxReportStations.
    for (int i = 2; i <= 10; ++i) m_mc->addItem(QString::number(i));
    attachKeyFilter(m_mc, filterChiNhapSoNguyen());
    int r = 0;
    for (auto [chu, w] : {std::pair<const char*, QWidget*>{"Dạng thanh", m_dangThanh},
                          {"Kiểu thiết kế", m_ktk},
                          {"Loại vật liệu", m_loaiVL},
                          {"Tiết diện", m_tietDien},
                          {"Số mặt cắt", m_mc}}) {
        g->addWidget(new QLabel(QString::fromUtf8(chu), this), r, 0);
        g->addWidget(w, r++, 1);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    for (const char* s : {"Lưu ý:", "- Kết thúc thêm một thanh bấm chuột phải", "- Kết thúc lệnh thêm thanh bấm phím Esc"})
        v->addWidget(new QLabel(QString::fromUtf8(s), this));
    v->setSizeConstraint(QLayout::SetFixedSize);
    // Clearing and refilling the list also fires this signal; without the flag the first section
    // added would overwrite the current choice during a refill.
    connect(m_tietDien, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_napLai) CbTietDienChange();
    });
    connect(m_mc, &QComboBox::editTextChanged, this, [this] { CbMCChange(); });
    // The window has no OK: a negative count (the box takes a typed minus) or one above what the member table
    // keeps (one byte) is refused when its editing ends, naming the box, and the box shows the count in
    // effect again.
    connect(m_mc->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        int n = 0;
        // Text that is no whole number is left alone here, and a count within range was already
        // applied while it was typed.
        if (!readWholeNumber(m_mc->currentText(), n) || (n >= 0 && n <= MaxReportStations)) return;
        // The box is restored before the message appears. This runs CbMCChange again, but with the
        // count already in effect, so nothing changes.
        m_mc->setEditText(QString::number(m_thamSo.SoMatCatThanhMoi));
        if (n < 0)
            requireNotNegative(m_mc, n);
        else
            warnAt(m_mc, tenTruong(m_mc) + " phải từ 0 đến " + std::to_string(MaxReportStations));
    });
}

void TFormChonThongSoKhiThemThanh::showEvent(QShowEvent* e) {
    m_napLai = true;
    m_tietDien->clear();
    for (const TTietDien& t : m_model.DsTietDien) m_tietDien->addItem(qs(t.TenTietDien));
    if (m_tietDien->count() > 0) {
        // The section list may have shrunk since the position was remembered, so a position
        // outside it falls back to the first section.
        const int p = m_nho.ThemThanhViTriTD;
        m_tietDien->setCurrentIndex(p >= 0 && p < m_tietDien->count() ? p : 0);
    }
    m_napLai = false;
    m_mc->setEditText(QString::number(m_nho.ThemThanhSoMC));
    CbMCChange(); // the shown count applies at once
    // Called by hand because the signals were muted during the refill.
    CbTietDienChange();
    QWidget::showEvent(e);
}

void TFormChonThongSoKhiThemThanh::CbTietDienChange() {
    const int i = m_tietDien->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_model.DsTietDien.size())) return;
    const TTietDien& td = m_model.DsTietDien[i];
    m_thamSo.TietDienThanhMoi = td.TenTietDien;
    const QString ktk = qs(td.Kieuthietke);
    // The section names its design type; the type is looked up without regard to case to tell beam
    // ("DAM") from column.
    for (const TKieuThietKe& k : m_model.DsKieuThietKe) {
        if (qs(k.TenTK).compare(ktk, Qt::CaseInsensitive) != 0) continue;
        m_dangThanh->setText(k.KieuTK == "DAM" ? QStringLiteral("Dầm") : QStringLiteral("Cột"));
        break;
    }
    m_ktk->setText(ktk);
    m_loaiVL->setText(qs(td.LoaiVatLieu));
}

// An emptied box, a negative count, or a count past what the member table keeps, keep the previous count.
void TFormChonThongSoKhiThemThanh::CbMCChange() {
    int n = 0;
    if (readWholeNumber(m_mc->currentText(), n) && n >= 0 && n <= MaxReportStations) m_thamSo.SoMatCatThanhMoi = n;
}

void TFormChonThongSoKhiThemThanh::closeEvent(QCloseEvent* e) {
    m_thamSo.TietDienThanhMoi = ss(m_tietDien->currentText());
    // Must come before the count is remembered below, so that the last valid text of the box is
    // what gets stored.
    CbMCChange();
    m_nho.ThemThanhViTriTD = m_tietDien->currentIndex();
    m_nho.ThemThanhSoMC = m_thamSo.SoMatCatThanhMoi;
    QWidget::closeEvent(e);
}

} // namespace kp::input
