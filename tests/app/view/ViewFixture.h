#pragma once
// A view object over two widget-less views, a recording host and a small model built in code.

#include "app/project/io/ProjectTables.h"
#include "app/view/RecordingViewHost.h"
#include "app/view/TDoHoa.h"
#include "app/view/ViewControl.h"

#include "../project/SampleRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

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

inline TGraphLine thanh(int ten, int dau, int cuoi, std::uint8_t parallel = 1) {
    TGraphLine t;
    t.Ten = ten;
    t.StartPoint = dau;
    t.StopPoint = cuoi;
    t.Parallel = parallel;
    return t;
}

// A frame of 2 x 2 columns (X axes 0 and 6 m named "1", "2"; Y axes 0 and 5 m named "A", "B") over three
// levels 0, 3.5 and 7 m: 12 nodes, 8 columns, 8 beams; the four foot nodes fixed.
inline void khungMau(ProjectTables& project) {
    Model& m = project.model;
    m.MangTrucX = {truc(0, true, "1"), truc(6, true, "2")};
    m.MangTrucY = {truc(0, true, "A"), truc(5, true, "B")};
    m.MangTang = {tang(0), tang(3.5), tang(7)};
    int ten = 0;
    for (const KTang& t : m.MangTang)
        for (const KTrucKT& y : m.MangTrucY)
            for (const KTrucKT& x : m.MangTrucX) m.MangNut.push_back(nut(++ten, x.ToaDo, y.ToaDo, t.ToaDo));
    for (int i = 0; i < 4; ++i) m.MangNut[static_cast<size_t>(i)].DKB = "111111";
    int n = 0;
    for (int level = 0; level < 2; ++level)
        for (int c = 1; c <= 4; ++c) m.MangThanh.push_back(thanh(++n, level * 4 + c, level * 4 + c + 4, 3));
    for (int level = 1; level < 3; ++level) {
        const int b = level * 4;
        for (auto [a, c, dir] : {std::tuple{1, 2, 1}, std::tuple{3, 4, 1}, std::tuple{1, 3, 2}, std::tuple{2, 4, 2}})
            m.MangThanh.push_back(thanh(++n, b + a, b + c, static_cast<std::uint8_t>(dir)));
    }
}

// Entities of a document on `layer` (any when empty) and of `kind` (any when empty), in drawing order.
inline std::vector<const cad::Entity*> on(const cad::Document& doc, const std::string& layer,
                                           const std::string& kind = "") {
    std::vector<const cad::Entity*> out;
    for (int i = 0; i < doc.count(); ++i) {
        const cad::Entity& e = doc.item(i);
        if (!layer.empty() && e.layer != layer) continue;
        if (!kind.empty() && e.kindName() != kind) continue;
        out.push_back(&e);
    }
    return out;
}
inline int count(const cad::Document& doc, const std::string& layer, const std::string& kind = "") {
    return static_cast<int>(on(doc, layer, kind).size());
}

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        project.HS.HSmm = 1000;
        project.CongTrinh.CaoChu = 0.2;
        doHoa = std::make_unique<TDoHoa>(project, host, vd2D, vd3D, manHinh);
    }
    Model& model() { return project.model; }
    cad::Document& doc2D() { return vd2D.document(); }
    cad::Document& doc3D() { return vd3D.document(); }

    void buildFrame() { khungMau(project); }

    ProjectTables project;
    RecordingViewHost host;
    DocumentView vd2D{699, 381};
    DocumentView vd3D{658, 445};
    int manHinh = 0;
    std::unique_ptr<TDoHoa> doHoa;
};

} // namespace kp::test
