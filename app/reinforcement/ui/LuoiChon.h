#pragma once
// The list grid of the beam dialogs: read-only text columns and a last column "Chọn" of check box cells
// whose text follows the tick ("Y" ticked, "N" not), with the popup of the grid's header ("PopupChon":
// the checkable items "miChonToanBo" "Chọn toàn bộ" and "miBoToanBo" "Bỏ chọn toàn bộ"). Also the output
// options the beam and column schedule dialogs show under their lists.

#include "app/input/DialogConventions.h"

#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QMenu;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace kp {

struct LuoiChon {
    QTableWidget* grid = nullptr; // "Grid"
    QMenu* popup = nullptr;
    QAction* chonToanBo = nullptr;
    QAction* boToanBo = nullptr;

    // Adds a row with `texts` in the text columns and the tick `chon`.
    void themDong(const QStringList& texts, bool chon) const;
    bool daChon(int row) const;
    void datChon(int row, bool chon) const;
    QString chu(int row, int col) const;
    int soDong() const;
    // The popup's marks from the ticks: "Chọn toàn bộ" when every row is ticked, "Bỏ chọn toàn bộ" when none
    // is (both cleared for an empty or a mixed list).
    void danhDau() const;
};

// The grid with the columns `headers` (the last one the ticks) in `owner`. The popup's items tick or clear
// every row and call `daDoiTatCa` with the new tick; a tick the user changes calls `daDoi` with its row.
LuoiChon taoLuoiChon(QWidget* owner, const QStringList& headers, std::function<void(bool)> daDoiTatCa = {},
                     std::function<void(int)> daDoi = {});

// The output options of the schedule dialogs.
struct TuyChonThongKe {
    QHBoxLayout* hangNoiThep = nullptr; // "Chiều dài nối thép", the box and "x D"
    QComboBox* cbCDNT = nullptr;        // "CbCDNT"
    QCheckBox* chkTheoLoai = nullptr;   // "ChkTKTheoTungLoai"
    QGroupBox* kieuXuat = nullptr;      // "Chọn kiểu xuất bảng thống kê"
    QRadioButton* radWexa = nullptr;    // "RadXuatWexa"
    QRadioButton* radChenBV = nullptr;  // "RadChenBV"
};

// The options in `owner`: the lap length "CbCDNT" (editable, items 15 to 50 by 5, typed keys through `loc`,
// showing `noiThep`), "Thống kê theo từng loại đường kính" ticked by `theoLoai`, and the output kind in its own
// group: "Xuất bảng thống kê sang Wexa" or `chenBV`, as `xuatWexa` says.
TuyChonThongKe taoTuyChonThongKe(QWidget* owner, const QString& noiThep, input::KeyFilter loc, bool theoLoai,
                                 bool xuatWexa, const QString& chenBV);

} // namespace kp
