// Main-window commands of the results: force diagrams, reactions and the result display options. The
// window installs the load and result graphics on its views here.

#include "app/shell/TFormMain.h"

#include "app/view/ModelViews.h"
#include "app/view/results/MemberForceWindows.h"
#include "app/view/results/ResultDialogs.h"
#include "app/view/results/TFormThongTinThanh.h"
#include "app/view/results/ResultGraphics.h"

#include <QComboBox>

namespace kp {

namespace {

// The views to draw into: the active one, or both when neither view window is active.
void cuaSoHoatDong(ViewHost& host, TDoHoa& d, bool& v3D, bool& v2D) {
    v2D = host.LaCuaSoHoatDong("TForm2D") || d.ManHinhHoatDong() == 2;
    v3D = host.LaCuaSoHoatDong("TForm3D") || d.ManHinhHoatDong() == 1;
    if (!v2D && !v3D) v2D = v3D = true;
}

void danhDauTrangThai(TFormMain& w, const char* item) {
    for (const char* i : {"miTrangThaiBinhThuong", "miTaiTrong_DoHoa", "miNoiLucDH_Thanh", "miPhanLucGoi"})
        w.setItemChecked(i, std::string(i) == item);
}

} // namespace

void TFormMain::addResultCommands(CommandHandlers& h) {
    m_ketQua = std::make_shared<ResultGraphics>();
    m_views->setLoadGraphics(m_ketQua.get());

    h["miNoiLucDH_Thanh"] = [this] {
        CancelCmdNew();
        TDoHoa* d = m_views->DoHoa();
        if (!d) return;
        TFormDoHoa_NoiLucThanh f(m_project.model, m_ketQua->ketQua(), d->Bdnow, d->THT_BieuDo, d->HienThiNL,
                                 m_project.CongTrinh.TepVesk, this);
        if (!f.coTheHienThi() || f.exec() != QDialog::Accepted) return;
        d->Bdnow = f.Bdnow();
        d->THT_BieuDo = f.THT_BieuDo();
        d->HienThiNL = f.HienThiNL();
        m_tenTHBieuDo = f.tenTruongHop();
        m_tenNoiLucBieuDo = tenNoiLuc(f.Bdnow());
        ViewControl& v3 = m_views->Vdraw3D();
        ViewControl& v2 = m_views->Vdraw2D();
        d->ThayDoiTrangThaiSoDo(v3, v2, eTheHienSoDo::eNoiLuc, true, true);
        bool a3 = true, a2 = true;
        cuaSoHoatDong(*this, *d, a3, a2);
        d->DrawFrameForce(true, 0, &v3, &v2, a3, a2, true, d->HienThiNL);
        danhDauTrangThai(*this, "miNoiLucDH_Thanh");
    };
    // The results menu's "Biểu đồ Nội lực thanh" is the same command as the toolbar's "Nội lực thanh".
    h["MnuNoiLucDoHoa"] = h["miNoiLucDH_Thanh"];
    h["miPhanLucGoi"] = [this] {
        CancelCmdNew();
        TDoHoa* d = m_views->DoHoa();
        if (!d) return;
        TFormDoHoa_NoiLucNut f(m_project.model, m_ketQua->ketQua(), m_project.Beside.THTaiHienHanh,
                               m_tepCSDLLamViec, this);
        if (!f.coTheHienThi() || f.exec() != QDialog::Accepted) return;
        m_project.Beside.THTaiHienHanh = f.THTaiNow();
        d->THT_BieuDo = f.THTaiNow();
        if (m_cbTHTai && f.THTaiNow() < m_cbTHTai->count()) m_cbTHTai->setCurrentIndex(f.THTaiNow());
        m_tenTHBieuDo = f.tenTruongHop();
        m_tenNoiLucBieuDo = "Phản lực";
        ViewControl& v3 = m_views->Vdraw3D();
        ViewControl& v2 = m_views->Vdraw2D();
        d->ThayDoiTrangThaiSoDo(v3, v2, eTheHienSoDo::ePhanLuc, true, true);
        d->HienThiNL = f.HienThiGiaTri();
        bool a3 = true, a2 = true;
        cuaSoHoatDong(*this, *d, a3, a2);
        d->DrawJointForce(true, 0, &v3, &v2, a3, a2, true, d->HienThiNL);
        danhDauTrangThai(*this, "miPhanLucGoi");
    };
    h["miKQChuyenVi"] = [this] {
        TFormDoHoa_ChuyenVi f(this);
        f.exec();
    };
}

void TFormMain::ThongTinThanh(int IDThanh) {
    TFormThongTinThanh f(m_project, IDThanh, this);
    f.exec();
}

void TFormMain::NoiLucQ2M3(int phantuqr) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    TFrmNoiLucQ2M3 f(m_project, d->HS.HSmm, phantuqr, d->THT_BieuDo, d->Bdnow, this);
    f.exec();
}

void TFormMain::NoiLucKhac(int phantuqr) {
    TDoHoa* d = m_views->DoHoa();
    if (!d) return;
    TFrmNoiLucKhac f(m_project, d->HS.HSmm, phantuqr, d->THT_BieuDo, d->Bdnow, this);
    f.exec();
}

} // namespace kp
