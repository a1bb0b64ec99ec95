/*
 * Edits a list of load cases through SuaDsTruongHopTai, which checks and makes every change; the
 * dialog itself holds only the typed fields, the grid and the current case's index. After a change
 * Capnhatds refills the grid from the list and chonDong puts the selection back, in that order,
 * because the row must exist before it can be selected. Grid row r stands for case r throughout.
 * The button handlers keep m_hienHanh in step with the row they work on, and accept settles its
 * final value.
 */
#include "app/input/loads/TFormDNTHTai.h"
#include "shared/util/ThongBao.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/util/InputLimits.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TTruonghoptai.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// `i` must be a valid position in KieuTaiTrong; it is not checked here.
QString kieuCaption(int i) { return qs(std::string(KieuTaiTrong[static_cast<std::size_t>(i)].Ten)); }

} // namespace

TFormDNTHTai::TFormDNTHTai(SuaDsTruongHopTai& sua, int hienHanh, QWidget* parent)
    : QDialog(parent), m_sua(sua), m_hienHanh(hienHanh) {
    setObjectName("TFormDNTHTai");
    setWindowTitle(QStringLiteral("Định nghĩa trường hợp tải"));

    m_ten = new QLineEdit(this);
    m_ten->setObjectName("TxtTenTai");
    attachKeyFilter(m_ten, filterLocKyTuTen());
    m_kieu = new QComboBox(this);
    m_kieu->setObjectName("CboKieuTai");
    // Box positions equal positions in KieuTaiTrong: CmdThemClick and CmdSuaClick turn the chosen
    // index back into a code with it, so the items must stay unsorted and complete. The first item
    // becomes current by itself, and since the change signal is connected further down, the
    // starting factor below is not overwritten.
    for (std::size_t i = 0; i < KieuTaiTrong.size(); ++i) m_kieu->addItem(kieuCaption(static_cast<int>(i)));
    m_heSo = new QLineEdit(QStringLiteral("1.10"), this);
    m_heSo->setObjectName("TxtHesoTL");
    setupNumberBox(m_heSo, 2, false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Tên trường hợp tải"), this), 0, 0);
    fields->addWidget(m_ten, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Kiểu tải"), this), 1, 0);
    fields->addWidget(m_kieu, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Hệ số trọng lượng bản thân"), this), 2, 0);
    fields->addWidget(m_heSo, 2, 1);

    auto* group = new QGroupBox(QStringLiteral("Danh sách trường hợp tải"), this);
    m_grid = new QTableWidget(0, 4, group);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("STT"), QStringLiteral("Tên TH Tải"), QStringLiteral("Kiểu tải"),
                                       QStringLiteral("Hs.TL bản thân")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 40);
    m_grid->setColumnWidth(1, 150);
    m_grid->setColumnWidth(2, 110);
    m_grid->setMinimumSize(440, 200);
    auto* gl = new QVBoxLayout(group);
    gl->addWidget(m_grid);

    auto* them = new QPushButton(QStringLiteral("&Thêm"), this);
    them->setObjectName("CmdThem");
    auto* sua2 = new QPushButton(QStringLiteral("&Sửa"), this);
    sua2->setObjectName("CmdSua");
    m_xoa = new QPushButton(QStringLiteral("&Xóa"), this);
    m_xoa->setObjectName("CmdXoa");
    // Without this, Enter could press one of the list buttons instead of confirming the dialog.
    for (QPushButton* b : {them, sua2, m_xoa}) b->setAutoDefault(false);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(them);
    listButtons->addWidget(sua2);
    listButtons->addWidget(m_xoa);
    listButtons->addStretch(1);

    const DialogButtons b = makeButtons(this, "Cmddongy", "CmdHuy", "Cmdtrogiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormDNTHTai::accept);
    connect(them, &QPushButton::clicked, this, &TFormDNTHTai::CmdThemClick);
    connect(sua2, &QPushButton::clicked, this, &TFormDNTHTai::CmdSuaClick);
    connect(m_xoa, &QPushButton::clicked, this, &TFormDNTHTai::CmdXoaClick);
    // Only a mouse click on a cell fills the fields. Selecting a row from code, as the constructor
    // and chonDong do, does not, so the text typed by the user stays after an add or an edit.
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { GridClick(); });
    connect(m_kieu, &QComboBox::currentIndexChanged, this, &TFormDNTHTai::CboKieuTaiChange);

    auto* middle = new QHBoxLayout;
    middle->addWidget(group, 1);
    middle->addLayout(listButtons);
    auto* top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addLayout(middle);
    top->addLayout(b.row);

    Capnhatds();
    AnHienXoa();
    const int n = static_cast<int>(m_sua.ds().size());
    // An index outside the list selects the first row instead; m_hienHanh itself is left alone
    // here and corrected at the latest by accept.
    if (m_hienHanh >= 0 && m_hienHanh < n) {
        m_grid->selectRow(m_hienHanh);
    } else if (n > 0) {
        m_grid->selectRow(0);
    }
    m_ten->setFocus();
}

// The grid is numbered from 1 but indexed from 0: case 0 shows "1". The kind column shows the
// stored code, not the caption of the kind box.
void TFormDNTHTai::Capnhatds() {
    const auto& ds = m_sua.ds();
    m_grid->setRowCount(static_cast<int>(ds.size()));
    for (int r = 0; r < static_cast<int>(ds.size()); ++r) {
        const TTruonghoptai& c = ds[static_cast<std::size_t>(r)];
        m_grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        m_grid->setItem(r, 1, new QTableWidgetItem(qs(c.Tentai)));
        m_grid->setItem(r, 2, new QTableWidgetItem(qs(c.Kieutai)));
        m_grid->setItem(r, 3, new QTableWidgetItem(numberText(c.HesoTLBT)));
    }
}

// The list may not lose its last case through this dialog, so deleting needs at least two. Call it
// after each change in the number of cases.
void TFormDNTHTai::AnHienXoa() { m_xoa->setEnabled(m_sua.ds().size() >= 2); }

// The selected row wins over the current cell's row, which serves when nothing is selected.
// Returns -1 when neither is a row of the list, so a result of 0 or more can index ds() directly.
int TFormDNTHTai::dongChon() const {
    const int r = m_grid->currentRow();
    const auto sel = m_grid->selectionModel()->selectedRows();
    const int row = sel.isEmpty() ? r : sel.first().row();
    return row >= 0 && row < static_cast<int>(m_sua.ds().size()) ? row : -1;
}

void TFormDNTHTai::chonDong(int row) {
    m_grid->selectRow(row);
    m_grid->setCurrentCell(row, 1);
}

// Loads the clicked case into the fields for editing and makes it the current case.
void TFormDNTHTai::GridClick() {
    const int k = dongChon();
    if (k < 0) return;
    m_hienHanh = k;
    const TTruonghoptai& c = m_sua.ds()[static_cast<std::size_t>(k)];
    m_ten->setText(qs(c.Tentai));
    // Showing a case's kind is no change of kind: its factor is shown as stored.
    const QSignalBlocker block(m_kieu);
    for (std::size_t i = 0; i < KieuTaiTrong.size(); ++i) {
        // A code outside the twelve leaves the kind box where it was.
        if (c.Kieutai == KieuTaiTrong[i].Ma) m_kieu->setCurrentIndex(static_cast<int>(i));
    }
    m_heSo->setText(numberText(c.HesoTLBT));
}

// A newly chosen kind replaces the factor, also one typed before: 1.1 for the first kind, 0 for
// the others. The user can still change it afterwards.
void TFormDNTHTai::CboKieuTaiChange(int index) {
    m_heSo->setText(index == 0 ? QStringLiteral("1.1") : QStringLiteral("0"));
}

// The row -1 passed to the check stands for a case not yet in the list; CmdSuaClick passes the row
// being edited.
void TFormDNTHTai::CmdThemClick() {
    double heSo = 0;
    const std::string ten = ss(m_ten->text());
    const std::string msg = m_sua.kiemTra(-1, ten, ss(m_heSo->text()), heSo);
    if (!msg.empty()) {
        // The message text alone tells which field is at fault: one that begins with "Hãy nhập hệ
        // số", or equals GiaTriNhapLoi, points at the factor, any other at the name. Rewording the
        // messages of kiemTra means changing this test here and in CmdSuaClick.
        const bool heSoLoi = msg.rfind("Hãy nhập hệ số", 0) == 0 || msg == GiaTriNhapLoi;
        warnAt(heSoLoi ? m_heSo : m_ten, msg, !heSoLoi);
        return;
    }
    // Read again with its range: a case's weight counts 0 to MaxLoadFactor times.
    if (!readInRange(m_heSo, 0, MaxLoadFactor, "", heSo)) return;
    // The returned index is the new case's row, selected once the grid has been refilled.
    const int k = m_sua.them(ten, std::string(KieuTaiTrong[static_cast<std::size_t>(m_kieu->currentIndex())].Ma), heSo);
    Capnhatds();
    AnHienXoa();
    chonDong(k);
    m_hienHanh = k;
}

void TFormDNTHTai::CmdSuaClick() {
    const int k = dongChon();
    if (k < 0) return;
    // Set before the checks, so the row becomes the current case even when the edit is refused.
    m_hienHanh = k;
    double heSo = 0;
    const std::string ten = ss(m_ten->text());
    const std::string msg = m_sua.kiemTra(k, ten, ss(m_heSo->text()), heSo);
    if (!msg.empty()) {
        const bool heSoLoi = msg.rfind("Hãy nhập hệ số", 0) == 0 || msg == GiaTriNhapLoi;
        warnAt(heSoLoi ? m_heSo : m_ten, msg, !heSoLoi);
        return;
    }
    // Read again with its range: a case's weight counts 0 to MaxLoadFactor times.
    if (!readInRange(m_heSo, 0, MaxLoadFactor, "", heSo)) return;
    // The number of cases stays the same, so the delete button needs no update here.
    m_sua.sua(k, ten, std::string(KieuTaiTrong[static_cast<std::size_t>(m_kieu->currentIndex())].Ma), heSo);
    Capnhatds();
    chonDong(k);
}

void TFormDNTHTai::CmdXoaClick() {
    const int k = dongChon();
    // Repeats the rule of AnHienXoa, since this method is public and can be called without the
    // button.
    if (k < 0 || m_sua.ds().size() < 2) return;
    m_hienHanh = k;
    if (ui::notifier().question(kThongBao, "Bạn có chắc muốn xóa trường hợp tải này?", ui::Buttons::YesNo) !=
        ui::Answer::Yes)
        return;
    m_sua.xoa(k);
    // The case above the deleted one becomes current: deleting row 2 selects row 1, and deleting
    // row 0 selects the case that moved up into row 0.
    m_hienHanh = k > 0 ? k - 1 : 0;
    Capnhatds();
    AnHienXoa();
    chonDong(m_hienHanh);
}

// Only the selected row is read here; text typed in the fields without pressing add or edit is
// dropped.
void TFormDNTHTai::accept() {
    const int k = dongChon();
    const int n = static_cast<int>(m_sua.ds().size());
    if (k >= 0) {
        m_hienHanh = k;
    } else if (n > 0) {
        m_hienHanh = n - 1;
    }
    // After the branches above this can only apply to an empty list, where the index becomes 0
    // although no case has it.
    if (m_hienHanh >= n) m_hienHanh = n > 0 ? n - 1 : 0;
    QDialog::accept();
}

} // namespace kp::input
