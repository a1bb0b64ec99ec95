/*
 * Tests how slabs, footings and soil layers are assigned and drawn. The slab tests change panels
 * in the model, call AddShell, DrawShell or HienThiThongSoSan, and read back the polylines and
 * texts by layer; the footing tests do the same with VeMinhHoaMong and VeLaiTenMong on the ground
 * storey. What reaches the 2D view depends on the plane in doHoa->Cp, so it is set before drawing:
 * a plan "XY" is drawn, an elevation leaves the 2D view alone. The soil tests draw into a view of
 * their own.
 */
#include "PlaneFixture.h"

#include "platform/cad/render/Export.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>

namespace kp::test {
namespace {

class Shells : public PlaneFixture {
protected:
    void SetUp() override {
        buildPlaneFrame();
        doHoa->LimitKhongGian();
        doHoa->InitGraPhic();
        doHoa->Cp = {"XY", 0, 0, 1};
    }
    // Fixes the slab kind at 1 and the section at "S20", so the tests look for these values. Mode
    // 1 takes the panel at point a, mode 2 the panels inside the window from a to b, and mode 3
    // all panels. Points are in millimetres.
    void add(int mode, KDiem a, KDiem b = {}, bool ve2d = true) {
        doHoa->AddShell(vd2D, vd3D, a, b, ve2d, false, mode, 1, "S20");
    }
    std::vector<const cad::Entity*> slabs(const cad::Document& d, const std::string& layer = "Tam") {
        return on(d, layer, "VDPOLYLINE");
    }
};

TEST_F(Shells, AssignByPointByWindowAndAll) {
    model().MangTam.push_back(panel(3, 0, 1)); // overlaps panel 1
    // The point lies inside panels 1 and 3, which cover the same bay, and only the first in the
    // list gets the section.
    add(1, {3000, 2500, 0});
    EXPECT_EQ(model().MangTam[0].TD, "S20");
    EXPECT_EQ(model().MangTam[2].TD, "");

    for (TShell& s : model().MangTam) s.TD.clear();
    // A panel whose edges coincide with the window counts as inside it, whereas panel 2 reaches
    // beyond x = 6000 and is left out.
    add(2, {0, 0, 0}, {6000, 5000, 0}); // panels 1 and 3 on the window's edge, panel 2 partly outside
    EXPECT_EQ(model().MangTam[0].TD, "S20");
    EXPECT_EQ(model().MangTam[1].TD, "");
    EXPECT_EQ(model().MangTam[2].TD, "S20");

    for (TShell& s : model().MangTam) s.TD.clear();
    // Put at a value other than 'C', so the check below shows that the assignment also resets
    // Show.
    model().MangTam[1].Show = 'K';
    add(3, {}, {}, false); // nothing without the 2D flag
    EXPECT_EQ(model().MangTam[1].TD, "");
    add(3, {});
    for (const TShell& s : model().MangTam) {
        EXPECT_EQ(s.TD, "S20");
        EXPECT_EQ(s.kieusan, 1);
        EXPECT_EQ(s.Show, 'C');
    }
}

TEST_F(Shells, DrawnInPlanAndIn3DByKind) {
    model().MangTam[0].select = true;
    doHoa->DrawShell(vd2D, vd3D, true, true);
    ASSERT_EQ(slabs(doc2D()).size(), 2u);
    ASSERT_EQ(slabs(doc3D()).size(), 2u);
    // from the last panel to the first
    const cad::Entity& hollow = *slabs(doc2D())[0];
    const cad::Entity& solid = *slabs(doc2D())[1];
    EXPECT_EQ(solid.label, "1");
    EXPECT_EQ(solid.color, 3);
    EXPECT_EQ(solid.fill.style, cad::FillStyle::Solid);
    EXPECT_EQ(solid.as<cad::PolylineData>()->vertices.size(), 4u); // the outline without its closing repeat
    EXPECT_EQ(hollow.color, 0);
    EXPECT_EQ(hollow.fill.style, cad::FillStyle::Pattern);
    EXPECT_EQ(hollow.fill.pattern, "ANSI31");
    EXPECT_EQ(hollow.fill.scale, 50);
    EXPECT_EQ(slabs(doc3D())[0]->fill.scale, 250);
    // the wedge spans the second outline point, its inner point 500 along the bisector
    const auto& v = hollow.as<cad::PolylineData>()->vertices;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(std::tie(v[1].x, v[1].y), std::tuple(12000.0, 0.0));
    // 500 / sqrt(2) is about 353.55, so the inner point lies near (11646.45, 353.55), at 45
    // degrees inward from the corner (12000, 0).
    EXPECT_NEAR(v[3].x, 12000 - 500 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(v[3].y, 500 / std::sqrt(2.0), 1e-6);
    // 3D points 50 below the storey level
    EXPECT_EQ(slabs(doc3D())[1]->as<cad::PolylineData>()->vertices[0].z, 3450);

    model().MangTam[0].select = false;
    doHoa->ToMauSan = true;
    doHoa->CheDoDoHoaTam = eKieuDoHoaTam::eCheDoTrongSuot;
    doHoa->DrawShell(vd2D, vd3D, true, false);
    // Still two slabs and not four: drawing again replaces the slabs of the previous call. In
    // transparent mode an unselected slab keeps its outline but has no fill.
    ASSERT_EQ(slabs(doc2D()).size(), 2u);
    EXPECT_EQ(slabs(doc2D())[1]->color, 0);
    EXPECT_EQ(slabs(doc2D())[1]->fill.style, cad::FillStyle::None);
}

TEST_F(Shells, ElevationLeavesThe2DViewAndHiddenSlabsEndOnHiddenLayer) {
    doHoa->Cp = {"XZ", 0, 0, 1};
    // A line of another origin in the 2D view. It must be the only entity left there, which shows
    // that an elevation neither draws slabs in that view nor erases it.
    doc2D().addLine({0, 0, 0}, {1, 1, 0});
    doHoa->DrawShell(vd2D, vd3D, true, true);
    EXPECT_EQ(doc2D().count(), 1);
    EXPECT_EQ(slabs(doc3D()).size(), 2u);

    doHoa->Cp = {"XY", 0, 0, 1};
    doHoa->HienThiDoHoaSan = false;
    doHoa->DrawShell(vd2D, vd3D, true, true);
    EXPECT_TRUE(slabs(doc2D()).empty());
    EXPECT_TRUE(slabs(doc3D()).empty());
    EXPECT_EQ(slabs(doc2D(), "An").size(), 2u);
    EXPECT_EQ(slabs(doc3D(), "An").size(), 2u);
    EXPECT_TRUE(doc3D().findLayer("An")->hidden);
    // The slabs come back by changing layer from "An" to "Tam"; DrawShell is not called again.
    doHoa->ShowHideShell(true, vd2D, vd3D);
    EXPECT_EQ(slabs(doc2D()).size(), 2u);
    EXPECT_EQ(slabs(doc3D()).size(), 2u);
}

TEST_F(Shells, FilledSlabsShowTheirLabelsInTheForegroundColour) {
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so both are
    // static. The application is created only if the process has none yet, and is not deleted, so
    // it outlasts this test.
    static int argc = 1;
    static char name[] = "shells_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    doHoa->ToMauSan = true;
    doHoa->CheDoDoHoaTam = eKieuDoHoaTam::eCheDoFill;
    doHoa->HienThiTam = eKieuHienThiTam::eTenTam;
    doHoa->HienThiThongSoSan(doHoa->Cp);
    doHoa->DrawShell(vd2D, vd3D, true, false); // as the display settings do: the slabs after their labels
    const cad::Entity& solid = *slabs(doc2D())[1];
    ASSERT_EQ(solid.fill.style, cad::FillStyle::Solid);
    ASSERT_EQ(texts("TenTam"), std::vector<std::string>{"1"});
    EXPECT_EQ(doc2D().findLayer("TenTam")->color, 7);
    // Rendered as the view does (black background): the label shows in white over the slab's grey.
    cad::Document& d = doc2D();
    const cad::Extents label = d.extentsOf(*text("TenTam", "1"));
    const cad::Viewport vp = cad::fittedViewport(d, QSizeF(600, 500), 1.0);
    const QImage img = cad::renderImage(d, vp, cad::RenderOptions{}).convertToFormat(QImage::Format_RGB32);
    // The corners are in drawing coordinates and have to be turned into pixels. The loops below
    // order them with min and max, so it does not matter which way the screen axes run.
    const cad::Point3 a = vp.toScreen({label.min.x, label.min.y, 0}), b = vp.toScreen({label.max.x, label.max.y, 0});
    // Set KP_GRAB_DIR to an existing directory to keep the picture for a look; without it nothing
    // is written.
    if (const char* dir = std::getenv("KP_GRAB_DIR")) img.save(QString(dir) + "/slabs-filled.png");
    int white = 0, grey = 0;
    for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
        for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Only exact colours count, so blended pixels along the edges of the letters are
            // ignored. Finding both white and grey in the label's box shows that the text lies
            // over the fill and neither hides the other.
            white += c == QColor(255, 255, 255);
            grey += c == QColor(80, 80, 80);
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(grey, 0);
}

TEST_F(Shells, PanelsWithoutNodeOrCornerAreSkipped) {
    model().MangTam[0].DinhSan.front() = 999; // no such node
    // The four points lie on one straight line, so the outline has no corner to build from. The
    // panel is passed over just like the one with an unknown node, and the 2D view stays without
    // slabs.
    model().MangTam[1].DinhOffSet = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}}; // no turning corner
    doHoa->DrawShell(vd2D, vd3D, true, false);
    EXPECT_TRUE(slabs(doc2D()).empty());
}

TEST_F(Shells, SlabLabelsByMode) {
    struct Case {
        eKieuHienThiTam mode;
        int loadCase;
        std::vector<std::string> labels;
    } cases[] = {
        {eKieuHienThiTam::eTenTam, 0, {"1"}},
        {eKieuHienThiTam::eTietDienTam, 0, {"S10"}},
        {eKieuHienThiTam::eTaiTam, 0, {"2.5"}},
        {eKieuHienThiTam::eTaiTam, 1, {"-1.25"}},
        {eKieuHienThiTam::eNoneTam, 0, {}},
    };
    // Only panel 1 is labelled, since panel 2 is hollow. As one label at most is expected after
    // each round, the loop also shows that the previous mode's labels are removed first.
    for (const Case& c : cases) {
        doHoa->HienThiTam = c.mode;
        host.thTai = c.loadCase;
        doHoa->HienThiThongSoSan(doHoa->Cp);
        EXPECT_EQ(texts("TenTam"), c.labels);
    }
    // A load of zero is not written as "0"; the label is left out altogether.
    model().MangTam[0].TT_S[0].fz = 0;
    host.thTai = 0;
    doHoa->HienThiThongSoSan(doHoa->Cp);
    EXPECT_TRUE(texts("TenTam").empty());
    // hollow and empty panels get no label; the label stands centred at the panel's centre
    doHoa->HienThiTam = eKieuHienThiTam::eTenTam;
    model().MangTam[1].kieusan = 3;
    doHoa->HienThiThongSoSan(doHoa->Cp);
    ASSERT_EQ(texts("TenTam"), std::vector<std::string>{"1"});
    const auto* t = text("TenTam", "1")->as<cad::TextData>();
    // The panel measures 6000 by 5000 from the origin, so its centre is at (3000, 2500).
    EXPECT_EQ(std::tie(t->position.x, t->position.y), std::tuple(3000.0, 2500.0));
    EXPECT_EQ(t->hAlign, cad::TextHAlign::Center);
    // an elevation neither erases nor writes
    doHoa->HienThiThongSoSan({"XZ", 0, 0, 1});
    EXPECT_EQ(texts("TenTam").size(), 1u);
}

// Uses the same frame as the slab tests, but moves the plane down to storey 0, where the column
// feet are.
class Footings : public Shells {
protected:
    void SetUp() override {
        Shells::SetUp();
        doHoa->Cp = {"XY", 0, 0, 0};
    }
};

TEST_F(Footings, OutlineAroundTheColumnFootWithDiagonalsAndLabels) {
    project.foundations.DsMangMongDon_Coc[0].Select = true;
    doHoa->VeMinhHoaMong();
    const auto outline = on(doc2D(), "aMong", "VDRECT");
    ASSERT_EQ(outline.size(), 1u);
    const auto* r = outline[0]->as<cad::RectData>();
    // The corner plus half the size gives the column foot: 5550 + 450 = 6000 and -350 + 350 = 0.
    EXPECT_EQ(std::tie(r->corner.x, r->corner.y, r->width, r->height), std::tuple(5550.0, -350.0, 900.0, 700.0));
    EXPECT_EQ(outline[0]->label, "2");
    EXPECT_EQ(outline[0]->color, 3);
    EXPECT_EQ(count(doc2D(), "aCheoMong", "VDLINE"), 2);
    // name above, type just above the outline, soil below (th 200, m 350)
    const auto at = [&](const std::string& layer, const std::string& s) {
        const auto* t = text(layer, s)->as<cad::TextData>();
        return std::tuple(t->position.x, t->position.y);
    };
    // The outline ends 350 above and below the column foot. With a text height of 200, the name
    // stands at 350 + 2 * 200 = 750, the type at 350 + 100 = 450 and the soil at -750.
    EXPECT_EQ(at("aTextTenMong", "M1"), std::tuple(6000.0, 750.0));
    EXPECT_EQ(at("aTextKieuMong", "MD1"), std::tuple(6000.0, 450.0));
    EXPECT_EQ(at("aTextNenDat", "ND1"), std::tuple(6000.0, -750.0));
    // elevations: nothing at all
    doHoa->Cp = {"XZ", 0, 0, 0};
    doHoa->VeMinhHoaMong();
    EXPECT_EQ(count(doc2D(), "aMong", "VDRECT"), 1);
}

TEST_F(Footings, NoGroundColumnNoOutline) {
    // The frame has no column at x = 3 m, and a footing without a column above it gets neither
    // outline nor name.
    project.foundations.DsMangMongDon_Coc[0].ToaDoX = 3;
    doHoa->VeMinhHoaMong();
    EXPECT_EQ(count(doc2D(), "aMong"), 0);
    EXPECT_EQ(count(doc2D(), "aTextTenMong"), 0);
}

TEST_F(Footings, GroupNamesInGroupMode) {
    auto& ds = project.foundations.DsMangMongDon_Coc;
    ds.push_back(ds[0]);
    ds[1].ToaDoX = 12;
    ds[1].TenMong = "M2";
    // Copied before the group name is set, so the third footing stays outside the group and shows
    // its own name M3.
    ds.push_back(ds[0]);
    ds[2].ToaDoX = 0;
    ds[2].TenMong = "M3";
    ds[2].NenDatM = "";
    ds[0].TenNhom = ds[1].TenNhom = "NM";
    TNhomMongDon_Coc g;
    // The group and its representative are written in lower case on purpose: both are matched
    // without regard to case, and the text drawn is the footing's own "NM".
    g.Ten = "nm";
    g.DaiDien = "m2";
    project.groups.DsNhomMong = {g};
    doHoa->setHienThi(eKieuHienThi::eTenNhom);
    doHoa->VeLaiTenMong();
    // M2 represents the group, so its group name goes on a layer of its own, while M1 gets the
    // name on "aTextTenNhom". Neither shows its own name. M3 has no soil name, hence two soil
    // texts but three type texts.
    EXPECT_EQ(texts("aTextNhomDD"), std::vector<std::string>{"NM"});
    EXPECT_EQ(texts("aTextTenNhom"), std::vector<std::string>{"NM"});
    EXPECT_EQ(texts("aTextTenMong"), std::vector<std::string>{"M3"});
    EXPECT_EQ(texts("aTextNenDat"), (std::vector<std::string>{"ND1", "ND1"}));
    EXPECT_EQ(texts("aTextKieuMong").size(), 3u);
}

TEST_F(Footings, SoilLayerBandHatchAndTexts) {
    DocumentView soil;
    // Zeroed first, so the value checked below is the one the call stores.
    project.CongTrinh.CaoChu = 0;
    doHoa->VeMoTaLopDat(soil, 2, "Sét", -200, 150, false, "0.5", 1.8, 12, 5000, 0.25, "cm");
    const auto band = on(soil.document(), "aDat", "VDRECT");
    ASSERT_EQ(band.size(), 1u);
    const cad::Extents x = soil.document().extentsOf(*band[0]);
    // The level and thickness are given in cm and drawn in mm: the top is at -200 * 10 = -2000,
    // and the bottom 150 * 10 = 1500 lower, at -3500.
    EXPECT_EQ(std::tie(x.min.y, x.max.y), std::tuple(-3500.0, -2000.0));
    EXPECT_EQ(band[0]->fill.style, cad::FillStyle::Pattern);
    EXPECT_EQ(band[0]->fill.color, 4);
    EXPECT_EQ(band[0]->fill.pattern, "ANSI31");
    EXPECT_EQ(band[0]->fill.scale, 30);
    EXPECT_DOUBLE_EQ(project.CongTrinh.CaoChu, 0.1875);
    std::vector<std::string> s;
    for (const cad::Entity* e : on(soil.document(), "aText", "VDTEXT")) {
        s.push_back(e->as<cad::TextData>()->text);
        EXPECT_DOUBLE_EQ(e->as<cad::TextData>()->height, 62.5);
    }
    // The list also fixes the order in which the texts are drawn. The last one repeats the level
    // as passed in, in cm, not the drawn -2000.
    EXPECT_EQ(s, (std::vector<std::string>{"2", "Sét,Độ chặt:0.5,Dung trọng: ɤ=1.8",
                                           "Modul đàn hồi:A=5000\r,Lực dính: c=0.25", "Góc ma sát trong: β=12",
                                           "-200"}));
    EXPECT_EQ(count(soil.document(), "aCaoDo", "VDPOLYLINE"), 2);

    // an unknown name: hatch kind and colour without a pattern; a density that is not a number as typed
    DocumentView other;
    doHoa->VeMoTaLopDat(other, 1, "Bùn", 0, 1, false, "dẻo", 1.6, 5, 100, 0.1, "M");
    const auto b2 = on(other.document(), "aDat", "VDRECT");
    EXPECT_EQ(b2[0]->fill.style, cad::FillStyle::Pattern);
    EXPECT_EQ(b2[0]->fill.color, 4);
    EXPECT_EQ(b2[0]->fill.pattern, "");
    // The layer holds several texts, so one match anywhere among them is enough.
    bool typed = false;
    for (const cad::Entity* e : on(other.document(), "aText", "VDTEXT"))
        typed |= e->as<cad::TextData>()->text == "Bùn,Độ chặt:dẻo,Dung trọng: ɤ=1.6";
    EXPECT_TRUE(typed);
    EXPECT_EQ(count(other.document(), "aCaoDo"), 5);
}

TEST_F(Footings, SoilBlocks) {
    DocumentView v;
    TDoHoa::KhoiTaoBlockHacthLopDat(v);
    // Asserted, not just expected, because the count below dereferences the block that is looked
    // up.
    ASSERT_NE(v.document().findBlock("SET"), nullptr);
    ASSERT_NE(v.document().findBlock("ACAT"), nullptr);
    EXPECT_EQ(v.document().findBlock("ACAT")->count(), 7);
}

} // namespace
} // namespace kp::test
