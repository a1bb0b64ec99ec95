#pragma once
// The design run as its progress window drives it: the log header and project information, the checks
// of the input, the analysis, the force combination (with the member design when there is one), the
// results workbook and the drawing database, each only after the previous one succeeded, and the result
// flags of the run.

#include "analysis/design/DesignRunSteps.h"
#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"
#include "analysis/solver/RunCancel.h"

#include <functional>
#include <string>
#include <vector>

namespace kp::design {

inline constexpr const char* DongTieuDeChuongTrinh = "Kelvane-PHẦN MỀM PHÂN TÍCH, THIẾT KẾ KHUNG KHÔNG GIAN BTCT";
inline constexpr const char* DongKiemTraToHop = "  - Kiểm tra số liệu tổ hợp";
inline constexpr const char* DongKiemTraThietKe = "  - Kiểm tra số liệu thiết kế";
inline constexpr const char* DongSoLieuDauVaoLoi = "Số liệu đầu vào có lỗi. Vui lòng kiểm tra lại! ";
inline constexpr const char* DongTienHanhTinhToan = "* Tiến hành quá trình tính toán";
inline constexpr const char* DongPhanTichNoiLuc = "- Phân tích - tính toán nội lực";
inline constexpr const char* DongToHopVaThietKe = "- Tổ hợp nội lực và thiết kế cấu kiện";
inline constexpr const char* DongChuanBiToHop = "  + Chuẩn bị số liệu tổ hợp";
// The results workbook is an Office Open XML file; the log names its kind, which is not the older ".xls".
inline constexpr const char* DongKetXuatExcel = "- Kết xuất kết quả sang excel (tệp .xlsx)";
inline constexpr const char* DongHoanThanhExcel = "  Hoàn thành xuất kết quả sang excel (tệp .xlsx)";
inline constexpr const char* DongLoiExcel = "  Có lỗi khi xuất kết quả sang excel (tệp .xlsx)";
inline constexpr const char* DongXuatDrevon = "+ Xuất kết quả bản vẽ sang Drevon";
inline constexpr const char* DongHoanThanhDrevon = "  Hoàn thành xuất kết quả bản vẽ sang Drevon";
inline constexpr const char* DongLoiDrevon = "  Có lỗi khi xuất kết quả bản vẽ sang Drevon";
inline constexpr const char* DongHoanThanhTinhToan = "===== Hoàn thành quá trình tính toán =====";
inline constexpr const char* DongDaHuy = "Đã hủy quá trình tính toán";
// Said by the run window of a run that completed although a cancel was asked for: the request came after
// the last moment the run takes one.
inline constexpr const char* DongHoanThanhTruocKhiHuy = "Đã hoàn thành trước khi hủy được";
inline constexpr const char* DongLoiSaoLuu = "  Không sao lưu được cơ sở dữ liệu trước khi tính toán: ";
inline constexpr const char* DongLoiGhiKetQua = "  Không ghi được tệp kết quả ";
inline constexpr const char* DongGiuKetQuaTruoc = "  Kết quả của lần tính trước được giữ nguyên";
inline constexpr const char* DongLoiKhoiPhuc = "  Không khôi phục được cơ sở dữ liệu của lần tính trước: ";
inline constexpr const char* DongKetQuaThietKe = "- Kết quả thiết kế cấu kiện";
inline constexpr const char* DongSoCauKienPH = "  Số cấu kiện có mặt cắt không đủ khả năng chịu lực (P/H): ";
inline constexpr const char* DongSoCauKienKhongThietKe = "  Số cấu kiện không thiết kế được: ";

// Members named in the run's closing lines: the first 20, then "…".
inline constexpr int SoTenCauKienToiDa = 20;

// A member the run cannot design: its name as the user sees it (its label, else its number) and why.
struct ThanhChuaGan {
    std::string ten;
    std::string lyDo; // "chưa gán tiết diện", "tiết diện "X" không có trong danh sách tiết diện", ...
};
// The members of the run's Frames table without a design type ("Chưa gán"), in member order, each with
// the reason: no section, a section that is not in the section list, a section without a design type, or
// a design type that is not in the list.
std::vector<ThanhChuaGan> thanhChuaGanThietKe(db::Connection& connection);
// The closing line of a run stopped by such members, a sentence that names them: "Số liệu đầu vào có lỗi:
// cấu kiện 3 chưa gán thông số thiết kế. Vui lòng kiểm tra lại!" (the first SoTenCauKienToiDa names, then
// "và n cấu kiện khác").
std::string cauChuaGanThietKe(const std::vector<std::string>& names);

// The lines that list `names` under a count: "    " then the names separated by ", ", at most
// SoTenCauKienToiDa of them followed by "…" when there are more, broken into lines of at most 62
// characters (a name longer than a line stands on a line of its own). No line for no name.
std::vector<std::string> dongTenCauKien(const std::vector<std::string>& names);

// The run of `TFormTienTrinh.FormActivate` on a state that the intake has filled. Writes the log from an
// empty one, runs the steps and leaves in state.project.Flag the four result flags. A run with a member
// design ends, before its closing line, with the number of members that have a failed station and of
// members not designed, each followed by their names (red when there are any).
//
// From the analysis on, the run writes its files under a name of its own and keeps a copy of the working
// database (RunOutputs.h): only a completed run puts its files in place of those of the run before. A run
// cancelled at a step boundary (state.context.cancel) ends there with the red line "Đã hủy quá trình tính
// toán", the files and tables of the run before as they were and state.cancelled set (the caller's four
// flags then stay as they are; the state's are set back to those loaded). A closing step given up because
// of the request (the member-force report written beside the workbook, the drawing database) ends the run
// the same way, without a failure line or message of its own; the last moment a cancel is taken is just
// before the run's files take the place of the earlier ones. A run is whole or it is not: one whose outputs
// cannot all be written (a result file of the analysis or the combination, the results workbook or the
// drawing database: a full or read-only disk ...) ends the same way, after the line that names the output's
// file and the reason, and so does a completed run whose files cannot take the project's names (a folder,
// device or pipe in the way of one, a rename refused), with the file and the reason; both with "Kết quả của
// lần tính trước được giữ nguyên" instead of the cancel line. The log names the run's files by the names
// they take once the run completes (the project's, never the run's own). The flags:
//   FlgDaChayTH  the combination results were written;
//   FlgDaChayTK  the member design ran for every element;
//   KQTK_Dam, KQTK_Cot  the design wrote beam / column results;
//   FlagDachaythietke  the run completed: its results and files took the place of the earlier ones.
// All four are false after a failed analysis, combination or design; when the input checks stop the run
// they stay as loaded, except FlgDaChayTK which is false when there are no combination data. The run's
// connection is closed when the function returns. Nothing raised inside leaves it.
void chayThietKe(RunState& state, RunLogLines& log, const DesignRunSteps& steps);

// The window of a design run, supplied by the program: shows `log` with its caption, calls `run` once
// when it is first activated, lets the user close it when the run has ended and returns then.
class DesignRunWindow {
public:
    virtual ~DesignRunWindow() = default;
    virtual void showModal(const std::string& caption, RunLogLines& log, const std::function<void()>& run) = 0;
    // The cancel request of the run the next showModal shows (not owned; null after the run): a window
    // with a cancel button makes the request through it.
    virtual void setCancel(solver::RunCancel* cancel) { (void)cancel; }
};

// Caption of the progress window: the caller's caption followed by " - Tiến trình tính toán...".
std::string runWindowCaption(const std::string& callerCaption);

} // namespace kp::design
