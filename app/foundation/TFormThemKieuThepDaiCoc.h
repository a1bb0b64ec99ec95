#pragma once
// The add and edit dialog of a pile-cap reinforcement type ("Thêm định nghĩa kiểu thép đài cọc" / "Sửa
// kiểu thép đài"): the bottom bars in X and Y, and under "Thép trên" the top bars, the side bars and the
// support bars. Diameters are picked; spacings are typed in millimetres (digits only; a box left empty
// shows 0). On OK every spacing must be above 0, the top group's too even when unticked, and the name must
// differ from the other lines (an empty name is allowed once).

#include "app/foundation/FoundationRecords.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kp::foundation {

class TFormThemKieuThepDaiCoc final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`; `tenKhac`: the names of the list's other lines; `danhSachRong`: the
    // list has no line.
    TFormThemKieuThepDaiCoc(const std::optional<TKieuThepDai>& goc, std::vector<std::string> tenKhac,
                            bool danhSachRong, const std::string& DVMoiDai, QWidget* parent = nullptr);

    void accept() override;
    const TKieuThepDai& banGhi() const { return m_banGhi; }

private:
    void ChkThepTrenClick();
    void hienThi(const NhapKieuThepDai& n);

    std::optional<TKieuThepDai> m_goc;
    std::vector<std::string> m_tenKhac;
    bool m_danhSachRong;
    std::string m_donVi;
    TKieuThepDai m_banGhi;
    QLineEdit* m_ten = nullptr;
    QCheckBox* m_tren = nullptr;
    QComboBox *m_dkXDuoi, *m_dkYDuoi, *m_kcXDuoi, *m_kcYDuoi;
    QComboBox *m_dkXTren, *m_dkYTren, *m_kcXTren, *m_kcYTren, *m_dkSuon, *m_kcSuon, *m_dkChong, *m_kcChong;
    std::vector<QWidget*> m_nhomTren; // the top group's combos and labels
};

} // namespace kp::foundation
