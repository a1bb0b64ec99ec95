#pragma once
// The add and edit dialog of a strip-footing type ("Thêm định nghĩa móng băng" / "Sửa định nghĩa móng
// băng"): the name, ten sizes, the left and right flange widths and the axis offset (each an option or
// the user's value), the flange bars, two disabled material boxes and a picture. On OK it checks the name,
// the spacing and every number (sizes may be 0 or negative), refuses a name another line of the list has
// (any letter case), remembers an add's values for the next add and gives back the whole record.

#include "app/foundation/FoundationRecords.h"
#include "app/input/DialogConventions.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kp::foundation {

class TFormThemDNMongBang final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`; `tenKhac`: the names of the list's other lines.
    TFormThemDNMongBang(const std::optional<TMongBang>& goc, std::vector<std::string> tenKhac,
                        const std::string& DVMoiDai, TDLFormThemDNMongBang& nho, QWidget* parent = nullptr);

    void accept() override;
    const TMongBang& banGhi() const { return m_banGhi; }

private:
    void hienThi(const NhapMongBang& n, bool asStored);
    void capNhatNguoiDung(QButtonGroup* group, int userId, QLineEdit* user, bool focus);

    std::optional<TMongBang> m_goc;
    std::vector<std::string> m_tenKhac;
    std::string m_donVi;
    TDLFormThemDNMongBang& m_nho;
    TMongBang m_banGhi;
    QLineEdit* m_ten = nullptr;
    std::vector<QLineEdit*> m_kichThuoc; // TxtRongM ... txtb2
    QButtonGroup* m_bct = nullptr;
    QButtonGroup* m_bcp = nullptr;
    QButtonGroup* m_tkt = nullptr;
    QLineEdit* m_nguoiDungBct = nullptr;
    QLineEdit* m_nguoiDungBcp = nullptr;
    QLineEdit* m_nguoiDungTKT = nullptr;
    QComboBox* m_dk = nullptr;
    QComboBox* m_kc = nullptr;
};

} // namespace kp::foundation
