#pragma once
// The span grid editor "Chỉnh sửa lưới nhịp": the X and Y axes of the plan in two grids (name, coordinate
// or spacing, kind, visibility, label side, colour) with a small preview of the grid. It edits two working
// lists, copies of the model's axis arrays made when it opens, and hands them back on OK for its caller
// to apply (SuaLuoiNhipMoHinh, or the new-project dialog). One instance lives for the program's run and
// keeps its radio and check settings from one use to the next.

#include "shared/model/AxisLabels.h"
#include "shared/model/Model.h"

#include <QDialog>

class QCheckBox;
class QMenu;
class QRadioButton;
class QTableWidget;

namespace cad {
class CadView;
class Document;
} // namespace cad

namespace kp::input {

class TfrmSuaLuoiNhip final : public QDialog {
public:
    explicit TfrmSuaLuoiNhip(QWidget* parent = nullptr);

    // What the next opening edits: the model's axes (the lists start as copies of its arrays), the model's
    // members (for the column-grid mode), millimetres per length unit and the naming settings. Everything
    // referenced must outlive the opening.
    void batDau(const Model& model, double HSmm, const CaiDatTenTruc& tenTruc);

    // --- the working lists and the single-axis opening
    std::vector<KTrucKT> ArrXTam, ArrYTam;
    bool Sua1luoi = false; // open on one axis: IDLuoiSua its index, SuaLuoiX an X axis
    int IDLuoiSua = 0;
    bool SuaLuoiX = true;
    int DonViDaiTaoMoi = 0; // length unit of the preview: 0 m, 1 cm, 2 mm

    // --- results read by the callers
    int cheDoTrucKT() const; // 0 "theo người dùng", 1 "theo hệ lưới", 2 "theo lưới cột"
    bool danhLaiTenTruc() const;
    bool danhLaiTenPhanTu() const;
    bool dichChuyenNut() const;

    // --- the form's operations on the lists
    // Copies grid cells into the list of GridX (suaLuoiX) or GridY; IDCh -1: names, kinds, visibility,
    // sides and colours of every row; IDCh >= 0: also the coordinate of that row, or in spacing mode every
    // spacing and the coordinates that follow from them.
    void CapNhatLuoi(int IDCh, bool suaLuoiX);
    // Refills both grids from the lists and recomputes the spacings.
    void CapNhatLuoiTrenForm();
    // Axis kinds and names of both lists by the mode (AxisLabels.h NapToaDoluoi). Returns 0.
    int NapToaDoluoi(int cheDo, bool danhLaiTen);
    // Redraws the preview.
    void PreViewLuoi();
    cad::Document& previewDocument();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* grid(bool x) const { return x ? m_gridX : m_gridY; }
    std::vector<KTrucKT>& list(bool x) { return x ? ArrXTam : ArrYTam; }
    void fillRow(bool x, int row);
    void onCellChanged(bool x, int row, int col);
    void onDoubleClick(bool x, int row, int col);
    void setAll(bool x, int col, const QString& word);
    void setColour(bool x, int mauIndex);
    int freshId(bool x) const;
    void insertRow(bool x, bool below);
    void deleteRows(bool x);
    void applyMode(bool spacing);
    void onAxisMode();
    QMenu* buildMenus(bool x);

    const Model* m_model = nullptr;
    double m_HSmm = 1000;
    CaiDatTenTruc m_tenTruc;
    bool m_dangNap = false; // refilling: cell changes are the form's own
    bool m_dangThemHang = false;
    bool m_dangXoaHang = false;

    QTableWidget* m_gridX = nullptr;
    QTableWidget* m_gridY = nullptr;
    QRadioButton* m_theoToaDo = nullptr;
    QRadioButton* m_theoKC = nullptr;
    QRadioButton* m_gridlines = nullptr;
    QRadioButton* m_trucLuoiCot = nullptr;
    QRadioButton* m_theoNguoiDung = nullptr;
    QCheckBox* m_danhTenTruc = nullptr;
    QCheckBox* m_danhTenPhanTu = nullptr;
    QCheckBox* m_dcNut = nullptr;
    cad::CadView* m_view = nullptr;
    QMenu* m_rowMenu[2] = {};
    QMenu* m_colourMenu[2] = {};
    QMenu* m_headerMenu[2][3] = {};
};

} // namespace kp::input
