#pragma once
// The add and edit dialog of a pile type ("Thêm định nghĩa cọc" / "Sửa định nghĩa cọc"): the name, the
// length and section (H always shows B), the cover, the other lengths, the bars, and the segments in the
// grid "GridDC" with "Thêm đoạn" and "Xóa đoạn". The pile length is kept equal to the sum of the segment
// lengths. On OK it checks the name, the width, that a segment exists and every number, refuses a name
// another line has (any letter case) and gives back the whole record, its depth equal to its width.

#include "app/foundation/FoundationRecords.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kp::foundation {

class TFormThemDNCoc final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`; `tenKhac`: the names of the list's other lines; `danhSachRong`: the
    // list has no line.
    TFormThemDNCoc(const std::optional<TCoc>& goc, std::vector<std::string> tenKhac, bool danhSachRong,
                   const std::string& DVMoiDai, QWidget* parent = nullptr);

    void accept() override;
    const TCoc& banGhi() const { return m_banGhi; }

    void BtnThemDoanClick();
    void BtnXoaDoanClick();

private:
    void themHang(const TDoanCoc& d);
    void tongChieuDai();
    void capNhatXoaDoan();

    std::optional<TCoc> m_goc;
    std::vector<std::string> m_tenKhac;
    bool m_danhSachRong;
    std::string m_donVi;
    TCoc m_banGhi;
    QLineEdit* m_ten = nullptr;
    QLineEdit* m_chieuDai = nullptr;
    QLineEdit* m_b = nullptr;
    QLineEdit* m_h = nullptr;
    QLineEdit* m_baoVe = nullptr;
    QLineEdit *m_noi, *m_mui, *m_bit, *m_dauThua, *m_dayBan, *m_rongBan, *m_caoBan, *m_thepMui;
    QComboBox *m_soThanh, *m_dkDoc, *m_dkDai, *m_dkMocCau, *m_dkThepMui, *m_dkLuoi;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_themDoan = nullptr;
    QPushButton* m_xoaDoan = nullptr;
};

} // namespace kp::foundation
