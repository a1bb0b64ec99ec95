#pragma once
// "Thông số bố trí thép cột": the parameters of the automatic arrangement of column bars and stirrups and the
// column stacks to arrange (the list "Grid": "STT", "Tên cột", "Chọn" a tick box whose text "Y"/"N" follows
// the tick, all stacks or only those of the selected columns, the pop-up "PopupHienThi"). Made for one showing:
// it shows the remembered settings, and on OK stores the settings into them; CotDuocChon() then names the
// ticked rows.

#include "app/input/RememberedDialogValues.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/model/Model.h"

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

// The bar diameters the column dialogs offer: 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 30, 32, 36, 40.
const std::vector<int>& duongKinhThepCot();

} // namespace kp
