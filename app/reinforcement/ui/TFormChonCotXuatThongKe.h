#pragma once
// "Chọn cột cần xuất bảng thống kê": the column groups whose reinforcement goes into the column rebar
// schedule (the list "Grid", "Y"/"N" per group, with the pop-up "PopupHienThi"), the lap length in bar
// diameters ("CbCDNT"), the schedule by diameter ("ChkTKTheoTungLoai") and the output: a ".wxa" schedule
// file ("RadXuatWexa") or a table in the column drawing ("RadChenBV"). Made for one showing: on OK the
// options go into the remembered values and CotXuat() holds the columns of the ticked groups.

#include "app/input/RememberedDialogValues.h"
#include "app/reinforcement/ui/LuoiChon.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/groups/TNhomCot.h"

#include <QDialog>

#include <vector>

class QMenu;
class QTableWidget;

namespace kp {

class TFormChonCotXuatThongKe : public QDialog {
    Q_OBJECT
public:
    // `DuLieuCot`: the project's column data; `NhomCot`: its column groups; `nho`: the remembered options,
    // read on construction and written on OK.
    TFormChonCotXuatThongKe(const KDuLieuCot& DuLieuCot, const std::vector<TNhomCot>& NhomCot,
                            TDLFormChonCotXuatThongKe& nho, QWidget* parent = nullptr);

    // The columns of the ticked groups, after OK.
    const KDuLieuCot& CotXuat() const { return m_cotXuat; }
    // The options as on OK.
    double ChieuDaiNoiThep() const { return m_nho.CbCDNT; }
    bool XuatWexa() const { return m_nho.RadXuatWexa; }
    bool TheoTungLoai() const { return m_nho.ChkTKTheoTungLoai; }

    // Every row's "Chọn" cell takes "Y" (`chon`) or "N".
    void chonToanBo(bool chon);

private:
    void dongY();

    const KDuLieuCot& m_duLieuCot;
    TDLFormChonCotXuatThongKe& m_nho;
    KDuLieuCot m_cotXuat;
    QTableWidget* m_grid = nullptr;
    QMenu* m_popup = nullptr;
    TuyChonThongKe m_tc; // lap length, per diameter, output kind
};

} // namespace kp
