/*
 * Shows the rebar area table in a grid and lets the user filter, add, edit and delete rows. The
 * grid is the only copy the dialog keeps: each filter change reads the table again, and editing or
 * deleting takes its data back from the cell texts. Adding and editing go through a second dialog,
 * then write to the database and reload, while deleting removes just the one grid row.
 */
#include "app/reinforcement/ui/TFormTraDienTichThep.h"

#include "app/input/DialogConventions.h"
#include "app/reinforcement/BangTraThep.h"
#include "app/reinforcement/ui/TFormThemSuaBangTraThep.h"
#include "platform/ui/Notifier.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/ThongBao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

namespace {

constexpr int kHangDau = 2; // heading rows above the data rows

// Leaves out the editable flag, so changes can only come through the edit dialog.
QTableWidgetItem* o(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The two heading rows are ordinary grid rows, with the grid's own headers hidden, because a
// heading here spans several columns or rows.
TFormTraDienTichThep::TFormTraDienTichThep(std::string heThongFile, QWidget* parent)
    : QDialog(parent), m_heThong(std::move(heThongFile)) {
    setObjectName("TFormTraDienTichThep");
    setWindowTitle(QStringLiteral("Bảng tra diện tích thép"));

    m_grid = new QTableWidget(kHangDau, 11, this);
    m_grid->setObjectName("Grid");
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(0, 80);
    for (int c = 1; c <= 9; ++c) m_grid->setColumnWidth(c, 60);
    m_grid->setColumnWidth(10, 79);
    const Qt::Alignment giua = Qt::AlignCenter;
    auto dau = [&](int r, int c, const QString& t) {
        QTableWidgetItem* item = o(t, giua);
        // Drops the selectable flag that o() sets, so a heading cell cannot be selected like a
        // data row.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        m_grid->setItem(r, c, item);
    };
    dau(0, 0, QStringLiteral("Đường kính\nɸ mm"));
    // The spans and heading positions use literal rows 0 and 1, so they must be changed together
    // with kHangDau.
    m_grid->setSpan(0, 0, 2, 1);
    dau(0, 1, QStringLiteral("Diện tích mặt cắt ngang - (cm2) - ứng với số thanh"));
    m_grid->setSpan(0, 1, 1, 9);
    dau(0, 10, QStringLiteral("Trọng lượng\n1 mét dài\n(Kg/m)"));
    m_grid->setSpan(0, 10, 2, 1);
    for (int c = 1; c <= 9; ++c) dau(1, c, QString::number(c));
    m_grid->setRowHeight(0, 30);
    m_grid->setRowHeight(1, 30);
    // The columns add up to 80 + 9 × 60 + 79 = 699, so the minimum width becomes 723 and the whole
    // table fits across.
    int w = 0;
    for (int c = 0; c < 11; ++c) w += m_grid->columnWidth(c);
    m_grid->setMinimumWidth(w + 24);
    m_grid->setMinimumHeight(420);

    m_loc = new QComboBox(this);
    m_loc->setObjectName("CbVP");
    // Item 0 means no filter; the text of each other item is parsed as a diameter, so it must stay
    // a plain whole number.
    m_loc->addItems({QStringLiteral("Tất cả"), "6", "7", "8", "9", "10", "12", "14", "16", "18", "20", "22", "25",
                     "28", "30", "32", "36", "40"});
    auto* locLabel = new QLabel(QStringLiteral("Đường kính"), this);
    locLabel->setBuddy(m_loc);

    auto nut = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Keeps Enter from pressing one of these buttons, deletion included.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* them = nut("CmdThem", QStringLiteral("&Thêm"));
    QPushButton* sua = nut("CmdSua", QStringLiteral("&Sửa"));
    QPushButton* xoa = nut("CmdXoa", QStringLiteral("&Xóa"));
    QPushButton* dong = nut("BtnOK", QStringLiteral("Đóng"));
    connect(them, &QPushButton::clicked, this, [this] { CmdThemClick(); });
    connect(sua, &QPushButton::clicked, this, [this] { CmdSuaClick(); });
    connect(xoa, &QPushButton::clicked, this, [this] { CmdXoaClick(); });
    connect(dong, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the items were added, so filling the list does not trigger a read; showEvent
    // makes the first one.
    connect(m_loc, &QComboBox::currentIndexChanged, this, [this] { CbVPChange(); });

    auto* hang = new QHBoxLayout;
    hang->addWidget(locLabel);
    hang->addWidget(m_loc);
    hang->addStretch(1);
    hang->addWidget(them);
    hang->addWidget(sua);
    hang->addWidget(xoa);
    hang->addWidget(dong);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grid, 1);
    l->addLayout(hang);
}

void TFormTraDienTichThep::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_daHien) return;
    m_daHien = true;
    CbVPChange();
}

// Reads before touching the grid: if that fails, the message appears and the previous rows stay.
void TFormTraDienTichThep::CbVPChange() {
    std::optional<int> loc;
    if (m_loc->currentIndex() > 0) loc = m_loc->currentText().toInt();
    std::vector<DongTraThep> rows;
    std::string loi;
    if (!docBangTraThep(m_heThong, loc, rows, loi)) {
        ThongBao(loi);
        return;
    }
    // Shrinking drops surplus rows of the previous filter; 17 rows read give 19 grid rows.
    // setItem() below replaces and frees the old cells.
    m_grid->setRowCount(kHangDau + static_cast<int>(rows.size()));
    const Qt::Alignment phai = Qt::AlignRight | Qt::AlignVCenter;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = kHangDau + static_cast<int>(i);
        const DongTraThep& d = rows[i];
        m_grid->setItem(r, 0, o(QString::number(d.DuongKinh), Qt::AlignCenter));
        for (int c = 0; c < 9; ++c) {
            const double v = d.DT[static_cast<std::size_t>(c)];
            // DT[0], the area of one bar, goes to column 1 and DT[8] to column 9. A missing area
            // becomes an empty cell, which the edit dialog then receives as empty text.
            m_grid->setItem(r, c + 1, o(v == DienTichThieu ? QString() : QString::fromStdString(formatNumber(v)), phai));
        }
        m_grid->setItem(r, 10, o(QString::fromStdString(formatNumber(d.TrongLuong)), phai));
    }
}

// Returns a grid row, not an index into the table data: the first data row is 2. Having no current
// cell, or one in the headings, gives -1, which callers treat as nothing to do.
int TFormTraDienTichThep::hangChon() const {
    const int r = m_grid->currentRow();
    return r >= kHangDau && r < m_grid->rowCount() ? r : -1;
}

void TFormTraDienTichThep::CmdThemClick() {
    TFormThemSuaBangTraThep d(m_heThong, std::nullopt, std::nullopt, this);
    if (d.exec() != QDialog::Accepted) return;
    std::string loi;
    if (!themDongTraThep(m_heThong, d.ketQua(), loi)) ThongBao(loi);
    // Reloads even after a failed write, so the grid shows what the table really holds under the
    // current filter.
    CbVPChange();
}

void TFormTraDienTichThep::CmdSuaClick() {
    const int r = hangChon();
    if (r < 0) return;
    std::array<QString, 11> t;
    for (int c = 0; c < 11; ++c) t[static_cast<std::size_t>(c)] = m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString();
    // The old diameter is the row's key. It is kept apart because the user may change the
    // diameter: the dialog needs it to skip the row itself in the duplicate test, and the update
    // needs it to find the row.
    const int cu = t[0].toInt();
    TFormThemSuaBangTraThep d(m_heThong, t, cu, this);
    if (d.exec() != QDialog::Accepted) return;
    std::string loi;
    if (!suaDongTraThep(m_heThong, cu, d.ketQua(), loi)) ThongBao(loi);
    CbVPChange();
}

// Asks first, and removes the grid row only after the database deletion succeeded, so a failure
// leaves the row visible. No reload is needed, as the other rows are unchanged.
void TFormTraDienTichThep::CmdXoaClick() {
    const int r = hangChon();
    if (r < 0) return;
    if (ui::notifier().question(kThongBao, "Bạn thật sự muốn xóa thép này?", ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    const double duongKinh = m_grid->item(r, 0) ? m_grid->item(r, 0)->text().toDouble() : 0;
    std::string loi;
    if (!xoaDongTraThep(m_heThong, duongKinh, loi)) return ThongBao(loi);
    m_grid->removeRow(r);
}

} // namespace kp
