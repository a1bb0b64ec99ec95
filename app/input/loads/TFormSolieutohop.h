#pragma once
// "Tổ hợp tải trọng": the combination kinds and factors of the load cases, the standard combinations of
// TCVN 2737-95 ("Tạo tổ hợp"), and the list of combinations with their ticks, added, edited, deleted or
// taken back from the working project database. It edits the working copies DsTruongHopTai2 and DsToHop2
// (the command begins and ends the edit); OK commits them into the project (xacNhanToHop).
//
// Row i of the combination list is always combination i; the first combination is the long-term one: it
// stays ticked and cannot be edited or deleted here.

#include "app/input/DialogConventions.h"
#include "app/input/loads/QuanLyToHop.h"

#include <QDialog>

class QCheckBox;
class QMenu;
class QPushButton;
class QTableWidget;

namespace kp::input {

class TFormSolieutohop final : public QDialog {
public:
    TFormSolieutohop(ProjectTables& project, const std::string& tepCSDL, const HelpOpener& help,
                     CuaSoChinhToHop& cuaSo, QWidget* parent = nullptr);

    void BtnMacdinhClick();
    void BtnTaoToHopClick();
    void CmdThemClick();
    void CmdSuaClick();
    void CmdXoaClick();
    void CmdXoatatcaClick();
    void CmdThemtusapetabClick();
    void accept() override;

    // Opens the kind menu PopupKTT for row `row` of the case list (a click on its kind cell does this).
    void moPopupKTT(int row);

private:
    void LoaddataBangTHTD();
    void SetHSTH(int kieu, int row);
    void RefreshCheckPopup(int kieu);
    void chonKieu(int kieu);
    void lamMoi(); // the combination list from DsToHop2
    void capNhatCheckAll1();
    void capNhatCheckAll();
    void batNut(bool on);
    int dongToHopChon() const;

    ProjectTables& m_p;
    Model& m_model;
    std::string m_tepCSDL;
    HelpOpener m_help;
    CuaSoChinhToHop& m_cuaSo;
    QTableWidget* m_grid2 = nullptr;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_all1 = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_doiChieu = nullptr;
    QMenu* m_popup = nullptr;
    QPushButton* m_them = nullptr;
    QPushButton* m_sua = nullptr;
    QPushButton* m_xoa = nullptr;
    QPushButton* m_xoaTatCa = nullptr;
    int m_popupRow = -1;
    bool m_dangNap = false;
};

} // namespace kp::input
