#pragma once
// Small helpers of the 2D view shared by its source files: the plane's fixed coordinate, which nodes and
// members lie in it, projection onto it, number formats of captions and labels, and erasing by filter.

#include "shared/model/NameIndex.h"
#include "app/view/TDoHoaTypes.h"
#include "platform/cad/model/Document.h"
#include "shared/model/Model.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace kp {
struct ProjectTables;
}

namespace kp::view2d {

// For each footing placement, the first ground column standing at it (rising from the lowest storey, start
// node within one millimetre of the placement in plan): its position in MangThanh and its start node's
// position in MangNut, or (-1, -1) when none stands there.
std::vector<std::pair<int, int>> cotChanMong(const ProjectTables& pt, double HSmm);

enum class Mp { None, XY, XZ, YZ };

inline Mp matPhang(const CurrentPlane& cp) {
    if (cp.Plane == "XY") return Mp::XY;
    if (cp.Plane == "XZ") return Mp::XZ;
    if (cp.Plane == "YZ") return Mp::YZ;
    return Mp::None;
}

// The plane's coordinate across it (a storey level or an axis coordinate), project length unit. Throws
// std::out_of_range when the plane's index names no storey or axis.
inline double toaDoMatPhang(const Model& m, const CurrentPlane& cp) {
    switch (matPhang(cp)) {
    case Mp::XY: return m.MangTang.at(static_cast<size_t>(cp.CposZ)).ToaDo;
    case Mp::XZ: return m.MangTrucY.at(static_cast<size_t>(cp.CposY)).ToaDo;
    case Mp::YZ: return m.MangTrucX.at(static_cast<size_t>(cp.CposX)).ToaDo;
    default: return 0;
    }
}

inline double ngang(Mp p, const T3DPoint& n) { return p == Mp::XY ? n.z : p == Mp::XZ ? n.y : n.x; }

// The view coordinates (u, v) of a model point.
inline void chieu(Mp p, double x, double y, double z, double& u, double& v) {
    if (p == Mp::YZ) {
        u = y;
        v = z;
    } else if (p == Mp::XY) {
        u = x;
        v = y;
    } else {
        u = x;
        v = z;
    }
}
inline void chieu(Mp p, const T3DPoint& n, double& u, double& v) { chieu(p, n.x, n.y, n.z, u, v); }

// The members of the plane: both end nodes within tol of coordinate c across the plane, not hidden ("K").
// Positions in MangThanh, in array order; the node positions of each member's ends go to a and b.
struct ThanhMatPhang {
    int id;
    int a;
    int b;
};
inline std::vector<ThanhMatPhang> thanhTrongMatPhang(const Model& m, const NameIndex& nut, Mp p, double c,
                                                     double tol) {
    std::vector<ThanhMatPhang> out;
    if (p == Mp::None) return out;
    for (size_t i = 0; i < m.MangThanh.size(); ++i) {
        const TGraphLine& t = m.MangThanh[i];
        if (t.Show == 'K') continue;
        const int a = nut(t.StartPoint), b = nut(t.StopPoint);
        if (a < 0 || b < 0) continue;
        if (std::fabs(ngang(p, m.MangNut[static_cast<size_t>(a)]) - c) <= tol &&
            std::fabs(ngang(p, m.MangNut[static_cast<size_t>(b)]) - c) <= tol)
            out.push_back({static_cast<int>(i), a, b});
    }
    return out;
}

// A number with at least one and at most two decimals, "." as separator ("#0.0#"): 3 -> "3.0",
// 12.345 -> "12.35".
inline std::string dinhDang00(double v) {
    // Room for any finite double written in full with two decimals (about 310 characters).
    char buf[400];
    // Past 1e15 a double holds no hundredths to round (and v · 100 could overflow).
    const double r = std::abs(v) < 1e15 ? std::round(v * 100) / 100 : v;
    auto res = std::to_chars(buf, buf + sizeof buf, r == 0 ? 0.0 : r, std::chars_format::fixed, 2);
    if (res.ec != std::errc{}) {
        // Not representable so (an infinity or NaN reaches here from a damaged file): the general form.
        res = std::to_chars(buf, buf + sizeof buf, v);
        return res.ec == std::errc{} ? std::string(buf, res.ptr) : std::string("?");
    }
    std::string s(buf, res.ptr);
    if (s.size() >= 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    return s;
}

// The shortest text that reads back as v, "." as separator, whatever the locale.
inline std::string soNganNhat(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    return std::string(buf, res.ptr);
}

inline double lamTronPhanTram(double v) { return std::round(v * 100) / 100; }

// Erases the entities of the filter through the document's selection "FILTER1".
inline int xoaTheoLoc(cad::Document& d, std::vector<std::string> kinds, std::vector<std::string> layers) {
    if (d.count() == 0) return 0;
    cad::SelectionSet& set = d.selectionSet("FILTER1");
    d.fill(set, {std::move(kinds), std::move(layers), {}});
    return set.count() > 0 ? d.eraseEntities(set) : 0;
}

} // namespace kp::view2d
