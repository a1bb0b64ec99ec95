/*
 * Converts between a list of numbers and one "@"-separated text; both directions write their
 * numbers through formatNumber, so equal values come out spelled alike.
 */
#include "app/input/BacGiang.h"

#include "shared/util/ChuoiSo.h"

namespace kp {

std::string noiBac(const std::vector<double>& sizes) {
    std::string out;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) out += '@';
        out += formatNumber(sizes[i]);
    }
    return out;
}

std::vector<std::string> tachBac(const std::string& joined) {
    std::vector<std::string> parts = TachChuoi('@', joined);
    for (std::string& p : parts) {
        double v = 0;
        if (parseNumber(p, v)) p = formatNumber(v);
    }
    return parts;
}

} // namespace kp
