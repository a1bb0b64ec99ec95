#include "analysis/design/DesignRun.h"

#include "analysis/design/AnalysisStep.h"
#include "analysis/design/ForceCombinationStep.h"

#include <exception>
#include <string>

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

} // namespace

std::string runWindowCaption(const std::string& callerCaption) {
    return callerCaption + " - Tiến trình tính toán...";
}

void chayThietKe(RunState& st, RunLogLines& log, const DesignRunSteps& steps) {
    TFlags& flag = st.project.Flag;
    const auto clearResultFlags = [&] { flag.KQTK_Dam = flag.KQTK_Cot = flag.FlgDaChayTH = flag.FlgDaChayTK = false; };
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
            const long long unassigned =
                st.connection->scalar("SELECT COUNT(*) FROM Frames WHERE TENTK = ? COLLATE VN_NOCASE", {"Chưa gán"})
                    .toInt();
            if (unassigned > 0) {
                log.addchuoi(3, "  Có " + std::to_string(unassigned) + " chưa gán thông số thiết kế");
                log.addchuoi(3, DongSoLieuDauVaoLoi);
            } else {
                log.addchuoi(3, "");
                log.addchuoi(3, DongTienHanhTinhToan);
                log.addchuoi(3, DongPhanTichNoiLuc);
                if (!PhanTichNoiLuc(st)) {
                    clearResultFlags();
                } else {
                    log.addchuoi(3, DongToHopVaThietKe);
                    log.addchuoi(1, DongChuanBiToHop);
                    if (!ToHopVaThietKe(st, log, steps.design)) {
                        clearResultFlags();
                    } else {
                        // Only the results that were written are flagged.
                        flag.FlgDaChayTH = true;
                        flag.FlgDaChayTK = steps.design != nullptr;
                        flag.KQTK_Dam = steps.design && steps.design->wroteBeamResults();
                        flag.KQTK_Cot = steps.design && steps.design->wroteColumnResults();
                        if (steps.workbook) {
                            log.addchuoi(3, DongKetXuatExcel);
                            log.addchuoi(3, closingStep(steps.workbook, st, log) ? DongHoanThanhExcel : DongLoiExcel);
                        }
                        if (steps.drawingDatabase) {
                            log.addchuoi(1, DongXuatDrevon);
                            log.addchuoi(3, closingStep(steps.drawingDatabase, st, log) ? DongHoanThanhDrevon
                                                                                        : DongLoiDrevon);
                        }
                        log.addchuoi(6, std::string(47, '='));
                        log.addchuoi(6, DongHoanThanhTinhToan);
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        clearResultFlags();
        log.addchuoi(3, std::string("   ") + e.what());
    }
    st.closeConnection();
    st.context.log = nullptr;
}

} // namespace kp::design
