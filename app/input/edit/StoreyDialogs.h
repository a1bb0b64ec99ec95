#pragma once
// The storey dialogs: "Thêm tầng" (TFormThemTang) inserts storeys by copying a storey level, with its
// options window "Tùy chọn" (TFormTuyChonThemTang), and "Xóa tầng" (TFormXoaTang) deletes one storey. Both
// list the storeys from the top storey down and run their step (ThemXoaTang.h) on OK; refused input is said
// with a message and the dialog stays open with nothing changed. Cancel changes nothing.

#include "shared/model/Model.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kp::input {

// The list text of storey `i`: its name, or "(Tầng tọa độ:" + its level rounded to 3 decimals + ")".
QString TenTangHienThi(const KTang& tang);
// The list row (top storey first) to open on: the storey at the level of storey `tangMatBang` (the storey
// of an "XY" plan view; -1 when the view is no plan), else the first row.
int DongTangMacDinh(const Model& model, int tangMatBang);

class TFormThemTang final : public QDialog {
public:
    // `model` is changed on OK; HSmm: millimetres per project length unit.
    TFormThemTang(Model& model, double HSmm, int tangMatBang, QWidget* parent = nullptr);
    void accept() override;
    // After OK: the loaded nodes of the copied storey whose copies were not kept (ThemTang).
    const std::vector<int>& nutKhongSaoChep() const { return m_khongSaoChep; }

private:
    Model& m_model;
    double m_HSmm;
    QLineEdit* m_ten = nullptr;
    QLineEdit* m_chieuCao = nullptr;
    QLineEdit* m_soLuong = nullptr;
    QComboBox* m_viTri = nullptr;
    QComboBox* m_layTheo = nullptr;
    QRadioButton* m_radTang = nullptr;
    QRadioButton* m_radNone = nullptr;
    QPushButton* m_tuyChon = nullptr;
    std::vector<int> m_khongSaoChep;
};

// The insertion's options: shown and kept while open, read by nothing (the insertion copies every property
// they list).
class TFormTuyChonThemTang final : public QDialog {
public:
    explicit TFormTuyChonThemTang(QWidget* parent = nullptr);
};

class TFormXoaTang final : public QDialog {
public:
    TFormXoaTang(Model& model, double HSmm, int tangMatBang, QWidget* parent = nullptr);
    void accept() override;

private:
    Model& m_model;
    double m_HSmm;
    QListWidget* m_list = nullptr;
};

} // namespace kp::input
