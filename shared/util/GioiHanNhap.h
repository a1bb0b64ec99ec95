#pragma once
// Bounds on what data from outside (imported files, project files) may set, and the short form in which a
// message quotes an offending value.

#include <cstddef>
#include <string>
#include <string_view>

namespace kp {

inline constexpr std::size_t DoDaiTenToiDa = 4096;          // characters of a name
inline constexpr std::size_t DoDaiVanBanToiDa = 64 * 1024;  // characters of any text
inline constexpr std::size_t DoDaiTrichToiDa = 200;         // characters of a value quoted in a message
inline constexpr double ToaDoToiDaMet = 1e6;                // size of a coordinate, in metres
inline constexpr double GiaTriTaiToiDa = 1e12;              // size of a load value, in any unit

// Characters of a UTF-8 text (bytes that continue a character are not counted).
std::size_t SoKyTu(std::string_view text);

// `text` as a message quotes it: whole when it has at most DoDaiTrichToiDa characters, else its first
// DoDaiTrichToiDa characters followed by "…" and the number of characters of the whole.
std::string TrichGiaTri(std::string_view text);

// A bound as a message states it: whole numbers in full ("1000000"), others in the program's number form.
std::string ChuGioiHan(double v);

} // namespace kp
