// "Tạo mới": the new-project command of the main window.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "shared/util/ThongBao.h"
#include "app/input/MaterialCodeSwitch.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/project/CommandState.h"
#include "app/project/io/Groups.h"
#include "app/project/io/NewProject.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/project/ui/TFormChonKieuTaoMoi.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"
#include "app/view/ModelViews.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <filesystem>

namespace kp {

void NewProjectCommand::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"TBnew", [&w] { NewProjectCommand(w).TBnewClick(); }});
    h.insert({"minew", [&w] { NewProjectCommand(w).TBnewClick(); }});
}

bool NewProjectCommand::TBnewClick() {
    if (!m_w.workFolder().ok()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (m_w.DaMoCongTrinh() && !ProjectLifeCycle(m_w).hoiLuuCongTrinh()) return false;
    m_w.viewHost().CancelCmdNew();

    // How the new project starts: the program's defaults or the settings of an existing project file.
    TFormChonKieuTaoMoi chon(m_w.dialogParent(),
                             [this](const std::string& folder, const std::string& title, const std::string& filter) {
                                 return m_w.chooseFile({false, title, folder, filter});
                             });
    if (chon.exec() != QDialog::Accepted) return false;

    // The new project is built into its own tables: a cancel or a failure leaves the open one as it was.
    ProjectTables moi;
    input::NewProjectContext c{moi, m_w.DuLieuForm(),   m_w.suaLuoiNhip(), nullptr, m_w.HeThong().KichThuoc.TextHeight,
                               {},  m_w.dialogParent(), chon.ChonFile};
    std::unique_ptr<input::TFormNew> f = input::MoFormTaoMoi(c);
    if (!f) return false;
    DatPhienBanCongTrinhMoi(moi);
    std::string loi;
    try {
        bool ok = false;
        if (chon.ChonFile) {
            // The template is extracted into a folder of its own, removed with it.
            const std::string mau = m_w.workFolder().newSubfolder("mau");
            if (mau.empty()) {
                ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
                return false;
            }
            std::string tieuChuanMau;
            ok = DocThuVienTepMauCongTrinhMoi(moi, m_w.HeThong().Files.TepHeThong, chon.TenFileBatDau, mau, loi,
                                              &tieuChuanMau);
            std::error_code ec;
            std::filesystem::remove_all(mau, ec);
            // A template designed by the other code: its concrete materials take the equivalent grade or class
            // with that row's strengths, modulus and α, as switching the code does; those without one are named.
            const std::string& tcMoi = moi.CongTrinh.TCTK.Dam;
            if (ok && !tieuChuanMau.empty() && tieuChuanMau != tcMoi) {
                const bool sang2012 = tcMoi == "TCVN 356-2005";
                std::vector<input::MacBeTong> bang;
                input::docMacBeTong(m_w.HeThong().Files.TepHeThong, tcMoi, bang);
                const std::vector<input::VatLieuGiuNguyen> giuNguyen =
                    input::quyDoiVatLieuTheoTieuChuan(moi.model.DsVatLieu, sang2012, bang);
                if (!giuNguyen.empty())
                    ui::notifier().warning(kThongBao, input::thongBaoQuyDoiVatLieu(
                                                          sang2012 ? "TCVN 5574-2012" : "TCVN 5574-91", giuNguyen));
            }
        } else {
            GanMacDinhCongTrinhMoi(moi);
            ok = DocThuVienHeThongCongTrinhMoi(moi, m_w.HeThong().Files.TepHeThong, loi);
        }
        if (!ok) {
            ui::notifier().warning(kThongBao, loi);
            return false;
        }
    } catch (const std::exception& e) {
        ui::notifier().warning(kThongBao,
                               std::string("Có lỗi khi mở tệp hệ thống, vui lòng kiểm tra lại\r") + e.what());
        return false;
    }
    if (!input::SinhSoDoCongTrinhMoi(c, *f)) return false;
    DoiDonViThuVien(moi);
    moi.CongTrinh.TepVesk = "Untitled";
    moi.CongTrinh.SoToHop = static_cast<int>(moi.model.DsToHop.size());
    moi.CongTrinhThayDoi = false;
    moi.DaChayThietKe = false;

    // The new project takes the place of the open one, with a working database of its own made at the
    // first save.
    const std::string folder = m_w.workFolder().newSubfolder("moi");
    if (folder.empty()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    const bool cheDoLuoi = !f->thanhVaLuoi();
    ProjectLifeCycle(m_w).thayCongTrinh(std::move(moi), folder + "/DataCache");
    m_w.resetWindowForNewProject();
    input::KhoiTaoSoDoDoHoa(m_w.project(), m_w.views(), cheDoLuoi, f->tuDongPhatSinhTam() ? &c.TDTamChon : nullptr);
    // One group per parent beam and per parent column, each member in its parent's group: the drawings,
    // the column sheet and the schedules work on groups, and a new project can be drawn before any
    // grouping by the user.
    LayNhomDamCoBan(m_w.project().model, m_w.project().groups, false);
    LayNhomCotCoBan(m_w.project().model, m_w.project().groups);
    m_w.readerHooks()->updateCommands(m_w.project());
    // A new project has load cases but no combinations yet: the combination editor is open to it so that
    // they can be made (the state after a read follows the stored combination flag instead).
    kp::BatTatMenuDinhNghia(m_w.commandItems(), true,
                            m_w.project().Beside.CoTruongHopTai || m_w.project().Beside.CoSoLieuToHop);
    // Started from another project's settings, the save-as and information items wait for the first save.
    if (chon.ChonFile) kp::BatTatNutGhiTepVaThongTin(m_w.commandItems(), true, true, false, false);
    m_w.setDaMoCongTrinh(true);
    m_w.setProjectCaption();
    ProjectLifeCycle(m_w).fillStatusPanels();
    return true;
}

} // namespace kp
