#pragma once
// Fixed-size records of the load files (".T", ".D") and the displacement files (".dl"), as held in
// memory. Their byte layouts (little-endian, no header) are written and read by ResultFiles.h.

#include <array>
#include <cstdint>

namespace kp::solver {

// Member-load record, 72 bytes in the ".D" file: kind (1 point force, 2 point moment, 3 uniform,
// 4 linearly varying), the element's Ten, and eight values.
//   kind 1: position a (m from the element start), components 1, 2, 3 (T), 0, 0, 0, 0
//   kind 2: position a, moments about axes 1, 2, 3 (T.m), 0, 0, 0, 0
//   kind 3: start, end (m; end 0 means the element end), intensities 1, 2, 3 (T/m), -, -, -
//   kind 4: start, end, axis 1 at start and at end, axis 2 at start and end, axis 3 at start and end
// Components are in the element's local axes; a positive value acts along the positive local axis.
// As read from FrameLoad (before conversion) the kind is KieuTT + 1 and the values x1, f1 .. x4, f4.
struct MemberLoadRecord {
    std::uint8_t kind = 0;
    std::int32_t element = 0;
    std::array<double, 8> value{};
};

// Node record, 56 bytes in the ".T" file: kind 1 = node load (Fx, Fy, Fz in T, Mx, My, Mz in T.m,
// global axes), kind 2 = prescribed displacement (translations in m, rotations in rad).
struct NodeLoadRecord {
    std::uint8_t kind = 0;
    std::int32_t joint = 0;
    std::array<double, 6> value{};
};

// Displacement record, 56 bytes in the ".dl" file: joint name (16 bits), translations in the unit
// metres x length factor x 10000, rotations in radians, all rounded to 5 decimals.
struct DisplacementRecord {
    std::uint16_t joint = 0;
    std::array<double, 3> translation{};
    std::array<double, 3> rotation{};
};

} // namespace kp::solver
