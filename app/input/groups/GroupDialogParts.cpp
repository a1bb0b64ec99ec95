/*
 * Builds the widgets of the group dialogs and reads them back: a list of groups with a show tick
 * per row, and an editor for one group's name, members and representative. makeGroupList and
 * makeMemberList create the parts and return pointers to them, while ownership stays with the Qt
 * parent. The grid cells hold the data; memberNames and representative read it from there, and
 * markShowAll and setShowAll keep the two menu actions in step with the ticks.
 */
#include "app/input/groups/GroupDialogParts.h"

#include "app/input/DialogConventions.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kp::input {

// Leaves out ItemIsEditable, so the user can switch the tick but not type into the cell.
QTableWidgetItem* oKiem(bool on) {
    auto* it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return it;
}

QTableWidgetItem* oChu(const QString& text) {
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return it;
}

bool daKiem(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* it = g->item(row, col);
    return it && it->checkState() == Qt::Checked;
}

namespace {

QTableWidget* makeGrid(QWidget* parent, const QStringList& headers) {
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName("Grid");
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QPushButton* button(QWidget* parent, const QString& text, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text field
    // could press one of these, such as "&Xóa".
    b->setAutoDefault(false);
    return b;
}

} // namespace

// owner gets no layout here, so the caller has to place box. Each menu action holds its own copy
// of showAll.
GroupList makeGroupList(QDialog* owner, const QString& title, std::function<void(bool)> showAll) {
    GroupList l;
    l.box = new QGroupBox(title, owner);
    l.box->setObjectName("GroupBox1");
    l.grid = makeGrid(l.box, {QStringLiteral("Tên nhóm"), QStringLiteral("Hiển thị")});
    l.grid->setColumnWidth(0, 160);
    l.grid->setColumnWidth(1, 70);
    l.grid->setMinimumSize(250, 220);
    l.them = button(l.box, QStringLiteral("&Thêm"), "CmdThem");
    l.sua = button(l.box, QStringLiteral("&Sửa"), "CmdSua");
    l.xoa = button(l.box, QStringLiteral("&Xóa"), "CmdXoa");
    auto* cacNut = new QVBoxLayout;
    for (QPushButton* b : {l.them, l.sua, l.xoa}) cacNut->addWidget(b);
    cacNut->addStretch(1);
    auto* boxLayout = new QHBoxLayout(l.box);
    boxLayout->addWidget(l.grid, 1);
    boxLayout->addLayout(cacNut);

    l.popup = new QMenu(owner);
    l.popup->setObjectName("PopupHienThi");
    l.chonToanBo = l.popup->addAction(QStringLiteral("Chọn toàn bộ"));
    l.chonToanBo->setObjectName("miChonToanBo");
    l.boToanBo = l.popup->addAction(QStringLiteral("Bỏ chọn toàn bộ"));
    l.boToanBo->setObjectName("miBoToanBo");
    for (QAction* a : {l.chonToanBo, l.boToanBo}) a->setCheckable(true);
    QHeaderView* header = l.grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* popup = l.popup;
    // The lambda takes plain pointers because l is a local that is returned by value; owner as
    // context ends the connection with the dialog.
    QObject::connect(header, &QWidget::customContextMenuRequested, owner, [header, popup](const QPoint& p) {
        if (header->logicalIndexAt(p) == 1) popup->exec(header->mapToGlobal(p));
    });
    // triggered comes from the user's choice and not from setChecked, so markShowAll and
    // setShowAll can set the marks without calling showAll again.
    QObject::connect(l.chonToanBo, &QAction::triggered, owner, [showAll] { showAll(true); });
    QObject::connect(l.boToanBo, &QAction::triggered, owner, [showAll] { showAll(false); });
    return l;
}

void markShowAll(const GroupList& l) {
    bool coY = false, coN = false;
    // Three ticked rows check the first action; two ticked and one not check neither, and so does
    // an empty grid.
    for (int r = 0; r < l.grid->rowCount(); ++r) (daKiem(l.grid, r, 1) ? coY : coN) = true;
    l.chonToanBo->setChecked(coY && !coN);
    l.boToanBo->setChecked(coN && !coY);
}

void setShowAll(const GroupList& l, bool on) {
    // Each row needs an item in column 1, as it is used without a null test. QTableWidget emits
    // itemChanged for cells that change, so a connected handler runs while the loop is still under
    // way.
    for (int r = 0; r < l.grid->rowCount(); ++r) l.grid->item(r, 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    l.chonToanBo->setChecked(on);
    l.boToanBo->setChecked(!on);
}

MemberList makeMemberList(QDialog* owner, const QString& listHeader) {
    MemberList l;
    l.ten = new QLineEdit(owner);
    l.ten->setObjectName("TxtTenNhom");
    l.ten->setToolTip(QStringLiteral("Nhập tên nhóm tại đây"));
    attachKeyFilter(l.ten, filterLocKyTuTen());
    l.grid = makeGrid(owner, {QStringLiteral("STT"), listHeader, QStringLiteral("Đại diện")});
    l.grid->setColumnWidth(0, 40);
    l.grid->setColumnWidth(1, 150);
    l.grid->setColumnWidth(2, 70);
    l.grid->setMinimumSize(280, 200);
    l.xoa = button(owner, QStringLiteral("&Xóa"), "CmdXoa");

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Tên nhóm"), owner));
    name->addWidget(l.ten, 1);
    auto* list = new QHBoxLayout;
    list->addWidget(l.grid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(l.xoa);
    side->addStretch(1);
    list->addLayout(side);
    const DialogButtons b = makeButtons(owner, "BtnOK", "BtnHuy", "Bt_TroGiup");
    l.ok = b.ok;
    // This becomes the layout of owner itself, so owner must not have one before the call.
    auto* top = new QVBoxLayout(owner);
    top->addLayout(name);
    top->addLayout(list);
    top->addLayout(b.row);
    return l;
}

void addMemberRow(QTableWidget* grid, const std::string& ten, bool daiDien) {
    const int r = grid->rowCount();
    grid->insertRow(r);
    // The number is fixed on insertion: with two rows present the new one shows 3. Removing a row
    // later does not renumber the rest.
    grid->setItem(r, 0, oChu(QString::number(r + 1)));
    grid->setItem(r, 1, oChu(qs(ten)));
    grid->setItem(r, 2, oKiem(daiDien));
}

std::vector<std::string> memberNames(const QTableWidget* grid) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(ss(grid->item(r, 1)->text()));
    return out;
}

std::string representative(const QTableWidget* grid) {
    std::string out;
    // The loop does not stop at the first tick, so with rows 0 and 2 ticked the name in row 2 is
    // returned; with none ticked the result is empty.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (daKiem(grid, r, 2)) out = ss(grid->item(r, 1)->text());
    return out;
}

} // namespace kp::input
