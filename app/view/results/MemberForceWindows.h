#pragma once
// The member force windows opened by a pick while the views show force diagrams: TFrmNoiLucQ2M3 with the
// shear 2-2 and moment 3-3 diagrams of one member one above the other, and TFrmNoiLucKhac with the diagram
// of one other component. Both join all the elements of the member, let the user pick the case (or
// "Biểu đồ bao") and read the values at a cursor line that follows the mouse.

#include "app/view/results/HopBieuDo.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;

namespace kp {

struct ProjectTables;

class ChiTietNoiLucThanh : public QDialog {
    Q_OBJECT
public:
    // phantuqr: the member's index in the member array; THT_BieuDo and Bdnow: the view object's case and
    // component; HSmm: drawing units (mm) per project length unit. The project must outlive the window.
    ChiTietNoiLucThanh(const ProjectTables& pt, double HSmm, int phantuqr, int THT_BieuDo, int Bdnow,
                       QWidget* parent);
    const int phantuqr;
    // Reads and shows the file of number THTNow (1-based; cases + 1 the envelope).
    virtual void Drawquery(int THTNow) = 0;
    // Moves the cursor to the point nearest to X (within 5 pixels) and shows its values; the first or last
    // point when X lies left or right of the diagram.
    virtual void MakeARubber(int X) = 0;
    int sodiem() const { return m_bd[0].sodiem(); }

protected:
    QComboBox* danhSachTruongHop();
    void datThanh(HopBieuDo* hop);
    // The point whose cursor X takes, 0 when none (labels untouched when X is outside the diagram: -1/-2).
    int diemTai(const HopBieuDo* hop, int X, bool& doiNhan) const;
    const ProjectTables& m_pt;
    double m_HSmm;
    int m_THT;
    int m_Bdnow;
    BieuDoThanh m_bd[2];
    QComboBox* m_cb = nullptr;
};

class TFrmNoiLucQ2M3 : public ChiTietNoiLucThanh {
    Q_OBJECT
public:
    TFrmNoiLucQ2M3(const ProjectTables& pt, double HSmm, int phantuqr, int THT_BieuDo, int Bdnow,
                   QWidget* parent = nullptr);
    void Drawquery(int THTNow) override;
    void MakeARubber(int X) override;
    void GroupCheDoHienThiClick();

private:
    void CbTruonghoptaiChange();
    HopBieuDo* m_q = nullptr;
    HopBieuDo* m_m = nullptr;
    QRadioButton* m_batKy = nullptr;
    QRadioButton* m_lonNhat = nullptr;
    QLabel *m_v2, *m_minQ, *m_m3, *m_minM, *m_dau, *m_cuoi;
    QLabel *m_capMaxQ, *m_capMinQ, *m_capMaxM, *m_capMinM;
};

class TFrmNoiLucKhac : public ChiTietNoiLucThanh {
    Q_OBJECT
public:
    TFrmNoiLucKhac(const ProjectTables& pt, double HSmm, int phantuqr, int THT_BieuDo, int Bdnow,
                   QWidget* parent = nullptr);
    void Drawquery(int THTNow) override;
    void MakeARubber(int X) override;

private:
    HopBieuDo* m_q = nullptr;
    QLabel *m_viTri, *m_value, *m_min, *m_capMax, *m_capMin;
};

} // namespace kp
