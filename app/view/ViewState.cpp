// What each model view shows over the scheme: nothing, loads, force diagrams, displacements or reactions.

#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

namespace kp {

namespace {

bool laNoiLuc(eTheHienSoDo s) { return s == eTheHienSoDo::eNoiLuc || s == eTheHienSoDo::ePhanLuc; }

} // namespace

void TDoHoa::ThayDoiTrangThaiSoDo(ViewControl& Vdraw3D, ViewControl& Vdraw2D, eTheHienSoDo TrangThaiMoi,
                                  bool ManHinh2D, bool ManHinh3d) {
    const bool textTai = HienThi() == eKieuHienThi::eGiaTriTaiTrong;
    // The 3D view takes the new state: the old state's drawings are erased by what it showed (once the new
    // state is recorded nothing else would ever erase them), then its title names what it shows.
    const auto sang3D = [&](bool caKhiGiongNhau) {
        if (caKhiGiongNhau || TrangThaiMoi != HienThiSoDo3D) {
            if (HienThiSoDo3D == eTheHienSoDo::eTaiTrong)
                XoaToanBoTaiTrongNew(&Vdraw3D, &Vdraw2D, true, false, true, textTai);
            else if (laNoiLuc(HienThiSoDo3D))
                XoaNoiLuc(&Vdraw3D, &Vdraw2D, true, false, true, HienThiNL);
            HienThiSoDo3D = TrangThaiMoi;
        }
        if (const std::string t = TieuDe3D(); !t.empty()) Vdraw3D.setCaption(t);
        Vdraw3D.repaint();
    };
    if (!ManHinh2D) {
        // Whichever window is active, the 3D view's old drawings go.
        sang3D(true);
        return;
    }
    if (ManHinh3d) sang3D(false); // both windows
    if (TrangThaiMoi != HienThiSoDo2D) {
        if (HienThiSoDo2D == eTheHienSoDo::eTaiTrong)
            XoaToanBoTaiTrongNew(&Vdraw3D, &Vdraw2D, false, true, true, textTai);
        else if (laNoiLuc(HienThiSoDo2D))
            XoaNoiLuc(&Vdraw3D, &Vdraw2D, false, true, true, HienThiNL);
        HienThiSoDo2D = TrangThaiMoi;
        if (TrangThaiMoi != eTheHienSoDo::eSoDo) {
            setHienThi(eKieuHienThi::eTenThanh);
            ThayDoiHienThi2D(Cp, false);
        }
        Vdraw2D.repaint();
    }
    if (const std::string t = TieuDe2D(); !t.empty()) Vdraw2D.setCaption(t);
}

} // namespace kp
