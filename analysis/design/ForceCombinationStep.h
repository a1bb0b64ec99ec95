#pragma once
// The combination step of a design run (`TFormTienTrinh.ToHopVaThietKe`): empties the result tables,
// walks the analysis elements in the order of the member-force files, combines each one by every selected
// combination, writes its combination block to "<project>.ff<N + 1>", its rows to Bangkqtohop and
// BangTaiTrongDaiHan, raises the combination maxima, hands the element to the member design when there is
// one, and at the end writes the maxima file, sets the Frame column of the report tables and closes the
// run's connection (on success and on failure).
//
// Elements are combined (and their design formulas run) on worker threads, up to RunState::threads
// threads in all, while the step's own thread reads the files and writes every row in element order; one
// of the threads writes the combination file in element order. What is written, and where a failing step
// stops, do not depend on the number of threads. The rows of the report tables are written many per
// statement, in element order, so their rowids are those of one insert per row. Their writer thread, when
// it has nothing to write, does what the design can do of its closing ahead (MemberDesign::workAhead),
// which the step has the design take back when it stops before its closing succeeded.
//
// Log: kind 1 "  + Chuẩn bị số liệu thiết kế thanh" and "  + Chuẩn bị số liệu tải trọng"; kind 3
// "  Tổ hợp nội lực..." (the progress row, rewritten as "  Tổ hợp nội lực và thiết kế cấu kiện " + member
// for every element, at the end "  Hoàn thành tổ hợp nội lực và thiết kế cấu kiện", on failure
// "  Có lỗi khi tính toán cấu kiện " + number); the closing lines "- Cập nhật báo cáo tính toán",
// "  + Cập nhật báo cáo nội lực dài hạn", "  + Cập nhật báo cáo tổ hợp nội lực", the design's own closing
// lines, "  Hoàn thành kết xuất báo cáo tính toán".

#include "analysis/design/DesignRunSteps.h"
#include "analysis/design/RunLogLines.h"
#include "analysis/design/RunState.h"

#include <string>

namespace kp::design {

inline constexpr const char* DongChuanBiThietKeThanh = "  + Chuẩn bị số liệu thiết kế thanh";
inline constexpr const char* DongChuanBiTaiTrong = "  + Chuẩn bị số liệu tải trọng";
inline constexpr const char* DongToHopNoiLuc = "  Tổ hợp nội lực...";
inline constexpr const char* DongDangToHop = "  Tổ hợp nội lực và thiết kế cấu kiện ";
inline constexpr const char* DongLoiCauKien = "  Có lỗi khi tính toán cấu kiện ";
inline constexpr const char* DongHoanThanhToHop = "  Hoàn thành tổ hợp nội lực và thiết kế cấu kiện";
inline constexpr const char* DongCapNhatBaoCao = "- Cập nhật báo cáo tính toán";
inline constexpr const char* DongCapNhatDaiHan = "  + Cập nhật báo cáo nội lực dài hạn";
inline constexpr const char* DongCapNhatToHop = "  + Cập nhật báo cáo tổ hợp nội lực";
inline constexpr const char* DongHoanThanhBaoCao = "  Hoàn thành kết xuất báo cáo tính toán";

// Threads of the step, its own included, for the setting RunState::threads.
int combinationStepThreads(int setting);

// The combination file: the project file with its extension replaced by ".ff" followed by N + 1.
std::string combinationFileName(const std::string& projectFile, int caseCount);

// Sets the run's connection `c` up for the step's one long transaction: its page cache, a transaction
// that does not wait for the disk, and its pages written to the file many at a time (GatheredPageWrites.h). Done by the step before it begins; the settings last as long as the
// connection, which the step closes.
void prepareStepConnection(db::Connection& c);

// Runs the step; `design` may be null (no member design). True on success. A run cancelled at an element
// boundary (the run's RunCancel) ends the step with false, its rows rolled back and no failure line. Errors inside the step are
// failures: the progress row names the element (while it is combined) or member (after), the files are
// closed, the rows written so far stay, the maxima file is not written. A line with the reason follows
// the progress row.
bool ToHopVaThietKe(RunState& state, RunLogLines& log, MemberDesign* design);

} // namespace kp::design
