/*
 * Turns unit names into positions in constant tables and reads conversion factors from there. The
 * lookups answer -1 for an unknown name, and their callers choose the fallback: a factor of 1,
 * false, or keeping the earlier factor. Numeric unit codes go through separate switches and never
 * index the tables.
 */
#include "shared/util/DonVi.h"

#include <array>

namespace kp {

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (auto& c : u) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return u;
}

// The order is binding: a name's position is its row and column in the factor table below, and for
// lengths also its index in kMm.
constexpr std::array<const char*, 3> kLength{"M", "CM", "MM"};
constexpr std::array<const char*, 4> kForce{"TON", "KGF", "KN", "N"};

// Millimetres per length unit.
constexpr std::array<double, 3> kMm{1000.0, 10.0, 1.0};

int lengthIndex(std::string_view unit) {
    const std::string u = upper(unit);
    for (std::size_t i = 0; i < kLength.size(); ++i)
        if (u == kLength[i]) return static_cast<int>(i);
    return -1;
}

int forceIndex(std::string_view unit) {
    const std::string u = upper(unit);
    for (std::size_t i = 0; i < kForce.size(); ++i)
        if (u == kForce[i]) return static_cast<int>(i);
    return -1;
}

// Factor tables (row = source, column = target), written out as the exact decimal values the program
// has always used (1 / 9.8 where the table says so).
constexpr double kLengthTable[3][3] = {{1, 100, 1000}, {0.01, 1, 10}, {0.001, 0.1, 1}};
// KGF to N, for example, is row 1, column 3: 9.8.
constexpr double kForceTable[4][4] = {
    {1, 1000, 9.8, 9800},
    {0.001, 1, 0.0098, 9.8},
    {1 / 9.8, 1000 / 9.8, 1, 1000},
    {1 / 9800.0, 1 / 9.8, 0.001, 1},
};

} // namespace

// These codes are not positions in kForce: "KN" is 0 here but 2 there, so the two must not be
// mixed.
std::string TenDonViLuc(int index) {
    switch (index) {
    case 0: return "KN";
    case 1: return "N";
    case 3: return "KGF";
    default: return "TON";
    }
}

std::string TenDonViDai(int index) {
    switch (index) {
    case 1: return "CM";
    case 2: return "MM";
    default: return "M";
    }
}

double HeSoDoiMMSangDonVi(std::string_view lengthUnit) {
    const int i = lengthIndex(lengthUnit);
    // Row 2 is the millimetre row.
    return i < 0 ? 1.0 : kLengthTable[2][i];
}

double HeSoDoiDonViSangMM(std::string_view lengthUnit) {
    const int i = lengthIndex(lengthUnit);
    return i < 0 ? 1.0 : kMm[static_cast<std::size_t>(i)];
}

bool LaDonViDai(std::string_view lengthUnit) { return lengthIndex(lengthUnit) >= 0; }

bool DonViHopLe(std::string_view forceUnit, std::string_view lengthUnit) {
    return forceIndex(forceUnit) >= 0 && lengthIndex(lengthUnit) >= 0;
}

void TinhHeSoChuyenDoi(HeSoChuyenDoi& hs, std::string_view sourceForce, std::string_view sourceLength,
                       std::string_view targetForce, std::string_view targetLength) {
    const int sl = lengthIndex(sourceLength), tl = lengthIndex(targetLength);
    if (sl >= 0 && tl >= 0) hs.Length = kLengthTable[sl][tl];
    const int sf = forceIndex(sourceForce), tf = forceIndex(targetForce);
    if (sf >= 0 && tf >= 0) hs.Force = kForceTable[sf][tf];
    // The derived factors are recomputed even when a base factor was kept, so they always match
    // the current pair. From TON and M to KN and MM, Length is 1000 and Force 9.8, giving Moment
    // 9800, Square 1000000 and Stress 0.0000098.
    hs.Moment = hs.Length * hs.Force;
    hs.Square = hs.Length * hs.Length;
    // Without a length factor there is no area to divide by: the stress factor stays 0 rather than NaN.
    hs.Stress = hs.Square != 0 ? hs.Force / hs.Square : 0.0;
}

} // namespace kp
