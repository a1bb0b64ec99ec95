#pragma once
// "Nhập thép cột": the column groups of the selected columns (`LstDanhSachCot`), the chosen column stack drawn
// in the view `VD5` with its sections and bars or with the required steel areas of every section face, and the
// ways to change its reinforcement: an area edited in the area view ("Nhập diện tích thép cột"), a storey
// section edited in the section editor (a click on its row in the bar view), the stack arranged automatically
// from its areas with the parameters of the arrangement panel. Everything happens on a working copy of the
// project's column data that replaces it only on "Đồ&ng ý".

#include "drawing/services/LibraryState.h"
#include "platform/cad/model/Geometry.h"
#include "shared/detailing/KDuLieuCot.h"
#include "shared/groups/TNhomCot.h"
#include "shared/model/Model.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cad {
class CadView;
} // namespace cad

namespace kp {

// "Nhập diện tích thép cột": one area in cm², three decimals. Made for one showing.
class TFormNhapDienTichThepCot : public QDialog {
    Q_OBJECT
public:
    // `GiaTriDau`: the value shown at first.
    explicit TFormNhapDienTichThepCot(const std::string& GiaTriDau, QWidget* parent = nullptr);
    // The value confirmed by OK.
    double GiaTri() const { return m_giaTri; }

private:
    QLineEdit* m_txtDT = nullptr;
    double m_giaTri = 0;
};

class TFormNhapThepCot : public QDialog {
    Q_OBJECT
public:
    // `DuLieuCot`: the project's column data (replaced by the working copy on OK only); `model`: its model (the
    // selected columns); `DsNhomCot`: its column groups (HienThi set on opening); `state`: the drawing library's
    // state; `CaoChu`, `HSmm`: the project's text height and millimetres per length unit, for the section editor.
    TFormNhapThepCot(KDuLieuCot& DuLieuCot, const Model& model, std::vector<TNhomCot>& DsNhomCot,
                     drawing::LibraryState& state, double CaoChu, double HSmm, QWidget* parent = nullptr);

    const KDuLieuCot& DuLieuCotTemp() const { return m_temp; }
    // Index of the drawn stack in mtcot (from 1; 0 before one is drawn).
    int IDCotVe() const { return m_idCotVe; }
    bool TheHienDienTichThep() const { return m_dienTich; }
    cad::CadView* view() const { return m_view; }

    // The actions of the controls, also reachable from tests.
    void LstDanhSachCotClick();
    void BitBtn1Click();
    // A left click in the view at drawing point `p`.
    void clickTai(cad::Point3 p);
    void BtnHideShowClick();

private:
    void ve();
    void hienThongSo(const KThongSoTKCot& t);
    bool docThongSo(KThongSoTKCot& t);
    void xemToanManHinh();
    void chonDienTichTai(cad::Point3 p);
    void suaTangTai(double y);

    KDuLieuCot& m_duLieuCot;
    KDuLieuCot m_temp;
    drawing::LibraryState& m_state;
    double m_caoChu;
    double m_hsmm;
    int m_idCotVe = 0;
    bool m_dienTich = false;
    bool m_hidden = true;
    bool m_dangZoom = false;
    bool m_dangDoiCheDo = false;

    QListWidget* m_lst = nullptr;
    cad::CadView* m_view = nullptr;
    QMenu* m_popup = nullptr;
    QRadioButton* m_radBanVeThep = nullptr;
    QRadioButton* m_radDienTich = nullptr;
    QButtonGroup* m_noiThep = nullptr;
    QWidget* m_panel = nullptr;
    QLineEdit* m_edHSTangThep = nullptr;
    QLineEdit* m_edTyLeDTThep = nullptr;
    QLineEdit* m_edHamLuongThep = nullptr;
    QCheckBox* m_ckThepTangDan = nullptr;
    QComboBox* m_cbDkThepDai = nullptr;
    QComboBox* m_cbDKThepCT = nullptr;
    QLineEdit* m_edCcaoBtriCauTao = nullptr;
    QLineEdit* m_edUD2 = nullptr;
    QComboBox* m_cbDuongKinhMin = nullptr;
    QComboBox* m_cbDuongKinhMax = nullptr;
    QComboBox* m_cbDKUer = nullptr;
    QCheckBox* m_ckDkinhUser = nullptr;
    QPushButton* m_btnHideShow = nullptr;
};

} // namespace kp
