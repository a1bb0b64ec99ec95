#pragma once
// What each quantity the analysis reads from a project measures, said once. A project keeps its numbers in
// its own units (ProjInfors DVMoiLuc and DVMoiDai: T, kN, kgf or N by m, cm or mm); the analysis works in
// tonnes, metres and radians. Every reader converts a stored value by the factor of its dimension, so one
// building gives the same reactions, member forces and steel in every unit pair.

#include "analysis/solver/RunDataIntakeRecords.h"

namespace kp::solver {

// Dimensions of the stored quantities (F force, L length).
enum class Dimension {
    None,            // a number without unit: a ratio, a fraction of a length, an angle (radians, degrees)
    Length,          // L
    Force,           // F
    Moment,          // F·L
    ForcePerLength,  // F/L: a line load, a translational spring stiffness
    ForcePerArea,    // F/L²: a surface load
    MomentPerRadian, // F·L/rad: a rotational spring stiffness
};

// The factor taking a value of dimension `d` in the project's units to tonnes, metres and radians.
constexpr double unitFactor(const KHeSoDonVi& u, Dimension d) {
    switch (d) {
    case Dimension::None:
        return 1.0;
    case Dimension::Length:
        return u.HeSoDai;
    case Dimension::Force:
        return u.HeSoLuc;
    case Dimension::Moment:
    case Dimension::MomentPerRadian:
        return u.HeSoLuc * u.HeSoDai;
    case Dimension::ForcePerLength:
        return u.HeSoLuc / u.HeSoDai;
    case Dimension::ForcePerArea:
        return u.HeSoLuc / (u.HeSoDai * u.HeSoDai);
    }
    return 1.0;
}

// The stored quantities the analysis reads, by table and column. Materials (VatLieuZRM: E, TLRieng) and
// the design types' cover and stirrup sizes are kept in fixed units whatever the project's and are not
// listed here.
namespace stored {
inline constexpr Dimension jointCoordinate = Dimension::Length;           // Joints GLOBAL_X, GLOBAL_Y, GLOBAL_Z
inline constexpr Dimension sectionDimension = Dimension::Length;          // BangTietDienZRM Chieurong, Chieucao
inline constexpr Dimension slabThickness = Dimension::Length;             // BangTietDienSanZRM ChieuDay, Dolechsan
inline constexpr Dimension slabLoad = Dimension::ForcePerArea;            // ShellPro TaiSan
inline constexpr Dimension memberPointForce = Dimension::Force;           // FrameLoad F1..F4, KieuTT 1-3, 7-9
inline constexpr Dimension memberPointMoment = Dimension::Moment;         // FrameLoad F1..F4, KieuTT 4-6, 10-12
inline constexpr Dimension memberLineLoad = Dimension::ForcePerLength;    // FrameLoad F1..F4, KieuTT 13-20
inline constexpr Dimension nodeForce = Dimension::Force;                  // JointsLoad Fx, Fy, Fz (TTNut true)
inline constexpr Dimension nodeMoment = Dimension::Moment;                // JointsLoad Mx, My, Mz (TTNut true)
inline constexpr Dimension settlement = Dimension::Length;                // JointsLoad Fx, Fy, Fz (TTNut false)
inline constexpr Dimension settlementRotation = Dimension::None;          // JointsLoad Mx, My, Mz (TTNut false), rad
inline constexpr Dimension springTranslation = Dimension::ForcePerLength; // DieuKienBien Fx, Fy, Fz (Kieu 0)
inline constexpr Dimension springRotation = Dimension::MomentPerRadian;   // DieuKienBien Mx, My, Mz (Kieu 0)
} // namespace stored

} // namespace kp::solver
