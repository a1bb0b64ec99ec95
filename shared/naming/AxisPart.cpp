/*
 * Places a coordinate among axes in two passes: first a match within tol, then the open interval
 * between array neighbours. The second pass needs ascending coordinates, since a descending pair
 * never matches.
 */
#include "shared/naming/AxisPart.h"

#include <cmath>

namespace kp {

AxisPart axisPart(const std::vector<KTrucKT>& axes, double coord, double tol) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        if (std::fabs(axes[i].ToaDo - coord) <= tol) {
            if (!axes[i].TenKT.empty()) {
                return {AxisPart::Kind::NamedAxis, axes[i].TenKT};
            }
            return {AxisPart::Kind::UnnamedAxis, std::to_string(i)};
        }
    }
    for (std::size_t k = 0; k + 1 < axes.size(); ++k) {
        if (!(axes[k].ToaDo < coord && coord < axes[k + 1].ToaDo)) {
            continue;
        }
        std::string duoi = axes[k].TenKT;
        std::string tren = axes[k + 1].TenKT;
        if (duoi.empty() || tren.empty()) {
            std::string thayDuoi = duoi;
            // The test precedes the decrement, so the body sees k-1 down to 0 and k = 0 ends the
            // loop at once.
            for (std::size_t j = k; thayDuoi.empty() && j-- > 0;) {
                thayDuoi = axes[j].TenKT;
            }
            std::string thayTren = tren;
            for (std::size_t j = k + 2; thayTren.empty() && j < axes.size(); ++j) {
                thayTren = axes[j].TenKT;
            }
            if (!thayDuoi.empty() && !thayTren.empty()) {
                duoi = thayDuoi;
                tren = thayTren;
            }
        }
        return {AxisPart::Kind::Between, duoi + "_" + tren};
    }
    return {};
}

} // namespace kp
