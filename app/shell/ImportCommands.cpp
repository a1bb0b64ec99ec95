// Main-window commands that make a project from another program's data.

#include "app/shell/TFormMain.h"

#include "app/input/groups/DanhTenTuDong.h"
#include "app/project/import/NhapPhienBanCu.h"
#include "app/project/io/Groups.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/shell/Tformbaocao.h"
#include "app/view/ModelViews.h"
#include "app/view/TDoHoa.h"
#include "platform/ui/Notifier.h"
#include "shared/model/KDiem.h"
#include "shared/util/DonVi.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace kp {

namespace fs = std::filesystem;

void TFormMain::addImportCommands(CommandHandlers& h) {
    h.insert({"tbLayDLtuKELVANE", [this] { tbLayDLtuKELVANEClick(); }});
    h.insert({"tbLayDLtuSAPETABS", [this] { tbLayDLtuSAPETABSClick(); }});
}

// "Phần mềm KELVANE 4.x": the older version's text data file as a new project. The file is read and
// completed into a project of its own; the open project is replaced only when that succeeded, so a
// cancel or a damaged file leaves it as it was.
bool TFormMain::tbLayDLtuKELVANEClick() {
    if (!m_workFolder.ok()) {
        ui::notifier().warning("Thông báo", "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (m_daMoCongTrinh && !hoiLuuCongTrinh()) return false;
    CancelCmdNew();
    const std::string chosen =
        chooseFile({false, "Nhập công trình từ Kelvane cũ", m_settings.ThuMucCuoi, "Tệp tin Kelvane (*.qzd)"});
    if (chosen.empty()) return false;
    std::error_code ec;
    const std::string path = fs::absolute(chosen, ec).lexically_normal().string();
    m_settings.ThuMucCuoi = fs::path(path).parent_path().string();

    ProjectTables moi;
    m_formBaoCao->begin("Đọc số liệu....", 23);
    m_formBaoCao->step(0);
    const qzd::TienTrinh tienTrinh = [this](int viTri, const std::string& nhan) {
        m_formBaoCao->text(nhan);
        m_formBaoCao->step(viTri);
    };
    qzd::KetQuaNhap kq;
    try {
        kq = qzd::NhapTepPhienBanCu(path, m_heThong.Files.TepHeThong, moi, tienTrinh);
    } catch (const std::exception& e) {
        kq.ok = false;
        kq.loi = std::string("Có lỗi khi đọc tệp tin!\r") + e.what();
    }
    m_formBaoCao->end();
    if (!kq.ok) {
        ui::notifier().warning("Thông Báo", kq.loi);
        return false;
    }
    const std::string folder = m_workFolder.newSubfolder("moi");
    if (folder.empty()) {
        ui::notifier().warning("Thông báo", "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }

    // The imported project takes the place of the open one, with a working database of its own made at
    // the first save (under the name of the text file with ".tzk").
    unlockProjectFile();
    const std::string oldDb = m_tepCSDLLamViec;
    m_project = std::move(moi);
    m_tepCSDLLamViec = folder + "/DataCache";
    removeWorkingFolder(oldDb);
    resetWindowForNewProject();

    ProjectTables& p = m_project;
    TCongtrinh& ct = p.CongTrinh;
    TDoHoa& d = m_views->KhoiTaoDoHoa();
    d.InitGraPhic();
    d.HS.HSmm = HeSoDoiDonViSangMM(ct.DVMoiDai);
    ct.CaoChu = HeSoDoiMMSangDonVi(ct.DVMoiDai) * m_heThong.KichThuoc.TextHeight;
    d.TuSinhHeLuoiQZD(-1);
    ct.TrucKTTheoGridline = 2;
    d.NapToaDoluoi(2, true);
    DanhTenTuDong(p.model, 0, true, d.HS.HSmm);

    // Slab panels of every storey, with the program's slab section, when the system has slab sections.
    if (!p.model.DsTietDienSan.empty()) {
        d.Cp.Plane = "XY";
        for (std::size_t k = 0; k < p.model.MangTang.size(); ++k) {
            d.Cp.CposZ = static_cast<int>(k);
            try {
                if (!d.PhanRaVaMeshShell(true)) ui::notifier().warning("Thông báo", "Có lỗi khi mesh shell");
                d.AddShell(d.Vdraw2D(), d.Vdraw3D(), KDiem{}, KDiem{}, true, true, 3, 1, "SAN10");
            } catch (const std::exception&) {
                // A storey whose panels cannot be added keeps none; the next storey follows.
            }
        }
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
    readerHooks()->updateCommands(p);
    m_daMoCongTrinh = true;
    setProjectCaption();
    fillStatusPanels();

    if (kq.soCotKhongTietDien > 0) ui::notifier().warning("Thông báo", "Bạn chưa gán tiết diện cho cột!");
    if (kq.soTaiBoQua > 0)
        ui::notifier().warning("Thông báo", std::to_string(kq.soTaiBoQua) +
                                                " tải trọng thanh không được nhập vì thanh đã có đủ 30 tải "
                                                "trọng trong trường hợp tải đó");
    return true;
}

} // namespace kp
