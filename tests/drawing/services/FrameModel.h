#pragma once
// A small model builder for the drawing library's tests and benchmarks: nodes, members, sections, storeys
// and axes in metres (the program's millimetre factor is then 1000).

#include "shared/groups/TNhomDam.h"
#include "shared/model/KTang.h"
#include "shared/model/KTrucKT.h"
#include "shared/model/T3DPoint.h"
#include "shared/model/TGraphLine.h"
#include "shared/model/TShell.h"
#include "shared/model/TTietDien.h"
#include "shared/model/TTietDienSan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kp::testing {

struct FrameModel {
    std::vector<T3DPoint> nodes;
    std::vector<TGraphLine> members;
    std::vector<TShell> shells;
    std::vector<TTietDienSan> slabSections;
    std::vector<KTrucKT> xAxes; // lines of constant x
    std::vector<KTrucKT> yAxes; // lines of constant y
    std::vector<KTang> storeys;
    std::vector<TTietDien> sections;
    std::vector<TNhomDam> groups;

    // Adds a node numbered after the largest number so far; returns its number.
    int node(double x, double y, double z) {
        T3DPoint p;
        p.Ten = nodes.empty() ? 1 : nodes.back().Ten + 1;
        p.x = x;
        p.y = y;
        p.z = z;
        nodes.push_back(p);
        return p.Ten;
    }
    // Adds a column or beam between two new nodes at (x1, y1, z1) and (x2, y2, z2), in that order.
    std::size_t member(double x1, double y1, double z1, double x2, double y2, double z2, std::uint8_t parallel,
                       const std::string& section, const std::string& group = "", const std::string& parent = "") {
        const int a = node(x1, y1, z1);
        const int b = node(x2, y2, z2);
        return member(a, b, parallel, section, group, parent);
    }
    // Adds a member between node numbers a and b; returns its index.
    std::size_t member(int a, int b, std::uint8_t parallel, const std::string& section, const std::string& group = "",
                       const std::string& parent = "") {
        TGraphLine m;
        m.Ten = static_cast<int>(members.size()) + 1;
        m.StartPoint = a;
        m.StopPoint = b;
        m.Parallel = parallel;
        m.TD = section;
        m.LechTKTB = -2;
        if (parallel == 3) {
            m.TenNhomCot = group;
            m.CanMatDam = -2;
        } else {
            m.TenNhomDam = group;
            m.TenDamMe = parent.empty() ? group : parent;
        }
        members.push_back(m);
        return members.size() - 1;
    }
    // A rectangular (or circular) member section, sizes in metres.
    void section(const std::string& name, double b, double h, bool circular = false) {
        TTietDien t;
        t.TenTietDien = name;
        t.Chieurong = b;
        t.Chieucao = h;
        t.LoaiTietDien = circular ? 1 : 0;
        sections.push_back(t);
    }
    void storey(const std::string& name, double level) {
        KTang t;
        t.TenTang = name;
        t.ToaDo = level;
        storeys.push_back(t);
    }
    void axis(std::vector<KTrucKT>& list, const std::string& name, double at, bool main = true) {
        KTrucKT a;
        a.TenKT = name;
        a.ToaDo = at;
        a.TrucChinh = main;
        list.push_back(a);
    }
};

// A regular frame: baysX x baysY bays of bayX by bayY metres, `levels` storeys of `height` above level 0.
// Beams "D22x50" along X on every grid line of constant y (parent beam "DX<j>-<level>") and along Y on every
// line of constant x ("DY<i>-<level>"), one member per bay; columns "C30x30" named "C<i>-<j>" from each level
// to the next; axes "1", "2", ... (constant x) and "A", "B", ... (constant y), all main; storeys named
// "Tầng k" from level 0 up. Members come level by level: columns below the level, then its X and Y beams.
inline FrameModel makeFrame(int baysX, int baysY, int levels, double bayX, double bayY, double height) {
    FrameModel f;
    f.section("D22x50", 0.22, 0.5);
    f.section("C30x30", 0.3, 0.3);
    const int nx = baysX + 1;
    const int ny = baysY + 1;
    for (int i = 0; i < nx; ++i) f.axis(f.xAxes, std::to_string(i + 1), i * bayX);
    for (int j = 0; j < ny; ++j) {
        std::string name;
        for (int k = j; k >= 0; k = k / 26 - 1) name.insert(name.begin(), static_cast<char>('A' + k % 26));
        f.axis(f.yAxes, name, j * bayY);
    }
    std::vector<std::vector<int>> id(static_cast<std::size_t>(levels) + 1);
    for (int k = 0; k <= levels; ++k) {
        f.storey("Tầng " + std::to_string(k + 1), k * height);
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) id[static_cast<std::size_t>(k)].push_back(f.node(i * bayX, j * bayY, k * height));
        }
    }
    auto at = [&](int k, int i, int j) {
        return id[static_cast<std::size_t>(k)][static_cast<std::size_t>(j * nx + i)];
    };
    for (int k = 1; k <= levels; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                f.member(at(k - 1, i, j), at(k, i, j), 3, "C30x30", "C" + std::to_string(i + 1) + "-" + std::to_string(j + 1));
            }
        }
        for (int j = 0; j < ny; ++j) {
            const std::string name = "DX" + std::to_string(j + 1) + "-" + std::to_string(k);
            for (int i = 0; i + 1 < nx; ++i) f.member(at(k, i, j), at(k, i + 1, j), 1, "D22x50", name);
        }
        for (int i = 0; i < nx; ++i) {
            const std::string name = "DY" + std::to_string(i + 1) + "-" + std::to_string(k);
            for (int j = 0; j + 1 < ny; ++j) f.member(at(k, i, j), at(k, i, j + 1), 2, "D22x50", name);
        }
    }
    return f;
}

} // namespace kp::testing
