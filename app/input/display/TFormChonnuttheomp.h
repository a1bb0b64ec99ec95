#pragma once
// "Chọn nút theo mặt phẳng": the nodes on one X axis, one Y axis or at one storey level, selected or
// deselected. Unlike the other selection dialogs it selects itself, in the model and both documents, when
// a page's "Đồng ý" is pressed (ChonNutTheoMatPhangDong), and then closes with OK.

#include "app/input/RememberedDialogValues.h"

#include <QDialog>

#include <array>

class QRadioButton;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kp {
class TDoHoa;
}

namespace kp::input {

class TFormChonnuttheomp : public QDialog {
public:
    // Lists the axes and storeys of the view object's project; the remembered values are read on showing
    // and written on OK.
    TFormChonnuttheomp(TDoHoa& doHoa, TDLFormChonnuttheomp& nho, QWidget* parent = nullptr);

    // The chosen rows of the three pages (from 1; 0 none), ChonTabX, ChonTabY, ChonTabTang.
    const std::array<int, 3>& chonTab() const { return m_chonTab; }

private:
    void BtnDongyClick(int trang);

    TDoHoa& m_doHoa;
    TDLFormChonnuttheomp& m_nho;
    QTabWidget* m_tabs;
    std::array<QTableWidget*, 3> m_grid{};
    std::array<QRadioButton*, 3> m_chon{};
    std::array<QPushButton*, 3> m_ok{};
    std::array<int, 3> m_chonTab{0, 0, 0};
};

} // namespace kp::input
