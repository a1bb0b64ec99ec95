// The model-editing commands: dialog, model step, refresh of the grid, names and views.

#include "app/input/edit/EditCommands.h"

#include "app/input/edit/GanThuocTinh.h"
#include "app/input/edit/ModelEditSupport.h"
#include "app/input/edit/SnapSlabDialogs.h"
#include "app/input/edit/SplitMoveCopyDialogs.h"
#include "app/input/edit/StoreyDialogs.h"
#include "app/input/edit/ThemXoaTang.h"
#include "app/input/edit/SupportDialogs.h"
#include "shared/naming/DanhTenMong.h"
#include "app/view/KeThuaTam.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"
#include "platform/cad/view/CadView.h"
#include "platform/ui/Notifier.h"
#include "shared/model/AxisLabels.h"
#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/naming/DanhTenTuDong.h"
#include "shared/naming/Naming.h"
#include "shared/naming/NhomSauSua.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>

namespace kp::input {

namespace {

TDoHoa* doHoa(EditContext& c) { return c.views ? c.views->DoHoa() : nullptr; }

// The storey of the working plane when it is a plan ("XY"), else -1.
int tangMatBang(EditContext& c) {
    TDoHoa* d = doHoa(c);
    return d && d->Cp.Plane == "XY" ? d->Cp.CposZ : -1;
}

void veLai(EditContext& c) {
    if (!c.views) return;
    c.views->Vdraw2D().repaint();
    c.views->Vdraw3D().repaint();
}

// The refresh after the model's geometry changed: grid, extents, classes, member names, groups, views. The
// snapshot of the names was taken before the edit: coordinates off the grid get secondary axes named after
// the main axis before them, the main axes keep their kinds and names, storeys appended above the named
// ones are named, only the members the edit made or moved get new names (DatTenSauSuaCucBo) and the groups
// follow the names (NhomTheoTenSauSua); the whole building is renamed only by the grid editors.
void lamMoiHinhHoc(EditContext& c, bool chiaLaiTam, const TenTruocSua& truoc) {
    ProjectTables& p = c.project;
    const double HSmm = HSmmCuaDuAn(p);
    p.HS.HSmm = HSmm;
    TDoHoa* d = doHoa(c);
    if (!d) {
        LamMoiLuoiVaTenSauSua(p.model, truoc, HSmm);
        NhomTheoTenSauSua(p.model, p.groups, truoc);
        DanhTenMongTheoNut(p.model, p.foundations, HSmm);
        return;
    }
    const int idX = IDTrucLonNhat(p.model.MangTrucX), idY = IDTrucLonNhat(p.model.MangTrucY);
    d->TinhLaiHeLuoi(-1);
    DatTenTrucPhuMoi(p.model.MangTrucX, idX);
    DatTenTrucPhuMoi(p.model.MangTrucY, idY);
    DatTenTangMoiPhiaTren(p.model.MangTang);
    d->LimitKhongGian();
    d->GanParallelVaTinhTrungDiem(-1, false, true);
    d->NapToaDoluoi(0, false);
    Naming* n = d->naming();
    DatTenSauSuaCucBo(p.model, truoc, HSmm, n ? *n : automaticNaming());
    NhomTheoTenSauSua(p.model, p.groups, truoc);
    DanhTenMongTheoNut(p.model, p.foundations, HSmm);
    d->Create3DView();
    d->Create2Dview(false, d->Cp, p.CongTrinh.CaoChu);
    if (chiaLaiTam) {
        d->DaPhanRa = false;
        d->DaMeshThanh = false;
        d->PhanRaVaMeshShellVelaitoanboshell();
    }
    d->DrawShell(c.views->Vdraw2D(), c.views->Vdraw3D(), true, true);
    d->HienThiThongSoSan(d->Cp);
    d->TinhTongPhanTu();
    d->CountSelectedFrames();
    veLai(c);
}

// Before the slab panels are rebuilt after a dialog changed the model: a loaded panel the rebuild would
// remove (it no longer closes on its beams) or join with a region of other load is named with its load;
// "Không" puts back the model as it was before the dialog (`truoc`) and gives false.
//
// After nodes moved (`dichNut`), the panels that followed their corners may have folded over their
// neighbours: the question is the grid editors' (TamAnhHuongKhiDichNut), naming every storey whose slab
// load changes with its load before and after.
bool giuSauKhiHoiTam(EditContext& c, const Model& truoc, bool dichNut = false) {
    const double HSmm = HSmmCuaDuAn(c.project);
    const std::string tam = dichNut ? TamAnhHuongKhiDichNut(truoc, c.project.model, HSmm, c.project.CongTrinh.DVMoiLuc)
                                    : TamAnhHuongKhiChiaLai(c.project.model, HSmm);
    if (tam.empty() ||
        ui::notifier().question(kThongBao, tam + "Bạn có muốn giữ thay đổi không?", ui::Buttons::YesNo) == ui::Answer::Yes)
        return true;
    c.project.model = truoc;
    veLai(c);
    return false;
}

// After a value was written into the selection: selection marks cleared, both views redrawn.
void lamMoiSauGan(EditContext& c, bool veGoi) {
    if (TDoHoa* d = doHoa(c)) {
        d->Huychon(false);
        if (veGoi) {
            c.views->Vdraw2D().cancelCommand();
            d->VeToanBoLienKetCung();
        }
        d->CountSelectedFrames();
    }
    veLai(c);
}

// A storey inserted or deleted lifts, lowers and re-seats members without making them other members: each
// keeps its names by its number.
TenTruocSua tenTruocSuaTang(const Model& m) {
    TenTruocSua t = GhiTenTruocSua(m);
    t.theoTenThanh = true;
    return t;
}

} // namespace

double HSmmCuaDuAn(const ProjectTables& project) {
    const double k = HeSoDoiDonViSangMM(project.CongTrinh.DVMoiDai);
    return k > 0 ? k : (project.HS.HSmm > 0 ? project.HS.HSmm : 1000);
}

bool LenhThemTang(EditContext& c) {
    const TenTruocSua truoc = tenTruocSuaTang(c.project.model);
    const Model moHinhTruoc = c.project.model;
    TFormThemTang f(c.project.model, HSmmCuaDuAn(c.project), tangMatBang(c), c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    lamMoiHinhHoc(c, false, truoc);
    c.project.CongTrinhThayDoi = true;
    // A member from the level below the new storeys to a node between the storeys stretches as that node
    // rises with the storeys above; its distributed loads grow with it, which the user is told.
    // A loaded node of the copied storey that no copied member or panel reaches is not copied: named too.
    const std::string tai = MoTaTaiThanhDoiChieuDai(moHinhTruoc, c.project.model, HSmmCuaDuAn(c.project),
                                                    c.project.CongTrinh.DVMoiLuc) +
                            MoTaNutKhongSaoChep(moHinhTruoc, f.nutKhongSaoChep(), c.project.CongTrinh.DVMoiLuc);
    if (!tai.empty()) ui::notifier().information(kThongBao, tai);
    return true;
}

bool LenhXoaTang(EditContext& c) {
    const TenTruocSua truoc = tenTruocSuaTang(c.project.model);
    const Model moHinhTruoc = c.project.model;
    TFormXoaTang f(c.project.model, HSmmCuaDuAn(c.project), tangMatBang(c), c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    if (TDoHoa* d = doHoa(c); d && d->Cp.Plane == "XY")
        d->Cp.CposZ = std::min(d->Cp.CposZ, static_cast<int>(c.project.model.MangTang.size()) - 1);
    lamMoiHinhHoc(c, false, truoc);
    c.project.CongTrinhThayDoi = true;
    // A member rising from the deleted level now stands on the level below, and one crossing the deleted
    // level shortens as the levels above come down: their distributed loads change with the length, which
    // the user is told as "Thêm tầng" tells it.
    const std::string tai = MoTaTaiThanhDoiChieuDai(moHinhTruoc, c.project.model, HSmmCuaDuAn(c.project),
                                                    c.project.CongTrinh.DVMoiLuc);
    if (!tai.empty()) ui::notifier().information(kThongBao, tai);
    return true;
}

bool LenhChiaCatThanh(EditContext& c) {
    const TenTruocSua truoc = GhiTenTruocSua(c.project.model);
    TFormChiaCatThanh f(c.project.model, HSmmCuaDuAn(c.project), c.nho.DLFormChiaCatThanh, c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    if (f.ketQua().SoDoanMoi > 0 || f.ketQua().SoThanhCat > 0)
        lamMoiHinhHoc(c, false, truoc);
    else if (TDoHoa* d = doHoa(c)) d->Huychon(false);
    c.project.CongTrinhThayDoi = true;
    if (TDoHoa* d = doHoa(c)) {
        d->CountSelectedFrames();
        d->TinhTongPhanTu();
    }
    veLai(c);
    return true;
}

bool LenhDichChuyenNut(EditContext& c) {
    if (TDoHoa* d = doHoa(c)) d->CountSelectedFrames();
    const TenTruocSua truoc = GhiTenTruocSua(c.project.model);
    const Model moHinhTruoc = c.project.model;
    TFormDichChuyenNut f(c.project.model, c.nho.DLFormDichChuyenNut, c.parent, HSmmCuaDuAn(c.project));
    if (f.exec() != QDialog::Accepted) return false;
    // The panels moved with their corners (or went with the user's consent); they are rebuilt on the beams
    // as they now stand, so that no later rebuild changes their load.
    if (!giuSauKhiHoiTam(c, moHinhTruoc, true)) return false;
    lamMoiHinhHoc(c, true, truoc);
    c.project.CongTrinhThayDoi = true;
    return true;
}

bool LenhSaoChepThanh(EditContext& c) {
    if (TDoHoa* d = doHoa(c)) d->CountSelectedFrames();
    const TenTruocSua truoc = GhiTenTruocSua(c.project.model);
    const Model moHinhTruoc = c.project.model;
    TFormSaoChepPhanTu f(c.project.model, HSmmCuaDuAn(c.project), c.nho.DLFormSaoChepPhanTu, c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    if (!giuSauKhiHoiTam(c, moHinhTruoc)) return false;
    lamMoiHinhHoc(c, true, truoc);
    c.project.CongTrinhThayDoi = true;
    return true;
}

bool LenhLuaChonBatDiem(EditContext& c) {
    TFormLuaChonBatDiem f(c.snap, c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    c.project.CongTrinhThayDoi = true;
    return true;
}

bool LenhLienKetCung(EditContext& c) {
    TFormDKBien_LKCung f(c.nho.DLFormDKBien_LKCung, c.parent);
    if (f.exec() != QDialog::Accepted) return false;
    GanLienKetCung(c.project.model, f.ma());
    lamMoiSauGan(c, true);
    c.project.CongTrinhThayDoi = true;
    return true;
}

bool LenhLienKetDanHoi(EditContext& c) {
    TFormDKBien_LKDanHoi f(c.parent);
    f.datDonVi(c.project.CongTrinh.DVMoiLuc, c.project.CongTrinh.DVMoiDai);
    if (f.exec() != QDialog::Accepted) return false;
    GanLienKetDanHoi(c.project.model, f.heSo());
    lamMoiSauGan(c, false);
    c.project.CongTrinhThayDoi = true;
    return true;
}

bool LenhSoMatCat(EditContext& c) {
    TFormSoMatCatThanh f(c.nho.DLFormSoMatCatThanh, c.parent);
    const bool ok = f.exec() == QDialog::Accepted;
    if (ok) {
        GanSoMatCat(c.project.model, f.soMC());
        c.project.CongTrinhThayDoi = true;
        lamMoiSauGan(c, false);
    } else if (TDoHoa* d = doHoa(c)) {
        d->CountSelectedFrames();
    }
    return ok;
}

bool LenhTrucDiaPhuong(EditContext& c) {
    TFormTrucDiaPhuong f(c.nho.DLFormTrucDiaPhuong, c.parent);
    const bool ok = f.exec() == QDialog::Accepted;
    if (ok) {
        GanGocBeta(c.project.model, f.beta());
        c.project.CongTrinhThayDoi = true;
        lamMoiSauGan(c, false);
    } else if (TDoHoa* d = doHoa(c)) {
        d->CountSelectedFrames();
    }
    return ok;
}

LuaChonThemTam LenhThemTam(EditContext& c) {
    LuaChonThemTam l;
    TFormChonVaGanTKTam f(c.project.model, c.nho.DLFormChonVaGanTKTam, c.parent);
    if (f.exec() != QDialog::Accepted) {
        if (TDoHoa* d = doHoa(c)) d->CountSelectedFrames();
        return l;
    }
    l.ok = true;
    l.cheDo = f.cheDo();
    l.kieuSan = f.kieuSan();
    l.tietDien = f.tietDien();
    TDoHoa* d = doHoa(c);
    if (!d) return l;
    if (f.chiaLaiTam()) {
        d->DaPhanRa = false;
        d->DaMeshThanh = false;
    }
    if (!d->PhanRaVaMeshShellNew(d->Cp.CposZ)) ThongBao("Có lỗi khi mesh shell");
    ViewControl& v2 = c.views->Vdraw2D();
    ViewControl& v3 = c.views->Vdraw3D();
    cad::CadView& chon = c.views->form2D().view(); // points are picked in the 2D view
    if (l.cheDo == 0) {
        if (const auto p = chon.getPoint("")) d->AddShell(v2, v3, {p->x, p->y, 0}, {}, true, false, 1, l.kieuSan, l.tietDien);
    } else if (l.cheDo == 1) {
        if (const auto p = chon.getPoint("")) {
            if (const auto q = chon.getSecondPoint(*p, "")) {
                const KDiem lo{std::min(p->x, q->x), std::min(p->y, q->y), 0};
                const KDiem hi{std::max(p->x, q->x), std::max(p->y, q->y), 0};
                d->AddShell(v2, v3, lo, hi, true, false, 2, l.kieuSan, l.tietDien);
            }
        }
    } else {
        d->AddShell(v2, v3, {}, {}, true, false, 3, l.kieuSan, l.tietDien);
    }
    c.project.CongTrinhThayDoi = true;
    d->DrawShell(v2, v3, true, true);
    d->HienThiThongSoSan(d->Cp);
    d->TinhTongPhanTu();
    d->CountSelectedFrames();
    veLai(c);
    return l;
}

} // namespace kp::input
