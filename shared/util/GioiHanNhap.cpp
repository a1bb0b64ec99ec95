/*
 * Counts UTF-8 characters by their lead bytes and builds the short texts that messages show for
 * values and bounds.
 */
#include "shared/util/GioiHanNhap.h"

#include "shared/util/ChuoiSo.h"

#include <cmath>

namespace kp {

namespace {

bool laByteTiep(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::size_t SoKyTu(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!laByteTiep(c)) ++n;
    return n;
}

std::string TrichGiaTri(std::string_view text) {
    std::size_t kyTu = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!laByteTiep(text[i])) {
            // The limit is tested only where a character starts, so the cut never splits a UTF-8
            // sequence.
            if (kyTu == DoDaiTrichToiDa) break;
            ++kyTu;
        }
        ++i;
    }
    if (i == text.size()) return std::string(text);
    return std::string(text.substr(0, i)) + "… (" + std::to_string(SoKyTu(text)) + " ký tự)";
}

std::string ChuGioiHan(double v) {
    // formatNumber would shorten 1000000 to "1e+06", so whole numbers below 1e15 take the fixed
    // form.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return SoSangChuoi(0, v);
    return formatNumber(v);
}

} // namespace kp
