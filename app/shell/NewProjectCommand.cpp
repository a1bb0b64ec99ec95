// "Tạo mới": the new-project command of the main window.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/input/griddialogs/TfrmSuaLuoiNhip.h"
#include "app/project/io/NewProject.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/shell/TFormMain.h"
#include "app/view/ModelViews.h"
#include "platform/ui/Notifier.h"

#include <exception>

namespace kp {

bool TFormMain::TBnewClick() {
    if (!m_workFolder.ok()) {
        ui::notifier().warning("Thông báo", "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (m_daMoCongTrinh && !hoiLuuCongTrinh()) return false;
    CancelCmdNew();

    // The new project is built into its own tables: a cancel or a failure leaves the open one as it was.
    ProjectTables moi;
    if (!m_suaLuoiNhip) m_suaLuoiNhip = std::make_unique<input::TfrmSuaLuoiNhip>(this);
    input::NewProjectContext c{moi, m_duLieuForm, *m_suaLuoiNhip, nullptr, m_heThong.KichThuoc.TextHeight, {}, this};
    std::unique_ptr<input::TFormNew> f = input::MoFormTaoMoi(c);
    if (!f) return false;
    DatPhienBanCongTrinhMoi(moi);
    GanMacDinhCongTrinhMoi(moi);
    std::string loi;
    try {
        if (!DocThuVienHeThongCongTrinhMoi(moi, m_heThong.Files.TepHeThong, loi)) {
            ui::notifier().warning("Thông báo", loi);
            return false;
        }
    } catch (const std::exception& e) {
        ui::notifier().warning("Thông báo", std::string("Có lỗi khi mở tệp hệ thống, vui lòng kiểm tra lại\r") + e.what());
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
    const std::string folder = m_workFolder.newSubfolder("moi");
    if (folder.empty()) {
        ui::notifier().warning("Thông báo", "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    const bool cheDoLuoi = !f->thanhVaLuoi();
    unlockProjectFile();
    const std::string oldDb = m_tepCSDLLamViec;
    m_project = std::move(moi);
    m_tepCSDLLamViec = folder + "/DataCache";
    removeWorkingFolder(oldDb);
    resetWindowForNewProject();
    input::KhoiTaoSoDoDoHoa(m_project, *m_views, cheDoLuoi);
    readerHooks()->updateCommands(m_project);
    m_daMoCongTrinh = true;
    setProjectCaption();
    fillStatusPanels();
    return true;
}

} // namespace kp
