// Main-window commands of the shell itself: the design-code switch, help and support. The update check, the
// hand-over from other programs, the toolbar pop-up and the looks are the window's own (TFormMain.cpp).

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"

#include "analysis/design/DesignCodeValues.h"
#include "app/input/DialogConventions.h"
#include "app/input/MaterialCodeSwitch.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/UpdateCheck.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"
#include "shared/materials/DesignStrengths.h"
#include "shared/util/ChuoiSo.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace kp {

namespace {
constexpr const char* kTCVN5574 = "TCVN 5574-91";
constexpr const char* kTCVN356 = "TCVN 356-2005";

} // namespace

void ShellCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    for (const char* n : {"mnTcThietKe5574", "mnTcThietKe356"}) w.item(n)->setCheckable(true);
    if (QAction* tieuChuan = w.item("mnTcThietKe"); tieuChuan && tieuChuan->menu()) {
        QObject::connect(tieuChuan->menu(), &QMenu::aboutToShow, tieuChuan->menu(),
                         [&w] { ShellCommands(w).mnTcThietKeClick(); });
    }
    h.insert({"mnTcThietKe5574", [&w] { ShellCommands(w).mnTcThietKe5574Click(); }});
    h.insert({"mnTcThietKe356", [&w] { ShellCommands(w).mnTcThietKe356Click(); }});
    h.insert({"minoidung", [&w] { ShellCommands(w).MoTroGiup(); }});
    h.insert({"minoidung1", [&w] { ShellCommands(w).MoTroGiup(); }});
    h.insert({"miVideoHuongDan", [&w] { ShellCommands(w).miVideoHuongDanClick(); }});
    h.insert({"MiChat", [&w] { ShellCommands(w).MiChatClick(); }});
}

// ---------------------------------------------------------------------------------------------------------
// The design code

// The two code items tick only as the project's code says: a click never ticks one by itself.
void ShellCommands::datDauTieuChuan(bool tc356, bool tc5574) {
    const std::pair<const char*, bool> ticks[] = {{"mnTcThietKe356", tc356}, {"mnTcThietKe5574", tc5574}};
    for (const auto& [name, on] : ticks) {
        m_w.item(name)->setChecked(on);
        m_w.item(name)->setProperty("tick", on);
    }
}

void ShellCommands::mnTcThietKeClick() {
    const std::string& dam = m_w.project().CongTrinh.TCTK.Dam;
    if (m_w.DaMoCongTrinh() && dam == kTCVN5574) {
        datDauTieuChuan(false, true);
    } else if (m_w.DaMoCongTrinh() && dam == kTCVN356) {
        datDauTieuChuan(true, false);
    } else {
        // Without a project, or with another text, the ticks stay as they were.
        datDauTieuChuan(m_w.item("mnTcThietKe356")->property("tick").toBool(),
                        m_w.item("mnTcThietKe5574")->property("tick").toBool());
    }
}

void ShellCommands::mnTcThietKe356Click() { doiTieuChuan(true); }

void ShellCommands::mnTcThietKe5574Click() { doiTieuChuan(false); }

// Switches the project to the other design code. Each concrete material takes the equivalent grade or class
// with that row's values of the strength table of the new code, or, left as the last switch gave it, its
// values of before that switch; of the materials in use, one without an equivalent is kept and named in the
// warning, as are those given a grade that does not lead back to their own and those the run of TCVN 5574-91
// cannot design. The design types and steel groups keep what they are.
void ShellCommands::doiTieuChuan(bool sang2012) {
    TCongtrinh& ct = m_w.project().CongTrinh;
    const bool conHieuLuc = m_w.DaMoCongTrinh() && ct.TCTK.Dam == (sang2012 ? kTCVN5574 : kTCVN356);
    if (!conHieuLuc) {
        // The code in force, or no project: nothing changes; the ticks stay those of the project.
        mnTcThietKeClick();
        return;
    }
    datDauTieuChuan(sang2012, !sang2012);
    std::vector<input::MacBeTong> bang;
    input::docMacBeTong(m_w.HeThong().Files.TepHeThong, sang2012 ? kTCVN356 : kTCVN5574, bang);
    // The run of TCVN 5574-91 takes α0 by the grade and the Rk of the steel group's first TVCotthep row of the
    // working database (that of the system database for a project not yet saved).
    const std::string tepThep = std::filesystem::exists(m_w.TepCSDLLamViec()) ? m_w.TepCSDLLamViec()
                                                                                : m_w.HeThong().Files.TepHeThong;
    const input::CoHeSoAlpha0 coAlpha0 = [&tepThep](const std::string& mac, const std::string& nhom) {
        int cap = 0;
        std::string m = mac;
        XoaKhoangTrangHaiDau(m);
        const auto [het, ec] = std::from_chars(m.data(), m.data() + m.size(), cap);
        if (ec != std::errc() || het != m.data() + m.size()) return false;
        try {
            db::QuietErrors quiet;
            const std::unique_ptr<db::Connection> c = db::Connection::open(tepThep, db::OpenMode::ReadOnly);
            const std::optional<CuongDoNhomThep> thep = DocNhomThep(*c, nhom, nullptr);
            return thep && design::alpha0FromTable(cap, thep->Rk).has_value();
        } catch (const std::exception&) {
            return true; // the library cannot be read: the run names what it lacks
        }
    };
    input::DoiTieuChuanVatLieu doi = input::doiTieuChuanVatLieu(m_w.project().model, sang2012, bang,
                                                                m_w.project().vatLieuTruocDoiTieuChuan, coAlpha0);
    ui::notifier().warning("Chuyển đổi lại mác bê tông cho kiểu thiết kế",
                           input::thongBaoDoiTieuChuan(sang2012 ? "TCVN 5574-2012" : "TCVN 5574-91", doi));
    m_w.project().vatLieuTruocDoiTieuChuan = std::move(doi.nho);
    ct.TCTK.Dam = ct.TCTK.Cot = sang2012 ? kTCVN356 : kTCVN5574;
    m_w.viewHost().setStatusText(3, sang2012 ? "TCVN 5574-2012" : "TCVN 5574-91");
    m_w.project().CongTrinhThayDoi = true;
}

// ---------------------------------------------------------------------------------------------------------
// Help and support

void ShellCommands::MoTroGiup(const std::string& topic) {
    const std::filesystem::path folder = std::filesystem::path(m_w.options().systemPaths.AppPath) / "Help";
    std::filesystem::path file = folder / "HdsdZRM.chm";
    if (!topic.empty() && topic.find('/') == std::string::npos && topic != "." && topic != "..") {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / topic, ec)) file = folder / topic;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        ui::notifier().warning(kThongBao, "Không tìm thấy tệp " + file.string());
        return;
    }
    if (!m_w.moBangUngDung(file.string())) {
        ui::notifier().warning(kThongBao, "Không mở được tệp " + file.string());
    }
}

void ShellCommands::miVideoHuongDanClick() {
    const std::string address = settings::readText("Help/Video").value_or("");
    if (address.empty()) {
        ui::notifier().warning(kThongBao, "Chưa có địa chỉ video hướng dẫn.");
        return;
    }
    if (!m_w.moBangUngDung(address)) ui::notifier().warning(kThongBao, "Không mở được địa chỉ " + address);
}

void ShellCommands::MiChatClick() {
    const std::string program = (std::filesystem::path(m_w.options().systemPaths.AppPath) / "Node.exe").string();
    const QFileInfo info(QString::fromStdString(program));
    if (!info.isFile()) {
        ui::notifier().warning(kThongBao, "Không tìm thấy tệp " + program);
        return;
    }
    if (!ChayChuongTrinh(info.absoluteFilePath().toStdString(), {}, info.absolutePath().toStdString())) {
        ui::notifier().warning(kThongBao, "Không chạy được chương trình " + program);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Hand-over

} // namespace kp
