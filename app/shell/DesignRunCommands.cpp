// Main-window commands of the design run: the run options, the run in its run window, then the result
// items by the run's flags and the lock after a completed design.

#include "app/shell/CommandAreas.h"
#include "shared/util/ThongBao.h"

#include "analysis/TzkAnalysis.h"
#include "analysis/design/RunFingerprint.h"
#include "app/input/loads/LoadCommands.h"
#include "app/project/DesignFingerprint.h"
#include "app/project/io/ProjectReader.h"
#include "app/project/io/ProjectTables.h"
#include "app/shell/TFormTienTrinh.h"
#include "app/view/ModelViews.h"
#include "platform/ui/Notifier.h"
#include "platform/ui/Termination.h"
#include "shared/db/Connection.h"
#include "shared/db/DbError.h"

#include <QAction>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace kp {

namespace {

bool untitled(const std::string& tepVesk) { return tepVesk.empty() || tepVesk == "Untitled"; }

// The stamp the results of the run just completed carry in the working database ("" when it cannot be read:
// the fingerprint of those results is then the one the run kept with them).
std::string stampOfResults(ShellHost& w) {
    try {
        db::QuietErrors quiet;
        const std::unique_ptr<db::Connection> c = db::Connection::open(w.TepCSDLLamViec(), db::OpenMode::ReadOnly);
        return readDesignRunStamp(*c);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void DesignRunCommands::nguonVanTayLanChay(ShellHost& w, bool install) {
    if (!install) {
        design::setRunFingerprintSource({});
        return;
    }
    design::setRunFingerprintSource([&w](const std::string& workingDatabase) {
        ReaderSettings rs;
        rs.TepHeThong = w.HeThong().Files.TepHeThong;
        ProjectTables p;
        if (!DocCongTrinh(p, workingDatabase, false, rs)) return design::RunFingerprintRows{};
        return designFingerprintRows(takeDesignFingerprint(p));
    });
}

void DesignRunCommands::addTo(CommandHandlers& h) {
    ShellHost& w = m_w;
    h.insert({"michaytk", [&w] { DesignRunCommands(w).michaytk1Click(); }});
    h.insert({"michaytk1", [&w] { DesignRunCommands(w).michaytk1Click(); }});
}

bool DesignRunCommands::michaytk1Click() {
    if (!m_w.DaMoCongTrinh()) return false;
    // 1. The run options.
    const bool ppTinhCot = m_w.project().CongTrinh.PPTinhCot;
    input::LoadContext ctx = LoadMenuCommands(m_w).ngCanhTai();
    if (!input::LuaChonTinhToan(ctx)) return false;
    // The run reads the column method from the saved project.
    if (m_w.project().CongTrinh.PPTinhCot != ppTinhCot) m_w.project().CongTrinhThayDoi = true;

    // 2. The run reads the project from its working database and writes its results beside the project
    // file: a modified project, or one never saved, is saved first, in the current layout (the writer
    // carries the result tables). No run without that save.
    std::error_code ec;
    if (m_w.project().CongTrinhThayDoi || untitled(m_w.project().CongTrinh.TepVesk) ||
        !std::filesystem::exists(m_w.TepCSDLLamViec(), ec)) {
        if (!m_w.tbGhiTepClick()) return false;
        m_w.project().CongTrinhThayDoi = false;
    }

    // 3. The run.
    const TLuaChonTinh& lc = m_w.DuLieuForm().LuaChonTinh;
    const bool ran = Thietkecaukien(lc.CotLechTamXien, lc.GopToHopGiongNhau, lc.XuatTatCaMatCat);

    // 4. A completed design locks the project against assignment and model editing.
    const bool khoa = m_w.project().CongTrinh.Flag.FlgDaChayTK;
    m_w.project().DaChayThietKe = khoa;
    if (khoa) {
        m_w.commandItems().setItemImage("miKhoa", 88);
        m_w.commandItems().setItemImage("miKhoa1", 88);
        kp::BatTatMenuGanThuocTinh(m_w.commandItems(), false, false, false, false);
        kp::BatTatMenuSuaSoDo(m_w.commandItems(), false, false, false, false);
    }
    return ran;
}

bool DesignRunCommands::Thietkecaukien(bool biaxial, bool merge, bool allSections) {
    TCongtrinh& ct = m_w.project().CongTrinh;
    try {
        // 1. Results exist: run again only when the user says so.
        const QAction* xemChiTiet = m_w.item("miXemchitiet");
        const bool xemChiTietBat = xemChiTiet && xemChiTiet->isEnabled();
        if (ct.Flag.KQTK_Cot || ct.Flag.KQTK_Dam) {
            if (ui::notifier().question(kThongBao, "Đã có kết quả thiết kế, bạn có muốn chạy lại không ?",
                                        ui::Buttons::YesNo) != ui::Answer::Yes) {
                return false;
            }
            kp::BatTatMuc(m_w.commandItems(), "miXemchitiet", false);
        }
        // 2. Combinations are needed.
        if (!m_w.project().Beside.CoSoLieuToHop) {
            ui::notifier().information(kThongBao, "Bạn chưa chọn tổ hợp thiết kế");
            return false;
        }
        // 3. The run, in its run window; it reports through the flags it sets in the project object. What it
        // reads is the project as saved, which is the project as it stands: its fingerprint goes with the
        // results of a completed run.
        DesignFingerprint docDuoc = takeDesignFingerprint(m_w.project());
        const TFlags truoc = ct.Flag;
        ct.Flag.FlagDachaythietke = false;
        TFormTienTrinh window(m_w.dialogParent());
        // The run keeps this fingerprint with the results of a completed run, in the working database.
        const design::ScopedRunFingerprintSource vanTay(
            [&docDuoc](const std::string&) { return designFingerprintRows(docDuoc); });
        TinhToHopNoiLucVaThietKeThanh(m_w.TieuDeChuongTrinh(), m_w.TieuDeCuaSoChinh(), ct.TepVesk, m_w.TepCSDLLamViec(),
                                      biaxial ? 1 : 0, merge ? 1 : 0, allSections ? 1 : 0, &window, &ct);
        const bool hoanThanh = ct.Flag.FlagDachaythietke;
        // A cancelled run, or one that failed and kept the results, flags and files of the run before, has
        // changed nothing: nothing to save or show, and the modified mark stays as it was. (A run that completed
        // though "Huỷ bỏ" was pressed too late has replaced them.)
        TFlags sau = ct.Flag;
        sau.FlagDachaythietke = truoc.FlagDachaythietke;
        const bool giuKetQuaTruoc = !hoanThanh && (window.daHuy() || sau == truoc);
        if (giuKetQuaTruoc) {
            ct.Flag.FlagDachaythietke = truoc.FlagDachaythietke;
            kp::BatTatMuc(m_w.commandItems(), "miXemchitiet", xemChiTietBat);
            return false;
        }
        // 4. The results and flags are to be saved. The run kept its fingerprint with its results in the working
        // database, with the stamp of the run; the project keeps it too, for the save.
        if (hoanThanh) {
            setDesignRunStamp(docDuoc, stampOfResults(m_w));
            m_w.project().designFingerprint = docDuoc;
        }
        m_w.project().CongTrinhThayDoi = true;
        const TFlags& f = ct.Flag;
        // 5. The result items, and the views showing the steel.
        if (f.FlgDaChayTK) {
            kp::BatTatMenuKetQua(m_w.commandItems(),
                                 {f.FlgDaChayTH, f.FlgDaChayTH, f.FlgDaChayTH, f.FlgDaChayTK, f.KQTK_Dam, f.KQTK_Cot,
                                  f.KQTK_Dam, f.KQTK_Cot, f.FlgDaChayTK, f.FlgDaChayTK, f.FlgDaChayTK});
            // A program asked to end (a termination signal while the run window showed its end) leaves at
            // once: the run's results are written whole, and views made now would only be thrown away.
            TDoHoa* d = ui::terminationRequested() ? nullptr : m_w.views().DoHoa();
            if (d) {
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
        kp::BatTatThanhCongCu(m_w.commandItems(),
                              {true, true, true, true, true, true, tk, true, f.SLTH, th,   th,   tk,  tk,
                               tk,   tk,   tk,   true, true, tk,   tk, true, true,   true, true, true});
        return true;
    } catch (const std::exception& e) {
        ui::notifier().error(kThongBao, std::string("Có lỗi khi tính toán thiết kế\r") + e.what());
    }
    return false;
}

} // namespace kp
