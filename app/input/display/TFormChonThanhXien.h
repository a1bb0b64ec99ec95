#pragma once
// "Chọn thanh xiên": the inclined members in a list with a tick each; the ticked members are selected and
// marked in both views at every change, and stay selected when the dialog closes.

#include "app/input/DialogConventions.h"
#include "app/input/RememberedDialogValues.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;

namespace kp {
class TDoHoa;
}

namespace kp::input {

class TFormChonThanhXien : public QDialog {
public:
    // The first opening of a run ticks every inclined member; later openings tick the selected ones.
    TFormChonThanhXien(TDoHoa& doHoa, TDLFormChonThanhXien& nho, const HelpOpener& help = {},
                       QWidget* parent = nullptr);

    // Column 0 of each row: "Y" ticked, "N" not.
    QTableWidget* grid() const { return m_grid; }

private:
    void FormShow();
    void GridCheckBoxClick();
    void ChkChonAllClick();
    void apDung();
    void datDong(int row, bool chon);

    TDoHoa& m_doHoa;
    TDLFormChonThanhXien& m_nho;
    QTableWidget* m_grid;
    QCheckBox* m_all;
    bool m_dangDat = false; // rows being set by the dialog itself, not clicked
    bool CheckGrid1 = false;
    bool CheckCheckbox1 = false;
    bool CheckAll1 = false;
};

} // namespace kp::input
