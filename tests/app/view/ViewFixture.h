#pragma once
// A view object over two widget-less views, a recording host and a small model built in code.

#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kp::test {

inline KTrucKT truc(double toaDo, bool chinh = true, const std::string& ten = "", bool hien = true) {
    KTrucKT t;
    t.ToaDo = toaDo;
    t.TrucChinh = chinh;
    t.HienThi = hien;
    t.TenKT = ten;
    return t;
}

inline KTang tang(double toaDo, bool chinh = true, bool hien = true) {
    KTang t;
    t.ToaDo = toaDo;
    t.TrucChinh = chinh;
    t.HienThi = hien;
    return t;
}

inline T3DPoint nut(int ten, double x, double y, double z) {
    T3DPoint p;
    p.Ten = ten;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

inline TGraphLine thanh(int ten, int dau, int cuoi, std::uint8_t parallel = 1) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    t.Parallel = parallel;
    return t;
}

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        project.HS.HSmm = 1000;
        project.CongTrinh.CaoChu = 0.2;
        doHoa = std::make_unique<TDoHoa>(project, host, vd2D, vd3D, manHinh);
    }
    Model& model() { return project.model; }

    ProjectTables project;
    RecordingViewHost host;
    DocumentView vd2D{699, 381};
    DocumentView vd3D{658, 445};
    int manHinh = 0;
    std::unique_ptr<TDoHoa> doHoa;
};

} // namespace kp::test
