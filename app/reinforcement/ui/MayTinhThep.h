#pragma once
// What the beam and column steel calculators share: their material boxes (concrete grades, main steel and
// stirrup steel of a design code, read from the system file), the report of a refused calculation and the
// parts of their result sheets.

#include "app/reinforcement/CalculationInput.h"
#include "app/reinforcement/CalculatorMaterials.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QString>

class QComboBox;
class QDialog;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace kp {

// Fills `betong` with the concrete grades and `thep` and `dai` both with the steel grades of `tc` from the
// system file `heThong`, and chooses in each the item `chon` names (counted from 0; an item beyond its list
// chooses none). A file that cannot be opened or read is told to the user and leaves the boxes empty.
void napHopVatLieu(const std::string& heThong, TieuChuanTinh tc, QComboBox* betong, QComboBox* thep, QComboBox* dai,
                   const std::array<int, 3>& chon);

// Tells the user why the calculation was refused and, when a control of `owner` is named, focuses it with its
// text selected; `hienO` runs first (to show the page holding the control).
void baoLoiTinh(QWidget* owner, const LoiTinhToan& loi, const std::function<void()>& hienO = {});

// ---- result sheets ----------------------------------------------------------------------------------

// The sheet's grid "GridSL" of `soHang` rows of 22 pixels and four columns (150, 90, 180, 110 pixels), its
// first three rows written: the title `tieuDe` and "TÊN CẤU KIỆN: " with `tenCauKien` in capitals, each across
// the grid, then the design code across the first two columns and the units at the right of the last.
QTableWidget* taoLuoiSoLieuThep(QDialog* owner, int soHang, const QString& tieuDe, const std::string& tenCauKien,
                                TieuChuanTinh tc, const std::string& tenDvLuc, const std::string& tenDvDai);

// One body row `r` of "GridSL": labels in columns 0 and 2 (none when null), values right-aligned in columns 1
// and 3 (none when empty).
void ghiHangSoLieuThep(QTableWidget* sl, int r, const char* nhan0, const std::string& giaTri1, const char* nhan2,
                       const std::string& giaTri3);

// A results grid named `name` of three rows (22, 36 and 22 pixels) and `soCot` columns of `rong` pixels.
QTableWidget* taoLuoiKetQuaThep(QDialog* owner, const char* name, int soCot, int rong);

// Writes a results grid: "KẾT QUẢ TÍNH TOÁN" across the first row, the headings `dau` in the second, and in
// the third the numbers `so` (every other one, from the first, in blue) and `ghiChu` in the last column;
// all centred.
void ghiKetQuaThep(QTableWidget* kq, const std::vector<QString>& dau, const std::vector<QString>& so,
                   const std::string& ghiChu);

// The sheet's buttons at the bottom right: "&OK" ("BtnTinh", the default, closes the sheet) and the hidden
// print button "&In kết quả" ("BitBtn1"); and the sheet's layout: the `luoi` grids one below the other,
// centred, above the buttons.
QVBoxLayout* xepBaoCaoThep(QDialog* owner, const std::vector<QWidget*>& luoi);

} // namespace kp
