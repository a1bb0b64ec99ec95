#pragma once
// The storey grid editor "Chỉnh sửa lưới tầng": the storeys from the top down with name, level, storey
// height, kind and sample plan. Only the lowest level is typed; the levels above follow from the heights.
// Each row carries the ID and visibility of its storey through insertions and deletions (new rows get
// fresh IDs and are shown), so that the caller can move nodes with their storeys. OK hands back ArrZTam,
// lowest storey first, for the caller to apply (SuaLuoiTangMoHinh). A new form for every use.

#include "app/input/RememberedDialogValues.h"
#include "shared/model/Model.h"

#include <QDialog>

class QCheckBox;
class QMenu;
class QTableWidget;

namespace kp::input {

class TfrmSualuoitang final : public QDialog {
public:
    // Shows the storeys of `model`; the check boxes come from and go back to `nho`.
    TfrmSualuoitang(const Model& model, TDLfrmSualuoitang& nho, QWidget* parent = nullptr);

    std::vector<KTang> ArrZTam;
    double HSmm = 1000;    // millimetres per length unit of the levels and heights shown
    bool Sua1Luoi = false; // open on one storey: IDluoiSua its row (0 the top storey)
    int IDluoiSua = -1;

    bool danhLaiTenPhanTu() const;
    bool dichChuyenNut() const;

    // The level update: every level above the lowest from the lowest level and the heights.
    void CapNhatLuoi();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter in a cell that cannot be typed in (a derived level, the kind) does nothing: it neither edits
    // the cell nor accepts the dialog, which would rename the members with nothing changed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void styleRow(int r);
    void onCellChanged(int r, int c);
    void insertRow(bool below);
    void deleteRows();
    void setAll(const QString& word);
    int freshId() const;

    const Model& m_model;
    TDLfrmSualuoitang& m_nho;
    QTableWidget* m_grid = nullptr;
    QCheckBox* m_danhTen = nullptr;
    QCheckBox* m_dichChuyen = nullptr;
    QMenu* m_rowMenu = nullptr;
    QMenu* m_headerMenu = nullptr;
    QStringList m_chieuCao; // the height cells as last accepted, for putting a refused height back
    bool m_dangNap = false;
};

} // namespace kp::input
