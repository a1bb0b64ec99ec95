/*
 * Lets the user choose several entries from a list and say whether to select or deselect what they
 * stand for. The base class builds the widgets and reads the choice back, while the two derived
 * dialogs restore the remembered position and direction on opening and store them on OK. The
 * remembered structures are held by reference, so they must outlive the dialog. Nothing is
 * selected in the model here; the caller reads chosen() and chon() afterwards.
 */
#include "app/input/display/TFormChonTD.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kp::input {

ChonDanhSachDialog::ChonDanhSachDialog(const char* name, const QString& caption, const std::vector<MucChon>& entries,
                                       bool sorted, const HelpOpener& help, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    m_list = new QListWidget;
    m_list->setObjectName("ListBox1");
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const MucChon& e : entries) {
        auto* item = new QListWidgetItem(qs(e.text));
        // The index travels with the item, so it stays right when sorting moves the row.
        item->setData(Qt::UserRole, e.index);
        m_list->addItem(item);
    }
    if (sorted) m_list->sortItems();
    m_chon = new QRadioButton("Chọn");
    m_chon->setObjectName("Rd_chon");
    m_chon->setChecked(true);
    m_boChon = new QRadioButton("Bỏ chọn");
    m_boChon->setObjectName("Rd_BoChon");
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_chon);
    radios->addWidget(m_boChon);
    radios->addStretch();
    const DialogButtons b = makeButtons(this, "Cmddongy", "BitBtn1", "Cmdtrogiup", "MenuChon.htm", help);
    // The lambda calls the virtual method at click time, when the derived object is complete, so
    // the derived version runs. A double click on an entry takes the same path.
    connect(b.ok, &QPushButton::clicked, this, [this] { CmddongyClick(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { CmddongyClick(); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(m_list, 1);
    main->addLayout(radios);
    main->addLayout(b.row);
    resize(360, 320);
}

std::vector<int> ChonDanhSachDialog::chosen() const {
    std::vector<int> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected()) out.push_back(m_list->item(i)->data(Qt::UserRole).toInt());
    return out;
}

bool ChonDanhSachDialog::chon() const { return m_chon->isChecked(); }

void ChonDanhSachDialog::chonViTri(int viTri) {
    if (m_list->count() == 0) return;
    if (viTri < 0 || viTri >= m_list->count()) viTri = 0;
    // ClearAndSelect leaves exactly this one row selected, although the list allows several.
    m_list->setCurrentRow(viTri, QItemSelectionModel::ClearAndSelect);
}

// currentRow() is -1 when no row is current; 0 is stored instead, so the remembered position is
// never negative.
int ChonDanhSachDialog::viTriHienTai() const { return m_list->currentRow() < 0 ? 0 : m_list->currentRow(); }

namespace {
QString tieuDe(KieuChonTD k) {
    switch (k) {
    case KieuChonTD::TietDienThanh: return "Chọn (bỏ chọn) thanh theo tiết diện";
    case KieuChonTD::TietDienSan: return "Chọn (bỏ chọn) sàn theo tiết diện";
    case KieuChonTD::KieuSan: break;
    }
    return "Chọn (bỏ chọn) sàn theo kiểu sàn";
}
} // namespace

TFormChonTD::TFormChonTD(KieuChonTD kieu, const std::vector<MucChon>& entries, TDLFormChonTD& nho,
                         const HelpOpener& help, QWidget* parent)
    : ChonDanhSachDialog("TFormChonTD", tieuDe(kieu), entries, true, help, parent), m_kieu(kieu), m_nho(nho) {
    (nho.Chon ? m_chon : m_boChon)->setChecked(true);
    // Each kind remembers its own position: kinds 1 to 3 use slots 0 to 2. The position counts
    // rows of the sorted list, not definition indices, so it may point to another entry once names
    // change.
    chonViTri(nho.ViTri[static_cast<size_t>(static_cast<int>(kieu) - 1)]);
}

// The remembered values are written before accept() and nowhere else in this class, so leaving the
// dialog without OK keeps the earlier ones.
void TFormChonTD::CmddongyClick() {
    m_nho.Chon = m_chon->isChecked();
    m_nho.ViTri[static_cast<size_t>(static_cast<int>(m_kieu) - 1)] = viTriHienTai();
    accept();
}

TFormChonTK::TFormChonTK(const std::vector<MucChon>& entries, TDLFormChonTK& nho, const HelpOpener& help,
                         QWidget* parent)
    : ChonDanhSachDialog("TFormChonTK", "Chọn(bỏ chọn) thanh theo kiểu thiết kế", entries, false, help, parent),
      m_nho(nho) {
    // This list is not sorted, so the remembered position follows the order of the entries passed
    // in.
    chonViTri(nho.ListBox1);
    (nho.Rd_chon ? m_chon : m_boChon)->setChecked(true);
}

void TFormChonTK::CmddongyClick() {
    m_nho.ListBox1 = viTriHienTai();
    m_nho.Rd_chon = m_chon->isChecked();
    accept();
}

} // namespace kp::input
