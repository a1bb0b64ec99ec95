#pragma once
// A new project in metres with the six default load cases, ready for the generator.

#include "app/input/grid/KhoiTaoSoDo.h"

#include <gtest/gtest.h>

namespace kp::test {

inline ProjectTables newProject() {
    ProjectTables p;
    p.CongTrinh.DVGocDai = p.CongTrinh.DVMoiDai = "m";
    p.CongTrinh.DVGocLuc = p.CongTrinh.DVMoiLuc = "Ton";
    for (const char* ten : {"TINHTAI", "HOATTAI1", "GXDuong", "GXAm", "GYDuong", "GYAm"}) {
        TTruonghoptai c;
        c.Tentai = ten;
        p.model.DsTruongHopTai.push_back(c);
    }
    return p;
}

inline TuyChonSinhSoDo defaults() {
    TuyChonSinhSoDo o;
    o.thamSo = ThamSoLuoi{5, 5, 5, 4.0, 4.0, 3.6, 3.9};
    o.TextHeight = 250;
    return o;
}

inline ProjectTables generated(const TuyChonSinhSoDo& o) {
    ProjectTables p = newProject();
    std::string loi;
    EXPECT_TRUE(KhoiTaoSoDoMoHinh(p, o, loi)) << loi;
    return p;
}

} // namespace kp::test
