#include "drawing/arrangement/BarCombinations.h"

#include "drawing/arrangement/BarGroup.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kp::drawing {

namespace {

// Groups written as L * 10 + P (11 for the corner pair, 23 for the middle bar of layer 2) to a bit set.
constexpr std::uint16_t G(std::initializer_list<int> groups) {
    std::uint16_t bits = 0;
    for (int g : groups)
        bits = static_cast<std::uint16_t>(bits | (1u << groupIndex(g / 10, g % 10)));
    return bits;
}

struct Cell {
    int sec;
    std::int16_t d2;
};

constexpr std::array<std::int16_t, 14> cells(std::initializer_list<Cell> list) {
    std::array<std::int16_t, 14> bySec{};
    bySec.fill(-1);
    for (const Cell& c : list)
        bySec[static_cast<std::size_t>(c.sec)] = c.d2;
    return bySec;
}

constexpr std::array<std::int16_t, 14> everySec(std::int16_t d2) {
    std::array<std::int16_t, 14> bySec{};
    bySec.fill(d2);
    return bySec;
}

// The layout table: for n bars per layer and T bars in the section, the groups used and, per number of
// secondary bars, the groups that get d2 (all other groups of the row get d). A few rows place one bar more
// than T (n = 2 and n = 1 with T = 3, n = 3 with T = 4) or a pair of d bars where sec is odd; that is the
// layout those rows give. n = 0 counts as 1.
// One row per line, as the table is read.
// clang-format off
constexpr LayoutRow kLayoutRows[] = {
    {1, 3, G({11, 21}), everySec(G({21}))},
    {1, 4, G({11, 13, 21}), everySec(G({13, 21}))},
    {2, 3, G({11, 21}), cells({{0, G({21})}, {1, G({21})}})},
    {2, 4, G({11, 21}), cells({{0, G({})}, {1, G({})}, {2, G({21})}})},
    {2, 5, 0, cells({{0, kSearchCell}, {1, kSearchCell}, {2, kSearchCell}, {3, kSearchCell}})},
    {2, 6, G({11, 21, 31}), cells({{0, G({})}, {2, G({31})}, {4, G({21, 31})}})},
    {2, 6, 0, cells({{1, kSearchCell}, {3, kSearchCell}})},
    {3, 3, G({11, 13}), cells({{0, G({})}, {1, G({13})}})},
    {3, 4, G({11, 13, 21}), cells({{0, G({13, 21})}, {1, G({13, 21})}, {2, G({13, 21})}})},
    {3, 5, G({11, 13, 21}), cells({{0, G({})}, {1, G({13})}, {2, G({21})}, {3, G({13, 21})}})},
    {3, 6, G({11, 13, 21, 23}), cells({{0, G({})}, {1, G({23})}, {2, G({21})}, {3, G({21, 23})}, {4, G({13, 21, 23})}})},
    {3, 7, G({11, 13, 21, 31}), cells({{0, G({})}, {1, G({13})}, {2, G({31})}, {3, G({13, 31})}, {4, G({21, 31})}, {5, G({13, 21, 31})}})},
    {3, 8, G({11, 13, 21, 23, 31}), cells({{0, G({})}, {1, G({23})}, {2, G({31})}, {3, G({23, 31})}, {4, G({13, 23, 31})}, {5, G({21, 23, 31})}, {6, G({13, 21, 23, 31})}})},
    {3, 9, G({11, 13, 21, 23, 31, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({31})}, {3, G({31, 33})}, {4, G({23, 31, 33})}, {5, G({21, 31, 33})}, {6, G({21, 23, 31, 33})}, {7, G({13, 21, 23, 31, 33})}})},
    {4, 3, G({11, 13}), cells({{0, G({})}, {1, G({13})}})},
    {4, 4, G({11, 12}), cells({{0, G({})}, {1, G({})}, {2, G({12})}})},
    {4, 5, G({11, 13, 21}), cells({{0, G({})}, {1, G({13})}, {2, G({21})}, {3, G({13, 21})}})},
    {4, 6, G({11, 12, 21}), cells({{0, G({})}, {2, G({21})}, {4, G({12, 21})}})},
    {4, 6, G({11, 13, 21, 23}), cells({{1, G({23})}, {3, G({21, 23})}})},
    {4, 7, G({11, 12, 21, 23}), cells({{0, G({})}, {1, G({23})}, {2, G({21})}, {3, G({21, 23})}, {4, G({12, 21})}, {5, G({12, 21, 23})}})},
    {4, 8, G({11, 12, 21, 22}), cells({{0, G({})}, {2, G({22})}, {4, G({21, 22})}, {6, G({12, 21, 22})}})},
    {4, 8, G({11, 13, 21, 23, 31}), cells({{1, G({23})}, {3, G({23, 31})}, {5, G({21, 23, 31})}})},
    {4, 9, G({11, 13, 21, 23, 31, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({31})}, {3, G({31, 33})}, {4, G({23, 31, 33})}, {5, G({21, 31, 33})}, {6, G({21, 23, 31, 33})}, {7, G({13, 21, 23, 31, 33})}})},
    {4, 10, G({11, 12, 21, 22, 31}), cells({{0, G({})}, {2, G({31})}, {4, G({22, 31})}, {6, G({21, 22, 31})}, {8, G({12, 21, 22, 31})}})},
    {4, 10, G({11, 12, 21, 23, 31, 33}), cells({{1, G({33})}, {3, G({31, 33})}, {5, G({21, 31, 33})}, {7, G({12, 21, 31, 33})}})},
    {4, 11, G({11, 12, 21, 22, 31, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({31})}, {3, G({31, 33})}, {4, G({22, 31})}, {5, G({22, 31, 33})}, {6, G({21, 22, 31})}, {7, G({21, 22, 31, 33})}, {8, G({12, 21, 22, 31})}, {9, G({12, 21, 22, 31, 33})}})},
    {4, 12, G({11, 12, 21, 22, 31, 32}), cells({{0, G({})}, {1, G({})}, {2, G({32})}, {3, G({32})}, {4, G({31, 32})}, {5, G({31, 32})}, {6, G({22, 31, 32})}, {7, G({22, 31, 32})}, {8, G({21, 22, 31, 32})}, {9, G({21, 22, 31, 32})}, {10, G({12, 21, 22, 31, 32})}})},
    {5, 3, G({11, 13}), cells({{0, G({})}, {1, G({13})}})},
    {5, 4, G({11, 12}), cells({{0, G({})}, {1, G({})}, {2, G({12})}})},
    {5, 5, G({11, 12, 13}), cells({{0, G({})}, {1, G({13})}, {2, G({12})}, {3, G({12, 13})}})},
    {5, 6, G({11, 12, 21}), cells({{0, G({})}, {2, G({21})}, {4, G({12, 21})}})},
    {5, 6, G({11, 13, 21, 23}), cells({{1, G({23})}, {3, G({21, 23})}})},
    {5, 7, G({11, 12, 13, 21}), cells({{0, G({})}, {1, G({13})}, {2, G({21})}, {3, G({13, 21})}, {4, G({12, 21})}, {5, G({12, 13, 21})}})},
    {5, 8, G({11, 12, 13, 21, 23}), cells({{0, G({})}, {1, G({13})}, {2, G({21})}, {3, G({21, 23})}, {4, G({12, 21})}, {5, G({12, 21, 23})}, {6, G({12, 13, 21, 23})}})},
    {5, 9, G({11, 12, 13, 21, 22}), cells({{0, G({})}, {1, G({13})}, {2, G({22})}, {3, G({13, 22})}, {4, G({21, 22})}, {5, G({13, 21, 22})}, {6, G({12, 21, 22})}, {7, G({12, 13, 21, 22})}})},
    {5, 10, G({11, 12, 13, 21, 22, 23}), cells({{0, G({})}, {1, G({23})}, {2, G({22})}, {3, G({22, 23})}, {4, G({21, 22})}, {5, G({21, 22, 23})}, {6, G({13, 21, 22, 23})}, {7, G({12, 21, 22, 23})}, {8, G({12, 13, 21, 22, 23})}})},
    {5, 11, G({11, 12, 21, 22, 31, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({31})}, {3, G({31, 33})}, {4, G({22, 31})}, {5, G({22, 31, 33})}, {6, G({21, 22, 31})}, {7, G({21, 22, 31, 33})}, {8, G({12, 21, 22, 31})}, {9, G({12, 21, 22, 31, 33})}})},
    {5, 12, G({11, 12, 13, 21, 22, 23, 31}), cells({{0, G({})}, {1, G({23})}, {2, G({31})}, {3, G({23, 31})}, {4, G({22, 31})}, {5, G({22, 23, 31})}, {6, G({21, 22, 31})}, {7, G({21, 22, 23, 31})}, {8, G({13, 21, 22, 23, 31})}, {9, G({12, 21, 22, 23, 31})}, {10, G({12, 13, 21, 22, 23, 31})}})},
    {5, 13, G({11, 12, 13, 21, 22, 23, 31, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({31})}, {3, G({31, 33})}, {4, G({23, 31, 33})}, {5, G({22, 31, 33})}, {6, G({22, 23, 31, 33})}, {7, G({21, 22, 31, 33})}, {8, G({21, 22, 23, 31, 33})}, {9, G({13, 21, 22, 23, 31, 33})}, {10, G({12, 21, 22, 23, 31, 33})}, {11, G({12, 13, 21, 22, 23, 31, 33})}})},
    {5, 14, G({11, 12, 13, 21, 22, 23, 31, 32}), cells({{0, G({})}, {1, G({23})}, {2, G({32})}, {3, G({23, 32})}, {4, G({31, 32})}, {5, G({23, 31, 32})}, {6, G({22, 31, 32})}, {7, G({22, 23, 31, 32})}, {8, G({21, 22, 31, 32})}, {9, G({21, 22, 23, 31, 32})}, {10, G({13, 21, 22, 23, 31, 32})}, {11, G({12, 21, 22, 23, 31, 32})}, {12, G({12, 13, 21, 22, 23, 31, 32})}})},
    {5, 15, G({11, 12, 13, 21, 22, 23, 31, 32, 33}), cells({{0, G({})}, {1, G({33})}, {2, G({32})}, {3, G({32, 33})}, {4, G({31, 32})}, {5, G({31, 32, 33})}, {6, G({23, 31, 32, 33})}, {7, G({22, 31, 32, 33})}, {8, G({22, 23, 31, 32, 33})}, {9, G({13, 22, 23, 31, 32, 33})}, {10, G({21, 22, 23, 31, 32, 33})}, {11, G({13, 21, 22, 23, 31, 32, 33})}, {12, G({12, 21, 22, 23, 31, 32, 33})}, {13, G({12, 13, 21, 22, 23, 31, 32, 33})}})},
};
// clang-format on

const LayoutRow* findRow(int n, int T, int sec) {
    if (sec < 0 || sec >= 14)
        return nullptr;
    for (const LayoutRow& row : kLayoutRows)
        if (row.n == n && row.T == T && row.d2BySec[static_cast<std::size_t>(sec)] != -1)
            return &row;
    return nullptr;
}

void setGroup(KMatCatBoTriThep& Mau, int index, std::uint8_t diameter) {
    auto group = barGroup(Mau, index);
    group.present = true;
    group.diameter = diameter;
}

// The first sorted combination of four bars besides the corner pair with an even number of secondary bars,
// placed as three pairs 1.1, 2.1 and 3.1 (two layers of two bars over the corner pair). False when the list
// has no such combination.
bool placeBySearch(KMatCatBoTriThep& Mau, std::uint8_t d, std::uint8_t d2, const CandidateList& sorted) {
    for (const KBangTapHopThep& e : sorted) {
        if (e.SoThanhCoBan + e.SOThanhPhu != 4 || e.SOThanhPhu % 2 != 0)
            continue;
        setGroup(Mau, groupIndex(1, 1), d);
        setGroup(Mau, groupIndex(2, 1), e.SoThanhCoBan == 0 ? d2 : d);
        setGroup(Mau, groupIndex(3, 1), e.SoThanhCoBan == 4 ? d : d2);
        return true;
    }
    return false;
}

// The layout of a combination that the table has no cell for: the layers are filled from the face inward with
// as many bars as a layer holds (two at the least, as the corner pair needs), and a layer's bars take the
// groups of the table's full layers (two: the pair; three: pair and middle bar; four: two pairs; five: all
// three). A layer left with one bar gets a pair. The secondary bars go to the innermost groups that they
// fill whole; a secondary bar left over is laid as a main bar. So the face holds at least the combination's
// bars and area, up to three full layers; a combination beyond three layers gets the three full layers of the
// main diameter.
void placeByLayers(KMatCatBoTriThep& Mau, int n, int T, int sec, std::uint8_t d, std::uint8_t d2) {
    const int perLayer = std::clamp(n, 2, 5);
    int left = std::min(T, 3 * perLayer);
    for (int layer = 1; layer <= 3 && left > 0; ++layer) {
        const int bars = std::max(2, std::min(left, perLayer));
        left -= bars;
        setGroup(Mau, groupIndex(layer, 1), d);
        if (bars == 3 || bars == 5)
            setGroup(Mau, groupIndex(layer, 3), d);
        if (bars >= 4)
            setGroup(Mau, groupIndex(layer, 2), d);
    }
    // Three full layers short of the combination are all of the main diameter: the most the face holds.
    int secLeft = T > 3 * perLayer ? 0 : sec;
    for (int g = kSoNhomThep - 1; g > 0 && secLeft > 0; --g) {
        auto group = barGroup(Mau, g);
        if (group.present && barsInGroup(g) <= secLeft) {
            group.diameter = d2;
            secLeft -= barsInGroup(g);
        }
    }
}

} // namespace

CandidateList buildCandidates(double A, int d, int d2) {
    return buildCandidates(A, d, d2, [](const KBangTapHopThep&) { return true; });
}

void sortCandidates(CandidateList& list) {
    for (int i = 0; i < list.count; ++i)
        for (int j = i + 1; j < list.count; ++j) {
            auto& a = list.entries[static_cast<std::size_t>(i)];
            auto& b = list.entries[static_cast<std::size_t>(j)];
            if (a.DienTich > b.DienTich + kAreaTolerance)
                std::swap(a, b);
        }
}

void DatNhomThep(KMatCatBoTriThep& Mau, int n, int T, int sec, std::uint8_t d, std::uint8_t d2,
                 const CandidateList& sorted) {
    if (T == 2) {
        setGroup(Mau, groupIndex(1, 1), d);
        return;
    }
    // Every count the candidates can give is laid out: by its cell of the table, or, where the table has none
    // (or its search finds no combination), layer by layer.
    const LayoutRow* row = findRow(n <= 1 ? 1 : n, T, sec);
    if (row == nullptr) {
        placeByLayers(Mau, n, T, sec, d, d2);
        return;
    }
    const std::int16_t d2Groups = row->d2BySec[static_cast<std::size_t>(sec)];
    if (d2Groups == kSearchCell) {
        if (!placeBySearch(Mau, d, d2, sorted))
            placeByLayers(Mau, n, T, sec, d, d2);
        return;
    }
    for (int g = 0; g < kSoNhomThep; ++g)
        if (row->groups & (1u << g))
            setGroup(Mau, g, (d2Groups & (1 << g)) ? d2 : d);
}

const LayoutRow* layoutRowsBegin() {
    return std::begin(kLayoutRows);
}
const LayoutRow* layoutRowsEnd() {
    return std::end(kLayoutRows);
}

} // namespace kp::drawing
