#pragma once

// The older-version text data file of a regular building used by the import benchmarks: 40 x 50 column
// lines at 6.0 m by 5.0 m, 100 levels 3.5 m apart; 200,000 nodes joined by beams on every level above
// the base and by the columns between levels, all of one 0.3 x 0.3 section.

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kp::bench {

// Writes the grid to f; with fixedBase the nodes of the base level get fixed supports ("DKBIEN").
inline void vietLuoiQzd200000Nut(const std::filesystem::path& f, bool fixedBase) {
    constexpr int NX = 40, NY = 50, NZ = 100;
    std::ostringstream s;
    s << "HETHONG\nDONVI=T,M\nNUT\n";
    auto ten = [](int i, int j, int k) { return (k * NY + j) * NX + i + 1; };
    for (int k = 0; k < NZ; ++k)
        for (int j = 0; j < NY; ++j)
            for (int i = 0; i < NX; ++i) s << ten(i, j, k) << ' ' << i * 6.0 << ' ' << j * 5.0 << ' ' << k * 3.5 << '\n';
    s << "PTTHANH\n";
    int m = 0;
    for (int k = 0; k < NZ; ++k) {
        if (k > 0) {
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i + 1 < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i + 1, j, k) << '\n';
            for (int j = 0; j + 1 < NY; ++j)
                for (int i = 0; i < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j + 1, k) << '\n';
        }
        if (k + 1 < NZ)
            for (int j = 0; j < NY; ++j)
                for (int i = 0; i < NX; ++i) s << ++m << ' ' << ten(i, j, k) << ' ' << ten(i, j, k + 1) << '\n';
    }
    s << "DNTIETDIEN\nC1 CN,0.3,0.3\nTDTHANH\nTC TD=C1\n";
    if (fixedBase)
        s << "DKBIEN\nTC BIENC=1\n";
    s << "KETTHUC\n";
    std::ofstream(f, std::ios::binary) << s.str();
}

} // namespace kp::bench
