/*
 * Builds a list whose last column is a tick and the options placed under the schedule lists. The
 * tick state of the last cell is the truth, and its Y or N text and the popup's two marks are
 * derived from it. A tick set by the user passes through the grid's change signal, which updates
 * the text, tells the caller and then refreshes the marks. Changes made by code block that signal,
 * so they do not reach the caller's row callback, and after adding rows or setting ticks the
 * caller has to refresh the marks with danhDau.
 */
#include "app/reinforcement/ui/LuoiChon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp {

namespace {

QString yn(bool chon) { return chon ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

void LuoiChon::themDong(const QStringList& texts, bool chon) const {
    // Without the block, filling the cells would run the change handler and report a tick that no
    // user made.
    const QSignalBlocker block(grid);
    const int r = grid->rowCount();
    grid->insertRow(r);
    // The last column is kept for the tick. With four columns only the first three texts are used,
    // and when fewer are given the remaining cells get no item, which chu reads as empty text.
    for (int c = 0; c < texts.size() && c < grid->columnCount() - 1; ++c) {
        auto* it = new QTableWidgetItem(texts[c]);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, c, it);
    }
    auto* o = new QTableWidgetItem(yn(chon));
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    o->setCheckState(chon ? Qt::Checked : Qt::Unchecked);
    grid->setItem(r, grid->columnCount() - 1, o);
}

bool LuoiChon::daChon(int row) const {
    const QTableWidgetItem* it = grid->item(row, grid->columnCount() - 1);
    // A missing cell or a row outside the grid counts as not ticked.
    return it && it->checkState() == Qt::Checked;
}

void LuoiChon::datChon(int row, bool chon) const {
    if (QTableWidgetItem* it = grid->item(row, grid->columnCount() - 1)) {
        const QSignalBlocker block(grid);
        it->setCheckState(chon ? Qt::Checked : Qt::Unchecked);
        it->setText(yn(chon));
    }
}

QString LuoiChon::chu(int row, int col) const {
    const QTableWidgetItem* it = grid->item(row, col);
    return it ? it->text() : QString();
}

int LuoiChon::soDong() const { return grid->rowCount(); }

void LuoiChon::danhDau() const {
    int chon = 0;
    for (int r = 0; r < soDong(); ++r) chon += daChon(r) ? 1 : 0;
    // The row count is tested because an empty list has 0 ticks out of 0 rows and would otherwise
    // set both marks. Of three rows, 3 ticks mark the first item, 0 the second, and 1 or 2
    // neither. setChecked does not raise triggered, so setting a mark never ticks rows.
    chonToanBo->setChecked(soDong() > 0 && chon == soDong());
    boToanBo->setChecked(soDong() > 0 && chon == 0);
}

LuoiChon taoLuoiChon(QWidget* owner, const QStringList& headers, std::function<void(bool)> daDoiTatCa,
                     std::function<void(int)> daDoi) {
    LuoiChon l;
    l.grid = new QTableWidget(0, static_cast<int>(headers.size()), owner);
    l.grid->setObjectName("Grid");
    l.grid->setHorizontalHeaderLabels(headers);
    l.grid->verticalHeader()->hide();
    l.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last text column takes the spare width: with four headers that is column 2. At least two
    // headers are therefore needed.
    l.grid->horizontalHeader()->setSectionResizeMode(static_cast<int>(headers.size()) - 2, QHeaderView::Stretch);
    l.popup = new QMenu(owner);
    l.popup->setObjectName("PopupChon");
    l.chonToanBo = l.popup->addAction(QStringLiteral("Chọn toàn bộ"));
    l.chonToanBo->setObjectName("miChonToanBo");
    l.boToanBo = l.popup->addAction(QStringLiteral("Bỏ chọn toàn bộ"));
    l.boToanBo->setObjectName("miBoToanBo");
    for (QAction* a : {l.chonToanBo, l.boToanBo}) a->setCheckable(true);
    // Copies l, which is only a set of pointers, so all copies work on the same widgets; the
    // pointers used must be set before the copy is made. The rows change silently and the caller
    // is told once, not once per row.
    const auto tatCa = [l, daDoiTatCa](bool chon) {
        for (int r = 0; r < l.soDong(); ++r) l.datChon(r, chon);
        if (daDoiTatCa) daDoiTatCa(chon);
        if (l.soDong() > 0) {
            // A click has already flipped the checkable item, so choosing an item that was marked
            // would clear its mark. Both marks are therefore set outright.
            l.chonToanBo->setChecked(chon);
            l.boToanBo->setChecked(!chon);
        } else {
            // With no rows there is nothing to tick, and this takes back the mark the click has
            // just set.
            l.danhDau();
        }
    };
    QObject::connect(l.chonToanBo, &QAction::triggered, owner, [tatCa] { tatCa(true); });
    QObject::connect(l.boToanBo, &QAction::triggered, owner, [tatCa] { tatCa(false); });
    // The same menu on the column heads and on the rows.
    QHeaderView* header = l.grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, owner,
                     [l, header](const QPoint& p) { l.popup->popup(header->mapToGlobal(p)); });
    l.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table reports the position relative to its viewport, below the heads, so it is mapped from
    // there; mapping from the grid would shift the menu up by the height of the heads.
    QObject::connect(l.grid, &QWidget::customContextMenuRequested, owner,
                     [l](const QPoint& p) { l.popup->popup(l.grid->viewport()->mapToGlobal(p)); });
    QObject::connect(l.grid, &QTableWidget::itemChanged, owner, [l, daDoi](QTableWidgetItem* it) {
        if (it->column() != l.grid->columnCount() - 1) return;
        const bool chon = it->checkState() == Qt::Checked;
        {
            // setText raises itemChanged as well, which would call daDoi twice for one tick. The
            // block ends before daDoi, so changes the callback makes are signalled as usual.
            const QSignalBlocker block(l.grid);
            it->setText(yn(chon));
        }
        if (daDoi) daDoi(it->row());
        l.danhDau();
    });
    return l;
}

// The row hangNoiThep has no parent yet, and neither it, the check box nor the group is placed
// here: the caller must add all three to its own layout.
TuyChonThongKe taoTuyChonThongKe(QWidget* owner, const QString& noiThep, input::KeyFilter loc, bool theoLoai,
                                 bool xuatWexa, const QString& chenBV) {
    TuyChonThongKe t;
    auto* nhanCDNT = new QLabel(QStringLiteral("Chiều dài nối thép"), owner);
    t.cbCDNT = new QComboBox(owner);
    t.cbCDNT->setObjectName("CbCDNT");
    t.cbCDNT->setEditable(true);
    for (int d = 15; d <= 50; d += 5)
        t.cbCDNT->addItem(QString::number(d));
    input::attachKeyFilter(t.cbCDNT, std::move(loc));
    // Comes after the items because the first item added to an empty box becomes current and fills
    // the edit. The text need not be in the list: 32 is shown as it is.
    t.cbCDNT->setEditText(noiThep);
    nhanCDNT->setBuddy(t.cbCDNT);
    t.hangNoiThep = new QHBoxLayout;
    t.hangNoiThep->addWidget(nhanCDNT);
    t.hangNoiThep->addWidget(t.cbCDNT);
    t.hangNoiThep->addWidget(new QLabel(QStringLiteral("x D"), owner));
    t.hangNoiThep->addStretch(1);

    t.chkTheoLoai = new QCheckBox(QStringLiteral("Thống kê theo từng loại đường kính"), owner);
    t.chkTheoLoai->setObjectName("ChkTKTheoTungLoai");
    t.chkTheoLoai->setChecked(theoLoai);

    // The output kind has its own button group: choosing it leaves the rest of the dialog as it is.
    t.kieuXuat = new QGroupBox(QStringLiteral("Chọn kiểu xuất bảng thống kê"), owner);
    t.radWexa = new QRadioButton(QStringLiteral("Xuất bảng thống kê sang Wexa"), t.kieuXuat);
    t.radWexa->setObjectName("RadXuatWexa");
    t.radChenBV = new QRadioButton(chenBV, t.kieuXuat);
    t.radChenBV->setObjectName("RadChenBV");
    (xuatWexa ? t.radWexa : t.radChenBV)->setChecked(true);
    auto* lKieu = new QVBoxLayout(t.kieuXuat);
    lKieu->addWidget(t.radWexa);
    lKieu->addWidget(t.radChenBV);
    return t;
}

} // namespace kp
