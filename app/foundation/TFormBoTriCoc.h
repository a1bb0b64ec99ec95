#pragma once
// The pile layout window "Bố trí cọc trên đài": the piles of one pile cap in plan in the window's own CAD
// view `VDPro1`, with the cap outline, the grid of pile axes and, when asked, the dimensions. The user lays
// the piles out automatically, adds piles by clicking grid intersections, deletes the piles of a window
// selection or all of them, edits the grid, zooms and pans, and accepts or cancels.
//
// One instance lives for the program's run (the main window owns it), so the layout handed back
// (`BoTriCoc`) and the grid of pile axes survive from one use to the next. The pile cap dialog opens it
// through an opener (MoBoTriCoc) with its choices as values and takes back only the accepted layout.
//
// While the window is open the layout is kept in millimetres with the cap centre at (0, 0); the layout
// handed in and back is in the project's length unit.

#include "app/foundation/PileLayout.h"
#include "app/foundation/TFormThemDNMongCoc.h"
#include "app/input/RememberedDialogValues.h"
#include "shared/foundation/TCoc.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;

namespace cad {
class CadView;
}

namespace kp::foundation {

class TFormBoTriCoc final : public QDialog {
public:
    // `nho`: the remembered settings (pile type item, pile count, the two factors, dimensions shown); they
    // must outlive the window.
    explicit TFormBoTriCoc(TDLFormBoTriCoc& nho, QWidget* parent = nullptr);
    ~TFormBoTriCoc() override;

    // Shows the window modally for the pile cap dialog's choices `c`, over the project's pile types `coc`,
    // its length unit and its text height CaoChu (project unit). The accepted layout (project unit), or none
    // when the window was cancelled.
    std::optional<botricoc::TBoTriCoc> moBoTri(QWidget* parent, const LuaChonBoTriCoc& c, const std::vector<TCoc>& coc,
                                               const std::string& DVMoiDai, double CaoChu);
    // The pile cap dialog's opener over this window; `coc` and the unit are copied.
    MoBoTriCoc opener(std::vector<TCoc> coc, std::string DVMoiDai, double CaoChu);

    // The layout handed in before showing (an edited cap's) and handed back on OK, project unit.
    botricoc::TBoTriCoc BoTriCoc;

    // --- the window's state, read by its callers and tests
    // The working layout while the window is open, mm.
    const botricoc::TBoTriCoc& SLBoTriCoc() const { return m_sl; }
    // The grid of pile axes, mm (sorted by every redraw).
    const std::vector<double>& LuoiCocX() const { return m_luoiX; }
    const std::vector<double>& LuoiCocY() const { return m_luoiY; }
    bool VeDim() const { return m_veDim; }
    // The cap dialog's laid-out flag as the window leaves it: set by OK with piles, cleared by Cancel.
    bool DaBoTriCoc() const { return m_luaChon.daBoTriCoc; }
    cad::CadView* VDPro1() const { return m_view; }
    QMenu* popupMenu() const { return m_popup; }

    // The snap marker while piles are being added: the grid point it stands on, its indexes into the two
    // grid lists and its radius (model units).
    struct DauBatDiem {
        double x = 0, y = 0;
        int ix = 0, iy = 0;
        double r = 0;
    };
    std::optional<DauBatDiem> dauBatDiem() const { return m_dau; }
    // Piles are being added ("Thêm cọc" until Escape or the right button).
    bool dangLayDiem() const { return m_dangLayDiem; }

    // --- the window's steps
    // What the next showing works on (moBoTri sets it before showing).
    void batDau(const LuaChonBoTriCoc& c, const std::vector<TCoc>& coc, const std::string& DVMoiDai, double CaoChu);
    // Run when the window is shown: the pile type list, the working layout and the drawing, or for a new
    // cap not laid out yet an empty view and the remembered settings.
    void FormShow();
    // Redraws the cap outline, the grid of pile axes with its snap points and the dimensions.
    void VeHeLuoiCoc();
    // Redraws the pile rectangles, each labelled with its pile number.
    void VeCoc();
    void BtnTuDongBoTriClick();
    void miXemTheoCuaSoClick();
    void miXemToanManHinhClick();
    void miPhongToClick();
    void miThuNhoClick();
    void miDichChuyenBanVeClick();
    void miThemCocClick();
    void miXoaCocClick();
    void miXoaToanBoCocClick();
    void miChinhSuaHeLuoiClick();
    // OK and Cancel.
    void accept() override;
    void reject() override;

    // Snaps (x, y) to the nearest grid point of the drawing; with `hover` the snap marker moves there.
    // False when the drawing has no grid point.
    bool BatDiemLuoi(double& x, double& y, bool hover);
    // A left click at (x, y) while piles are being added: a pile at the marker's intersection unless one
    // stands there already (the click must fall on the marker).
    void nhanChuotTrai(double x, double y);
    // Ends the adding of piles and removes the marker.
    void ketThucLayDiem();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class ThemCocTool;
    friend class ThemCocTool;

    void xoaDauBatDiem();
    void huyLenh();
    void xoaCocDaChon();
    void hienMenu(const QPoint& pos);

    TDLFormBoTriCoc& m_nho;
    LuaChonBoTriCoc m_luaChon;
    std::vector<TCoc> m_coc;
    std::string m_donVi = "M";
    double m_caoChu = 0;
    double m_p = 1000;

    botricoc::TBoTriCoc m_sl;
    std::vector<double> m_luoiX, m_luoiY;
    bool m_veDim = false;
    bool m_cheDoThemCoc = false;
    bool m_dangLayDiem = false;
    bool m_boQuaMenu = false; // the right click that ended the adding of piles opens no menu
    std::optional<DauBatDiem> m_dau;
    std::vector<int> m_viTriXoa;

    QComboBox* m_soCoc = nullptr;
    QComboBox* m_loaiCoc = nullptr;
    QLineEdit* m_kcCoc = nullptr;
    QLineEdit* m_kcMep = nullptr;
    QCheckBox* m_chkVeDim = nullptr;
    cad::CadView* m_view = nullptr;
    QMenu* m_popup = nullptr;
};

} // namespace kp::foundation
