#pragma once
// Six components on a node in one load case: forces along and moments about the global axes (nodal
// loads), or imposed displacements and rotations in the same order. Also the six spring constants of
// an elastic support.

namespace kp {

struct TTaiNut {
    double fx = 0; // force (project force unit) or translation along X (project length unit)
    double fy = 0; // same, along Y
    double fz = 0; // same, along Z; positive upward
    double mx = 0; // moment (force x length) or rotation (rad) about X, right-hand rule
    double my = 0; // same, about Y
    double mz = 0; // same, about Z

    friend bool operator==(const TTaiNut&, const TTaiNut&) = default;
};

} // namespace kp
