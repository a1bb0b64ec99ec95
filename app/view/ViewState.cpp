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
    if (!ManHinh2D) {
        // The old state's drawings leave the 3D view whichever window is active: once the new state is
        // recorded nothing else would ever erase them.
        if (HienThiSoDo3D == eTheHienSoDo::eTaiTrong)
            XoaToanBoTaiTrongNew(&Vdraw3D, &Vdraw2D, true, false, true, textTai);
        else if (laNoiLuc(HienThiSoDo3D))
            XoaNoiLuc(&Vdraw3D, &Vdraw2D, true, false, true, HienThiNL);
        HienThiSoDo3D = TrangThaiMoi;
        if (const std::string t = TieuDe3D(); !t.empty()) Vdraw3D.setCaption(t);
        Vdraw3D.repaint();
        return;
    }
    if (ManHinh3d) {
        // Both windows: the 3D view takes the new state too, its old drawings erased by what it showed.
        if (TrangThaiMoi != HienThiSoDo3D) {
            if (HienThiSoDo3D == eTheHienSoDo::eTaiTrong)
                XoaToanBoTaiTrongNew(&Vdraw3D, &Vdraw2D, true, false, true, textTai);
            else if (laNoiLuc(HienThiSoDo3D))
                XoaNoiLuc(&Vdraw3D, &Vdraw2D, true, false, true, HienThiNL);
            HienThiSoDo3D = TrangThaiMoi;
        }
        if (const std::string t = TieuDe3D(); !t.empty()) Vdraw3D.setCaption(t);
        Vdraw3D.repaint();
    }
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
