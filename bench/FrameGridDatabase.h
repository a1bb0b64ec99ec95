#pragma once
// The joints of a generated regular frame written into a working database, as the design and analysis
// benchmarks build it.

#include "shared/db/Connection.h"

#include <functional>
#include <string>

namespace kp::bench {

// A regular frame: `storeys` storeys of `storey` m over `baysX` x `baysY` bays of `bay` m.
struct KhungLuoi {
    int storeys;
    int baysX;
    int baysY;
    double bay;
    double storey;

    // The joint of `level` (0 = the base) at grid place (i, j), numbered from 1, j fastest.
    constexpr int joint(int level, int i, int j) const { return level * (baysX + 1) * (baysY + 1) + i * (baysY + 1) + j + 1; }
};

// Writes every joint of `g` into Joints (its number as ID and name) and fixes those of the base in
// DieuKienBien; `tren`, when given, runs after each joint above the base with the joint's name.
inline void ghiNutKhung(db::Connection& c, const KhungLuoi& g,
                        const std::function<void(const std::string&)>& tren = {}) {
    for (int level = 0; level <= g.storeys; ++level)
        for (int i = 0; i <= g.baysX; ++i)
            for (int j = 0; j <= g.baysY; ++j) {
                const int n = g.joint(level, i, j);
                c.execute("INSERT INTO Joints (ID, JOINT, GLOBAL_X, GLOBAL_Y, GLOBAL_Z) VALUES (?, ?, ?, ?, ?)",
                          {n, std::to_string(n), i * g.bay, j * g.bay, level * g.storey});
                if (level == 0)
                    c.execute("INSERT INTO DieuKienBien (JOINT, Kieu, LKCung) VALUES (?, 1, '111111')",
                              {std::to_string(n)});
                else if (tren)
                    tren(std::to_string(n));
            }
}

} // namespace kp::bench
