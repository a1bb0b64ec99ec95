// Main-window command "Thống kê thép" of the column menu: the column rebar schedule of the chosen column
// groups, written to a ".wxa" schedule file or inserted as a table into the detail drawing.

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"

#include "app/project/DesignResultsCheck.h"
#include "app/reinforcement/ui/TFormChonCotXuatThongKe.h"
#include "app/reports/ResultWorkbook.h"
#include "app/shell/XoaThanh.h"
#include "app/view/ModelViews.h"
#include "app/view/ViewControl.h"
#include "drawing/Norvikcad.h"
#include "platform/ui/Notifier.h"

#include <QString>

#include <filesystem>

namespace kp {

namespace {

// The chosen name with ".wxa" appended unless it already ends in it, in any letter case.
std::string voiDuoiWxaLich(const std::string& ten) {
    if (QString::fromStdString(ten).endsWith(".wxa", Qt::CaseInsensitive)) return ten;
    return ten + ".wxa";
}

} // namespace

void moTepThongKeWexa(ShellHost& w, const std::string& tep) {
    reports::MoTepHoacThuMuc(tep,
                             "Máy này chưa có chương trình nào mở được tệp thống kê thép Wexa (*.wxa); tệp đã "
                             "được ghi.\r\n",
                             [&w](const std::string& p) { return w.moBangUngDung(p); });
}

void ColumnScheduleCommand::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"miThongKeThepCot", [&w] { ColumnScheduleCommand(w).miThongKeThepCotClick(); }});
}

void ColumnScheduleCommand::miThongKeThepCotClick() {
    if (oneBasedCount(m_w.project().DuLieuCot.mtcot) == 0) {
        ui::notifier().information(kThongBao,
                                   "Chưa có số liệu vẽ cột nào để thống kê thép. Hãy dùng Bản vẽ › Bản vẽ cột trước.");
        return;
    }
    // The groups offered are those of columns the model still has (a group of deleted columns has no stack
    // in the schedule).
    GroupLists conCot;
    conCot.DsNhomCot = m_w.project().groups.DsNhomCot;
    DonDepNhomSauXoa(m_w.project().model, conCot);
    TFormChonCotXuatThongKe chon(m_w.project().DuLieuCot, conCot.DsNhomCot, m_w.DuLieuForm().DLFormChonCotXuatThongKe,
                                 m_w.dialogParent());
    if (chon.exec() != QDialog::Accepted) return;
    if (const std::string c = staleDesignNotice(m_w.project(), m_w.TepCSDLLamViec(), DesignedKind::Columns,
                                                "Thống kê thép cột được lập theo số liệu vẽ đã có.");
        !c.empty())
        ui::notifier().warning(kThongBao, c);
    const std::uint8_t theoTungLoai = chon.TheoTungLoai() ? 1 : 0;
    constexpr std::uint8_t kCot = 2;
    std::string loi;
    if (chon.XuatWexa()) {
        // The save dialog opens in the project file's folder with the project file's name.
        const std::filesystem::path tepDuAn(m_w.project().CongTrinh.TepVesk);
        const std::filesystem::path goiY =
            tepDuAn.empty() ? std::filesystem::path() : tepDuAn.parent_path() / tepDuAn.stem();
        const std::string ten =
            m_w.chooseFile({true, "Lưu thống kê thép cột", goiY.string(), "Tệp dữ liệu Wexa(*.wxa)"});
        if (ten.empty()) return;
        const std::string tep = voiDuoiWxaLich(ten);
        cad::Document& khongDung = m_w.views().VDBanVe().document(); // not drawn into in file mode
        if (!norvikcad::ThongKeThep(m_w.drawingState(), khongDung, 1, theoTungLoai, kCot, chon.ChieuDaiNoiThep(), tep,
                                    m_w.project().DuLieuDamLT, chon.CotXuat(), loi)) {
            if (!loi.empty()) ui::notifier().warning(kThongBao, loi);
            return;
        }
        if (ui::notifier().question(kThongBao,
                                    "Đã xuất xong số liệu thống kê thép cột. Bạn có muốn mở tệp tin thống kê thép "
                                    "không?",
                                    ui::Buttons::YesNo) == ui::Answer::Yes) {
            moTepThongKeWexa(m_w, tep);
        }
        return;
    }
    ViewControl& banVe = m_w.views().VDBanVe();
    if (!norvikcad::ThongKeThep(m_w.drawingState(), banVe.document(), 0, theoTungLoai, kCot, chon.ChieuDaiNoiThep(), "",
                                m_w.project().DuLieuDamLT, chon.CotXuat(), loi)) {
        ui::notifier().warning(kThongBao, loi.empty() ? "Không lập được bảng thống kê thép cột." : loi);
        return;
    }
    banVe.zoom("E");
    banVe.repaint();
}

} // namespace kp
