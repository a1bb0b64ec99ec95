#pragma once
// Choice of the governing candidate of a column station, shared by the column drivers.
//
// The ten candidates of a station are the designs for the extreme kinds 1..10 ("Q2ln", "Q2nn", "M3ln",
// "M3nn", "Nln", "Nnn", "Q3ln", "Q3nn", "M2ln", "M2nn"). An area is taken over when the candidate failed
// ("P/H" or "P.H") and the station has not, or when neither failed and the candidate's area is strictly
// larger: a failed design always governs, and on equal values the earlier choice stays. A spacing is
// taken over when strictly smaller (a spacing of 0, section too small for the shear, wins).

#include "analysis/design/MemberDesignRecords.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>

namespace kp::design {

using ColumnCandidates = std::array<KCotThepThanh, 11>; // kinds 1..10, slot 0 unused
using StationExtremes = std::array<solver::KNLthanh, 13>;

// Fills c[1..10] with design(ext[k]). A kind whose six forces are bit for bit those of an earlier kind takes
// that kind's candidate instead of running the formulas again: the candidate depends on the station's forces
// alone, and a station's ten kinds are governed by a few combinations (often the same one for several kinds).
template <class Design> void designCandidates(ColumnCandidates& c, const StationExtremes& ext, Design&& design) {
    for (int k = 1; k <= 10; ++k) {
        int same = 0;
        for (int j = 1; j < k && !same; ++j)
            if (std::memcmp(ext[k].NL.data(), ext[j].NL.data(), sizeof(ext[k].NL)) == 0)
                same = j;
        if (same)
            c[k] = c[same];
        else
            c[k] = design(ext[k]);
    }
}

// True when a candidate with (note, area) replaces the station's (note, area), as described above.
bool takesOver(const std::string& candidateNote, double candidateArea, const std::string& stationNote,
               double stationArea);

// Round and biaxial stations: one total area (fa[2], muy[2], GhiChu2) and one spacing (ud2) per
// candidate. Starting spacing from kind 1 when its resultant shear √(Q2² + Q3²) exceeds that of kind 8,
// else kind 8; starting area from kind 5 when |N| of kind 5 exceeds that of kind 6, else kind 6; then the
// sweep over kinds 1..10. `nltu[1]` gets the forces of the area's combination, `nltu[2]` those of the
// spacing's. Returns true when the station failed; its note is then "P/H".
bool chooseTotalStation(const ColumnCandidates& c, const StationExtremes& ext, KCotThepThanh& station,
                        std::array<solver::KNLthanh, 5>& nltu);

// Row of Bangkqthepcottron / Bangkqthepcotlechtamxien from a chosen station.
ColumnTotalRow totalRow(int ID, float station, const KCotThepThanh& st, const std::array<solver::KNLthanh, 5>& nltu);

// The station loop of a column driver: sizes the element's station records, designs a rectangular station
// i by `rectangleStation` (true when the station failed) and a round one by ThietKeCotTron, and counts the
// failed stations. A section that is neither a rectangle nor a circle is not designed.
MemberDesignRows designColumnStations(const MemberDesignInput& in, KThietKeThanh& thietKe, SteelTexts& texts,
                                      const std::function<bool(int i, MemberDesignRows& out)>& rectangleStation);

} // namespace kp::design
