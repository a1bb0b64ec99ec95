/*
 * Builds and runs the dialog that turns load cases into combinations: the upper table holds a
 * tick, a kind and four factors per case, the lower one shows the working list DsToHop2. Choosing
 * a kind, from the menu or by default, fills the factor cells; generating reads the table back as
 * text and hands the rows to taoToHop. Generating, adding, editing, deleting and importing go
 * through lamMoi, which redraws the lower table, then the select-all box and the reported count.
 * Both tables share m_dangNap, which must be set while code fills cells or ticks, so that the
 * itemChanged handlers do not take the change for a click.
 */
#include "app/input/loads/TFormSolieutohop.h"

#include "app/input/LengthBounds.h"
#include "app/input/loads/TFormNhaptructiepTH.h"
#include "app/input/loads/TFormThemtohoptuSapEtab.h"
#include "app/input/loads/ThanhPhanToHop.h"
#include "app/input/loads/ToHopTuDong.h"
#include "platform/ui/Notifier.h"
#include "shared/model/TaiTrongToHop.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

namespace {

// Object names of the menu actions. The constructor pairs name i with the caption of
// KieuToHopMacDinh[i], and i is also the kind handed to chonKieu, so both lists must keep the same
// order.
const char* const PopupItems[12] = {"tbTinhTai",   "tbHoattai1",  "tbHoattai2", "tbGioPXCong",
                                    "tbGioPXTru",  "tbGioPYCong", "tbGioPYTru", "tbGioDongX",
                                    "tbGioDongY",  "tbDDX",       "tbDDY",      "tbKhongTH"};

// A cell with a check box. It lacks ItemIsEditable, so a double click or a key press cannot open a
// text editor in the tick column.
QTableWidgetItem* tickItem(bool on) {
    auto* it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return it;
}

// A text cell that can be selected but not typed into, although Grid2 lets edits start by double
// click or key. setText from code still works on it.
QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

// Turns the caption in a kind cell back into its index in KieuToHopMacDinh, -1 for an empty or
// unknown text. The table stores no index, so the captions must differ from each other: of two
// equal ones the first would win.
int kieuTheoCaption(const QString& caption) {
    for (std::size_t i = 0; i < KieuToHopMacDinh.size(); ++i)
        if (caption == qs(KieuToHopMacDinh[i].ten)) return static_cast<int>(i);
    return -1;
}

} // namespace

// The signals are connected before the tables are filled at the end, which is why lamMoi and
// LoaddataBangTHTD set m_dangNap themselves. The project, its model and the window hooks are held
// by reference and must outlive the dialog; the database path and the help opener are copied.
TFormSolieutohop::TFormSolieutohop(ProjectTables& project, const std::string& tepCSDL, const HelpOpener& help,
                                   CuaSoChinhToHop& cuaSo, QWidget* parent)
    : QDialog(parent), m_p(project), m_model(project.model), m_tepCSDL(tepCSDL), m_help(help), m_cuaSo(cuaSo) {
    setObjectName("TFormSolieutohop");
    setWindowTitle(QStringLiteral("Tổ hợp tải trọng"));

    // Upper half: the load cases with their kinds and factors.
    auto* upper = new QGroupBox(this);
    auto* label = new QLabel(QStringLiteral("Tự động tạo các tổ hợp theo TCVN 2737"), upper);
    label->setObjectName("Label1");
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    m_grid2 = new QTableWidget(0, 7, upper);
    m_grid2->setObjectName("Grid2");
    m_grid2->setHorizontalHeaderLabels({QStringLiteral("Chọn"), QStringLiteral("Tên trường hợp tải"),
                                        QStringLiteral("Kiểu tải trọng"), QStringLiteral("THCB 1"),
                                        QStringLiteral("THCB 2"), QStringLiteral("THCB 3"), QStringLiteral("THCB 4")});
    m_grid2->verticalHeader()->setVisible(false);
    m_grid2->setColumnWidth(0, 45);
    m_grid2->setColumnWidth(1, 150);
    m_grid2->setColumnWidth(2, 120);
    for (int c = 3; c < 7; ++c) m_grid2->setColumnWidth(c, 60);
    m_grid2->setMinimumSize(640, 160);
    // Editing is open for the grid as a whole, but only the factor cells made by SetHSTH keep Qt's
    // default editable flag. Ticks, names and kinds come from tickItem and readOnlyItem.
    m_grid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_all1 = new QCheckBox(QStringLiteral("Chọn tất cả"), upper);
    m_all1->setObjectName("ChkCheckAll1");
    auto* macDinh = new QPushButton(QStringLiteral("Mặc định"), upper);
    macDinh->setObjectName("BtnMacdinh");
    auto* tao = new QPushButton(QStringLiteral("Tạo tổ hợp"), upper);
    tao->setObjectName("BtnTaoToHop");
    m_doiChieu = new QCheckBox(QStringLiteral("Tự tạo tổ hợp gió đổi chiều"), upper);
    m_doiChieu->setObjectName("ChkDoichieu");
    m_doiChieu->setVisible(false);
    auto* ur = new QHBoxLayout;
    ur->addWidget(m_all1);
    ur->addWidget(m_doiChieu);
    ur->addStretch(1);
    ur->addWidget(macDinh);
    ur->addWidget(tao);
    auto* ul = new QVBoxLayout(upper);
    ul->addWidget(label);
    ul->addWidget(m_grid2);
    ul->addLayout(ur);

    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupKTT");
    // Each action captures its own i by value, so a click hands chonKieu the kind whose caption it
    // shows. A checkable action flips its own tick when clicked; RefreshCheckPopup then restores
    // the single tick.
    for (int i = 0; i < 12; ++i) {
        QAction* a = m_popup->addAction(qs(KieuToHopMacDinh[static_cast<std::size_t>(i)].ten));
        a->setObjectName(PopupItems[i]);
        a->setCheckable(true);
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] { chonKieu(i); });
    }

    // Lower half: the combinations.
    auto* lower = new QGroupBox(this);
    m_grid = new QTableWidget(0, 3, lower);
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Chọn"), QStringLiteral("Tên tổ hợp"), QStringLiteral("Thành phần")});
    m_grid->verticalHeader()->setVisible(false);
    // Text editing is off for the whole list. The ticks still answer to clicks, since they depend
    // on ItemIsUserCheckable and not on an edit trigger.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 45);
    m_grid->setColumnWidth(1, 100);
    m_grid->setMinimumSize(520, 200);
    m_all = new QCheckBox(QStringLiteral("Chọn tất cả"), lower);
    m_all->setObjectName("ChkCheckAll");
    m_all->setChecked(true);
    m_them = new QPushButton(QStringLiteral("&Thêm"), lower);
    m_them->setObjectName("CmdThem");
    m_sua = new QPushButton(QStringLiteral("&Sửa"), lower);
    m_sua->setObjectName("CmdSua");
    m_xoa = new QPushButton(QStringLiteral("&Xóa"), lower);
    m_xoa->setObjectName("CmdXoa");
    m_xoaTatCa = new QPushButton(QStringLiteral("Xóa tất cả"), lower);
    m_xoaTatCa->setObjectName("CmdXoatatca");
    auto* sap = new QPushButton(QStringLiteral("Từ Sap/Etab"), lower);
    sap->setObjectName("CmdThemtusapetab");
    auto* lb = new QVBoxLayout;
    // Push buttons in a QDialog are auto-default, so Enter could press one of these, even a
    // delete. This loop and the one below switch that off.
    for (QPushButton* b : {m_them, m_sua, m_xoa, m_xoaTatCa, sap}) {
        b->setAutoDefault(false);
        lb->addWidget(b);
    }
    for (QPushButton* b : {macDinh, tao}) b->setAutoDefault(false);
    lb->addStretch(1);
    auto* lgrid = new QVBoxLayout;
    lgrid->addWidget(m_grid);
    lgrid->addWidget(m_all);
    auto* ll = new QHBoxLayout(lower);
    ll->addLayout(lgrid, 1);
    ll->addLayout(lb);

    const DialogButtons b = makeButtons(this, "BtnDongy", "BitBtn2", "Cmdtrogiup", "Menutohop.htm", help);
    connect(b.ok, &QPushButton::clicked, this, &TFormSolieutohop::accept);
    connect(macDinh, &QPushButton::clicked, this, &TFormSolieutohop::BtnMacdinhClick);
    connect(tao, &QPushButton::clicked, this, &TFormSolieutohop::BtnTaoToHopClick);
    connect(m_them, &QPushButton::clicked, this, &TFormSolieutohop::CmdThemClick);
    connect(m_sua, &QPushButton::clicked, this, &TFormSolieutohop::CmdSuaClick);
    connect(m_xoa, &QPushButton::clicked, this, &TFormSolieutohop::CmdXoaClick);
    connect(m_xoaTatCa, &QPushButton::clicked, this, &TFormSolieutohop::CmdXoatatcaClick);
    connect(sap, &QPushButton::clicked, this, &TFormSolieutohop::CmdThemtusapetabClick);
    // The kind cell is read-only, so this menu is how the user changes the kind of a single row.
    connect(m_grid2, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 2) moPopupKTT(row);
    });
    connect(m_grid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_dangNap && it->column() == 0) capNhatCheckAll1();
    });
    // `clicked` comes from the user only and not from setChecked, so capNhatCheckAll1 can set the
    // box without running this. The guard keeps the box from being worked out again after each
    // row, while the ticks are still mixed.
    connect(m_all1, &QCheckBox::clicked, this, [this](bool on) {
        m_dangNap = true;
        for (int r = 0; r < m_grid2->rowCount(); ++r) m_grid2->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_dangNap = false;
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_dangNap || it->column() != 0) return;
        const int r = it->row();
        // An empty list is shown as one blank row that stands for no combination; its tick must
        // not index DsToHop2.
        if (r >= static_cast<int>(m_model.DsToHop2.size())) return;
        if (r == 0) {
            // The long-term combination stays ticked.
            if (it->checkState() != Qt::Checked) {
                // Setting the tick back raises itemChanged again; the guard stops this handler
                // from being entered a second time.
                m_dangNap = true;
                it->setCheckState(Qt::Checked);
                m_dangNap = false;
            }
            return;
        }
        // The tick goes into the working list at once, so accept can take the choices from
        // DsToHop2 without reading the table.
        m_model.DsToHop2[static_cast<std::size_t>(r)].Chon = it->checkState() == Qt::Checked;
        capNhatCheckAll();
    });
    connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
        m_dangNap = true;
        // Starts at 1 because row 0 stays ticked whatever the box says. With only that one
        // combination in the list, capNhatCheckAll ticks the box again after the user clears it.
        for (int r = 1; r < static_cast<int>(m_model.DsToHop2.size()); ++r) {
            m_grid->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            m_model.DsToHop2[static_cast<std::size_t>(r)].Chon = on;
        }
        m_dangNap = false;
        capNhatCheckAll();
    });

    auto* top = new QVBoxLayout(this);
    top->addWidget(upper);
    top->addWidget(lower, 1);
    top->addLayout(b.row);

    batNut(!m_model.DsToHop2.empty());
    lamMoi();
    LoaddataBangTHTD();
}

// Covers the buttons that work on an existing list. They start disabled while DsToHop2 is empty
// and are enabled after a successful generation; generating and the Sap/Etab import are not
// governed by this.
void TFormSolieutohop::batNut(bool on) {
    for (QPushButton* b : {m_them, m_sua, m_xoa, m_xoaTatCa}) b->setEnabled(on);
}

// Writes the default factors of a kind as text, factor c into column 3 + c: heSo[2] lands in
// column 5, "THCB 3". Kind -1 blanks the four cells. setItem deletes the item it replaces, so
// factors typed by hand are lost.
void TFormSolieutohop::SetHSTH(int kieu, int row) {
    for (int c = 0; c < 4; ++c) {
        const QString text = kieu >= 0 ? qs(norvikcsdl::formatFactor(KieuToHopMacDinh[static_cast<std::size_t>(kieu)].heSo[static_cast<std::size_t>(c)]))
                                       : QString();
        m_grid2->setItem(row, 3 + c, new QTableWidgetItem(text));
    }
}

void TFormSolieutohop::LoaddataBangTHTD() {
    // setItem raises itemChanged while later rows still have no items. Without the guard,
    // capNhatCheckAll1 would run on the half-filled table and dereference a null item.
    m_dangNap = true;
    const std::vector<DongTruongHop> rows = dongTheoTruongHop(m_model.DsTruongHopTai2);
    m_grid2->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const DongTruongHop& d = rows[static_cast<std::size_t>(r)];
        m_grid2->setItem(r, 0, tickItem(true));
        QTableWidgetItem* name = readOnlyItem(qs(vietHoaAZ(d.ten)));
        // The cell shows the name in capitals, and UserRole keeps it as written. BtnMacdinhClick
        // and BtnTaoToHopClick read the stored form, since the original letters cannot be
        // recovered from the capitals.
        name->setData(Qt::UserRole, qs(d.ten));
        m_grid2->setItem(r, 1, name);
        m_grid2->setItem(r, 2, readOnlyItem(d.kieu >= 0 ? qs(KieuToHopMacDinh[static_cast<std::size_t>(d.kieu)].ten) : QString()));
        SetHSTH(d.kieu, r);
    }
    m_dangNap = false;
    capNhatCheckAll1();
}

// One unticked row clears the select-all box; a table without rows leaves it ticked. Needs an item
// in column 0 of each row.
void TFormSolieutohop::capNhatCheckAll1() {
    bool all = true;
    for (int r = 0; r < m_grid2->rowCount(); ++r) all = all && m_grid2->item(r, 0)->checkState() == Qt::Checked;
    m_all1->setChecked(all);
}

// Counts from DsToHop2 and not from the table, taking the first combination as on whatever its
// Chon holds. With three combinations and the third off, n is 2 and the box is cleared. An empty
// list gives 0 and a ticked box. The count is reported only if the trangThai2 hook is set.
void TFormSolieutohop::capNhatCheckAll() {
    bool all = true;
    int n = 0;
    for (std::size_t i = 0; i < m_model.DsToHop2.size(); ++i) {
        const bool on = i == 0 || m_model.DsToHop2[i].Chon;
        all = all && on;
        n += on ? 1 : 0;
    }
    m_all->setChecked(all);
    if (m_cuaSo.trangThai2) m_cuaSo.trangThai2(textSoToHop(n));
}

// Makes the items anew from DsToHop2. Call it after a change to the list's size, order or texts,
// since the handlers use the row number as the index into the list.
void TFormSolieutohop::lamMoi() {
    m_dangNap = true;
    const auto& ds = m_model.DsToHop2;
    m_grid->setRowCount(ds.empty() ? 1 : static_cast<int>(ds.size()));
    if (ds.empty()) {
        m_grid->setItem(0, 0, tickItem(false));
        m_grid->setItem(0, 1, readOnlyItem({}));
        m_grid->setItem(0, 2, readOnlyItem({}));
    }
    for (int r = 0; r < static_cast<int>(ds.size()); ++r) {
        const TTohoptaitrong& t = ds[static_cast<std::size_t>(r)];
        m_grid->setItem(r, 0, tickItem(r == 0 || t.Chon));
        m_grid->setItem(r, 1, readOnlyItem(qs(vietHoaAZ(t.Tentohop))));
        m_grid->setItem(r, 2, readOnlyItem(qs(vietHoaAZ(t.Thanhphan))));
    }
    m_dangNap = false;
    capNhatCheckAll();
}

// The actions are in no QActionGroup, so nothing else makes them exclude each other: the single
// tick is kept by setting each one here.
void TFormSolieutohop::RefreshCheckPopup(int kieu) {
    const auto actions = m_popup->actions();
    for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == kieu);
}

// popup() returns at once and the choice arrives later in chonKieu, so the row is kept in
// m_popupRow. The cell's rectangle is in viewport coordinates and must be mapped to the screen for
// the menu to open just below it.
void TFormSolieutohop::moPopupKTT(int row) {
    if (row < 0 || row >= m_grid2->rowCount()) return;
    m_popupRow = row;
    const int kieu = kieuTheoCaption(m_grid2->item(row, 2)->text());
    if (kieu >= 0) RefreshCheckPopup(kieu);
    const QRect cell = m_grid2->visualItemRect(m_grid2->item(row, 2));
    m_popup->popup(m_grid2->viewport()->mapToGlobal(cell.bottomLeft()));
}

// Applies the kind to the row remembered by moPopupKTT. The caption matters beyond display,
// because BtnTaoToHopClick finds the kind through it. The row is checked again because the menu
// outlives the click that opened it.
void TFormSolieutohop::chonKieu(int kieu) {
    if (m_popupRow < 0 || m_popupRow >= m_grid2->rowCount()) return;
    m_grid2->item(m_popupRow, 2)->setText(qs(KieuToHopMacDinh[static_cast<std::size_t>(kieu)].ten));
    SetHSTH(kieu, m_popupRow);
    RefreshCheckPopup(kieu);
    m_grid->setFocus();
}

void TFormSolieutohop::BtnMacdinhClick() {
    // A wind case takes the kind its name or code says; the others their kind by position.
    const auto& ds = m_model.DsTruongHopTai2;
    // Row r is matched with case r of DsTruongHopTai2; a row past its end passes an empty code. A
    // negative answer from kieuMacDinh leaves the row's kind and factors as they are, and ticks
    // are not touched.
    for (int r = 0; r < m_grid2->rowCount(); ++r) {
        const auto k = static_cast<std::size_t>(r);
        const QTableWidgetItem* ten = m_grid2->item(r, 1);
        const int kieu = kieuMacDinh(k, ten ? ss(ten->data(Qt::UserRole).toString()) : std::string(),
                                     k < ds.size() ? ds[k].Kieutai : std::string());
        if (kieu < 0) continue;
        m_grid2->item(r, 2)->setText(qs(KieuToHopMacDinh[static_cast<std::size_t>(kieu)].ten));
        SetHSTH(kieu, r);
    }
}

// Reads the whole table before calling taoToHop, so the first bad factor stops the run with the
// model unchanged. Unticked rows and rows without a kind are passed on too, but their factors are
// not read and cannot block the run; position in `rows` therefore stays the row number.
void TFormSolieutohop::BtnTaoToHopClick() {
    std::vector<DongTruongHop> rows;
    for (int r = 0; r < m_grid2->rowCount(); ++r) {
        DongTruongHop d;
        d.chon = m_grid2->item(r, 0)->checkState() == Qt::Checked;
        d.ten = ss(m_grid2->item(r, 1)->data(Qt::UserRole).toString());
        d.kieu = kieuTheoCaption(m_grid2->item(r, 2)->text());
        if (d.chon && d.kieu >= 0) {
            for (int c = 0; c < 4; ++c) {
                QTableWidgetItem* cell = m_grid2->item(r, 3 + c);
                double& heSo = d.heSo[static_cast<std::size_t>(c)];
                if (!readNumber(cell ? cell->text() : QString(), heSo)) {
                    ThongBao(GiaTriNhapLoi);
                    m_grid2->setCurrentCell(r, 3 + c);
                    m_grid2->setFocus();
                    return;
                }
                // The factors of every combination within one range, as the direct entry takes them.
                if (!cellInRange(m_grid2, r, 3 + c, tenOLuoi(m_grid2, r, 3 + c), heSo, -MaxLoadFactor,
                                 MaxLoadFactor, ""))
                    return;
            }
        }
        rows.push_back(std::move(d));
    }
    std::string ttdh;
    // A returned message means that generation was refused: it is shown, and the list and the
    // buttons stay as they were.
    if (const auto msg = taoToHop(m_model, rows, m_doiChieu->isChecked(), ttdh)) {
        ThongBao(*msg);
        return;
    }
    batNut(true);
    lamMoi();
}

// Gives -1 when no row is current or when the current one is the blank row of an empty list.
// Callers test r < 1, which refuses both -1 and the protected first combination.
int TFormSolieutohop::dongToHopChon() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < static_cast<int>(m_model.DsToHop2.size()) ? r : -1;
}

// The entry dialog writes into m_model itself, so only the display has to be renewed, and a cancel
// needs nothing.
void TFormSolieutohop::CmdThemClick() {
    TFormNhaptructiepTH f(m_model, -1, m_help, this);
    if (f.exec() == QDialog::Accepted) lamMoi();
}

void TFormSolieutohop::CmdSuaClick() {
    const int r = dongToHopChon();
    if (r < 1) return;
    TFormNhaptructiepTH f(m_model, r, m_help, this);
    if (f.exec() == QDialog::Accepted) lamMoi();
    // Selects the combination again after the table was rebuilt, so that a further edit or delete
    // acts on the same one.
    m_grid->selectRow(r);
}

void TFormSolieutohop::CmdXoaClick() {
    const int r = dongToHopChon();
    if (r < 1) return;
    const std::string name = ss(m_grid->item(r, 1)->text());
    if (ui::notifier().question(kThongBao, "Bạn muốn xóa tổ hợp " + name, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The row serves as the list index, which holds only as long as the table mirrors DsToHop2;
    // hence the redraw straight after.
    XoaPhanTuToHop(m_model.DsToHop2, r);
    lamMoi();
}

void TFormSolieutohop::CmdXoatatcaClick() {
    if (m_model.DsToHop2.size() < 2 || m_model.DsToHop2.front().Tentohop.empty()) return;
    if (ui::notifier().question(kThongBao, "Bạn muốn xóa tất cả tổ hợp", ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The size test above makes this a cut and never a growth: only the long-term combination
    // remains.
    m_model.DsToHop2.resize(1);
    lamMoi();
}

void TFormSolieutohop::CmdThemtusapetabClick() {
    TFormThemtohoptuSapEtab f(m_tepCSDL, m_help, this);
    if (f.exec() != QDialog::Accepted) return;
    // The text returned is empty when there is nothing to report. The list is redrawn before the
    // message appears, so the user reads it with the current combinations in view.
    const std::string msg = themToHopTuCSDL(m_model, f.toHopChon(), m_tepCSDL);
    lamMoi();
    if (!msg.empty()) ThongBao(msg);
}

// Passes one flag per combination, in list order, to xacNhanToHop before the dialog closes.
void TFormSolieutohop::accept() {
    std::vector<bool> chon;
    for (const TTohoptaitrong& t : m_model.DsToHop2) chon.push_back(t.Chon);
    xacNhanToHop(m_p, chon, m_cuaSo);
    QDialog::accept();
}

} // namespace kp::input
