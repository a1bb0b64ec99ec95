#pragma once
// The add and edit dialog of a pile-cap type ("Thêm định nghĩa móng cọc" / "Sửa định nghĩa móng cọc"):
// the name, levels and sizes, the eccentricity in X and in Y, the cap reinforcement type, the direction of
// the automatic pile layout and whether the cap size follows it, and "Bố trí cọc", which opens the pile
// layout window. The dialog hands the window its choices as values and takes back only the accepted
// layout. On OK it checks the name, that an added cap was laid out and every number, refuses a name another
// pile cap has (any letter case), remembers an add's values and gives back the whole record.

#include "app/foundation/FoundationRecords.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kp::foundation {

// What the pile cap dialog tells the layout window.
struct LuaChonBoTriCoc {
    bool them = true;             // a cap is being added
    bool daBoTriCoc = false;      // a layout was accepted for this dialog
    int phuong = 0;               // 0 "X", 1 "Y"
    bool tuDongKichThuoc = true;  // the cap size follows the layout
    double daiX = 0, daiY = 0;    // the dialog's cap size, project unit
};

// Shows the layout window: the accepted layout (project unit) on OK, none on Cancel.
using MoBoTriCoc =
    std::function<std::optional<botricoc::TBoTriCoc>(QWidget* parent, const LuaChonBoTriCoc& luaChon)>;

class TFormThemDNMongCoc final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`, whose layout the window was loaded with (`boTriSua`). `tenKhac`: the
    // names of the list's other lines; `kieuThepDai`: the names of the cap reinforcement types.
    TFormThemDNMongCoc(const std::optional<TMongDon_Coc>& goc, std::vector<std::string> tenKhac,
                       const std::vector<std::string>& kieuThepDai, const std::string& DVMoiDai,
                       TDLFormThemDNMongCoc& nho, MoBoTriCoc moBoTri, botricoc::TBoTriCoc boTriSua = {},
                       QWidget* parent = nullptr);

    void accept() override;
    void BtnBoTriCocClick();
    bool DaBoTriCoc() const { return m_daBoTriCoc; }
    const TMongDon_Coc& banGhi() const { return m_banGhi; }

private:
    void capNhatNguoiDung();

    std::optional<TMongDon_Coc> m_goc;
    std::vector<std::string> m_tenKhac;
    std::string m_donVi;
    TDLFormThemDNMongCoc& m_nho;
    MoBoTriCoc m_moBoTri;
    botricoc::TBoTriCoc m_boTri;
    bool m_daBoTriCoc = false;
    TMongDon_Coc m_banGhi;
    QLineEdit* m_ten = nullptr;
    std::vector<QLineEdit*> m_kichThuoc; // TxtCotDM ... TxtDLot
    QButtonGroup* m_lechX = nullptr;
    QButtonGroup* m_lechY = nullptr;
    QLineEdit* m_nguoiDungX = nullptr;
    QLineEdit* m_nguoiDungY = nullptr;
    QComboBox* m_kieuThep = nullptr;
    QComboBox* m_phuong = nullptr;
    QCheckBox* m_tuDong = nullptr;
};

} // namespace kp::foundation
