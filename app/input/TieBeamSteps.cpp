/*
 * Fills and reads back a table of step heights and lengths. Both ways of filling go through
 * showSteps, which rebuilds the rows from joined texts and puts a default size where a text runs
 * out. Reading turns the rows into two number lists of equal length, or stops with the fault and
 * its cell, which the caller can name with tenO and select with focusCell.
 */
#include "app/input/TieBeamSteps.h"

#include "app/input/BacGiang.h"
#include "app/input/DialogConventions.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kp::input {

// The parent widget owns the table, so this object must not be used after the parent is destroyed.
TieBeamSteps::TieBeamSteps(QWidget* parent) : m_grid(new QTableWidget(0, 3, parent)) {
    m_grid->setObjectName("Grid");
    m_grid->setHorizontalHeaderLabels({"STT", QStringLiteral("Chiều cao hi"), QStringLiteral("Đoạn bi")});
    m_grid->verticalHeader()->hide();
    m_grid->setMinimumHeight(110);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Cell editors of numbers: the comma is the point; a minus goes in and is refused when read.
    m_grid->setItemDelegate(keyFilterDelegate(m_grid, filterKhongNhapDauPhayVaTru()));
}

void TieBeamSteps::setSteps(int count, const QString& size) { showSteps(count, {}, {}, size); }

void TieBeamSteps::showSteps(int count, const std::string& Hbac, const std::string& BBac, const QString& size) {
    const std::vector<std::string> h = tachBac(Hbac);
    const std::vector<std::string> b = tachBac(BBac);
    m_grid->setRowCount(count);
    for (int k = 0; k < count; ++k) {
        auto* stt = new QTableWidgetItem(QString::number(k + 1));
        // Only the step number is locked; the two size cells stay editable.
        stt->setFlags(stt->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(k, 0, stt);
        // The two texts may hold different numbers of parts. With three rows and "20" and "15" in
        // one list, its third row shows the default size, whatever the other list holds.
        const auto at = [k, &size](const std::vector<std::string>& v) {
            return k < static_cast<int>(v.size()) ? qs(v[static_cast<std::size_t>(k)]) : size;
        };
        m_grid->setItem(k, 1, new QTableWidgetItem(at(h)));
        m_grid->setItem(k, 2, new QTableWidgetItem(at(b)));
    }
}

TieBeamSteps::Reading TieBeamSteps::read(bool positive) const {
    Reading r;
    for (int k = 0; k < m_grid->rowCount(); ++k) {
        const auto text = [&](int c) {
            const QTableWidgetItem* item = m_grid->item(k, c);
            return item ? item->text().trimmed() : QString();
        };
        // Returns a copy of the reading with the fault set. Sizes of the rows before it are still
        // in the lists, so the caller must look at the fault first.
        const auto fail = [&](Fault f, int c) {
            r.fault = f;
            r.row = k;
            r.column = c;
            return r;
        };
        // Emptiness is tested in both cells before either is parsed, so a row with a bad height
        // and an empty length reports the empty length.
        for (int c : {1, 2}) {
            if (text(c).isEmpty()) return fail(Fault::Empty, c);
        }
        // Indexed by column number; entry 0 belongs to the step number and is not used.
        double v[3] = {0, 0, 0};
        for (int c : {1, 2}) {
            if (!readNumber(text(c), v[c])) return fail(Fault::NotANumber, c);
        }
        for (int c : {1, 2}) {
            // With `positive`, both 0 and -5 give NotPositive, as this test comes first. Without
            // it, 0 passes and -5 gives Negative.
            if (positive && v[c] <= 0) return fail(Fault::NotPositive, c);
            if (v[c] < 0) return fail(Fault::Negative, c);
        }
        r.heights.push_back(v[1]);
        r.lengths.push_back(v[2]);
    }
    return r;
}

std::string TieBeamSteps::tenO(int row, int column) const {
    const QTableWidgetItem* head = m_grid->horizontalHeaderItem(column);
    return ss((head ? head->text() : QString()) + QStringLiteral(" của bậc ") + QString::number(row + 1));
}

void TieBeamSteps::focusCell(int row, int column) {
    m_grid->setFocus();
    m_grid->setCurrentCell(row, column);
}

} // namespace kp::input
