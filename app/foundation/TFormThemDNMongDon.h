#pragma once
// The add and edit dialog of an isolated-footing type ("Thêm định nghĩa móng đơn" / "Sửa định nghĩa
// móng đơn"): the name, seven sizes, the eccentricity in X and in Y (centred, flush with a column face,
// or the user's value), the bars in X and in Y, two disabled material boxes and a picture. On OK it checks
// the name, the sizes and every number, refuses a name another isolated footing of the list has (any
// letter case), remembers an add's values for the next add (not the first footing of an empty list) and
// gives back the whole record (banGhi).

#include "app/foundation/FoundationRecords.h"
#include "app/input/DialogConventions.h"

#include <QDialog>

class QGroupBox;
class QHBoxLayout;

#include <cstddef>

#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kp::foundation {

class TFormThemDNMongDon final : public QDialog {
public:
    // Adds (no `goc`) or edits `goc`. `tenKhac`: the names of the list's other lines; `danhSachRong`: the
    // list has no line. Lengths in `DVMoiDai`.
    TFormThemDNMongDon(const std::optional<TMongDon_Coc>& goc, std::vector<std::string> tenKhac, bool danhSachRong,
                       const std::string& DVMoiDai, TDLFormThemDNMongDon& nho, QWidget* parent = nullptr);

    void accept() override;
    // After OK: the footing type.
    const TMongDon_Coc& banGhi() const { return m_banGhi; }

private:
    void hienThi(const NhapMongDon& n);
    void capNhatNguoiDung();

    std::optional<TMongDon_Coc> m_goc;
    std::vector<std::string> m_tenKhac;
    bool m_danhSachRong;
    std::string m_donVi;
    TDLFormThemDNMongDon& m_nho;
    TMongDon_Coc m_banGhi;
    QLineEdit* m_ten = nullptr;
    std::vector<QLineEdit*> m_kichThuoc; // TxtXM ... TxtH1
    QButtonGroup* m_lechX = nullptr;
    QButtonGroup* m_lechY = nullptr;
    QLineEdit* m_nguoiDungX = nullptr;
    QLineEdit* m_nguoiDungY = nullptr;
    QComboBox* m_dkX = nullptr;
    QComboBox* m_dkY = nullptr;
    QComboBox* m_kcX = nullptr;
    QComboBox* m_kcY = nullptr;
};

// The bar diameters of the pick-only lists (6 to 40 mm) and the spacings offered (110 to 500 mm).
extern const char* const kDuongKinh[15];
extern const char* const kKhoangCach[12];

// Builds a diameter list (pick-only) and a spacing box (editable, digits and one point) named `dk`, `kc`.
QComboBox* hopDuongKinh(QWidget* parent, const char* name);
QComboBox* hopKhoangCach(QWidget* parent, const char* name);

// One size box of a footing dialog: its caption, the control's name and whether it takes negative values.
struct KichThuocMong {
    const char* label;
    const char* name;
    bool signedValue;
};

// The row "Tên móng" with the name box (TxtTenMong), which takes the characters of a name only.
QHBoxLayout* dongTenMong(QWidget* parent, QLineEdit*& ten);

// The group "Kích thước móng": a labelled length box per entry of `sizes`, in columns of `rowsPerColumn`
// rows; the boxes are appended to `boxes` in the order of `sizes`.
QGroupBox* hopKichThuocMong(QWidget* parent, const KichThuocMong* sizes, std::size_t count, int rowsPerColumn,
                            input::DonViDai unit, std::vector<QLineEdit*>& boxes);

// The group "Vật liệu" of the footing dialogs: the concrete and steel lists (CbMacBT, CbMacThep) with
// their captions, all shown disabled.
QGroupBox* hopVatLieuMong(QWidget* parent);

// The eccentricity groups side by side: "Theo phương X (Ex)" with RadDungTamX "Đúng tâm", RadCanMepTrai
// "Căn trái cột", RadCanMepPhai "Căn phải cột", RadNguoiDungX "Người dùng nhập" (ids 0 to 3) and the signed
// length box TxtNguoiDungX; "Theo phương Y (Ey)" likewise with RadDungTamY, RadCanMepTren "Căn trên cột",
// RadCanMepDuoi "Căn dưới cột", RadNguoiDungY and TxtNguoiDungY.
struct NhomLechTam {
    QHBoxLayout* hang;
    QButtonGroup* lechX;
    QButtonGroup* lechY;
    QLineEdit* nguoiDungX;
    QLineEdit* nguoiDungY;
};
NhomLechTam nhomLechTamMong(QWidget* parent, input::DonViDai unit);

// Reads every box of `boxes` in order; at the first text that is no number warns with GiaTriNhapLoi at
// that box, at the first negative value of a box marked not negative (input::khongAm) with the box's name,
// and returns false.
bool docSo(const std::vector<std::pair<QWidget*, double*>>& boxes);
// Reads the footing's levels (its bottom and the finished ground, boxes of the length unit `DVMoiDai`) within
// MaxFootingLevelMetres of the level ±0.00; false after the message naming the box and the range.
bool docCaoDoMong(const std::string& DVMoiDai, const std::vector<std::pair<QLineEdit*, double*>>& boxes);

} // namespace kp::foundation
