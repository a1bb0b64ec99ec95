#include "app/reinforcement/ui/LuoiChon.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

namespace kp {

namespace {

QString yn(bool chon) { return chon ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

void LuoiChon::themDong(const QStringList& texts, bool chon) const {
    const QSignalBlocker block(grid);
    const int r = grid->rowCount();
    grid->insertRow(r);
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
    l.grid->horizontalHeader()->setSectionResizeMode(static_cast<int>(headers.size()) - 2, QHeaderView::Stretch);
    l.popup = new QMenu(owner);
    l.popup->setObjectName("PopupChon");
    l.chonToanBo = l.popup->addAction(QStringLiteral("Chọn toàn bộ"));
    l.chonToanBo->setObjectName("miChonToanBo");
    l.boToanBo = l.popup->addAction(QStringLiteral("Bỏ chọn toàn bộ"));
    l.boToanBo->setObjectName("miBoToanBo");
    for (QAction* a : {l.chonToanBo, l.boToanBo}) a->setCheckable(true);
    const auto tatCa = [l, daDoiTatCa](bool chon) {
        for (int r = 0; r < l.soDong(); ++r) l.datChon(r, chon);
        if (daDoiTatCa) daDoiTatCa(chon);
        if (l.soDong() > 0) {
            l.chonToanBo->setChecked(chon);
            l.boToanBo->setChecked(!chon);
        } else {
            l.danhDau();
        }
    };
    QObject::connect(l.chonToanBo, &QAction::triggered, owner, [tatCa] { tatCa(true); });
    QObject::connect(l.boToanBo, &QAction::triggered, owner, [tatCa] { tatCa(false); });
    QHeaderView* header = l.grid->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(header, &QWidget::customContextMenuRequested, owner,
                     [l, header](const QPoint& p) { l.popup->popup(header->mapToGlobal(p)); });
    QObject::connect(l.grid, &QTableWidget::itemChanged, owner, [l, daDoi](QTableWidgetItem* it) {
        if (it->column() != l.grid->columnCount() - 1) return;
        const bool chon = it->checkState() == Qt::Checked;
        {
            const QSignalBlocker block(l.grid);
            it->setText(yn(chon));
        }
        if (daDoi) daDoi(it->row());
        l.danhDau();
    });
    return l;
}

} // namespace kp
