#pragma once
// The small frame of the element load tests.

#include "shared/model/Model.h"

namespace kp::input::test {

// Two load cases "TT" and "HT"; nodes 1 (0,0,0), 2 (5,0,0), 3 (0,0,3); member 1 from node 1 to 2 (5 m),
// member 2 from node 1 to 3 (3 m); one slab panel. The cases, nodes, members and panels `m` held are
// replaced.
inline void khungTaiNho(Model& m) {
    m.DsTruongHopTai.clear();
    for (const char* n : {"TT", "HT"}) {
        TTruonghoptai c;
        c.Tentai = n;
        c.Kieutai = "TT";
        m.DsTruongHopTai.push_back(c);
    }
    m.MangNut.clear();
    m.MangThanh.clear();
    m.MangTam.clear();
    const double xyz[3][3] = {{0, 0, 0}, {5, 0, 0}, {0, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        T3DPoint p;
        p.Ten = i + 1;
        p.x = xyz[i][0];
        p.y = xyz[i][1];
        p.z = xyz[i][2];
        m.MangNut.push_back(p);
    }
    for (int i = 0; i < 2; ++i) {
        TGraphLine t;
        t.Ten = i + 1;
        t.StartPoint = 1;
        t.StopPoint = i + 2;
        m.MangThanh.push_back(t);
    }
    m.MangTam.push_back(TShell{});
    m.capNhatSoTruongHopTai();
}

} // namespace kp::input::test
