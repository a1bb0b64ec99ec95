// Main-window commands of the design run: the run options, the run in its run window, then the result
// items by the run's flags and the lock after a completed design.

#include "app/shell/TFormMain.h"
#include "shared/util/ThongBao.h"

#include "analysis/TzkAnalysis.h"
#include "app/input/loads/LoadCommands.h"
#include "app/shell/TFormTienTrinh.h"
#include "app/view/ModelViews.h"
#include "platform/ui/Notifier.h"

#include <QAction>

#include <exception>
#include <filesystem>

namespace kp {

namespace {

bool untitled(const std::string& tepVesk) { return tepVesk.empty() || tepVesk == "Untitled"; }

} // namespace

void TFormMain::addDesignRunCommands(CommandHandlers& h) {
    h.insert({"michaytk", [this] { michaytk1Click(); }});
    h.insert({"michaytk1", [this] { michaytk1Click(); }});
}

bool TFormMain::michaytk1Click() {
    if (!m_daMoCongTrinh) return false;
    // 1. The run options.
    const bool ppTinhCot = m_project.CongTrinh.PPTinhCot;
    input::LoadContext ctx{m_project, m_duLieuForm, m_tepCSDLLamViec, {},
                           {this, [this](const std::string& text) { setStatusText(2, text); }}, this,
                           m_heThong.Files.TepHeThong, {}};
    if (!input::LuaChonTinhToan(ctx)) return false;
    // The run reads the column method from the saved project.
    if (m_project.CongTrinh.PPTinhCot != ppTinhCot) m_project.CongTrinhThayDoi = true;

    // 2. The run reads the project from its working database and writes its results beside the project
    // file: a modified project, or one never saved, is saved first, in the current layout (the writer
    // carries the result tables). No run without that save.
    std::error_code ec;
    if (m_project.CongTrinhThayDoi || untitled(m_project.CongTrinh.TepVesk) ||
        !std::filesystem::exists(m_tepCSDLLamViec, ec)) {
        if (!tbGhiTepClick()) return false;
        m_project.CongTrinhThayDoi = false;
    }

    // 3. The run.
    const TLuaChonTinh& lc = m_duLieuForm.LuaChonTinh;
    const bool ran = Thietkecaukien(lc.CotLechTamXien, lc.GopToHopGiongNhau, lc.XuatTatCaMatCat);

    // 4. A completed design locks the project against assignment and model editing.
    const bool khoa = m_project.CongTrinh.Flag.FlgDaChayTK;
    m_project.DaChayThietKe = khoa;
    if (khoa) {
        setItemImage("miKhoa", 88);
        setItemImage("miKhoa1", 88);
        kp::BatTatMenuGanThuocTinh(*this, false, false, false, false);
        kp::BatTatMenuSuaSoDo(*this, false, false, false, false);
    }
    return ran;
}

bool TFormMain::Thietkecaukien(bool biaxial, bool merge, bool allSections) {
    TCongtrinh& ct = m_project.CongTrinh;
    try {
        // 1. Results exist: run again only when the user says so.
        const QAction* xemChiTiet = item("miXemchitiet");
        const bool xemChiTietBat = xemChiTiet && xemChiTiet->isEnabled();
        if (ct.Flag.KQTK_Cot || ct.Flag.KQTK_Dam) {
            if (ui::notifier().question(kThongBao, "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?",
                                        ui::Buttons::YesNo) != ui::Answer::Yes) {
                return false;
            }
            kp::BatTatMuc(*this, "miXemchitiet", false);
        }
        // 2. Combinations are needed.
        if (!m_project.Beside.CoSoLieuToHop) {
            ui::notifier().information(kThongBao, "Bạn chưa chọn tổ hợp thiết kế");
            return false;
        }
        // 3. The run, in its run window; it reports through the flags it sets in the project object.
        TFormTienTrinh window(this);
        TinhToHopNoiLucVaThietKeThanh(m_tieuDeChuongTrinh, m_tieuDeCuaSoChinh, ct.TepVesk, m_tepCSDLLamViec,
                                      biaxial ? 1 : 0, merge ? 1 : 0, allSections ? 1 : 0, &window, &ct);
        // A cancelled run has left the results, flags and files of the run before: nothing to save or show.
        if (window.daHuy()) {
            kp::BatTatMuc(*this, "miXemchitiet", xemChiTietBat);
            return false;
        }
        // 4. The results and flags are to be saved.
        m_project.CongTrinhThayDoi = true;
        const TFlags& f = ct.Flag;
        // 5. The result items, and the views showing the steel.
        if (f.FlgDaChayTK) {
            kp::BatTatMenuKetQua(*this, {f.FlgDaChayTH, f.FlgDaChayTH, f.FlgDaChayTH, f.FlgDaChayTK, f.KQTK_Dam,
                                         f.KQTK_Cot, f.KQTK_Dam, f.KQTK_Cot, f.FlgDaChayTK, f.FlgDaChayTK,
                                         f.FlgDaChayTK});
            if (TDoHoa* d = m_views->DoHoa()) {
                d->setHienThi(eKieuHienThi::eDTThep);
                d->HienThiThepDam = true;
                d->HienThiThepCot = true;
                d->ViewThepMax = false;
                d->Create3DView();
                d->Create2Dview(false, d->Cp, ct.CaoChu);
            }
        }
        // 6. The toolbar.
        const bool tk = f.FlgDaChayTK;
        const bool th = f.FlgDaChayTH;
        kp::BatTatThanhCongCu(*this, {true, true, true, true, true, true, tk, true, f.SLTH, th, th, tk, tk, tk, tk,
                                      tk, true, true, tk, tk, true, true, true, true, true});
        return true;
    } catch (const std::exception& e) {
        ui::notifier().error(kThongBao, std::string("Có lỗi khi tính toán thiết kế\r") + e.what());
    }
    return false;
}

} // namespace kp
