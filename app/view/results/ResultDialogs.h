#pragma once
// The result display dialogs: the support-reaction dialog "Phản lực gối" (TFormDoHoa_NoiLucNut), the
// member-force dialog "Hiển thị nội lực thanh" (TFormDoHoa_NoiLucThanh) and the displacement dialog
// "Hiển thị chuyển vị phần tử" (TFormDoHoa_ChuyenVi, controls only: displacements are not drawn).
//
// The reaction and member-force dialogs also ask which model window draws ("Cửa sổ 2D", "Cửa sổ 3D" or "Cả
// hai cửa sổ"); the caller presets the active window, or both when neither is active.
//
// The dialogs work on copies of the display choice and give it back only on "Đồng ý": after "Hủy bỏ" the
// view object and the result state are as they were, so the views stay consistent with their captions.

#include "app/view/results/ResultDisplay.h"

#include <QDialog>

#include <string>

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kp {

struct Model;

class TFormDoHoa_NoiLucNut : public QDialog {
    Q_OBJECT
public:
    // THTaiNow: the current load case; tepCSDL: the working database whose PhanLucNut gives the maxima.
    TFormDoHoa_NoiLucNut(const Model& m, KetQuaHienThi& kq, int THTaiNow, std::string tepCSDL,
                         QWidget* parent = nullptr);
    // False (after a message) when the project has no load case: the dialog is not to be shown.
    bool coTheHienThi() const;
    int THTaiNow() const { return m_chon; }                 // valid after "Đồng ý"
    bool HienThiGiaTri() const;
    std::string tenTruongHop() const;
    // The windows to draw in: preset by the caller, read after "Đồng ý" (at least one is always chosen).
    void chonCuaSo(bool v2D, bool v3D);
    bool veCuaSo2D() const;
    bool veCuaSo3D() const;

private:
    void CbTruonghoptaiChange();
    const Model& m_model;
    KetQuaHienThi& m_kq;
    std::string m_tepCSDL;
    int m_chon = 0;
    QComboBox* m_cb = nullptr;
    QCheckBox* m_chk = nullptr;
    QButtonGroup* m_cuaSo = nullptr;
};

class TFormDoHoa_NoiLucThanh : public QDialog {
    Q_OBJECT
public:
    // The view object's choice (Bdnow, THT_BieuDo, HienThiNL) and the project file whose maxima file gives
    // the automatic scales.
    TFormDoHoa_NoiLucThanh(const Model& m, KetQuaHienThi& kq, int Bdnow, int THT_BieuDo, bool HienThiNL,
                           const std::string& TepVesk, QWidget* parent = nullptr);
    // False (after a message) when there is no load case, no maxima file, or too few maxima records.
    bool coTheHienThi() const { return m_sanSang; }
    // The choice, valid after "Đồng ý".
    int Bdnow() const { return m_Bdnow; }
    int THT_BieuDo() const { return m_THT; }
    bool HienThiNL() const { return m_hienThiNL; }
    std::string tenTruongHop() const;
    // The windows to draw in: preset by the caller, read after "Đồng ý" (at least one is always chosen).
    void chonCuaSo(bool v2D, bool v3D);
    bool veCuaSo2D() const;
    bool veCuaSo3D() const;

private:
    void capNhatHeSo();
    void Bt_DongYClick();
    const Model& m_model;
    KetQuaHienThi& m_kq;
    KetQuaHienThi m_tam; // the working copy
    bool m_sanSang = false;
    int m_Bdnow = 5;
    int m_THT = 0;
    bool m_hienThiNL = false;
    QComboBox* m_cb = nullptr;
    QButtonGroup* m_dang = nullptr;
    QButtonGroup* m_tuyChon = nullptr;
    QRadioButton* m_tuDong = nullptr;
    QRadioButton* m_heSo = nullptr;
    QLineEdit* m_txt = nullptr;
    QButtonGroup* m_cuaSo = nullptr;
};

class TFormDoHoa_ChuyenVi : public QDialog {
    Q_OBJECT
public:
    explicit TFormDoHoa_ChuyenVi(QWidget* parent = nullptr);
};

// A number with three decimals and "." ("0.000").
std::string soBaLe(double v);

} // namespace kp
