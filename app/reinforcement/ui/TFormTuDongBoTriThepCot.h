#pragma once
// "Thông số bố trí thép cột": the parameters of the automatic arrangement of column bars and stirrups and the
// column stacks to arrange (the list "Grid": "STT", "Tên cột", "Chọn" a tick box whose text "Y"/"N" follows
// the tick, all stacks or only those of the selected columns, the pop-up "PopupHienThi"). Made for one showing:
// it shows the remembered settings, and on OK stores the settings into them; CotDuocChon() then names the
// ticked rows.

#include "app/input/RememberedDialogValues.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/model/Model.h"
#include "shared/util/InputLimits.h"

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kp {

class TFormTuDongBoTriThepCot : public QDialog {
    Q_OBJECT
public:
    // One entry per column stack of the column data.
    struct TDanhSachCot {
        std::string TenCot;
        std::string ChonL; // "Y" or "N", as the list shows it
        bool Chon = false; // the stack's group is selected in the model
    };

    // `DuLieuCot`: the project's column data; `model`: its model (the selected columns); `nho`: the remembered
    // settings, shown on construction and written on OK.
    TFormTuDongBoTriThepCot(const KDuLieuCot& DuLieuCot, const Model& model, TDLFormTuDongBoTriThepCot& nho,
                            QWidget* parent = nullptr);

    const std::vector<TDanhSachCot>& DSCot() const { return m_dsCot; }
    // The names of the ticked list rows, in list order (read after OK).
    std::vector<std::string> CotDuocChon() const;

    // Rebuilds the list rows from DSCot (all entries, or those with Chon under "Chỉ các cột được chọn").
    void CapNhatDS();
    // "Chọn toàn bộ" (`chon`) or "Bỏ chọn toàn bộ": every row's cell, not DSCot.
    void chonToanBo(bool chon);

private:
    void capNhatDauChon();
    // Ticks or clears the "Chọn" cell `o`, its text "Y" or "N" following the tick.
    void datO(QTableWidgetItem* o, bool chon);
    bool daChon(int row) const;
    void dongY();

    TDLFormTuDongBoTriThepCot& m_nho;
    std::vector<TDanhSachCot> m_dsCot;
    bool m_dangCapNhat = false;

    QRadioButton* m_radTatCa = nullptr;
    QRadioButton* m_radChiChon = nullptr;
    QComboBox* m_cbDKMax = nullptr;
    QComboBox* m_cbDKMin = nullptr;
    QCheckBox* m_chkTuChonDK = nullptr;
    QComboBox* m_cbDKNguoiChon = nullptr;
    QLineEdit* m_txtHSTangCT = nullptr;
    QLineEdit* m_txtTileDTP2 = nullptr;
    QLineEdit* m_txtHamLuongMin = nullptr;
    QLineEdit* m_txtKCCaclopthep = nullptr;
    QCheckBox* m_chkDientichgiamdan = nullptr;
    QComboBox* m_cbDKThepDai = nullptr;
    QLineEdit* m_txtKCThepDai = nullptr;
    QComboBox* m_cbDKThepCT = nullptr;
    QLineEdit* m_txtChieuCaoBoTriTCT = nullptr;
    QTableWidget* m_grid = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_chonToanBo = nullptr;
    QAction* m_boChonToanBo = nullptr;
};

// The range of a number of the arrangement of column bars, in the unit of the box that shows it (a factor,
// a share, per cent or millimetres); with `tuLoaiTru` the value lies above `tu`.
struct KhoangSoBoTriCot {
    double tu = 0, den = 0;
    const char* donVi = "";
    bool tuLoaiTru = false;
};
// The ranges of the arrangement's numbers, the same in "Thông số bố trí thép cột" and in the arrangement
// panel of "Nhập thép cột": the factor on the required steel above 0 up to MaxSteelFactor, the share of the
// second direction from 0 to 1 (the arrangement gives the first 1 − the share), the minimum ratio from 0 to
// 100 %, the spacings of layers and of stirrups from the smallest spacing of bars and the height of the
// detailing bars up to a section's size.
namespace KhoangBoTriCot {
inline constexpr KhoangSoBoTriCot HeSoTangThep{0, MaxSteelFactor, "", true};
inline constexpr KhoangSoBoTriCot TiLeThepP2{0, 1, "", false};
inline constexpr KhoangSoBoTriCot HamLuongMin{0, 100, "%", false};
inline constexpr KhoangSoBoTriCot KhoangCachThep{MinBarSpacingMetres * 1000, MaxSectionSizeMetres * 1000, "mm", false};
inline constexpr KhoangSoBoTriCot ChieuCaoThepCT{0, MaxSectionSizeMetres * 1000, "mm", false};
} // namespace KhoangBoTriCot

// Reads the number of `box` within `k` by input::readInRange: false after the refusal that names the box and
// its range; `out` is written only when the value is taken (a typed -0 as 0).
bool docSoBoTriCot(QLineEdit* box, const KhoangSoBoTriCot& k, double& out);

// The bar diameters the column dialogs offer: 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40.
const std::vector<int>& duongKinhThepCot();

} // namespace kp
