// "Phần mềm SAP/ETABS": a SAP2000 or ETABS model, exported as database tables, as a new project.

#include "shared/naming/DanhTenTuDong.h"
#include "shared/util/ThongBao.h"
#include "app/project/import/NhapSapEtabs.h"
#include "app/project/io/ProjectReaderHooks.h"
#include "app/project/ui/TFormLayDLTuSAP_ETABS.h"
#include "app/shell/ProgramVersion.h"
#include "app/shell/CommandAreas.h"
#include "app/shell/ShellSettings.h"
#include "app/shell/WorkFolder.h"
#include "app/shell/Tformbaocao.h"
#include "platform/ui/Notifier.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace kp {

namespace fs = std::filesystem;

// The dialog first, then the conversion into a working database of its own and the read into a project
// of its own; the open project is replaced only when all of it succeeded, so a cancel or a failing
// import leaves it as it was.
bool SapEtabsCommand::tbLayDLtuSAPETABSClick() {
    if (!m_w.workFolder().ok()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    if (m_w.DaMoCongTrinh() && !ProjectLifeCycle(m_w).hoiLuuCongTrinh()) return false;
    m_w.viewHost().CancelCmdNew();
    const std::string folder = m_w.workFolder().newSubfolder("sap");
    if (folder.empty()) {
        ui::notifier().warning(kThongBao, "Có lỗi khi khởi tạo ứng dụng. ");
        return false;
    }
    auto huy = [&folder] {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return false;
    };
    // The copy of the source that the dialog's detection made; the import reads it instead of a new one.
    std::shared_ptr<sapetabs::BanSaoNguon> banSao;
    {
        TFormLayDLTuSAP_ETABS dlg(m_w.congTrinhNhap(), folder, m_w.shellSettings().ThuMucCuoi, m_w.dialogParent(),
                                  [this](const std::string& dir, const std::string& title, const std::string& filter) {
                                      return m_w.chooseFile({false, title, dir, filter});
                                  });
        if (dlg.exec() != QDialog::Accepted) return huy();
        banSao = dlg.banSaoNguon();
    }

    // The working database, named after the source: its file name without the extension (".mdb" or ".accdb").
    const std::string workDb =
        (fs::path(folder) / (fs::path(m_w.congTrinhNhap().TepNoiLuc).stem().string() + "_cache_mem")).string();
    try {
        LuuTaiNguyenRaTep("TempZRM", "DTA", workDb);
    } catch (const std::exception& e) {
        ui::notifier().warning(kThongBao, e.what());
        return huy();
    }

    ProjectTables moi;
    moi.CongTrinh = m_w.project().CongTrinh; // fields no import writes carry over, as with one project object
    sapetabs::ThamSoNhap ts;
    ts.csdlLamViec = workDb;
    ts.thuMucTam = folder;
    ts.tepHeThong = m_w.HeThong().Files.TepHeThong;
    ts.TextHeight = m_w.HeThong().KichThuoc.TextHeight;
    ts.naming = &automaticNaming();
    ts.progress = &m_w.baoCao();
    ts.banSaoNguon = banSao.get();
    sapetabs::KetQuaNhap kq;
    try {
        kq = sapetabs::DocSoLieu(m_w.congTrinhNhap(), ts, moi);
    } catch (const std::exception& e) {
        ui::notifier().warning(kThongBao, std::string("Có lỗi khi đọc số liệu SAP/ETABS\r") + e.what());
        kq.ok = false;
    }
    m_w.baoCao().end();
    if (!kq.ok) return huy();

    ProjectLifeCycle(m_w).thayCongTrinh(std::move(moi), workDb);
    ProjectReaderHooks* hooks = m_w.readerHooks();
    hooks->initGraphics(m_w.project());
    hooks->buildViews(m_w.project());
    hooks->updateCommands(m_w.project());
    m_w.shellSettings().MRUList.add(m_w.project().CongTrinh.TepVesk);
    m_w.refreshRecentFiles();
    m_w.setDaMoCongTrinh(true);
    m_w.setProjectCaption();
    ProjectLifeCycle(m_w).fillStatusPanels();
    if (const std::string cuoi = sapetabs::ThongBaoKetThuc(kq, m_w.project().model); !cuoi.empty())
        ui::notifier().warning(kThongBao, cuoi);
    return true;
}

} // namespace kp
