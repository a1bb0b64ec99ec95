/*
 * Edits two lists of axis coordinates in two small tables and hands them back only when both are
 * valid. luoi builds each table, fills it and attaches the three row operations to its context
 * menu; those operations are static, work on whichever table they are given, and renumber it
 * through danhSo. accept reads both tables into local lists, stops at the first bad cell, and
 * replaces m_x and m_y only at the end, so a cancelled dialog still returns the coordinates it was
 * opened with.
 */
#include "app/foundation/TFormSuaLuoiCoc.h"

#include "app/input/DialogConventions.h"
#include "app/input/LengthBounds.h"
#include "shared/util/InputLimits.h"
#include "shared/util/ThongBao.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kp::foundation {

using namespace kp::input;

namespace {

// Coordinates shown with two decimals, right-aligned; the editor takes a signed number.
class ToaDoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Rounds for display only: a cell holding 1234.567 is drawn as 1234.57, while the item keeps
    // its text and accept reads that. Text that is no number is drawn as it stands, so the user
    // can see what to correct.
    QString displayText(const QVariant& value, const QLocale&) const override {
        double v = 0;
        const QString t = value.toString();
        return readNumber(t, v) ? QString::asprintf("%.2f", v) : t;
    }
    // The base call fills the option from the item's data, alignment included, so the right
    // alignment has to be set after it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class picks the editor by the type of the value, so the number setup is applied
        // only when the editor is a line edit. It allows six decimals, more than the two
        // displayed.
        if (auto* e = qobject_cast<QLineEdit*>(w)) setupNumberBox(e, 6, true);
        return w;
    }
};

// Gives each row a fresh read-only item in column 0, numbered from 1. setItem deletes the item it
// replaces, so calling this after each insertion or deletion leaks nothing.
void danhSo(QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r) {
        auto* item = new QTableWidgetItem(QString::number(r + 1));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(r, 0, item);
    }
}

// menu must hold exactly three entries in the order insert above, insert below, delete, because
// they are matched with ops by position.
QTableWidget* luoi(QWidget* parent, const char* name, const std::vector<double>& values,
                   std::initializer_list<std::pair<const char*, const char*>> menu) {
    auto* g = new QTableWidget(0, 2, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels({QStringLiteral("Số thứ tự"), QStringLiteral("Tọa độ")});
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The table does not take ownership of a delegate; making the table its parent frees it with
    // the table.
    g->setItemDelegateForColumn(1, new ToaDoDelegate(g));
    g->setRowCount(static_cast<int>(values.size()));
    for (int r = 0; r < g->rowCount(); ++r) {
        g->setItem(r, 1, new QTableWidgetItem(numberText(values[static_cast<std::size_t>(r)])));
    }
    danhSo(g);
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto* it = menu.begin();
    const std::function<void(QTableWidget*)> ops[] = {TFormSuaLuoiCoc::themHangTren, TFormSuaLuoiCoc::themHangDuoi,
                                                      TFormSuaLuoiCoc::xoaHang};
    for (int i = 0; i < 3; ++i, ++it) {
        auto* a = new QAction(QString::fromUtf8(it->second), g);
        a->setObjectName(it->first);
        // op is copied into the lambda since the ops array ends with this function; g as context
        // object drops the connection when the table goes.
        QObject::connect(a, &QAction::triggered, g, [g, op = ops[i]] { op(g); });
        g->addAction(a);
    }
    return g;
}

} // namespace

TFormSuaLuoiCoc::TFormSuaLuoiCoc(const std::vector<double>& luoiX, const std::vector<double>& luoiY, QWidget* parent)
    : QDialog(parent), m_x(luoiX), m_y(luoiY) {
    setObjectName("TFormSuaLuoiCoc");
    setWindowTitle(QStringLiteral("Sửa lưới cọc"));
    auto* gx = new QGroupBox(QStringLiteral("Chỉnh sửa thông số lưới trục X"), this);
    auto* gy = new QGroupBox(QStringLiteral("Chỉnh sửa thông số lưới trục Y"), this);
    m_gridX = luoi(this, "GridX", luoiX,
                   {{"N11", "Thêm hàng phía trên"}, {"nThemHangDuoiX", "Thêm hàng phía dưới"}, {"N21", "Xóa hàng "}});
    m_gridY = luoi(this, "GridY", luoiY,
                   {{"MenuItem1", "Thêm hàng phía trên"},
                    {"nThemHangPhiaDuoiY", "Thêm hàng phía dưới"},
                    {"MenuItem2", "Xóa hàng "}});
    (new QVBoxLayout(gx))->addWidget(m_gridX);
    (new QVBoxLayout(gy))->addWidget(m_gridY);
    auto* grids = new QHBoxLayout;
    grids->addWidget(gx);
    grids->addWidget(gy);
    const DialogButtons b = makeButtons(this, "BtnOK", "BtnHuy", "Bt_TroGiup");
    connect(b.ok, &QPushButton::clicked, this, &TFormSuaLuoiCoc::accept);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grids);
    top->addLayout(b.row);
}

void TFormSuaLuoiCoc::themHangTren(QTableWidget* grid) {
    // With no current row (-1) the new row becomes the first. With row 2 current it takes index 2
    // and the old row moves to 3.
    grid->insertRow(std::max(0, grid->currentRow()));
    danhSo(grid);
}

void TFormSuaLuoiCoc::themHangDuoi(QTableWidget* grid) {
    // With no current row the new one goes to the end. It has no item in the coordinate column, so
    // accept refuses it until a number is typed.
    grid->insertRow(grid->currentRow() < 0 ? grid->rowCount() : grid->currentRow() + 1);
    danhSo(grid);
}

void TFormSuaLuoiCoc::xoaHang(QTableWidget* grid) {
    // A set, because two selected cells of one row must delete that row once.
    std::set<int> rows;
    for (const QTableWidgetItem* item : grid->selectedItems()) rows.insert(item->row());
    // A cell without an item, as in a newly inserted row, does not appear in selectedItems, so the
    // current row stands in for it.
    if (rows.empty() && grid->currentRow() >= 0) rows.insert(grid->currentRow());
    // Deletes from the bottom up: for rows 1 and 3, removing 1 first would shift 3 to 2 and the
    // wrong row would go.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) grid->removeRow(*r);
    if (grid->rowCount() == 0) grid->setRowCount(1); // the header and one empty row
    danhSo(grid);
}

void TFormSuaLuoiCoc::accept() {
    // No rows at all happens when the dialog was opened with an empty list; xoaHang itself leaves
    // at least one.
    if (m_gridX->rowCount() == 0) {
        ThongBao("Hệ lưới trục X không tồn tại, vui lòng nhập lại");
        return;
    }
    if (m_gridY->rowCount() == 0) {
        ThongBao("Hệ lưới trục Y không tồn tại, vui lòng nhập lại");
        return;
    }
    // Metres to millimetres, then halved: a largest cap of 10 m would allow -5000 to 5000.
    const double toaDoMax = MaxPileCapSizeMetres * 1000 / 2;
    std::vector<double> x, y;
    for (auto [grid, out] : {std::pair{m_gridX, &x}, std::pair{m_gridY, &y}}) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* item = grid->item(r, 1);
            double v = 0;
            if (!item || !readNumber(item->text(), v)) {
                ThongBao("Giá trị nhập có lỗi\rVui lòng nhập lại");
                grid->setFocus();
                grid->setCurrentCell(r, 1);
                return;
            }
            // A pile axis lies within half the largest cap from its centre.
            const std::string ten = std::string(grid == m_gridX ? "Tọa độ X" : "Tọa độ Y") + " ở hàng " +
                                    std::to_string(r + 1);
            if (!cellInRange(grid, r, 1, ten, v, -toaDoMax, toaDoMax, "mm")) return;
            out->push_back(v);
        }
    }
    // Reached only when each row of both tables has passed, so the two lists change together.
    m_x = std::move(x);
    m_y = std::move(y);
    QDialog::accept();
}

} // namespace kp::foundation
