#pragma once
// The design-report filter "Lọc báo cáo thiết kế": the user picks the beam or the column design report and
// ticks the conditions. For beams, OK rebuilds the table Banglockqdam of the working database from the beam
// design results Bangkqthepdam, keeping the rows of the ticked reinforcement kinds ("CỐT ĐƠN" rows first,
// then "CỐT KÉP" rows, each in the order the design run wrote them). For columns the ticked conditions are
// only kept in the dialog's fields. The dialog shows no report itself and stays open after OK.

#include <QDialog>

#include <string>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kp::reports {

class TFormLocbaocao : public QDialog {
    Q_OBJECT
public:
    explicit TFormLocbaocao(std::string workingDatabase, QWidget* parent = nullptr);

    // The choices of the last OK.
    bool ChkCotKep = false;
    bool ChkCotdon = false;
    bool ChkCautao = false;
    bool ChkDat = false;
    bool ChkX = false;
    bool ChkPhahoai = false;
    bool RadDam = false;
    bool RadCot = false;

    // The beam item enables "Cốt đơn" and "Cốt kép" and disables the four result boxes; the column item
    // does the opposite.
    void RadchonbaocaoClick();
    // OK: the choices into the fields; for beams the filter table rebuilt. A failing statement is shown by
    // the database layer and leaves the table as it was.
    void Bt_DongYClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::string m_workingDatabase;
    QRadioButton* m_dam;
    QRadioButton* m_cot;
    QCheckBox* m_cotDon;
    QCheckBox* m_cotKep;
    QCheckBox* m_cauTao;
    QCheckBox* m_dat;
    QCheckBox* m_x;
    QCheckBox* m_phaHoai;
};

} // namespace kp::reports
