#pragma once
// The node load dialog ("Gán thông số tải tập trung cho nút") and the member point and distributed load
// dialogs ("Tải trọng tập trung trên thanh", "Tải phân bố trên thanh"). Each writes the loads of the case
// chosen in it into the selected elements through the commands of TaiTrongPhanTu.h when "Đồ&ng ý" passes
// its checks, and then closes with OK; a refusal keeps it open with nothing changed.

#include "app/input/RememberedDialogValues.h"
#include "app/input/loads/TaiTrongPhanTu.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kp::input {

class TFormTaiTapTrungNut final : public QDialog {
public:
    TFormTaiTapTrungNut(Model& model, TruongHopHienHanh th, TDLFormTaiTapTrungNut& nho, QWidget* parent = nullptr);
    void accept() override; // Bt_DongYClick
    // Names the project's units beside the fields (forces, then moments); none until given.
    void datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai);

private:
    Model& m_model;
    TruongHopHienHanh m_th;
    TDLFormTaiTapTrungNut& m_nho;
    QComboBox* m_case = nullptr;
    std::array<QLineEdit*, 6> m_v{};
    std::array<QLabel*, 6> m_donVi{};
    QButtonGroup* m_luaChon = nullptr;
    std::string m_DVMoiLuc, m_DVMoiDai;
};

// The settings of the member load dialogs, as the fields show them.
struct ThongSoTaiThanh {
    bool momen = false;
    int luaChon = 1;
    int phuong = 0;
    bool tuongDoi = true;
    std::array<double, 4> khoangCach{0, 0.25, 0.75, 1};
    std::array<double, 4> giaTri{};
    double giaTriDeu = 0; // distributed loads only
};

// The member point-load dialog (`phanBo` false, TFormTaiTrongTapTrungThanh) or the distributed-load dialog
// (`phanBo` true, TFormTaiPhanBoThanh). `huyChonPhanTu` redraws the members shown in the selection colour
// normally in both views; it may be empty. `luu` receives the settings after a successful OK.
class TFormTaiTrongThanh final : public QDialog {
public:
    TFormTaiTrongThanh(Model& model, TruongHopHienHanh th, bool phanBo, const ThongSoTaiThanh& thongSo,
                       std::function<void(const ThongSoTaiThanh&)> luu, std::function<void()> huyChonPhanTu,
                       QWidget* parent = nullptr);
    void accept() override; // Bt_DongYClick
    // Names the project's units beside the values (a force or a moment for a point load as the kind box
    // says, a force per length for a distributed load) and beside the exact distances; none until given.
    void datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai);

private:
    void datKhoangCach(bool tuongDoi); // RadKCTuongdoiClick / RadKCChinhXacClick
    void ghiDonVi();

    Model& m_model;
    TruongHopHienHanh m_th;
    bool m_phanBo;
    std::function<void(const ThongSoTaiThanh&)> m_luu;
    std::function<void()> m_huyChon;
    QComboBox* m_case = nullptr;
    QComboBox* m_phuong = nullptr;
    QRadioButton *m_luc = nullptr, *m_momen = nullptr, *m_tuongDoi = nullptr, *m_chinhXac = nullptr;
    QButtonGroup* m_luaChon = nullptr;
    std::array<QLineEdit*, 4> m_kc{}, m_gt{};
    QLineEdit* m_deu = nullptr;
    QLabel *m_donViGiaTri = nullptr, *m_donViKhoangCach = nullptr, *m_donViDeu = nullptr;
    std::string m_DVMoiLuc, m_DVMoiDai;
};

} // namespace kp::input
