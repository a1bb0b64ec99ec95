// Main-window commands that make a project from another program's data.

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"

#include "shared/naming/DanhTenTuDong.h"
#include "app/project/CommandState.h"
#include "app/project/import/NhapPhienBanCu.h"
#include "app/project/import/NhapS2k.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/shell/Tformbaocao.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/ui/Notifier.h"
#include "shared/model/KDiem.h"
#include "shared/util/DonVi.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace kp {

namespace fs = std::filesystem;

void ImportCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"tbLayDLtuKELVANE", [&w] { ImportCommands(w).tbLayDLtuKELVANEClick(); }});
    h.insert({"tbLayDLtuSAPETABS", [&w] { SapEtabsCommand(w).tbLayDLtuSAPETABSClick(); }});
    h.insert({"TBXItem2", [&w] { ImportCommands(w).TBXItem2Click(); }});
}

namespace {

// The editing menus of an open project after its model was replaced by a ".s2k" model (the save and
// project-information items, the drawing and foundation menus stay as they were).
void menuSauNhapS2k(CommandItems& w, const ProjectTables& p) {
    const TFlags& f = p.CongTrinh.Flag;
    const bool th = f.FlgDaChayTH, tk = f.FlgDaChayTK;
    BatTatThanhCongCu(w, {true, true, true, true, true, true, tk, true, f.SLTH, th,   th,   tk,  tk,
                          tk,   tk,   tk,   true, true, tk,   tk, true, true,   true, true, true});
    BatTatMenuChonVaXem(w, true);
    for (const char* item : {"miXemtheokhung", "miXemtheotang", "miXemtheokhung1", "miXemtheotang1"})
        w.setItemEnabled(item, true);
    BatTatMenuHienThi(w, true);
    BatTatMenuChon(w, true);
    BatTatMenuSuaSoDo(w, true, false, false, false);
    for (const char* item : {"miXoaThanh", "miXoaThanh1", "miXoaTam", "miXoaTam1", "miSaoChepThanh", "miSaoChepThanh1",
                             "miGopThanh", "miGopThanh1", "miChiaCatThanh", "miChiaCatThanh1"})
        w.setItemEnabled(item, false);
    BatTatMenuDinhNghia(w, true, p.Beside.CoTruongHopTai || p.Beside.CoSoLieuToHop);
    BatTatMenuGanThuocTinh(w, false, false, false, true);
    BatTatMenuThietKe(w, true, true, f.SLTH);
    BatTatMenuKetQua(w, {th, th, th, tk, f.KQTK_Dam, f.KQTK_Cot, f.KQTK_Dam, f.KQTK_Cot, tk, tk, tk});
    // The design results went with the old model: the lock items show the open picture.
    w.setItemImage("miKhoa", 90);
    w.setItemImage("miKhoa1", 90);
    // The load-case chooser lists the cases of the model read.
    w.clearLoadCases();
    for (const TTruonghoptai& c : p.model.DsTruongHopTai) w.addLoadCase(c.Tentai);
    if (!p.model.DsTruongHopTai.empty()) w.setCurrentLoadCase(0);
}

} // namespace

// SAP2000 text model (".s2k") into the open project: the project keeps its file name and working
// database, its model is replaced by the one read. The file is read into a model of its own, which takes
// the place of the open one only when the whole file was read.
bool ImportCommands::TBXItem2Click() {
    if (!m_w.DaMoCongTrinh()) {
        ui::notifier().warning(kThongBao, "Chưa có công trình nào được mở.\rHãy mở hoặc tạo công trình trước khi "
                                            "đọc tệp tin Sap.");
        return false;
    }
    // The model in memory is about to be replaced: unsaved changes are offered for saving first.
    if (!ProjectLifeCycle(m_w).hoiLuuCongTrinh()) return false;
    m_w.viewHost().CancelCmdNew();
    const std::string chosen =
        m_w.chooseFile({false, "Mở công trình sap", m_w.shellSettings().ThuMucCuoi, "Tệp tin Sap (*.s2k *.$2k)"});
    if (chosen.empty()) return false;
    std::error_code ec;
    const std::string path = fs::absolute(chosen, ec).lexically_normal().string();
    if (!fs::is_regular_file(path, ec)) {
        ui::notifier().warning(kThongBao, "Không tìm thấy tệp tin " + path);
        return false;
    }

    ProjectTables moi;
    s2k::KetQuaDoc kq;
    try {
        kq = s2k::DocTepS2k(path, m_w.HeThong().Files.TepHeThong, moi);
    } catch (const std::exception& e) {
        kq.ok = false;
        kq.loi = std::string("Có lỗi khi đọc tệp tin!\r") + e.what();
    }
    if (kq.ok && moi.model.MangThanh.empty()) {
        kq.ok = false;
        kq.loi = "Công trình không có phần tử nào ! ";
    }
    if (!kq.ok) {
        ui::notifier().warning(kThongBao, kq.loi);
        return false;
    }

    s2k::ThayMoHinh(m_w.project(), std::move(moi));
    ProjectTables& p = m_w.project();
    TCongtrinh& ct = p.CongTrinh;
    Model& m = p.model;
    // A fresh view object: the working plane of the old one points into the grid that is gone.
    TDoHoa& d = m_w.views().KhoiTaoDoHoa();
    d.HS.HSmm = HeSoDoiDonViSangMM(ct.DVMoiDai);
    // The grid from the nodes, as main axes and storeys ("Base", "Tầng 1" ...): secondary entries alone
    // would leave the model without extents (always a plane frame, and no view to show).
    d.TuSinhHeLuoiQZD(-1);
    d.LimitKhongGian();
    ct.KieuBaiToan =
        s2k::KieuBaiToanTheoGioiHan(d.Limit.Xmin, d.Limit.Xmax, d.Limit.Ymin, d.Limit.Ymax, d.Limit.Zmin, d.Limit.Zmax);
    ct.CaoChu = HeSoDoiMMSangDonVi(ct.DVMoiDai) * m_w.HeThong().KichThuoc.TextHeight;
    s2k::GanHuongVaTrungDiem(m);
    // Main axes through the columns, as after the other imports; every axis when the model has no column.
    const bool coCot =
        std::any_of(m.MangThanh.begin(), m.MangThanh.end(), [](const TGraphLine& t) { return t.Parallel == 3; });
    ct.TrucKTTheoGridline = coCot ? 2 : 1;

    d.InitGraPhic();
    d.NapToaDoluoi(ct.TrucKTTheoGridline, true);
    DanhTenTuDong(m, 0, true, d.HS.HSmm);
    LayNhomDamCoBan(m, p.groups, false);
    LayNhomCotCoBan(m, p.groups);
    d.ZoomExtent();
    d.Create3DView();
    d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), false, true);
    d.Create2Dview(true, d.Cp, ct.CaoChu);
    d.HienThiThongSoSan(d.Cp);
    d.TinhTongPhanTu();
    d.Mouse_Act = eMouseAction::eMNone;
    d.TrangThaiChonPhanTu();

    menuSauNhapS2k(m_w.commandItems(), p);
    ProjectLifeCycle(m_w).fillStatusPanels();
    // What was not taken from the file, in one closing message.
    if (const std::string cuoi = s2k::ThongBaoKetThuc(kq, m); !cuoi.empty()) ui::notifier().warning(kThongBao, cuoi);
    return true;
}

// "Phần mềm KELVANE 4.x": the older version's text data file as a new project. The file is read and
// completed into a project of its own; the open project is replaced only when that succeeded, so a
// cancel or a damaged file leaves it as it was.
bool ImportCommands::tbLayDLtuKELVANEClick() {
    if (!m_w.workFolder().ok()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (m_w.DaMoCongTrinh() && !ProjectLifeCycle(m_w).hoiLuuCongTrinh()) return false;
    m_w.viewHost().CancelCmdNew();
    const std::string chosen = m_w.chooseFile(
        {false, "Nhập công trình từ Kelvane cũ", m_w.shellSettings().ThuMucCuoi, "Tệp tin Kelvane (*.qzd)"});
    if (chosen.empty()) return false;
    std::error_code ec;
    const std::string path = fs::absolute(chosen, ec).lexically_normal().string();
    m_w.shellSettings().ThuMucCuoi = fs::path(path).parent_path().string();

    ProjectTables moi;
    m_w.baoCao().begin("Đọc số liệu....", 23);
    m_w.baoCao().step(0);
    const qzd::TienTrinh tienTrinh = [this](int viTri, const std::string& nhan) {
        m_w.baoCao().text(nhan);
        m_w.baoCao().step(viTri);
    };
    qzd::KetQuaNhap kq;
    try {
        kq = qzd::NhapTepPhienBanCu(path, m_w.HeThong().Files.TepHeThong, moi, tienTrinh);
    } catch (const std::exception& e) {
        kq.ok = false;
        kq.loi = std::string("Có lỗi khi đọc tệp tin!\r") + e.what();
    }
    m_w.baoCao().end();
    if (!kq.ok) {
        ui::notifier().warning("Thông Báo", kq.loi);
        return false;
    }
    const std::string folder = m_w.workFolder().newSubfolder("moi");
    if (folder.empty()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }

    // The imported project takes the place of the open one, with a working database of its own made at
    // the first save (under the name of the text file with ".tzk").
    ProjectLifeCycle(m_w).thayCongTrinh(std::move(moi), folder + "/DataCache");
    m_w.resetWindowForNewProject();

    ProjectTables& p = m_w.project();
    TCongtrinh& ct = p.CongTrinh;
    TDoHoa& d = m_w.views().KhoiTaoDoHoa();
    d.InitGraPhic();
    d.HS.HSmm = HeSoDoiDonViSangMM(ct.DVMoiDai);
    ct.CaoChu = HeSoDoiMMSangDonVi(ct.DVMoiDai) * m_w.HeThong().KichThuoc.TextHeight;
    d.TuSinhHeLuoiQZD(-1);
    ct.TrucKTTheoGridline = 2;
    d.NapToaDoluoi(2, true);
    DanhTenTuDong(p.model, 0, true, d.HS.HSmm);

    // Slab panels of every storey, with the program's slab section, when the system has slab sections.
    if (!p.model.DsTietDienSan.empty()) {
        d.Cp.Plane = "XY";
        d.PhanRaVaMeshShellTungTang([&](int, bool ok) {
            try {
                if (!ok) ui::notifier().warning(kThongBao, "Có lỗi khi mesh shell");
                d.AddShell(d.Vdraw2D(), d.Vdraw3D(), KDiem{}, KDiem{}, true, true, 3, 1, "SAN10");
            } catch (const std::exception&) {
                // A storey whose panels cannot be added keeps none; the next storey follows.
            }
        });
        d.Cp.CposZ = 0;
        d.Cp.Plane = "XZ";
    }

    d.ZoomExtent();
    for (int k = 0; k < 2; ++k) {
        d.Create3DView();
        d.Create2Dview(true, d.Cp, ct.CaoChu);
    }
    d.CountSelectedFrames();
    d.DrawShell(d.Vdraw2D(), d.Vdraw3D(), true, true);
    d.HienThiThongSoSan(d.Cp);

    d.TinhTongPhanTu();
    LayNhomDamCoBan(p.model, p.groups, false);
    LayNhomCotCoBan(p.model, p.groups);
    d.Mouse_Act = eMouseAction::eMNone;
    d.TrangThaiChonPhanTu();
    p.DaChayThietKe = false;
    m_w.readerHooks()->updateCommands(p);
    m_w.setDaMoCongTrinh(true);
    m_w.setProjectCaption();
    ProjectLifeCycle(m_w).fillStatusPanels();

    if (!kq.gopNutBoThanh.empty()) ui::notifier().warning(kThongBao, kq.gopNutBoThanh);
    if (kq.soCotKhongTietDien > 0) ui::notifier().warning(kThongBao, "Bạn chưa gán tiết diện cho cột!");
    if (kq.soTaiBoQua > 0)
        ui::notifier().warning(kThongBao, std::to_string(kq.soTaiBoQua) +
                                                " tải trọng thanh không được nhập vì thanh đã có đủ 30 tải "
                                                "trọng trong trường hợp tải đó");
    return true;
}

} // namespace kp
