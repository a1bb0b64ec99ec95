// Main-window commands of the shell itself: the design-code switch, help and support, the update check
// and the hand-over from other programs. The toolbar pop-up and the looks are built with the window
// (TFormMain.cpp).

#include "app/shell/TFormMain.h"
#include "shared/util/ThongBao.h"

#include "app/input/DialogConventions.h"
#include "shared/materials/ConcreteNames.h"
#include "app/shell/HandOver.h"
#include "app/shell/UpdateCheck.h"
#include "platform/settings/SettingsFile.h"
#include "platform/ui/Notifier.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

#include <filesystem>

namespace kp {

namespace {
constexpr const char* kTCVN5574 = "TCVN 5574-91";
constexpr const char* kTCVN356 = "TCVN 356-2005";

} // namespace

void TFormMain::addShellCommands(CommandHandlers& h) {
    for (const char* n : {"mnTcThietKe5574", "mnTcThietKe356"}) item(n)->setCheckable(true);
    connect(m_menus["mnTcThietKe"], &QMenu::aboutToShow, this, &TFormMain::mnTcThietKeClick);
    h.insert({"mnTcThietKe5574", [this] { mnTcThietKe5574Click(); }});
    h.insert({"mnTcThietKe356", [this] { mnTcThietKe356Click(); }});
    h.insert({"minoidung", [this] { MoTroGiup(); }});
    h.insert({"minoidung1", [this] { MoTroGiup(); }});
    h.insert({"miVideoHuongDan", [this] { miVideoHuongDanClick(); }});
    h.insert({"MiChat", [this] { MiChatClick(); }});
    h.insert({"TBUpdate", [this] { m_updateCheck->TBUpdateClick(); }});
}

// The update check's timer runs from here on; the hand-over listens once the window is complete.
void TFormMain::startShellServices() {
    // The dialogs' help buttons open their pages through the same opener as the help items.
    input::setProgramHelpOpener(helpOpener());
    m_updateCheck = new UpdateCheck(
        *this, {m_options.systemPaths.AppPath, m_options.systemPaths.userDataFolder, m_phienBanChuongTrinh});
    if (!m_options.handOverSocket.empty()) {
        m_handOver = new HandOverServer(m_options.handOverSocket,
                                        {[this](std::uint32_t dwData, const QByteArray& payload) {
                                             return NhanTepTuPhienBanKhac(dwData, payload);
                                         },
                                         [this] { DuaCuaSoLenTruoc(); }},
                                        this);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The design code

// The two code items tick only as the project's code says: a click never ticks one by itself.
void TFormMain::datDauTieuChuan(bool tc356, bool tc5574) {
    const std::pair<const char*, bool> ticks[] = {{"mnTcThietKe356", tc356}, {"mnTcThietKe5574", tc5574}};
    for (const auto& [name, on] : ticks) {
        item(name)->setChecked(on);
        item(name)->setProperty("tick", on);
    }
}

void TFormMain::mnTcThietKeClick() {
    const std::string& dam = m_project.CongTrinh.TCTK.Dam;
    if (m_daMoCongTrinh && dam == kTCVN5574) {
        datDauTieuChuan(false, true);
    } else if (m_daMoCongTrinh && dam == kTCVN356) {
        datDauTieuChuan(true, false);
    } else {
        // Without a project, or with another text, the ticks stay as they were.
        datDauTieuChuan(item("mnTcThietKe356")->property("tick").toBool(),
                        item("mnTcThietKe5574")->property("tick").toBool());
    }
}

void TFormMain::mnTcThietKe356Click() { doiTieuChuan(true); }

void TFormMain::mnTcThietKe5574Click() { doiTieuChuan(false); }

// Switches the project to the other design code. Only the materials' concrete names are converted: the
// design types and steel groups keep what they are.
void TFormMain::doiTieuChuan(bool sang2012) {
    TCongtrinh& ct = m_project.CongTrinh;
    const bool conHieuLuc = m_daMoCongTrinh && ct.TCTK.Dam == (sang2012 ? kTCVN5574 : kTCVN356);
    if (!conHieuLuc) {
        // The code in force, or no project: nothing changes; the ticks stay those of the project.
        mnTcThietKeClick();
        return;
    }
    datDauTieuChuan(sang2012, !sang2012);
    ui::notifier().warning("Chuyển đổi lại mác bê tông cho kiểu thiết kế",
                           std::string("Vật liệu sẽ được quy đổi tương đương theo tiêu chuẩn ") +
                               (sang2012 ? "TCVN 5574-2012" : "TCVN 5574-91"));
    for (TVatLieu& v : m_project.model.DsVatLieu) v.LoaiVatLieu = DoiMacCapDoBeTong(sang2012 ? 2 : 1, v.LoaiVatLieu);
    ct.TCTK.Dam = ct.TCTK.Cot = sang2012 ? kTCVN356 : kTCVN5574;
    setStatusText(3, sang2012 ? "TCVN 5574-2012" : "TCVN 5574-91");
    m_project.CongTrinhThayDoi = true;
}

// ---------------------------------------------------------------------------------------------------------
// Help and support

bool TFormMain::moBangUngDung(const std::string& url) {
    if (m_openUrl) return m_openUrl(url);
    const QString u = QString::fromStdString(url);
    return QDesktopServices::openUrl(u.contains(QStringLiteral("://")) ? QUrl(u) : QUrl::fromLocalFile(u));
}

void TFormMain::MoTroGiup(const std::string& topic) {
    const std::filesystem::path folder = std::filesystem::path(m_options.systemPaths.AppPath) / "Help";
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
    if (!moBangUngDung(file.string())) {
        ui::notifier().warning(kThongBao, "Không mở được tệp " + file.string());
    }
}

std::function<void(const std::string&)> TFormMain::helpOpener() {
    return [this](const std::string& topic) { MoTroGiup(topic); };
}

void TFormMain::miVideoHuongDanClick() {
    const std::string address = settings::readText("Help/Video").value_or("");
    if (address.empty()) {
        ui::notifier().warning(kThongBao, "Chưa có địa chỉ video hướng dẫn.");
        return;
    }
    if (!moBangUngDung(address)) ui::notifier().warning(kThongBao, "Không mở được địa chỉ " + address);
}

void TFormMain::MiChatClick() {
    const std::string program = (std::filesystem::path(m_options.systemPaths.AppPath) / "Node.exe").string();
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

std::uint32_t TFormMain::NhanTepTuPhienBanKhac(std::uint32_t dwData, const QByteArray& payload) {
    // Data messages of other programs carry other identifiers.
    if (dwData != kMaTepTuPhienBanKhac) return 0;
    const auto name = docTenTepTuPhienBanKhac(payload);
    if (!name) return 0;
    // The sender waits until the open has finished, its save question included.
    MoTepTheoTen(*name);
    return 1;
}

void TFormMain::DuaCuaSoLenTruoc() {
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isVisible()) show();
    raise();
    activateWindow();
}

} // namespace kp
