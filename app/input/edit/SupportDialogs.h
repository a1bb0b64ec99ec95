#pragma once
// The assignment dialogs of nodes and members: "Liên kết cứng" (TFormDKBien_LKCung, restraints with four
// presets), "Liên kết đàn hồi" (TFormDKBien_LKDanHoi, springs), "Khai báo số mặt cắt thanh"
// (TFormSoMatCatThanh, stations) and "Trục địa phương thanh" (TFormTrucDiaPhuong, local-axis angle). Each
// only collects its values, checked on OK (a box that is empty or no number is refused with a message, the
// dialog staying open); the commands (EditCommands.h) write them into the selection with GanThuocTinh.h.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/TTaiNut.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace kp::input {

class TFormDKBien_LKCung final : public QDialog {
public:
    // Shows the remembered flags; OK remembers the six boxes.
    TFormDKBien_LKCung(TDLFormDKBien_LKCung& nho, QWidget* parent = nullptr);
    void accept() override;
    // The restraint code of the boxes, in the order PX, PY, PZ, QX, QY, QZ.
    std::string ma() const;

private:
    void datMa(const char* ma);
    TDLFormDKBien_LKCung& m_nho;
    std::array<QCheckBox*, 6> m_hop{};
};

class TFormDKBien_LKDanHoi final : public QDialog {
public:
    explicit TFormDKBien_LKDanHoi(QWidget* parent = nullptr);
    void accept() override;
    // The six coefficients as read on OK (fx, fy, fz, mx, my, mz), in the project's units: force per length
    // along X, Y, Z and moment per radian about them.
    const TTaiNut& heSo() const { return m_heSo; }
    // Names those units beside the fields; none until given.
    void datDonVi(const std::string& DVMoiLuc, const std::string& DVMoiDai);

private:
    std::array<QLineEdit*, 6> m_o{};
    std::array<QLabel*, 6> m_donVi{};
    TTaiNut m_heSo;
    std::string m_DVMoiLuc, m_DVMoiDai;
};

class TFormSoMatCatThanh final : public QDialog {
public:
    TFormSoMatCatThanh(TDLFormSoMatCatThanh& nho, QWidget* parent = nullptr);
    void accept() override;
    int soMC() const { return m_nho.TxtSoMC; }

private:
    TDLFormSoMatCatThanh& m_nho;
    QLineEdit* m_o = nullptr;
};

class TFormTrucDiaPhuong final : public QDialog {
public:
    TFormTrucDiaPhuong(TDLFormTrucDiaPhuong& nho, QWidget* parent = nullptr);
    void accept() override;
    double beta() const { return m_nho.TxtGocbeta; } // degrees, signed

private:
    TDLFormTrucDiaPhuong& m_nho;
    QLineEdit* m_o = nullptr;
};

inline constexpr const char* ThongBaoChuaNhapSo = "Bạn chưa nhập giá trị!";

} // namespace kp::input
