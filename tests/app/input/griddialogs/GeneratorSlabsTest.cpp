// The generator's slab step: "Tự động phát sinh phần tử tấm" gives every storey its slab panels from the
// member lines, as concrete slabs of the chosen slab section.

#include "app/input/griddialogs/GridCommandsUi.h"
#include "app/view/ModelViews.h"
#include "app/view/RecordingViewHost.h"

#include "GridDialogSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kp::input {
namespace {

using test::GridDialogTest;

class GeneratorSlabs : public GridDialogTest {
protected:
    ProjectTables p = test::generatedProject(ThamSoLuoi{3, 2, 2, 6, 5, 3.6, 3.9});
    RecordingViewHost host;
    void coTietDienSan() {
        TTietDienSan san;
        san.TenTietDien = "SAN12";
        san.ChieuDay = 0.12;
        p.model.DsTietDienSan.push_back(san);
    }
};

TEST_F(GeneratorSlabs, EveryFloorGetsOnePanelPerBayOfTheChosenSection) {
    coTietDienSan();
    ModelViews views(p, host);
    const std::string tam = "SAN12";
    KhoiTaoSoDoDoHoa(p, views, false, &tam);
    EXPECT_TRUE(m_rec.messages().empty());
    // 3 x 2 bays on each of the two floors; none at the base, where no beam runs.
    ASSERT_EQ(p.model.MangTam.size(), 12u);
    std::map<double, int> perLevel;
    std::set<int> names;
    for (const TShell& s : p.model.MangTam) {
        EXPECT_EQ(s.TD, "SAN12");
        EXPECT_EQ(s.kieusan, 1);
        ++perLevel[s.TamShell.z];
        names.insert(s.Ten);
    }
    EXPECT_EQ(perLevel.size(), 2u);
    EXPECT_EQ(perLevel.begin()->second, 6);
    EXPECT_EQ(names.size(), 12u);
    EXPECT_GE(p.model.DemTam, *names.rbegin()); // the next panel gets a fresh name
    EXPECT_EQ(p.CongTrinh.SoTam, 12);
    ASSERT_NE(views.DoHoa(), nullptr);
    EXPECT_EQ(views.DoHoa()->Cp.Plane, "XZ");
}

TEST_F(GeneratorSlabs, NoPanelsUnlessAskedAndASlabSectionExists) {
    {
        ModelViews views(p, host);
        const std::string tam = "SAN12";
        KhoiTaoSoDoDoHoa(p, views, false, &tam); // no slab section in the project
        EXPECT_TRUE(p.model.MangTam.empty());
    }
    coTietDienSan();
    ModelViews views(p, host);
    KhoiTaoSoDoDoHoa(p, views, false, nullptr); // not asked
    EXPECT_TRUE(p.model.MangTam.empty());
}

} // namespace
} // namespace kp::input
