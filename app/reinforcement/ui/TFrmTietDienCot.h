#pragma once
// The column section editor window: one storey section of a column of the column-steel dialog's working data,
// its bars and stirrups laid out by hand on the grid of admissible positions drawn in the view `VD42`. "Đồ&ng
// ý" writes the section back into the working data; "&Hủy bỏ" writes nothing.

#include "app/reinforcement/TietDienCot.h"
#include "shared/detailing/KDuLieuCot.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace cad {
class CadView;
class PointInput;
} // namespace cad

namespace kp::reinforcement {

class TFrmTietDienCot : public QDialog {
    Q_OBJECT
public:
    // Edits storey `IDTang` of column `IDCotVe` of `DuLieuCotTemp` (kept by reference; written on OK only).
    // `CaoChu` and `HSmm` give the text height of the picture (CaoChu · HSmm · 2; 250 when CaoChu is 0).
    TFrmTietDienCot(KDuLieuCot& DuLieuCotTemp, int IDCotVe, int IDTang, const std::string& TenTang, double CaoChu,
                    double HSmm, QWidget* parent = nullptr);

    // Points are asked through `input` (the view `VD42` unless set).
    void setPointInput(cad::PointInput* input) { m_input = input; }
    cad::CadView* view() const { return m_view; }
    const TietDienCot& model() const { return m_model; }
    // The picture redrawn from the controls and lists.
    void VeAll();

    // Actions of the buttons, also reachable from tests.
    void btnNhapThepClick();
    void btXoaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void taoDieuKhien();
    void docThongSo();
    void hienDanhSach();
    void capNhatCheDo();
    void doiThongSoLuoi(QWidget* nguon);
    void doiSoThanhTron();
    void nhapThepDoc();
    void nhapThepDai();
    void chonThepDocTai(cad::Point3 p);
    void chonThepDaiTai(cad::Point3 p);
    void BtnOKClick();
    void hienDiemBat(cad::Point3 p);
    void xoaDiemBat();

    KDuLieuCot& m_data;
    int m_idCot;
    int m_idTang;
    double m_caoChu;
    double m_hsmm;
    TietDienCot m_model;
    cad::PointInput* m_input = nullptr;
    bool m_onFormShow = true;
    bool m_dangDoiThongSo = false;
    bool m_dangThucHienLenh = false;
    bool m_dangBatDiem = false;
    bool m_dangHienBang = false;
    cad::Handle m_diemBatDo = 0;

    QComboBox* cbKieubt = nullptr;
    QLineEdit* txtABaoVe = nullptr;
    QLineEdit* txtKhoangCachThep = nullptr;
    QLabel* lblKhoangCach = nullptr;
    QLabel* lblSoThanhTron = nullptr;
    QSpinBox* spnSLThepH = nullptr;
    QSpinBox* spnSLThepB = nullptr;
    QSpinBox* spnSoThanhTDTron = nullptr;
    QCheckBox* chkTuSinhThep = nullptr;
    QRadioButton* rdThepdoc = nullptr;
    QRadioButton* RdThepdai = nullptr;
    QLineEdit* Edsohieu = nullptr;
    QSpinBox* UpSohieu = nullptr;
    QComboBox* cbdkt = nullptr;
    QComboBox* cbKieudai = nullptr;
    QComboBox* cbKhoangcach = nullptr;
    QPushButton* btnNhapThep = nullptr;
    QPushButton* btXoa = nullptr;
    QTableWidget* grLuoiThepDoc = nullptr;
    QTableWidget* grLuoiThepDai = nullptr;
    cad::CadView* m_view = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::vector<QWidget*> m_hinhChuNhat; // controls of a rectangular section
};

} // namespace kp::reinforcement
