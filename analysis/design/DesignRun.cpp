#include "analysis/design/DesignRun.h"

#include "analysis/design/AnalysisStep.h"
#include "analysis/design/CombinationSheetParts.h"
#include "analysis/design/ForceCombinationStep.h"
#include "analysis/design/ResultWorkbookRunStep.h"
#include "analysis/design/RunFingerprint.h"
#include "analysis/design/RunOutputs.h"
#include "platform/xlsx/SheetMemory.h"
#include "shared/db/Statement.h"
#include "shared/util/Utf8Text.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace kp::design {

namespace {

// Runs a closing step that reports its own failure; an error raised inside it is a failure too.
bool closingStep(const std::function<bool(RunState&, RunLogLines&)>& step, RunState& st, RunLogLines& log) {
    try {
        return step(st, log);
    } catch (const std::exception& e) {
        log.addchuoi(3, std::string("   ") + e.what());
        return false;
    }
}

// A closing step run on a thread of its own beside another step (the drawing database beside the workbook's
// save, which leaves a processor partly idle): its lines go to a log of its own and are added to the run's
// log in the step's place, so the log reads as when the steps run one after the other. The step reads the
// run state, which the other step does not change meanwhile. Waits for the step when it goes.
class StepBeside {
public:
    StepBeside() = default;
    StepBeside(const StepBeside&) = delete;
    StepBeside& operator=(const StepBeside&) = delete;
    ~StepBeside() { wait(); }

    // Starts `step` on a thread; when the system gives no thread, nothing is started and the step is run
    // in its place as usual.
    void start(const std::function<bool(RunState&, RunLogLines&)>& step, RunState& st) {
        if (m_thread.joinable())
            return;
        try {
            m_thread = std::thread([this, &step, &st] { m_ok = closingStep(step, st, m_log); });
        } catch (const std::system_error&) {
        }
    }
    bool started() const { return m_thread.joinable(); }
    // Waits for the step, adds its lines to `log` and gives its outcome.
    bool finish(RunLogLines& log) {
        wait();
        log.addRows(m_log);
        return m_ok;
    }

private:
    void wait() {
        if (m_thread.joinable())
            m_thread.join();
    }
    std::thread m_thread;
    RunLogLines m_log;
    bool m_ok = false;
};

// `path` without the extension of its file name (what follows the last dot of the name).
std::string withoutExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

void writeHeader(const RunState& st, RunLogLines& log) {
    log.addchuoi(6, DongTieuDeChuongTrinh);
    if (!st.title.empty())
        log.addchuoi(6, st.title);
    log.addchuoi(6, "-----------------");
    log.addchuoi(6, "ZRM");
    log.addchuoi(6, std::string(47, '='));
}

void writeProjectInformation(const RunState& st, RunLogLines& log) {
    const TCongtrinh& ct = st.project;
    log.addchuoi(3, "");
    log.addchuoi(3, "* Thông tin công trình");
    log.addchuoi(3, "- Tiêu chuẩn thiết kế");
    const std::string code = ct.TCTK.Dam.find("356") != std::string::npos ? std::string("TCVN 5574-2012") : ct.TCTK.Dam;
    log.addchuoi(3, "  + Tiêu chuẩn thiết kế dầm : " + code);
    log.addchuoi(3, "  + Tiêu chuẩn thiết kế cột : " + code);
    log.addchuoi(3, "  + Tiêu chuẩn tổ hợp       : " + ct.TCTK.ToHop);
    log.addchuoi(3, "- Thông số chung của công trình");
    log.addchuoi(3, "  + Tổng số phần tử  : " + std::to_string(ct.SoThanh));
    log.addchuoi(3, "  + Số kiểu tổ hợp   : " + std::to_string(ct.SoToHop));
    log.addchuoi(3, "  + Số kiểu thiết kế : " + std::to_string(ct.SoKieuTK));
    log.addchuoi(3, "  + Đơn vị tính toán : " + ct.DVMoiLuc + "-" + ct.DVMoiDai);
    log.addchuoi(3, "");
    log.addchuoi(3, "* Kiểm tra số liệu của công trình ");
}

// The counts and names of the members the design could not carry through.
void writeDesignFailures(const DesignFailures& f, RunLogLines& log) {
    log.addchuoi(3, DongKetQuaThietKe);
    const auto section = [&](const char* line, const std::vector<std::string>& names) {
        const int kind = names.empty() ? 3 : 5;
        log.addchuoi(kind, line + std::to_string(names.size()));
        for (const std::string& l : dongTenCauKien(names))
            log.addchuoi(kind, l);
    };
    section(DongSoCauKienPH, f.failedStations);
    section(DongSoCauKienKhongThietKe, f.notDesigned);
}

// The members without design data, each with why, and the closing sentence that names them.
void writeUnassignedMembers(const std::vector<ThanhChuaGan>& members, RunLogLines& log) {
    log.addchuoi(5, "  Có " + std::to_string(members.size()) + " cấu kiện chưa gán thông số thiết kế:");
    std::vector<std::string> names;
    for (const ThanhChuaGan& m : members) {
        log.addchuoi(5, "    Cấu kiện " + m.ten + ": " + m.lyDo + ".");
        names.push_back(m.ten);
    }
    log.addchuoi(5, cauChuaGanThietKe(names));
}

} // namespace

std::vector<ThanhChuaGan> thanhChuaGanThietKe(db::Connection& c) {
    // The run's tables: a member's design type is its section's (Frames.TENTK "Chưa gán" when there is
    // none); the reason is found from the section list and the design type list the run reads.
    db::Statement q(c.handle(),
                    "SELECT f.FRAME, f.Tenpt, f.SECTION, "
                    "EXISTS (SELECT 1 FROM BangTietDienZRM s WHERE s.TenTietDien = f.SECTION COLLATE VN_NOCASE), "
                    "(SELECT s.KieuThietKe FROM BangTietDienZRM s WHERE s.TenTietDien = f.SECTION "
                    "COLLATE VN_NOCASE ORDER BY s.STT LIMIT 1) "
                    "FROM Frames f WHERE f.TENTK = ? COLLATE VN_NOCASE ORDER BY f.ID",
                    {"Chưa gán"});
    std::vector<ThanhChuaGan> out;
    while (q.step()) {
        ThanhChuaGan m;
        const std::string so = q.column(0).toString();
        const std::string nhan = q.column(1).toString();
        m.ten = nhan.empty() || nhan == so ? so : nhan;
        const std::string td = q.column(2).toString();
        const std::string tk = q.column(4).toString();
        if (td.empty() || td == "CG") {
            m.lyDo = "chưa gán tiết diện";
        } else if (q.column(3).toInt() == 0) {
            m.lyDo = "tiết diện \"" + td + "\" không có trong danh sách tiết diện";
        } else if (tk.empty() || tk == "CG") {
            m.lyDo = "tiết diện \"" + td + "\" chưa gán kiểu thiết kế";
        } else {
            m.lyDo = "kiểu thiết kế \"" + tk + "\" của tiết diện \"" + td + "\" không có trong danh sách kiểu thiết kế";
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::string cauChuaGanThietKe(const std::vector<std::string>& names) {
    std::string list;
    const std::size_t shown = std::min<std::size_t>(names.size(), SoTenCauKienToiDa);
    for (std::size_t i = 0; i < shown; ++i)
        list += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > shown)
        list += " và " + std::to_string(names.size() - shown) + " cấu kiện khác";
    return "Số liệu đầu vào có lỗi: " + std::string(names.size() == 1 ? "cấu kiện " : "các cấu kiện ") + list +
           " chưa gán thông số thiết kế. Vui lòng kiểm tra lại!";
}

std::vector<std::string> dongTenCauKien(const std::vector<std::string>& names) {
    const std::string indent = "    ";
    std::vector<std::string> items(names.begin(),
                                   names.begin() + std::min<std::size_t>(names.size(), SoTenCauKienToiDa));
    if (names.size() > items.size())
        items.push_back("…");
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string piece = items[i] + (i + 1 < items.size() ? "," : "");
        if (!line.empty() && soKyTu(line) + 1 + soKyTu(piece) > static_cast<std::size_t>(DoRongDongNhatKy)) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? indent + piece : " " + piece;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string runWindowCaption(const std::string& callerCaption) {
    return callerCaption + " - Tiến trình tính toán...";
}

namespace {

// CommitFailed: the run completed but its files could not take the project's names; OutputFailed: one of
// its outputs (a result file of the analysis or the combination, the results workbook, the drawing
// database) could not be written whole. Either way the earlier run's files are all still in place and the
// run ends as one that left the results of the run before.
enum class KetThuc { Completed, Failed, Cancelled, CommitFailed, OutputFailed };

bool stopAt(const RunState& st, solver::RunBoundary boundary) {
    return st.context.stopAt(boundary);
}

bool cancelled(const RunState& st) {
    return st.context.cancel && st.context.cancel->stopped();
}
bool cancelRequested(const RunState& st) {
    return st.context.cancel && st.context.cancel->requested();
}

// How a step that did not succeed ends the run: cancelled, an output the disk refused, or a failure.
KetThuc failedStep(const RunState& st) {
    if (cancelled(st))
        return KetThuc::Cancelled;
    return st.context.resultFileNotWritten && *st.context.resultFileNotWritten ? KetThuc::OutputFailed
                                                                               : KetThuc::Failed;
}

// From the analysis to the closing lines, on files written under the run's own name (`outputs`). Sets the
// result flags of a completed combination; the caller settles the flags of a failed or cancelled run.
KetThuc tinhToan(RunState& st, RunLogLines& log, const DesignRunSteps& steps, RunOutputs& outputs) {
    TFlags& flag = st.project.Flag;
    // The combination step follows the analysis in this run: the analysis writes its report rows under
    // the names that step gives them.
    st.context.reportNamesInFrameForces = true;
    // The workbook's large sheets find part of their memory made ready (workbookMemoryAhead) by a thread that
    // takes only idle processors: from the solve's triangular solves, which keep little more than one of
    // them busy, through the member forces, up to the combination step, which takes fresh memory and
    // page-cache pages of its own that the touching would slow (measured when it touched during that step).
    std::unique_ptr<xlsx::SheetMemoryAhead> sheetMemory;
    struct MemoryUnhook {
        RunState& st;
        std::function<void()> factorized; // as the caller set it
        ~MemoryUnhook() { st.context.factorized = std::move(factorized); }
    } unhookMemory{st, st.context.factorized};
    if (steps.workbook) {
        st.context.factorized = [&, before = st.context.factorized] {
            if (before)
                before();
            if (sheetMemory)
                return; // a later factorization of the same run
            try {
                sheetMemory = workbookMemoryAhead(st);
            } catch (const std::bad_alloc&) {
                // Nothing made ready: the sheets take fresh memory.
            }
        };
    }
    // The member-force report is taken over from the analysis: FrameForces, which none of the later steps
    // reads, is written beside the results workbook, whose sheets leave processors idle, instead of
    // holding up the combination step. Should that fail, the log is taken back to the end of the analysis
    // and reads as if the analysis had failed there, and the run fails.
    if (!PhanTichNoiLuc(st, true))
        return failedStep(st);
    const RunLogLines::Mark afterAnalysis = log.mark();
    ForceReportBeside forceReport;
    // A report given up because the run was cancelled meanwhile (its statement interrupted, its commit's wait
    // ended) has not failed: the caller then ends the run as cancelled, without a failure line or message.
    const auto forceReportWritten = [&] {
        forceReport.finish();
        if (!forceReport.failure())
            return true;
        if (!cancelRequested(st))
            reportForceReportFailure(st, log, afterAnalysis, forceReport.failure());
        return false;
    };
    // The analysis's files, then the combination file as it grows and the workbook, go out to the disk
    // while the run goes on: the commit, which waits for each file to be on the disk, then finds them there.
    outputs.startWriteback();
    if (stopAt(st, solver::RunBoundary::AfterAnalysis))
        return KetThuc::Cancelled;
    if (sheetMemory)
        sheetMemory->stop();
    log.addchuoi(3, DongToHopVaThietKe);
    log.addchuoi(1, DongChuanBiToHop);
    // The workbook's combination sheet is read ahead from the combination step's files of whole records
    // once the step's last element is combined, on the processors its writer thread leaves idle while it
    // finishes alone; the files go when the sheet takes the runs read, or when the run leaves this function.
    std::optional<CombinationSheetParts> sheetParts;
    struct PartsUnhook {
        RunState& st;
        std::function<void()> combiningDone; // as the caller set it
        ~PartsUnhook() {
            st.combinationSheetParts = nullptr;
            st.combiningDone = std::move(combiningDone);
        }
    } unhookParts{st, st.combiningDone};
    const int stepThreads = combinationStepThreads(st.threads);
    if (steps.workbook && stepThreads > 1) {
        sheetParts.emplace(stepThreads - 1);
        st.combinationSheetParts = &*sheetParts;
        st.combiningDone = [&sheetParts, before = st.combiningDone] {
            sheetParts->start();
            if (before)
                before();
        };
    }
    // The combination step writes the database through the run's connection, which it closes: the report
    // is started after it (the database takes one writer at a time).
    const bool combined = ToHopVaThietKe(st, log, steps.design);
    if (st.memberForceReport) {
        // A cancelled run puts the database back: its report is not written.
        if (!cancelled(st))
            forceReport.start(st.workingDatabase, std::move(*st.memberForceReport), st.context.cancel);
        st.memberForceReport.reset();
    }
    if (!combined) {
        // A failed step's tables stay, as do the report's rows (a cancelled run puts back the database).
        if (!cancelled(st))
            forceReportWritten();
        return failedStep(st);
    }
    // Only the results that were written are flagged.
    flag.FlgDaChayTH = true;
    flag.FlgDaChayTK = steps.design != nullptr;
    flag.KQTK_Dam = steps.design && steps.design->wroteBeamResults();
    flag.KQTK_Cot = steps.design && steps.design->wroteColumnResults();
    // Declared before the workbook's hooks use it: a run that ends early waits for it here.
    StepBeside drawing;
    if (steps.workbook) {
        if (stopAt(st, solver::RunBoundary::BeforeWorkbook))
            return KetThuc::Cancelled;
        log.addchuoi(3, DongKetXuatExcel);
        // Once the sheets are built, the drawing database is written while the workbook is compressed and
        // saved. The member-force report is committed first when its rows are in and no sheet's reading holds
        // the database any more (else after the workbook). Rows still being written do not hold the drawing
        // database up: it only reads the working database (not FrameForces), and the report's thread commits
        // the rows once they are in and that reading has ended.
        st.workbookSaving = [&] {
            if (forceReport.commitOnceWritten()) {
                if (steps.drawingDatabase)
                    drawing.start(steps.drawingDatabase, st);
                return;
            }
            if (forceReport.finish(true) && !forceReport.failure() && steps.drawingDatabase)
                drawing.start(steps.drawingDatabase, st);
        };
        struct Unhook {
            RunState& st;
            ~Unhook() { st.workbookSaving = nullptr; }
        };
        bool written = false;
        {
            const Unhook unhook{st};
            written = closingStep(steps.workbook, st, log);
        }
        sheetMemory.reset(); // what no sheet took
        // A cancel asked during the workbook ends the run there, as at any other boundary.
        if (!written && stopAt(st, solver::RunBoundary::WorkbookSheet))
            return KetThuc::Cancelled;
        log.addchuoi(3, written ? DongHoanThanhExcel : DongLoiExcel);
        // A run is whole or it is not: without its workbook nothing of it replaces the results of the run
        // before (the drawing database started beside the save is waited for and dropped with the rest).
        if (!written)
            return KetThuc::OutputFailed;
    }
    if (!forceReportWritten())
        return stopAt(st, solver::RunBoundary::AfterWorkbook) ? KetThuc::Cancelled : KetThuc::Failed;
    if (stopAt(st, solver::RunBoundary::AfterWorkbook))
        return KetThuc::Cancelled;
    if (steps.drawingDatabase) {
        if (stopAt(st, solver::RunBoundary::BeforeDrawingDatabase))
            return KetThuc::Cancelled;
        log.addchuoi(1, DongXuatDrevon);
        const RunLogLines::Mark drawingLines = log.mark();
        const bool drawn = drawing.started() ? drawing.finish(log) : closingStep(steps.drawingDatabase, st, log);
        // Given up for a cancel: not a failure of the step, whose lines go.
        if (!drawn && cancelRequested(st)) {
            log.backTo(drawingLines);
            stopAt(st, solver::RunBoundary::AfterDrawingDatabase);
            return KetThuc::Cancelled;
        }
        log.addchuoi(3, drawn ? DongHoanThanhDrevon : DongLoiDrevon);
        if (!drawn)
            return KetThuc::OutputFailed;
    }
    // The last moment a cancel is taken: from here the run's files take the place of the earlier ones.
    if (stopAt(st, solver::RunBoundary::AfterDrawingDatabase))
        return KetThuc::Cancelled;
    std::string error;
    if (!outputs.commit(error)) {
        log.addchuoi(5, DongLoiGhiKetQua + error);
        return KetThuc::CommitFailed;
    }
    if (steps.design)
        writeDesignFailures(steps.design->failures(), log);
    log.addchuoi(6, std::string(47, '='));
    log.addchuoi(6, DongHoanThanhTinhToan);
    return KetThuc::Completed;
}

} // namespace

void chayThietKe(RunState& st, RunLogLines& log, const DesignRunSteps& steps) {
    TFlags& flag = st.project.Flag;
    flag.FlagDachaythietke = false;
    const TFlags before = flag;
    const auto clearResultFlags = [&] { flag.KQTK_Dam = flag.KQTK_Cot = flag.FlgDaChayTH = flag.FlgDaChayTK = false; };
    const std::string projectFile = st.projectFile;
    RunOutputs outputs(projectFile, st.workingDatabase);
    // Set by the steps that could not write a result file of the run.
    bool resultFileNotWritten = false;
    st.context.resultFileNotWritten = &resultFileNotWritten;
    bool started = false; // the run's outputs were set up (the analysis was reached)
    KetThuc end = KetThuc::Failed;
    st.context.log = &log;
    log.clear();
    try {
        writeHeader(st, log);
        writeProjectInformation(st, log);

        if (!flag.SLTH) {
            log.addchuoi(8, DongKiemTraToHop);
            flag.FlgDaChayTK = false;
        } else {
            log.addchuoi(4, DongKiemTraToHop);
            log.addchuoi(3, DongKiemTraThietKe);
            const std::vector<ThanhChuaGan> unassigned = thanhChuaGanThietKe(*st.connection);
            if (!unassigned.empty()) {
                writeUnassignedMembers(unassigned, log);
            } else {
                log.addchuoi(3, "");
                log.addchuoi(3, DongTienHanhTinhToan);
                log.addchuoi(3, DongPhanTichNoiLuc);
                std::string error;
                if (!outputs.begin(*st.connection, error)) {
                    log.addchuoi(5, DongLoiSaoLuu + error);
                } else {
                    started = true;
                    // The results this run writes replace those of the fingerprint kept before: their rows go,
                    // and the results carry this run's stamp (a cancelled run copies the database back).
                    stampRunResults(*st.connection, newRunStamp());
                    st.projectFile = st.context.TepCongTrinhChay = outputs.runProjectFile();
                    // The log names the files by the names they take once the run completes.
                    log.showFileNamesAs(withoutExtension(outputs.runProjectFile()), withoutExtension(projectFile));
                    end = tinhToan(st, log, steps, outputs);
                    if (end == KetThuc::Failed)
                        clearResultFlags();
                }
            }
        }
    } catch (const std::exception& e) {
        end = KetThuc::Failed;
        clearResultFlags();
        log.addchuoi(3, std::string("   ") + e.what());
    }
    st.closeConnection();
    st.projectFile = st.context.TepCongTrinhChay = projectFile;
    flag.FlagDachaythietke = started && end == KetThuc::Completed;
    if (started && (end == KetThuc::Cancelled || end == KetThuc::CommitFailed || end == KetThuc::OutputFailed)) {
        // The results of the run before stay: its files, its tables and its flags.
        flag.KQTK_Dam = before.KQTK_Dam;
        flag.KQTK_Cot = before.KQTK_Cot;
        flag.FlgDaChayTH = before.FlgDaChayTH;
        flag.FlgDaChayTK = before.FlgDaChayTK;
        std::string error;
        if (outputs.restore(error)) {
            st.cancelled = true; // the caller's flags, those of the run before, stay
            if (end != KetThuc::Cancelled)
                log.addchuoi(5, DongGiuKetQuaTruoc);
        } else {
            // The tables of the run stay in the database: they are not those of the flags.
            clearResultFlags();
            log.addchuoi(5, DongLoiKhoiPhuc + error);
        }
        if (end == KetThuc::Cancelled)
            log.addchuoi(5, DongDaHuy);
    } else if (started && end != KetThuc::Completed) {
        outputs.discard();
    }
    log.showFileNamesAs({}, {});
    st.context.resultFileNotWritten = nullptr;
    st.context.log = nullptr;
}

} // namespace kp::design
