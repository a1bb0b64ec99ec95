#pragma once
// The analysis chain: from the working database of a run to its results (load files, displacement
// files, member-force files and the tables PhanLucNut and FrameForces), step by step. Before each step
// it writes the step's line to the run log; at the first step that fails it writes that step's failure
// line (after a line with the reason, when there is one) and stops. Errors raised inside a step (files,
// database) are failures of that step; none leaves runAnalysis. A run whose cancel request is there at a
// step boundary (RunContext::cancel) stops before the next step with false and without a failure line; so
// does one whose request comes inside the solve, between the blocks of its factorization or substitutions.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/AnalysisRunState.h"
#include "analysis/solver/MemberForces.h"
#include "analysis/solver/RunContext.h"

#include <optional>

namespace kp::solver {

inline constexpr const char* DongKichThuocMaTran = "  + Xác định kích thước ma trận";
inline constexpr const char* DongSoHangMaTran = "   Số hàng của ma trận: ";
inline constexpr const char* DongSoCotMaTran = "   Số cột của ma trận: ";
inline constexpr const char* DongKhoiTaoVectoTai = "  + Khởi tạo vecto tải";
inline constexpr const char* LoiKhoiTaoVectoTai = " Có lỗi khi tạo vecto tải. Vui lòng kiểm tra lại";
inline constexpr const char* DongLuuTruVectoTai = "  + Lưu trữ vecto tải";
inline constexpr const char* LoiLuuTruVectoTai = " Có lỗi khi lưu trữ vecto tải. Vui lòng kiểm tra lại";
inline constexpr const char* DongLapMaTranCung = "  + Tối ưu ma trận cứng";
inline constexpr const char* LoiLapMaTranCung = " Có lỗi khi tối ưu lại ma trận. Vui lòng kiểm tra lại";
inline constexpr const char* DongDieuKienBien = "  + Xử lý số liệu điều kiện biên";
inline constexpr const char* LoiDieuKienBien = " Có lỗi khi Xử lý điều kiện biên. Vui lòng kiểm tra lại";
inline constexpr const char* DongGiaiHePhuongTrinh = "  + Giải hệ phương trình đại số";
inline constexpr const char* LoiKetCauBienHinh = " Kết cấu biến hình. Vui lòng kiểm tra lại";
inline constexpr const char* LoiTaiKhongHuuHan = " Tải trọng không phải số hữu hạn. Vui lòng kiểm tra lại";
inline constexpr const char* LoiChuyenViKhongXacDinh = " Chuyển vị không xác định. Vui lòng kiểm tra lại";
inline constexpr const char* LoiChuyenViVuotGioiHan = " Chuyển vị vượt quá giới hạn. Vui lòng kiểm tra lại";
inline constexpr const char* DongLuuTruChuyenVi = "  + Lưu trữ chuyển vị nút";
inline constexpr const char* LoiLuuTruChuyenVi = " Có lỗi khi lưu trữ chuyển vị nút. Vui lòng kiểm tra lại";
inline constexpr const char* DongLuuTruNoiLuc = "  + Lưu trữ nội lực thanh";
inline constexpr const char* LoiLuuTruNoiLuc = " Có lỗi khi lưu trữ nội lực thanh. Vui lòng kiểm tra lại";
inline constexpr const char* DongXuatBaoCaoNoiLuc = "  + Xuất báo cáo nội lực thanh";
inline constexpr const char* LoiXuatBaoCaoNoiLuc = " Có lỗi khi xuất báo cáo nội lực thanh. Vui lòng kiểm tra lại";

// Steps 2 to 10 on a model that step 1 has filled. `state` receives the matrices and is left filled.
// With `handOver`, step 10 gathers the member-force report into it instead of writing FrameForces: the
// caller writes it (MemberForceReport::write) and, should that fail, reports the failure as this step's
// (the reason, then LoiXuatBaoCaoNoiLuc, after the step's line).
bool runAnalysisSteps(AnalysisModel& model, const RunContext& run, AnalysisRunState& state,
                      std::optional<MemberForceReport>* handOver = nullptr);

// The whole chain: step 1 (intake and subdivision, which starts from an empty model) and steps 2 to 10.
bool runAnalysis(AnalysisModel& model, const RunContext& run, std::optional<MemberForceReport>* handOver = nullptr);

} // namespace kp::solver
