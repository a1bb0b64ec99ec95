#pragma once
// Bar combinations for a required area and their layout in a section template. A combination holds the corner
// pair of the main diameter d, `SoThanhCoBan` further bars of d and `SOThanhPhu` bars of a secondary diameter
// d2; the layout places its T bars (corner pair included) into the nine groups of a section for n bars per
// layer. Shared by the bottom-bar template and the top-bar templates.
//
// Areas in mm2, diameters in whole mm. Nothing here allocates: a candidate list holds at most 14 entries.

#include "drawing/arrangement/BarArea.h"
#include "shared/detailing/KNhip.h"

#include <array>
#include <cstdint>

namespace kp::drawing {

// One bar combination.
struct KBangTapHopThep {
    double DienTich = 0;           // area of the combination without the corner pair, mm2
    std::uint8_t SoThanhCoBan = 0; // bars of the main diameter besides the corner pair
    std::uint8_t SOThanhPhu = 0;   // bars of the secondary diameter

    bool operator==(const KBangTapHopThep&) const = default;
};

// The candidate combinations for one area, in the order built or sorted.
struct CandidateList {
    static constexpr int kCapacity = 14;
    std::array<KBangTapHopThep, kCapacity> entries{};
    int count = 0;

    const KBangTapHopThep* begin() const { return entries.data(); }
    const KBangTapHopThep* end() const { return entries.data() + count; }
    const KBangTapHopThep& operator[](int i) const { return entries[static_cast<std::size_t>(i)]; }
};

// T: bars of a combination's section, corner pair included.
constexpr int barsInSection(const KBangTapHopThep& e) {
    return e.SoThanhCoBan + e.SOThanhPhu + 2;
}

// Builds the candidate list for area A with main diameter d and secondary diameter d2. R = A - 2 a1 is what
// the corner pair leaves; for i = 0, 1, ..., 13 the remainder R - i a2 either closes the list with the entry
// (0, i) when it is negative, or gives the entry (Trunc((R - i a2) / a1) + 1, i). `onEntry(entry)` is called
// after each entry of the second kind; when it returns false the list stops there (the caller's early exit).
template <class OnEntry> CandidateList buildCandidates(double A, int d, int d2, OnEntry onEntry);
CandidateList buildCandidates(double A, int d, int d2);

// Sorts the list by ascending area: each position is compared with every later entry and the two are swapped
// only when the earlier area is greater (by more than kAreaTolerance).
void sortCandidates(CandidateList& list);

// Places a combination of T bars (sec of them of d2) for n bars per layer into the groups of Mau: the group
// flags are set and the diameters d or d2 written. Mau's other fields are left as they are. `sorted` is the
// sorted candidate list searched for the rows that take the first combination of four bars with an even
// number of secondary bars. A combination the table has no cell for (or whose search finds none) is laid out
// layer by layer, n bars a layer (two at least), with at least its bars and its area up to three full layers.
void DatNhomThep(KMatCatBoTriThep& Mau, int n, int T, int sec, std::uint8_t d, std::uint8_t d2,
                 const CandidateList& sorted);

// One row of the layout table, for the tests and readers: for n bars per layer and T bars, the groups used
// (bit g for group index g) and, for each number of secondary bars sec, the groups that get d2 (-1: the row
// gives no cell for that sec; kSearchCell: the search rule decides).
struct LayoutRow {
    std::uint8_t n;
    std::uint8_t T;
    std::uint16_t groups;
    std::array<std::int16_t, 14> d2BySec;
};
inline constexpr std::int16_t kSearchCell = -2;
// The rows of the table, n = 1 standing for n of 0 or 1.
const LayoutRow* layoutRowsBegin();
const LayoutRow* layoutRowsEnd();

// ----------------------------------------------------------------------------------------------------------

template <class OnEntry> CandidateList buildCandidates(double A, int d, int d2, OnEntry onEntry) {
    CandidateList list;
    const double a1 = barArea(d);
    const double a2 = barArea(d2);
    const double R = A - 2 * a1;
    for (int i = 0; i < CandidateList::kCapacity; ++i) {
        const double Ri = R - i * a2;
        KBangTapHopThep& e = list.entries[static_cast<std::size_t>(list.count++)];
        e.SOThanhPhu = static_cast<std::uint8_t>(i);
        if (Ri < 0) {
            e.SoThanhCoBan = 0;
            e.DienTich = i * a2;
            break;
        }
        // A count past one byte (a huge area for a thin bar) is held at 255 rather than wrapped.
        const double whole = a1 > 0 ? Ri / a1 : 254;
        e.SoThanhCoBan = static_cast<std::uint8_t>(whole >= 254 ? 255 : static_cast<int>(whole) + 1);
        e.DienTich = e.SoThanhCoBan * a1 + i * a2;
        if (!onEntry(e))
            break;
    }
    return list;
}

} // namespace kp::drawing
