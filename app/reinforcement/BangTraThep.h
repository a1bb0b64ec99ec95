#pragma once
// The rebar area and weight table BangTraThep of the system database (the user's copy): for each bar
// diameter (mm) the areas of 1 … 9 bars (cm2; -1 for a missing value) and the weight of one metre of bar
// (kg/m). Every command opens the file, does its work with bound values and closes it again.
//
// Failures come back as the message to show (nothing is shown here): a missing file "Không tồn tại tệp hệ
// thống", a file that cannot be opened "Có lỗi khi mở tệp hệ thống" (reading) or "Có lỗi khi cập nhật tệp
// hệ thống" (changing), and a failing statement the latter; each followed by "\r" and "Vui lòng kiểm tra lại".

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kp {

struct DongTraThep {
    int DuongKinh = 0;                 // mm
    std::array<double, 9> DT{};        // cm2 of 1 … 9 bars; -1 missing
    double TrongLuong = 0;             // kg/m
};

// The value that stands for a missing area.
inline constexpr double DienTichThieu = -1;

// The rows of the diameter `duongKinh` (all rows when none), by ascending diameter.
bool docBangTraThep(const std::string& heThongFile, std::optional<int> duongKinh, std::vector<DongTraThep>& out,
                    std::string& loi);

// True in `co` when some row has a diameter within 0.00001 of `duongKinh`, other than rows within 0.00001 of
// `tru` (the row being edited) when given.
bool coDuongKinh(const std::string& heThongFile, int duongKinh, std::optional<int> tru, bool& co, std::string& loi);

// Adds `dong`.
bool themDongTraThep(const std::string& heThongFile, const DongTraThep& dong, std::string& loi);
// Replaces the rows of diameter `duongKinhCu` by `dong` (whose diameter may differ).
bool suaDongTraThep(const std::string& heThongFile, int duongKinhCu, const DongTraThep& dong, std::string& loi);
// Deletes every row whose diameter lies within 0.00001 of `duongKinh`.
bool xoaDongTraThep(const std::string& heThongFile, double duongKinh, std::string& loi);

// The areas of 1 … 9 bars from the area of one: i × `motThanh`.
std::array<double, 9> dienTichTheoSoThanh(double motThanh);

} // namespace kp
