#pragma once
// Intake of the analysis model from the working database: nodes, restraints and springs, members, slab
// panels and slab sections, and step 1 of the analysis chain that runs them and the subdivision.
//
// Every operation reads through the run's connection (RunContext::KetNoiChay) with its own data set.
// A missing table or column raises the database layer's DbError (already shown to the user once).
// Coordinates are converted to metres with the run's length factor; everything else is taken as stored.

#include "analysis/solver/AnalysisModel.h"
#include "analysis/solver/RunContext.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace db {
class DataSet;
}

namespace kp::solver {

// A value of the working database that the intake cannot use (a joint name that is not a whole number,
// a list item that is not a number).
class IntakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number the run computes with, from column `field` of the current row of `ds`: a finite number, a
// numeric text, or nothing (Null or a blank text, read as 0 as stored files have always meant it).
// Anything else (a text that is not a number, "NaN", an infinity) raises IntakeError naming the table,
// the row (`row`, e.g. "nút 12") and the column.
double requireFinite(const db::DataSet& ds, const std::string& field, const char* table, const std::string& row);

// Log lines of step 1 (each failure line begins with a blank).
inline constexpr const char* DongChuanBiSoLieu = "  + Chuẩn bị số liệu phân tích";
inline constexpr const char* LoiSoLieuNut = " Số liệu nút có lỗi. Vui lòng kiểm tra lại";
inline constexpr const char* LoiSoLieuThanh = " Số liệu thanh có lỗi. Vui lòng kiểm tra lại";
inline constexpr const char* LoiSoLieuSan = " Số liệu sàn có lỗi. Vui lòng kiểm tra lại";
inline constexpr const char* LoiChiaPhanTu = " Có lỗi khi tự động chia phần tử. Vui lòng kiểm tra lại";

// Nodes from Joints ordered by GLOBAL_Z, GLOBAL_X, GLOBAL_Y into DsNut (1-based): Ten = JOINT,
// coordinates times the length factor. TenNutMax ends as the largest name. False when the table has no
// rows. A JOINT that is not a whole number raises IntakeError.
bool DocNut(AnalysisModel& m, const RunContext& run);

// Restraints (DieuKienBien rows of Kieu 1) into DsDKBien: ten = JOINT, kieu = LKCung + 110001; springs
// (rows of Kieu 0) into DsLKdanhoi: ten = JOINT, docung[1..6] = Fx, Fy, Fz (force per length) and Mx, My,
// Mz (moment per radian) converted from the project's units to tonnes and metres. Both
// lists are emptied first, so nothing of an earlier run survives. False when there is no restraint row.
bool DocDieuKienBien(AnalysisModel& m, const RunContext& run);

// Members from Frames ordered by ID into DsPhanTu (1-based): Ten = tencu = TenPTMe = the row's ordinal;
// end nodes by joint name; section, material and design type by name in the run's lists; Smc =
// SoMCBaoCao; Beta[1] = ANPHA (LOCAL_ANG when ANPHA is 0), degrees; both ends connected; no rigid zones.
// False when the table has no rows, and at the first row whose end is not a node, whose two ends are
// the same point, or whose section, material or design type is not found. A joint text that is not a
// whole number shows "Phần tử: <k> có lỗi." and gives false.
bool DocPhanTu(AnalysisModel& m, const RunContext& run);

// Slab panels from ShellPro ordered by ID into DsTam (emptied first): the "@"-separated lists DinhSan,
// DinhOffsetX/Y and TaiSan, and Ten, TietDien, KieuSan, TamShellX/Y. Always true; an item that is not a
// number raises IntakeError.
bool DocSan(AnalysisModel& m, const RunContext& run);

// Slab sections from BangTietDienSanZRM into DsTDSan, thickness and offset converted to metres. False when
// the table has no rows.
bool DocTietDienSan(AnalysisModel& m, const RunContext& run);

// A slab panel as the run's log names it: "ô sàn 12 ở Tầng 3 (trục 1-2/A-B)", by the storey at its level z
// (m; "cao độ 10.2 m" when no storey is there) and the main axes around its plan point `tam` (m), as the
// project's grid table names them (none when it has no named main axis).
std::string TenTamTrongNhatKy(const AnalysisModel& m, int ten, double z, const KDiem& tam);

// The log line of a panel whose load the subdivision leaves out in part or whole: "   Tải trọng của ô sàn
// 12 ở Tầng 3 (trục 1-2/A-B) không được tính trên 20 m² (50% diện tích): phần đó nằm trong ô sàn nhận tải
// trọng của ô sàn 13; tải trọng bỏ ra: TINHTAI -2.466 T; HOATTAI1 -3 T" ("… nằm trong ô sàn không nhận tải
// trọng" when that part took no slab), each case's load in tonnes, the case named by the run's list.
std::string DongTaiBoSot(const AnalysisModel& m, const RunContext& run, const PanelLeftOut& p);

// The log line of a re-cut panel that drawn panels cover only in part: "   Tải trọng của ô sàn 12 ở Tầng 3
// (trục 1-2/A-B) được phân bố trên cả ô 40 m² giới hạn bởi các thanh qua các nút 1, 2, 3, 6, 5, 4, trong đó
// chỉ 20 m² (50% diện tích) có ô sàn đã vẽ: ô đó nhận 50% tải trọng trên mỗi m², để tổng tải trọng không
// vượt quá tải trọng đã vẽ".
std::string DongTaiPhanBoRong(const AnalysisModel& m, const PanelSpread& p);

// Step 1 of the analysis chain: writes DongChuanBiSoLieu, then runs DocNut and DocDieuKienBien (only the
// first result is tested), DocPhanTu, DocSan and DocTietDienSan (their results do not stop the run), reads
// the axes and storeys that name places (no failure), and TuDongChiaPhanTu, after which it writes a line
// per panel whose load the subdivision leaves out (DongTaiBoSot) and per re-cut panel that carries a slab
// over a part of it only (DongTaiPhanBoRong). At the first failure it writes that operation's failure line
// and returns false. An error raised inside an operation also ends the step with that operation's failure
// line followed by the error text; it never leaves this function. `m` is reset to an empty model first.
// `nodesRead`, when given, is called once the nodes are read and found (for work that the caller starts ahead
// from them while the members are read); it must not change `m`, and an error it raises ends the step as one
// of DocNut does.
bool ChuanBiSoLieuPhanTich(AnalysisModel& m, const RunContext& run, const std::function<void()>& nodesRead = {});


} // namespace kp::solver
