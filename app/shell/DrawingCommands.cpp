// Main-window drawing commands: "Xuất bản vẽ sang CAD", the drawing of the active child window (the 3D
// view, the 2D view or the detail drawing) written to a DXF file that other CAD programs open.

#include "app/shell/TFormMain.h"

#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "platform/cad/dxf/DxfWriter.h"
#include "platform/ui/Notifier.h"
#include "shared/db/FileChecks.h"

#include <QAction>
#include <QString>

#include <filesystem>

namespace kp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kThongBao = "Thông báo";
constexpr const char* kDuoiBanVe = ".DXF";

// The chosen name with ".DXF" appended unless it already ends in ".dxf", in any letter case.
std::string voiDuoiBanVe(const std::string& ten) {
    if (QString::fromStdString(ten).endsWith(QString::fromLatin1(kDuoiBanVe), Qt::CaseInsensitive)) return ten;
    return ten + kDuoiBanVe;
}

// Keeps an item disabled while a command runs and enables it again however the command ends.
class MucTamTat {
public:
    explicit MucTamTat(QAction* muc) : m_muc(muc) {
        if (m_muc) m_muc->setEnabled(false);
    }
    ~MucTamTat() {
        if (m_muc) m_muc->setEnabled(true);
    }
    MucTamTat(const MucTamTat&) = delete;
    MucTamTat& operator=(const MucTamTat&) = delete;

private:
    QAction* m_muc;
};

} // namespace

void TFormMain::addDrawingCommands(CommandHandlers& h) {
    h.insert({"midxftocad1", [this] { midxftocad1Click(); }});
}

void TFormMain::midxftocad1Click() {
    CancelCmdNew();
    MucTamTat tamTat(item("midxftocad1"));
    // The dialog opens in the last folder with the project file's name and the drawing extension.
    fs::path goiY(m_settings.ThuMucCuoi);
    const fs::path tepDuAn(m_project.CongTrinh.TepVesk);
    if (!tepDuAn.empty()) goiY /= tepDuAn.stem().string() + kDuoiBanVe;
    const std::string chon =
        chooseFile({true, "Xuất kết quả sang tệp tin AutoCAD", goiY.string(), "Tệp tin AutoCAD(*.dxf)"});
    if (chon.empty()) return;
    const std::string ten = voiDuoiBanVe(chon);
    m_settings.ThuMucCuoi = fs::path(ten).parent_path().string();
    std::error_code ec;
    if (fs::exists(ten, ec)) {
        if (ui::notifier().question(kThongBao, "Tệp " + ten + " đã tồn tại\rBạn có muốn ghi đè hay không?",
                                    ui::Buttons::YesNo) != ui::Answer::Yes)
            return;
        if (db::IsFileLocked(ten)) {
            ui::notifier().warning(kThongBao, "Tệp " + ten + " đang mở không thể ghi đè được");
            return;
        }
    }
    ViewControl* nguon = nullptr;
    switch (cuaSoDangChon()) {
    case 1: nguon = &m_views->Vdraw3D(); break;
    case 2: nguon = &m_views->Vdraw2D(); break;
    case 3: nguon = &m_views->VDBanVe(); break;
    default: return; // no drawing window is active: nothing to write
    }
    // The writer escapes the non-ASCII texts as it writes, so the document itself is never changed.
    const cad::DxfResult kq = cad::saveDxf(nguon->document(), ten);
    if (kq.ok) {
        ui::notifier().information(kThongBao, "Xuất bản vẽ thành công!");
    } else {
        std::string loi = "Có lỗi khi xuất bản vẽ sang Autocad! Vui lòng thử lại.";
        if (!kq.error.empty()) loi += "\r" + kq.error;
        ui::notifier().error(kThongBao, loi);
    }
}

} // namespace kp
