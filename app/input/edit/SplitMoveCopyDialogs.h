#pragma once
// The dialogs that change the geometry of the selection: "Chia cắt thanh" (TFormChiaCatThanh) splits the
// selected members, "Dịch chuyển nút" (TFormDichChuyenNut) moves the selected nodes and "Sao chép phần tử"
// (TFormSaoChepPhanTu) copies the selected members. Each shows its remembered values, runs its step on OK
// (ChiaCatThanh.h, DichChuyenSaoChep.h) and remembers what it ran with. Cancel changes nothing.

#include "app/input/RememberedDialogValues.h"
#include "app/input/edit/ChiaCatThanh.h"
#include "shared/model/Model.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QRadioButton;

namespace kp::input {

class TFormChiaCatThanh final : public QDialog {
public:
    TFormChiaCatThanh(Model& model, double HSmm, TDLFormChiaCatThanh& nho, QWidget* parent = nullptr);
    // Fewer than two pieces is refused with a message (the dialog stays open, nothing remembered).
    void accept() override;
    const KetQuaChia& ketQua() const { return m_kq; }

private:
    Model& m_model;
    double m_HSmm;
    TDLFormChiaCatThanh& m_nho;
    QRadioButton* m_doan = nullptr;
    QRadioButton* m_giao = nullptr;
    QRadioButton* m_luoi = nullptr;
    QLineEdit* m_soDoan = nullptr;
    KetQuaChia m_kq;
};

class TFormDichChuyenNut final : public QDialog {
public:
    // HSmm: millimetres per project length unit (the 1 mm tolerance of the slab panels' levels).
    TFormDichChuyenNut(Model& model, TDLFormDichChuyenNut& nho, QWidget* parent = nullptr, double HSmm = 1000);
    // No node selected, or a vector of (0, 0, 0): closes with Cancel and changes nothing. A vector that
    // would carry a node past the coordinate range is refused at the box, the dialog open
    // (KiemTraGioiHanDichChuyen). Slab panels move with their corners; when the move leaves a panel's
    // corners on different levels the panels that would go are named (DichChuyenNutGiuTam) and "Không"
    // closes with Cancel, the model unchanged.
    void accept() override;

private:
    Model& m_model;
    double m_HSmm = 1000;
    TDLFormDichChuyenNut& m_nho;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_z = nullptr;
};

class TFormSaoChepPhanTu final : public QDialog {
public:
    TFormSaoChepPhanTu(Model& model, double HSmm, TDLFormSaoChepPhanTu& nho, QWidget* parent = nullptr);
    // With no member selected the message ThongBaoChuaChonThanh is shown and the dialog closes with Cancel.
    void accept() override;
    // Positions in MangThanh of the members the copy created.
    const std::vector<int>& thanhMoi() const { return m_thanhMoi; }

private:
    Model& m_model;
    double m_HSmm;
    TDLFormSaoChepPhanTu& m_nho;
    QLineEdit* m_soLan = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_z = nullptr;
    std::vector<int> m_thanhMoi;
};

} // namespace kp::input
