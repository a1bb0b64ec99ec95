#pragma once
// "Lựa chọn bắt điểm" (TFormLuaChonBatDiem) chooses the snaps of the views; "Thêm phần tử tấm"
// (TFormChonVaGanTKTam) chooses how slab panels are added, their kind and slab section. Both only record the
// choice; the main window's commands apply it.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/Model.h"
#include "shared/settings/THeThong.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace kp::input {

class TFormLuaChonBatDiem final : public QDialog {
public:
    // Shows the flags of `snap`; OK writes the flags and SnapMode (DatBatDiem).
    TFormLuaChonBatDiem(TSnap& snap, QWidget* parent = nullptr);
    void accept() override;

private:
    TSnap& m_snap;
    QCheckBox* m_nut = nullptr;
    QCheckBox* m_trungDiem = nullptr;
    QCheckBox* m_vuongGoc = nullptr;
    QCheckBox* m_giaoDiem = nullptr;
};

inline constexpr const char* ThongBaoChuaCoTietDienSan = "Chưa có tiết diện sàn nào! Hãy định nghĩa tiết diện sàn trước.";

class TFormChonVaGanTKTam final : public QDialog {
public:
    // Shows the remembered mode, kind and section (the first when the remembered one is past the list).
    TFormChonVaGanTKTam(const Model& model, TDLFormChonVaGanTKTam& nho, QWidget* parent = nullptr);
    // With no slab section defined OK is refused with ThongBaoChuaCoTietDienSan.
    void accept() override;

    int cheDo() const;            // 0 "Điểm", 1 "Cửa sổ", 2 "Toàn bộ"
    int kieuSan() const;          // the kind handed on: position + 1
    std::string tietDien() const; // the chosen slab section's name
    bool chiaLaiTam() const;      // "Tự động phân chia  lại tấm"

private:
    TDLFormChonVaGanTKTam& m_nho;
    QRadioButton* m_che[3] = {};
    QComboBox* m_kieuSan = nullptr;
    QComboBox* m_tietDien = nullptr;
    QCheckBox* m_mesh = nullptr;
};

} // namespace kp::input
