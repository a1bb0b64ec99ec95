#pragma once
// "Chọn dầm cần xuất bảng thống kê": the beam groups whose reinforcement goes into the beam rebar schedule
// (all groups, "RadNhom", or those of one storey, "RadTang" with "CboDSTang"), the lap length in bar
// diameters ("CbCDNT"), the schedule by diameter ("ChkTKTheoTungLoai") and the output: a ".wxa" schedule
// file ("RadXuatWexa") or a table in the beam drawing ("RadChenBV"). Made for one showing. It works on a
// copy of the project's beam groups (GroupLists::DsNhomDam2, made on construction, emptied on Cancel); on
// OK the options go into the remembered values and DamXuat() holds the first beam of each ticked group.

#include "app/input/RememberedDialogValues.h"
#include "app/reinforcement/ui/LuoiChon.h"
#include "shared/detailing/Kdamlt.h"
#include "shared/groups/GroupLists.h"
#include "shared/model/KTang.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QRadioButton;

namespace kp {

class TFormChonXuatThongKe : public QDialog {
    Q_OBJECT
public:
    // `tangHienHanh`: the storey of the current model plane (chosen in "CboDSTang"; none when outside
    // `tang`); `saiSo`: 1 mm in the project's length unit, the distance within which a beam lies at a level.
    TFormChonXuatThongKe(const KArrArrDamLT& DuLieuDamLT, GroupLists& groups, const std::vector<KTang>& tang,
                         int tangHienHanh, double saiSo, TDLFormChonXuatThongKe& nho, QWidget* parent = nullptr);

    // One list per storey of the beam data, after OK.
    const KArrArrDamLT& DamXuat() const { return m_damXuat; }
    void xoaDamXuat() { m_damXuat.clear(); }
    // The options as on OK.
    double ChieuDaiNoiThep() const { return m_nho.CbCDNT; }
    bool XuatWexa() const { return m_nho.RadXuatWexa; }
    bool TheoTungLoai() const { return m_nho.ChkTKTheoTungLoai; }

    const LuoiChon& luoi() const { return m_luoi; }

    void done(int result) override;

private:
    void HienThiDanhSachNhom();
    void dongY();

    const KArrArrDamLT& m_duLieuDamLT;
    GroupLists& m_groups;
    const std::vector<KTang>& m_tang;
    double m_saiSo;
    TDLFormChonXuatThongKe& m_nho;
    KArrArrDamLT m_damXuat;
    LuoiChon m_luoi;
    QRadioButton* m_radNhom = nullptr;
    QRadioButton* m_radTang = nullptr;
    QComboBox* m_cboDSTang = nullptr;
    TuyChonThongKe m_tc; // lap length, per diameter, output kind
};

} // namespace kp
