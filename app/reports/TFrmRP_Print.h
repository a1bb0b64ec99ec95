#pragma once
// The print dialog "Xuất ra máy in": which pages (all, the current one, a range), even or odd pages only,
// and the copies. The printer comes from the print settings; "&Tùy chọn" opens the print-options dialog
// through the report driver.

#include "app/reports/ReportOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kp::reports {

class TFrmRP_Print : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRP_Print(QWidget* parent = nullptr);

    // The choices as the controls hold them.
    PrintChoice Choice() const;

    void radInTatCaClick();
    void CollatePropertiesChange();

    QRadioButton* radInTatCa = nullptr;
    QRadioButton* radInTrangHienTai = nullptr;
    QRadioButton* radInTu = nullptr;
    QSpinBox* txtTrangBD = nullptr;
    QSpinBox* txtTrangKT = nullptr;
    QComboBox* CbTrangIn = nullptr;
    QSpinBox* txtCopies = nullptr;
    QCheckBox* chkCollate = nullptr;
    QLabel* imCollate = nullptr;
    QLabel* imUnCollate = nullptr;
    QPushButton* btnThietLap = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* BtnHuy = nullptr;
};

} // namespace kp::reports
