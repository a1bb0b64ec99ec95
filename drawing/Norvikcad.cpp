#include "drawing/Norvikcad.h"

#include "drawing/NorvikcadGuard.h"
#include "drawing/services/ModelIntake.h"

namespace norvikcad {

// The reading exports change the state only once they have built everything, so a failed one leaves it as it
// was.

void StartDtDrawDll(LibraryState& state) {
    // Numbers are formatted without the locale everywhere in the library (formatNumber, std::to_chars), so the
    // number format needs no setting of its own.
    state = LibraryState{};
}

bool DocDuLieuTuZRM(LibraryState& state, const std::vector<kp::TGraphLine>& members,
                    const std::vector<kp::T3DPoint>& nodes, const std::vector<kp::TShell>& shells,
                    const std::vector<kp::TTietDienSan>& slabSections, const std::vector<kp::KTrucKT>& xAxes,
                    const std::vector<kp::KTrucKT>& yAxes, const std::vector<kp::KTang>& storeys,
                    const std::vector<kp::TTietDien>& sections, int storeyIndex, std::uint8_t mode, double scale,
                    double textHeight, const std::vector<kp::TNhomDam>& groups) {
    return detail::guardedExport("DocDuLieuTuZRM", [&] {
        return kp::drawing::docDuLieuTuZRM(state, members, nodes, shells, slabSections, xAxes, yAxes, storeys,
                                           sections, storeyIndex, mode, scale, textHeight, groups);
    });
}

bool DocSLCotTuZRM(LibraryState& state, const std::vector<kp::TGraphLine>& members,
                   const std::vector<kp::T3DPoint>& nodes, const std::vector<kp::KTrucKT>& xAxes,
                   const std::vector<kp::KTrucKT>& yAxes, const std::vector<kp::KTang>& storeys,
                   const std::vector<kp::TTietDien>& sections, double scale, double textHeight,
                   const std::vector<kp::TNhomDam>& /*groups*/) {
    return detail::guardedExport("DocSLCotTuZRM", [&] {
        return kp::drawing::docSLCotTuZRM(state, members, nodes, xAxes, yAxes, storeys, sections, scale, textHeight);
    });
}

bool DocLaiNhomDamTuZRM(LibraryState& state, const std::vector<kp::KTang>& /*storeys*/, int /*storeyIndex*/,
                        double scale, const std::vector<kp::TNhomDam>& groups) {
    return detail::guardedExport("DocLaiNhomDamTuZRM",
                                 [&] { return kp::drawing::docLaiNhomDamTuZRM(state, scale, groups); });
}

bool DocMongDon_CocTuZRM(LibraryState& state, const std::vector<kp::TMongDon_Coc>& types,
                         const std::vector<kp::TMangMongDon_Coc>& placed, double scale) {
    return detail::guardedExport("DocMongDon_CocTuZRM",
                                 [&] { return kp::drawing::docMongDon_CocTuZRM(state, types, placed, scale); });
}

} // namespace norvikcad
