#pragma once
// Small models built in the tests: axes, storeys, nodes found or made by their coordinates, members
// between them, and the direction classes and midpoints set as the program sets them.

#include "shared/model/GanParallelVaTinhTrungDiem.h"
#include "shared/model/Model.h"

#include <string>
#include <utility>
#include <vector>

namespace kp::test {

inline constexpr double Metres = 1000; // HSmm of a model in metres

class GridModel {
public:
    Model m;

    // Axes at x coordinates (lines x = const) and at y coordinates, in array order.
    GridModel& axesX(const std::vector<std::pair<std::string, double>>& axes) {
        for (const auto& [ten, toaDo] : axes) {
            KTrucKT t;
            t.TenKT = ten;
            t.ToaDo = toaDo;
            m.MangTrucX.push_back(t);
        }
        return *this;
    }
    GridModel& axesY(const std::vector<std::pair<std::string, double>>& axes) {
        for (const auto& [ten, toaDo] : axes) {
            KTrucKT t;
            t.TenKT = ten;
            t.ToaDo = toaDo;
            m.MangTrucY.push_back(t);
        }
        return *this;
    }
    GridModel& storeys(const std::vector<double>& levels) {
        for (double z : levels) {
            KTang t;
            t.ToaDo = z;
            m.MangTang.push_back(t);
        }
        return *this;
    }

    // Name of the node at exactly (x, y, z), made when there is none.
    int node(double x, double y, double z) {
        for (const T3DPoint& n : m.MangNut) {
            if (n.x == x && n.y == y && n.z == z) {
                return n.Ten;
            }
        }
        T3DPoint n;
        n.Ten = static_cast<int>(m.MangNut.size()) + 1;
        n.x = x;
        n.y = y;
        n.z = z;
        m.MangNut.push_back(n);
        return n.Ten;
    }

    // Appends a member from (x1, y1, z1) to (x2, y2, z2); returns its position in MangThanh. Its name is
    // 100 + its position.
    int member(double x1, double y1, double z1, double x2, double y2, double z2) {
        TGraphLine t;
        t.Ten = 100 + static_cast<int>(m.MangThanh.size());
        t.StartPoint = node(x1, y1, z1);
        t.StopPoint = node(x2, y2, z2);
        m.MangThanh.push_back(t);
        GanParallelVaTinhTrungDiem(m, static_cast<int>(m.MangThanh.size()) - 1, Metres);
        return static_cast<int>(m.MangThanh.size()) - 1;
    }

    // A frame: a column on every (x, y) between consecutive levels, then beams along X at every level
    // above the first, then beams along Y; each drawn towards the larger coordinate.
    GridModel& frame(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& zs) {
        for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
            for (double y : ys) {
                for (double x : xs) {
                    member(x, y, zs[k], x, y, zs[k + 1]);
                }
            }
        }
        for (std::size_t k = 1; k < zs.size(); ++k) {
            for (double y : ys) {
                for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                    member(xs[i], y, zs[k], xs[i + 1], y, zs[k]);
                }
            }
        }
        for (std::size_t k = 1; k < zs.size(); ++k) {
            for (double x : xs) {
                for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
                    member(x, ys[i], zs[k], x, ys[i + 1], zs[k]);
                }
            }
        }
        return *this;
    }

    TGraphLine& at(int i) { return m.MangThanh[static_cast<std::size_t>(i)]; }

    // Position of the member from (x1, y1, z1) to (x2, y2, z2); -1 when there is none.
    int find(double x1, double y1, double z1, double x2, double y2, double z2) const {
        for (std::size_t i = 0; i < m.MangThanh.size(); ++i) {
            const TGraphLine& t = m.MangThanh[i];
            const T3DPoint& a = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StartPoint))];
            const T3DPoint& b = m.MangNut[static_cast<std::size_t>(m.LayTTNut(t.StopPoint))];
            if (a.x == x1 && a.y == y1 && a.z == z1 && b.x == x2 && b.y == y2 && b.z == z2) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

} // namespace kp::test
