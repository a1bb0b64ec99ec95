#pragma once
// "Xác lập các thông số hiển thị": how members and slabs are labelled and drawn, steel areas and the axis
// grid. The dialog edits a copy of the settings; result() holds them after OK.

#include "app/input/DialogConventions.h"
#include "app/input/display/DisplaySettings.h"

#include <QDialog>

#include <array>
#include <utility>

class QCheckBox;
class QRadioButton;

namespace kp::input {

class TFormHienthi : public QDialog {
public:
    // `coKetQuaThietKe`: beam and column design results both exist (the steel-area label is offered).
    TFormHienthi(const ThongSoHienThi& hienTai, bool coKetQuaThietKe, const HelpOpener& help = {},
                 QWidget* parent = nullptr);

    const ThongSoHienThi& ketQua() const { return m_kq; }

private:
    // A check box that shows one setting as it is: ticked from the setting when shown, the setting from
    // the tick at OK.
    using HopDanhDau = std::pair<QCheckBox*, bool ThongSoHienThi::*>;
    std::array<HopDanhDau, 4> hopDanhDauTrucTiep() const;

    void FormShow(bool coKetQuaThietKe);
    void RadDienTichClick();
    void RadTietDienClick();
    void ChkHienThiSanClick();
    void ChkToSanClick();
    void Bt_DongYClick();

    ThongSoHienThi m_kq;
    QRadioButton *m_tenThanh, *m_tenNut, *m_tietDien, *m_taiTrong, *m_dienTich, *m_tenNhom;
    QCheckBox* m_cotTrenMB;
    QCheckBox *m_thepDam, *m_thep3MC, *m_thepCot, *m_thepCot2P;
    QRadioButton *m_tenTam, *m_tietDienTam, *m_taiTam;
    QCheckBox *m_hienSan, *m_toSan;
    QRadioButton *m_fill, *m_trongSuot;
    QCheckBox *m_truc, *m_tenTruc;
};

} // namespace kp::input
