#pragma once
// The add and edit dialog of a tie-beam section ("Thêm định nghĩa tiết diện" / "Sửa định nghĩa tiết diện
// giằng"): the name, the section kind (a rectangle, not changeable), B, H and the axis offset b1, the
// number of steps with the step grid and its picture. On OK it checks the name, the steps and every
// number, refuses a name another tie-beam line has (any letter case) and gives back the whole record.

#include "app/foundation/FoundationRecords.h"
#include "app/input/DialogConventions.h"
#include "app/input/TieBeamSteps.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace kp::foundation {

class TFormThemTDGiang final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`; `tenKhac`: the names of the list's other lines; `tenTietDienThanh`: the
    // member sections' names, which a tie-beam section may not take (a member's section is found by name).
    TFormThemTDGiang(const std::optional<TTietDien>& goc, std::vector<std::string> tenKhac,
                     const std::string& DVMoiDai, QWidget* parent = nullptr,
                     std::vector<std::string> tenTietDienThanh = {});

    void accept() override;
    const TTietDien& banGhi() const { return m_banGhi; }

private:
    void RadSoBacClick();
    int soBac() const;

    std::optional<TTietDien> m_goc;
    std::vector<std::string> m_tenKhac;
    std::vector<std::string> m_tenTietDienThanh;
    std::string m_donVi;
    TTietDien m_banGhi;
    QLineEdit* m_ten = nullptr;
    QLineEdit* m_b = nullptr;
    QLineEdit* m_h = nullptr;
    QLineEdit* m_b1 = nullptr;
    QButtonGroup* m_soBac = nullptr;
    std::unique_ptr<input::TieBeamSteps> m_steps; // the grid is a child of the dialog; the helper is owned here
    QLabel* m_image = nullptr;
};

} // namespace kp::foundation
