#include "app/input/griddialogs/GridCommandsUi.h"

#include "app/input/DialogConventions.h"
#include "app/input/edit/DichChuyenSaoChep.h"
#include "app/input/edit/ModelEditSupport.h"
#include "app/input/edit/ThemXoaTang.h"
#include "app/input/grid/GridCommands.h"
#include "app/input/griddialogs/TFormGanTDBanDau.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/input/griddialogs/TfrmSualuoitang.h"
#include "app/view/KeThuaTam.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/ui/Notifier.h"
#include "shared/naming/TenSauSua.h"
#include "shared/util/ChuoiSo.h"
#include "shared/util/DonVi.h"
#include "shared/util/ThongBao.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace kp::input {

std::unique_ptr<TFormNew> MoFormTaoMoi(NewProjectContext& c) {
    auto f = std::make_unique<TFormNew>(c.project.CongTrinh, c.nho, c.suaLuoiNhip, c.parent);
    if (f->exec() != QDialog::Accepted) return nullptr;
    return f;
}

namespace {

// What the project saves of what a grid editor's confirmation may change: the general data, the axes, the
// storeys, the nodes, the members and the panels (their selection and the member window's rigid zones are not
// saved). Groups and footings change only with the members' names, which a renaming asked for changes.
auto daLuu(const KTrucKT& t) { return std::tie(t.TenKT, t.ToaDo, t.KhoangCach, t.TrucChinh, t.HienThi, t.TraiDuoi, t.Mau); }
auto daLuu(const KTang& t) { return std::tie(t.TenTang, t.ToaDo, t.ChieuCao, t.HienThi, t.TrucChinh, t.MBKCMau); }
auto daLuu(const T3DPoint& n) { return std::tie(n.Ten, n.x, n.y, n.z, n.DKB, n.DKDH, n.TT, n.CV, n.show, n.NutAo); }
auto daLuu(const TGraphLine& t) {
    return std::tie(t.Ten, t.StartPoint, t.StopPoint, t.TenTD, t.TenDamMe, t.TenNhomDam, t.TenCotMe, t.TenNhomCot,
                    t.Parallel, t.xm, t.ym, t.zm, t.beta, t.LechTKTB, t.CanMatDam, t.TD, t.TT, t.SoMC, t.Show);
}
auto daLuu(const KDiem& d) { return std::tie(d.x, d.y, d.z); }
template <class T>
bool giongNhau(const std::vector<T>& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const T& x, const T& y) { return daLuu(x) == daLuu(y); });
}
bool giongNhau(const TShell& a, const TShell& b) {
    return std::tie(a.Ten, a.DinhSan, a.kieusan, a.TD, a.TT_S, a.Show) ==
               std::tie(b.Ten, b.DinhSan, b.kieusan, b.TD, b.TT_S, b.Show) &&
           giongNhau(a.DinhOffSet, b.DinhOffSet) && daLuu(a.TamShell) == daLuu(b.TamShell);
}
bool giongNhauKhiLuu(const ProjectTables& a, const ProjectTables& b) {
    const Model& m = a.model;
    const Model& n = b.model;
    return a.CongTrinh == b.CongTrinh && giongNhau(m.MangTrucX, n.MangTrucX) && giongNhau(m.MangTrucY, n.MangTrucY) &&
           giongNhau(m.MangTang, n.MangTang) && giongNhau(m.MangNut, n.MangNut) &&
           giongNhau(m.MangThanh, n.MangThanh) &&
           std::equal(m.MangTam.begin(), m.MangTam.end(), n.MangTam.begin(), n.MangTam.end(),
                      [](const TShell& x, const TShell& y) { return giongNhau(x, y); });
}

// The slab panels of every storey from the member lines, as concrete slabs of section `TDTam`; the working
// plane then stands on the first storey in XZ.
void phatSinhTam(ProjectTables& p, TDoHoa& d, ModelViews& views, const std::string& TDTam) {
    d.Cp.Plane = "XY";
    for (int k = 0; k < static_cast<int>(p.model.MangTang.size()); ++k) {
        d.Cp.CposZ = k;
        try {
            if (!d.PhanRaVaMeshShell(true)) ThongBao("Có lỗi khi mesh shell");
            d.AddShell(views.Vdraw2D(), views.Vdraw3D(), KDiem{}, KDiem{}, true, true, 3, 1, TDTam);
        } catch (const std::exception& e) {
            ThongBao(std::string("Có lỗi khi mesh shell\r") + p.model.MangTang[static_cast<std::size_t>(k)].TenTang +
                     ": " + e.what());
        }
    }
    d.Cp.CposZ = 0;
    d.Cp.Plane = "XZ";
    p.CongTrinh.SoTam = static_cast<int>(p.model.MangTam.size());
}

// The position in `moi` of the element that stood at `i` in `cu`, found by its ID; where it went, the
// nearest position `moi` has.
template <class T>
int viTriSauSua(const std::vector<T>& cu, const std::vector<T>& moi, int i) {
    if (moi.empty()) return 0;
    if (i >= 0 && i < static_cast<int>(cu.size()))
        for (std::size_t j = 0; j < moi.size(); ++j)
            if (moi[j].ID == cu[static_cast<std::size_t>(i)].ID) return static_cast<int>(j);
    return std::clamp(i, 0, static_cast<int>(moi.size()) - 1);
}

// The working plane stays on the storey and axes it stood on after a grid editor changed the lists, or on
// the nearest left when its own was deleted: a position past the end of a list names no plane, and the
// views would stop on it.
void giuMatPhang(TDoHoa& d, const Model& truoc, const Model& sau) {
    d.Cp.CposX = viTriSauSua(truoc.MangTrucX, sau.MangTrucX, d.Cp.CposX);
    d.Cp.CposY = viTriSauSua(truoc.MangTrucY, sau.MangTrucY, d.Cp.CposY);
    d.Cp.CposZ = viTriSauSua(truoc.MangTang, sau.MangTang, d.Cp.CposZ);
}

} // namespace

void ChayTungTang(const Model& m, const std::function<bool(int)>& buocTang) {
    for (int k = 0; k < static_cast<int>(m.MangTang.size()); ++k) {
        const std::string& ten = m.MangTang[static_cast<std::size_t>(k)].TenTang;
        try {
            if (!buocTang(k)) ThongBao("Có lỗi khi mesh shell\r" + ten);
        } catch (const std::exception& e) {
            ThongBao("Có lỗi khi mesh shell\r" + ten + ": " + e.what());
        }
    }
}

void MeshLaiToanBoTam(ProjectTables& p, TDoHoa& d) {
    d.DaPhanRa = false;
    d.DaMeshThanh = false;
    if (p.model.MangTang.empty()) {
        d.PhanRaVaMeshShellVelaitoanboshell();
    } else {
        ChayTungTang(p.model, [&d](int k) {
            const bool ok = d.PhanRaVaMeshShellNew(k);
            d.DaPhanRa = true; // the crossing nodes made for the first storey serve every later one
            return ok;
        });
        // A floor off every storey is rebuilt as a storey of its own, as the question before named it.
        for (double L : CaoDoSanNgoaiTang(p.model, d.HS.HSmm)) {
            const std::string ten = "cao độ " + formatNumber(std::round(L * 1000) / 1000);
            try {
                if (!ChiaLaiTamTaiCaoDo(p.model, L, d.HS.HSmm)) ThongBao("Có lỗi khi mesh shell\r" + ten);
            } catch (const std::exception& e) {
                ThongBao("Có lỗi khi mesh shell\r" + ten + ": " + e.what());
            }
        }
        d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
        d.HienThiThongSoSan(d.Cp);
        d.DaPhanRa = true;
        d.DaMeshThanh = true;
    }
    d.TinhTongPhanTu();
}

bool GiuTamSauDichNutTheoLuoi(Model& m, const Model& truoc, double HSmm, const std::string& donViLuc) {
    if (!input::GiuTamSauDichChuyen(m, truoc, HSmm)) return false;
    const std::string tam = TamAnhHuongKhiDichNut(truoc, m, HSmm, donViLuc);
    // Members the moved nodes lengthen or shorten carry their distributed loads over the new length.
    const std::string thanh = MoTaTaiThanhDoiChieuDai(truoc, m, HSmm, donViLuc);
    if (tam.empty()) {
        if (!thanh.empty()) ui::notifier().information(kThongBao, thanh);
        return true;
    }
    return ui::notifier().question(kThongBao, tam + thanh + "Bạn có muốn giữ thay đổi không?", ui::Buttons::YesNo) ==
           ui::Answer::Yes;
}

void KhoiTaoSoDoDoHoa(ProjectTables& p, ModelViews& views, bool cheDoLuoi, const std::string* tamTuDong) {
    TDoHoa& d = views.KhoiTaoDoHoa();
    if (cheDoLuoi) d.Viewtruckientruc = true;
    d.InitGraPhic();
    d.LimitKhongGian();
    d.ZoomExtent();
    if (cheDoLuoi) {
        d.Cp.Plane = "XY";
        d.Cp.CposZ = 0;
    }
    if (!cheDoLuoi && tamTuDong && !p.model.DsTietDienSan.empty()) phatSinhTam(p, d, views, *tamTuDong);
    d.Create3DView();
    d.Create2Dview(true, d.Cp, p.CongTrinh.CaoChu);
    d.CountSelectedFrames();
    if (!cheDoLuoi) {
        d.DrawShell(views.Vdraw2D(), views.Vdraw3D(), true, true);
        d.HienThiThongSoSan(d.Cp);
    }
    d.TinhTongPhanTu();
}

bool SinhSoDoCongTrinhMoi(NewProjectContext& c, TFormNew& f) {
    ProjectTables& p = c.project;
    std::string TDCot, TDDam, TDTam;
    const bool thanh = f.thanhVaLuoi();
    if (thanh) {
        TFormGanTDBanDau g(p.model, c.nho.DLFormChonTDBD, c.parent);
        if (g.exec() != QDialog::Accepted) return false;
        TDCot = g.TDCotChon;
        TDDam = g.TDDamChon;
        TDTam = g.TDTamChon;
        c.TDTamChon = TDTam;
    }
    TuyChonSinhSoDo o = f.tuyChon();
    o.TextHeight = c.TextHeight;
    std::string loi;
    try {
        p.model.MangThanh.clear();
        p.model.MangNut.clear();
        f.apDungLuoiDaSua(p.model);
        if (!KhoiTaoSoDoMoHinh(p, o, loi)) {
            ThongBao(loi);
            return false;
        }
        if (thanh) GanTietDienBanDau(p.model, TDCot, TDDam, TDTam, c.tuTepMau);
        if (c.views) {
            KhoiTaoSoDoDoHoa(p, *c.views, !thanh, f.tuDongPhatSinhTam() ? &TDTam : nullptr);
            if (!thanh && c.batTatMenuCheDoLuoi) c.batTatMenuCheDoLuoi();
        }
    } catch (const std::exception& e) {
        ThongBao(std::string("Có lỗi khi tạo sơ đồ công trình mới: ") + e.what());
        return false;
    }
    return true;
}

bool LenhSuaLuoiNhip(GridCommandContext& c) {
    ProjectTables& p = c.project;
    TfrmSuaLuoiNhip& f = c.suaLuoiNhip;
    if (c.doHoa) c.doHoa->CountSelectedFrames();
    const double HSmm = p.HS.HSmm > 0 ? p.HS.HSmm : HeSoDoiDonViSangMM(p.CongTrinh.DVMoiDai);
    f.DonViDaiTaoMoi = static_cast<int>(donViDai(p.CongTrinh.DVMoiDai));
    f.batDau(p.model, HSmm, c.nho.TenTruc);
    if (f.exec() != QDialog::Accepted) return false;
    KetQuaLuoiNhip kq;
    kq.ArrXTam = std::move(f.ArrXTam);
    kq.ArrYTam = std::move(f.ArrYTam);
    f.ArrXTam.clear();
    f.ArrYTam.clear();
    kq.cheDoTrucKT = f.cheDoTrucKT();
    kq.danhLaiTenTruc = f.danhLaiTenTruc();
    kq.danhLaiTenPhanTu = f.danhLaiTenPhanTu();
    kq.dichChuyenNut = f.dichChuyenNut();
    const ProjectTables truoc = p;
    const bool daDichNut = SuaLuoiNhipMoHinh(p, std::move(kq), c.nho.TenTruc);
    if (daDichNut && !GiuTamSauDichNutTheoLuoi(p.model, truoc.model, HSmm, p.CongTrinh.DVMoiLuc)) {
        p = truoc; // as the editor's cancel: nothing changed
        return false;
    }
    // Confirmed with nothing changed: the project is as it was saved.
    if (!f.danhLaiTenPhanTu() && giongNhauKhiLuu(p, truoc)) p.CongTrinhThayDoi = truoc.CongTrinhThayDoi;
    // The names of the members the editor removed are not given to members made later.
    if (!f.danhLaiTenPhanTu()) GhiTenThanhDaXoa(p.model, GhiTenTruocSua(truoc.model));
    if (TDoHoa* d = c.doHoa) {
        giuMatPhang(*d, truoc.model, p.model);
        d->LimitKhongGian();
        if (f.dichChuyenNut()) {
            d->Create3DView();
            d->Create2Dview(false, d->Cp, p.CongTrinh.CaoChu);
            if (daDichNut) MeshLaiToanBoTam(p, *d); // the panels follow their moved corners
        } else {
            d->EraseTrucKT3D();
            d->VeTrucKienTruc(d->Vdraw3D(), d->Limit, true);
            d->ThayDoiHienThi2D(d->Cp, true);
        }
    }
    return true;
}

bool LenhSuaLuoiTang(GridCommandContext& c, bool sua1Luoi, int idLuoiSua) {
    ProjectTables& p = c.project;
    TfrmSualuoitang f(p.model, c.nho.DLfrmSualuoitang, c.parent);
    f.HSmm = p.HS.HSmm > 0 ? p.HS.HSmm : HeSoDoiDonViSangMM(p.CongTrinh.DVMoiDai);
    f.Sua1Luoi = sua1Luoi;
    f.IDluoiSua = idLuoiSua;
    if (f.exec() != QDialog::Accepted) return false;
    KetQuaLuoiTang kq;
    kq.ArrZTam = std::move(f.ArrZTam);
    kq.danhLaiTenPhanTu = f.danhLaiTenPhanTu();
    kq.dichChuyenNut = f.dichChuyenNut();
    const ProjectTables truoc = p;
    // A deleted row whose level holds nodes or panels deletes that storey as "Xóa tầng" does, so that no
    // level is left that is not a storey.
    Model sauXoa = p.model;
    std::string tangXoa;
    if (const std::string loi = XoaTangDaBoKhoiLuoi(sauXoa, kq.ArrZTam, kq.dichChuyenNut, f.HSmm, tangXoa);
        !loi.empty()) {
        ThongBao(loi);
        return false;
    }
    // Members a deletion stood on the level below (or shortened) carry their distributed loads over the new
    // length.
    if (!tangXoa.empty()) tangXoa += MoTaTaiThanhDoiChieuDai(truoc.model, sauXoa, f.HSmm, p.CongTrinh.DVMoiLuc);
    p.model = sauXoa;
    const bool daDichNut =
        SuaLuoiTangMoHinh(p, std::move(kq), sua1Luoi && c.suaLuoiNhip.danhLaiTenTruc(), c.nho.TenTruc);
    // A storey moved without its nodes leaves its floor at a level that is no storey: named with the deleted
    // storeys before anything is kept.
    const std::string hoi = tangXoa + MoTaSanNgoaiTang(truoc.model, p.model, f.HSmm);
    if (!hoi.empty() &&
        ui::notifier().question(kThongBao, hoi + "Bạn có muốn giữ thay đổi không?", ui::Buttons::YesNo) !=
            ui::Answer::Yes) {
        p = truoc; // as the editor's cancel: nothing changed
        return false;
    }
    if (daDichNut && !GiuTamSauDichNutTheoLuoi(p.model, sauXoa, f.HSmm, p.CongTrinh.DVMoiLuc)) {
        p = truoc; // as the editor's cancel: nothing changed
        return false;
    }
    // Confirmed with nothing changed: the project is as it was saved.
    if (!f.danhLaiTenPhanTu() && giongNhauKhiLuu(p, truoc)) p.CongTrinhThayDoi = truoc.CongTrinhThayDoi;
    // The names of the members the editor removed are not given to members made later.
    if (!f.danhLaiTenPhanTu()) GhiTenThanhDaXoa(p.model, GhiTenTruocSua(truoc.model));
    if (TDoHoa* d = c.doHoa) {
        giuMatPhang(*d, truoc.model, p.model);
        d->LimitKhongGian();
        if (f.dichChuyenNut() || !tangXoa.empty()) {
            d->Create3DView();
            d->Create2Dview(false, d->Cp, p.CongTrinh.CaoChu);
            // Storeys brought onto one another's level leave two sets of panels there: the rebuild makes
            // one, as the question above told.
            if (daDichNut) MeshLaiToanBoTam(p, *d);
            d->DrawShell(d->Vdraw2D(), d->Vdraw3D(), true, true);
            d->HienThiThongSoSan(d->Cp);
        } else {
            d->EraseTrucKT3D();
            d->VeTrucKienTruc(d->Vdraw3D(), d->Limit, true);
            d->ThayDoiHienThi2D(d->Cp, d->ViewKyHieukientruc);
        }
    }
    return true;
}

} // namespace kp::input
